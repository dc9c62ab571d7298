// The tool controller's reactions to the installed components and to the
// daemon connections, as the sequences of requests it emits.
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/installedappsmodel.h"
#include "ipc/inventory/modelinventory.h"
#include "mainwindow/mainwindowtoolcontroller.h"
#include "tests/support/installedapps.h"

#include <QTest>

using Tool = MainWindowTool::Tool;
using AppList = QList<int>;

namespace {

// Every request of the controller as text: "remove SCANNER", "add
// QUARANTINE", "enable HELP 0".
struct Requests
{
    QStringList list;
    // The lambdas hold this object's address and the connections have no receiver, so a recorder
    // must not be copied or moved, and must be alive whenever the controller emits. Requests made
    // before it is constructed are not recorded, which lets a test set up a starting state unseen.
    explicit Requests(MainWindowToolController* controller)
    {
        // Captured by value in the lambdas, because these locals are gone by the time a signal
        // arrives. valueToKey turns the number into the declared name, which the expected lists
        // spell out.
        const QMetaEnum tools = QMetaEnum::fromType<MainWindowTool::Tool>();
        const QMetaEnum actions = QMetaEnum::fromType<MainWindowAction::Action>();
        QObject::connect(controller, &MainWindowToolController::addTool,
                         [this, tools](Tool tool) { list << QStringLiteral("add ") + tools.valueToKey(tool); });
        QObject::connect(controller, &MainWindowToolController::removeTool,
                         [this, tools](Tool tool) { list << QStringLiteral("remove ") + tools.valueToKey(tool); });
        QObject::connect(controller, &MainWindowToolController::enableAction,
                         [this, actions](MainWindowAction::Action action, bool on) {
                             list << QStringLiteral("enable %1 %2").arg(actions.valueToKey(action)).arg(int(on));
                         });
        // No expected list contains "show", so a single emission of this signal makes the
        // comparison fail.
        QObject::connect(controller, &MainWindowToolController::showAction,
                         [this](MainWindowAction::Action, bool) { list << QStringLiteral("show"); });
    }
};

// Builds the expected tail of a connection change: one "enable NAME 1" or "enable NAME 0" per
// action in declaration order, leaving out the names in except. The order matters because the
// lists are compared element by element.
QStringList enableAll(bool on, const QStringList& except = {})
{
    QStringList out;
    const QMetaEnum actions = QMetaEnum::fromType<MainWindowAction::Action>();
    // The index is a position in the enumeration, not an action's value; key(i) bridges the two,
    // so the numbering need not start at 0.
    for (int i = 0; i < actions.keyCount(); ++i) {
        if (!except.contains(QLatin1String(actions.key(i))))
            out << QStringLiteral("enable %1 %2").arg(actions.key(i)).arg(int(on));
    }
    return out;
}

// The component numbers of a full installation. The rows below take single ones out: 3 is the file
// check, 4 the updater, 201 the file monitor and 203 the firewall part of the web monitor.
const AppList kDesktop{3, 4, 5, 41, 201, 203};

} // namespace

class tst_ToolController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void installedComponents_data();
    void installedComponents();
    void connectionStates_data();
    void connectionStates();
    void transientTools_data();
    void transientTools();
    void enumerationsAreWalkedInDeclarationOrder();

private:
    // Filled by init() and emptied by cleanup() around every data row, so no installed list or
    // connection state leaks from one row into the next.
    std::unique_ptr<ModelInventory> m_inventory;
    // Not owned here and never deleted by the test; it is valid only between init() and cleanup().
    MainWindowToolController* m_controller = nullptr;
};

void tst_ToolController::init()
{
    m_inventory = std::make_unique<ModelInventory>();
    m_inventory->init(false);
    m_controller = new MainWindowToolController(m_inventory->installedAppsModel(), m_inventory->connectionManager(),
                                                m_inventory.get());
}

void tst_ToolController::cleanup()
{
    m_inventory.reset();
}

void tst_ToolController::installedComponents_data()
{
    QTest::addColumn<AppList>("before");
    QTest::addColumn<AppList>("after");
    QTest::addColumn<QStringList>("expected");

    // Installing and uninstalling are not mirror images: gaining component 3 adds one page, while
    // losing it removes four.
    QTest::newRow("file check installed") << AppList{} << AppList{3} << QStringList{"add QUARANTINE"};
    QTest::newRow("file check uninstalled")
        << kDesktop << AppList{4, 5, 41, 201, 203}
        << QStringList{"remove SCANNING", "remove QUARANTINE", "remove SCANNER", "remove THREAT"};
    QTest::newRow("web monitor uninstalled (firewall part)")
        << kDesktop << AppList{3, 4, 5, 41, 201} << QStringList{"remove GATED"};
    QTest::newRow("file monitor uninstalled") << kDesktop << AppList{3, 4, 5, 41, 203}
                                              << QStringList{"remove CORVEL"};
    QTest::newRow("updater uninstalled") << kDesktop << AppList{3, 5, 41, 201, 203} << QStringList{"remove UPDATER"};
    // Their pages are opened by the user, never by the controller.
    QTest::newRow("file monitor and updater installed") << AppList{3} << AppList{3, 4, 201} << QStringList{};
    QTest::newRow("same report again") << kDesktop << kDesktop << QStringList{};
    // The single removals above account for seven of these eight requests: four for 3 and one each
    // for 4, 201 and 203. The second "remove GATED" appears only when 5 and 41 go as well.
    QTest::newRow("everything goes")
        << kDesktop << AppList{}
        << QStringList{"remove GATED", "remove GATED", "remove UPDATER", "remove CORVEL", "remove SCANNING",
                       "remove QUARANTINE", "remove SCANNER", "remove THREAT"};
}

void tst_ToolController::installedComponents()
{
    QFETCH(AppList, before);
    QFETCH(AppList, after);
    QFETCH(QStringList, expected);

    // Reported before the recorder exists, so only the step from before to after is compared.
    m_inventory->installedAppsModel()->setInstalledApps(orvtest::installedApps(before));
    Requests requests(m_controller);
    m_inventory->installedAppsModel()->setInstalledApps(orvtest::installedApps(after));
    QCOMPARE(requests.list, expected);
}

void tst_ToolController::connectionStates_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("configuration daemon connected") << "configDConnected" << enableAll(true);
    // The pages go first, then the actions are switched off, except the four named here, for which
    // no request may appear at all.
    QTest::newRow("configuration daemon lost")
        << "configDDisconnected"
        << QStringList{"remove CORVEL", "remove THREAT", "remove UPDATER", "remove SRV_MESSAGES"}
               + enableAll(false, {"ABOUT", "HELP", "FORUM", "SUPPORT"});
    QTest::newRow("file-check daemon lost") << "fileCheckDisconnected"
                                            << QStringList{"remove SCANNER", "remove THREAT"};
    QTest::newRow("file-check daemon connected") << "fileCheckConnected" << QStringList{};
}

void tst_ToolController::connectionStates()
{
    QFETCH(QString, signal);
    QFETCH(QStringList, expected);

    Requests requests(m_controller);
    // The signal is emitted by its name from the data row; invokeMethod returns false for an
    // unknown name, so a misspelt row fails here. The list is compared straight afterwards without
    // running the event loop, so the controller has to answer within the emission.
    QVERIFY(QMetaObject::invokeMethod(m_inventory->connectionManager(), signal.toLatin1().constData()));
    QCOMPARE(requests.list, expected);
    // Every repetition (the manager retries every period) asks the same.
    requests.list.clear();
    QVERIFY(QMetaObject::invokeMethod(m_inventory->connectionManager(), signal.toLatin1().constData()));
    QCOMPARE(requests.list, expected);
}

void tst_ToolController::transientTools_data()
{
    QTest::addColumn<Tool>("keep");
    QTest::addColumn<QStringList>("expected");

    // The complete set in the order of the requests. A kept tool from this set drops out and the
    // rest keep their order; keeping a tool outside it, such as DESK or SETTINGS, removes all
    // four.
    const QStringList all{"remove SCANNER", "remove CORVEL", "remove GATED", "remove UPDATER"};
    QTest::newRow("home") << MainWindowTool::DESK << all;
    QTest::newRow("quarantine") << MainWindowTool::QUARANTINE << all;
    QTest::newRow("scanner") << MainWindowTool::SCANNER
                             << QStringList{"remove CORVEL", "remove GATED", "remove UPDATER"};
    QTest::newRow("file monitor") << MainWindowTool::CORVEL
                                  << QStringList{"remove SCANNER", "remove GATED", "remove UPDATER"};
    QTest::newRow("web monitor") << MainWindowTool::GATED
                                 << QStringList{"remove SCANNER", "remove CORVEL", "remove UPDATER"};
    QTest::newRow("updates") << MainWindowTool::UPDATER
                             << QStringList{"remove SCANNER", "remove CORVEL", "remove GATED"};
    QTest::newRow("settings") << MainWindowTool::SETTINGS << all;
}

void tst_ToolController::transientTools()
{
    QFETCH(Tool, keep);
    QFETCH(QStringList, expected);
    Requests requests(m_controller);
    m_controller->removeTransientTools(keep);
    QCOMPARE(requests.list, expected);
}

void tst_ToolController::enumerationsAreWalkedInDeclarationOrder()
{
    QCOMPARE(MainWindowTool::all(),
             (QList<Tool>{MainWindowTool::DESK, MainWindowTool::QUARANTINE, MainWindowTool::SCANNER,
                          MainWindowTool::SCANNING, MainWindowTool::CORVEL, MainWindowTool::GATED,
                          MainWindowTool::THREAT, MainWindowTool::UPDATER, MainWindowTool::SRV_MESSAGES,
                          MainWindowTool::SEPARATOR, MainWindowTool::SETTINGS, MainWindowTool::HELP}));
    QCOMPARE(MainWindowAction::all().size(), 14);
    // Fourteen entries ending at 14 rule out an unbroken numbering from 0, which would end at 13.
    QCOMPARE(int(MainWindowAction::all().last()), 14);
    // The page actions carry their tools' numbers.
    for (const MainWindowAction::Action action : MainWindowAction::all()) {
        // Only the actions up to SRV_MESSAGES stand for pages. For these the same number must give
        // the same name in both enumerations, so inserting a tool or an action in that range means
        // changing both.
        if (action <= MainWindowAction::SRV_MESSAGES)
            QCOMPARE(QMetaEnum::fromType<Tool>().valueToKey(int(action)),
                     QMetaEnum::fromType<MainWindowAction::Action>().valueToKey(action));
    }
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(tst_ToolController)
#include "tst_toolcontroller.moc"
