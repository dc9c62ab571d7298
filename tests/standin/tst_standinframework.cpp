// The stand-in framework: listening, the request record, fault injection,
// scenarios, control commands and tokens, driven through a small service of
// the file-check protocol.
#include "ipc/frame.h"
#include "standin/controlregistry.h"
#include "standin/controlserver.h"
#include "standin/faultplan.h"
#include "standin/scenario.h"
#include "standin/standinconnection.h"
#include "standin/standincontext.h"
#include "standin/standinservice.h"
#include "tests/support/expectnothing.h"
#include "tests/support/framedtestclient.h"
#include "tests/support/tempdir.h"

#include "application.pb.h"
#include "configd_public_ipc.pb.h"
#include "error.pb.h"
#include "fcheck_client_ipc.pb.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using orv::FaultRule;
using orv::StandinConnection;

namespace {

// Answers ENUMERATE_DISKS_REQUEST with ENUMERATE_DISKS_RESPONSE of the same
// serial (or the scripted error); ignores everything else.
class DiskService : public orv::StandinService
{
public:
    // The name given to the base class is also the service's peer name in the context and the
    // prefix of its control commands, such as disks.fault.
    explicit DiskService(orv::StandinContext* context, QObject* parent = nullptr)
        : StandinService(QStringLiteral("disks"), context, parent)
    {
    }
    // Seen from the service: the client's messages come in, the server's messages go out.
    const google::protobuf::Message& incomingPrototype() const override { return fc::ClientMessage::default_instance(); }
    const google::protobuf::Message& outgoingPrototype() const override { return fc::ServerMessage::default_instance(); }
    // The base class takes its part first, and only if that succeeds are the keys checked. A
    // misspelled key is thus an error that names it, not a setting silently ignored.
    bool applyScenario(const QJsonObject& section, const orv::Scenario& scenario, QString* error) override
    {
        return StandinService::applyScenario(section, scenario, error)
               && orv::onlyKnownKeys(section, baseScenarioKeys(), error);
    }

protected:
    // acceptRequest() fills the request from the body, so it has to run before the tag is read.
    // When it returns false there is nothing to answer.
    void handleFrame(StandinConnection* connection, const QByteArray& body) override
    {
        fc::ClientMessage request;
        if (!acceptRequest(connection, body, request) || request.tag() != fc::ClientMessage::ENUMERATE_DISKS_REQUEST)
            return;
        fc::ServerMessage answer;
        answer.set_tag(fc::ServerMessage::ENUMERATE_DISKS_RESPONSE);
        // The serial goes back unchanged; the tests tell by it which request an answer belongs to.
        answer.set_serial(request.serial());
        // Each scripted error taken uses up one of the rule's times; 0 means none applies, and the
        // error field then stays unset. Drops, delays and closing are not handled here: they act
        // on the answer once it is handed to send().
        if (const int error = faults().takeError(QStringLiteral("ENUMERATE_DISKS_RESPONSE"), connection->id()))
            answer.mutable_error()->set_code(ov::ErrorCode(error));
        connection->send(answer);
    }
};

fc::ClientMessage diskRequest(quint32 serial)
{
    fc::ClientMessage request;
    request.set_tag(fc::ClientMessage::ENUMERATE_DISKS_REQUEST);
    request.set_serial(serial);
    return request;
}

// Broken text gives an empty object here and no error, so the literals passed in have to be valid
// JSON.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

// The length in the byte order of the machine, with no body after it. QByteArray copies the four
// bytes, so the result does not depend on the parameter living on.
QByteArray header(quint32 length)
{
    return QByteArray(reinterpret_cast<const char*>(&length), 4);
}

} // namespace

// Each test function has its own directory, context, service and client, made in init() and
// dropped in cleanup(). Most tests call start() first, then add faults or send through the service
// and look at what the client received.
class tst_StandinFramework : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listensOwnerOnly();
    void socketPathPreparation_data();
    void socketPathPreparation();
    void refusesToListenAndListensAgain();
    void recordsRequestsAndTokens();
    void frameThatDoesNotParseClosesTheConnection();
    void transportAndErrorFaults_data();
    void transportAndErrorFaults();
    void delayedAnswerHoldsBackLaterOnes();
    void rawFaults_data();
    void rawFaults();
    void faultRuleFromJsonRefuses_data();
    void faultRuleFromJsonRefuses();
    void scenarioSection();
    void enumFromJson_data();
    void enumFromJson();
    void controlCommands();
    void controlServerOverSocket();
    void laterAnswerHoldsBackOnlyItsClient();
    void tokensAndPrivilege_data();
    void tokensAndPrivilege();

private:
    // The directory is new for each test function, so the same short names can be used again
    // without meeting an old socket.
    QString socketPath(const QString& name) const { return m_dir->filePath(name); }
    void start();

    std::unique_ptr<orvtest::TempDir> m_dir;
    std::unique_ptr<orv::StandinContext> m_context;
    std::unique_ptr<DiskService> m_service;
    std::unique_ptr<orvtest::FramedTestClient> m_client;
};

void tst_StandinFramework::init()
{
    m_dir = std::make_unique<orvtest::TempDir>();
    m_context = std::make_unique<orv::StandinContext>();
    m_service = std::make_unique<DiskService>(m_context.get());
    m_client = std::make_unique<orvtest::FramedTestClient>();
}

// The client goes first, then the service, which was given a plain pointer to the context, then
// the context; the directory that holds the sockets goes last.
void tst_StandinFramework::cleanup()
{
    m_client.reset();
    m_service.reset();
    m_context.reset();
    m_dir.reset();
}

// Not part of init(), because some tests prepare the socket path themselves or apply a scenario
// before the service listens.
void tst_StandinFramework::start()
{
    QString error;
    QVERIFY2(m_service->listen(socketPath(QStringLiteral("disks")), &error), qPrintable(error));
    QVERIFY(m_client->connectTo(m_service->socketPath()));
    // The client can be connected before the service has taken the connection in its event loop.
    // Waiting for it here lets a test use lastConnection() right after start().
    QTRY_COMPARE(m_service->connections().size(), 1);
}

void tst_StandinFramework::listensOwnerOnly()
{
    start();
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(m_service->socketPath()).constData(), &info), 0);
    QVERIFY(S_ISSOCK(info.st_mode));
    // The mask keeps the bits of group and others: mode 0600 gives 0, while 0660 would give 0060
    // and fail.
    QCOMPARE(info.st_mode & 0077, mode_t(0));
    // Listening also enters the path in the context under the service's name, where others can
    // look it up.
    QVERIFY(m_context->peerSocketPath(QStringLiteral("disks")) == m_service->socketPath());
}

// "existing" says what is put at the path beforehand, "listens" whether the service may take the
// path over. Only what holds no data and serves nobody may be replaced.
void tst_StandinFramework::socketPathPreparation_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<bool>("listens");

    QTest::newRow("nothing") << "" << true;
    QTest::newRow("empty placeholder file") << "placeholder" << true;
    QTest::newRow("stale socket") << "stale" << true;
    QTest::newRow("file with content") << "content" << false;
    QTest::newRow("directory") << "directory" << false;
    QTest::newRow("live socket") << "live" << false;
}

void tst_StandinFramework::socketPathPreparation()
{
    QFETCH(QString, existing);
    QFETCH(bool, listens);

    const QString path = socketPath(QStringLiteral("public"));
    // Declared outside the branches so that it is still listening when the service tries the path;
    // inside its branch it would already be closed and the path free.
    QLocalServer live;
    if (existing == QLatin1String("placeholder")) {
        m_dir->write(QStringLiteral("public"), QByteArray());
    } else if (existing == QLatin1String("content")) {
        m_dir->write(QStringLiteral("public"), "keep me");
    } else if (existing == QLatin1String("directory")) {
        m_dir->mkdir(QStringLiteral("public"));
    } else if (existing == QLatin1String("live")) {
        QVERIFY(live.listen(path));
    } else if (existing == QLatin1String("stale")) {
        // A service that crashed leaves its socket file behind; closing
        // removes it, so the file is moved aside while the server closes.
        QLocalServer crashed;
        QVERIFY(crashed.listen(path));
        QVERIFY(QFile::rename(path, path + QStringLiteral(".keep")));
        crashed.close();
        // The path now holds a socket that nobody listens on, which is all that sets it apart from
        // the live one.
        QVERIFY(QFile::rename(path + QStringLiteral(".keep"), path));
    }

    QString error;
    QCOMPARE(m_service->listen(path, &error), listens);
    // The error text is set exactly when listening is refused.
    QCOMPARE(error.isEmpty(), listens);
    // A refusal has to leave the user's file as it was.
    if (existing == QLatin1String("content"))
        QCOMPARE(orvtest::readAll(path), QByteArray("keep me"));
    // Connecting shows that the path now leads to the service and not to what lay there before.
    if (listens) {
        QVERIFY(m_client->connectTo(path));
    }
}

// Stopping only turns new clients away: the connection already accepted stays open, and the
// service can listen at the same path again.
void tst_StandinFramework::refusesToListenAndListensAgain()
{
    start();
    m_service->stopListening();
    QVERIFY(!m_service->isListening());
    QVERIFY(m_client->isConnected());

    orvtest::FramedTestClient late;
    // The failure is expected, so the wait is kept to half a second.
    QVERIFY(!late.connectTo(m_service->socketPath(), 500));

    QString error;
    QVERIFY2(m_service->listen(m_service->socketPath(), &error), qPrintable(error));
    // The client that was refused before now gets through, with nothing else changed but the
    // service listening again.
    QVERIFY(late.connectTo(m_service->socketPath()));
}

void tst_StandinFramework::recordsRequestsAndTokens()
{
    start();
    // Set up before anything is sent, so that no signal is missed.
    QSignalSpy received(m_service.get(), &orv::StandinService::requestReceived);
    // The length is given because the token holds a zero byte: t, zero, k, line feed and e make 5
    // bytes, while a plain C string would end after the t. Tokens are bytes, not text.
    const QByteArray token("t\0k\ne", 5);
    fc::ClientMessage withToken = diskRequest(1);
    withToken.set_token(token.toStdString());
    m_client->send(withToken);
    m_client->send(diskRequest(2));
    QTRY_COMPARE(received.count(), 2);

    // The record can be asked by the name of a tag and keeps the order of arrival, so entry 0 is
    // the request with the token.
    const QList<orv::ReceivedRequest> requests = m_service->requests(QStringLiteral("ENUMERATE_DISKS_REQUEST"));
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).tag, int(fc::ClientMessage::ENUMERATE_DISKS_REQUEST));
    QVERIFY(requests.at(0).hasToken);
    QCOMPARE(requests.at(0).token, token);
    // Having no token is recorded as such, apart from what the token's bytes are.
    QVERIFY(!requests.at(1).hasToken);
    QCOMPARE(requests.at(1).message<fc::ClientMessage>().serial(), 2u);
    QCOMPARE(requests.at(1).connection, m_service->lastConnection()->id());
    QCOMPARE(m_service->requestCount(QStringLiteral("START_SCAN_REQUEST")), 0);
}

// The bytes are the same body that sendTagNumber(999) produces in rawFaults(), here going from the
// client to the service.
void tst_StandinFramework::frameThatDoesNotParseClosesTheConnection()
{
    start();
    // An envelope with an undeclared tag does not parse.
    m_client->sendRaw(orv::encodeFrameBody(QByteArray::fromHex("08e707")));
    QVERIFY(m_client->waitForDisconnect());
    QTRY_VERIFY(m_service->connections().isEmpty());
    // A frame that does not parse closes the connection and leaves no trace in the request record.
    QVERIFY(m_service->requests().isEmpty());
}

// Three requests with serials 1, 2 and 3 are sent in every row. "serials" and "errors" list the
// answers expected, position by position; error 0 means an answer without an error.
void tst_StandinFramework::transportAndErrorFaults_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QList<quint32>>("serials");
    QTest::addColumn<QList<int>>("errors");
    QTest::addColumn<bool>("closed");

    const QList<int> none{0, 0, 0};
    QTest::newRow("no fault") << QString() << QList<quint32>{1, 2, 3} << none << false;
    // The first answer uses up the rule's single time and is lost, so 2 and 3 arrive.
    QTest::newRow("drop once") << R"({"on": "ENUMERATE_DISKS_RESPONSE", "drop": true, "times": 1})"
                               << QList<quint32>{2, 3} << QList<int>{0, 0} << false;
    // Only the first answer is doubled, which gives four answers to three requests.
    QTest::newRow("duplicate once") << R"({"on": "*", "duplicate": true, "times": 1})" << QList<quint32>{1, 1, 2, 3}
                                    << QList<int>{0, 0, 0, 0} << false;
    // Serials 1 and 2 take the two errors, and 3 finds the rule used up and gets a plain answer.
    QTest::newRow("error twice, then the answer")
        << R"({"on": "ENUMERATE_DISKS_RESPONSE", "error": "EC_NO_FILE_CHECK", "times": 2})" << QList<quint32>{1, 2, 3}
        << QList<int>{120, 120, 0} << false;
    // The first answer still goes out before the connection closes; requests 2 and 3 get none.
    QTest::newRow("close after the first") << R"({"on": "*", "close": "after", "times": 1})" << QList<quint32>{1}
                                           << QList<int>{0} << true;
    QTest::newRow("close instead") << R"({"on": "*", "close": "instead"})" << QList<quint32>{} << QList<int>{} << true;
    // The rule names a connection the client does not have, so it has no effect.
    QTest::newRow("another connection") << R"({"on": "*", "drop": true, "connection": 99})"
                                        << QList<quint32>{1, 2, 3} << none << false;
    QTest::newRow("another tag") << R"({"on": "START_SCAN_RESPONSE", "drop": true})" << QList<quint32>{1, 2, 3}
                                 << none << false;
}

void tst_StandinFramework::transportAndErrorFaults()
{
    QFETCH(QString, rule);
    QFETCH(QList<quint32>, serials);
    QFETCH(QList<int>, errors);
    QFETCH(bool, closed);

    start();
    // The rule is added while the client is already connected: faults apply to open connections
    // too.
    if (!rule.isEmpty()) {
        QString error;
        const auto parsed = FaultRule::fromJson(QJsonDocument::fromJson(rule.toUtf8()).object(), &error);
        QVERIFY2(parsed, qPrintable(error));
        m_service->faults().add(*parsed);
    }
    for (quint32 serial : {1u, 2u, 3u})
        m_client->send(diskRequest(serial));

    // Where the connection ends, the end is awaited and not a count: with no serials expected,
    // waiting for 0 answers would be over at once.
    if (closed)
        QVERIFY(m_client->waitForDisconnect());
    else
        QVERIFY(m_client->waitForReceived(serials.size()));
    // Nothing more arrives.
    QVERIFY(orvtest::expectNothingFor(50, [&] { return m_client->received().size() > serials.size(); }));
    const QList<fc::ServerMessage> answers = m_client->envelopes<fc::ServerMessage>();
    // Compared before the loop, so that every index below exists in all three lists.
    QCOMPARE(answers.size(), serials.size());
    for (int i = 0; i < answers.size(); ++i) {
        QCOMPARE(answers.at(i).serial(), serials.at(i));
        QCOMPARE(int(answers.at(i).error().code()), errors.at(i));
        // An unset error also reads as code 0, so the comparison above cannot tell it from one
        // that is set; this one does.
        QCOMPARE(answers.at(i).has_error(), errors.at(i) != 0);
    }
}

// The rule has one time, so only the first answer is delayed. The second has no delay of its own
// and would arrive first if it did not wait its turn.
void tst_StandinFramework::delayedAnswerHoldsBackLaterOnes()
{
    start();
    FaultRule rule;
    rule.delayMs = 200;
    rule.times = 1;
    m_service->faults().add(rule);

    QElapsedTimer clock;
    clock.start();
    for (quint32 serial : {1u, 2u})
        m_client->send(diskRequest(serial));
    QVERIFY(m_client->waitForReceived(2));
    // Ten milliseconds less than the delay, so that a timer firing slightly early does not fail
    // the test.
    QVERIFY(clock.elapsed() >= 190);
    const auto answers = m_client->envelopes<fc::ServerMessage>();
    QCOMPARE(answers.at(0).serial(), 1u);
    QCOMPARE(answers.at(1).serial(), 2u);
    // A rule that is used up stays in the list with 0 times left; it is not removed.
    QCOMPARE(m_service->faults().rules().at(0).times, 0);
}

// "how" picks the way the bytes are broken, "framesBeforeEnd" counts the whole frames the client
// still gets, and "clientErrors" the errors it counts itself. Half a frame followed by a close is
// no such error, while an impossible length is one.
void tst_StandinFramework::rawFaults_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("framesBeforeEnd");
    QTest::addColumn<int>("clientErrors");
    QTest::addColumn<bool>("closed");

    QTest::newRow("length 0xFFFFFFFF") << "oversized" << 0 << 1 << true;
    QTest::newRow("half a frame, then close") << "half" << 0 << 0 << true;
    QTest::newRow("undeclared tag number") << "tag" << 1 << 0 << false;
    QTest::newRow("required field missing deep inside") << "partial" << 1 << 0 << false;
    QTest::newRow("answer replaced by garbage bytes") << "rule-raw" << 1 << 0 << false;
    QTest::newRow("answer cut in half by a rule") << "rule-half" << 0 << 0 << true;
}

// Four cases write straight to the connection without a request; the two rule cases break the
// ordinary answer to one.
void tst_StandinFramework::rawFaults()
{
    QFETCH(QString, how);
    QFETCH(int, framesBeforeEnd);
    QFETCH(int, clientErrors);
    QFETCH(bool, closed);

    start();
    StandinConnection* connection = m_service->lastConnection();
    fc::ServerMessage broken;
    broken.set_tag(fc::ServerMessage::ENUMERATE_DISKS_RESPONSE);
    broken.add_disks()->set_dev_path("/dev/sda"); // the disk lacks its geometry
    if (how == QLatin1String("oversized")) {
        // Four bytes of length and nothing more: the client has to give up on the length alone,
        // without waiting for a body.
        connection->sendRaw(header(0xFFFFFFFFu));
    } else if (how == QLatin1String("half")) {
        connection->sendHalfFrame(broken);
    } else if (how == QLatin1String("tag")) {
        connection->sendTagNumber(999);
    } else if (how == QLatin1String("partial")) {
        connection->sendPartial(broken);
    } else {
        // Raw bytes replace the answer as they stand, so they are framed here first to arrive as
        // one whole frame. The other rule cuts the real answer short.
        FaultRule rule;
        if (how == QLatin1String("rule-raw"))
            rule.raw = orv::encodeFrameBody("garbage");
        else
            rule.halfFrame = true;
        m_service->faults().add(rule);
        m_client->send(diskRequest(7));
    }

    if (closed)
        QVERIFY(m_client->waitForDisconnect());
    else
        QVERIFY(m_client->waitForReceived(framesBeforeEnd));
    // A broken body inside a whole frame still counts as a frame received; only what is wrong with
    // the framing itself keeps this at 0.
    QCOMPARE(m_client->received().size(), framesBeforeEnd);
    QCOMPARE(m_client->errors(), clientErrors);
    if (how == QLatin1String("tag"))
        QCOMPARE(m_client->received().at(0), QByteArray::fromHex("08e707"));
    // A strict parse would refuse this body. The partial one shows both halves of the case: a
    // required field is missing, and the fields that were set still arrived.
    if (how == QLatin1String("partial")) {
        fc::ServerMessage parsed;
        QVERIFY(parsed.ParsePartialFromString(m_client->received().at(0).toStdString()));
        QVERIFY(!parsed.IsInitialized());
        QCOMPARE(parsed.disks(0).dev_path(), std::string("/dev/sda"));
    }
    if (how == QLatin1String("rule-raw"))
        QCOMPARE(m_client->received().at(0), QByteArray("garbage"));
}

// Each rule has to be refused when it is read, so that a mistake in a script is reported and not
// taken for a fault that never strikes. Error 0 cannot be scripted because 0 is how takeError()
// says that there is none.
void tst_StandinFramework::faultRuleFromJsonRefuses_data()
{
    QTest::addColumn<QByteArray>("rule");
    QTest::newRow("unknown key") << QByteArray(R"({"on": "*", "drop": true, "dorp": true})");
    QTest::newRow("no effect") << QByteArray(R"({"on": "*"})");
    QTest::newRow("error with a transport fault") << QByteArray(R"({"error": 120, "delayMs": 5})");
    QTest::newRow("unknown error name") << QByteArray(R"({"error": "EC_NO_SUCH_THING"})");
    QTest::newRow("error 0") << QByteArray(R"({"error": 0})");
    QTest::newRow("bad close") << QByteArray(R"({"close": "later"})");
    QTest::newRow("negative delay") << QByteArray(R"({"delayMs": -1})");
    QTest::newRow("empty tag") << QByteArray(R"({"on": "", "drop": true})");
}

void tst_StandinFramework::faultRuleFromJsonRefuses()
{
    QFETCH(QByteArray, rule);
    QString error;
    // Broken JSON would become an empty object, which is a rule without effect too. A row
    // therefore tests what its name says only while its text is valid JSON.
    QVERIFY(!FaultRule::fromJson(QJsonDocument::fromJson(rule).object(), &error));
    QVERIFY(!error.isEmpty());
}

void tst_StandinFramework::scenarioSection()
{
    orv::Scenario scenario;
    QString error;
    // Valid JSON, but a scenario has to be an object; the next text is not JSON at all.
    QVERIFY(!scenario.loadJson("[1, 2]", QString(), &error));
    QVERIFY(!scenario.loadJson("{ broken", QString(), &error));

    const QString path = m_dir->write(QStringLiteral("scenario/s.json"), R"({
        "disks": {"faults": [{"on": "*", "error": 5, "times": 1}]},
        "other": {"whatever": 1}
    })");
    QVERIFY2(scenario.loadFile(path, &error), qPrintable(error));
    // Relative names are taken from the directory of the scenario file, not from the working
    // directory, and absolute ones stay as they are.
    QCOMPARE(scenario.resolve(QStringLiteral("config.txtpb")), m_dir->filePath(QStringLiteral("scenario/config.txtpb")));
    QCOMPARE(scenario.resolve(QStringLiteral("/abs")), QStringLiteral("/abs"));
    // Applied before the service listens: the rules wait in the service until the first client
    // asks for something.
    QVERIFY(m_service->applyScenario(scenario.section(QStringLiteral("disks")), scenario, &error));
    QCOMPARE(m_service->faults().rules().size(), 1);

    start();
    m_client->send(diskRequest(1));
    QVERIFY(m_client->waitForReceived(1));
    // The scenario gave the error as the number 5; the answer carries the code declared with it.
    QCOMPARE(int(m_client->envelopes<fc::ServerMessage>().at(0).error().code()), int(ov::EC_CANCELED));

    // The key should be "faults". The check in DiskService::applyScenario() refuses it, and the
    // message has to name the key so that the mistake can be found.
    QVERIFY(!m_service->applyScenario(json(R"({"fault": []})"), scenario, &error));
    QVERIFY(error.contains(QLatin1String("fault")));

    // A message from a file named relative to the scenario.
    m_dir->write(QStringLiteral("scenario/error.txtpb"), "code: EC_IO_ERROR what: \"disk\"");
    // A message can come from a file named in an object, or as text in a plain string, as in the
    // last two checks.
    ov::Error message;
    QVERIFY2(orv::messageFromJson(json(R"({"file": "error.txtpb"})"), &scenario, &message, &error), qPrintable(error));
    QCOMPARE(message.code(), ov::EC_IO_ERROR);
    // The error code is a required field, so text without it is refused.
    QVERIFY(!orv::messageFromJson(QJsonValue(QStringLiteral("what: \"no code\"")), &scenario, &message, &error));
    // The same text passes when the last argument allows a message with required fields missing.
    QVERIFY(orv::messageFromJson(QJsonValue(QStringLiteral("what: \"no code\"")), &scenario, &message, &error, true));
}

// A number, a declared name and a display text in any case all lead to the same value, 201.
// Whatever fits none of these has to give no value instead of a default.
void tst_StandinFramework::enumFromJson_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("expected"); // -1: none

    QTest::newRow("number") << QJsonValue(201) << 201;
    QTest::newRow("name") << QJsonValue(QStringLiteral("APP_LINUX_CORVEL")) << 201;
    QTest::newRow("text") << QJsonValue(QStringLiteral("LinuxCorvel")) << 201;
    QTest::newRow("text in another case") << QJsonValue(QStringLiteral("linuxcorvel")) << 201;
    // This value has no display text of its own, so only its declared name finds it.
    QTest::newRow("name without text") << QJsonValue(QStringLiteral("APP_GENERIC")) << 99;
    // A fraction must not be cut or rounded to a whole number that might be declared.
    QTest::newRow("undeclared number") << QJsonValue(202.5) << -1;
    QTest::newRow("undeclared number 0") << QJsonValue(0) << -1;
    QTest::newRow("unknown text") << QJsonValue(QStringLiteral("Nothing")) << -1;
    QTest::newRow("wrong type") << QJsonValue(true) << -1;
}

void tst_StandinFramework::enumFromJson()
{
    QFETCH(QJsonValue, value);
    QFETCH(int, expected);
    const std::optional<int> got = orv::enumFromJson(value, ov::Application_descriptor());
    // An empty result becomes -1, the mark the rows use for no value.
    QCOMPARE(got.value_or(-1), expected);
}

// Runs the commands through the registry without a socket. The faults and frames they cause are
// then seen by a real client of the service.
void tst_StandinFramework::controlCommands()
{
    orv::ControlRegistry registry;
    m_service->registerCommands(registry);
    start();

    // Takes a line as a control client would write it and reads the answer back as JSON; refusals
    // come in the same form, with "ok" false.
    const auto run = [&registry](const QByteArray& line) {
        return QJsonDocument::fromJson(registry.executeLine(line)).object();
    };
    QVERIFY(run(R"({"cmd": "help"})").value(QStringLiteral("commands")).toObject().contains(QStringLiteral("disks.fault")));
    QVERIFY(!run(R"({"cmd": "disks.nothing"})").value(QStringLiteral("ok")).toBool());
    QVERIFY(!run("not json").value(QStringLiteral("ok")).toBool());
    // The command refuses the same rules as FaultRule::fromJson(), here one without any effect.
    QVERIFY(!run(R"({"cmd": "disks.fault", "on": "*"})").value(QStringLiteral("ok")).toBool());

    // The keys of the rule stand beside "cmd" in the same object. The error is given by number and
    // arrives as EC_IO_ERROR below.
    QVERIFY(run(R"({"cmd": "disks.fault", "on": "*", "error": 22, "times": 1})").value(QStringLiteral("ok")).toBool());
    QCOMPARE(run(R"({"cmd": "disks.faults"})").value(QStringLiteral("faults")).toArray().size(), 1);
    fc::ClientMessage withToken = diskRequest(1);
    withToken.set_token("secret-token");
    m_client->send(withToken);
    QVERIFY(m_client->waitForReceived(1));
    QCOMPARE(int(m_client->envelopes<fc::ServerMessage>().at(0).error().code()), int(ov::EC_IO_ERROR));

    const QJsonArray requests = run(R"({"cmd": "disks.requests"})").value(QStringLiteral("requests")).toArray();
    QCOMPARE(requests.size(), 1);
    const QJsonObject request = requests.at(0).toObject();
    QCOMPARE(request.value(QStringLiteral("tag")).toString(), QStringLiteral("ENUMERATE_DISKS_REQUEST"));
    QVERIFY(request.value(QStringLiteral("hasToken")).toBool());
    // The record shown to a control client says that a token was there but keeps its bytes out of
    // the text.
    QVERIFY(!request.value(QStringLiteral("text")).toString().contains(QLatin1String("secret-token")));

    // The text is read as a message of the outgoing type, so a tag that is not declared is refused
    // and nothing is sent.
    QVERIFY(run(R"({"cmd": "disks.send", "text": "tag: THREATS_ALARM serial: 4"})").value(QStringLiteral("ok")).toBool());
    QVERIFY(!run(R"({"cmd": "disks.send", "text": "tag: NO_SUCH_TAG"})").value(QStringLiteral("ok")).toBool());
    // Raw bytes go out as they stand, so the hex has to bring its own four-byte length before the
    // two bytes of body.
    QVERIFY(run(R"({"cmd": "disks.sendRaw", "hex": "020000000809"})").value(QStringLiteral("ok")).toBool());
    // The scripted error, the message from text and the raw frame make three; the refused send
    // adds none.
    QVERIFY(m_client->waitForReceived(3));
    QCOMPARE(m_client->envelopes<fc::ServerMessage>().at(1).serial(), 4u);
    QCOMPARE(m_client->envelopes<fc::ServerMessage>().at(2).tag(), fc::ServerMessage::THREATS_ALARM);

    // A connection number that does not exist is refused. Without a number the command reaches the
    // one client there is.
    QVERIFY(!run(R"({"cmd": "disks.close", "connection": 42})").value(QStringLiteral("ok")).toBool());
    QVERIFY(run(R"({"cmd": "disks.close"})").value(QStringLiteral("ok")).toBool());
    QVERIFY(m_client->waitForDisconnect());
}

void tst_StandinFramework::controlServerOverSocket()
{
    orv::ControlRegistry registry;
    m_service->registerCommands(registry);
    orv::ControlServer server(&registry);
    QString error;
    QVERIFY2(server.listen(socketPath(QStringLiteral("control")), &error), qPrintable(error));
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(server.path()).constData(), &info), 0);
    // Whoever reaches this socket can steer the service, so like the service's own it is closed to
    // group and others.
    QCOMPARE(info.st_mode & 0077, mode_t(0));

    QLocalSocket control;
    control.connectToServer(server.path());
    QVERIFY(control.waitForConnected(5000));
    // Three lines in one write, the middle one empty: the server has to split them itself, and the
    // empty line gets no answer.
    control.write("{\"cmd\": \"disks.fault\", \"on\": \"*\", \"drop\": true}\n\n{\"cmd\": \"disks.connections\"}\n");
    QByteArray lines;
    // Each try adds what has arrived since the last one, since the two answers may come in
    // separate pieces.
    QTRY_VERIFY((lines += control.readAll()).count('\n') >= 2);
    // Without trimming, the last line feed would give a third, empty entry.
    const QList<QByteArray> answers = lines.trimmed().split('\n');
    QCOMPARE(answers.size(), 2);
    QCOMPARE(QJsonDocument::fromJson(answers.at(0)).object().value(QStringLiteral("ok")).toBool(), true);
    QVERIFY(QJsonDocument::fromJson(answers.at(1)).object().value(QStringLiteral("connections")).isArray());
    // The rule arrived in the service itself, not just in the answer.
    QCOMPARE(m_service->faults().rules().size(), 1);
}

// A command that answers later (a long burst) holds back the next lines of
// its own client only; its answer comes before theirs, and a caller in the
// process that waits for it gets it.
void tst_StandinFramework::laterAnswerHoldsBackOnlyItsClient()
{
    orv::ControlRegistry registry;
    // The handler only stores the function that gives the answer, so the test decides when the
    // command is done.
    orv::ControlAnswer pending;
    registry.addLater(QStringLiteral("test.later"), QStringLiteral("answers when told"),
                      [&pending](const QJsonObject&, orv::ControlAnswer answer) { pending = std::move(answer); });
    orv::ControlServer server(&registry);
    QString error;
    QVERIFY2(server.listen(socketPath(QStringLiteral("control")), &error), qPrintable(error));

    QLocalSocket waiting;
    waiting.connectToServer(server.path());
    QVERIFY(waiting.waitForConnected(5000));
    waiting.write("{\"cmd\": \"test.later\"}\n{\"cmd\": \"help\"}\n");
    // Once this is set, the first line has reached its handler; the help line written with it now
    // has to wait.
    QTRY_VERIFY(bool(pending));

    QLocalSocket other;
    other.connectToServer(server.path());
    QVERIFY(other.waitForConnected(5000));
    other.write("{\"cmd\": \"help\"}\n");
    QTRY_VERIFY(other.canReadLine());
    // A second client is answered at once although the first one's command is still open.
    QVERIFY(QJsonDocument::fromJson(other.readLine()).object().value(QStringLiteral("ok")).toBool());
    QVERIFY(orvtest::expectNothingFor(200, [&] { return waiting.bytesAvailable() > 0; }));

    // Success, the fields of the result, and an error text that is empty here. Calling it also
    // releases the help line held back.
    pending(true, {{QStringLiteral("written"), 7}}, QString());
    QByteArray lines;
    QTRY_VERIFY((lines += waiting.readAll()).count('\n') >= 2);
    const QList<QByteArray> answers = lines.trimmed().split('\n');
    // The fields of the result and "ok" end up side by side in one object.
    QCOMPARE(QJsonDocument::fromJson(answers.at(0)).object(),
             (QJsonObject{{QStringLiteral("written"), 7}, {QStringLiteral("ok"), true}}));
    QVERIFY(QJsonDocument::fromJson(answers.at(1)).object().contains(QStringLiteral("commands")));

    // In the process: the call waits for the answer, and a failure says why.
    registry.addLater(QStringLiteral("test.fails"), QString(), [](const QJsonObject&, orv::ControlAnswer answer) {
        // Runs after the handler has returned, so the answer function is copied into the lambda; a
        // reference to the parameter would no longer be valid.
        QTimer::singleShot(50, [answer] { answer(false, {}, QStringLiteral("no room")); });
    });
    // The answer comes from a timer 50 ms later in the same thread, so execute() has to let events
    // run while it waits.
    QCOMPARE(registry.execute({{QStringLiteral("cmd"), QStringLiteral("test.fails")}}),
             (QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("no room")}}));
}

// In the dependent mode a missing token and a wrong one give different errors, and a revoked token
// counts as a wrong one. In the autonomous mode the token does not matter, not even an unknown
// one.
void tst_StandinFramework::tokensAndPrivilege_data()
{
    QTest::addColumn<bool>("autonomous");
    QTest::addColumn<QString>("token"); // "none", "issued", "unknown", "revoked"
    QTest::addColumn<int>("expected");

    QTest::newRow("dependent, no token") << false << "none" << int(ov::EC_NOT_AUTHORIZED);
    QTest::newRow("dependent, unknown token") << false << "unknown" << int(ov::EC_INVALID_TOKEN);
    QTest::newRow("dependent, revoked token") << false << "revoked" << int(ov::EC_INVALID_TOKEN);
    QTest::newRow("dependent, issued token") << false << "issued" << int(ov::EC_OK);
    QTest::newRow("autonomous, no token") << true << "none" << int(ov::EC_OK);
    QTest::newRow("autonomous, unknown token") << true << "unknown" << int(ov::EC_OK);
}

void tst_StandinFramework::tokensAndPrivilege()
{
    QFETCH(bool, autonomous);
    QFETCH(QString, token);
    QFETCH(int, expected);

    orv::TokenStore& tokens = m_context->tokens();
    // A zero byte, "line", a line feed and "break" make 11 bytes. With the zero in front, any
    // handling as a C string would leave an empty token.
    const QByteArray scripted("\0line\nbreak", 11);
    // Sets the next token only: the first issue() returns it, and those after it return random
    // tokens of 32 bytes.
    tokens.setNextToken(scripted);
    QCOMPARE(tokens.issue(), scripted);
    const QByteArray random = tokens.issue();
    QCOMPARE(random.size(), 32);
    QVERIFY(random != tokens.issue());
    // Issuing further tokens does not make an earlier one invalid.
    QVERIFY(tokens.isValid(scripted));

    m_context->setAutonomous(autonomous);
    ov::Public2ConfigdMessage request;
    request.set_tag(ov::Public2ConfigdMessage::SET_CONFIG_REQUEST);
    if (token == QLatin1String("issued")) {
        request.set_token(scripted.toStdString());
    } else if (token == QLatin1String("unknown")) {
        // Differs from the issued token only in its last letter, k against K, so the whole token
        // has to be compared, beyond the zero byte and with regard to case.
        request.set_token(std::string("\0line\nbreaK", 11));
    } else if (token == QLatin1String("revoked")) {
        // The first call finds the token and removes it; the second finds nothing and says so.
        QVERIFY(tokens.revoke(scripted));
        QVERIFY(!tokens.revoke(scripted));
        request.set_token(scripted.toStdString());
    }
    // For "none" no branch above applies, so the request goes in with its token field unset.
    QCOMPARE(m_context->checkPrivilege(request), expected);
}

QTEST_GUILESS_MAIN(tst_StandinFramework)
#include "tst_standinframework.moc"
