// The agent's object graph against the stand-in services in this process, on
// a private session bus: the handshake and subscriptions of its three
// connections, reconnection, the administrator token's lifetime, the tray
// menu's requests (with the authentication tool's stand-in), the start of the
// main program, and the settings reload over D-Bus and, bus or no bus, from
// the settings file that another program wrote.
#include "agent/agent.h"
#include "agent/agentconfigdresponsehandler.h"
#include "agent/agentconnectionmanager.h"
#include "agent/dbusservice.h"
#include "agent/inventory.h"
#include "agent/model/adminmessagesmodel.h"
#include "agent/model/agentcxmodel.h"
#include "agent/model/agentincidentsmodel.h"
#include "agent/model/agentthreatsmodel.h"
#include "agent/model/scanmodel.h"
#include "agent/notificationsmanager.h"
#include "agent/settingsfilewatch.h"
#include "agent/tray/trayiconmanager.h"
#include "components/corvelmodel.h"
#include "components/cxmodel.h"
#include "components/gatedmodel.h"
#include "core/settings.h"
#include "desktop/agentnotifier.h"
#include "desktop/soundmanager.h"
#include "ipc/authprocesskeeper.h"
#include "ipc/inventory/installedappsmodel.h"
#include "ipc/privilegesmodel.h"
#include "scan/schedulemodel.h"
#include "standin/host/standinhost.h"
#include "standin/standincontext.h"
#include "standin/standinservice.h"
#include "standin/tokenstore.h"
#include "tests/support/environment.h"
#include "tests/support/expectnothing.h"
#include "tests/support/framedtestpeer.h"
#include "tests/support/logcapture.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include "configd_public_ipc.pb.h"
#include "cxagent_appinfo.pb.h"
#include "root_appinfo.pb.h"
#include "fcheck_client_ipc.pb.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QLocalSocket>
#include <QDeadlineTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <memory>

using namespace std::chrono_literals;
using In = ov::Public2ConfigdMessage;

namespace {

// A tray variant that keeps the one thing these tests look at.
class QuietTrayIcon : public TrayIcon
{
    Q_OBJECT
public:
    // The notice style is fixed when the icon is made, so the icon reports which setting it was
    // created under.
    QuietTrayIcon(bool statusNotice, QObject* parent)
        : TrayIcon(parent)
        , statusNotice(statusNotice)
    {
    }
    // Keeps the last report alone. The tests wait for a value with QTRY_COMPARE, so states passed
    // through on the way do not matter.
    void setState(int s, int c) override
    {
        state = s;
        code = c;
    }
    // The rest of the interface does nothing. Notices are checked at the models and at
    // NotificationsManager::showNotification, so nothing is lost by dropping them here.
    void setShowIcon(bool) override {}
    void setItemVisible(int, bool) override {}
    void setItemIcon(int, const QString&) override {}
    void setItemEnabled(int, bool) override {}
    void setItemText(int, const QString&) override {}
    void showNotification(const Notification&) override {}
    void setProductName(const QString&) override {}

    // Being const, it cannot change on a living icon. reloadOverDBus relies on this: a true after
    // a false means that the agent made another icon.
    const bool statusNotice;
    // Both are -1 until the first setState, so a test can wait for a real state from the moment
    // the agent exists.
    int state = -1;
    int code = -1;
};

// The cast works because init() has the agent make its icons through a factory that returns this
// class. It gives null for another variant, and the callers use the result unchecked. Ask again
// after a settings reload, which can replace the icon.
QuietTrayIcon* trayOf(const Agent& agent)
{
    return qobject_cast<QuietTrayIcon*>(agent.trayIconManager()->icon());
}

// Turns a request into a string that can be compared in a list. A configuration subscription
// carries the number of its application, as in "SUBSCRIBE_TO_CONFIG 200"; other requests are their
// tag's name alone.
QString tagOf(const orv::ReceivedRequest& request)
{
    const In message = request.message<In>();
    QString tag = request.tagName;
    // The handshake sends five requests with this same tag. Without the number a swap among them
    // would go unnoticed.
    if (message.tag() == In::SUBSCRIBE_TO_CONFIG)
        tag += QStringLiteral(" %1").arg(int(message.app()));
    return tag;
}

// Keeps the order of the service's own record, so a comparison with kHandshake checks the order as
// well as the content.
QStringList tagsOf(const orv::StandinService* service)
{
    QStringList tags;
    for (const orv::ReceivedRequest& request : service->requests())
        tags << tagOf(request);
    return tags;
}

// The order counts. The first connection is compared with the whole list, a reconnection with as
// many requests from its beginning. The last two entries ask the configuration daemon for the
// other two services, which is why their subscriptions can come only later.
const QStringList kHandshake{
    "SUBSCRIBE_TO_CONFIG 200", "SUBSCRIBE_TO_APPINFO",     "SUBSCRIBE_TO_UPDATE",
    "SUBSCRIBE_TO_CONFIG 201", "SUBSCRIBE_TO_CONFIG 1",    "SUBSCRIBE_TO_CONFIG 4",
    "SUBSCRIBE_TO_CONFIG 203", "SUBSCRIBE_TO_INCIDENTS",   "GET_FCHECK_REQUEST",
    "GET_CXAGENT_REQUEST",
};

// A program that writes its arguments to a file, as the main program's stand-in.
QString writeStub(const orvtest::TempDir& dir, const QString& name, const QString& marker)
{
    // The script appends, so each start leaves one line. A start without arguments leaves a bare
    // newline: a marker of exactly "\n" means one start with no arguments, and two starts would
    // give "\n\n". The marker's path stands in single quotes and so must not contain one.
    const QString path =
        dir.write(name, QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\n").arg(marker).toUtf8());
    // Adds the execute bit to whatever permissions the file has; without it the agent could not
    // start the stub.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

} // namespace

// Each test function, and each data row of one, runs between init() and cleanup() with a folder,
// services and setup of its own. A test adjusts m_setup, the environment or the services first and
// makes the agent after that, since the agent starts connecting with what it finds then.
class tst_Agent : public QObject
{
    Q_OBJECT
public:
    // The address is empty when no bus daemon could be started. The tests that need the bus skip
    // themselves then, or go the way that works without it.
    explicit tst_Agent(const QString& busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void init();
    void cleanup();

    void handshakeAndSubscriptions();
    void reconnectsAfterTheServicesRestart();
    void fileCheckRefusalIsRetried();
    void centralProtectionOffIsAskedQuietly();
    void tokenLifetime();
    void tokenOnlyToATrustedDaemon_data();
    void tokenOnlyToATrustedDaemon();
    void monitorSwitches_data();
    void monitorSwitches();
    void secondClickWhileAsking();
    void opensTheMainProgram_data();
    void opensTheMainProgram();
    void reloadOverDBus();
    void scheduledScan_data();
    void scheduledScan();
    void scheduledScanStartsTheMainProgramOnce_data();
    void scheduledScanStartsTheMainProgramOnce();
    void windowsChangeFollowedWithoutTheBus_data();
    void windowsChangeFollowedWithoutTheBus();
    void fileWatchFollowsItsFolderMadeAnew_data();
    void fileWatchFollowsItsFolderMadeAnew();
    void statusReportsReachTheirModels();
    void noticeModelsFollowTheServices();
    void emptyPublicSocketMeansTheSuitesOwn();

private:
    // Called by init(), and again by tests that have reset m_host, to bring the services back at
    // the same socket paths.
    void startServices();
    // Uses m_setup as it stands at the call; changes to it must be made before.
    std::unique_ptr<Agent> makeAgent();
    // A due schedule in the store: every day at midnight, last run a week ago.
    void storeDueSchedule();
    // Sets the main program the agent starts.
    bool configureMainProgram(const QString& program);
    // Looks the service up in the present host, which must exist. After a restart call it again: a
    // pointer kept from before belongs to the host that is gone, and the new host counts its
    // requests from zero.
    orv::StandinService* service(const char* name) const { return m_host->service(QLatin1String(name)); }
    bool control(const QJsonObject& command) { return m_host->control().execute(command).value("ok").toBool(); }

    QString m_busAddress;
    std::unique_ptr<orvtest::TempDir> m_dir;
    // Declared after m_dir and so destroyed before it, as the services' sockets and data lie in
    // that folder.
    std::unique_ptr<orv::StandinHost> m_host;
    AgentSetup m_setup;
};

// Qt Test calls this before every test function and every data row, so nothing that a row changes
// in m_setup carries over to the next one.
void tst_Agent::init()
{
    m_dir = std::make_unique<orvtest::TempDir>();
    m_setup = AgentSetup();
    // Short periods make the retries quick. They are also figures the tests reckon with:
    // fileCheckRefusalIsRetried expects three waits of 100 ms.
    m_setup.connection.reconnect = 100ms;
    // Long enough that no token runs out in the middle of a test; tokenLifetime sets a short time
    // of its own.
    m_setup.connection.tokenLifetime = 60s;
    m_setup.subscribeRetry = 100ms;
    m_setup.authProgram = orvtest::programPath(QStringLiteral("fakeauth"));
    // The stand-ins run as the user, whom the shipped agent would not trust
    // with the token.
    m_setup.peerCheck = [](const QLocalSocket&) { return true; };
    // The program the agent falls back on when the configured one cannot be run. It writes to a
    // marker of its own, so a test can tell which of the two was started.
    m_setup.guiProgram = writeStub(*m_dir, QStringLiteral("installed-gui"), m_dir->filePath("installed.log"));
    // The icon gets the parent that the agent hands in, which then owns it as with any QObject.
    m_setup.trayVariant = [](bool statusNotice, const QString&, QObject* parent) {
        return new QuietTrayIcon(statusNotice, parent);
    };
    orvtest::setEnv("FAKEAUTH_RECORD", QFile::encodeName(m_dir->filePath(QStringLiteral("auth.log"))));
    // The environment belongs to the whole process and is inherited by the tool. What
    // monitorSwitches or secondClickWhileAsking set would otherwise still hold in later tests.
    orvtest::unsetEnv("FAKEAUTH_EXIT");
    orvtest::unsetEnv("FAKEAUTH_HOLD");
    // The tool is given the token in hex; the tests look for the plain bytes "agent-token" in the
    // requests that reach the daemon.
    orvtest::setEnv("FAKEAUTH_TOKEN", QByteArray("agent-token").toHex());
    startServices();
}

// The services end before their folder is removed. The settings file lies outside that folder and
// is removed by itself, or a stored schedule or a switched-off notice would reach the next test.
void tst_Agent::cleanup()
{
    m_host.reset();
    m_dir.reset();
    QFile::remove(Settings().fileName());
}

// The paths depend on m_dir alone, so a second call within a test puts the services where the
// agent has already been looking for them.
void tst_Agent::startServices()
{
    orv::StandinOptions options;
    options.sockets.insert(QStringLiteral("configd"), m_dir->filePath(QStringLiteral(".public")));
    options.sockets.insert(QStringLiteral("fcheck"), m_dir->filePath(QStringLiteral(".fcheck")));
    options.sockets.insert(QStringLiteral("cxagent"), m_dir->filePath(QStringLiteral(".cxagent")));
    options.dataDir = m_dir->mkdir(QStringLiteral("lib"));
    m_host = std::make_unique<orv::StandinHost>();
    QString error;
    // A failed check returns from this function alone. When init() made the call, Qt Test then
    // leaves out the test function; when a test made it, that test goes on.
    QVERIFY2(m_host->start(options, &error), qPrintable(error));
    // The central-protection agent serves only under central protection.
    QVERIFY(control({{"cmd", "configd.setCentralProtection"}, {"on", true}}));
    QVERIFY(control({{"cmd", "configd.setMonitors"}, {"stepMs", 10}}));
    // Only the configuration daemon's address is given to the agent. It learns where the other two
    // services are by asking that daemon, with GET_FCHECK_REQUEST and GET_CXAGENT_REQUEST.
    orvtest::setEnv("ORV_PUBLIC_SOCKET", QFile::encodeName(service("configd")->socketPath()));
}

std::unique_ptr<Agent> tst_Agent::makeAgent()
{
    return std::make_unique<Agent>(m_setup);
}

// Follows one start from the configuration daemon's handshake to the subscriptions at the other
// two services, and then checks that a changed configuration does not set it off again.
void tst_Agent::handshakeAndSubscriptions()
{
    orvtest::LogCapture log(QStringLiteral("*.debug=false"));
    auto agent = makeAgent();
    AgentConnectionManager* manager = agent->inventory()->connectionManager();
    // These two subscriptions need the answers to the handshake's last two requests. Once both
    // have arrived the handshake is complete, and the list can be compared below without waiting.
    QTRY_VERIFY(service("cxagent")->requestCount(QStringLiteral("SUBSCRIBE_TO_ADMIN_MESSAGES")) == 1);
    QTRY_VERIFY(service("fcheck")->requestCount(QStringLiteral("SUBSCRIBE_TO_THREATS")) >= 1);

    // The GUI configuration first, then the rest; nothing about the agent
    // itself and no statistics.
    QCOMPARE(tagsOf(service("configd")), kHandshake);
    QVERIFY(manager->isConfigdConnected());
    QCOMPARE(agent->trayIconManager()->isConnected(), true);
    // The list of installed components comes with a status report, after the connection itself, so
    // it has to be waited for.
    QTRY_VERIFY(agent->inventory()->installedAppsModel()->isCorvelInstalled());
    // Everything runs: the tray says so.
    QTRY_COMPARE(trayOf(*agent)->state, int(TrayIcon::Normal));

    const QStringList fcheck = tagsOf(service("fcheck"));
    QCOMPARE(fcheck.value(0), QStringLiteral("SUBSCRIBE_TO_SCAN_INFO"));
    QCOMPARE(fcheck.value(1), QStringLiteral("SUBSCRIBE_TO_THREATS"));
    // The first request is known to be SUBSCRIBE_TO_SCAN_INFO from the check above, so its options
    // can be read from it.
    const fc::ClientMessage scanInfo = service("fcheck")->requests().first().message<fc::ClientMessage>();
    QCOMPARE(scanInfo.info_options().progress_interval_ms(), 1000u);
    QVERIFY(scanInfo.info_options().has_report_threats());

    // A later configuration is no second handshake.
    QVERIFY(control({{"cmd", "configd.setConfig"},
                     {"config", "app: APP_LINUX_GUI [ov.linux_gui_config] { scan_timeout: 77 }"}}));
    // Any further request to the configuration daemon would change the number, whatever its tag,
    // and fail this.
    QVERIFY(orvtest::expectNothingFor(200, [&] { return tagsOf(service("configd")).size() != kHandshake.size(); }));
    QVERIFY(!log.contains(QStringLiteral("not available")));
}

// Takes all three services away and brings them back. The agent object stays the same throughout,
// so what is checked is its own recovery.
void tst_Agent::reconnectsAfterTheServicesRestart()
{
    auto agent = makeAgent();
    AgentConnectionManager* manager = agent->inventory()->connectionManager();
    QTRY_VERIFY(service("cxagent")->requestCount(QStringLiteral("SUBSCRIBE_TO_ADMIN_MESSAGES")) == 1);
    // The spies are made once the agent is fully connected, so their counts leave the first
    // connection out: a count of 1 below is one reconnection.
    QSignalSpy lost(manager, &AgentConnectionManager::configDDisconnected);
    QSignalSpy back(manager, &AgentConnectionManager::configDConnected);
    QSignalSpy fcBack(manager, &AgentConnectionManager::fileCheckConnected);
    QSignalSpy cxBack(manager, &AgentConnectionManager::cxAgentConnected);

    orvtest::LogCapture log(QStringLiteral("*.debug=false"));
    m_host.reset();
    // The signal comes again with each failed attempt. Three of them show that the agent keeps
    // trying, which gives the check on the warnings below its meaning.
    QTRY_VERIFY(lost.count() >= 3); // each failed attempt
    QVERIFY(!agent->trayIconManager()->isConnected());
    QCOMPARE(trayOf(*agent)->state, int(TrayIcon::NoConnection));
    // One warning per service that went away, not one per attempt.
    QCOMPARE(log.count(QtWarningMsg), 3);

    startServices();
    QTRY_COMPARE(back.count(), 1);
    QTRY_COMPARE(fcBack.count(), 1);
    QTRY_COMPARE(cxBack.count(), 1);
    // The new host starts counting at zero, so exactly 1 means one subscription for the new
    // connection.
    QTRY_VERIFY(service("cxagent")->requestCount(QStringLiteral("SUBSCRIBE_TO_ADMIN_MESSAGES")) == 1);
    QTRY_VERIFY(service("fcheck")->requestCount(QStringLiteral("SUBSCRIBE_TO_SCAN_INFO")) == 1);
    // Only the beginning is compared, so requests that follow the handshake do not matter here.
    QCOMPARE(tagsOf(service("configd")).mid(0, kHandshake.size()), kHandshake);
    QVERIFY(agent->trayIconManager()->isConnected());
    // Still the three from the loss: coming back adds no warning.
    QCOMPARE(log.count(QtWarningMsg), 3);
}

// The daemon refuses the file-check service's address three times and then gives it. The agent
// must keep asking at the set period and reach the service without outside help.
void tst_Agent::fileCheckRefusalIsRetried()
{
    // Set before the agent exists, so its very first request already meets the fault.
    QVERIFY(control({{"cmd", "configd.fault"}, {"on", "GET_FCHECK_RESPONSE"}, {"times", 3}, {"error", 120}}));
    orvtest::LogCapture log(QStringLiteral("*.debug=false"));
    QElapsedTimer clock;
    clock.start();
    auto agent = makeAgent();
    QSignalSpy fcBack(agent->inventory()->connectionManager(), &AgentConnectionManager::fileCheckConnected);
    QTRY_COMPARE(fcBack.count(), 1);
    // Three refusals, each followed by a new request one period later.
    QCOMPARE(service("configd")->requestCount(QStringLiteral("GET_FCHECK_REQUEST")), 4);
    // With a retry period of 100 ms the requests go out at about 0, 100, 200 and 300 ms after the
    // first, so the fourth cannot come before 300 ms have passed.
    QVERIFY(clock.elapsed() >= 3 * 100);
    QTRY_VERIFY(service("fcheck")->requestCount(QStringLiteral("SUBSCRIBE_TO_THREATS")) >= 1);
    QCOMPARE(log.contains(QStringLiteral("FileCheck not available")), true);
    // One warning for the three refusals together.
    QCOMPARE(log.count(QtWarningMsg), 1);
}

// Central protection off: the agent asks for the agent's socket every period
// (it is not told when central protection comes back) and says so once.
// Turned on, it connects and subscribes; turned off, the stand-in lets its
// clients go; on again, the administrator messages still arrive.
void tst_Agent::centralProtectionOffIsAskedQuietly()
{
    // startServices() has turned it on, so it is turned off here before the agent makes its first
    // request.
    QVERIFY(control({{"cmd", "configd.setCentralProtection"}, {"on", false}}));
    m_setup.dataLocation = m_dir->filePath(QStringLiteral("agent-data"));
    orvtest::LogCapture log;
    const auto cxLines = [&log] {
        QStringList lines;
        for (const orvtest::LogEntry& entry : log.entries()) {
            if (entry.category == QLatin1String("CONNECTION") && entry.text.contains(QLatin1String("CXAgent")))
                lines << entry.text;
        }
        return lines;
    };
    auto agent = makeAgent();
    Inventory* inventory = agent->inventory();
    AgentConnectionManager* manager = inventory->connectionManager();
    QSignalSpy cxUp(manager, &AgentConnectionManager::cxAgentConnected);
    QSignalSpy cxDown(manager, &AgentConnectionManager::cxAgentDisconnected);
    QStringList messages;
    connect(inventory->adminMessagesModel(), &AdminMessagesModel::adminMessage, this,
            [&messages](const QString&, const QString& content) { messages << content; });
    orv::StandinService* configd = service("configd");
    orv::StandinService* cxagent = service("cxagent");

    // At least four requests have gone out, yet the log holds just the two lines of the first one:
    // the repeats are silent.
    QTRY_VERIFY(configd->requestCount(QStringLiteral("GET_CXAGENT_REQUEST")) >= 4);
    QCOMPARE(cxLines().size(), 2);
    QCOMPARE(cxLines().at(0), QStringLiteral("CXAgent socket disconnected"));
    QVERIFY2(cxLines().at(1).startsWith(QLatin1String("CXAgent not in service")), qPrintable(cxLines().at(1)));
    // Not being in service from the start is a normal state and gives no warning, unlike the loss
    // of a working connection further down.
    QCOMPARE(log.count(QtWarningMsg), 0);
    QCOMPARE(cxUp.count(), 0);

    QVERIFY(control({{"cmd", "configd.setCentralProtection"}, {"on", true}}));
    QTRY_COMPARE(cxUp.count(), 1);
    QTRY_COMPARE(cxagent->requestCount(QStringLiteral("SUBSCRIBE_TO_ADMIN_MESSAGES")), 1);
    QCOMPARE(cxLines().mid(2), (QStringList{"CXAgent socket connected", "CXAgent available again"}));
    QVERIFY(control(
        {{"cmd", "cxagent.adminMessages"},
         {"admin_messages", QJsonArray{QJsonObject{{"acquisition_time", 77}, {"message", "Backup tonight"}}}}}));
    QTRY_COMPARE(messages, QStringList{"Backup tonight"});

    // Off again: the link goes (a loss, like any: the agent cannot tell
    // why), said once, and is asked for quietly.
    cxDown.clear();
    // Clearing the spy first makes the next count that of this loss alone.
    QVERIFY(control({{"cmd", "configd.setCentralProtection"}, {"on", false}}));
    // Each failed attempt gives the signal again, so four of them mean that several periods have
    // gone by without a new log line.
    QTRY_VERIFY(cxDown.count() >= 4);
    QCOMPARE(cxLines().size(), 6);
    QCOMPARE(cxLines().at(4), QStringLiteral("CXAgent socket disconnected"));
    QVERIFY2(cxLines().at(5).startsWith(QLatin1String("CXAgent not available")), qPrintable(cxLines().at(5)));

    // On again: nothing lost on the way.
    QVERIFY(control({{"cmd", "configd.setCentralProtection"}, {"on", true}}));
    QTRY_COMPARE(cxUp.count(), 2);
    // The same host has served both connections, so the count is the total: one subscription for
    // each.
    QTRY_COMPARE(cxagent->requestCount(QStringLiteral("SUBSCRIBE_TO_ADMIN_MESSAGES")), 2);
    QVERIFY(control({{"cmd", "cxagent.adminMessages"},
                     {"admin_messages", QJsonArray{QJsonObject{{"acquisition_time", 78}, {"message", "Patch day"}}}}}));
    // The exact list also shows that the first message was not told a second time after the new
    // subscription.
    QTRY_COMPARE(messages, (QStringList{"Backup tonight", "Patch day"}));
    QCOMPARE(cxLines().size(), 8);
    // The one warning is from the loss. Neither the start without the service nor the two
    // connections added any.
    QCOMPARE(log.count(QtWarningMsg), 1);
}

// A token is revoked when its time is up, or when the agent ends while holding it. A newer token
// starts the time afresh, and one that has been cleared is not revoked at all.
void tst_Agent::tokenLifetime()
{
    // Must be set before makeAgent(). The waits below are chosen around it: 300 ms is half of it,
    // and 700 and 800 ms are longer than it.
    m_setup.connection.tokenLifetime = 600ms;
    auto agent = makeAgent();
    AgentConnectionManager* manager = agent->inventory()->connectionManager();
    QTRY_VERIFY(manager->isConfigdConnected());
    orv::StandinService* configd = service("configd");

    // A grant, and a second one half-way through the first one's time: the
    // newer token lives its whole time and is revoked once.
    QElapsedTimer sinceSecond;
    manager->privilegesModel()->setToken("first");
    QTest::qWait(300);
    manager->privilegesModel()->setToken("second");
    sinceSecond.start();
    // If the first token's time went on running, the revocation would come about 300 ms after the
    // second token. The check below asks for at least 570 ms, which is 600 less 5%.
    QTRY_COMPARE_WITH_TIMEOUT(configd->requestCount(QStringLiteral("REVOKE_TOKEN_REQUEST")), 1, orvtest::scaledMs(5000));
    QVERIFY(sinceSecond.elapsed() >= 570); // a coarse timer may fire 5% early
    const orv::ReceivedRequest revoke = configd->requests(QStringLiteral("REVOKE_TOKEN_REQUEST")).first();
    QCOMPARE(revoke.token, QByteArray("second"));
    // Watched for longer than a whole lifetime, so a leftover timer of the first token would show
    // itself as a second revocation.
    QVERIFY(orvtest::expectNothingFor(700, [&] {
        return configd->requestCount(QStringLiteral("REVOKE_TOKEN_REQUEST")) != 1;
    }));

    // A token that is gone already is not revoked.
    manager->privilegesModel()->setToken("third");
    manager->privilegesModel()->clear();
    // Clearing the token has to stop the timer at once; the 800 ms that follow confirm that
    // nothing is sent later either.
    QVERIFY(!manager->isRevocationPending());
    QVERIFY(orvtest::expectNothingFor(800, [&] {
        return configd->requestCount(QStringLiteral("REVOKE_TOKEN_REQUEST")) != 1;
    }));

    // A token still held when the agent ends is given back.
    manager->privilegesModel()->setToken("fourth");
    // The request is made while the agent is being destroyed, so it has to leave before the
    // connection closes. The token checked below shows that it was this one and not an earlier
    // one.
    agent.reset();
    QTRY_COMPARE(configd->requestCount(QStringLiteral("REVOKE_TOKEN_REQUEST")), 2);
    QCOMPARE(configd->requests(QStringLiteral("REVOKE_TOKEN_REQUEST")).last().token, QByteArray("fourth"));
}

// The two rows differ in the peer check alone. The second shows that the peer and the request are
// in order, so a missing token in the first is due to the check.
void tst_Agent::tokenOnlyToATrustedDaemon_data()
{
    QTest::addColumn<bool>("trusting");
    QTest::newRow("the shipped check (root)") << false;
    QTest::newRow("a check that trusts the peer") << true;
}

// A configuration daemon of another user at the public socket: the agent's
// requests reach it, its token does not.
void tst_Agent::tokenOnlyToATrustedDaemon()
{
    QFETCH(bool, trusting);
    orvtest::FramedTestPeer configd;
    QVERIFY(configd.listenNotAsRoot());
    // Answers one request, the subscription to the GUI's configuration, with a notification for
    // that application. That is enough for the agent to count itself as connected; other requests
    // get no answer.
    configd.setScript([](const QByteArray& body) {
        In request;
        // The partial parse accepts a message that lacks required fields, so the script can look
        // at the tag of whatever arrives.
        request.ParsePartialFromArray(body.constData(), body.size());
        QList<orvtest::FramedTestPeer::Answer> answers;
        if (request.tag() == In::SUBSCRIBE_TO_CONFIG && request.app() == ov::APP_LINUX_GUI) {
            ov::Configd2PublicMessage notice;
            notice.set_tag(ov::Configd2PublicMessage::CONFIG_NOTIFICATION);
            notice.mutable_config()->set_app(ov::APP_LINUX_GUI);
            answers << orvtest::FramedTestPeer::Answer{orvtest::FramedTestPeer::frame(notice)};
        }
        return answers;
    });
    orvtest::setEnv("ORV_PUBLIC_SOCKET", QFile::encodeName(configd.path()));
    // init() put in a check that accepts everyone. A setup made by default brings back the agent's
    // own.
    if (!trusting)
        m_setup.peerCheck = AgentSetup().peerCheck;
    auto agent = makeAgent();
    AgentConnectionManager* manager = agent->inventory()->connectionManager();
    QTRY_VERIFY(manager->isConfigdConnected());

    manager->privilegesModel()->setToken("agent-token");
    // Read anew from the peer's record at each call, so that QTRY_COMPARE can poll it.
    const auto revocations = [&configd] {
        QList<In> found;
        for (const In& request : configd.envelopes<In>()) {
            if (request.tag() == In::REVOKE_TOKEN_REQUEST)
                found << request;
        }
        return found;
    };
    manager->lowerPrivileges();
    QTRY_COMPARE(revocations().size(), 1);
    // The request goes out in both rows. The difference is whether the token field is present at
    // all, not whether it is empty.
    QCOMPARE(revocations().first().has_token(), trusting);
    if (trusting)
        QCOMPARE(revocations().first().token(), std::string("agent-token"));
}

// An exit code of 0 stands for a tool that delivered a token, 1 for a prompt that the user
// cancelled.
void tst_Agent::monitorSwitches_data()
{
    QTest::addColumn<bool>("gate");
    QTest::addColumn<int>("toolExit");
    QTest::newRow("file monitor") << false << 0;
    QTest::newRow("file monitor, cancelled") << false << 1;
    QTest::newRow("web monitor") << true << 0;
    QTest::newRow("web monitor, cancelled") << true << 1;
}

// Goes through a tray switch's whole round: stopped with a prompt, started without one, and
// stopped again with the token still held. The cancelled rows end after the prompt.
void tst_Agent::monitorSwitches()
{
    QFETCH(bool, gate);
    QFETCH(int, toolExit);
    orvtest::setEnv("FAKEAUTH_EXIT", QByteArray::number(toolExit));
    m_host->context()->tokens().setNextToken("agent-token");
    m_host->context()->tokens().issue();
    auto agent = makeAgent();
    Inventory* inventory = agent->inventory();
    AgentConnectionManager* manager = inventory->connectionManager();
    // The two models have different types. The cast to their common base gives the conditional
    // expression a single type.
    MonitorModel* model = gate ? static_cast<MonitorModel*>(inventory->gateDModel()) : inventory->corvelModel();
    const QString stop = gate ? QStringLiteral("STOP_GATE_REQUEST") : QStringLiteral("STOP_CORVEL_REQUEST");
    const QString start = gate ? QStringLiteral("START_GATE_REQUEST") : QStringLiteral("START_CORVEL_REQUEST");
    // Gives the signal that the menu item would give, so the test needs no real menu.
    const auto click = [&] {
        if (gate)
            emit agent->trayIconManager()->gateDClicked();
        else
            emit agent->trayIconManager()->corvelClicked();
    };
    orv::StandinService* configd = service("configd");
    // What a click does depends on the state: a running monitor is stopped, a stopped one started.
    // Clicking before the state has arrived would test something else.
    QTRY_COMPARE(model->state(), int(MonitorModel::Running));

    // Running, no token: the tool asks first; the stop goes out with its token.
    QSignalSpy finished(manager->authProcessKeeper(), &AuthProcessKeeper::finished);
    click();
    // The tool has ended by now, so its record is complete and can be read below.
    QTRY_COMPARE(finished.count(), 1);
    const QString record = QString::fromUtf8(orvtest::readAll(m_dir->filePath(QStringLiteral("auth.log"))));
    QVERIFY2(record.contains(QStringLiteral("RootAthentification")), qPrintable(record));
    QVERIFY2(record.contains(gate ? QStringLiteral("--text=To disable Corvel Gate, enter administrator login and password")
                                  : QStringLiteral("--text=To disable Corvel Guard, enter administrator login and password")),
             qPrintable(record));
    QVERIFY(agent->trayIconManager()->isConnected());
    if (toolExit != 0) {
        QVERIFY(!manager->hasPrivileges());
        // The tool has already ended, so a stop sent in spite of the cancelled prompt would have
        // to show up within this time.
        QVERIFY(orvtest::expectNothingFor(200, [&] { return configd->requestCount(stop) != 0; }));
        return;
    }
    QTRY_COMPARE(configd->requestCount(stop), 1);
    QCOMPARE(configd->requests(stop).first().token, QByteArray("agent-token"));
    QTRY_COMPARE(model->state(), int(MonitorModel::Stopped));
    QTRY_COMPARE(trayOf(*agent)->state, int(TrayIcon::Alert));
    // Both monitors give the same Alert state; the code tells which of them is off.
    QCOMPARE(trayOf(*agent)->code, int(gate ? TrayIcon::GateDisabled : TrayIcon::CorvelDisabled));

    // Stopped: a click starts it, without a prompt.
    click();
    QTRY_COMPARE(configd->requestCount(start), 1);
    QTRY_COMPARE(model->state(), int(MonitorModel::Running));
    QTRY_COMPARE(trayOf(*agent)->state, int(TrayIcon::Normal));
    // Running, token still held: the stop goes out at once.
    click();
    QTRY_COMPARE(configd->requestCount(stop), 2);
    // Still the one prompt from the beginning: neither the start nor the second stop asked again.
    QCOMPARE(finished.count(), 1);
}

// While the tool is asking, further clicks are dropped and not queued, and that goes for the other
// monitor's switch as well.
void tst_Agent::secondClickWhileAsking()
{
    const QString hold = m_dir->filePath(QStringLiteral("release"));
    // The tool stays up until a file of this name exists. That leaves time for the two extra
    // clicks, and writing the file further down lets it end.
    orvtest::setEnv("FAKEAUTH_HOLD", QFile::encodeName(hold));
    m_host->context()->tokens().setNextToken("agent-token");
    m_host->context()->tokens().issue();
    auto agent = makeAgent();
    AgentConnectionManager* manager = agent->inventory()->connectionManager();
    QTRY_COMPARE(agent->inventory()->corvelModel()->state(), int(MonitorModel::Running));
    QSignalSpy finished(manager->authProcessKeeper(), &AuthProcessKeeper::finished);
    emit agent->trayIconManager()->corvelClicked();
    // The extra clicks must find the tool running, or they would be first clicks themselves.
    QTRY_VERIFY(manager->authProcessKeeper()->isRunning());
    emit agent->trayIconManager()->corvelClicked();
    emit agent->trayIconManager()->gateDClicked();
    m_dir->write(QStringLiteral("release"), "go");
    QTRY_COMPARE(finished.count(), 1);
    QTRY_COMPARE(service("configd")->requestCount(QStringLiteral("STOP_CORVEL_REQUEST")), 1);
    // Watched for a while after the tool has ended, as that is when a click kept for later would
    // be carried out.
    QVERIFY(orvtest::expectNothingFor(300, [&] {
        return service("configd")->requestCount(QStringLiteral("STOP_CORVEL_REQUEST")) != 1 ||
               service("configd")->requestCount(QStringLiteral("STOP_GATE_REQUEST")) != 0 || finished.count() != 1;
    }));
    // The record has one "run" for the tool, so no second one was started beside it.
    QCOMPARE(orvtest::readAll(m_dir->filePath(QStringLiteral("auth.log"))).count("run"), 1);
}

// A setting counts only as the absolute path of an executable file. In every other row the
// installed program is started in its place.
void tst_Agent::opensTheMainProgram_data()
{
    QTest::addColumn<QString>("exePath"); // %1: the stub's path
    QTest::addColumn<bool>("configuredRuns");
    QTest::newRow("configured program") << "%1" << true;
    // The setting is taken as one path and is not split at the space, so this row names a file
    // that does not exist.
    QTest::newRow("a command line") << "%1 --FullScan" << false;
    QTest::newRow("relative") << "configured-gui" << false;
    QTest::newRow("not executable") << "%1.txt" << false;
    QTest::newRow("a directory") << "/tmp" << false;
    QTest::newRow("empty") << "" << false;
}

// Opens the main program with various values of the configured path and checks which of two stubs
// ran. Each stub appends to a marker of its own.
void tst_Agent::opensTheMainProgram()
{
    QFETCH(QString, exePath);
    QFETCH(bool, configuredRuns);
    const QString configuredLog = m_dir->filePath(QStringLiteral("configured.log"));
    const QString stub = writeStub(*m_dir, QStringLiteral("configured-gui"), configuredLog);
    // Exists beside the stub but without the execute bit. The "not executable" row turns into this
    // path when the %1 in "%1.txt" is replaced.
    m_dir->write(QStringLiteral("configured-gui.txt"), "#!/bin/sh\n");
    QString path = exePath;
    path.replace(QStringLiteral("%1"), stub);
    // Set before the agent is made, so the first configuration it receives already holds the path.
    QVERIFY(control({{"cmd", "configd.setConfig"},
                     {"config", QStringLiteral("app: APP_LINUX_GUI [ov.linux_gui_config] { exe_path: \"%1\" }")
                                    .arg(path)}}));
    auto agent = makeAgent();
    QTRY_VERIFY(agent->inventory()->connectionManager()->isConfigdConnected());
    // Begun after the connection is up, so the number of warnings below is that of the click
    // alone.
    orvtest::LogCapture log(QStringLiteral("*.debug=false"));
    emit agent->trayIconManager()->openClicked();
    const QString started = configuredRuns ? configuredLog : m_dir->filePath(QStringLiteral("installed.log"));
    const QString other = configuredRuns ? m_dir->filePath(QStringLiteral("installed.log")) : configuredLog;
    // Started without arguments.
    QTRY_COMPARE(orvtest::readAll(started), QByteArray("\n"));
    QVERIFY(!QFile::exists(other));
    // Falling back is worth one warning, also for the empty path; running the configured program
    // is worth none.
    QCOMPARE(log.count(QtWarningMsg), configuredRuns ? 0 : 1);
}

// Covers the service's name on the bus, the shape of its interface, the refusal of a call with
// arguments, and the way from a settings change to a new tray icon.
void tst_Agent::reloadOverDBus()
{
    if (m_busAddress.isEmpty())
        QSKIP("no dbus-daemon");
    // A service gone before the bus granted it the name leaves the name free.
    delete new DBusService;
    auto agent = makeAgent();
    DBusService* service = agent->inventory()->dbusService();
    // The name is asked for asynchronously. The spy is in place before the event loop runs again,
    // so it cannot miss the answer.
    QSignalSpy registered(service, &DBusService::registrationFinished);
    QVERIFY(registered.wait(orvtest::scaledMs(5000)));
    QCOMPARE(registered.first().first().toBool(), true);

    // Exactly the one method on the interface.
    QDBusMessage introspect = QDBusMessage::createMethodCall(
        DBusService::kServiceName, DBusService::kObjectPath, QStringLiteral("org.freedesktop.DBus.Introspectable"),
        QStringLiteral("Introspect"));
    const QDBusReply<QString> xml = QDBusConnection::sessionBus().call(introspect);
    QVERIFY(xml.isValid());
    const QString text = xml.value();
    const int at = text.indexOf(QStringLiteral("<interface name=\"orvanix.LinuxGuiAgent.Settings\">"));
    QVERIFY2(at >= 0, qPrintable(text));
    // Cuts out this one interface, from its opening tag to the next closing one. The object also
    // shows the standard D-Bus interfaces, whose methods would spoil the counts below.
    const QString block = text.mid(at, text.indexOf(QStringLiteral("</interface>"), at) - at);
    QCOMPARE(block.count(QStringLiteral("<method")), 1);
    QVERIFY(block.contains(QStringLiteral("<method name=\"reloadSettings\"")));
    QVERIFY(!block.contains(QStringLiteral("<signal")));

    // Arguments are refused by the bus layer.
    QDBusMessage withArgument = QDBusMessage::createMethodCall(DBusService::kServiceName, DBusService::kObjectPath,
                                                               AgentNotifier::kInterface,
                                                               QStringLiteral("reloadSettings"));
    withArgument << 1;
    QSignalSpy sync(service, &DBusService::syncSettings);
    QCOMPARE(QDBusConnection::sessionBus().call(withArgument).type(), QDBusMessage::ErrorMessage);
    // The refused call must not have set off a reload on its way.
    QCOMPARE(sync.count(), 0);

    // Another process switches the tray to the status notice; the main
    // program's notifier makes the agent read the store again.
    auto* before = qobject_cast<QuietTrayIcon*>(agent->trayIconManager()->icon());
    QVERIFY(before && !before->statusNotice);
    const QString store = Settings().fileName();
    // The shell takes the first argument after its script as $0, so the store's path needs no
    // quoting inside the script. Appending creates the file if it is not there yet.
    const orvtest::ProcessResult wrote = orvtest::runProgram(
        QStringLiteral("/bin/sh"), {"-c", "printf '[Agent]\\nUseNotificationStatus=true\\n' >> \"$0\"", store});
    QVERIFY(wrote.finished && wrote.exitCode == 0);
    AgentNotifier notifier;
    notifier.onSettingsChanged();
    QTRY_COMPARE(sync.count(), 1);
    auto* after = qobject_cast<QuietTrayIcon*>(agent->trayIconManager()->icon());
    // The style is fixed for an icon's life, so this can be true only if the reload replaced the
    // icon.
    QVERIFY(after && after->statusNotice);

    // A second service on the same bus finds the name taken and exports nothing.
    orvtest::LogCapture log(QStringLiteral("*.debug=false\nGUI.debug=true"));
    DBusService second;
    QSignalSpy secondDone(&second, &DBusService::registrationFinished);
    QVERIFY(secondDone.wait(orvtest::scaledMs(5000)));
    QCOMPARE(secondDone.first().first().toBool(), false);
    QVERIFY(log.contains(QStringLiteral("LinuxGuiAgent DBus Service: service \"orvanix.LinuxGuiAgent\" not registered")));
    notifier.onSettingsChanged();
    // The name is still held by the first service: the call reaches it in spite of the second
    // one's attempt, and its count goes from 1 to 2.
    QTRY_COMPARE(sync.count(), 2);
}

// In the "due" row the agent starts the main program. The other three are the reasons not to:
// central protection is on, the daemon cannot be reached, or the run is already recorded.
void tst_Agent::scheduledScan_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("due") << "due";
    QTest::newRow("under central protection") << "cx";
    QTest::newRow("daemon away") << "away";
    QTest::newRow("recorded by the main program") << "recorded";
}

// With all seven days and midnight as the time, the last due moment is today's, whatever the day
// and hour the suite runs at. Both callers store this before they make the agent.
void tst_Agent::storeDueSchedule()
{
    Settings settings;
    settings.setValue(true, Settings::HasSchedule, Settings::Scan);
    settings.setValue(QStringList{"1", "2", "3", "4", "5", "6", "7"}, Settings::ScheduleDays, Settings::Scan);
    settings.setValue(QTime(0, 0), Settings::ScheduleTime, Settings::Scan);
    settings.setValue(QDateTime::currentDateTime().addDays(-7), Settings::ScheduleLastDateTime, Settings::Scan);
}

bool tst_Agent::configureMainProgram(const QString& program)
{
    return control({{"cmd", "configd.setConfig"},
                    {"config", QStringLiteral("app: APP_LINUX_GUI [ov.linux_gui_config] { exe_path: \"%1\" }").arg(program)}});
}

// Each situation other than "due" has a branch that ends with a return; what is left at the end is
// the scan that really starts. In all of them the stub's marker tells whether the main program
// ran.
void tst_Agent::scheduledScan()
{
    QFETCH(QString, situation);
    storeDueSchedule();
    const QString started = m_dir->filePath(QStringLiteral("configured.log"));
    const QString stub = writeStub(*m_dir, QStringLiteral("configured-gui"), started);
    QVERIFY(configureMainProgram(stub));
    // startServices() has turned central protection on, so it has to be turned off for every row
    // but "cx".
    QVERIFY(control({{"cmd", "configd.setCentralProtection"}, {"on", situation == QLatin1String("cx")}}));
    if (situation == QLatin1String("away"))
        orvtest::setEnv("ORV_PUBLIC_SOCKET", QFile::encodeName(m_dir->filePath(QStringLiteral("nobody"))));

    orvtest::LogCapture log(QStringLiteral("*.debug=false\nSCHEDULE.debug=true"));
    auto agent = makeAgent();
    Inventory* inventory = agent->inventory();
    ScheduleModel* schedule = inventory->scheduleModel();
    if (situation == QLatin1String("away")) {
        // The check at start finds no daemon, and so do later ones.
        QTRY_VERIFY(log.contains(QStringLiteral("Postpone scheduled scan: ConfigD not available")));
        schedule->checkSchedule();
        // Exactly two: one from the agent's own check at its start, one from the call above.
        // Nothing is recorded as done, so the scan stays due.
        QCOMPARE(log.joined().count(QStringLiteral("Postpone scheduled scan")), 2);
        QVERIFY(orvtest::expectNothingFor(300, [&] { return QFile::exists(started); }));
        return;
    }
    QTRY_VERIFY(inventory->connectionManager()->isConfigdConnected());
    if (situation == QLatin1String("cx")) {
        // The state arrives after the connection. A check made before it would not yet know of
        // central protection.
        QTRY_VERIFY(inventory->cxModel()->centralProtectionOn());
        const QDateTime before = QDateTime::currentDateTime();
        schedule->checkSchedule();
        QVERIFY(log.contains(QStringLiteral("Skip scheduled scan: CX mode")));
        // The skipped run is written to the store as if it had taken place. The second's allowance
        // lets a stored time without milliseconds pass: with a start at 12:00:05.700, a stored
        // 12:00:05 is still accepted.
        QVERIFY(Settings().value(Settings::ScheduleLastDateTime, Settings::Scan).toDateTime() >= before.addSecs(-1));
        // Recorded: the next check finds nothing due.
        schedule->checkSchedule();
        QCOMPARE(log.joined().count(QStringLiteral("Skip scheduled scan")), 1);
        QVERIFY(orvtest::expectNothingFor(300, [&] { return QFile::exists(started); }));
        return;
    }
    // Central protection also reads as off before any report has come, so the check below would
    // prove nothing on its own. The component list shows that the report is in.
    QTRY_VERIFY(inventory->installedAppsModel()->isCorvelInstalled()); // the central-protection state is in
    QVERIFY(!inventory->cxModel()->centralProtectionOn());
    if (situation == QLatin1String("recorded")) {
        // The main program ran the scan, recorded it and tells the agent.
        Settings().setValue(QDateTime::currentDateTime(), Settings::ScheduleLastDateTime, Settings::Scan);
        QSignalSpy sync(inventory->dbusService(), &DBusService::syncSettings);
        QSignalSpy reloaded(schedule, &ScheduleModel::settingsReloaded);
        if (!m_busAddress.isEmpty()) {
            QSignalSpy registered(inventory->dbusService(), &DBusService::registrationFinished);
            // The registration may already be over, in which case its signal will not come again;
            // hence the state is looked at first and the signal waited for only if needed.
            QVERIFY(inventory->dbusService()->isRegistered() || registered.wait(orvtest::scaledMs(5000)));
            AgentNotifier().onSettingsChanged();
            QTRY_COMPARE(sync.count(), 1);
        } else {
            // Without a bus the reload is called directly, so the rest of the row is checked in
            // either case.
            agent->reloadSettings();
        }
        QCOMPARE(reloaded.count(), 1);
        schedule->checkSchedule();
        QVERIFY(orvtest::expectNothingFor(300, [&] { return QFile::exists(started); }));
        QVERIFY(!log.contains(QStringLiteral("Start scheduled scan: Open")));
        return;
    }
    schedule->checkSchedule();
    QVERIFY(log.contains(QStringLiteral("Start scheduled scan: Open Orvane for Linux")));
    // One start of the stub, without arguments: the main program is merely opened and gets no word
    // of the scan on its command line.
    QTRY_COMPARE(orvtest::readAll(started), QByteArray("\n"));
    // The agent records nothing itself: the main program does.
    QVERIFY(Settings().value(Settings::ScheduleLastDateTime, Settings::Scan).toDateTime() <
            QDateTime::currentDateTime().addDays(-6));
}

void tst_Agent::scheduledScanStartsTheMainProgramOnce_data()
{
    QTest::addColumn<bool>("bus");
    QTest::newRow("no bus between the main program and the agent") << false;
    QTest::newRow("control: the main program tells the agent over the bus") << true;
}

// A due scheduled scan: the agent starts the main program, which records
// the run in the store and tells the agent over the bus, where there is
// one. Three checks of the schedule (the agent's minute timer's), the second
// at once after the record, before the file's change has been told: one
// start of the main program, bus or no bus.
void tst_Agent::scheduledScanStartsTheMainProgramOnce()
{
    QFETCH(bool, bus);
    if (bus && m_busAddress.isEmpty())
        QSKIP("dbus-daemon did not start");
    storeDueSchedule();
    const QString marker = m_dir->filePath(QStringLiteral("main-program.log"));
    QString script = QStringLiteral("#!/bin/sh\n");
    // In the row without a bus the program is given an address in the test's folder where nobody
    // listens, so its message to the agent cannot arrive. The agent's own environment stays as it
    // was.
    if (!bus)
        script += QStringLiteral("DBUS_SESSION_BUS_ADDRESS='unix:path=%1'\nexport DBUS_SESSION_BUS_ADDRESS\n")
                      .arg(m_dir->filePath(QStringLiteral("no-bus")));
    // exec puts the program in the shell's place, under the same process id, so a signal sent to
    // that id reaches the program and not a waiting shell. The organization and version are passed
    // on for it to find the same store.
    script += QStringLiteral("exec '%1' '%2' '%3' '%4'\n")
                  .arg(orvtest::programPath(QStringLiteral("orv-scheduledgui")), QCoreApplication::organizationName(),
                       QCoreApplication::applicationVersion(), marker);
    const QString program = m_dir->write(QStringLiteral("main-program"), script.toUtf8());
    QVERIFY(QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner));
    QVERIFY(configureMainProgram(program));
    QVERIFY(control({{"cmd", "configd.setCentralProtection"}, {"on", false}}));

    // Reads the marker again at each call, as another process is adding to it.
    const auto lines = [&] { return orvtest::readAll(marker).split('\n'); };
    const auto count = [&](const QByteArray& start) {
        const QList<QByteArray> all = lines();
        return int(std::count_if(all.cbegin(), all.cend(), [&](const QByteArray& l) { return l.startsWith(start); }));
    };
    // The main programs started are ended as a signal ends them.
    const auto endStarted = qScopeGuard([&] {
        int started = 0;
        for (const QByteArray& line : lines()) {
            if (line.startsWith("started ")) {
                ++started;
                // "started " is eight characters long, so what follows is the process id: "started
                // 4711" gives 4711.
                orvtest::sendSignal(line.mid(8).toLongLong(), SIGTERM);
            }
        }
        // Waits until there are as many "ended" lines as programs signalled, so that none of them
        // is still writing to the store or the folder in the next test.
        if (!QTest::qWaitFor([&] { return count("ended") == started; }, orvtest::scaledMs(20000)))
            qWarning() << "A main program's stand-in did not end:" << lines();
    });

    orvtest::LogCapture log(QStringLiteral("*.debug=false\nSCHEDULE.debug=true"));
    auto agent = makeAgent();
    Inventory* inventory = agent->inventory();
    ScheduleModel* schedule = inventory->scheduleModel();
    QTRY_VERIFY(inventory->connectionManager()->isConfigdConnected());
    QTRY_VERIFY(inventory->installedAppsModel()->isCorvelInstalled()); // the central-protection state is in
    QVERIFY(!inventory->cxModel()->centralProtectionOn());

    auto* watch = agent->findChild<SettingsFileWatch*>();
    QVERIFY(watch);
    // In place before the program can start, so the change it makes to the file is counted.
    QSignalSpy told(watch, &SettingsFileWatch::changed);
    const QDateTime before = QDateTime::currentDateTime();
    schedule->checkSchedule();
    // Waited for with the event loop held: neither the file's change nor
    // the bus's call reaches the agent before its next check.
    QDeadlineTimer deadline(orvtest::programStartMs());
    // Sleeping instead of using QTRY keeps events from being handled in this thread; QTRY would
    // run them and let the news of the change through.
    while (count("recorded") == 0 && !deadline.hasExpired())
        QThread::msleep(10);
    QVERIFY2(count("recorded") == 1, lines().join('\n').constData());
    // Nobody has told the agent yet, so it can know of the run only by looking into the store
    // during the check itself.
    schedule->checkSchedule();
    QCOMPARE(log.joined().count(QStringLiteral("Start scheduled scan: Open")), 1);
    QVERIFY(schedule->lastScan() >= before.addSecs(-1));
    // Once the file's change has been told too.
    QTRY_VERIFY(told.count() >= 1);
    schedule->checkSchedule();
    QCOMPARE(log.joined().count(QStringLiteral("Start scheduled scan: Open")), 1);
    QCOMPARE(count("started"), 1);
    // The agent's own idea of the last run and the stored one agree in the end, so the next due
    // time is reckoned from the same moment on both sides.
    QCOMPARE(schedule->lastScan(), Settings().value(Settings::ScheduleLastDateTime, Settings::Scan).toDateTime());
}

// The second row shows that a threat does give a notice when another setting is changed the same
// way, so the missing notice in the first is due to its key.
void tst_Agent::windowsChangeFollowedWithoutTheBus_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("noticeShown");
    QTest::newRow("popup notices off") << "ShowNotifications" << false;
    QTest::newRow("control: sounds off, popup notices on") << "PlaySound" << true;
}

// The window switches a setting off: another program writes the store and
// tells nobody (no bus between them). The agent follows the file: a threat
// then shows its notice or not by the new value.
void tst_Agent::windowsChangeFollowedWithoutTheBus()
{
    QFETCH(QString, key);
    QFETCH(bool, noticeShown);
    const Settings::Key changed = key == QLatin1String("PlaySound") ? Settings::PlaySound : Settings::ShowNotifications;
    auto agent = makeAgent();
    Inventory* inventory = agent->inventory();
    Settings* settings = inventory->settings();
    // The threat given below is told only to a subscriber, so the subscription has to stand first.
    QTRY_COMPARE(inventory->agentThreatsModel()->state(), AgentThreatsModel::Connected);
    // Both settings are on by default. Were they off already, the later wait for "false" would
    // succeed without any change.
    QVERIFY(settings->value(changed, Settings::General).toBool());
    QVERIFY(inventory->soundManager()->isEnabled());

    QProcess window;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Cuts the writer off from the test's bus, which leaves the file as the one way for the change
    // to reach the agent.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + m_dir->filePath(QStringLiteral("no-bus")));
    window.setProcessEnvironment(env);
    window.start(orvtest::programPath(QStringLiteral("orv-settingsholder")),
                 {QCoreApplication::organizationName(), QCoreApplication::applicationVersion(), "General", key, "false"});
    // Ends the writer on every way out, also when a check below fails.
    const auto endWindow = qScopeGuard([&] { orvtest::endProcess(window); });
    QVERIFY(window.waitForStarted(orvtest::programStartMs()));
    QByteArray said;
    // The output can come in pieces, so it is collected before it is searched. The second
    // condition ends the wait early if the writer has died, and the check below then shows what it
    // said.
    QTRY_VERIFY_WITH_TIMEOUT((said += window.readAllStandardOutput()).contains("written")
                                 || window.state() != QProcess::Running,
                             orvtest::programStartMs());
    QVERIFY2(said.startsWith("written"), said.constData());

    // Taken up from the file, bus or no bus.
    QTRY_VERIFY_WITH_TIMEOUT(!settings->value(changed, Settings::General).toBool(), orvtest::scaledMs(10000));
    // Changing PlaySound must turn the sound manager off, while changing ShowNotifications must
    // leave it on.
    QCOMPARE(inventory->soundManager()->isEnabled(), changed != Settings::PlaySound);

    QSignalSpy detected(inventory->agentThreatsModel(), &AgentThreatsModel::threatDetected);
    QSignalSpy shown(agent->notificationsManager(), &NotificationsManager::showNotification);
    QVERIFY(control({{"cmd", "fcheck.injectDetection"}, {"path", "/home/user/eicar.com"}, {"name", "EICAR Test"}}));
    QTRY_COMPARE(detected.count(), 1);
    // The first notice of a burst goes out as the threat comes.
    QCOMPARE(shown.count(), noticeShown ? 1 : 0);
}

// Row 0 leaves the folders alone and shows the plain case; the others take away one or two levels,
// so that the watch loses its folder and then that folder's parent too.
void tst_Agent::fileWatchFollowsItsFolderMadeAnew_data()
{
    // How many folders, from the file's own up, are removed and made again.
    QTest::addColumn<int>("removed");
    QTest::newRow("control: the file written again") << 0;
    QTest::newRow("its folder removed and made again") << 1;
    QTest::newRow("its folder and the one above it removed and made again") << 2;
}

// The settings file's watch, its folder removed while it runs: the removal
// is told (the file is gone), and so are the file written anew in the
// folder made again, and every change after it, for the rest of the run.
void tst_Agent::fileWatchFollowsItsFolderMadeAnew()
{
    QFETCH(int, removed);
    const QString file = m_dir->filePath(QStringLiteral("config/orvane/settings/orvane-gui.conf"));
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    // The file exists before the watch is made, so the first change told is one the test makes.
    m_dir->write(QStringLiteral("config/orvane/settings/orvane-gui.conf"), "[General]\nShowNotifications=true\n");
    SettingsFileWatch watch(file);
    QSignalSpy told(&watch, &SettingsFileWatch::changed);
    // Told, and new to the watch (each change here makes another file).
    const auto toldOfNew = [&] {
        return QTest::qWaitFor([&] { return told.count() > 0; }, orvtest::scaledMs(5000)) && (told.clear(), true)
               && watch.take();
    };
    QString top = QFileInfo(file).path();
    // Starts from the file's own folder, so one step fewer than `removed` is taken: with 1 the
    // "settings" folder goes, with 2 the "orvane" folder above it and "settings" with it.
    for (int i = 1; i < removed; ++i)
        top = QFileInfo(top).path();
    if (removed > 0) {
        QVERIFY(QDir(top).removeRecursively());
        // The removal has to be told and taken before the folder is made again, or it could run
        // together with the new file into one change.
        QVERIFY(toldOfNew());
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    }
    m_dir->write(QStringLiteral("config/orvane/settings/orvane-gui.conf"), "[General]\nShowNotifications=false\n");
    QVERIFY(toldOfNew());
    // Watched from then on.
    m_dir->write(QStringLiteral("config/orvane/settings/orvane-gui.conf"),
                 "[General]\nShowNotifications=false\nPlaySound=false\n");
    // This second change shows that the watch has taken hold of the new file and did not just
    // notice its appearance.
    QVERIFY(toldOfNew());
}

// Hands reports straight to the handler, with no service or connection involved, so the mixture of
// reports and their order are exactly those written here.
void tst_Agent::statusReportsReachTheirModels()
{
    Inventory inventory(m_setup);
    AgentConfigdResponseHandler handler(&inventory);
    QSignalSpy corvel(inventory.corvelModel(), &CorvelModel::stateChanged);
    QSignalSpy cx(inventory.cxModel(), &CXModel::cxStateChanged);
    QSignalSpy installed(inventory.installedAppsModel(), &InstalledAppsModel::corvelInstalledChanged);

    google::protobuf::RepeatedPtrField<ov::AppInfo> infos;
    ov::AppInfo* own = infos.Add();
    own->set_app(ov::APP_CONFIGD);
    own->MutableExtension(ov::root_info)->add_installed_app()->set_app(ov::APP_LINUX_CORVEL);
    ov::AppInfo* agent = infos.Add();
    agent->set_app(ov::APP_CXAGENT);
    agent->MutableExtension(ov::cxagent_info)->add_log()->set_connected_ok(true);
    // The state is worked out from the setting to start as well as from the report. It is set here
    // so that it matches the `true` given to computeState below.
    inventory.corvelModel()->setStart(true);
    ov::AppInfo* monitor = infos.Add();
    monitor->set_app(ov::APP_LINUX_CORVEL);
    monitor->set_pid(42);
    // A second report of the daemon's own, without the list, is not looked at.
    infos.Add()->set_app(ov::APP_CONFIGD);
    // All four reports go in with one call, as parts of one notification.
    handler.onAppInfoNotification(infos);
    // One signal for the two reports of the daemon: the second, without a list, did not clear what
    // the first had set.
    QCOMPARE(installed.count(), 1);
    QVERIFY(inventory.installedAppsModel()->isCorvelInstalled());
    QCOMPARE(cx.count(), 1);
    QCOMPARE(inventory.corvelModel()->state(), CorvelModel::computeState(true, *monitor));

    // The daemon's own report without the list leaves the components as they are.
    infos.Clear();
    infos.Add()->set_app(ov::APP_CONFIGD);
    handler.onAppInfoNotification(infos);
    QVERIFY(inventory.installedAppsModel()->isCorvelInstalled());
    // No signal either: leaving the list out is not taken as a change.
    QCOMPARE(installed.count(), 1);
}

// What the notices are made of reaches the agent's models from the services:
// a threat the file-check daemon records, a scan the central server orders,
// a blocked download, an administrator message with its picture, and the
// acceptance by the central protection server, told once across a restart of
// the services and its departure after it.
void tst_Agent::noticeModelsFollowTheServices()
{
    m_setup.dataLocation = m_dir->filePath(QStringLiteral("agent-data"));
    auto agent = makeAgent();
    Inventory* inventory = agent->inventory();
    QStringList told;
    // Refers to the list, while the handlers below hold copies of this lambda; all of them
    // therefore write to the same list.
    const auto note = [&told](const QString& line) { told << line; };
    connect(inventory->agentThreatsModel(), &AgentThreatsModel::threatDetected, this,
            [=](const QString& object, const QString& threat) { note("threat " + object + " " + threat); });
    connect(inventory->scanModel(), &ScanModel::cxScanStarted, this,
            [=](ov::CxscanType type) { note(QStringLiteral("scan started %1").arg(type)); });
    connect(inventory->scanModel(), &ScanModel::cxScanFinished, this,
            [=](ov::CxscanType type) { note(QStringLiteral("scan finished %1").arg(type)); });
    connect(inventory->agentIncidentsModel(), &AgentIncidentsModel::netIncident, this,
            [=](const ov::HttpBlock& block) { note("web " + QString::fromStdString(block.url())); });
    QString picture;
    connect(inventory->adminMessagesModel(), &AdminMessagesModel::adminMessage, this,
            [&, note](const QString& title, const QString& content, const QString&, const QString&,
                      const QString& image) {
                note("message " + title + ": " + content);
                picture = image;
            });
    connect(inventory->agentCxModel(), &AgentCxModel::cxConnected, this,
            [=](const QString& server) { note("accepted by " + server); });
    connect(inventory->agentCxModel(), &AgentCxModel::cxDisconnected, this,
            [=](const QString& server) { note("left " + server); });

    QTRY_COMPARE(told, QStringList{"accepted by cx.example:2193"});
    // The subscription must stand before the detection is injected, since only a connected
    // subscriber is told of it.
    QTRY_COMPARE(inventory->agentThreatsModel()->state(), AgentThreatsModel::Connected);
    told.clear();

    QVERIFY(control({{"cmd", "fcheck.injectDetection"}, {"path", "/home/user/eicar.com"}, {"name", "EICAR Test"}}));
    QTRY_COMPARE(told, QStringList{"threat /home/user/eicar.com EICAR Test"});
    QVERIFY(control({{"cmd", "fcheck.startForeignTask"}, {"paths", QJsonArray{"/nowhere"}}, {"type", "CXSCAN_FULL"}}));
    QTRY_COMPARE(told.mid(1), (QStringList{QStringLiteral("scan started %1").arg(ov::CXSCAN_FULL),
                                          QStringLiteral("scan finished %1").arg(ov::CXSCAN_FULL)}));
    QVERIFY(control({{"cmd", "configd.pushIncidents"},
                     {"incidents", QJsonArray{"origin: APP_GATED origin_pid: 7 http_block { url: "
                                              "'http://bad.example/x' direction: RESPONSE bytes_passed_over: 512 }"}}}));
    // value() gives an empty string while the list is still too short, so it can be polled. Index
    // 3 follows the threat at 0 and the scan's two lines at 1 and 2.
    QTRY_COMPARE(told.value(3), QStringLiteral("web http://bad.example/x"));
    // Need not be a valid picture: it is compared byte for byte with the saved file, so the test
    // covers the way from base64 to the disk and no image decoding.
    const QByteArray image("BM fake picture");
    QVERIFY(control({{"cmd", "cxagent.adminMessages"},
                     {"admin_messages", QJsonArray{QJsonObject{{"acquisition_time", 77},
                                                               {"message", "Backup tonight"},
                                                               {"logotype_text", "IT desk"},
                                                               {"logotype_bmp_file", QString(image.toBase64())}}}}}));
    QTRY_COMPARE(told.value(4), QStringLiteral("message IT desk: Backup tonight"));
    QFile saved(picture);
    QVERIFY2(saved.open(QIODevice::ReadOnly), qPrintable(picture));
    QCOMPARE(saved.readAll(), image);
    QVERIFY(picture.startsWith(m_setup.dataLocation + QStringLiteral("/admin_images/")));
    // Exactly the five events asked for, with nothing told twice.
    QCOMPARE(told.size(), 5);
    told.clear();

    // The services restart: the daemon's absence is no departure, and the
    // server that accepts the computer again is no news.
    QSignalSpy back(inventory->connectionManager(), &AgentConnectionManager::configDConnected);
    m_host.reset();
    // Waits until the agent has noticed the loss, so that the states awaited after the restart are
    // new ones and not those from before.
    QTRY_COMPARE(inventory->agentThreatsModel()->state(), AgentThreatsModel::Disconnected);
    startServices();
    QTRY_COMPARE(back.count(), 1);
    QTRY_COMPARE(inventory->cxModel()->state(), CentralProtectionState::Accepted);
    QTRY_COMPARE(inventory->agentThreatsModel()->state(), AgentThreatsModel::Connected);
    // The stand-in repeats its held messages to a new subscriber: shown once.
    QTRY_VERIFY(service("cxagent")->requestCount(QStringLiteral("SUBSCRIBE_TO_ADMIN_MESSAGES")) == 1);
    // Sent to the new host with the same time and text as before. The agent must know it again
    // although the connection and the service are new ones.
    QVERIFY(control({{"cmd", "cxagent.adminMessages"},
                     {"admin_messages", QJsonArray{QJsonObject{{"acquisition_time", 77},
                                                               {"message", "Backup tonight"}}}}}));
    QVERIFY(orvtest::expectNothingFor(200, [&] { return !told.isEmpty(); }));
    // One threat subscription per connection: a second would reopen the
    // database and drop what was notified in between.
    QCOMPARE(service("fcheck")->requestCount(QStringLiteral("SUBSCRIBE_TO_THREATS")), 1);

    QVERIFY(control({{"cmd", "configd.setCentralProtection"}, {"on", false}}));
    // Turned off by the daemon this time, not lost with it, so now the departure is told, and the
    // list holds nothing else since it was cleared.
    QTRY_COMPARE(told, QStringList{"left cx.example:2193"});
}

// A variable that is set but empty must count as not set, and not lead the agent to a socket
// without a name.
void tst_Agent::emptyPublicSocketMeansTheSuitesOwn()
{
    orvtest::setEnv("ORV_PUBLIC_SOCKET", QByteArray());
    Inventory inventory(m_setup);
    QLocalSocket* socket = inventory.connectionManager()->configdLink()->socket();
    QString tried;
    // The address is noted as the attempt begins, so the outcome of the attempt does not matter:
    // no service has to listen at the standard path.
    connect(socket, &QLocalSocket::stateChanged, this, [&](QLocalSocket::LocalSocketState state) {
        if (state == QLocalSocket::ConnectingState)
            tried = socket->serverName();
    });
    inventory.connectionManager()->connectToConfigd();
    QTRY_COMPARE(tried, QStringLiteral("/var/run/.orvanix.public"));
}

ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_Agent)
#include "tst_agent.moc"
