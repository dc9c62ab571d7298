// The navigation of the main window: bar order, buttons with their images,
// badges and painting, the page stack, and the bar's keyboard rules.
#include "mainwindow/mainwindowtoolbar.h"
#include "mainwindow/mainwindowtoolbutton.h"
#include "mainwindow/mainwindowwidget.h"
#include "tests/support/imagecompare.h"
#include "tests/support/themefixture.h"

#include <QLineEdit>
#include <QMovie>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using Tool = MainWindowTool::Tool;
using orvtest::ThemedWindow;

// Qt's meta type system must know the list type before tabAndBacktab_data() can declare a column
// of it and QFETCH can read it back. The macro specialises a template of Qt's and so has to stand
// at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(QList<MainWindowTool::Tool>)

namespace {

// A themed window holding a navigation between two line edits, so that the
// focus can enter and leave the bar in both directions.
struct NavigationWindow : ThemedWindow
{
    // The three widgets are children of the window, which deletes them; these pointers are only
    // for access and must not be deleted here.
    QLineEdit* before = nullptr;
    MainWindowWidget* navigation = nullptr;
    QLineEdit* after = nullptr;

    // Pages go in first, then the buttons without a page. With both lists left empty the bar
    // starts without tools, and a test can add them in an order of its own.
    explicit NavigationWindow(const QList<Tool>& pages = {}, const QList<Tool>& buttons = {})
    {
        auto* layout = new QVBoxLayout(&window);
        // Qt chains the focus in the order in which the children are created, so before,
        // navigation, after is also the Tab order. Creating them in another order would break the
        // tests in which Tab leaves the bar for "after" and Backtab for "before".
        before = new QLineEdit(&window);
        navigation = new MainWindowWidget(&window);
        after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(navigation);
        layout->addWidget(after);
        for (const Tool tool : pages)
            addPage(tool);
        for (const Tool tool : buttons)
            navigation->addTool(tool);
    }

    // Adds a tool together with a page and wires its button, so that a click shows the page. The
    // lambda keeps the address of this struct, which must therefore not be copied or moved. Naming
    // the navigation as context ends the connection when the navigation is destroyed.
    MainWindowToolButton* addPage(Tool tool)
    {
        auto* page = new QWidget;
        // The enum value in the name lets a test recognise a page after others were removed:
        // THREAT is 6, so its page is "page 6".
        page->setObjectName(QStringLiteral("page %1").arg(int(tool)));
        MainWindowToolButton* button = navigation->addTool(tool, page);
        // What the main window does on a click: show the page.
        QObject::connect(button, &QAbstractButton::clicked, navigation,
                         [this, tool] { navigation->setCurrentTool(tool); });
        return button;
    }

    MainWindowToolBar* bar() const { return navigation->toolBar(); }
    // This is the focus of the whole application, and it is null while no window is active. That
    // is why the tests that look at the focus call showActive() first.
    QWidget* focused() const { return QApplication::focusWidget(); }
};

// Together with kButtons this gives a bar of six entries, the separator included: DESK 0,
// QUARANTINE 1, THREAT 2, SEPARATOR 3, SETTINGS 4, HELP 5. Several tests count on these positions
// and on the total of six.
const QList<Tool> kPages{MainWindowTool::DESK, MainWindowTool::QUARANTINE, MainWindowTool::THREAT};
const QList<Tool> kButtons{MainWindowTool::SETTINGS, MainWindowTool::HELP};

} // namespace

class tst_Navigation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void toolsStaySortedWhateverTheOrderOfAdding();
    // Qt Test does not run a slot ending in _data as a test. It calls it to fill the table for the
    // slot of the same name, which then runs once for each row, so the two names must stay in
    // step.
    void badgeText_data();
    void badgeText();
    void buttonImages();
    void scanStateAnimationAndImagesReplaceEachOther();
    void paintedBackgroundAndBadge_data();
    void paintedBackgroundAndBadge();
    void focusFrameStandsOutFromTheButton_data();
    void focusFrameStandsOutFromTheButton();
    void nothingIsPaintedWithoutARecord();
    void removingTheShownPageShowsHome();
    void removalIsDeferredAndRepeatable();
    void unknownToolsAreIgnored();
    void toolEnabling();

    void tabAndBacktab_data();
    void tabAndBacktab();
    void arrowsSwitchPagesWithinAGroup_data();
    void arrowsSwitchPagesWithinAGroup();
    void programmaticFocusStaysOnTheBar();
};

void tst_Navigation::initTestCase()
{
    // Qt Test calls this slot once before the first test, so the font is in place before any
    // button is built and painted.
    orvtest::useReferenceFont();
}

void tst_Navigation::toolsStaySortedWhateverTheOrderOfAdding()
{
    NavigationWindow w;
    // Both the groups and the tools within the upper group arrive in the wrong order: the buttons
    // come before the pages, and THREAT before QUARANTINE. A bar that merely appended would fail
    // the comparison below.
    w.navigation->addTool(MainWindowTool::SETTINGS);
    w.navigation->addTool(MainWindowTool::HELP);
    w.addPage(MainWindowTool::DESK);
    w.addPage(MainWindowTool::THREAT);
    w.addPage(MainWindowTool::QUARANTINE);

    // The test adds five tools and expects six entries, because the bar itself puts the separator
    // between the pages and the plain buttons.
    const QList<Tool> expected{MainWindowTool::DESK,      MainWindowTool::QUARANTINE, MainWindowTool::THREAT,
                               MainWindowTool::SEPARATOR, MainWindowTool::SETTINGS,   MainWindowTool::HELP};
    QCOMPARE(w.bar()->tools(), expected);
    // The layout follows the same order, the spacer included.
    auto* layout = w.bar()->layout();
    // The count has to match before the loop, as itemAt() returns null past the end and the loop
    // dereferences its result. QCOMPARE leaves the function on a mismatch.
    QCOMPARE(layout->count(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        // The cast gives null both for a layout item without a widget and for a widget of another
        // class, so the check does not depend on how the gap is made.
        if (expected.at(i) == MainWindowTool::SEPARATOR)
            QVERIFY(!qobject_cast<MainWindowToolButton*>(layout->itemAt(i)->widget()));
        else
            QCOMPARE(layout->itemAt(i)->widget(), w.bar()->button(expected.at(i)));
    }
    // The pages sit in the stack in tool order.
    auto* stack = w.navigation->findChild<QStackedWidget*>();
    // Five tools were added but only three came with a page; SETTINGS and HELP leave the stack
    // alone.
    QCOMPARE(stack->count(), 3);
    QCOMPARE(stack->widget(0), w.navigation->page(MainWindowTool::DESK));
    QCOMPARE(stack->widget(1), w.navigation->page(MainWindowTool::QUARANTINE));
    QCOMPARE(stack->widget(2), w.navigation->page(MainWindowTool::THREAT));
    // Page buttons are checkable, the other buttons are not.
    QVERIFY(w.bar()->button(MainWindowTool::THREAT)->isCheckable());
    QVERIFY(!w.bar()->button(MainWindowTool::SETTINGS)->isCheckable());
    QVERIFY(w.navigation->hasTool(MainWindowTool::SEPARATOR));
    QVERIFY(!w.navigation->hasTool(MainWindowTool::SCANNER));
    // page() answers null in two different cases: SCANNER is not in the bar at all, while SETTINGS
    // is there but has no page. Callers can't tell the two apart by page() alone and need
    // hasTool() for that.
    QCOMPARE(w.navigation->page(MainWindowTool::SCANNER), nullptr);
    QCOMPARE(w.navigation->page(MainWindowTool::SETTINGS), nullptr);
}

void tst_Navigation::badgeText_data()
{
    QTest::addColumn<uint>("count");
    QTest::addColumn<QString>("text");
    // A count of zero means no text. QString compares null and empty as equal, so either one
    // passes.
    QTest::newRow("none") << 0u << QString();
    QTest::newRow("one") << 1u << QStringLiteral("1");
    QTest::newRow("seven") << 7u << QStringLiteral("7");
    // 999 is the last count shown as it is and 1000 the first one cut to "999+", so the text never
    // grows beyond four characters, even for the largest uint.
    QTest::newRow("limit") << 999u << QStringLiteral("999");
    QTest::newRow("above") << 1000u << QStringLiteral("999+");
    QTest::newRow("largest") << std::numeric_limits<uint>::max() << QStringLiteral("999+");
}

void tst_Navigation::badgeText()
{
    QFETCH(uint, count);
    QFETCH(QString, text);
    MainWindowToolButton button;
    // The first badge makes the row with zero meaningful: setBadge(0) has to clear the text "42",
    // where a fresh button would have no text to begin with.
    button.setBadge(42);
    button.setBadge(count);
    QCOMPARE(button.badgeText(), text);
}

void tst_Navigation::buttonImages()
{
    // The button needs the themed window, because images are loaded only with a theme record;
    // nothingIsPaintedWithoutARecord() covers a button that has none.
    NavigationWindow w;
    MainWindowToolButton* button = w.addPage(MainWindowTool::DESK);
    QVERIFY(button->activeImage().isNull());

    button->setIconName(QStringLiteral("i22_home"));
    // A name stands for two files: the suffix _1 gives the active image and _0 the inactive one.
    // setIconFile() further down takes one full file name and uses it for both.
    QCOMPARE(button->activeImageFile(), QStringLiteral("i22_home_1.png"));
    QCOMPARE(button->inactiveImageFile(), QStringLiteral("i22_home_0.png"));
    QVERIFY(!button->activeImage().isNull());
    QVERIFY(!button->inactiveImage().isNull());
    QVERIFY(button->activeImage().toImage() != button->inactiveImage().toImage());
    QCOMPARE(button->size(), QSize(40, 40));
    // The button is no Tab stop by itself. The bar handles the keys and hands the focus over in
    // code, which Qt permits whatever the policy is. With another policy Qt could step through the
    // buttons on its own and bypass the bar's order.
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);

    button->setIconFile(QStringLiteral("i22_ready.png"));
    QCOMPARE(button->activeImageFile(), QStringLiteral("i22_ready.png"));
    QCOMPARE(button->inactiveImageFile(), QStringLiteral("i22_ready.png"));
    QVERIFY(!button->activeImage().isNull());
    // One file by one path: the same picture, exactly.
    ORV_COMPARE_IMAGES_WITHIN(button->activeImage().toImage(), button->inactiveImage().toImage(), 0);

    // A name without its pair of files loads nothing.
    button->setIconName(QStringLiteral("i22_ready"));
    // The name is expanded to i22_ready_1.png and i22_ready_0.png. The images that setIconFile()
    // loaded just before must be dropped as well, or the button would go on showing a picture that
    // its name no longer stands for.
    QVERIFY(button->activeImage().isNull());
    QVERIFY(button->inactiveImage().isNull());
}

void tst_Navigation::scanStateAnimationAndImagesReplaceEachOther()
{
    NavigationWindow w;
    MainWindowToolButton* button = w.addPage(MainWindowTool::SCANNING);
    button->setIconFile(QStringLiteral("i22_ready.png"));
    button->setMovie(QStringLiteral("scanner_loader.gif"));
    QVERIFY(button->movie());
    QCOMPARE(button->movie()->state(), QMovie::Running);
    QVERIFY(button->movie()->isValid());
    // The image files stay for the time after the animation.
    QCOMPARE(button->inactiveImageFile(), QStringLiteral("i22_ready.png"));

    // A QPointer turns null when its object is destroyed. It is checked right after setIconFile(),
    // with no event loop in between, so the old movie has to be deleted at once and not through
    // deleteLater().
    QPointer<QMovie> movie = button->movie();
    button->setIconFile(QStringLiteral("i22_threat.png"));
    QVERIFY(!button->movie());
    QVERIFY(movie.isNull());
    QVERIFY(button->movieName().isEmpty());

    // A theme switch reloads the animation, and only one exists.
    button->setMovie(QStringLiteral("scanner_loader.gif"));
    // The pointer now follows the second movie. After the switch the button must have a movie
    // while this pointer is null, which together means that the animation was replaced and not
    // kept or doubled.
    movie = button->movie();
    w.setHighContrast(true);
    QVERIFY(button->movie());
    QVERIFY(movie.isNull());
}

void tst_Navigation::paintedBackgroundAndBadge_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("hovered");
    // The number is a key into the colours of the theme record. Key 20 is expected for an enabled
    // button that is checked or hovered, and key 19 otherwise: being disabled outweighs both other
    // states.
    QTest::addColumn<int>("colorKey");
    QTest::newRow("idle") << true << false << false << 19;
    QTest::newRow("checked") << true << true << false << 20;
    QTest::newRow("hovered") << true << false << true << 20;
    QTest::newRow("hovered but disabled") << false << false << true << 19;
    QTest::newRow("checked but disabled") << false << true << false << 19;
}

void tst_Navigation::paintedBackgroundAndBadge()
{
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(bool, hovered);
    QFETCH(int, colorKey);

    NavigationWindow w;
    MainWindowToolButton* button = w.addPage(MainWindowTool::DESK);
    button->setChecked(checked);
    button->setEnabled(enabled);
    // No real pointer is over the button, so the attribute that QWidget::underMouse() reads is set
    // by hand.
    button->setAttribute(Qt::WA_UnderMouse, hovered);
    const QMap<int, QColor> colors = w.record()->colors();
    // If both colours were the same, every row would pass whichever key the button picked.
    QVERIFY(colors.value(19) != colors.value(20));

    QImage image = orvtest::paintedImage(button);
    // The two samples lie near the top left corner and near the bottom edge of the 40 by 40
    // button, so the background has to reach across its whole height.
    QCOMPARE(orvtest::rgbAt(image, 1, 1), colors.value(colorKey));
    QCOMPARE(orvtest::rgbAt(image, 20, 38), colors.value(colorKey));

    // The badge is a rounded box of colour 23 in the top right corner.
    const QRect corner(20, 0, 20, 14);
    // The corner is counted without a badge first. With zero pixels of that colour at the start,
    // what is found after setBadge(12) can only come from the badge.
    QCOMPARE(orvtest::countColor(image, colors.value(23), corner, 4), 0);
    button->setBadge(12);
    image = orvtest::paintedImage(button);
    ORV_VERIFY_OP(orvtest::countColor(image, colors.value(23), corner, 4), >, 20);
    // The lower half, rows 20 to 39, must stay free of the badge colour, so a badge that grew down
    // over the image would be noticed.
    QCOMPARE(orvtest::countColor(image, colors.value(23), QRect(0, 20, 40, 20), 4), 0);
}

void tst_Navigation::focusFrameStandsOutFromTheButton_data()
{
    QTest::addColumn<bool>("contrast");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QColor>("frame");
    QTest::newRow("custom") << false << false << QColor("#676767");
    QTest::newRow("custom, checked") << false << true << QColor("#676767");
    QTest::newRow("high contrast") << true << false << QColor("#000000");
    // The record's black pen would vanish on the black of a checked button.
    QTest::newRow("high contrast, checked") << true << true << QColor("#f9f8f3");
}

void tst_Navigation::focusFrameStandsOutFromTheButton()
{
    QFETCH(bool, contrast);
    QFETCH(bool, checked);
    QFETCH(QColor, frame);

    NavigationWindow w(kPages, kButtons);
    w.setHighContrast(contrast);
    QVERIFY(orvtest::showActive(&w.window));
    // Checked and focused are set apart here. The current page decides whether the QUARANTINE
    // button is checked, and focusButton() then gives it the focus in both cases. The order
    // matters, since showing a page can move the focus too.
    w.navigation->setCurrentTool(checked ? MainWindowTool::QUARANTINE : MainWindowTool::DESK);
    MainWindowToolButton* button = w.bar()->button(MainWindowTool::QUARANTINE);
    // focusButton() takes a position in tools(), not an enum value, hence the lookup; QUARANTINE
    // is at 1.
    w.bar()->focusButton(w.bar()->tools().indexOf(MainWindowTool::QUARANTINE));
    QTRY_VERIFY(button->hasFocus());
    QCOMPARE(button->isChecked(), checked);

    const QImage image = orvtest::paintedImage(button);
    const QColor background = w.record()->colors().value(checked ? 20 : 19);
    // The outermost pixel still has the background colour, which shows that the frame is set in
    // from the edge.
    QCOMPARE(orvtest::rgbAt(image, 0, 0), background);
    // A frame colour equal to the background would let the count below succeed on plain
    // background.
    QVERIFY(frame != background);
    // A dotted frame along the top, inset by the pen's width, above the image.
    const int inset = w.record()->focusPen().width();
    // The strip is one pixel high and 16 wide. With a pen of width 1 it covers x 3 to 18 at y 1.
    // As the frame is dotted, only some of these pixels have its colour, and four are enough.
    ORV_VERIFY_OP(orvtest::countColor(image, frame, QRect(inset + 2, inset, 16, 1), 10), >=, 4);
}

void tst_Navigation::nothingIsPaintedWithoutARecord()
{
    // This button has no parent and so no themed window to take a record from. Name and badge are
    // accepted all the same, but no image is loaded and nothing is drawn, not even the badge.
    MainWindowToolButton button;
    button.setIconName(QStringLiteral("i22_home"));
    button.setBadge(5);
    QVERIFY(button.activeImage().isNull());
    QVERIFY(orvtest::isBlank(orvtest::paintedImage(&button)));
}

void tst_Navigation::removingTheShownPageShowsHome()
{
    NavigationWindow w(kPages, kButtons);
    w.navigation->setCurrentTool(MainWindowTool::THREAT);
    QCOMPARE(w.navigation->currentTool(), MainWindowTool::THREAT);
    QVERIFY(w.bar()->button(MainWindowTool::THREAT)->isChecked());

    // Another page goes: the shown one stays.
    w.navigation->removeTool(MainWindowTool::QUARANTINE);
    // Removing QUARANTINE moves the THREAT page from stack position 2 to 1. The current tool
    // therefore has to be tracked by tool and not by a stored position.
    QCOMPARE(w.navigation->currentTool(), MainWindowTool::THREAT);
    QVERIFY(!w.navigation->hasTool(MainWindowTool::QUARANTINE));
    QCOMPARE(w.navigation->page(MainWindowTool::THREAT)->objectName(), QStringLiteral("page 6"));

    // The shown page goes: home is shown and checked.
    w.navigation->removeTool(MainWindowTool::THREAT);
    // The navigation and the bar each report a current tool, and the two can differ, so the
    // fallback to DESK is checked in both and on the button.
    QCOMPARE(w.navigation->currentTool(), MainWindowTool::DESK);
    QVERIFY(w.bar()->button(MainWindowTool::DESK)->isChecked());
    QCOMPARE(w.bar()->currentTool(), MainWindowTool::DESK);
    QCOMPARE(w.bar()->tools(), (QList<Tool>{MainWindowTool::DESK, MainWindowTool::SEPARATOR,
                                            MainWindowTool::SETTINGS, MainWindowTool::HELP}));
}

void tst_Navigation::removalIsDeferredAndRepeatable()
{
    NavigationWindow w(kPages, kButtons);
    QPointer<QWidget> page = w.navigation->page(MainWindowTool::THREAT);
    QPointer<MainWindowToolButton> button = w.bar()->button(MainWindowTool::THREAT);

    // A page may ask for its own removal from one of its signals.
    QObject::connect(button.data(), &QAbstractButton::clicked, w.navigation,
                     [&w] { w.navigation->removeTool(MainWindowTool::THREAT); });
    // The slots run in the order of connecting: addPage() shows the page first, then the lambda
    // above removes it. The button is still emitting its signal at that moment, so deleting it
    // inside removeTool() would destroy the sender in mid-call.
    button->click();
    QVERIFY(page);
    QVERIFY(button);
    // The tool is gone from the bar as soon as click() returns, while page and button are still
    // alive. They disappear later, when QTRY_VERIFY lets the event loop run.
    QVERIFY(!w.navigation->hasTool(MainWindowTool::THREAT));
    QTRY_VERIFY(page.isNull());
    QTRY_VERIFY(button.isNull());

    w.navigation->removeTool(MainWindowTool::THREAT);
    // A second removal is a no-op. The six entries less THREAT leave five, the separator included.
    QCOMPARE(w.bar()->tools().size(), 5);
    // A page may come back.
    w.addPage(MainWindowTool::THREAT);
    QVERIFY(w.navigation->hasTool(MainWindowTool::THREAT));
}

void tst_Navigation::unknownToolsAreIgnored()
{
    NavigationWindow w(kPages, kButtons);
    w.navigation->setCurrentTool(MainWindowTool::QUARANTINE);
    w.navigation->setCurrentTool(MainWindowTool::SCANNER);
    QCOMPARE(w.navigation->currentTool(), MainWindowTool::QUARANTINE);
    w.navigation->setToolEnabled(MainWindowTool::SCANNER, false);
    w.navigation->removeTool(MainWindowTool::SCANNER);
    w.navigation->removeTool(MainWindowTool::SEPARATOR);
    // SCANNER was never added, and the separator can't be removed although it is listed in
    // tools(), so all six entries remain.
    QCOMPARE(w.bar()->tools().size(), 6);

    // A button without a page changes the bar, not the stack.
    w.navigation->setCurrentTool(MainWindowTool::SETTINGS);
    // The navigation names the page on show, the bar the tool last made current. SETTINGS has no
    // page, so only the bar's answer changes.
    QCOMPARE(w.navigation->currentTool(), MainWindowTool::QUARANTINE);
    QCOMPARE(w.bar()->currentTool(), MainWindowTool::SETTINGS);
}

void tst_Navigation::toolEnabling()
{
    NavigationWindow w(kPages, kButtons);
    // Enabling acts on the page and the button together. For HELP below there is only the button,
    // so the call must also work without a page.
    w.navigation->setToolEnabled(MainWindowTool::THREAT, false);
    QVERIFY(!w.navigation->page(MainWindowTool::THREAT)->isEnabled());
    QVERIFY(!w.bar()->button(MainWindowTool::THREAT)->isEnabled());
    QVERIFY(w.bar()->button(MainWindowTool::DESK)->isEnabled());
    w.navigation->setToolEnabled(MainWindowTool::HELP, false);
    QVERIFY(!w.bar()->button(MainWindowTool::HELP)->isEnabled());
    w.navigation->setToolEnabled(MainWindowTool::THREAT, true);
    QVERIFY(w.navigation->page(MainWindowTool::THREAT)->isEnabled());
    QVERIFY(w.bar()->button(MainWindowTool::THREAT)->isEnabled());
}

// Names of what holds the focus after each key: "before", "after", or the
// tool whose button has it.
void tst_Navigation::tabAndBacktab_data()
{
    QTest::addColumn<QList<Tool>>("pages");
    QTest::addColumn<QList<Tool>>("buttons");
    QTest::addColumn<Tool>("current");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QStringList>("path");

    // Tab enters at the top of the lower group, walks through it and then goes to the current
    // page's button, not to the first page. DESK and THREAT are skipped.
    QTest::newRow("tab: lower group, then the current page, then out")
        << kPages << kButtons << MainWindowTool::QUARANTINE << true
        << QStringList{"SETTINGS", "HELP", "QUARANTINE", "after"};
    // Backtab enters at the current page and goes up from there, so THREAT, which lies below
    // QUARANTINE, is not visited. From DESK it wraps to HELP, the end of the lower group, and
    // leaves the bar from SETTINGS.
    QTest::newRow("backtab: current page, up the upper group, wrap to the lower, out")
        << kPages << kButtons << MainWindowTool::QUARANTINE << false
        << QStringList{"QUARANTINE", "DESK", "HELP", "SETTINGS", "before"};
    QTest::newRow("tab, home current") << kPages << kButtons << MainWindowTool::DESK << true
                                       << QStringList{"SETTINGS", "HELP", "DESK", "after"};
    QTest::newRow("tab without a lower group") << kPages << QList<Tool>{} << MainWindowTool::THREAT << true
                                               << QStringList{"THREAT", "after"};
    QTest::newRow("backtab without a lower group")
        << kPages << QList<Tool>{} << MainWindowTool::THREAT << false
        << QStringList{"THREAT", "QUARANTINE", "DESK", "before"};
    // With a lower tool current that button is the only stop: HELP and all the pages are passed
    // over.
    QTest::newRow("tab, a lower tool current") << kPages << kButtons << MainWindowTool::SETTINGS << true
                                               << QStringList{"SETTINGS", "after"};
}

void tst_Navigation::tabAndBacktab()
{
    QFETCH(QList<Tool>, pages);
    QFETCH(QList<Tool>, buttons);
    QFETCH(Tool, current);
    QFETCH(bool, forward);
    QFETCH(QStringList, path);

    NavigationWindow w(pages, buttons);
    w.navigation->setCurrentTool(current);
    QVERIFY(orvtest::showActive(&w.window));
    // The focus starts outside the bar, on the side from which the key will enter it.
    QLineEdit* start = forward ? w.before : w.after;
    start->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(w.focused(), start);

    const QMetaEnum tools = QMetaEnum::fromType<Tool>();
    const auto holder = [&w, &tools]() -> QString {
        QWidget* f = w.focused();
        if (f == w.before)
            return QStringLiteral("before");
        if (f == w.after)
            return QStringLiteral("after");
        for (const Tool tool : w.bar()->tools()) {
            // The null check comes first so that a missing focus can't be taken for a tool whose
            // button lookup gives null. valueToKey() returns the enum's own spelling, which is why
            // the paths are written as "QUARANTINE" and the like.
            if (f && f == w.bar()->button(tool))
                return QString::fromLatin1(tools.valueToKey(tool));
        }
        // Any other widget is reported by its class name, so a failed comparison tells where the
        // focus went.
        return f ? QString::fromLatin1(f->metaObject()->className()) : QStringLiteral("none");
    };

    QStringList seen;
    for (int i = 0; i < path.size(); ++i) {
        // Each key goes to the widget that holds the focus at that moment, as a real key press
        // would, so a wrong step shows up in all later entries too.
        QTest::keyClick(w.focused(), forward ? Qt::Key_Tab : Qt::Key_Backtab);
        seen << holder();
    }
    QCOMPARE(seen, path);
    // Tab only moves the focus: the page stays.
    QCOMPARE(w.bar()->currentTool(), current);
}

void tst_Navigation::arrowsSwitchPagesWithinAGroup_data()
{
    QTest::addColumn<Tool>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<Tool>("focusAfter");
    QTest::addColumn<Tool>("currentAfter");

    QTest::newRow("down from home") << MainWindowTool::DESK << int(Qt::Key_Down) << MainWindowTool::QUARANTINE
                                    << MainWindowTool::QUARANTINE;
    // The focus is on THREAT while DESK is the current page. The result is QUARANTINE, so the
    // arrow counts from the focused button and not from the current page.
    QTest::newRow("up from threats") << MainWindowTool::THREAT << int(Qt::Key_Up) << MainWindowTool::QUARANTINE
                                     << MainWindowTool::QUARANTINE;
    // The arrow does not cross the separator to SETTINGS. DESK stays current because focusing
    // THREAT did not show its page, and a key that goes nowhere does not show it either.
    QTest::newRow("down at the end of the upper group")
        << MainWindowTool::THREAT << int(Qt::Key_Down) << MainWindowTool::THREAT << MainWindowTool::DESK;
    QTest::newRow("up at the top") << MainWindowTool::DESK << int(Qt::Key_Up) << MainWindowTool::DESK
                                   << MainWindowTool::DESK;
    QTest::newRow("up on settings") << MainWindowTool::SETTINGS << int(Qt::Key_Up) << MainWindowTool::SETTINGS
                                    << MainWindowTool::DESK;
    // In the lower group an arrow moves the focus only; there is no page to show, so DESK stays
    // current and checked.
    QTest::newRow("down on settings focuses help")
        << MainWindowTool::SETTINGS << int(Qt::Key_Down) << MainWindowTool::HELP << MainWindowTool::DESK;
    QTest::newRow("down on help") << MainWindowTool::HELP << int(Qt::Key_Down) << MainWindowTool::HELP
                                  << MainWindowTool::DESK;
}

void tst_Navigation::arrowsSwitchPagesWithinAGroup()
{
    QFETCH(Tool, from);
    QFETCH(int, key);
    QFETCH(Tool, focusAfter);
    QFETCH(Tool, currentAfter);

    NavigationWindow w(kPages, kButtons);
    w.navigation->setCurrentTool(MainWindowTool::DESK);
    QVERIFY(orvtest::showActive(&w.window));
    // The positions count the separator, so SETTINGS is 4 and HELP is 5.
    w.bar()->focusButton(w.bar()->tools().indexOf(from));
    QTRY_COMPARE(w.focused(), w.bar()->button(from));

    QTest::keyClick(w.focused(), Qt::Key(key));
    QCOMPARE(w.bar()->focusTool(), focusAfter);
    QCOMPARE(w.focused(), w.bar()->button(focusAfter));
    QCOMPARE(w.navigation->currentTool(), currentAfter);
    QVERIFY(w.bar()->button(currentAfter)->isChecked());
}

void tst_Navigation::programmaticFocusStaysOnTheBar()
{
    NavigationWindow w(kPages, kButtons);
    w.navigation->setCurrentTool(MainWindowTool::QUARANTINE);
    QVERIFY(orvtest::showActive(&w.window));
    w.before->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(w.focused(), w.before);
    w.bar()->setFocus(Qt::OtherFocusReason);
    // With this reason the bar keeps the focus itself and does not pass it on to a button.
    QCOMPARE(w.focused(), w.bar());

    // Showing a tool gives its button the focus.
    w.navigation->setCurrentTool(MainWindowTool::THREAT);
    QCOMPARE(w.focused(), w.bar()->button(MainWindowTool::THREAT));
    // Only one page button is checked at a time, so showing THREAT has to release QUARANTINE.
    QVERIFY(!w.bar()->button(MainWindowTool::QUARANTINE)->isChecked());

    // Any other reason puts the focus back on the button that had it.
    w.after->setFocus(Qt::OtherFocusReason);
    // The line edit had the focus in between, so the bar must remember its last focused button
    // even after losing the focus.
    w.bar()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(w.focused(), w.bar()->button(MainWindowTool::THREAT));
}

// Supplies main() with a QApplication, which widgets need. The .moc include below it is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_Navigation)
#include "tst_navigation.moc"
