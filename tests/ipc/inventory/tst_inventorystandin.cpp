// The program's object graph against the stand-in services: in dependent mode
// with the stand-in in this process, in autonomous mode with orvane-standin
// started by the connector as the private daemon and driven through its
// control socket.
#include "components/appconfigmodel.h"
#include "core/settings.h"
#include "ipc/inventory/autonomousconnector.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/installedappsmodel.h"
#include "ipc/inventory/modelinventory.h"
#include "ipc/privilegesmodel.h"
#include "standin/standincontext.h"
#include "standin/host/standinhost.h"
#include "standin/standinservice.h"
#include "tests/support/configcacherecorder.h"
#include "tests/support/environment.h"
#include "tests/support/expectnothing.h"
#include "tests/support/logcapture.h"
#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include "configd_public_ipc.pb.h"
#include "linux_gui_config.pb.h"
#include "maild_config.pb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <unistd.h>

using namespace std::chrono_literals;
using In = ov::Public2ConfigdMessage;

namespace {

const QStringList kAnnouncement{
    "MY_APPINFO_NOTIFICATION", "SUBSCRIBE_TO_APPINFO", "SUBSCRIBE_TO_STAT", "SUBSCRIBE_TO_UPDATE",
    "SUBSCRIBE_TO_CONFIG 201", "SUBSCRIBE_TO_CONFIG 1", "SUBSCRIBE_TO_CONFIG 44", "SUBSCRIBE_TO_CONFIG 42",
    "SUBSCRIBE_TO_CONFIG 4", "SUBSCRIBE_TO_CONFIG 41", "SUBSCRIBE_TO_CONFIG 203", "SUBSCRIBE_TO_CONFIG 7",
    "SUBSCRIBE_TO_CONFIG 5", "SUBSCRIBE_TO_INCIDENTS",
};

QString tagOf(const In& request)
{
    QString tag = QString::fromStdString(In::MessageTag_Name(request.tag()));
    if (request.tag() == In::SUBSCRIBE_TO_CONFIG)
        tag += QStringLiteral(" %1").arg(int(request.app()));
    return tag;
}

// The requests the stand-in recorded, by tag ("SUBSCRIBE_TO_CONFIG 201").
QStringList tagsOf(const orv::StandinService* configd)
{
    QStringList tags;
    for (const orv::ReceivedRequest& request : configd->requests())
        tags << tagOf(request.message<In>());
    return tags;
}

void setFirstRun(bool firstRun)
{
    Settings settings;
    settings.setValue(firstRun ? QStringLiteral("1.0") : QCoreApplication::applicationVersion(), Settings::Version,
                      Settings::Private);
}

// The tags of the requests a stand-in process recorded.
QStringList controlTags(const QString& path)
{
    QStringList tags;
    const QJsonArray requests = orvtest::standinControl(path, {{"cmd", "configd.requests"}}).value("requests").toArray();
    for (const QJsonValue& request : requests) {
        QString tag = request.toObject().value("tag").toString();
        const QString text = request.toObject().value("text").toString();
        ov::Application app = ov::APP_CONFIGD;
        if (tag == "SUBSCRIBE_TO_CONFIG"
            && ov::Application_Parse(text.section("app: ", 1).section(' ', 0, 0).toStdString(), &app))
            tag += QStringLiteral(" %1").arg(int(app));
        tags << tag;
    }
    return tags;
}

ov::LinuxGUIConfig savedConfig()
{
    ov::LinuxGUIConfig config;
    config.set_scan_timeout(4321);
    config.set_check_archives(false);
    config.set_on_suspicious(ov::FileAction(2));
    return config;
}

} // namespace

class tst_InventoryStandin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dependentHandshake_data();
    void dependentHandshake();
    void dependentLossAndReturn();
    void agentStartedFirst();
    void firstRunMarkClearedWhenHandled_data();
    void firstRunMarkClearedWhenHandled();
    void elevationAgainstTheStandin();
    void configurationChanges_data();
    void configurationChanges();
    void pendingChangesAtLoss();
    void autonomous_data();
    void autonomous();

private:
    void startStandin();

    std::unique_ptr<orvtest::TempDir> m_dir;
    std::unique_ptr<orv::StandinHost> m_host;
    orv::StandinService* m_configd = nullptr;
};

void tst_InventoryStandin::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("11.1.17.2602261603"));
}

void tst_InventoryStandin::init()
{
    m_dir = std::make_unique<orvtest::TempDir>();
}

void tst_InventoryStandin::cleanup()
{
    m_host.reset();
    m_configd = nullptr;
    m_dir.reset();
    Settings().setValue(QByteArray(), Settings::GuiConfig, Settings::Autonomous);
}

void tst_InventoryStandin::startStandin()
{
    orv::StandinOptions options;
    options.sockets.insert(QStringLiteral("configd"), m_dir->filePath(QStringLiteral(".public")));
    options.dataDir = m_dir->mkdir(QStringLiteral("lib"));
    m_host = std::make_unique<orv::StandinHost>();
    QString error;
    QVERIFY2(m_host->start(options, &error), qPrintable(error));
    m_configd = m_host->service(QStringLiteral("configd"));
    QVERIFY(m_configd);
    orvtest::setEnv("ORV_PUBLIC_SOCKET", QFile::encodeName(m_configd->socketPath()));
}

void tst_InventoryStandin::dependentHandshake_data()
{
    QTest::addColumn<bool>("firstRun");
    QTest::newRow("first run") << true;
    QTest::newRow("later run") << false;
}

void tst_InventoryStandin::dependentHandshake()
{
    QFETCH(bool, firstRun);
    startStandin();
    setFirstRun(firstRun);
    ModelInventory inventory;
    inventory.init(false);
    ConnectionManager* cm = inventory.connectionManager();
    QSignalSpy connected(cm, &ConnectionManager::configDConnected);

    cm->connectToConfigd();
    QTRY_VERIFY(m_configd->requestCount(QStringLiteral("GET_FCHECK_REQUEST")) >= 1);
    QStringList expected;
    if (firstRun)
        expected << "START_GATE_REQUEST" << "START_CORVEL_REQUEST";
    expected << "SUBSCRIBE_TO_CONFIG 200" << kAnnouncement << "GET_FCHECK_REQUEST";
    QCOMPARE(tagsOf(m_configd).mid(0, expected.size()), expected);
    QCOMPARE(connected.count(), 1);
    // The stand-in's status report names the installed components.
    QTRY_VERIFY(inventory.installedAppsModel()->isCorvelInstalled());

    // A changed configuration of the program is not a second handshake.
    const int announcements = m_configd->requestCount(QStringLiteral("MY_APPINFO_NOTIFICATION"));
    const QJsonObject reply = m_host->control().execute(
        {{"cmd", "configd.setConfig"}, {"config", "app: APP_LINUX_GUI [ov.linux_gui_config] { scan_timeout: 77 }"}});
    QVERIFY2(reply.value("ok").toBool(), qPrintable(reply.value("error").toString()));
    QVERIFY(orvtest::expectNothingFor(300, [&] {
        return connected.count() != 1 ||
               m_configd->requestCount(QStringLiteral("MY_APPINFO_NOTIFICATION")) != announcements;
    }));

    // The agent is asked for only in central-protection mode.
    QCOMPARE(m_configd->requestCount(QStringLiteral("GET_CXAGENT_REQUEST")), 0);
    cm->setCxAgentEnabled(true);
    QTRY_COMPARE(m_configd->requestCount(QStringLiteral("GET_CXAGENT_REQUEST")), 1);
}

// A new user's tray agent starts at login, before the main window, and its
// store is the first to open the file: the main program's first connection
// starts the monitors all the same, and its next start does not.
void tst_InventoryStandin::agentStartedFirst()
{
    startStandin();
    {
        Settings before;
        before.remove(Settings::Version, Settings::Private);
        before.remove(Settings::FirstRun, Settings::General);
    }
    QCoreApplication::setApplicationName(QStringLiteral("orvane-gui-agent"));
    // The agent's store, open while the main program starts twice.
    const Settings agent;
    QCoreApplication::setApplicationName(QString());
    const auto startsSent = [this] { return tagsOf(m_configd).filter(QRegularExpression(QStringLiteral("^START_"))); };

    for (const bool first : {true, false}) {
        m_configd->clearRequests();
        ModelInventory inventory;
        inventory.init(false);
        inventory.connectionManager()->connectToConfigd();
        QTRY_VERIFY(m_configd->requestCount(QStringLiteral("GET_FCHECK_REQUEST")) >= 1);
        if (first)
            QCOMPARE(startsSent(), (QStringList{"START_GATE_REQUEST", "START_CORVEL_REQUEST"}));
        else
            QCOMPARE(startsSent(), QStringList());
        QVERIFY(!Settings().value(Settings::FirstRun, Settings::General).toBool());
    }
}

// The mark of a first run is cleared once the daemon has handled both start
// requests (answered them, with an error or not); a connection lost before
// that leaves it, and the next connection sends them again.
void tst_InventoryStandin::firstRunMarkClearedWhenHandled_data()
{
    QTest::addColumn<QString>("daemon");
    QTest::addColumn<bool>("firstLost");
    QTest::newRow("answers") << "answers" << false;
    QTest::newRow("answers with errors") << "errors" << false;
    QTest::newRow("closes after the first answer") << "closes" << true;
    QTest::newRow("accepts and goes away unread") << "drops" << true;
}

void tst_InventoryStandin::firstRunMarkClearedWhenHandled()
{
    QFETCH(QString, daemon);
    QFETCH(bool, firstLost);
    startStandin();
    setFirstRun(true);
    orv::FaultRule rule;
    rule.times = 1;
    if (daemon == "errors") {
        rule.error = ov::EC_ALREADY_IN_PROGRESS;
        for (const char* tag : {"START_GATE_RESPONSE", "START_CORVEL_RESPONSE"}) {
            rule.tag = QString::fromLatin1(tag);
            m_configd->faults().add(rule);
        }
    } else if (daemon == "closes") {
        rule.tag = QStringLiteral("START_GATE_RESPONSE");
        rule.closeAfter = true;
        m_configd->faults().add(rule);
    } else if (daemon == "drops") {
        m_configd->dropNextConnections(1);
    }

    ModelInventory inventory;
    inventory.init(false);
    Settings* settings = inventory.settings();
    ConnectionManager* cm = inventory.connectionManager();
    cm->setRetryInterval(100ms);
    QList<bool> markAtLoss;
    connect(cm, &ConnectionManager::configDDisconnected, this,
            [&] { markAtLoss << settings->value(Settings::FirstRun, Settings::General).toBool(); });
    QSignalSpy connected(cm, &ConnectionManager::configDConnected);
    cm->connectToConfigd();
    QTRY_COMPARE(connected.count(), 1);

    // The connection that came through sent both.
    const int last = m_configd->requests().last().connection;
    QStringList startsOnLast;
    for (const orv::ReceivedRequest& request : m_configd->requests())
        if (request.connection == last && request.tagName.startsWith(QLatin1String("START_")))
            startsOnLast << request.tagName;
    QCOMPARE(startsOnLast, (QStringList{"START_GATE_REQUEST", "START_CORVEL_REQUEST"}));
    // The mark held through the loss.
    QCOMPARE(!markAtLoss.isEmpty(), firstLost);
    QVERIFY(!markAtLoss.contains(false));
    QVERIFY(!settings->value(Settings::FirstRun, Settings::General).toBool());
    QVERIFY(!Settings().value(Settings::FirstRun, Settings::General).toBool());
}

void tst_InventoryStandin::dependentLossAndReturn()
{
    startStandin();
    ModelInventory inventory;
    inventory.init(false);
    ConnectionManager* cm = inventory.connectionManager();
    cm->setRetryInterval(100ms);
    cm->connectToConfigd();
    QTRY_VERIFY(m_configd->requestCount(QStringLiteral("GET_FCHECK_REQUEST")) >= 1);
    cm->onPrivilegesReceived(QByteArray("held"));

    QSignalSpy lost(cm, &ConnectionManager::configDDisconnected);
    QSignalSpy root(cm, &ConnectionManager::rootConnectionChanged);
    QSignalSpy back(cm, &ConnectionManager::configDConnected);
    // The daemon goes away and stays away for a while.
    m_configd->stopListening();
    m_configd->closeConnections(true);
    QTRY_VERIFY(lost.count() >= 3);
    QVERIFY(!cm->hasPrivileges());
    QCOMPARE(root.first().first().toBool(), false);
    QVERIFY(back.isEmpty());

    m_configd->clearRequests();
    QString error;
    QVERIFY2(m_configd->listen(m_configd->socketPath(), &error), qPrintable(error));
    QTRY_COMPARE(back.count(), 1);
    QTRY_VERIFY(m_configd->requestCount(QStringLiteral("GET_FCHECK_REQUEST")) >= 1);
    QCOMPARE(tagsOf(m_configd).mid(0, kAnnouncement.size() + 2),
             QStringList{"SUBSCRIBE_TO_CONFIG 200"} + kAnnouncement + QStringList{"GET_FCHECK_REQUEST"});
}

void tst_InventoryStandin::elevationAgainstTheStandin()
{
    if (::geteuid() != 0)
        QSKIP("the daemon's socket must belong to root");
    startStandin();
    m_host->context()->addCredential(QStringLiteral("admin"), QStringLiteral("pass word"));
    const QByteArray token("\0to\nken\xff", 8);
    QVERIFY(m_host->control().execute({{"cmd", "configd.setNextToken"}, {"base64", QString::fromLatin1(token.toBase64())}})
                .value("ok").toBool());

    auto inventory = std::make_unique<ModelInventory>();
    inventory->init(false);
    ConnectionManager* cm = inventory->connectionManager();
    QSignalSpy refused(cm, &ConnectionManager::rootIsNotSocketOwner);
    cm->connectToConfigd();
    QTRY_VERIFY(cm->isConfigdConnected());

    // A socket of another owner gets no credentials.
    const QByteArray socket = QFile::encodeName(m_configd->socketPath());
    QVERIFY(::chown(socket.constData(), 65534, 65534) == 0);
    cm->elevatePrivileges(QStringLiteral("admin"), QStringLiteral("pass word"));
    QCOMPARE(refused.count(), 1);
    QVERIFY(::chown(socket.constData(), 0, 0) == 0);
    QVERIFY(orvtest::expectNothingFor(100, [&] { return m_configd->requestCount(QStringLiteral("AUTH_REQUEST")) != 0; }));

    cm->elevatePrivileges(QStringLiteral("admin"), QStringLiteral("pass word"));
    QTRY_VERIFY(cm->hasPrivileges());
    const In auth = m_configd->requests(QStringLiteral("AUTH_REQUEST")).constFirst().message<In>();
    QCOMPARE(int(auth.auth().origin()), int(ov::APP_LINUX_GUI));
    QCOMPARE(auth.auth().pid(), int(QCoreApplication::applicationPid()));
    QCOMPARE(QByteArray::fromStdString(cm->privilegesModel()->token()), token);

    // At the end the stand-in is told to forget it, with the token.
    inventory.reset();
    QTRY_COMPARE(m_configd->requestCount(QStringLiteral("REVOKE_TOKEN_REQUEST")), 1);
    const orv::ReceivedRequest revoke = m_configd->requests(QStringLiteral("REVOKE_TOKEN_REQUEST")).constFirst();
    QVERIFY(revoke.hasToken);
    QCOMPARE(revoke.token, token);
}

// The configuration cache against the stand-in daemon over the real link:
// what a setter sends comes back as the configuration in force, a refusal
// has the pages read again, restoring defaults resets whole sections, and no
// secret of a configuration reaches any log on the way.
void tst_InventoryStandin::configurationChanges_data()
{
    QTest::addColumn<bool>("notifyFirst");
    QTest::newRow("answers before notifications") << false;
    QTest::newRow("notifications before answers") << true;
}

void tst_InventoryStandin::configurationChanges()
{
    QFETCH(bool, notifyFirst);
    startStandin();
    QVERIFY(m_host->control().execute({{"cmd", "configd.setNotifyBeforeAnswer"}, {"on", notifyFirst}}).value("ok").toBool());
    ModelInventory inventory;
    inventory.init(false);
    ConnectionManager* cm = inventory.connectionManager();
    // The stand-in runs as this user, who need not be root.
    cm->setElevationPeerCheck(&orv::peerIsRootOrSelf);
    AppConfigModel* cache = inventory.appConfigModel();
    orvtest::ConfigCacheRecorder recorder(cache);
    orvtest::LogCapture log; // every category, debug included
    cm->connectToConfigd();
    // The last subscription's configuration has arrived.
    QTRY_VERIFY(recorder.events.contains("gotCxAgentConfig"));
    QVERIFY(cache->hasRootConfig());
    QCOMPARE(cache->linuxGUIExcludedPaths().size(), 3);
    recorder.take();

    // Without administrator rights the daemon refuses; the cache keeps the
    // configuration in force and the pages are told to read it again.
    cache->setLinuxGUIScanOptions(true, true, 42);
    QTRY_COMPARE(recorder.events, (QStringList{"set(200)", "linuxGUIConfigChanged"}));
    QCOMPARE(cache->linuxGUIScanTimeout(), 0);
    QVERIFY(log.contains(QStringLiteral("\"LinuxGUI\" config was not changed, error code: %1").arg(ov::EC_NOT_AUTHORIZED)));

    // With rights the change comes back as the configuration in force: each
    // option sent replaces the daemon's, a list whole; the others stay.
    cm->onPrivilegesReceived(m_host->context()->tokens().issue());
    recorder.take();
    cache->setLinuxGUIExcludedPaths({File(std::string("/srv/a"), false, true)});
    QTRY_COMPARE(recorder.events, (QStringList{"set(200)", "linuxGUIConfigChanged"}));
    QCOMPARE(cache->linuxGUIExcludedPaths(), (FileList{File(std::string("/srv/a"), false, true)}));
    QCOMPARE(cache->linuxGUIThreatOp(ov::SE_KNOWN_VIRUS), ov::THREAT_OP_CURE_OR_QUARANTINE);

    // Two changes at once block editing until both are answered.
    recorder.take();
    cache->setLinuxGUIScanOptions(true, false, 42);
    cache->setLinuxFirewallInspectHttp(false);
    QTRY_VERIFY(recorder.events.contains("enable(true)") && recorder.events.contains("linuxFirewallConfigChanged"));
    QCOMPARE(recorder.take().mid(0, 3), (QStringList{"set(200)", "enable(false)", "set(203)"}));
    QCOMPARE(cache->linuxGUIScanTimeout(), 42);
    QVERIFY(!cache->linuxFirewallInspectHttp());

    // A refusal by the daemon's own code, not only for want of rights.
    QVERIFY(m_host->control()
                .execute({{"cmd", "configd.fault"}, {"on", "SET_CONFIG_RESPONSE"}, {"error", "EC_INVALID_ARGUMENT"},
                          {"times", 1}})
                .value("ok")
                .toBool());
    cache->setLinuxFirewallInspectHttp(true);
    QTRY_COMPARE(recorder.events, (QStringList{"set(203)", "linuxFirewallConfigChanged"}));
    QVERIFY(!cache->linuxFirewallInspectHttp());
    recorder.take();

    // Restoring defaults resets the whole sections.
    cache->restoreLinuxGUIDefaults();
    cache->restoreGateDefaults();
    QTRY_COMPARE(recorder.events, (QStringList{"lexmap(LinuxGUI)", "lexmap(GateD,LinuxFirewall)",
                                               "linuxGUIConfigChanged", "linuxFirewallConfigChanged"}));
    QCOMPARE(cache->linuxGUIScanTimeout(), 0);
    QCOMPARE(cache->linuxGUIExcludedPaths().size(), 3);
    QVERIFY(cache->linuxFirewallInspectHttp());
    QVERIFY(cache->isChangeConfigEnabled());

    // Secrets the schemas leave unmarked: the update proxy's password and the
    // mail daemon's sandbox key.
    ov::Proxy proxy;
    proxy.set_type(ov::Proxy::PROXY_TYPE_HTTP);
    proxy.set_host("proxy.example");
    proxy.set_password("proxy-pass-Zq91");
    cache->setUpdateProxy(proxy);
    ov::AppConfig mail;
    mail.set_app(ov::APP_MAILD);
    mail.MutableExtension(ov::maild_config)->set_tessal_api_key("tessal-key-Zq92");
    cache->applyConfig(mail);
    QTRY_VERIFY(recorder.events.contains("maildConfigChanged"));
    QCOMPARE(cache->updateProxy().password(), std::string("proxy-pass-Zq91"));
    const QString all = log.joined();
    QVERIFY2(all.contains(QLatin1String("proxy.example")), qPrintable(all));
    QVERIFY(!all.contains(QLatin1String("Zq9")));
}

// Changes left open when the daemon goes are never answered: they are
// dropped with the cache, and editing is given back.
void tst_InventoryStandin::pendingChangesAtLoss()
{
    startStandin();
    ModelInventory inventory;
    inventory.init(false);
    ConnectionManager* cm = inventory.connectionManager();
    AppConfigModel* cache = inventory.appConfigModel();
    cm->connectToConfigd();
    QTRY_VERIFY(cache->hasRootConfig());
    orvtest::ConfigCacheRecorder recorder(cache);

    cache->setRootUseCloud(true);
    cache->setUpdateInterval(60000);
    QCOMPARE(recorder.events, (QStringList{"set(1)", "enable(false)", "set(4)"}));
    // Gone before it has read them.
    m_configd->stopListening();
    m_configd->closeConnections(true);
    QTRY_VERIFY(!cm->isConfigdConnected());
    QCOMPARE(recorder.events, (QStringList{"set(1)", "enable(false)", "set(4)", "enable(true)"}));
    QVERIFY(!cache->hasRootConfig());
    QCOMPARE(cache->revision(), 0u);
}

void tst_InventoryStandin::autonomous_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("nothing saved") << false;
    QTest::newRow("configuration saved") << true;
}

void tst_InventoryStandin::autonomous()
{
    QFETCH(bool, saved);
    const QString controlPath = m_dir->filePath(QStringLiteral("control"));
    orvtest::setEnv("ORV_CONFIGD_EXE", QFile::encodeName(orvtest::programPath(QStringLiteral("orvane-standin"))));
    orvtest::setEnv("ORV_STANDIN_CONTROL", QFile::encodeName(controlPath));
    const std::string wire = savedConfig().SerializeAsString();
    Settings().setValue(saved ? QByteArray::fromStdString(wire) : QByteArray(), Settings::GuiConfig,
                        Settings::Autonomous);

    auto inventory = std::make_unique<ModelInventory>();
    inventory->init(true);
    auto* connector = qobject_cast<AutonomousConnector*>(inventory->connectionManager());
    QVERIFY(connector);
    connector->setRetryInterval(200ms);
    const QString runDir = connector->runDirectory();
    QSignalSpy connected(connector, &ConnectionManager::configDConnected);
    connector->connectToConfigd();
    QTRY_VERIFY_WITH_TIMEOUT(connected.count() == 1, orvtest::scaledMs(20000));

    // Started as the private daemon is: the two arguments, in the run directory.
    const qint64 pid = connector->daemonProcess()->processId();
    QCOMPARE(QFile::symLinkTarget(QStringLiteral("/proc/%1/cwd").arg(pid)), runDir);
    QByteArray cmdline = orvtest::readAll(QStringLiteral("/proc/%1/cmdline").arg(pid));
    QCOMPARE(cmdline.split('\0').mid(1, 2), (QList<QByteArray>{"--config", QFile::encodeName(runDir) + "/orvane.ini"}));

    QStringList expected;
    if (saved)
        expected << "SET_CONFIG_REQUEST";
    expected << "SUBSCRIBE_TO_CONFIG 200" << kAnnouncement << "GET_FCHECK_REQUEST";
    QTRY_COMPARE(controlTags(controlPath).mid(0, expected.size()), expected);
    if (saved) {
        const QJsonObject config = orvtest::standinControl(controlPath, {{"cmd", "configd.config"}, {"app", "LinuxGUI"}});
        QVERIFY2(config.value("text").toString().contains("scan_timeout: 4321"), qPrintable(config.value("text").toString()));
    }

    // A change of the program's configuration is kept for the next run.
    QVERIFY(orvtest::standinControl(controlPath, {{"cmd", "configd.setConfig"},
                                  {"config", "app: APP_LINUX_GUI [ov.linux_gui_config] { scan_timeout: 99 }"}})
                .value("ok").toBool());
    ov::LinuxGUIConfig kept;
    QTRY_VERIFY(kept.ParseFromString(Settings().value(Settings::GuiConfig, Settings::Autonomous).toByteArray().toStdString())
                && kept.scan_timeout() == 99);

    // A daemon that ends is started again and handed the kept configuration.
    QSignalSpy lost(connector, &ConnectionManager::configDDisconnected);
    orvtest::standinControl(controlPath, {{"cmd", "quit"}});
    QTRY_VERIFY_WITH_TIMEOUT(lost.count() >= 1, orvtest::scaledMs(10000));
    QTRY_VERIFY_WITH_TIMEOUT(connected.count() == 2, orvtest::scaledMs(20000));
    const qint64 second = connector->daemonProcess()->processId();
    QVERIFY(second != pid);
    QTRY_COMPARE(controlTags(controlPath).mid(0, 2), (QStringList{"SET_CONFIG_REQUEST", "SUBSCRIBE_TO_CONFIG 200"}));

    // Nothing is left behind.
    inventory.reset();
    QVERIFY(!orvtest::processAlive(second));
    QVERIFY(!QFileInfo::exists(runDir));
}

QTEST_GUILESS_MAIN(tst_InventoryStandin)
#include "tst_inventorystandin.moc"
