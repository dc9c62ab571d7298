// The connection manager in dependent mode, built by the inventory, against
// scripted services on real local sockets: the handshake and what follows it,
// losses and reconnection, the file-check and agent discovery, broken frames,
// elevation and the token, and the revocation at shutdown.
#include "core/settings.h"
#include "ipc/configdipclink.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "ipc/privilegesmodel.h"
#include "tests/support/environment.h"
#include "tests/support/expectnothing.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/framedtestpeer.h"
#include "tests/support/logcapture.h"

#include "configd_public_ipc.pb.h"
#include "cxagent_client_ipc.pb.h"
#include "fcheck_client_ipc.pb.h"
#include "generic_appinfo.pb.h"
#include "linux_gui_config.pb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include <sys/stat.h>

#include <memory>
#include <unistd.h>

using namespace std::chrono_literals;
using orvtest::FramedTestPeer;
using Request = ov::Public2ConfigdMessage;
using Answer = ov::Configd2PublicMessage;

namespace {

// Handed to the manager as its retry interval in every Program. Quiet checks wait three of these
// periods, 300 ms, so a retry still running would show up within them.
constexpr int kRetryMs = 100;

// The three services, scripted: the configuration daemon answers the
// handshake, names the other two sockets and hands out a token.
struct Services
{
    // Each test sets the fields below before the request they affect, because the script reads
    // them as each request arrives, not when it is installed.
    FramedTestPeer configd;
    FramedTestPeer fcheck;
    FramedTestPeer cxagent;
    quint32 revision = 7;
    bool notify = true;
    int fcErrorsLeft = 0;
    // The explicit length of 8 keeps the leading zero byte, which a plain C string would end at.
    // Zero, line feed and a non-ASCII byte show up any text handling on the token's way.
    std::string token = std::string("\0tok\nen\xff", 8);

    // The sockets listen before the path goes into the environment, and this object must exist
    // before the manager's first attempt, which looks the path up there. The script captures this,
    // so a Services object has to stay where it was built.
    Services()
    {
        configd.listen();
        fcheck.listen();
        cxagent.listen();
        orvtest::setEnv("ORV_PUBLIC_SOCKET", QFile::encodeName(configd.path()));
        configd.setScript([this](const QByteArray& body) { return answer(body); });
    }

    // Turns one request body into the frames to send back. An empty list means silence, which is
    // what the announcement, the other subscriptions and the START requests get.
    QList<FramedTestPeer::Answer> answer(const QByteArray& body)
    {
        Request request;
        // The partial parse accepts a message whose required fields are unset, so the tag can
        // still be examined.
        request.ParsePartialFromArray(body.constData(), body.size());
        Answer reply;
        switch (request.tag()) {
        case Request::SUBSCRIBE_TO_CONFIG:
            // With notify off the socket is connected but the handshake stays open, since the
            // first notification is what completes it.
            if (!notify)
                return {};
            reply.set_tag(Answer::CONFIG_NOTIFICATION);
            // The component is echoed, so this one case serves both the opening subscription to
            // 200 and the later ones in the announcement.
            reply.mutable_config()->set_app(request.app());
            if (request.app() == ov::APP_LINUX_GUI)
                reply.mutable_config()->MutableExtension(ov::linux_gui_config)->set_check_archives(true);
            // The manager repeats this number in its announcement, which lets a test tell which
            // notification completed the handshake.
            reply.set_config_revision(revision);
            break;
        case Request::GET_FCHECK_REQUEST:
            reply.set_tag(Answer::GET_FCHECK_RESPONSE);
            // Counts down the refusals: with 2, the first and second requests get the error and
            // the third gets the path.
            if (fcErrorsLeft > 0) {
                --fcErrorsLeft;
                reply.mutable_error()->set_code(ov::EC_NO_FILE_CHECK);
            } else {
                // The path is looked up per request and encoded as a file name, the form in which
                // the daemon would send it as bytes.
                reply.set_socket_path(QFile::encodeName(fcheck.path()).toStdString());
            }
            break;
        case Request::GET_CXAGENT_REQUEST:
            reply.set_tag(Answer::GET_CXAGENT_RESPONSE);
            reply.set_socket_path(QFile::encodeName(cxagent.path()).toStdString());
            break;
        case Request::AUTH_REQUEST:
            reply.set_tag(Answer::AUTH_RESPONSE);
            reply.set_token(token);
            break;
        case Request::REVOKE_TOKEN_REQUEST:
            reply.set_tag(Answer::REVOKE_TOKEN_RESPONSE);
            break;
        default:
            return {};
        }
        return {{FramedTestPeer::frame(reply)}};
    }

    // What reached the daemon, as tag names; configuration subscriptions
    // carry their component ("SUBSCRIBE_TO_CONFIG 201").
    QStringList configdTags() const
    {
        // Rebuilt from the recorded frames at each call, so a QTRY check that calls this sees
        // requests that arrived in the meantime.
        QStringList tags;
        for (const Request& r : configd.envelopes<Request>()) {
            QString tag = QString::fromStdString(Request::MessageTag_Name(r.tag()));
            // The component number is needed to tell the handshake's subscription, 200, from those
            // that follow the announcement.
            if (r.tag() == Request::SUBSCRIBE_TO_CONFIG)
                tag += QStringLiteral(" %1").arg(int(r.app()));
            tags << tag;
        }
        return tags;
    }
    QStringList fcheckTags() const
    {
        QStringList tags;
        for (const fc::ClientMessage& m : fcheck.envelopes<fc::ClientMessage>())
            tags << QString::fromStdString(fc::ClientMessage::ClientMessageTag_Name(m.tag()));
        return tags;
    }
    QStringList cxagentTags() const
    {
        QStringList tags;
        for (const cx::ClientMessage& m : cxagent.envelopes<cx::ClientMessage>())
            tags << QString::fromStdString(cx::ClientMessage::ClientMessageTag_Name(m.tag()));
        return tags;
    }
};

// The program's announcement and subscriptions after every handshake.
const QStringList kAnnouncement{
    "MY_APPINFO_NOTIFICATION", "SUBSCRIBE_TO_APPINFO", "SUBSCRIBE_TO_STAT", "SUBSCRIBE_TO_UPDATE",
    "SUBSCRIBE_TO_CONFIG 201", "SUBSCRIBE_TO_CONFIG 1", "SUBSCRIBE_TO_CONFIG 44", "SUBSCRIBE_TO_CONFIG 42",
    "SUBSCRIBE_TO_CONFIG 4", "SUBSCRIBE_TO_CONFIG 41", "SUBSCRIBE_TO_CONFIG 203", "SUBSCRIBE_TO_CONFIG 7",
    "SUBSCRIBE_TO_CONFIG 5", "SUBSCRIBE_TO_INCIDENTS",
};

// Every signal of the manager, in order.
struct Events
{
    QStringList list;
    // The connections have no context object, so they last until the manager is destroyed. The
    // recorder must therefore outlive the manager and must not move, as the lambdas hold its
    // address.
    explicit Events(ConnectionManager* cm)
    {
        // Builds one slot per signal name. The name is copied into the slot, because the argument
        // is gone by the time the signal fires.
        const auto add = [this](const QString& e) { return [this, e] { list << e; }; };
        QObject::connect(cm, &ConnectionManager::configDConnected, add("configDConnected"));
        QObject::connect(cm, &ConnectionManager::configDDisconnected, add("configDDisconnected"));
        QObject::connect(cm, &ConnectionManager::fileCheckConnected, add("fileCheckConnected"));
        QObject::connect(cm, &ConnectionManager::fileCheckDisconnected, add("fileCheckDisconnected"));
        QObject::connect(cm, &ConnectionManager::cxAgentConnected, add("cxAgentConnected"));
        QObject::connect(cm, &ConnectionManager::cxAgentDisconnected, add("cxAgentDisconnected"));
        QObject::connect(cm, &ConnectionManager::rootIsNotSocketOwner, add("rootIsNotSocketOwner"));
        // The new state is part of the entry: root(1) when privileges are gained, root(0) when
        // they are reported gone.
        QObject::connect(cm, &ConnectionManager::rootConnectionChanged,
                         [this](bool root) { list << QStringLiteral("root(%1)").arg(int(root)); });
    }
    int count(const QString& e) const { return list.count(e); }
};

// Makes the next settings store see a first run, or not.
void setFirstRun(bool firstRun)
{
    // An old version in the store is what makes a first run: 1.0 differs from the version
    // initTestCase sets. With false nothing is written and the store stays as it was found.
    Settings settings;
    if (firstRun)
        settings.setValue(QStringLiteral("1.0"), Settings::Version, Settings::Private);
}

// One run of the program, from the inventory's start to its end. Building it connects nothing: the
// test calls connectToConfigd itself, once its services are scripted.
struct Program
{
    std::unique_ptr<ModelInventory> inventory = std::make_unique<ModelInventory>();
    // Belongs to what the inventory built, so it must not be used after the inventory is reset.
    ConnectionManager* cm = nullptr;
    std::unique_ptr<Events> events;

    // Members are destroyed in reverse order, which would free the events first. Resetting the
    // inventory here lets signals sent during its shutdown still find a live recorder.
    ~Program() { inventory.reset(); }

    explicit Program(bool cxMode = false)
    {
        inventory->init(false);
        cm = inventory->connectionManager();
        // Set before any connection attempt, so that all the retries a test waits for run at the
        // short period.
        cm->setRetryInterval(std::chrono::milliseconds(kRetryMs));
        cm->setCxAgentEnabled(cxMode);
        // Attached last: signals sent while the inventory starts or the mode is set are not
        // recorded, and each test begins with an empty list.
        events = std::make_unique<Events>(cm);
    }
};

// The effective user counts, because it is the one that owns the sockets this process creates. The
// elevation tests depend on that owner.
bool isRoot()
{
    return ::geteuid() == 0;
}

} // namespace

// Qt Test runs initTestCase first, then the slots in the order declared, those with a _data
// partner once per row. Each test creates its Services before its Program, so the program is torn
// down while the sockets it talks to still exist.
class tst_ConnectionManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void handshake_data();
    void handshake();
    void socketDropsBeforeFirstNotification();
    void lossAndReconnection();
    void heldBackSettingsSavedAtReconnection();
    void fileCheckRefusedThenReached();
    void centralProtectionMode();
    void brokenFrameDropsOnlyItsLink_data();
    void brokenFrameDropsOnlyItsLink();
    void elevationRefused_data();
    void elevationRefused();
    void elevationAndRevocationAtShutdown();
    void tokenHandedInKeepsEveryByte();
};

void tst_ConnectionManager::initTestCase()
{
    // Has to be set before the first Program and has to differ from the 1.0 of setFirstRun, or no
    // first run would be seen. The saved settings are later compared with it too.
    QCoreApplication::setApplicationVersion(QStringLiteral("11.1.17.2602261603"));
}

void tst_ConnectionManager::handshake_data()
{
    // The two flags are independent: firstRun adds the START requests in front of the handshake,
    // cxMode the request for the agent at its end.
    QTest::addColumn<bool>("firstRun");
    QTest::addColumn<bool>("cxMode");

    QTest::newRow("first run") << true << false;
    QTest::newRow("later run") << false << false;
    QTest::newRow("central protection") << false << true;
}

void tst_ConnectionManager::handshake()
{
    QFETCH(bool, firstRun);
    QFETCH(bool, cxMode);
    setFirstRun(firstRun);
    Services services;
    Program program(cxMode);
    // The settings file as the program's start left it.
    const QByteArray settingsFile = QFile::encodeName(program.inventory->settings()->fileName());
    // The inode changes if the file is replaced by a new one, the modification time if it is
    // written in place, so either way of saving is noticed.
    const auto identity = [&] {
        // Zeroed, so that a missing file compares as (0, 0) and its later creation counts as a
        // write.
        struct stat info = {};
        ::stat(settingsFile.constData(), &info);
        // Seconds and nanoseconds make one number. The cast comes before the multiplication, as
        // the product, around 1.7e18, needs 64 bits.
        return std::make_pair(info.st_ino, qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec);
    };
    const auto settingsWritten = identity();

    // Nothing happens before the first call.
    QVERIFY(orvtest::expectNothingFor(50, [&] { return services.configd.connectionCount() != 0; }));

    program.cm->connectToConfigd();
    // The file-check link comes last in the plain handshake, so by then its request, and
    // everything sent before it, has reached the daemon.
    QTRY_VERIFY(program.cm->isFileCheckConnected());
    if (cxMode)
        QTRY_COMPARE(program.events->count("cxAgentConnected"), 1);

    // The whole conversation is compared, so an extra, missing or misplaced request fails. With
    // the 14 announcement entries a first run gives 18 requests, a later run 16, and central
    // protection 17.
    QStringList expected;
    if (firstRun)
        expected << "START_GATE_REQUEST" << "START_CORVEL_REQUEST";
    expected << "SUBSCRIBE_TO_CONFIG 200" << kAnnouncement << "GET_FCHECK_REQUEST";
    if (cxMode)
        expected << "GET_CXAGENT_REQUEST";
    QCOMPARE(services.configdTags(), expected);
    QVERIFY(!Settings().value(Settings::FirstRun, Settings::General).toBool());
    // Only a first run writes the settings file: a later connection
    // rewrites nothing.
    if (!firstRun)
        QVERIFY(identity() == settingsWritten);

    // The announcement carries the revision of the notification that
    // completed the handshake.
    const Request announcement = services.configd.envelopes<Request>().at(firstRun ? 3 : 1);
    // Counting from zero, the announcement is at 1, right after the subscription to 200. On a
    // first run the two START requests come before both, which moves it to 3.
    QCOMPARE(int(announcement.appinfo().app()), int(ov::APP_LINUX_GUI));
    QCOMPARE(announcement.appinfo().pid(), int(QCoreApplication::applicationPid()));
    QCOMPARE(announcement.appinfo().config_revision(), 7u);
    QCOMPARE(announcement.appinfo().GetExtension(ov::generic_info).uid(), ::getuid());

    // Waited for, because the manager can report the link as connected before the peer has read
    // the subscriptions.
    QTRY_COMPARE(services.fcheckTags(),
                 (QStringList{"SUBSCRIBE_TO_SCAN_INFO", "SUBSCRIBE_TO_THREATS", "SUBSCRIBE_TO_QUARANTINE"}));
    if (cxMode)
        QTRY_COMPARE(services.cxagentTags(), QStringList{"SUBSCRIBE_TO_SHOW_NOTIFICATIONS"});

    // A later notification is news for the models, not a new handshake.
    Answer again;
    again.set_tag(Answer::CONFIG_NOTIFICATION);
    again.mutable_config()->set_app(ov::APP_LINUX_GUI);
    again.set_config_revision(8);
    // Counted before the notification goes out, so that even an immediate reply to it would be
    // seen as a change.
    const int sent = services.configd.received().size();
    services.configd.send(again);
    QVERIFY(orvtest::expectNothingFor(3 * kRetryMs, [&] { return services.configd.received().size() != sent; }));
    QCOMPARE(program.events->count("configDConnected"), 1);
    QCOMPARE(program.events->count("configDDisconnected"), 0);
}

void tst_ConnectionManager::socketDropsBeforeFirstNotification()
{
    Services services;
    // Keeps the first connection from completing its handshake.
    services.notify = false;
    Program program;

    program.cm->connectToConfigd();
    // Waits for the subscription to arrive, so that the drop falls between the request and its
    // answer.
    QVERIFY(services.configd.waitForReceived(1));
    services.configd.abortClient();
    // The loss is reported although configDConnected was never sent: a connected socket alone does
    // not count as a connection.
    QTRY_COMPARE(program.events->count("configDDisconnected"), 1);
    QVERIFY(!program.cm->isConfigdConnected());

    services.notify = true;
    QTRY_VERIFY(program.cm->isFileCheckConnected());
    // One socket dropped and one completed, yet a single configDConnected and a single
    // announcement: both wait for the notification.
    QCOMPARE(services.configd.connectionCount(), 2);
    QCOMPARE(program.events->count("configDConnected"), 1);
    QCOMPARE(services.configdTags().count("MY_APPINFO_NOTIFICATION"), 1);
}

void tst_ConnectionManager::lossAndReconnection()
{
    Services services;
    Program program;
    program.cm->connectToConfigd();
    QTRY_VERIFY(program.cm->isFileCheckConnected());
    // Gives the manager a token without going through the daemon, so that its loss can be observed
    // below without needing root.
    program.cm->onPrivilegesReceived(QByteArray("token"));
    QVERIFY(program.cm->hasPrivileges());
    program.events->list.clear();

    // Debug output is switched off by the rule; the check below counts warnings only.
    orvtest::LogCapture log(QStringLiteral("*.debug=false"));
    // Listening stops before the client is dropped, otherwise the first retry would be accepted
    // and there would be no outage.
    services.configd.stopListening();
    services.configd.abortClient();
    // Three reports are the loss itself and at least two failed attempts. The count is a minimum,
    // since the retries go on while the test looks.
    QTRY_VERIFY(program.events->count("configDDisconnected") >= 3);
    // The token goes with the daemon; every failed attempt says so again.
    QVERIFY(!program.cm->hasPrivileges());
    // The order matters to receivers: privileges are already gone when the disconnection is
    // announced.
    QCOMPARE(program.events->list.mid(0, 2), (QStringList{"root(0)", "configDDisconnected"}));
    QCOMPARE(program.events->count("root(0)"), program.events->count("configDDisconnected"));
    // The file-check daemon is not the configuration daemon's to drop.
    QVERIFY(program.cm->isFileCheckConnected());
    // One warning for the outage, not one per attempt.
    QCOMPARE(log.count(QtWarningMsg), 1);

    // The daemon comes back elsewhere; the path is read at each attempt.
    services.configd.clearReceived();
    // Differs from the 7 of the first handshake, so an announcement repeating the old revision
    // would be caught.
    services.revision = 11;
    services.configd.listen();
    orvtest::setEnv("ORV_PUBLIC_SOCKET", QFile::encodeName(services.configd.path()));
    QTRY_COMPARE(program.events->count("configDConnected"), 1);
    // This is the last request of the handshake; waiting for it makes the list complete before it
    // is compared.
    QTRY_VERIFY(services.configdTags().contains("GET_FCHECK_REQUEST"));
    // The full announcement is sent again, since the restarted daemon knows nothing of the earlier
    // subscriptions. There are no START requests, which belong to a first run.
    QCOMPARE(services.configdTags(), QStringList{"SUBSCRIBE_TO_CONFIG 200"} + kAnnouncement
                                         + QStringList{"GET_FCHECK_REQUEST"});
    QCOMPARE(services.configd.envelopes<Request>().at(1).appinfo().config_revision(), 11u);

    // The retries have stopped.
    const int disconnects = program.events->count("configDDisconnected");
    QVERIFY(orvtest::expectNothingFor(
        3 * kRetryMs, [&] { return program.events->count("configDDisconnected") != disconnects; }));
}

// A first start that cannot write its settings (a full disk; the file-size
// limit here) keeps them; once there is room, the next connection to the
// daemon writes them, so that the program ended after it does not start the
// monitors again at its next start.
void tst_ConnectionManager::heldBackSettingsSavedAtReconnection()
{
    setFirstRun(true);
    Services services;
    const QStringList starts{"START_GATE_REQUEST", "START_CORVEL_REQUEST"};
    const auto startsSent = [&] {
        return services.configdTags().filter(QRegularExpression(QStringLiteral("^START_")));
    };
    // Declared outside the block, so the same program lives on after the file-size limit is
    // lifted.
    std::unique_ptr<Program> program;
    QString settingsFile;
    {
        // Less than the room the store asks for before it writes.
        const orvtest::FileSizeLimit full(60000);
        // Created under the limit, so the store already lacks room when the first run has
        // something to save.
        program = std::make_unique<Program>();
        settingsFile = program->inventory->settings()->fileName();
        program->cm->connectToConfigd();
        QTRY_COMPARE(program->events->count("configDConnected"), 1);
        // The monitors are started even though the settings could not be saved; only the record of
        // it is outstanding.
        QCOMPARE(startsSent(), starts);
        QVERIFY(!program->inventory->settings()->isWritten());
    }
    // Read straight from the file, past the program's own store, which holds newer values in
    // memory. The file still has the 1.0 from setFirstRun.
    QCOMPARE(QSettings(settingsFile, QSettings::IniFormat).value("Private/Version").toString(), QStringLiteral("1.0"));

    // Room again; the daemon restarts. Then the program ends.
    services.configd.abortClient();
    // The second connection of the same program is what triggers the save, so the program may only
    // end after it.
    QTRY_COMPARE(program->events->count("configDConnected"), 2);
    program.reset();
    // Still one pair in total: the reconnection did not start the monitors a second time.
    QCOMPARE(startsSent(), starts);

    // The next start is no first run.
    services.configd.clearReceived();
    program = std::make_unique<Program>();
    program->cm->connectToConfigd();
    QTRY_VERIFY(program->cm->isFileCheckConnected());
    QCOMPARE(startsSent(), QStringList());
    const QSettings saved(settingsFile, QSettings::IniFormat);
    QCOMPARE(saved.value("Private/Version").toString(), QCoreApplication::applicationVersion());
    QCOMPARE(saved.value("General/FirstRun").toString(), QStringLiteral("false"));
    struct stat info = {};
    QVERIFY(::stat(QFile::encodeName(settingsFile).constData(), &info) == 0);
    // The mask drops the file-type bits and keeps the permission and special bits. The rewritten
    // file must be readable and writable by its owner alone.
    QCOMPARE(info.st_mode & 07777, mode_t(0600));
}

void tst_ConnectionManager::fileCheckRefusedThenReached()
{
    Services services;
    // Two refusals, so that a retry which is itself refused is covered as well as the first one.
    services.fcErrorsLeft = 2;
    Program program;
    QCOMPARE(program.cm->fileCheckError(), 0);

    QElapsedTimer sinceConnect;
    sinceConnect.start();
    program.cm->connectToConfigd();
    QTRY_COMPARE(program.events->count("fileCheckDisconnected"), 1);
    // The code is the one the daemon sent in its refusal, and it stays until a connection succeeds
    // and sets it back to 0.
    QCOMPARE(program.cm->fileCheckError(), int(ov::EC_NO_FILE_CHECK));
    QTRY_VERIFY(program.cm->isFileCheckConnected());
    QCOMPARE(program.cm->fileCheckError(), 0);
    // Asked again after each refusal; the retry timer repeats until the
    // socket connects, so a loaded machine may ask once more meanwhile, but
    // never more than once a period (a coarse timer may tick 5% early) after
    // the first time.
    const int asked = services.configdTags().count("GET_FCHECK_REQUEST");
    // A period of 100 ms may be as short as 95. After 330 ms, for example, 330 / 95 gives 3 and
    // the limit is 5: the first request, three periods and one to spare.
    const qint64 most = 2 + sinceConnect.elapsed() / (kRetryMs * 95 / 100);
    QVERIFY2(asked >= 3 && asked <= most,
             qPrintable(QStringLiteral("asked %1 times, at most %2").arg(asked).arg(most)));
    // Exactly the two refusals; an extra request made while the socket was connecting reports no
    // disconnection.
    QCOMPARE(program.events->count("fileCheckDisconnected"), 2);

    // The manager may see its socket connected before the peer has accepted it, and abortClient
    // needs a client to drop.
    QVERIFY(services.fcheck.waitForClient());
    services.fcheck.abortClient();
    QTRY_COMPARE(program.events->count("fileCheckDisconnected"), 3);
    // A socket that simply goes away brings no code from the daemon, so the general error is
    // reported.
    QCOMPARE(program.cm->fileCheckError(), int(ov::EC_UNEXPECTED_ERROR));
    // Asked again, and back.
    QTRY_COMPARE(program.events->count("fileCheckConnected"), 2);
    QCOMPARE(program.cm->fileCheckError(), 0);
    QTRY_COMPARE(services.fcheck.connectionCount(), 2);
}

void tst_ConnectionManager::centralProtectionMode()
{
    Services services;
    Program program;
    program.cm->connectToConfigd();
    QTRY_VERIFY(program.cm->isFileCheckConnected());
    QVERIFY(!services.configdTags().contains("GET_CXAGENT_REQUEST"));

    // The second call changes nothing: the count below allows a single request to the daemon.
    program.cm->setCxAgentEnabled(true);
    program.cm->setCxAgentEnabled(true);
    QTRY_COMPARE(program.events->count("cxAgentConnected"), 1);
    QCOMPARE(services.configdTags().count("GET_CXAGENT_REQUEST"), 1);
    // The connection is counted by the peer, which may accept it a little after the manager's
    // signal.
    QTRY_COMPARE(services.cxagent.connectionCount(), 1);

    // Switched off: the agent goes and is not asked for again.
    program.cm->setCxAgentEnabled(false);
    QTRY_COMPARE(program.events->count("cxAgentDisconnected"), 1);
    // Both counts must stay at 1 for three retry periods, so neither a new request nor a
    // reconnection to the known path goes unnoticed.
    QVERIFY(orvtest::expectNothingFor(3 * kRetryMs, [&] {
        return services.configdTags().count("GET_CXAGENT_REQUEST") != 1 || services.cxagent.connectionCount() != 1;
    }));
}

void tst_ConnectionManager::brokenFrameDropsOnlyItsLink_data()
{
    QTest::addColumn<QString>("service");
    QTest::newRow("configuration daemon") << "configd";
    QTest::newRow("file check") << "fcheck";
    QTest::newRow("central-protection agent") << "cxagent";
}

void tst_ConnectionManager::brokenFrameDropsOnlyItsLink()
{
    QFETCH(QString, service);
    Services services;
    // All three links are up, so that each row can check the two it does not touch.
    Program program(true);
    program.cm->connectToConfigd();
    QTRY_VERIFY(program.cm->isFileCheckConnected());
    QTRY_COMPARE(program.events->count("cxAgentConnected"), 1);
    program.events->list.clear();

    FramedTestPeer* peer = service == "configd" ? &services.configd
                           : service == "fcheck" ? &services.fcheck
                                                 : &services.cxagent;
    const QString lost = service == "configd" ? "configDDisconnected"
                         : service == "fcheck" ? "fileCheckDisconnected"
                                               : "cxAgentDisconnected";
    const QString back = service == "configd" ? "configDConnected"
                         : service == "fcheck" ? "fileCheckConnected"
                                               : "cxAgentConnected";
    QVERIFY(peer->waitForClient());
    // frameBody puts a proper frame around the bytes, so only the message inside is unreadable.
    // The length is given as 11: three raw bytes and eight characters.
    peer->sendRaw(FramedTestPeer::frameBody(QByteArray("\xff\xff\xff garbage", 11)));
    // The return is awaited first. A loss has to come before it, so the loss can then be counted
    // without waiting.
    QTRY_COMPARE(program.events->count(back), 1);
    QCOMPARE(program.events->count(lost), 1);
    QTRY_COMPARE(peer->connectionCount(), 2);

    // Nobody else noticed.
    QStringList others = program.events->list;
    others.removeAll(lost);
    others.removeAll(back);
    // Losing the configuration daemon also reports the root state, as in lossAndReconnection; that
    // belongs to the broken link, not to the others.
    others.removeAll("root(0)");
    QCOMPARE(others, QStringList());
}

void tst_ConnectionManager::elevationRefused_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("never connected") << "unconnected";
    QTest::newRow("socket owned by another user") << "owner";
    QTest::newRow("root-owned socket, peer not root") << "peer";
}

void tst_ConnectionManager::elevationRefused()
{
    QFETCH(QString, situation);
    Services services;
    Program program;
    orvtest::LogCapture log;

    if (situation != "unconnected") {
        program.cm->connectToConfigd();
        QTRY_VERIFY(program.cm->isFileCheckConnected());
    }
    // As root the socket has to be given away first; for another user it already belongs to
    // someone who is not root. This happens after connecting, so it is the elevation that is
    // refused and not the connection.
    if (situation == "owner" && isRoot())
        QVERIFY(::chown(QFile::encodeName(services.configd.path()).constData(), 65534, 65534) == 0);
    if (situation == "peer") {
        if (!isRoot())
            QSKIP("needs a root-owned socket");
        // Replaces the check of the process at the other end by one that refuses, as the peer here
        // is this very process and would pass as root.
        program.cm->setElevationPeerCheck([](const QLocalSocket&) { return false; });
    }

    program.events->list.clear();
    const int sent = services.configd.received().size();
    program.cm->elevatePrivileges(QStringLiteral("admin"), QStringLiteral("secret"));
    // Compared without waiting: the refusal is signalled before elevatePrivileges returns.
    QCOMPARE(program.events->list, QStringList{"rootIsNotSocketOwner"});
    // The refusal has to come before anything is sent, so the login and password never reach the
    // socket.
    QVERIFY(orvtest::expectNothingFor(50, [&] { return services.configd.received().size() != sent; }));
    QVERIFY(!log.contains(QStringLiteral("secret")));
}

void tst_ConnectionManager::elevationAndRevocationAtShutdown()
{
    if (!isRoot())
        QSKIP("the daemon's socket must belong to root");
    Services services;
    Program program;
    orvtest::LogCapture log;
    program.cm->connectToConfigd();
    QTRY_VERIFY(program.cm->isFileCheckConnected());
    program.events->list.clear();

    program.cm->elevatePrivileges(QStringLiteral("admin"), QStringLiteral("secret"));
    // hasPrivileges turns true only after the daemon's answer, so by then the request is recorded
    // and is the last one.
    QTRY_VERIFY(program.cm->hasPrivileges());
    const Request auth = services.configd.envelopes<Request>().constLast();
    QCOMPARE(int(auth.tag()), int(Request::AUTH_REQUEST));
    QCOMPARE(int(auth.auth().origin()), int(ov::APP_LINUX_GUI));
    QCOMPARE(auth.auth().pid(), int(QCoreApplication::applicationPid()));
    // Byte for byte, zero and line-feed bytes included.
    QCOMPARE(program.cm->privilegesModel()->token(), services.token);
    // A single change of state, and no disconnection on the way.
    QCOMPARE(program.events->list, QStringList{"root(1)"});
    QVERIFY(program.cm->isPrivileged());

    // The revocation leaves before the sockets go.
    services.configd.clearReceived();
    // Only the inventory goes, while the recorder and the log capture stay. From here on
    // program.cm must not be used.
    program.inventory.reset();
    QVERIFY(services.configd.waitForReceived(1));
    // The list was cleared just before, so the first request in it is the first thing the shutdown
    // sent.
    const Request revoke = services.configd.envelopes<Request>().constFirst();
    QCOMPARE(int(revoke.tag()), int(Request::REVOKE_TOKEN_REQUEST));
    QCOMPARE(revoke.token(), services.token);
    QVERIFY(!log.contains(QStringLiteral("secret")));
}

// Covers the other way a token gets in, handed over by the caller. No connection is made, so this
// needs neither root nor a daemon.
void tst_ConnectionManager::tokenHandedInKeepsEveryByte()
{
    Services services;
    Program program;
    // Six bytes with a zero in the middle and one at the end, where a conversion through a C
    // string would cut it to "ab".
    const QByteArray token("ab\0cd\0", 6);
    program.cm->onPrivilegesReceived(token);
    QCOMPARE(QByteArray::fromStdString(program.cm->privilegesModel()->token()), token);
    QCOMPARE(program.events->list, QStringList{"root(1)"});

    // An empty array counts as no token: hasPrivileges turns false, and no further signal is sent.
    program.cm->onPrivilegesReceived(QByteArray());
    QVERIFY(!program.cm->hasPrivileges());
    QCOMPARE(program.events->list, QStringList{"root(1)"});
}

// The guiless main creates a QCoreApplication, which supplies the event loop for the sockets and
// timers without needing a display.
QTEST_GUILESS_MAIN(tst_ConnectionManager)
#include "tst_connectionmanager.moc"
