/*
 * Exchanges protobuf messages with the configuration daemon over a local socket. Requests are
 * built, traced and written; answers are parsed, traced and passed to one owned delegate, with a
 * few turned into signals or changes of the held token. The token joins a request only after its
 * trace line is written. A configuration change that carries secrets is refused here when the peer
 * fails the check, and m_changeOrder holds such refusals back until the changes sent before them
 * are answered, which counts on one SET_CONFIG_RESPONSE for each change sent, in order.
 */
#include "ipc/configdipclink.h"

#include "core/logging.h"
#include "ipc/peertrust.h"
#include "ipc/privilegesmodel.h"
#include "orvane-proto/redact.h"

#include "generic_appinfo.pb.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocalSocket>
#include <QTimer>

#include <unistd.h>

using orv::Dump;

namespace {

const char kToConfigd[] = "-> ConfigD";
const char kFromConfigd[] = "ConfigD ->";

// An answer without an error field counts as success, so handlers that take a code get EC_OK for
// it.
ov::ErrorCode codeOf(const ov::Configd2PublicMessage& message)
{
    return message.has_error() ? message.error().code() : ov::EC_OK;
}

} // namespace

// The handlers below do nothing by default, so dispatch can call any of them on a delegate that
// has no use for the answer.
ConfigdIPCLink::delegate::~delegate() = default;
void ConfigdIPCLink::delegate::onConfigNotification(const ov::AppConfig&, quint32) {}
void ConfigdIPCLink::delegate::onFileCheckResponse(const Answer&) {}
void ConfigdIPCLink::delegate::onCxAgentResponse(const Answer&) {}
void ConfigdIPCLink::delegate::onAppInfoNotification(const google::protobuf::RepeatedPtrField<ov::AppInfo>&) {}
void ConfigdIPCLink::delegate::onStatNotification(const google::protobuf::RepeatedPtrField<ov::AppStat>&) {}
void ConfigdIPCLink::delegate::onConnectToCxResponse(ov::ErrorCode) {}
void ConfigdIPCLink::delegate::onSetConfigResponse(ov::Application, ov::ErrorCode) {}
void ConfigdIPCLink::delegate::onUpdateNotification(const ov::UpdateInfo&) {}
void ConfigdIPCLink::delegate::onStartUpdateError(ov::ErrorCode) {}
void ConfigdIPCLink::delegate::onStartUpdateAttempt(quint32) {}
void ConfigdIPCLink::delegate::onStopUpdateError(ov::ErrorCode) {}
void ConfigdIPCLink::delegate::onStopUpdateResponse() {}
void ConfigdIPCLink::delegate::onStartCorvelResponse(ov::ErrorCode) {}
void ConfigdIPCLink::delegate::onStopCorvelResponse(ov::ErrorCode) {}
void ConfigdIPCLink::delegate::onStartGateResponse(ov::ErrorCode) {}
void ConfigdIPCLink::delegate::onStopGateResponse(ov::ErrorCode) {}
void ConfigdIPCLink::delegate::onIncidentsNotification(const google::protobuf::RepeatedPtrField<ov::NetIncident>&) {}
void ConfigdIPCLink::delegate::onDisconnectedFromCx() {}
void ConfigdIPCLink::delegate::onDisconnectFromCxError(ov::ErrorCode) {}
void ConfigdIPCLink::delegate::onCertificateResponse(const Answer&) {}

// The peer has to be root unless setPeerCheck puts another check in place. Clearing m_changeOrder
// on a disconnect matters for the next connection too: a marker left from the old one would hold
// back later refusals for an answer that cannot come.
ConfigdIPCLink::ConfigdIPCLink(QLocalSocket* socket, PrivilegesModel* privileges, QObject* parent)
    : IPCLink(socket, parent)
    , m_privileges(privileges)
    , m_peerCheck(&orv::peerIsRoot)
{
    // Nothing sent before a loss is answered any more.
    connect(socket, &QLocalSocket::disconnected, this, [this] { m_changeOrder.clear(); });
}

ConfigdIPCLink::~ConfigdIPCLink()
{
    // The link owns its delegate, so nobody else may delete it.
    delete m_delegate;
}

void ConfigdIPCLink::setDelegate(delegate* d)
{
    // Without this return, setting the same delegate again would delete it and then keep the
    // dangling pointer.
    if (d == m_delegate)
        return;
    // A null argument is allowed: it removes the delegate, and the places that call one test for
    // null first.
    delete m_delegate;
    m_delegate = d;
}

void ConfigdIPCLink::setPeerCheck(PeerCheck check)
{
    // An empty check is ignored and the former one stays, so m_peerCheck can be called without
    // testing it.
    if (check)
        m_peerCheck = std::move(check);
}

// --- requests ---------------------------------------------------------------

bool ConfigdIPCLink::peerTrustedWithSecrets(const char* request) const
{
    if (socket()->state() != QLocalSocket::ConnectedState)
        return true; // not going anywhere; sendMessage says so
    // Asked anew for each request and never remembered, as the socket may have been connected to
    // another peer since.
    if (m_peerCheck(*socket()))
        return true;
    qCWarning(lcIpc()).noquote() << request << "not sent: the configuration daemon's peer"
                                 << orv::peerUidText(*socket()) << "is not trusted with secrets";
    return false;
}

// In m_changeOrder an empty entry is a change that was sent and waits for its answer; an entry
// with an application is a refused one. This reports refusals from the front and stops at the
// first empty entry. With sent, refused, refused, sent, refused in the queue it does nothing; once
// the first answer has removed the first entry, it reports two refusals and leaves the last for
// the next answer.
void ConfigdIPCLink::answerRefusedChanges()
{
    while (!m_changeOrder.empty() && m_changeOrder.front()) {
        const ov::Application app = *m_changeOrder.front();
        // Removed before the delegate is called, because the handler may send another change and
        // so add to this queue. The application was copied above, as the entry is gone after this.
        m_changeOrder.pop_front();
        if (m_delegate)
            m_delegate->onSetConfigResponse(app, ov::EC_PERMISSION_DENIED);
    }
}

// When no token is held, or the peer may not have it, the message is left as it is and still goes
// out, only without a token.
void ConfigdIPCLink::attachToken(Request& message) const
{
    // Copied whole: the token is opaque bytes and may hold NULs. The socket
    // may name any process (ORV_PUBLIC_SOCKET): only a trusted one gets it.
    if (m_privileges && m_privileges->hasToken() && orv::tokenMayGo(*socket(), m_peerCheck, "ConfigD"))
        message.set_token(m_privileges->token());
}

// The token is written into the caller's own message, so that object must not be traced or logged
// after this call.
void ConfigdIPCLink::send(Request& message, Dump dump, Token token)
{
    orv::traceRequest(&Request::MessageTag_descriptor, message.tag(), kToConfigd, message, dump);
    // After the trace, so that no trace line shows the token.
    if (token == Token::WhenHeld)
        attachToken(message);
    sendMessage(message);
}

// Only builds the message. It holds the password in clear text, so whoever takes it has to keep
// its body out of the trace.
ov::Public2ConfigdMessage ConfigdIPCLink::authRequest(const QString& login, const QString& password)
{
    Request message;
    message.set_tag(Request::AUTH_REQUEST);
    ov::AuthOptions* auth = message.mutable_auth();
    auth->set_origin(ov::APP_LINUX_GUI);
    auth->set_pid(qint32(QCoreApplication::applicationPid()));
    auth->set_user(login.toStdString());
    auth->set_password(password.toStdString());
    return message;
}

void ConfigdIPCLink::sendAuthRequest(const QString& login, const QString& password)
{
    Request message = authRequest(login, password);
    // Traced by tag only because of the password. It bypasses send, so a token already held is not
    // attached to a new login.
    orv::traceRequest(&Request::MessageTag_descriptor, message.tag(), kToConfigd, message, Dump::TagOnly);
    sendMessage(message);
}

void ConfigdIPCLink::sendRevokeTokenRequest()
{
    Request message;
    message.set_tag(Request::REVOKE_TOKEN_REQUEST);
    // The held token stays in place for now; dispatch clears it when REVOKE_TOKEN_RESPONSE arrives
    // without an error.
    send(message, Dump::TagOnly, Token::WhenHeld);
}

void ConfigdIPCLink::sendSubscribeToOwnConfig()
{
    sendSubscribeToConfig(ov::APP_LINUX_GUI);
}

void ConfigdIPCLink::sendGetFileCheckRequest()
{
    Request message;
    message.set_tag(Request::GET_FCHECK_REQUEST);
    message.set_uid(::getuid());
    send(message, Dump::Full, Token::Never);
}

void ConfigdIPCLink::sendGetCxAgentRequest()
{
    Request message;
    message.set_tag(Request::GET_CXAGENT_REQUEST);
    // The answer to this, GET_CXAGENT_RESPONSE, is not traced in dispatch either.
    send(message, Dump::None, Token::Never);
}

void ConfigdIPCLink::sendSubscribeToConfig(ov::Application app)
{
    Request message;
    message.set_tag(Request::SUBSCRIBE_TO_CONFIG);
    message.set_app(app);
    send(message, Dump::Full, Token::Never);
}

// For requests that consist of their tag alone. A full dump shows no secret here, since send
// attaches the token after tracing.
void ConfigdIPCLink::sendTag(Request::MessageTag tag, Token token)
{
    Request message;
    message.set_tag(tag);
    send(message, Dump::Full, token);
}

void ConfigdIPCLink::sendSubscribeToAppInfo()
{
    sendTag(Request::SUBSCRIBE_TO_APPINFO, Token::Never);
}

void ConfigdIPCLink::sendSubscribeToStat()
{
    sendTag(Request::SUBSCRIBE_TO_STAT, Token::Never);
}

void ConfigdIPCLink::sendSubscribeToUpdate()
{
    sendTag(Request::SUBSCRIBE_TO_UPDATE, Token::Never);
}

void ConfigdIPCLink::sendSubscribeToIncidents()
{
    sendTag(Request::SUBSCRIBE_TO_INCIDENTS, Token::Never);
}

void ConfigdIPCLink::sendStartCorvelRequest()
{
    sendTag(Request::START_CORVEL_REQUEST, Token::Never);
}

void ConfigdIPCLink::sendStopCorvelRequest()
{
    // Stopping this, stopping the gate and disconnecting from central protection carry the token;
    // the matching start requests and the stop of an update do not.
    sendTag(Request::STOP_CORVEL_REQUEST, Token::WhenHeld);
}

void ConfigdIPCLink::sendStartGateRequest()
{
    sendTag(Request::START_GATE_REQUEST, Token::Never);
}

void ConfigdIPCLink::sendStopGateRequest()
{
    sendTag(Request::STOP_GATE_REQUEST, Token::WhenHeld);
}

void ConfigdIPCLink::sendStopUpdateRequest()
{
    sendTag(Request::STOP_UPDATE_REQUEST, Token::Never);
}

void ConfigdIPCLink::sendDisconnectFromCxRequest()
{
    sendTag(Request::DISCONNECT_FROM_CX_REQUEST, Token::WhenHeld);
}

void ConfigdIPCLink::sendGetScanEngineRequest()
{
    // The answer is only traced in dispatch; no delegate handler receives it.
    sendTag(Request::GET_SE_REQUEST, Token::Never);
}

void ConfigdIPCLink::sendGetCertificateRequest()
{
    sendTag(Request::GET_CERTIFICATE_REQUEST, Token::Never);
}

void ConfigdIPCLink::sendStartUpdateRequest()
{
    Request message;
    message.set_tag(Request::START_UPDATE_REQUEST);
    // This field is why the request is not made with sendTag. The answer brings either an attempt
    // id or an error.
    message.set_app(ov::APP_LINUX_GUI);
    send(message, Dump::Full, Token::Never);
}

void ConfigdIPCLink::sendSetConfigRequest(const ov::AppConfig& config)
{
    // The peer matters only for a configuration with a secret in it; any other goes on to be sent
    // whoever the peer is.
    if (orv::carriesSecret(config) && !peerTrustedWithSecrets("SET_CONFIG_REQUEST")) {
        // Refused like the daemon would, in its turn, and never from inside
        // the sender's call.
        const bool first = m_changeOrder.empty();
        m_changeOrder.push_back(config.app());
        // A queue that was not empty needs no timer of its own: its front is either a sent change,
        // whose answer will release the refusals behind it, or an earlier refusal that is already
        // due to be reported. Two refusals in a row are thus both reported from the first one's
        // timer.
        if (first)
            QTimer::singleShot(0, this, &ConfigdIPCLink::answerRefusedChanges);
        return;
    }
    Request message;
    message.set_tag(Request::SET_CONFIG_REQUEST);
    *message.mutable_config() = config;
    send(message, Dump::Full, Token::WhenHeld);
    // Recorded only when connected. A change that never left gets no answer, and its empty entry
    // would block every refusal behind it.
    if (socket()->state() == QLocalSocket::ConnectedState)
        m_changeOrder.push_back(std::nullopt);
}

void ConfigdIPCLink::sendSetLexmapRequest(const ov::LexMap& map)
{
    Request message;
    message.set_tag(Request::SET_LEXMAP_REQUEST);
    *message.mutable_lexmap() = map;
    // The outcome reaches no delegate: dispatch only logs an error from SET_LEXMAP_RESPONSE.
    send(message, Dump::Full, Token::WhenHeld);
}

void ConfigdIPCLink::sendConnectToCxRequest(const ov::CXConnection& connection)
{
    // The station's credentials go to a trusted daemon only; a refusal is
    // the answer, in its own turn.
    if (!peerTrustedWithSecrets("CONNECT_TO_CX_REQUEST")) {
        // Runs from the event loop, after the caller has returned. With the link as context it is
        // dropped if the link is destroyed first, and the delegate is looked up only then, as it
        // may have changed. This refusal does not pass through m_changeOrder, which orders
        // configuration changes only.
        QTimer::singleShot(0, this, [this] {
            if (m_delegate)
                m_delegate->onConnectToCxResponse(ov::EC_PERMISSION_DENIED);
        });
        return;
    }
    Request message;
    message.set_tag(Request::CONNECT_TO_CX_REQUEST);
    // Traced while the message holds nothing but its tag; the connection data and the token are
    // filled in afterwards. Moving this line down would put both within reach of the trace.
    orv::traceRequest(&Request::MessageTag_descriptor, message.tag(), kToConfigd, message, Dump::TagOnly);
    *message.mutable_cx_data() = connection;
    attachToken(message);
    sendMessage(message);
}

void ConfigdIPCLink::sendMyAppInfoNotification(quint32 configRevision)
{
    Request message;
    message.set_tag(Request::MY_APPINFO_NOTIFICATION);
    ov::AppInfo* info = message.mutable_appinfo();
    info->set_app(ov::APP_LINUX_GUI);
    info->set_pid(qint32(QCoreApplication::applicationPid()));
    info->set_config_revision(configRevision);
    // The path and user id are a protobuf extension of AppInfo, declared in generic_appinfo.pb.h,
    // so they are reached through MutableExtension and not through a plain setter.
    ov::GenericAppInfo* generic = info->MutableExtension(ov::generic_info);
    generic->set_exe_path(QCoreApplication::applicationFilePath().toStdString());
    generic->set_uid(::getuid());
    send(message, Dump::Full, Token::Never);
}

// --- answers ----------------------------------------------------------------

void ConfigdIPCLink::onMessage(const QByteArray& body)
{
    Answer message;
    // Fails on bad bytes, on any missing required field anywhere in the tree
    // and on a tag the enumeration lacks. Partial parse, then the check: a
    // plain ParseFromArray would also write its own complaint to stderr.
    if (!message.ParsePartialFromArray(body.constData(), body.size()) || !message.IsInitialized()) {
        // The whole body is dropped, so dispatch never sees a partly filled message and can read
        // required fields without testing them.
        emit ipcError();
        return;
    }
    dispatch(message);
}

void ConfigdIPCLink::dispatch(const Answer& message)
{
    // Each case calls this for itself, as the detail differs: answers that may hold secrets or
    // bulk are cut to the tag, and two kinds are not traced at all.
    const auto trace = [&message](Dump dump) {
        orv::traceAnswer(&Answer::MessageTag_descriptor, message.tag(), kFromConfigd, message, dump);
    };
    // May be null; answers are then still traced, and signals and token changes still happen.
    delegate* d = m_delegate;
    switch (message.tag()) {
    case Answer::GET_SE_RESPONSE:
        trace(Dump::TagOnly);
        break;
    case Answer::GET_FCHECK_RESPONSE:
        trace(Dump::Full);
        if (d)
            d->onFileCheckResponse(message);
        break;
    case Answer::GET_CXAGENT_RESPONSE:
        if (d)
            d->onCxAgentResponse(message);
        break;
    case Answer::GET_DEFAULT_CONFIG_RESPONSE:
        trace(Dump::Full);
        break;
    case Answer::CONFIG_NOTIFICATION:
        trace(Dump::Full);
        if (d)
            d->onConfigNotification(message.config(), message.config_revision());
        // After the delegate: the cache already holds the configuration when
        // the connection manager reacts.
        emit configReceived();
        break;
    case Answer::SET_CONFIG_RESPONSE:
        trace(Dump::Full);
        // Only an empty entry, a change that was sent, is taken off. If the front is a refusal or
        // the queue is empty, the answer matches no recorded change and the queue stays as it is.
        if (!m_changeOrder.empty() && !m_changeOrder.front())
            m_changeOrder.pop_front();
        if (d)
            d->onSetConfigResponse(message.app(), codeOf(message));
        // Comes after the delegate has heard the daemon's answer, so that it learns the results in
        // the order it made the changes.
        answerRefusedChanges();
        break;
    case Answer::START_CORVEL_RESPONSE:
        trace(Dump::Full);
        if (d)
            d->onStartCorvelResponse(codeOf(message));
        break;
    case Answer::STOP_CORVEL_RESPONSE:
        trace(Dump::Full);
        if (d)
            d->onStopCorvelResponse(codeOf(message));
        break;
    case Answer::START_GATE_RESPONSE:
        trace(Dump::Full);
        if (d)
            d->onStartGateResponse(codeOf(message));
        break;
    case Answer::STOP_GATE_RESPONSE:
        trace(Dump::Full);
        if (d)
            d->onStopGateResponse(codeOf(message));
        break;
    case Answer::GET_CERTIFICATE_RESPONSE:
        trace(Dump::TagOnly);
        if (d)
            d->onCertificateResponse(message);
        break;
    case Answer::SET_LEXMAP_RESPONSE:
        trace(Dump::Full);
        if (message.has_error())
            qCWarning(lcDefault) << "ConfigD: Set lexmap error:" << int(message.error().code());
        break;
    case Answer::APPINFO_NOTIFICATION:
        trace(Dump::Full);
        if (d)
            d->onAppInfoNotification(message.appinfo());
        break;
    case Answer::CONNECT_TO_CX_RESPONSE:
        trace(Dump::Full);
        if (d)
            d->onConnectToCxResponse(codeOf(message));
        break;
    case Answer::DISCONNECT_FROM_CX_RESPONSE:
        trace(Dump::Full);
        // Failure and success have separate handlers here, and exactly one of them is called when
        // there is a delegate.
        if (message.has_error()) {
            qCWarning(lcDefault) << "ConfigD: Disconnect from CX with error:" << int(message.error().code());
            if (d)
                d->onDisconnectFromCxError(message.error().code());
        } else if (d) {
            d->onDisconnectedFromCx();
        }
        break;
    case Answer::INCIDENTS_NOTIFICATION:
        trace(Dump::Full);
        if (d)
            d->onIncidentsNotification(message.incident());
        break;
    case Answer::STAT_NOTIFICATION:
        // Handed over without a trace line, unlike the other notifications.
        if (d)
            d->onStatNotification(message.stat());
        break;
    case Answer::UPDATE_NOTIFICATION:
        trace(Dump::Full);
        if (d)
            d->onUpdateNotification(message.update_info());
        break;
    case Answer::START_UPDATE_RESPONSE:
        trace(Dump::Full);
        if (!d)
            break;
        // An attempt id wins over an error in the same answer. With neither, the delegate hears
        // nothing.
        if (message.has_attempt_id())
            d->onStartUpdateAttempt(message.attempt_id());
        else if (message.has_error())
            d->onStartUpdateError(message.error().code());
        break;
    case Answer::STOP_UPDATE_RESPONSE:
        trace(Dump::Full);
        if (!d)
            break;
        // There is no id to look for here: an answer without an error means that the update was
        // stopped.
        if (message.has_error())
            d->onStopUpdateError(message.error().code());
        else
            d->onStopUpdateResponse();
        break;
    case Answer::AUTH_RESPONSE:
        trace(Dump::TagOnly);
        // A refusal wins over a token in the same answer.
        if (message.has_error()) {
            // The token held before stays as it is. An answer with neither error nor token changes
            // nothing and emits nothing.
            qCWarning(lcDefault) << "ConfigD: Auth error:" << int(message.error().code());
            emit authError();
        } else if (message.has_token() && m_privileges) {
            m_privileges->setToken(message.token());
        }
        break;
    case Answer::REVOKE_TOKEN_RESPONSE:
        trace(Dump::TagOnly);
        // The token is forgotten only when the daemon reports no error; after a failed revocation
        // it is still held and still sent.
        if (message.has_error())
            qCWarning(lcDefault) << "ConfigD: Revoke auth error:" << int(message.error().code());
        else if (m_privileges)
            m_privileges->clear();
        break;
    default:
        // Reached by tags that the enumeration has but no case above handles; a tag outside it was
        // already rejected in onMessage.
        orv::traceUnknown("ConfigD", message.tag());
        break;
    }
}
