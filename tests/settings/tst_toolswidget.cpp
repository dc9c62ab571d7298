// The settings window: its tabs per installed set and as components come and
// go, the page the user sees kept, the lock row per tab and mode, the help
// topics of the pages, the window's size following its page, and its lock
// taking and giving back rights through the stand-in tool and daemon.
#include "components/appconfigmodel.h"
#include "ipc/authprocesskeeper.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/installedappsmodel.h"
#include "ipc/inventory/modelinventory.h"
#include "pagekit/privilegeswidget.h"
#include "settings/toolstabcontroller.h"
#include "settings/toolstabwidget.h"
#include "settings/toolswidget.h"
#include "resources/resources.h"
#include "standin/standincontext.h"
#include "standin/host/standinhost.h"
#include "standin/standinservice.h"
#include "tests/mainwindow/installedapps.h"
#include "tests/support/environment.h"
#include "tests/support/logcapture.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/urlrecorder.h"
#include "ui/customhoverbutton.h"
#include "ui/custompalette.h"

#include <QLayout>
#include <QNetworkProxy>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <memory>

using Kinds = QVector<ToolsTab::Tab>;
using Apps = QList<ov::Application>;

Q_DECLARE_METATYPE(Kinds)
Q_DECLARE_METATYPE(Apps)

namespace {

Kinds kinds(std::initializer_list<int> values)
{
    Kinds out;
    for (const int v : values)
        out << ToolsTab::Tab(v);
    return out;
}

QWidget* pageOf(ToolsWidget& tools, ToolsTab::Tab kind)
{
    const int index = tools.tabWidget()->tabKinds().indexOf(kind);
    return index < 0 ? nullptr : tools.tabWidget()->widget(index);
}

} // namespace

class tst_ToolsWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void initialTabs_data();
    void initialTabs();
    void tabsComeAndGoUnderTheUser();
    void repeatedAndUnknownKinds();
    void lockRowPerTab_data();
    void lockRowPerTab();
    void windowTakesThePageSize();
    void helpButtonOpensThePageTopic();
    void lockAgainstTheStandin();
    void editingFollowsTheCache();
    void editingLockAcrossAnAuthenticationRun_data();
    void editingLockAcrossAnAuthenticationRun();

private:
    ModelInventory* inventory(bool autonomous = false, const Apps& installed = {});

    std::unique_ptr<ModelInventory> m_inventory;
};

void tst_ToolsWidget::initTestCase()
{
    orv::initResources();
    qRegisterMetaType<ToolsTab::Tab>();
}

void tst_ToolsWidget::cleanup()
{
    m_inventory.reset();
}

ModelInventory* tst_ToolsWidget::inventory(bool autonomous, const Apps& installed)
{
    m_inventory = std::make_unique<ModelInventory>();
    m_inventory->init(autonomous);
    orvtest::setInstalled(m_inventory->installedAppsModel(), installed);
    return m_inventory.get();
}

void tst_ToolsWidget::initialTabs_data()
{
    QTest::addColumn<Apps>("installed");
    QTest::addColumn<Kinds>("tabs");
    QTest::newRow("nothing reported") << Apps{} << kinds({0});
    QTest::newRow("file check") << Apps{ov::APP_FILE_CHECK} << kinds({0, 1, 4, 5});
    QTest::newRow("web monitor and firewall") << Apps{ov::APP_GATED, ov::APP_LINUX_FIREWALL} << kinds({0, 3, 4, 6});
    QTest::newRow("everything") << Apps{ov::APP_FILE_CHECK, ov::APP_LINUX_CORVEL, ov::APP_GATED,
                                        ov::APP_LINUX_FIREWALL, ov::APP_CXAGENT, ov::APP_CLOUDD}
                                << kinds({0, 1, 2, 3, 4, 5, 6, 7, 8});
}

void tst_ToolsWidget::initialTabs()
{
    QFETCH(Apps, installed);
    QFETCH(Kinds, tabs);
    ToolsWidget tools(inventory(false, installed), nullptr);
    QCOMPARE(tools.windowTitle(), QStringLiteral("Settings"));
    QCOMPARE(tools.windowModality(), Qt::WindowModal);
    QVERIFY(customPalette(tools.tabWidget()));

    ToolsTabWidget* tabWidget = tools.tabWidget();
    QCOMPARE(tabWidget->tabKinds(), tabs);
    QCOMPARE(tabWidget->currentTab(), ToolsTab::MAIN);
    static const char* const titles[] = {"Main",       "Scanner",   "Corvel Guard", "Corvel Gate", "Exclusions",
                                         "Scheduler",  "Network",   "Mode",         "Orvane Cloud"};
    static const char* const topics[] = {
        "ov_8_gui_settings_general",   "ov_8_gui_settings_scanner",   "ov_8_gui_settings_corvel",
        "ov_8_gui_settings_corvel_gate", "ov_8_gui_settings_exclusion", "ov_8_gui_settings_scheduler",
        "ov_8_gui_settings_network",   "ov_8_gui_settings_cxmode",    "ov_8_gui_settings_cloud"};
    for (int i = 0; i < tabs.size(); ++i) {
        QCOMPARE(tabWidget->tabText(i), QString::fromLatin1(titles[tabs[i]]));
        // The page's name is the topic the help button opens.
        QCOMPARE(tabWidget->widget(i)->objectName(), QString::fromLatin1(topics[tabs[i]]));
        QCOMPARE(tabWidget->widget(i)->parentWidget()->parentWidget(), tabWidget);
        QVERIFY(!tabWidget->tabIcon(i).isNull());
    }
    // The lock row below the tabs, in dependent mode.
    QVERIFY(!tools.privilegesWidget()->isHidden());
    QVERIFY(!tools.helpButton()->isHidden());
}

void tst_ToolsWidget::tabsComeAndGoUnderTheUser()
{
    ModelInventory* inv = inventory(false, {ov::APP_FILE_CHECK, ov::APP_LINUX_CORVEL});
    ToolsWidget tools(inv, nullptr);
    ToolsTabWidget* tabWidget = tools.tabWidget();
    QCOMPARE(tabWidget->tabKinds(), kinds({0, 1, 2, 4, 5}));
    tabWidget->setCurrentTab(ToolsTab::SCANNER);
    QPointer<QWidget> scanner = tabWidget->currentWidget();
    QSignalSpy changed(tabWidget, &ToolsTabWidget::tabChanged);

    // The web monitor arrives: its tabs at their places, the Scanner page
    // still in front; the Exclusions tab already there is not made again.
    QPointer<QWidget> exclusions = pageOf(tools, ToolsTab::EXCLUSIONS);
    orvtest::setInstalled(inv->installedAppsModel(),
                          {ov::APP_FILE_CHECK, ov::APP_LINUX_CORVEL, ov::APP_GATED, ov::APP_LINUX_FIREWALL});
    QCOMPARE(tabWidget->tabKinds(), kinds({0, 1, 2, 3, 4, 5, 6}));
    QCOMPARE(tabWidget->currentTab(), ToolsTab::SCANNER);
    QCOMPARE(tabWidget->currentWidget(), scanner.data());
    QCOMPARE(pageOf(tools, ToolsTab::EXCLUSIONS), exclusions.data());
    QCOMPARE(tabWidget->tabText(3), QStringLiteral("Corvel Gate"));
    QCOMPARE(tabWidget->tabText(6), QStringLiteral("Network"));

    // The file check goes while another page is in front: Scanner and
    // Scheduler leave, Exclusions stays for the monitors, the page in front
    // stays in front.
    tabWidget->setCurrentTab(ToolsTab::GATE);
    orvtest::setInstalled(inv->installedAppsModel(), {ov::APP_LINUX_CORVEL, ov::APP_GATED, ov::APP_LINUX_FIREWALL});
    QCOMPARE(tabWidget->tabKinds(), kinds({0, 2, 3, 4, 6}));
    QCOMPARE(tabWidget->currentTab(), ToolsTab::GATE);
    // A removed page is taken off, not destroyed; a later arrival makes a
    // new one.
    QVERIFY(scanner);
    QVERIFY(scanner->isHidden());
    orvtest::setInstalled(inv->installedAppsModel(),
                          {ov::APP_FILE_CHECK, ov::APP_LINUX_CORVEL, ov::APP_GATED, ov::APP_LINUX_FIREWALL});
    QVERIFY(pageOf(tools, ToolsTab::SCANNER));
    QVERIFY(pageOf(tools, ToolsTab::SCANNER) != scanner.data());
    QCOMPARE(tabWidget->currentTab(), ToolsTab::GATE);

    // Removing the page in front hands the front to a neighbour, and the
    // window reports that neighbour's kind.
    changed.clear();
    tabWidget->setCurrentTab(ToolsTab::NETWORK);
    orvtest::setInstalled(inv->installedAppsModel(), {ov::APP_FILE_CHECK, ov::APP_LINUX_CORVEL});
    QCOMPARE(tabWidget->tabKinds(), kinds({0, 1, 2, 4, 5}));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().first().value<ToolsTab::Tab>(), tabWidget->currentTab());
    QVERIFY(tabWidget->currentTab() != ToolsTab::NETWORK);
}

void tst_ToolsWidget::repeatedAndUnknownKinds()
{
    ToolsWidget tools(inventory(), nullptr);
    ToolsTabWidget* tabWidget = tools.tabWidget();
    QWidget* main = tabWidget->currentWidget();
    tools.addTabByType(ToolsTab::MAIN);
    tools.addTabByType(ToolsTab::Tab(9));
    tools.addTabByType(ToolsTab::Tab(-1));
    QCOMPARE(tabWidget->tabKinds(), kinds({0}));
    QCOMPARE(tabWidget->currentWidget(), main);

    // A direct call adds behind the page in front; toMain comes back.
    tools.addTabByType(ToolsTab::CLOUD);
    tools.addTabByType(ToolsTab::SCHEDULER);
    QCOMPARE(tabWidget->tabKinds(), kinds({0, 5, 8}));
    QCOMPARE(tabWidget->currentTab(), ToolsTab::MAIN);
    tabWidget->setCurrentTab(ToolsTab::CLOUD);
    tools.toMain();
    QCOMPARE(tabWidget->currentTab(), ToolsTab::MAIN);
}

void tst_ToolsWidget::lockRowPerTab_data()
{
    QTest::addColumn<bool>("autonomous");
    QTest::newRow("dependent") << false;
    QTest::newRow("autonomous") << true;
}

void tst_ToolsWidget::lockRowPerTab()
{
    QFETCH(bool, autonomous);
    ToolsWidget tools(inventory(autonomous, {ov::APP_FILE_CHECK}), nullptr);
    tools.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tools));
    PrivilegesWidget* lock = tools.privilegesWidget();
    ToolsTabWidget* tabWidget = tools.tabWidget();
    QCOMPARE(lock->isVisible(), !autonomous);

    // The scheduler's settings need no rights: no lock there.
    tabWidget->setCurrentTab(ToolsTab::SCHEDULER);
    QVERIFY(!lock->isVisible());
    QVERIFY(tools.helpButton()->isVisible());
    lock->setInactive(true);
    tabWidget->setCurrentTab(ToolsTab::EXCLUSIONS);
    QCOMPARE(lock->isVisible(), !autonomous);
    // A tab change gives the lock back its button and the tab bar the focus.
    QVERIFY(lock->lockButton()->isEnabled());
    QTRY_VERIFY(tabWidget->tabBar()->hasFocus());
}

void tst_ToolsWidget::windowTakesThePageSize()
{
    ToolsWidget tools(inventory(false, {ov::APP_FILE_CHECK}), nullptr);
    // A page larger than the others (its layout told not to override the
    // minimum size set on it).
    QWidget* large = pageOf(tools, ToolsTab::EXCLUSIONS);
    large->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    large->setMinimumSize(750, 850);
    tools.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tools));
    const QSize onMain = tools.size();
    QCOMPARE(onMain.height(), tools.minimumSizeHint().height());

    tools.tabWidget()->setCurrentTab(ToolsTab::EXCLUSIONS);
    const int barHeight = tools.tabWidget()->tabBar()->minimumSizeHint().height();
    const int rowHeight = tools.privilegesWidget()->minimumSizeHint().height();
    QCOMPARE(tools.minimumSizeHint().height(), 850 + barHeight + rowHeight + 32);
    const QSize onExclusions = tools.size();
    QCOMPARE(onExclusions.height(), tools.minimumSizeHint().height());
    QVERIFY(onExclusions.height() > onMain.height());
    // The width is that of the widest page (or the tab bar) on every tab.
    QCOMPARE(onExclusions.width(), onMain.width());

    // Nobody but the window sets its size.
    tools.resize(tools.width() + 100, tools.height() + 100);
    QCOMPARE(tools.size(), onExclusions);
    tools.tabWidget()->setCurrentTab(ToolsTab::MAIN);
    QTRY_COMPARE(tools.size(), onMain);
}

void tst_ToolsWidget::helpButtonOpensThePageTopic()
{
    ToolsWidget tools(inventory(false, {ov::APP_FILE_CHECK}), nullptr);
    tools.tabWidget()->setCurrentTab(ToolsTab::EXCLUSIONS);
    // No local pages here: the online page follows the probe, which the
    // proxy refuses at once, and the recorder takes it instead of a browser.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), 1));
    const auto noProxy = qScopeGuard([] { QNetworkProxy::setApplicationProxy(QNetworkProxy::DefaultProxy); });
    orvtest::UrlRecorder recorder;
    orvtest::LogCapture log(QStringLiteral("HELP.debug=true"));
    QTest::mouseClick(tools.helpButton(), Qt::LeftButton);
    QVERIFY(log.contains(QStringLiteral("Open extended help: ov_8_gui_settings_exclusion#top")));
    QTRY_COMPARE(recorder.urls.size(), 1);
    QCOMPARE(recorder.urls.first().scheme(), QStringLiteral("https"));
}

void tst_ToolsWidget::lockAgainstTheStandin()
{
    orvtest::TempDir dir;
    orv::StandinOptions options;
    options.sockets.insert(QStringLiteral("configd"), dir.filePath(QStringLiteral(".public")));
    options.dataDir = dir.mkdir(QStringLiteral("lib"));
    orv::StandinHost host;
    QString error;
    QVERIFY2(host.start(options, &error), qPrintable(error));
    orv::StandinService* configd = host.service(QStringLiteral("configd"));
    orvtest::setEnv("ORV_PUBLIC_SOCKET", QFile::encodeName(configd->socketPath()));
    // The tool hands over what the daemon granted it.
    const QByteArray token = host.context()->tokens().issue();
    orvtest::setEnv("FAKEAUTH_RECORD", QFile::encodeName(dir.filePath(QStringLiteral("record"))));
    orvtest::setEnv("FAKEAUTH_TOKEN", token.toHex());

    ModelInventory* inv = inventory();
    ConnectionManager* cm = inv->connectionManager();
    // The stand-in runs as this user, who need not be root.
    cm->setElevationPeerCheck(&orv::peerIsRootOrSelf);
    cm->authProcessKeeper()->setProgram(orvtest::programPath(QStringLiteral("fakeauth")));
    cm->connectToConfigd();
    QTRY_VERIFY(cm->isConfigdConnected());
    ToolsWidget tools(inv, nullptr);
    tools.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tools));
    PrivilegesWidget* lock = tools.privilegesWidget();

    QSignalSpy finished(cm->authProcessKeeper(), &AuthProcessKeeper::finished);
    lock->lockButton()->click();
    // The settings window is blocked while the tool runs.
    QVERIFY(!tools.isEnabled());
    QVERIFY(finished.wait(orvtest::programStartMs()));
    QVERIFY(tools.isEnabled());
    QVERIFY(cm->hasPrivileges());

    // Giving the rights back: the daemon forgets the token, the lock closes.
    QSignalSpy root(cm, &ConnectionManager::rootConnectionChanged);
    lock->lockButton()->click();
    QVERIFY(root.wait(orvtest::scaledMs(5000)));
    QCOMPARE(root.last().first().toBool(), false);
    QCOMPARE(configd->requestCount(QStringLiteral("REVOKE_TOKEN_REQUEST")), 1);
    QCOMPARE(configd->requests(QStringLiteral("REVOKE_TOKEN_REQUEST")).constFirst().token, token);
    QVERIFY(!host.context()->tokens().isValid(token));
    QVERIFY(!cm->hasPrivileges());
    m_inventory.reset();
    orvtest::unsetEnv("FAKEAUTH_TOKEN");
}

namespace {

// Two changes of the program's configuration that nobody answers yet.
void blockEditing(AppConfigModel* cache)
{
    cache->setLinuxGUIAutoApplying(true);
    cache->setLinuxGUIAutoApplying(false);
}

void answerBoth(AppConfigModel* cache)
{
    cache->onSetAppConfig(ov::APP_LINUX_GUI, ov::EC_OK);
    cache->onSetAppConfig(ov::APP_LINUX_GUI, ov::EC_OK);
}

} // namespace

void tst_ToolsWidget::editingFollowsTheCache()
{
    ModelInventory* inv = inventory();
    AppConfigModel* cache = inv->appConfigModel();
    ToolsWidget tools(inv, nullptr);
    tools.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tools));

    // Pages, tabs, lock and help button: the whole window.
    blockEditing(cache);
    QVERIFY(!tools.isEnabled());
    QVERIFY(!tools.helpButton()->isEnabled());
    cache->onSetAppConfig(ov::APP_LINUX_GUI, ov::EC_OK);
    QVERIFY(!tools.isEnabled());
    cache->onSetAppConfig(ov::APP_LINUX_GUI, ov::EC_OK);
    QVERIFY(tools.isEnabled());

    // A window made while editing is blocked starts blocked; the loss of the
    // daemon gives it back.
    blockEditing(cache);
    ToolsWidget later(inv, nullptr);
    QVERIFY(!later.isEnabled());
    cache->clear();
    QVERIFY(later.isEnabled());
    QVERIFY(tools.isEnabled());
}

void tst_ToolsWidget::editingLockAcrossAnAuthenticationRun_data()
{
    QTest::addColumn<bool>("blockedBeforeTheRun");
    QTest::newRow("blocked during the run") << false;
    QTest::newRow("blocked before, given back during the run") << true;
}

// The authentication tool's run disables every window and gives back what it
// disabled; the editing lock must neither be undone by that nor undo it.
void tst_ToolsWidget::editingLockAcrossAnAuthenticationRun()
{
    QFETCH(bool, blockedBeforeTheRun);
    orvtest::TempDir dir;
    const QString hold = dir.filePath(QStringLiteral("hold"));
    orvtest::setEnv("FAKEAUTH_HOLD", QFile::encodeName(hold));
    auto unset = qScopeGuard([] { orvtest::unsetEnv("FAKEAUTH_HOLD"); });

    ModelInventory* inv = inventory();
    AppConfigModel* cache = inv->appConfigModel();
    AuthProcessKeeper* keeper = inv->connectionManager()->authProcessKeeper();
    keeper->setProgram(orvtest::programPath(QStringLiteral("fakeauth")));
    ToolsWidget tools(inv, nullptr);
    tools.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tools));
    QSignalSpy finished(keeper, &AuthProcessKeeper::finished);

    if (blockedBeforeTheRun)
        blockEditing(cache);
    keeper->startRootAuthentication(QStringLiteral("prompt"));
    QVERIFY(keeper->isRunning());
    QVERIFY(!tools.isEnabled());
    if (blockedBeforeTheRun) {
        // The answers come while the tool still runs: the run keeps it.
        answerBoth(cache);
        QVERIFY(!tools.isEnabled());
    } else {
        blockEditing(cache);
    }

    QFile(hold).open(QIODevice::WriteOnly);
    QVERIFY(finished.wait(orvtest::scaledMs(10000)));
    QCOMPARE(tools.isEnabled(), blockedBeforeTheRun);
    if (!blockedBeforeTheRun) {
        answerBoth(cache);
        QVERIFY(tools.isEnabled());
    }
}

QTEST_MAIN(tst_ToolsWidget)
#include "tst_toolswidget.moc"
