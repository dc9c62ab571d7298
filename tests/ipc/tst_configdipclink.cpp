// The configuration-daemon link: what each request carries (token rule,
// fields, traces) and how every answer is dispatched.
#include "ipc/configdipclink.h"
#include "ipc/privilegesmodel.h"
#include "ipc/sockethandler.h"
#include "tests/support/framedtestpeer.h"
#include "tests/support/linktestutil.h"

#include "generic_appinfo.pb.h"
#include "maild_config.pb.h"
#include "root_config.pb.h"
#include "update_config.pb.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

#include <functional>

using Request = ov::Public2ConfigdMessage;
using Answer = ov::Configd2PublicMessage;
using RequestOp = std::function<void(ConfigdIPCLink&)>;
// Lets a std::function be stored in a QVariant, which is how QTest::addColumn and QFETCH pass the
// operation from the data function to the test. The macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(RequestOp)

namespace {

// A token with bytes that no text conversion would keep.
const std::string kToken("tok\0en-\xff\x01-secret", 16);

using namespace linktest;

// Writes every delegate call as one event line.
class RecordingDelegate : public ConfigdIPCLink::delegate
{
public:
    // The list belongs to the caller and is only pointed to, so it must stay alive for as long as
    // the delegate may be called.
    explicit RecordingDelegate(QStringList* events) : m_events(events) {}

    void onConfigNotification(const ov::AppConfig& config, quint32 revision) override
    {
        // An absent app field is written as -1, which no default value could be confused with: a
        // notification without a configuration gives "config(-1,0)", one for the GUI at revision 7
        // gives "config(200,7)".
        add(QStringLiteral("config(%1,%2)").arg(config.has_app() ? int(config.app()) : -1).arg(revision));
    }
    // Only the socket path is noted, so an answer that carries an error and no path shows up with
    // empty parentheses.
    void onFileCheckResponse(const Answer& m) override { add("fileCheck(" + m.socket_path() + ")"); }
    void onCxAgentResponse(const Answer& m) override { add("cxAgent(" + m.socket_path() + ")"); }
    void onAppInfoNotification(const google::protobuf::RepeatedPtrField<ov::AppInfo>& l) override
    {
        add(QStringLiteral("appInfo(%1)").arg(l.size()));
    }
    void onStatNotification(const google::protobuf::RepeatedPtrField<ov::AppStat>& l) override
    {
        add(QStringLiteral("stat(%1)").arg(l.size()));
    }
    void onConnectToCxResponse(ov::ErrorCode c) override { add(QStringLiteral("connectToCx(%1)").arg(c)); }
    void onSetConfigResponse(ov::Application a, ov::ErrorCode c) override
    {
        add(QStringLiteral("setConfig(%1,%2)").arg(a).arg(c));
    }
    void onUpdateNotification(const ov::UpdateInfo& i) override
    {
        // Notes whether the field is present, not its value, so an answer without an update record
        // can be told from one that has it.
        add(QStringLiteral("update(%1)").arg(i.has_use_global_system() ? "set" : "empty"));
    }
    void onStartUpdateError(ov::ErrorCode c) override { add(QStringLiteral("startUpdateError(%1)").arg(c)); }
    void onStartUpdateAttempt(quint32 id) override { add(QStringLiteral("startUpdateAttempt(%1)").arg(id)); }
    void onStopUpdateError(ov::ErrorCode c) override { add(QStringLiteral("stopUpdateError(%1)").arg(c)); }
    void onStopUpdateResponse() override { add("stopUpdate"); }
    void onStartCorvelResponse(ov::ErrorCode c) override { add(QStringLiteral("startCorvel(%1)").arg(c)); }
    void onStopCorvelResponse(ov::ErrorCode c) override { add(QStringLiteral("stopCorvel(%1)").arg(c)); }
    void onStartGateResponse(ov::ErrorCode c) override { add(QStringLiteral("startGate(%1)").arg(c)); }
    void onStopGateResponse(ov::ErrorCode c) override { add(QStringLiteral("stopGate(%1)").arg(c)); }
    void onIncidentsNotification(const google::protobuf::RepeatedPtrField<ov::NetIncident>& l) override
    {
        add(QStringLiteral("incidents(%1)").arg(l.size()));
    }
    void onDisconnectedFromCx() override { add("disconnectedFromCx"); }
    void onCertificateResponse(const Answer& m) override
    {
        // The size stands for the content, which is binary and would not fit in an event line.
        add(QStringLiteral("certificate(%1)").arg(m.certificate().size()));
    }

private:
    void add(const QString& event) { m_events->append(event); }
    void add(const std::string& event) { m_events->append(QString::fromStdString(event)); }
    // A literal converts equally well to QString and to std::string, so without this overload the
    // calls that pass one would be ambiguous.
    void add(const char* event) { m_events->append(QString::fromLatin1(event)); }

    QStringList* m_events;
};

struct Fixture
{
    // The pair's other end is this process: trusted with secrets unless a
    // test says otherwise.
    explicit Fixture(bool trustPeer = true)
    {
        // With trustPeer false the link keeps its own default check until the test sets another.
        if (trustPeer)
            link.setPeerCheck([](const QLocalSocket&) { return true; });
        link.setDelegate(new RecordingDelegate(&events));
        // The signals go into the same list as the delegate's calls, so a test can check the order
        // between the two, as in "config(200,7)" followed by "configReceived".
        QObject::connect(&link, &ConfigdIPCLink::configReceived, [this] { events << "configReceived"; });
        QObject::connect(&link, &ConfigdIPCLink::authError, [this] { events << "authError"; });
        QObject::connect(&link, &IPCLink::ipcError, [this] { events << "ipcError"; });
        QObject::connect(&privileges, &PrivilegesModel::statusChanged,
                         [this](bool root) { events << QStringLiteral("status(%1)").arg(root); });
        // Attached last, when check, delegate and signal handlers are all in place, so no byte can
        // arrive before something records it.
        pair.attach(socket);
    }

    // Takes what has arrived at the other end and parses it into requests. Reading consumes the
    // bytes, so a second call returns only what was sent in between.
    QList<Request> sent() { return linktest::messagesOf<Request>(pair.readAvailable()); }
    // Wraps the body in a frame before feeding it in, so a test can hand over malformed message
    // bytes inside a well-formed frame.
    bool receive(const QByteArray& body) { return pair.feed(socket, orv::encodeFrameBody(body)); }

    QLocalSocket socket;
    PrivilegesModel privileges;
    // Takes the addresses of the two members above, so it must stay declared after them; it is
    // then also destroyed before them.
    ConfigdIPCLink link{&socket, &privileges, nullptr};
    orvtest::SocketPair pair;
    QStringList events;
};

Answer answer(Answer::MessageTag tag)
{
    Answer a;
    a.set_tag(tag);
    return a;
}

// Works on its own copy and returns it, so calls can be nested around answer() without changing
// the message passed in.
Answer withError(Answer a, ov::ErrorCode code)
{
    a.mutable_error()->set_code(code);
    return a;
}

QByteArray bytesOf(const Answer& a)
{
    // The partial form is needed because some rows leave out required fields on purpose, which the
    // ordinary serializer insists on.
    return QByteArray::fromStdString(a.SerializePartialAsString());
}

ov::AppConfig configWithSecret()
{
    ov::AppConfig config;
    config.set_app(ov::APP_CONFIGD);
    // The value carries the words never-logged, which secretsNeverLogged() searches the whole log
    // for.
    config.MutableExtension(ov::configd_config)->set_tessal_api_key("api-key-never-logged");
    return config;
}

// Configurations whose secrets are "<name>-never-logged".
QList<ov::AppConfig> configsWithSecrets()
{
    ov::AppConfig update;
    update.set_app(ov::APP_UPDATE);
    ov::Proxy* proxy = update.MutableExtension(ov::update_config)->mutable_proxy();
    proxy->set_type(ov::Proxy::PROXY_TYPE_HTTP);
    // The host is no secret: it is expected in the log and proves there that the configuration was
    // dumped at all.
    proxy->set_host("proxy.example");
    proxy->set_password("proxy-never-logged");
    ov::AppConfig mail;
    mail.set_app(ov::APP_MAILD);
    ov::SmtpPassword* smtp = mail.MutableExtension(ov::maild_config)->mutable_bcc_reporter_password();
    smtp->set_type(ov::SmtpPassword::PLAIN);
    smtp->set_password("smtp-never-logged");
    // The order matters: secretsOnlyToATrustedPeer() picks the proxy configuration by its index 1.
    return {configWithSecret(), update, mail};
}

} // namespace

class tst_ConfigdIPCLink : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs each name_data() with name() and runs the test once per row. There is no
    // init() here: each test builds its own link, so nothing carries over.
    void requests_data();
    void requests();
    void requestFields();
    void requestWhileClosedTracesAndWarns();
    void answers_data();
    void answers();
    void answersWithoutDelegate();
    void secretsNeverLogged();
    void secretsOnlyToATrustedPeer();
    void tokenOnlyToATrustedPeer_data();
    void tokenOnlyToATrustedPeer();
};

void tst_ConfigdIPCLink::requests_data()
{
    QTest::addColumn<RequestOp>("op");
    QTest::addColumn<int>("tag");
    // Whether the request carries the administrator token once one is held; without a token held,
    // none may.
    QTest::addColumn<bool>("takesToken");
    QTest::addColumn<int>("trace");

    ov::AppConfig config;
    config.set_app(ov::APP_LINUX_GUI);
    ov::LexMap map;
    map.add_option()->set_key("LinuxGUI");

    // The tag and trace kinds go in as int because the columns are declared so; QTest rejects a
    // cell whose type differs from its column's.
    const auto row = [](const char* name, RequestOp op, Request::MessageTag tag, bool token, Trace trace) {
        QTest::newRow(name) << op << int(tag) << token << int(trace);
    };
    // The request holds a password, and its trace is expected to show the tag only.
    row("auth", [](ConfigdIPCLink& l) { l.sendAuthRequest("admin", "pw"); }, Request::AUTH_REQUEST, false, TagOnly);
    row("revoke", &ConfigdIPCLink::sendRevokeTokenRequest, Request::REVOKE_TOKEN_REQUEST, true, TagOnly);
    row("own config", &ConfigdIPCLink::sendSubscribeToOwnConfig, Request::SUBSCRIBE_TO_CONFIG, false, FullTrace);
    // Shares its tag with the "config" row below; the two differ in the application they name,
    // which requestFields() checks.
    row("get fcheck", &ConfigdIPCLink::sendGetFileCheckRequest, Request::GET_FCHECK_REQUEST, false, FullTrace);
    row("get cxagent", &ConfigdIPCLink::sendGetCxAgentRequest, Request::GET_CXAGENT_REQUEST, false, NoTrace);
    row("config", [](ConfigdIPCLink& l) { l.sendSubscribeToConfig(ov::APP_UPDATE); }, Request::SUBSCRIBE_TO_CONFIG,
        false, FullTrace);
    row("appinfo", &ConfigdIPCLink::sendSubscribeToAppInfo, Request::SUBSCRIBE_TO_APPINFO, false, FullTrace);
    row("stat", &ConfigdIPCLink::sendSubscribeToStat, Request::SUBSCRIBE_TO_STAT, false, FullTrace);
    row("update", &ConfigdIPCLink::sendSubscribeToUpdate, Request::SUBSCRIBE_TO_UPDATE, false, FullTrace);
    row("incidents", &ConfigdIPCLink::sendSubscribeToIncidents, Request::SUBSCRIBE_TO_INCIDENTS, false, FullTrace);
    row("start corvel", &ConfigdIPCLink::sendStartCorvelRequest, Request::START_CORVEL_REQUEST, false, FullTrace);
    // Stopping takes the token where starting does not. The gate pair follows the same rule, while
    // both update requests go without.
    row("stop corvel", &ConfigdIPCLink::sendStopCorvelRequest, Request::STOP_CORVEL_REQUEST, true, FullTrace);
    row("start gate", &ConfigdIPCLink::sendStartGateRequest, Request::START_GATE_REQUEST, false, FullTrace);
    row("stop gate", &ConfigdIPCLink::sendStopGateRequest, Request::STOP_GATE_REQUEST, true, FullTrace);
    row("start update", &ConfigdIPCLink::sendStartUpdateRequest, Request::START_UPDATE_REQUEST, false, FullTrace);
    row("stop update", &ConfigdIPCLink::sendStopUpdateRequest, Request::STOP_UPDATE_REQUEST, false, FullTrace);
    // The configuration is captured by copy, since the operation runs in requests(), when this
    // function's locals are gone.
    row("set config", [config](ConfigdIPCLink& l) { l.sendSetConfigRequest(config); }, Request::SET_CONFIG_REQUEST,
        true, FullTrace);
    row("set lexmap", [map](ConfigdIPCLink& l) { l.sendSetLexmapRequest(map); }, Request::SET_LEXMAP_REQUEST, true,
        FullTrace);
    // The connection data may hold a password, so only the tag is traced, unlike for the
    // disconnect request after it.
    row("connect cx", [](ConfigdIPCLink& l) { l.sendConnectToCxRequest(ov::CXConnection()); },
        Request::CONNECT_TO_CX_REQUEST, true, TagOnly);
    row("disconnect cx", &ConfigdIPCLink::sendDisconnectFromCxRequest, Request::DISCONNECT_FROM_CX_REQUEST, true,
        FullTrace);
    row("get se", &ConfigdIPCLink::sendGetScanEngineRequest, Request::GET_SE_REQUEST, false, FullTrace);
    row("certificate", &ConfigdIPCLink::sendGetCertificateRequest, Request::GET_CERTIFICATE_REQUEST, false, FullTrace);
    row("my appinfo", [](ConfigdIPCLink& l) { l.sendMyAppInfoNotification(4); }, Request::MY_APPINFO_NOTIFICATION,
        false, FullTrace);
}

void tst_ConfigdIPCLink::requests()
{
    QFETCH(RequestOp, op);
    QFETCH(int, tag);
    QFETCH(bool, takesToken);
    QFETCH(int, trace);

    Fixture f;
    const QByteArray name = QByteArray(Request::MessageTag_Name(Request::MessageTag(tag)).c_str());

    // Without a token nothing carries one.
    op(f.link);
    QList<Request> sent = f.sent();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(int(sent.first().tag()), tag);
    // Checks that the request has all its required fields even when no token is held.
    QVERIFY(sent.first().IsInitialized());
    QVERIFY(!sent.first().has_token());

    // Set before the log capture starts, so the lines examined below come from the second call
    // alone.
    f.privileges.setToken(kToken);
    orvtest::LogCapture log;
    op(f.link);
    sent = f.sent();
    QCOMPARE(sent.size(), 1);
    // The same operation is now sent with a token held: rows that do not take it must still go out
    // without it.
    QCOMPARE(sent.first().has_token(), takesToken);
    if (takesToken)
        QVERIFY(sent.first().token() == kToken);

    // For the first row this is "AUTH_REQUEST" -> ConfigD, with the tag name in its quotes.
    const QString shortLine = QStringLiteral("\"%1\" -> ConfigD").arg(QString::fromLatin1(name));
    const QStringList lines = linktest::traceLines(log);
    verifyTrace(lines, trace, shortLine);
    // Rows that expect no trace have no lines to look at; for the others the last line must name
    // the tag.
    QVERIFY(lines.isEmpty() || lines.last().contains(QString::fromLatin1(name)));
    // The word is part of kToken, so this catches the token leaking from any of the requests,
    // whatever its trace kind.
    QVERIFY(!log.joined().contains(QLatin1String("secret")));
}

void tst_ConfigdIPCLink::requestFields()
{
    Fixture f;
    f.privileges.setToken(kToken);

    // The non-ASCII letter shows that the user name is sent as UTF-8, and the null password checks
    // what becomes of a missing one.
    f.link.sendAuthRequest(QStringLiteral("Ädmin"), QString());
    f.link.sendGetFileCheckRequest();
    f.link.sendSubscribeToOwnConfig();
    f.link.sendSubscribeToConfig(ov::APP_CXAGENT);
    f.link.sendStartUpdateRequest();
    f.link.sendMyAppInfoNotification(17);
    ov::CXConnection cx;
    cx.set_server("cx.example");
    cx.set_password("cx-pass");
    f.link.sendConnectToCxRequest(cx);
    ov::AppConfig config = configWithSecret();
    f.link.sendSetConfigRequest(config);
    const QList<Request> sent = f.sent();
    // The indexes below follow the order of the calls above: 0 is the auth request, 5 the
    // application info, 7 the configuration change.
    QCOMPARE(sent.size(), 8);

    const ov::AuthOptions& auth = sent.at(0).auth();
    QCOMPARE(auth.origin(), ov::APP_LINUX_GUI);
    QCOMPARE(qint64(auth.pid()), QCoreApplication::applicationPid());
    QCOMPARE(QString::fromStdString(auth.user()), QStringLiteral("Ädmin"));
    QVERIFY(auth.has_password()); // present, empty
    QVERIFY(auth.password().empty());
    // The optional fields must be absent, not merely empty.
    QVERIFY(!auth.has_ttyname() && !auth.has_xdisplay() && !auth.has_host());

    // The file-check request identifies its sender by the real user id of this process.
    QCOMPARE(sent.at(1).uid(), ::getuid());
    QCOMPARE(sent.at(2).app(), ov::APP_LINUX_GUI);
    QCOMPARE(sent.at(3).app(), ov::APP_CXAGENT);
    // The call takes no argument, so the link itself has to fill in the GUI as the application.
    QCOMPARE(sent.at(4).app(), ov::APP_LINUX_GUI);

    const ov::AppInfo& info = sent.at(5).appinfo();
    QCOMPARE(info.app(), ov::APP_LINUX_GUI);
    QCOMPARE(qint64(info.pid()), QCoreApplication::applicationPid());
    // The call's argument, 17, arrives as the configuration revision.
    QCOMPARE(info.config_revision(), 17u);
    QCOMPARE(QString::fromStdString(info.GetExtension(ov::generic_info).exe_path()),
             QCoreApplication::applicationFilePath());
    QCOMPARE(info.GetExtension(ov::generic_info).uid(), ::getuid());

    // Protobuf messages have no equality operator, so both sides are compared in their serialized
    // form.
    QCOMPARE(sent.at(6).cx_data().SerializeAsString(), cx.SerializeAsString());
    QCOMPARE(sent.at(7).config().SerializeAsString(), config.SerializeAsString());
}

void tst_ConfigdIPCLink::requestWhileClosedTracesAndWarns()
{
    // This socket is never connected, so the request has nowhere to go.
    QLocalSocket socket;
    PrivilegesModel privileges;
    ConfigdIPCLink link(&socket, &privileges, nullptr);
    orvtest::LogCapture log;
    link.sendSubscribeToStat();
    // The request is traced in full although it is not sent; the warning below is what tells the
    // two cases apart.
    QCOMPARE(linktest::traceLines(log).size(), 2);
    QCOMPARE(linktest::warnings(log),
             QStringList{QStringLiteral("Connection problem: \"ov.Public2ConfigdMessage\"  was not sent")});
}

void tst_ConfigdIPCLink::answers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("trace");
    QTest::addColumn<QStringList>("warnings");

    // Most rows expect no warning, so that column defaults to an empty list.
    const auto row = [](const char* name, const Answer& a, QStringList events, Trace trace,
                        QStringList warnings = {}) {
        QTest::newRow(name) << bytesOf(a) << events << int(trace) << warnings;
    };

    Answer fcheck = answer(Answer::GET_FCHECK_RESPONSE);
    fcheck.set_socket_path("/run/fcheck");
    // Has an error and no socket path, and must still reach the delegate, which gets the whole
    // answer.
    Answer cxagent = withError(answer(Answer::GET_CXAGENT_RESPONSE), ov::EC_NO_FILE_CHECK);
    Answer config = answer(Answer::CONFIG_NOTIFICATION);
    config.mutable_config()->set_app(ov::APP_LINUX_GUI);
    config.set_config_revision(7);
    Answer setConfig = withError(answer(Answer::SET_CONFIG_RESPONSE), ov::EC_UNEXPECTED_ERROR);
    setConfig.set_app(ov::APP_UPDATE);
    Answer appinfo = answer(Answer::APPINFO_NOTIFICATION);
    for (int i = 0; i < 2; ++i) {
        ov::AppInfo* info = appinfo.add_appinfo();
        // Application and process id both have to be set here: the row with a record lacking its
        // process id is refused as a whole.
        info->set_app(ov::APP_CONFIGD);
        info->set_pid(100 + i);
    }
    Answer incidents = answer(Answer::INCIDENTS_NOTIFICATION);
    for (int i = 0; i < 3; ++i) {
        ov::NetIncident* incident = incidents.add_incident();
        incident->set_origin(ov::APP_GATED);
        incident->set_origin_pid(9);
    }
    Answer stat = answer(Answer::STAT_NOTIFICATION);
    stat.add_stat()->set_app(ov::APP_GATED);
    stat.mutable_stat(0)->set_pid(5);
    Answer update = answer(Answer::UPDATE_NOTIFICATION);
    update.mutable_update_info()->set_use_global_system(true);
    // Carries an error and, from the next line, an attempt id, so the row can show which of the
    // two the link acts on.
    Answer attempt = withError(answer(Answer::START_UPDATE_RESPONSE), ov::EC_UNEXPECTED_ERROR);
    attempt.set_attempt_id(9);
    Answer certificate = answer(Answer::GET_CERTIFICATE_RESPONSE);
    // The explicit length keeps the bytes from the NUL onwards; the expected event counts all 4.
    certificate.set_certificate(std::string("\x30\x82\0\x01", 4));
    Answer authBoth = withError(answer(Answer::AUTH_RESPONSE), ov::EC_UNEXPECTED_ERROR);
    authBoth.set_token(kToken);
    Answer authToken = answer(Answer::AUTH_RESPONSE);
    authToken.set_token(kToken);

    row("se", answer(Answer::GET_SE_RESPONSE), {}, TagOnly);
    row("fcheck", fcheck, {"fileCheck(/run/fcheck)"}, FullTrace);
    row("cxagent untraced", cxagent, {"cxAgent()"}, NoTrace);
    row("default config ignored", answer(Answer::GET_DEFAULT_CONFIG_RESPONSE), {}, FullTrace);
    // The delegate hears of the configuration first and the signal follows, so whoever reacts to
    // configReceived finds the delegate already told.
    row("config", config, {"config(200,7)", "configReceived"}, FullTrace);
    // An empty notification is still passed on, with revision 0, and still raises the signal.
    row("config without record", answer(Answer::CONFIG_NOTIFICATION), {"config(-1,0)", "configReceived"}, FullTrace);
    // In this event 4 is APP_UPDATE and 125 is EC_UNEXPECTED_ERROR.
    row("set config", setConfig, {"setConfig(4,125)"}, FullTrace);
    // Fields that are not set reach the delegate as their defaults, application 1 and error code
    // 0.
    row("set config without app", answer(Answer::SET_CONFIG_RESPONSE), {"setConfig(1,0)"}, FullTrace);
    row("start corvel", answer(Answer::START_CORVEL_RESPONSE), {"startCorvel(0)"}, FullTrace);
    row("stop corvel", withError(answer(Answer::STOP_CORVEL_RESPONSE), ov::EC_CANCELED), {"stopCorvel(5)"},
        FullTrace);
    row("start gate", answer(Answer::START_GATE_RESPONSE), {"startGate(0)"}, FullTrace);
    row("stop gate", answer(Answer::STOP_GATE_RESPONSE), {"stopGate(0)"}, FullTrace);
    row("certificate", certificate, {"certificate(4)"}, TagOnly);
    // Neither outcome of a lexmap change reaches the delegate; a failure shows only as a warning.
    row("lexmap ok", answer(Answer::SET_LEXMAP_RESPONSE), {}, FullTrace);
    row("lexmap error", withError(answer(Answer::SET_LEXMAP_RESPONSE), ov::EC_UNEXPECTED_ERROR), {}, FullTrace,
        {"ConfigD: Set lexmap error: 125"});
    row("appinfo", appinfo, {"appInfo(2)"}, FullTrace);
    row("connect cx", withError(answer(Answer::CONNECT_TO_CX_RESPONSE), ov::EC_CANCELED), {"connectToCx(5)"},
        FullTrace);
    row("disconnect cx", answer(Answer::DISCONNECT_FROM_CX_RESPONSE), {"disconnectedFromCx"}, FullTrace);
    // The delegate is told only of a disconnection that worked. On an error there is no event,
    // just the warning.
    row("disconnect cx error", withError(answer(Answer::DISCONNECT_FROM_CX_RESPONSE), ov::EC_CANCELED), {},
        FullTrace, {"ConfigD: Disconnect from CX with error: 5"});
    row("incidents", incidents, {"incidents(3)"}, FullTrace);
    row("stat untraced", stat, {"stat(1)"}, NoTrace);
    row("update", update, {"update(set)"}, FullTrace);
    row("update without record", answer(Answer::UPDATE_NOTIFICATION), {"update(empty)"}, FullTrace);
    // The answer holds error 125 as well as attempt id 9; the attempt id is looked at first, so no
    // startUpdateError follows.
    row("start update attempt wins", attempt, {"startUpdateAttempt(9)"}, FullTrace);
    row("start update error", withError(answer(Answer::START_UPDATE_RESPONSE), ov::EC_CANCELED),
        {"startUpdateError(5)"}, FullTrace);
    // With neither an error nor an attempt id there is nothing to report, and the answer is traced
    // and dropped.
    row("start update neither", answer(Answer::START_UPDATE_RESPONSE), {}, FullTrace);
    row("stop update", answer(Answer::STOP_UPDATE_RESPONSE), {"stopUpdate"}, FullTrace);
    // Error and success go to different delegate methods, so exactly one of them is called for
    // each answer.
    row("stop update error", withError(answer(Answer::STOP_UPDATE_RESPONSE), ov::EC_CANCELED),
        {"stopUpdateError(5)"}, FullTrace);
    // The error is looked at before the token. Had the token been stored as well, a "status(1)"
    // would stand in the list.
    row("auth error wins over token", authBoth, {"authError"}, TagOnly, {"ConfigD: Auth error: 125"});
    row("auth token", authToken, {"status(1)"}, TagOnly);
    row("auth neither", answer(Answer::AUTH_RESPONSE), {}, TagOnly);
    // No token is held in this row, and the status signal is still expected, with false.
    row("revoke", answer(Answer::REVOKE_TOKEN_RESPONSE), {"status(0)"}, TagOnly);
    // A refused revocation changes nothing: without a status event the holder is left as it was.
    row("revoke error", withError(answer(Answer::REVOKE_TOKEN_RESPONSE), ov::EC_CANCELED), {}, TagOnly,
        {"ConfigD: Revoke auth error: 5"});
    // A tag that the protocol has but the link does not handle is traced as unknown; it is not an
    // error of the connection.
    row("known tag without handling", answer(Answer::LEXMAP_NOTIFICATION), {}, UnknownTrace);

    // One record without its process id makes the whole answer invalid: it is refused before any
    // trace or delegate call.
    Answer missingPid = answer(Answer::APPINFO_NOTIFICATION);
    missingPid.add_appinfo()->set_app(ov::APP_CONFIGD);
    row("record lacks a required field", missingPid, {"ipcError"}, NoTrace);
    // The lambda is called on the spot to build an error record that has a text but not its
    // required code.
    row("error lacks its code", [] {
        Answer a = answer(Answer::SET_CONFIG_RESPONSE);
        a.mutable_error()->set_what("no code");
        return a;
    }(), {"ipcError"}, NoTrace);
    // The last three rows bypass row() and give the body as raw bytes, since they stand for input
    // that is not a well-formed answer.
    QTest::newRow("tag outside the enumeration") << QByteArray("\x08\x2a", 2) << QStringList{"ipcError"}
                                                 << int(NoTrace) << QStringList();
    QTest::newRow("no tag") << QByteArray("\x12\x01x", 3) << QStringList{"ipcError"} << int(NoTrace)
                            << QStringList();
    QTest::newRow("garbage") << QByteArray("\xff\xff\xff\xff", 4) << QStringList{"ipcError"} << int(NoTrace)
                             << QStringList();
}

void tst_ConfigdIPCLink::answers()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, events);
    QFETCH(int, trace);
    QFETCH(QStringList, warnings);

    Fixture f;
    orvtest::LogCapture log;
    // True only means that the bytes were delivered; the rows with malformed bodies expect it too.
    QVERIFY(f.receive(body));
    // Compares the complete list, so an extra event or a different order fails as well as a
    // missing one.
    QCOMPARE(f.events, events);
    QCOMPARE(linktest::warnings(log), warnings);

    const QStringList lines = linktest::traceLines(log);
    Answer parsed;
    // The result is not checked, because the tag is needed only for the trace lines, and the rows
    // whose body is malformed expect none.
    parsed.ParsePartialFromArray(body.constData(), body.size());
    const QString shortLine =
        QStringLiteral("ConfigD -> \"%1\"").arg(QString::fromStdString(Answer::MessageTag_Name(parsed.tag())));
    verifyTrace(lines, trace, shortLine, QStringLiteral("ConfigD -> UNKNOWN MESSAGE (%1)").arg(parsed.tag()));
    // The link itself never gives up the connection over a bad answer.
    QCOMPARE(f.socket.state(), QLocalSocket::ConnectedState);
}

void tst_ConfigdIPCLink::answersWithoutDelegate()
{
    // Built by hand, because Fixture would install a delegate.
    QLocalSocket socket;
    PrivilegesModel privileges;
    ConfigdIPCLink link(&socket, &privileges, nullptr);
    orvtest::SocketPair pair;
    QVERIFY(pair.attach(socket));
    QSignalSpy configs(&link, &ConfigdIPCLink::configReceived);
    Answer authToken = answer(Answer::AUTH_RESPONSE);
    authToken.set_token(kToken);
    // Three frames arrive in one go, so the link has to carry on from one to the next. The first
    // two are meant for a delegate and must be passed over without one; the token in the third is
    // stored by the link itself.
    QVERIFY(pair.feed(socket, linktest::frameOf(answer(Answer::CONFIG_NOTIFICATION)) +
                                  linktest::frameOf(answer(Answer::STOP_UPDATE_RESPONSE)) +
                                  linktest::frameOf(authToken)));
    // The signal does not depend on a delegate being set.
    QCOMPARE(configs.count(), 1);
    QVERIFY(privileges.token() == kToken);
}

void tst_ConfigdIPCLink::secretsNeverLogged()
{
    Fixture f;
    orvtest::LogCapture log; // every category, debug included
    f.privileges.setToken(kToken);

    f.link.sendAuthRequest(QStringLiteral("admin"), QStringLiteral("auth-password-1"));
    ov::CXConnection cx;
    cx.set_server("cx.example");
    cx.set_password("cx-password-2");
    f.link.sendConnectToCxRequest(cx);
    for (const ov::AppConfig& config : configsWithSecrets())
        f.link.sendSetConfigRequest(config);
    f.link.sendRevokeTokenRequest();
    // One auth, one connect, three configuration changes and one revocation make 6.
    QCOMPARE(f.sent().size(), 6);

    // The same secrets now come the other way, since incoming configurations are dumped to the log
    // too.
    for (const ov::AppConfig& c : configsWithSecrets()) {
        Answer config = answer(Answer::CONFIG_NOTIFICATION);
        *config.mutable_config() = c;
        QVERIFY(f.receive(bytesOf(config)));
    }
    Answer auth = answer(Answer::AUTH_RESPONSE);
    auth.set_token(kToken);
    QVERIFY(f.receive(bytesOf(auth)));
    // The token was received and stored, so its absence from the log is not due to the answer
    // being lost.
    QVERIFY(f.privileges.token() == kToken);

    const QString all = log.joined();
    // The dumps are there, without what they must not show.
    QVERIFY2(all.contains(QLatin1String("proxy.example")), qPrintable(all));
    // Each of the three notifications starts a trace of its own, with the dump on the lines after
    // it.
    QCOMPARE(all.count(QLatin1String("ConfigD -> \"CONFIG_NOTIFICATION\" \n")), 3);
    for (const char* secret : {"auth-password-1", "cx-password-2", "never-logged", "secret"})
        QVERIFY2(!all.contains(QLatin1String(secret)), secret);
    // Neither raw nor in the escaped forms of a text dump.
    QVERIFY(!all.contains(QLatin1String("\\377")) && !all.contains(QLatin1String("\\xff")));
}

void tst_ConfigdIPCLink::secretsOnlyToATrustedPeer()
{
    Fixture f(false);
    // The default check (root) would pass when the tests run as root.
    f.link.setPeerCheck([](const QLocalSocket&) { return false; });
    orvtest::LogCapture log;
    f.privileges.setToken(kToken);
    // Setting the token has just recorded a status event, which would spoil the comparisons below.
    f.events.clear();

    ov::AppConfig plain;
    plain.set_app(ov::APP_UPDATE);
    plain.MutableExtension(ov::update_config)->set_update_interval(3600000);
    // The update configuration with the proxy password: same application as the plain one, but
    // with a secret in it.
    const ov::AppConfig proxy = configsWithSecrets().at(1);
    ov::AppConfig gui;
    gui.set_app(ov::APP_LINUX_GUI);
    ov::CXConnection cx;
    cx.set_server("cx.example:2193");
    cx.set_password("station-never-sent");

    // The refused requests sit between allowed ones, so the test also shows that a refusal does
    // not hold back what is sent after it.
    f.link.sendSetConfigRequest(plain);
    f.link.sendSetConfigRequest(proxy);
    f.link.sendConnectToCxRequest(cx);
    f.link.sendSetConfigRequest(gui);
    f.link.sendDisconnectFromCxRequest();
    // Only what carries no secret leaves.
    const QList<Request> sent = f.sent();
    // Five calls, three messages: the proxy change and the connect request stay behind.
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent.at(0).config().app(), ov::APP_UPDATE);
    QCOMPARE(sent.at(1).config().app(), ov::APP_LINUX_GUI);
    QCOMPARE(sent.at(2).tag(), Request::DISCONNECT_FROM_CX_REQUEST);
    // Nor the token, held as it is.
    for (const Request& request : sent)
        QVERIFY(!request.has_token());
    // Both secrets used here, the proxy's and the station's, contain this word.
    QVERIFY(!log.joined().contains(QLatin1String("never")));
    QVERIFY(log.contains(QStringLiteral("SET_CONFIG_REQUEST not sent")));
    QVERIFY(log.contains(QStringLiteral("CONNECT_TO_CX_REQUEST not sent")));

    // The refusals come as answers, each in its turn: the connect request's
    // at once, the proxy change's right after the answer to the change sent
    // before it.
    QVERIFY(f.events.isEmpty());
    // 24 is the error code of a refusal. The event loop has to turn before it arrives, which this
    // macro sees to.
    QTRY_COMPARE(f.events, QStringList({"connectToCx(24)"}));
    // No error is set in either answer, so the daemon's own replies show as code 0 and can be told
    // from the refusals with 24.
    Answer answer1 = answer(Answer::SET_CONFIG_RESPONSE);
    answer1.set_app(ov::APP_UPDATE);
    Answer answer2 = answer(Answer::SET_CONFIG_RESPONSE);
    answer2.set_app(ov::APP_LINUX_GUI);
    QVERIFY(f.receive(bytesOf(answer1)));
    // One answer yields two events: the daemon's reply to the plain change, then the refusal that
    // was kept back for it. Both name application 4, so only this order lets the caller match
    // results to its requests.
    QCOMPARE(f.events, QStringList({"connectToCx(24)", "setConfig(4,0)", "setConfig(4,24)"}));
    QVERIFY(f.receive(bytesOf(answer2)));
    QCOMPARE(f.events.last(), QStringLiteral("setConfig(200,0)"));

    // With nothing outstanding, a refusal is answered on the next turn of
    // the event loop, not inside the sender's call.
    f.events.clear();
    f.link.sendSetConfigRequest(proxy);
    QVERIFY(f.events.isEmpty());
    QTRY_COMPARE(f.events, QStringList({"setConfig(4,24)"}));
    // The refused change must not have been written to the socket, not even late.
    QVERIFY(f.sent().isEmpty());

    // A trusted peer gets them.
    f.link.setPeerCheck([](const QLocalSocket&) { return true; });
    f.link.sendSetConfigRequest(proxy);
    f.link.sendConnectToCxRequest(cx);
    // The check can be replaced on a live link, and the next request already goes by the new one.
    QCOMPARE(f.sent().size(), 2);
}

void tst_ConfigdIPCLink::tokenOnlyToATrustedPeer_data()
{
    // Chooses how the peer listens: as the user running the test, or explicitly not as root.
    QTest::addColumn<bool>("rootPeer");
    QTest::addColumn<bool>("trustingCheck"); // else the link's own (root)
    QTest::addColumn<bool>("tokenSent");
    QTest::newRow("a peer of another user") << false << false << false;
    QTest::newRow("a peer of another user, trusted by the check") << false << true << true;
    // Nobody sets a check here, so this row shows that the link's own accepts a root peer.
    QTest::newRow("a root peer") << true << false << true;
}

// Whatever listens at the socket (ORV_PUBLIC_SOCKET may name any) gets the
// administrator token only when it passes the check: every request that
// takes the token goes without it to any other peer, and the daemon refuses
// what needs it.
void tst_ConfigdIPCLink::tokenOnlyToATrustedPeer()
{
    QFETCH(bool, rootPeer);
    QFETCH(bool, trustingCheck);
    QFETCH(bool, tokenSent);
    // The peer runs in this process and can only be root if the test is.
    if (rootPeer && ::geteuid() != 0)
        QSKIP("a root peer needs a test run as root");
    orvtest::FramedTestPeer peer;
    QVERIFY(rootPeer ? peer.listen() : peer.listenNotAsRoot());
    // A real connection through a listening socket, unlike the ready-made pair in Fixture, so the
    // link's own check has a genuine peer to examine.
    SocketHandler handler;
    PrivilegesModel privileges;
    privileges.setToken(kToken);
    ConfigdIPCLink link(handler.socket(), &privileges, nullptr);
    if (trustingCheck)
        link.setPeerCheck([](const QLocalSocket&) { return true; });
    handler.connectToServer(peer.path());
    QVERIFY(peer.waitForClient());
    // Both ends must be up before anything is sent: the peer has accepted, and now the client's
    // socket has to report the connection.
    QTRY_COMPARE(handler.socket()->state(), QLocalSocket::ConnectedState);

    // Debug output is switched off, which leaves the warnings and keeps the traces out.
    orvtest::LogCapture log(QStringLiteral("*.debug=false"));
    ov::AppConfig plain;
    plain.set_app(ov::APP_UPDATE);
    plain.MutableExtension(ov::update_config)->set_update_interval(3600000);
    // These six are the token-taking requests of requests_data() except the connect request, which
    // is not sent at all to a peer that is not trusted.
    link.sendStopCorvelRequest();
    link.sendStopGateRequest();
    // This configuration holds no secret, so it goes to either kind of peer and only the token
    // makes the difference.
    link.sendSetConfigRequest(plain);
    link.sendSetLexmapRequest(ov::LexMap());
    link.sendDisconnectFromCxRequest();
    link.sendRevokeTokenRequest();
    QVERIFY(peer.waitForReceived(6));
    const QList<Request> received = peer.envelopes<Request>();
    // All six arrive in every row: a lack of trust costs the request its token, not its delivery.
    QCOMPARE(received.size(), 6);
    for (const Request& request : received) {
        const char* tag = Request::MessageTag_Name(request.tag()).c_str();
        QVERIFY2(request.has_token() == tokenSent, tag);
        if (tokenSent)
            QVERIFY2(request.token() == kToken, tag);
    }
    const QStringList warnings = linktest::warnings(log);
    // One warning for each request that went without its token, none when the token was sent.
    QCOMPARE(warnings.size(), tokenSent ? 0 : 6);
    if (!tokenSent)
        QVERIFY2(warnings.first().contains(QLatin1String("ConfigD peer"))
                     && warnings.first().contains(QLatin1String("is not trusted with the administrator token")),
                 qPrintable(warnings.first()));
    QVERIFY(!log.joined().contains(QLatin1String("secret")));
}

// The link needs an event loop but no windows, so these tests run without a display.
QTEST_GUILESS_MAIN(tst_ConfigdIPCLink)
#include "tst_configdipclink.moc"
