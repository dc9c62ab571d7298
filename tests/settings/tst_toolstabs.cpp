// The settings window's tabs: kinds kept in order with their icons, the
// painted tab bar and its sizes, and the controller that follows the
// installed components.
#include "ipc/inventory/installedappsmodel.h"
#include "settings/toolstabbar.h"
#include "settings/toolstabcontroller.h"
#include "settings/toolstabwidget.h"
#include "resources/resources.h"
#include "tests/mainwindow/installedapps.h"
#include "tests/support/imagecompare.h"
#include "tests/support/themefixture.h"

#include <QSignalSpy>
#include <QTest>

using orvtest::ThemedWindow;
using Kinds = QVector<ToolsTab::Tab>;
using Apps = QList<ov::Application>;

// The data tables below carry these lists as typed columns. QTest stores a column by its metatype,
// so QFETCH must name the same type that addColumn was given.
Q_DECLARE_METATYPE(Kinds)
Q_DECLARE_METATYPE(Apps)

namespace {

// The numbers are cast without a range check, and order and duplicates are kept, so comparing with
// the result also checks the order of the tabs.
QVector<ToolsTab::Tab> kinds(std::initializer_list<int> values)
{
    QVector<ToolsTab::Tab> out;
    for (const int v : values)
        out << ToolsTab::Tab(v);
    return out;
}

// The kinds carried by the signals in a spy.
QVector<ToolsTab::Tab> signalled(const QSignalSpy& spy)
{
    QVector<ToolsTab::Tab> out;
    // Reads the first argument of each recorded signal, so the spied signal must have one. The spy
    // is not emptied here: a second call returns the same kinds again unless the test clears the
    // spy in between.
    for (const QList<QVariant>& args : spy)
        out << args.first().value<ToolsTab::Tab>();
    return out;
}

// A tab widget in a themed window, with pages that know their minimum size.
struct Tabs
{
    Tabs()
    {
        // The window is the parent and deletes the tab widget, so the plain pointer needs no
        // cleanup.
        tabs = new ToolsTabWidget(&themed.window);
    }
    QWidget* page(const QSize& minimum = QSize(100, 50))
    {
        // Made without a parent: the caller has to hand the page on, as the tests do by passing it
        // straight to addPage.
        auto* widget = new QWidget;
        widget->setMinimumSize(minimum);
        return widget;
    }
    void add(std::initializer_list<int> values)
    {
        // Pages go in as listed, not sorted. The title repeats the kind's number, so a test can
        // tell which tab ended up at an index.
        for (const int v : values)
            tabs->addPage(ToolsTab::Tab(v), page(), QStringLiteral("Tab %1").arg(v));
    }

    ThemedWindow themed{0};
    ToolsTabWidget* tabs = nullptr;
};

} // namespace

// Each test builds its own widgets or model, so none depends on what another left behind. The
// first group drives the tab widget and its bar directly; the second drives the controller with a
// model and no window.
class tst_ToolsTabs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void tabsKeepTheOrderOfTheirKinds();
    void removingTabs();
    void currentTabOfAbsentKinds();
    void barWithoutRecordPaintsNothing();
    void barPaintsTheCurrentTab();
    void sizesFollowTitlesAndPages();

    // QTest runs the function ending in _data first, then the test of the same name once for each
    // row it made.
    void initialTabs_data();
    void initialTabs();
    void componentChanges_data();
    void componentChanges();
    void mainIsNeverRemoved();

private:
    InstalledAppsModel m_model;
};

void tst_ToolsTabs::initTestCase()
{
    orv::initResources();
    // QSignalSpy keeps signal arguments by metatype, so the enum has to be registered before the
    // first spy records one.
    qRegisterMetaType<ToolsTab::Tab>();
    orvtest::useReferenceFont();
}

void tst_ToolsTabs::tabsKeepTheOrderOfTheirKinds()
{
    Tabs t;
    // Watching starts before the first page, to catch the signal that page causes. Inserting 0 and
    // then 2 in front of 5 moves the current index from 0 to 1 to 2, yet the current kind stays 5
    // and no further signal may come.
    QSignalSpy changed(t.tabs, &ToolsTabWidget::tabChanged);
    t.add({5, 0, 8, 2});
    QCOMPARE(t.tabs->tabKinds(), kinds({0, 2, 5, 8}));
    QCOMPARE(t.tabs->tabText(1), QStringLiteral("Tab 2"));
    // The first tab became current when it came; later ones did not move it.
    QCOMPARE(signalled(changed), kinds({5}));
    QCOMPARE(t.tabs->currentTab(), ToolsTab::SCHEDULER);

    // Each tab shows the icon of its kind.
    const CustomPalettePointer record = t.themed.record();
    QVERIFY(record);
    for (int i = 0; i < t.tabs->count(); ++i) {
        const ToolsTab::Tab kind = t.tabs->tabKinds().at(i);
        const QImage expected(record->imagePath().arg(ToolsTab::iconFile(kind)));
        // A missing file gives a null image, which would leave the comparison below without a real
        // reference.
        QVERIFY(!expected.isNull());
        // Both sides are brought to 30 by 30 pixels and one pixel format, so only the picture
        // itself can differ.
        ORV_COMPARE_IMAGES(t.tabs->tabIcon(i).pixmap(30, 30).toImage().convertToFormat(QImage::Format_ARGB32),
                           expected.scaled(30, 30).convertToFormat(QImage::Format_ARGB32));
    }
    QCOMPARE(ToolsTab::iconFile(ToolsTab::MAIN), QStringLiteral("i30_base.png"));
    QCOMPARE(ToolsTab::iconFile(ToolsTab::SCHEDULER), QStringLiteral("i30_planner.png"));
    QCOMPARE(ToolsTab::iconFile(ToolsTab::Tab(9)), QString());

    // A palette switch keeps the icons in place.
    t.themed.setHighContrast(true);
    for (int i = 0; i < t.tabs->count(); ++i)
        QVERIFY(!t.tabs->tabIcon(i).isNull());
}

void tst_ToolsTabs::removingTabs()
{
    Tabs t;
    t.add({0, 2, 5, 8});
    // Made after the pages, so the signal from the first page is not counted.
    QSignalSpy changed(t.tabs, &ToolsTabWidget::tabChanged);

    // This kind has no tab: the call must change nothing and report nothing.
    t.tabs->removePage(ToolsTab::GATE);
    QCOMPARE(t.tabs->tabKinds(), kinds({0, 2, 5, 8}));
    QCOMPARE(changed.count(), 0);

    t.tabs->setCurrentTab(ToolsTab::SCHEDULER);
    QCOMPARE(signalled(changed), kinds({5}));
    // Without this the count after the removal would include the switch to the scheduler.
    changed.clear();
    // Fetched before the removal, because afterwards the tab widget no longer leads to the page.
    QWidget* page = t.tabs->currentWidget();
    t.tabs->removePage(ToolsTab::SCHEDULER);
    QCOMPARE(t.tabs->tabKinds(), kinds({0, 2, 8}));
    // A neighbour took over, and the report names it.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(signalled(changed).first(), t.tabs->currentTab());
    // Either neighbour is accepted: 2 on the left or 8 on the right of the removed 5.
    QVERIFY(t.tabs->currentTab() == ToolsTab::GUARD || t.tabs->currentTab() == ToolsTab::CLOUD);
    // The page stays alive for its owner.
    QVERIFY(page);
    QCOMPARE(t.tabs->indexOf(page), -1);
    // removePage does not delete the page, so the test does. A deleted widget also leaves its
    // parent, if it still has one, so it is not deleted twice.
    delete page;
}

void tst_ToolsTabs::currentTabOfAbsentKinds()
{
    Tabs t;
    // With no tabs at all the answer is still MAIN, so currentTab alone does not prove that the
    // tab exists; hasTab does.
    QCOMPARE(t.tabs->currentTab(), ToolsTab::MAIN);
    t.add({1, 4});
    t.tabs->setCurrentTab(ToolsTab::EXCLUSIONS);
    // Choosing a kind without a tab is ignored, and the earlier choice stays.
    t.tabs->setCurrentTab(ToolsTab::CLOUD);
    QCOMPARE(t.tabs->currentTab(), ToolsTab::EXCLUSIONS);
    QVERIFY(!t.tabs->hasTab(ToolsTab::MAIN));
    QVERIFY(t.tabs->hasTab(ToolsTab::SCANNER));
}

void tst_ToolsTabs::barWithoutRecordPaintsNothing()
{
    QWidget plain;
    auto* tabs = new ToolsTabWidget(&plain);
    tabs->addPage(ToolsTab::MAIN, new QWidget, QStringLiteral("Main"));
    tabs->addPage(ToolsTab::SCANNER, new QWidget, QStringLiteral("Scanner"));
    // The window is never shown, so the bar gets its size by hand; it needs an area for the blank
    // check to mean anything.
    tabs->toolsTabBar()->resize(tabs->toolsTabBar()->minimumSizeHint());
    QVERIFY(orvtest::isBlank(orvtest::paintedImage(tabs->toolsTabBar())));
}

void tst_ToolsTabs::barPaintsTheCurrentTab()
{
    Tabs t;
    t.add({0, 1});
    t.tabs->setCurrentTab(ToolsTab::SCANNER);
    // The extra 200 pixels leave an empty strip to the right of the last tab, which is sampled
    // below.
    t.themed.window.resize(t.tabs->minimumSizeHint() + QSize(200, 0));
    t.tabs->resize(t.themed.window.size());
    t.themed.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.themed.window));
    ToolsTabBar* bar = t.tabs->toolsTabBar();
    // The samples lie 5 pixels from the right edge; this margin of 10 keeps them clear of the last
    // tab.
    QVERIFY(bar->width() > bar->tabRect(1).right() + 10);
    const QPalette palette = t.themed.record()->palette();
    const QImage image = orvtest::paintedImage(bar);

    const QRect first = bar->tabRect(0);
    const QRect current = bar->tabRect(1);
    const QColor light = palette.color(QPalette::Current, QPalette::Light);
    const QColor highlight = palette.color(QPalette::Current, QPalette::Highlight);
    // Current tab on the highlight, the others and the rest on the light strip.
    QCOMPARE(image.pixel(current.left() + 1, current.top() + 1), highlight.rgb());
    QCOMPARE(image.pixel(first.left() + 1, first.top() + 1), light.rgb());
    QCOMPARE(image.pixel(bar->width() - 5, 2), light.rgb());
    QCOMPARE(image.pixel(bar->width() - 5, bar->height() - 1),
             palette.color(QPalette::Current, QPalette::Dark).rgb());
    // The icon sits 6 pixels below the tab's top, centred.
    const QRect iconArea(current.center().x() - 15, current.top() + 6, 30, 30);
    // Fewer than 900 pixels of plain highlight means that something was painted over the
    // background in the icon's place.
    ORV_VERIFY_OP(orvtest::countColor(image, highlight, iconArea, 0), <, 30 * 30);
}

void tst_ToolsTabs::sizesFollowTitlesAndPages()
{
    Tabs t;
    t.tabs->addPage(ToolsTab::MAIN, t.page(QSize(300, 120)), QStringLiteral("Main"));
    t.tabs->addPage(ToolsTab::SCANNER, t.page(QSize(150, 400)), QStringLiteral("Scanner"));
    ToolsTabBar* bar = t.tabs->toolsTabBar();
    // Measured with the bar's own font, so the expected widths hold whatever font is set.
    const QFontMetrics metrics(bar->font());

    QCOMPARE(bar->tabRect(0).width(), metrics.horizontalAdvance("Main") + 20);
    QCOMPARE(bar->tabRect(0).height(), metrics.height() + 52);
    // Two tabs with 20 pixels beside each text make the 40.
    const int barWidth = metrics.horizontalAdvance("Main") + metrics.horizontalAdvance("Scanner") + 40;
    QCOMPARE(bar->minimumSizeHint().width(), barWidth);

    // A longer title widens its tab, and the bar, by the text's width.
    t.tabs->setTabText(1, QStringLiteral("Scanner settings of the workstation"));
    QCOMPARE(bar->minimumSizeHint().width(),
             metrics.horizontalAdvance("Main") + metrics.horizontalAdvance("Scanner settings of the workstation") + 40);

    // The widest page or the bar; the current page's height under the bar.
    QCOMPARE(t.tabs->minimumSizeHint(),
             QSize(qMax(300, bar->minimumSizeHint().width()), 120 + bar->minimumSizeHint().height()));
    t.tabs->setCurrentTab(ToolsTab::SCANNER);
    // Only the height follows the current page: it goes from 120 to 400 plus the bar, while the
    // width still has to fit the 300 of the Main page behind it.
    QCOMPARE(t.tabs->minimumSizeHint().height(), 400 + bar->minimumSizeHint().height());
    QCOMPARE(t.tabs->sizeHint(), t.tabs->minimumSizeHint());
}

// Kind 0 is there in all rows. Kind 4 is shared: the file check, the file monitor, and the web
// monitor with its firewall each bring it, and it is listed once however many of them are
// installed.
void tst_ToolsTabs::initialTabs_data()
{
    QTest::addColumn<Apps>("installed");
    QTest::addColumn<Kinds>("tabs");
    QTest::newRow("nothing") << Apps{} << kinds({0});
    QTest::newRow("file check") << Apps{ov::APP_FILE_CHECK} << kinds({0, 1, 4, 5});
    QTest::newRow("file monitor") << Apps{ov::APP_LINUX_CORVEL} << kinds({0, 2, 4});
    // The web monitor brings tabs only together with the firewall; alone it adds nothing.
    QTest::newRow("web monitor without firewall") << Apps{ov::APP_GATED} << kinds({0});
    QTest::newRow("web monitor and firewall") << Apps{ov::APP_GATED, ov::APP_LINUX_FIREWALL} << kinds({0, 3, 4, 6});
    QTest::newRow("central protection, cloud") << Apps{ov::APP_CXAGENT, ov::APP_CLOUDD} << kinds({0, 7, 8});
    QTest::newRow("updater, mail: no tab") << Apps{ov::APP_UPDATE, ov::APP_MAILD} << kinds({0});
    QTest::newRow("everything") << Apps{ov::APP_FILE_CHECK, ov::APP_LINUX_CORVEL, ov::APP_GATED,
                                        ov::APP_LINUX_FIREWALL, ov::APP_CXAGENT, ov::APP_CLOUDD}
                                << kinds({0, 1, 2, 3, 4, 5, 6, 7, 8});
}

void tst_ToolsTabs::initialTabs()
{
    QFETCH(Apps, installed);
    QFETCH(Kinds, tabs);
    InstalledAppsModel model;
    // Filled before the controller exists, so this tests what the controller reads when it is
    // made, not how it follows changes.
    orvtest::setInstalled(&model, installed);
    ToolsTabController controller(&model, nullptr);
    QCOMPARE(QVector<ToolsTab::Tab>::fromList(controller.tabs()), tabs);
}

void tst_ToolsTabs::componentChanges_data()
{
    QTest::addColumn<Apps>("before");
    QTest::addColumn<Apps>("after");
    QTest::addColumn<Kinds>("added");
    QTest::addColumn<Kinds>("removed");
    // Kind 4 is announced although the file check already provides it. Whoever handles
    // tabShouldBeAdded must therefore accept a kind that already has a tab.
    QTest::newRow("web monitor completed by the firewall")
        << Apps{ov::APP_GATED, ov::APP_FILE_CHECK} << Apps{ov::APP_GATED, ov::APP_LINUX_FIREWALL, ov::APP_FILE_CHECK}
        << kinds({3, 4, 6}) << kinds({});
    // Kind 4 is missing from the removed ones because the file monitor still needs it.
    QTest::newRow("file check goes, file monitor stays")
        << Apps{ov::APP_FILE_CHECK, ov::APP_LINUX_CORVEL} << Apps{ov::APP_LINUX_CORVEL} << kinds({})
        << kinds({1, 5});
    QTest::newRow("the last of the exclusion components goes")
        << Apps{ov::APP_LINUX_CORVEL} << Apps{} << kinds({}) << kinds({2, 4});
    QTest::newRow("central protection comes") << Apps{} << Apps{ov::APP_CXAGENT} << kinds({7}) << kinds({});
    QTest::newRow("cloud goes") << Apps{ov::APP_CLOUDD} << Apps{} << kinds({}) << kinds({8});
    QTest::newRow("updater: nothing") << Apps{} << Apps{ov::APP_UPDATE} << kinds({}) << kinds({});
}

void tst_ToolsTabs::componentChanges()
{
    QFETCH(Apps, before);
    QFETCH(Apps, after);
    QFETCH(Kinds, added);
    QFETCH(Kinds, removed);
    InstalledAppsModel model;
    orvtest::setInstalled(&model, before);
    ToolsTabController controller(&model, nullptr);
    // The spies come after the first set and before the second, so they record only the
    // difference. The comparisons follow without waiting: the signals have to arrive while
    // setInstalled runs.
    QSignalSpy add(&controller, &ToolsTabController::tabShouldBeAdded);
    QSignalSpy remove(&controller, &ToolsTabController::tabShouldBeRemoved);
    orvtest::setInstalled(&model, after);
    QCOMPARE(signalled(add), added);
    QCOMPARE(signalled(remove), removed);
}

void tst_ToolsTabs::mainIsNeverRemoved()
{
    InstalledAppsModel model;
    ToolsTabController controller(&model, nullptr);
    QSignalSpy remove(&controller, &ToolsTabController::tabShouldBeRemoved);
    // Calls the slot directly, past the model, to report as gone components that were never
    // installed. Removal signals for other kinds are allowed; only MAIN must not be among them.
    for (const ov::Application app : {ov::APP_FILE_CHECK, ov::APP_LINUX_CORVEL, ov::APP_GATED, ov::APP_CXAGENT,
                                      ov::APP_CLOUDD, ov::APP_CONFIGD})
        controller.onInstalledChanged(app, false);
    QVERIFY(!signalled(remove).contains(ToolsTab::MAIN));
    QVERIFY(controller.isTabAvailable(ToolsTab::MAIN));
    QVERIFY(!controller.isInstalled(ov::APP_LINUX_FIREWALL));
}

// Creates the QApplication that widgets need. The include after it brings in the moc output,
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_ToolsTabs)
#include "tst_toolstabs.moc"
