// The exclusions: the merged table of the scanner's and the file monitor's
// excluded paths with its remembered rows (ticks kept by the path's bytes,
// rows kept across models and across the page being removed and made
// again), the list of excluded applications, and the exclusions page with
// its three dialogs driven through the configuration cache: what OK sends,
// what Cancel puts back, the question before an address changes lists, the
// rows and columns by installed component and the rights.
#include "components/appconfigmodel.h"
#include "components/widgets/pathslistwidget.h"
#include "core/settings.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "ipc/privilegesmodel.h"
#include "resources/resources.h"
#include "settings/exclusionmodel.h"
#include "settings/gateexclusionsdialog.h"
#include "settings/gateprocexclusionsdialog.h"
#include "settings/gateprocexclusionsmodel.h"
#include "settings/scanexclusionsdialog.h"
#include "settings/toolsexclusionwidget.h"
#include "settings/toolstabwidget.h"
#include "settings/toolswidget.h"
#include "tests/mainwindow/installedapps.h"
#include "tests/support/configcacherecorder.h"
#include "tests/support/nextmodal.h"
#include "ui/button.h"
#include "ui/chooser/customchoosewidget.h"
#include "ui/colormanager.h"
#include "ui/fontmanager.h"
#include "ui/thememodel.h"

#include <QAbstractItemModelTester>
#include <QHash>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Uses the same two constructor flags as paths(), so a File made here hashes and compares like one
// that a test put into a model through paths().
File path(const char* p)
{
    return File(std::string(p), false, true);
}

// Keeps the order and repeats of the given list. The tests depend on both: new rows appear in list
// order, and a path given twice must reach the model twice.
FileList paths(const QStringList& list)
{
    FileList out;
    for (const QString& p : list)
        out << File(p.toStdString(), false, true);
    return out;
}

QStringList pathsOf(const FileList& list)
{
    QStringList out;
    for (const File& file : list)
        out << QString::fromStdString(file.path);
    return out;
}

// The table as text: "path:<file monitor tick><scanner tick>" per row.
QStringList table(const ExclusionModel& model)
{
    // Rows are read through data(), as a view would read them, so the text shows what the user
    // sees and not the model's inner lists.
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row) {
        const auto tick = [&](int column) {
            // An invalid value turns into 0, which is Qt::Unchecked, so a cell with no check state
            // and a clear one both read "-".
            return model.index(row, column).data(Qt::CheckStateRole).toInt() == Qt::Checked ? "x" : "-";
        };
        // The file monitor's tick comes first: "/a:x-" is ticked for the monitor and clear for the
        // scanner. The three-argument arg() fills all places in one pass, so a percent sign in a
        // path is not taken for a place marker.
        out << QStringLiteral("%1:%2%3")
                   .arg(model.index(row, 0).data().toString(), tick(ExclusionModel::CorvelColumn),
                        tick(ExclusionModel::ScannerColumn));
    }
    return out;
}

// Writes through a Settings object of its own. The tests call it before they make the model, so
// the model starts from these remembered rows.
void storeRows(const QStringList& rows)
{
    Settings().setValue(QVariant::fromValue(paths(rows)), Settings::ExcludedPaths, Settings::Scan);
}

QStringList storedRows()
{
    return pathsOf(Settings().value(Settings::ExcludedPaths, Settings::Scan).value<FileList>());
}

// The settings window's inventory (never connected) with every component
// that the exclusions page knows installed, and a themed host for the page.
struct Fixture
{
    // The order of these members matters, as they are destroyed in reverse: the recorder goes
    // first, then the window with the pages it owns, and last the inventory whose models both of
    // them use.
    ModelInventory inventory;
    QWidget window;
    std::unique_ptr<orvtest::ConfigCacheRecorder> recorder;

    Fixture()
    {
        // Must come first in the constructor, since the lines below take their models from the
        // inventory.
        inventory.init(false);
        inventory.themeModel()->colorManager()->registerWidget(&window, 0);
        inventory.themeModel()->fontManager()->registerWidget(&window);
        // The window owns this layout through the parent argument, and make() fetches it again
        // with window.layout().
        new QVBoxLayout(&window);
        recorder = std::make_unique<orvtest::ConfigCacheRecorder>(cache());
        install({ov::APP_FILE_CHECK, ov::APP_LINUX_CORVEL, ov::APP_GATED, ov::APP_LINUX_FIREWALL});
        // Stands for the user having the rights. Without a token the page's buttons are disabled,
        // as rowsFollowComponentsAndRights() shows by clearing it.
        inventory.connectionManager()->privilegesModel()->setToken("token");
    }

    AppConfigModel* cache() { return inventory.appConfigModel(); }
    // Replaces the whole set of installed components and does not add to it, so install({}) leaves
    // none.
    void install(const QList<ov::Application>& apps) { orvtest::setInstalled(inventory.installedAppsModel(), apps); }

    // The window is the page's parent and deletes it with the fixture. Lists given to the cache
    // before this call are already in the dialogs when it returns.
    ToolsExclusionWidget* make()
    {
        auto* page = new ToolsExclusionWidget(&inventory, &window);
        window.layout()->addWidget(page);
        return page;
    }

    // Every change sent since the last call, one per line, in text form.
    QStringList takeSent()
    {
        // Taking also empties the recorder, so each check covers the step since the previous one,
        // and an empty result means that this step sent nothing.
        QStringList lines;
        for (const ov::AppConfig& config : qAsConst(recorder->sent))
            lines << QString::fromStdString(config.ShortDebugString());
        recorder->sent.clear();
        return lines;
    }

    // The scanner's list travels in the GUI's configuration and the monitor's in its own, so this
    // delivers two configurations. The scanner's goes first, which puts its new paths above the
    // monitor's.
    void giveScanLists(const QStringList& scanner, const QStringList& corvel)
    {
        ov::AppConfig gui;
        gui.set_app(ov::APP_LINUX_GUI);
        // The message is created even when the list is empty, so the configuration carries an
        // empty list and not a missing one. Clearing all ticks of a column depends on this.
        auto* g = gui.MutableExtension(ov::linux_gui_config)->mutable_excluded_path();
        for (const QString& p : scanner)
            g->add_path(p.toStdString());
        cache()->onConfigReceived(gui, 1);
        ov::AppConfig monitor;
        monitor.set_app(ov::APP_LINUX_CORVEL);
        auto* c = monitor.MutableExtension(ov::linux_corvel_config)->mutable_excluded_path();
        for (const QString& p : corvel)
            c->add_item(p.toStdString());
        cache()->onConfigReceived(monitor, 1);
    }

    // All three lists belong to one configuration. Unlike in giveScanLists(), a list without
    // entries leaves its field unset, because the field is first touched inside the loop.
    void giveFirewall(const QStringList& black, const QStringList& white, const QStringList& programs)
    {
        ov::AppConfig firewall;
        firewall.set_app(ov::APP_LINUX_FIREWALL);
        ov::LinuxFirewallConfig* f = firewall.MutableExtension(ov::linux_firewall_config);
        for (const QString& p : black)
            f->mutable_blacklist()->add_item(p.toStdString());
        for (const QString& p : white)
            f->mutable_whitelist()->add_item(p.toStdString());
        for (const QString& p : programs)
            f->mutable_excluded_proc()->add_path(p.toStdString());
        cache()->onConfigReceived(firewall, 1);
    }
};

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data supplies the
// rows for the slot of the same name, and init() runs again before each of those rows.
class tst_Exclusions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void mergesTheConfigurationLists_data();
    void mergesTheConfigurationLists();
    void addAndRemove();
    void rowsOutliveTheModel();
    void daemonsPathsAreNoChange();
    void ticksAreKeptByPathBytes();
    void applicationList();
    void pathsDialogOkAndCancel();
    void webListsOkAndCancel();
    void webListsAskBeforeMoving_data();
    void webListsAskBeforeMoving();
    void applicationsDialogOkAndCancel();
    void rowsFollowComponentsAndRights();
    void uninstallClosesTheDialogs();
    void oneModelWritesTheRows();
};

// Runs once before the first init(), so the organization and application names are in place before
// a test makes its first Settings object.
void tst_Exclusions::initTestCase()
{
    orv::initResources();
    QCoreApplication::setOrganizationName(QStringLiteral("orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("orvane-gui"));
}

// Rows stored by one test or data row would otherwise show up in the next, and "first start" needs
// a store with nothing in it.
void tst_Exclusions::init()
{
    Settings().reset();
}

void tst_Exclusions::mergesTheConfigurationLists_data()
{
    QTest::addColumn<QStringList>("stored"); // empty: nothing stored
    QTest::addColumn<QStringList>("scanner");
    QTest::addColumn<QStringList>("corvel");
    QTest::addColumn<QStringList>("rows");

    // With nothing stored the table begins with one clear "/proc" row, although neither list names
    // it.
    QTest::newRow("first start") << QStringList() << QStringList() << QStringList() << QStringList{"/proc:--"};
    QTest::newRow("the default row ticked") << QStringList() << QStringList() << QStringList{"/proc"}
                                            << QStringList{"/proc:x-"};
    // "/a" is in both lists and gets both ticks, "/b" is in the scanner's alone and gets the
    // second one.
    QTest::newRow("in both lists, in one")
        << QStringList{"/a", "/b"} << QStringList{"/a", "/b"} << QStringList{"/a"} << QStringList{"/a:xx", "/b:-x"};
    // "/m" is remembered and stays first. The scanner's list appends "/z", then the monitor's list
    // appends "/y" and finds "/z" already there, which gives m, z, y.
    QTest::newRow("new paths at the end, in list order")
        << QStringList{"/m"} << QStringList{"/z", "/m"} << QStringList{"/y", "/z"}
        << QStringList{"/m:-x", "/z:xx", "/y:x-"};
    // A trailing slash or another letter case makes a different path, so three rows result and the
    // tick for "/tmp" does not spread to the others.
    QTest::newRow("bytes, not names") << QStringList{"/tmp"} << QStringList{"/tmp/", "/TMP"} << QStringList{"/tmp"}
                                      << QStringList{"/tmp:x-", "/tmp/:-x", "/TMP:-x"};
    // "/gone" is in neither list, yet its row stays, without ticks.
    QTest::newRow("remembered rows stay clear")
        << QStringList{"/gone", "/kept"} << QStringList{"/kept"} << QStringList() << QStringList{"/gone:--", "/kept:-x"};
}

void tst_Exclusions::mergesTheConfigurationLists()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, scanner);
    QFETCH(QStringList, corvel);
    // An empty column means that nothing is written at all, which leaves the default row in force.
    // Storing an empty list would be another case.
    if (!stored.isEmpty())
        storeRows(stored);
    Settings settings;
    ExclusionModel model(&settings);
    // Attached before the lists are set, so it checks the model's signals and indexes during every
    // later change and reports a breach as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The order of the two calls decides the order of new rows. With the monitor's list first, the
    // third data row would give "/y" before "/z".
    model.setScannerExclusions(paths(scanner));
    model.setCorvelExclusions(paths(corvel));
    QTEST(table(model), "rows");
    // Compared as sets, because the order may differ from the one given: the rows hold "/m" before
    // "/z" while the scanner's list names "/z" first.
    QCOMPARE(pathsOf(model.scannerExclusions()).toSet(), scanner.toSet());
    QCOMPARE(pathsOf(model.corvelExclusions()).toSet(), corvel.toSet());
}

void tst_Exclusions::addAndRemove()
{
    storeRows({"/a", "/b", "/c", "/d", "/e"});
    Settings settings;
    ExclusionModel model(&settings);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setScannerExclusions(paths({"/c"}));

    // A row given again and a path twice in one list: one row each, both ticked.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // The known "/b" gains both ticks where it stands, and "/new" becomes a single row at the end.
    // The one signal shows that neither the known row nor the repeat caused an insertion.
    model.addItems(paths({"/b", "/new", "/new"}));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(table(model), (QStringList{"/a:--", "/b:xx", "/c:-x", "/d:--", "/e:--", "/new:xx"}));

    // A tick by the user, then the rows of a scrambled selection go.
    QVERIFY(model.setData(model.index(0, ExclusionModel::CorvelColumn), Qt::Checked, Qt::CheckStateRole));
    // A check on the path column and an edit on a tick column are accepted but change nothing, so
    // "/a" ends as "x-" from the first call alone. Row 9 of a six-row table is refused.
    QVERIFY(model.setData(model.index(0, ExclusionModel::PathColumn), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(model.setData(model.index(0, ExclusionModel::ScannerColumn), QStringLiteral("x"), Qt::EditRole));
    QVERIFY(!model.setData(model.index(9, ExclusionModel::ScannerColumn), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(table(model).first(), QStringLiteral("/a:x-"));
    QVERIFY(!model.canRemoveItems({}));
    QVERIFY(model.canRemoveItems({model.index(0, 0)}));
    // The selection names rows 3, 0, 5 and 3 again, in different columns. Each row must go once
    // and by its old number: "/a", "/d" and "/new" disappear, and no row that shifted up is taken
    // by mistake.
    model.removeItems({model.index(3, 0), model.index(0, 2), model.index(5, 0), model.index(3, 1)});
    QCOMPARE(table(model), (QStringList{"/b:xx", "/c:-x", "/e:--"}));
    // A removed path is no longer sent, and comes back only with a list.
    QCOMPARE(pathsOf(model.corvelExclusions()), QStringList{"/b"});
    // Setting a list replaces the whole column: "/b" loses its monitor tick, and "/a" returns as a
    // new row at the end and not in its old first place.
    model.setCorvelExclusions(paths({"/a"}));
    QCOMPARE(table(model), (QStringList{"/b:-x", "/c:-x", "/e:--", "/a:x-"}));

    // The table's shape.
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Corvel Guard"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Scanner"));
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable));
    QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable);
    // The path column has no check state at all, which differs from a clear one: an item view
    // draws no box for an invalid value.
    QVERIFY(!model.index(0, 0).data(Qt::CheckStateRole).isValid());
}

void tst_Exclusions::rowsOutliveTheModel()
{
    Settings settings;
    {
        ExclusionModel model(&settings);
        model.addItems(paths({"/srv/a", "/srv/b"}));
        model.setScannerExclusions(paths({"/srv/b"}));
        // Clears the monitor ticks that addItems() set, while "/srv/b" keeps its scanner tick. The
        // next model must still show all rows clear, so ticks are evidently not part of what is
        // stored.
        model.setCorvelExclusions({});
        // Written as they change, not only at the end.
        QCOMPARE(storedRows(), (QStringList{"/proc", "/srv/a", "/srv/b"}));
    }
    // Made after the first model has ended and given no configuration, so its content can come
    // from the stored rows alone.
    ExclusionModel again(&settings);
    // Rows in the same order, ticks only from the configuration.
    QCOMPARE(table(again), (QStringList{"/proc:--", "/srv/a:--", "/srv/b:--"}));

    // A value that is no list gives no rows.
    Settings().setValue(QStringLiteral("garbage"), Settings::ExcludedPaths, Settings::Scan);
    // The default "/proc" row is for a missing value. A stored value of the wrong type yields an
    // empty table instead.
    ExclusionModel damaged(&settings);
    QCOMPARE(damaged.rowCount(), 0);
}

// The daemon's paths merged into the rows are shown, not written: no
// change of the user's, also when the model ends. The user's next change of
// the list (a tick here) writes them with it.
void tst_Exclusions::daemonsPathsAreNoChange()
{
    Settings settings;
    {
        ExclusionModel model(&settings);
        model.setScannerExclusions(paths({"/sys", "/dev"}));
        model.setCorvelExclusions(paths({"/proc", "/run"}));
        QCOMPARE(table(model), (QStringList{"/proc:x-", "/sys:-x", "/dev:-x", "/run:x-"}));
        // Asks for the key itself, since reading the value could not tell "never written" from a
        // default. It is asked again after the block, because the model's destructor must not
        // write either.
        QVERIFY(!Settings().contains(Settings::ExcludedPaths, Settings::Scan));
    }
    QVERIFY(!Settings().contains(Settings::ExcludedPaths, Settings::Scan));

    ExclusionModel model(&settings);
    model.setScannerExclusions(paths({"/sys", "/dev"}));
    QVERIFY(!Settings().contains(Settings::ExcludedPaths, Settings::Scan));
    // Unticks "/sys", row 1. Its row stays, and the whole table is written, including the two
    // paths that came from the scanner's list.
    QVERIFY(model.setData(model.index(1, ExclusionModel::ScannerColumn), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(storedRows(), (QStringList{"/proc", "/sys", "/dev"}));
    // Once written, a path the daemon adds later waits for the next change.
    model.setCorvelExclusions(paths({"/run"}));
    // "/run" is in the table by now but not in the store; the addItems() call below writes it
    // together with "/srv".
    QCOMPARE(storedRows(), (QStringList{"/proc", "/sys", "/dev"}));
    model.addItems(paths({"/srv"}));
    QCOMPARE(storedRows(), (QStringList{"/proc", "/sys", "/dev", "/run", "/srv"}));
}

void tst_Exclusions::ticksAreKeptByPathBytes()
{
    // Two paths whose 32-bit hashes are equal, found by trying.
    QHash<uint, QString> seen;
    QString first, second;
    for (int i = 0; second.isEmpty(); ++i) {
        // Base 36 keeps the names short, and each number gives a different text, so an equal hash
        // means two different paths.
        const QString candidate = QStringLiteral("/data/%1").arg(i, 0, 36);
        const uint hash = qHash(File(candidate.toStdString(), false, true));
        const auto it = seen.constFind(hash);
        if (it != seen.cend()) {
            first = it.value();
            second = candidate;
        }
        seen.insert(hash, candidate);
    }
    QCOMPARE(qHash(path(qPrintable(first))), qHash(path(qPrintable(second))));

    storeRows({first, second});
    Settings settings;
    ExclusionModel model(&settings);
    model.setScannerExclusions(paths({first}));
    // If ticks were kept by hash, the second path would show the scanner tick of the first.
    QCOMPARE(table(model), (QStringList{first + ":-x", second + ":--"}));
    QCOMPARE(pathsOf(model.scannerExclusions()), QStringList{first});
    // Ticks one path and clears the other, in different columns, to show that neither change
    // reaches the path with the same hash.
    model.setData(model.index(1, ExclusionModel::CorvelColumn), Qt::Checked, Qt::CheckStateRole);
    model.setData(model.index(0, ExclusionModel::ScannerColumn), Qt::Unchecked, Qt::CheckStateRole);
    QCOMPARE(table(model), (QStringList{first + ":--", second + ":x-"}));
    model.removeItems({model.index(0, 0)});
    QCOMPARE(pathsOf(model.corvelExclusions()), QStringList{second});
}

void tst_Exclusions::applicationList()
{
    GateProcExclusionsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // A configuration may list a program twice: both rows stay.
    model.addItems(paths({"/usr/bin/a", "/usr/bin/b", "/usr/bin/a"}));
    QCOMPARE(pathsOf(model.files()), (QStringList{"/usr/bin/a", "/usr/bin/b", "/usr/bin/a"}));
    // Programs already listed are skipped; the new ones come in one insertion.
    model.addItems(paths({"/usr/bin/b", "/usr/bin/c", "/usr/bin/d"}));
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(pathsOf(model.files()).mid(3), (QStringList{"/usr/bin/c", "/usr/bin/d"}));
    // A call that adds nothing must not announce an insertion, so the count stays at 2.
    model.addItems(paths({"/usr/bin/c"}));
    model.addItems({});
    QCOMPARE(inserted.count(), 2);

    // Of a, b, a, c, d the rows 4 and 1 go, and the repeated 4 must not take a further row. Both
    // "/usr/bin/a" rows survive.
    model.removeItems({model.index(4), model.index(1), model.index(4)});
    QCOMPARE(pathsOf(model.files()), (QStringList{"/usr/bin/a", "/usr/bin/a", "/usr/bin/c"}));
    QVERIFY(!model.canRemoveItems({}));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Executable path"));
    QVERIFY(!model.headerData(1, Qt::Horizontal).isValid());
    QVERIFY(model.setData(model.index(2), QVariant::fromValue(path("/opt/x")), Qt::EditRole));
    QVERIFY(!model.setData(model.index(2), QVariant::fromValue(path("/opt/y")), Qt::DisplayRole));
    QCOMPARE(model.index(2).data().toString(), QStringLiteral("/opt/x"));
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    // Clearing an empty list is allowed. The tester is still attached and would report a removal
    // signal with an invalid range.
    model.clear();
}

void tst_Exclusions::pathsDialogOkAndCancel()
{
    storeRows({"/remembered"});
    Fixture f;
    f.giveScanLists({"/srv"}, {"/srv", "/var/log"});
    ToolsExclusionWidget* page = f.make();
    ScanExclusionsDialog* dialog = page->scanDialog();
    ExclusionModel* model = dialog->model();
    QCOMPARE(table(*model), (QStringList{"/remembered:--", "/srv:xx", "/var/log:x-"}));

    // OK: both lists, the scanner's first, even when nothing changed.
    dialog->accept();
    QCOMPARE(f.takeSent(),
             (QStringList{"[ov.linux_gui_config] { excluded_path { path: \"/srv\" } } app: APP_LINUX_GUI",
                          "[ov.linux_corvel_config] { excluded_path { item: \"/srv\" item: \"/var/log\" } } app: "
                          "APP_LINUX_CORVEL"}));

    // Cancel: ticks back from the cache; an added row stays, clear.
    model->addItems(paths({"/home/u/vm"}));
    model->setData(model->index(0, ExclusionModel::ScannerColumn), Qt::Checked, Qt::CheckStateRole);
    model->removeItems({model->index(2, 0)});
    dialog->reject();
    QCOMPARE(f.takeSent(), QStringList());
    QCOMPARE(table(*model), (QStringList{"/remembered:--", "/srv:xx", "/home/u/vm:--", "/var/log:x-"}));

    // A change notification while open retakes the ticks too.
    f.giveScanLists({"/home/u/vm"}, {});
    QCOMPARE(table(*model), (QStringList{"/remembered:--", "/srv:--", "/home/u/vm:-x", "/var/log:--"}));

    // Without the file monitor its column hides, but a new path is still
    // ticked there and sent in its list.
    f.install({ov::APP_FILE_CHECK});
    QVERIFY(dialog->chooser()->view()->isColumnHidden(ExclusionModel::CorvelColumn));
    QVERIFY(!dialog->chooser()->view()->isColumnHidden(ExclusionModel::ScannerColumn));
    model->addItems(paths({"/opt"}));
    dialog->accept();
    const QStringList sent = f.takeSent();
    // Two messages go out although the monitor is not installed. The size is checked first because
    // the next line reads the second one.
    QCOMPARE(sent.size(), 2);
    QVERIFY2(sent.at(1).contains("item: \"/opt\""), qPrintable(sent.at(1)));
}

void tst_Exclusions::webListsOkAndCancel()
{
    Fixture f;
    f.giveFirewall({"bad.example"}, {"good.example"}, {});
    ToolsExclusionWidget* page = f.make();
    GateExclusionsDialog* dialog = page->gateDialog();
    QCOMPARE(dialog->blackList(), QStringList{"bad.example"});
    QCOMPARE(dialog->whiteList(), QStringList{"good.example"});
    QVERIFY(!dialog->allowButton()->isEnabled());

    // Typed exactly, spaces and letter case included; a repeat changes nothing.
    dialog->addressField()->setText(QStringLiteral(" Bad.example"));
    QVERIFY(dialog->allowButton()->isEnabled());
    dialog->allowButton()->click();
    QVERIFY(dialog->addressField()->text().isEmpty());
    QVERIFY(!dialog->blockButton()->isEnabled());
    dialog->addressField()->setText(QStringLiteral("good.example"));
    dialog->allowButton()->click();
    dialog->addressField()->setText(QStringLiteral("ads.example"));
    dialog->blockButton()->click();
    QCOMPARE(dialog->whiteList(), (QStringList{"good.example", " Bad.example"}));
    QCOMPARE(dialog->blackList(), (QStringList{"bad.example", "ads.example"}));

    // One request with both lists.
    dialog->accept();
    QCOMPARE(f.takeSent(), QStringList{"[ov.linux_firewall_config] { whitelist { item: \"good.example\" item: "
                                       "\" Bad.example\" } blacklist { item: \"bad.example\" item: \"ads.example\" } } "
                                       "app: APP_LINUX_FIREWALL"});

    // Cancel after Delete and a typed address: both lists and the field back.
    dialog->addressField()->setText(QStringLiteral("typed"));
    // Calls the slot directly with an empty list, in place of selecting the address and pressing
    // Delete.
    dialog->whiteListWidget()->onListChanged({});
    dialog->reject();
    QCOMPARE(f.takeSent(), QStringList());
    // Cancel returns to the lists last received, not to those just sent with OK: " Bad.example"
    // and "ads.example" are gone as well, since no configuration came back after sending.
    QCOMPARE(dialog->whiteList(), QStringList{"good.example"});
    QCOMPARE(dialog->blackList(), QStringList{"bad.example"});
    QVERIFY(dialog->addressField()->text().isEmpty());
}

void tst_Exclusions::webListsAskBeforeMoving_data()
{
    QTest::addColumn<bool>("allow"); // Allow, else Block
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("white");
    QTest::addColumn<QStringList>("black");

    // Yes takes the address out of its old list and appends it to the other; No leaves both lists
    // as they were.
    QTest::newRow("allow, yes") << true << true << QStringList{"w", "b"} << QStringList();
    QTest::newRow("allow, no") << true << false << QStringList{"w"} << QStringList{"b"};
    QTest::newRow("block, yes") << false << true << QStringList() << QStringList{"b", "w"};
    QTest::newRow("block, no") << false << false << QStringList{"w"} << QStringList{"b"};
}

void tst_Exclusions::webListsAskBeforeMoving()
{
    QFETCH(bool, allow);
    QFETCH(bool, yes);
    Fixture f;
    f.giveFirewall({"b"}, {"w"}, {});
    GateExclusionsDialog* dialog = f.make()->gateDialog();
    QString question;
    // Set up before the click, because the click does not return until the modal question is
    // answered. If no box appears, the question text stays empty and the check on it fails.
    const auto watch = orvtest::onNextModal<QMessageBox>([&](QMessageBox* box) {
        question = box->text();
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    dialog->addressField()->setText(allow ? QStringLiteral("b") : QStringLiteral("w"));
    (allow ? dialog->allowButton() : dialog->blockButton())->click();
    QVERIFY(question.contains(allow ? "in the black list" : "in the white list"));
    QTEST(dialog->whiteList(), "white");
    QTEST(dialog->blackList(), "black");
    // The field is emptied after No as well as after Yes.
    QVERIFY(dialog->addressField()->text().isEmpty());
}

void tst_Exclusions::applicationsDialogOkAndCancel()
{
    Fixture f;
    f.giveFirewall({}, {}, {"/usr/bin/a", "/usr/bin/a"});
    GateProcExclusionsDialog* dialog = f.make()->gateProcDialog();
    QCOMPARE(dialog->model()->rowCount(), 2);
    dialog->model()->addItems(paths({"/usr/bin/b"}));
    dialog->reject();
    QCOMPARE(pathsOf(dialog->getPaths()), (QStringList{"/usr/bin/a", "/usr/bin/a"}));
    QCOMPARE(f.takeSent(), QStringList());

    // An emptied list is sent empty, which empties the daemon's.
    dialog->model()->clear();
    dialog->accept();
    QCOMPARE(f.takeSent(), QStringList{"[ov.linux_firewall_config] { excluded_proc { } } app: APP_LINUX_FIREWALL"});
}

void tst_Exclusions::rowsFollowComponentsAndRights()
{
    Fixture f;
    ToolsExclusionWidget* page = f.make();
    QCOMPARE(page->objectName(), QStringLiteral("ov_8_gui_settings_exclusion"));
    // The window is never shown, so isVisible() would be false for every button. isVisibleTo()
    // tells whether the button would show if the page did.
    const auto shown = [page] {
        return QList<bool>{page->scanButton()->isVisibleTo(page), page->gateButton()->isVisibleTo(page),
                           page->gateProcButton()->isVisibleTo(page)};
    };
    QCOMPARE(shown(), (QList<bool>{true, true, true}));
    f.install({ov::APP_LINUX_CORVEL});
    // The file monitor alone is enough to keep the paths row, just as the scanner alone keeps the
    // paths dialog open in uninstallClosesTheDialogs().
    QCOMPARE(shown(), (QList<bool>{true, false, false}));
    f.install({ov::APP_GATED, ov::APP_LINUX_FIREWALL});
    QCOMPARE(shown(), (QList<bool>{false, true, true}));
    f.install({});
    QCOMPARE(shown(), (QList<bool>{false, false, false}));

    // Rights and components act separately: with nothing installed the button is hidden but still
    // enabled, until the token is cleared.
    QVERIFY(page->scanButton()->isEnabled());
    f.inventory.connectionManager()->privilegesModel()->clear();
    QVERIFY(!page->scanButton()->isEnabled());
    QVERIFY(!page->gateProcButton()->isEnabled());
    f.inventory.connectionManager()->privilegesModel()->setToken("again");
    QVERIFY(page->gateButton()->isEnabled());
}

void tst_Exclusions::uninstallClosesTheDialogs()
{
    Fixture f;
    f.giveFirewall({"b"}, {}, {"/usr/bin/a"});
    ToolsExclusionWidget* page = f.make();
    // The web lists close as cancelled: edits gone, nothing sent.
    GateExclusionsDialog* web = page->gateDialog();
    // The dialogs are really shown here, since closing them is checked through isVisible(). show()
    // returns at once, so all three can be open together.
    web->show();
    web->blackListWidget()->onListChanged({});
    GateProcExclusionsDialog* apps = page->gateProcDialog();
    apps->show();
    ScanExclusionsDialog* scan = page->scanDialog();
    scan->show();
    f.install({ov::APP_FILE_CHECK});
    QVERIFY(!web->isVisible());
    QVERIFY(!apps->isVisible());
    // The list was emptied while the dialog was open. Having "b" back proves that closing ran the
    // Cancel path and did not just hide the dialog.
    QCOMPARE(web->blackList(), QStringList{"b"});
    // The paths dialog stays while the scanner is there.
    QVERIFY(scan->isVisible());
    f.install({});
    QVERIFY(!scan->isVisible());
    QCOMPARE(f.takeSent(), QStringList());
}

void tst_Exclusions::oneModelWritesTheRows()
{
    Fixture f;
    const QList<ov::Application> all = {ov::APP_FILE_CHECK, ov::APP_LINUX_CORVEL, ov::APP_GATED,
                                        ov::APP_LINUX_FIREWALL};
    auto window = std::make_unique<ToolsWidget>(&f.inventory, nullptr);
    // Looks the page up anew each time, as the tab is removed and made again. Without the tab the
    // result is null.
    const auto page = [&window] {
        return qobject_cast<ToolsExclusionWidget*>(window->tabWidget()->page(ToolsTab::EXCLUSIONS));
    };
    // Becomes null when the page is deleted, so the test can wait for that without touching a dead
    // object.
    QPointer<ToolsExclusionWidget> first = page();
    QVERIFY(first);
    first->scanDialog()->model()->addItems(paths({"/first"}));

    // The tab goes with the last of its components and comes back anew.
    f.install({});
    QVERIFY(!page());
    f.install(all);
    QVERIFY(page());
    QVERIFY(page() != first);
    // Keeps the event loop running until the old page is deleted, which happens some time after
    // its tab has gone.
    QTRY_VERIFY(!first);
    ExclusionModel* model = page()->scanDialog()->model();
    QCOMPARE(pathsOf(model->rows()), (QStringList{"/proc", "/first"}));
    model->addItems(paths({"/second"}));
    // Gone and back within one turn of the event loop: the old page is still
    // alive while the new one is made, and here even outlives it.
    QPointer<ToolsExclusionWidget> second = page();
    f.install({});
    f.install(all);
    // No events were processed between the two installs, so the second page is still waiting to be
    // deleted while the third already exists.
    QVERIFY(second);
    ToolsExclusionWidget* third = page();
    // The newest model takes over the writing and the older one loses it, otherwise two models
    // with different rows would overwrite each other in the same setting.
    QVERIFY(third->scanDialog()->model()->isWriter());
    QVERIFY(!second->scanDialog()->model()->isWriter());
    third->scanDialog()->model()->addItems(paths({"/third"}));
    // Deleted directly, to make the old page outlive the new one. The old model does not become
    // the writer again, so "/stale" must not be stored.
    delete third;
    second->scanDialog()->model()->addItems(paths({"/stale"}));
    window.reset();
    // Carries out pending deletions without running the event loop, so the check below also covers
    // what the models do when they end.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(storedRows(), (QStringList{"/proc", "/first", "/second", "/third"}));
}

// Creates the application object that the widgets need and runs the slots. The moc output is
// included because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_Exclusions)
#include "tst_exclusions.moc"
