/*
 * Builds the tool's requests to the daemon and sorts the daemon's answers. A send method fills a
 * message with its tag, traces it and passes it to sendMessage(); an incoming body reaches
 * onMessage(), which parses it and, by tag, calls the delegate, emits a signal, keeps the default
 * configuration or only logs. Requests and answers are not paired: an answer is told apart by its
 * tag alone.
 */
#include "auth/authconfigdipclink.h"

#include "core/logging.h"
#include "ipc/iptrace.h"
#include "ipc/privilegesmodel.h"

#include "configd_public_ipc.pb.h"


using orv::Dump;
using AuthRequest = ov::Public2ConfigdMessage;
using AuthAnswer = ov::Configd2PublicMessage;

namespace {

const char kAuthToConfigd[] = "-> ConfigD";
const char kAuthFromConfigd[] = "ConfigD ->";

// An answer without an error field counts as success.
ov::ErrorCode answerCode(const AuthAnswer& message)
{
    return message.has_error() ? message.error().code() : ov::EC_OK;
}

} // namespace

AuthConfigdIPCLink::AuthConfigdIPCLink(QLocalSocket* socket, PrivilegesModel* privileges, QObject* parent)
    : IPCLink(socket, parent)
    , m_privileges(privileges)
{
}

AuthConfigdIPCLink::~AuthConfigdIPCLink()
{
    delete m_delegate;
}

void AuthConfigdIPCLink::setDelegate(delegate* d)
{
    // Without this check, setting the same delegate again would delete it and keep a dangling
    // pointer.
    if (d == m_delegate)
        return;
    // Not to be called from inside a delegate's callback, since the object still running would be
    // deleted. Null is accepted: onMessage() then skips the callbacks.
    delete m_delegate;
    m_delegate = d;
}

void AuthConfigdIPCLink::send(AuthRequest& message)
{
    // The redacting printer masks the password and the station's password;
    // the token is attached after the trace all the same.
    orv::traceRequest(&AuthRequest::MessageTag_descriptor, message.tag(), kAuthToConfigd, message, Dump::Full);
    sendMessage(message);
}

// Does not check the peer itself; AuthConnectionManager::elevatePrivileges() checks the socket
// file and the peer before it calls this.
void AuthConfigdIPCLink::sendAuthRequest(const QString& login, const QString& password)
{
    AuthRequest message = ConfigdIPCLink::authRequest(login, password);
    send(message);
}

void AuthConfigdIPCLink::sendSubscribeToOwnConfig()
{
    AuthRequest message;
    message.set_tag(AuthRequest::SUBSCRIBE_TO_CONFIG);
    message.set_app(ov::APP_LINUX_GUI);
    send(message);
}

void AuthConfigdIPCLink::sendSubscribeToAppInfo()
{
    AuthRequest message;
    message.set_tag(AuthRequest::SUBSCRIBE_TO_APPINFO);
    send(message);
}

// Repeats the two steps of send() because the token has to go in between them: calling send()
// after set_token() would hand the token to the trace. Without a token the request still goes out.
void AuthConfigdIPCLink::sendConnectToCxRequest(const ov::CXConnection& connection)
{
    qCDebug(lcAuth) << "Connect to CX";
    AuthRequest message;
    message.set_tag(AuthRequest::CONNECT_TO_CX_REQUEST);
    *message.mutable_cx_data() = connection;
    orv::traceRequest(&AuthRequest::MessageTag_descriptor, message.tag(), kAuthToConfigd, message, Dump::Full);
    // Copied whole: the token is opaque bytes and may hold NULs.
    if (m_privileges && m_privileges->hasToken())
        message.set_token(m_privileges->token());
    sendMessage(message);
}

void AuthConfigdIPCLink::onMessage(const QByteArray& body)
{
    AuthAnswer message;
    // Partial parse, then the check: a plain ParseFromArray would also
    // write its own complaint to stderr.
    if (!message.ParsePartialFromArray(body.constData(), body.size()) || !message.IsInitialized()) {
        // Nothing of a malformed body is dispatched; AuthConnectionManager reacts to this signal
        // by disconnecting.
        emit ipcError();
        return;
    }
    delegate* d = m_delegate;
    const auto trace = [&message] {
        orv::traceAnswer(&AuthAnswer::MessageTag_descriptor, message.tag(), kAuthFromConfigd, message, Dump::Full);
    };
    switch (message.tag()) {
    case AuthAnswer::GET_DEFAULT_CONFIG_RESPONSE:
        trace();
        // An answer without a configuration resets this copy to defaults, as protobuf then returns
        // the default instance.
        m_defaultConfig = message.config();
        break;
    case AuthAnswer::CONFIG_NOTIFICATION:
        trace();
        if (d)
            d->onConfigNotification(message.config(), message.config_revision());
        // After the delegate: the cache holds the configuration when the
        // connection manager reacts.
        emit configReceived();
        break;
    case AuthAnswer::SET_CONFIG_RESPONSE:
        trace();
        if (d)
            d->onSetConfigResponse(message.app(), answerCode(message));
        break;
    case AuthAnswer::SET_LEXMAP_RESPONSE:
        trace();
        if (message.has_error())
            qCWarning(lcDefault) << "ConfigD: Set lexmap error:" << int(message.error().code());
        break;
    case AuthAnswer::APPINFO_NOTIFICATION:
        trace();
        if (d)
            d->onAppInfoNotification(message.appinfo());
        break;
    case AuthAnswer::CONNECT_TO_CX_RESPONSE:
        trace();
        if (d)
            d->onConnectToCxResponse(answerCode(message));
        break;
    case AuthAnswer::AUTH_RESPONSE:
        trace();
        // A refusal wins over a token in the same answer.
        if (message.has_error()) {
            qCWarning(lcDefault) << "ConfigD: Auth error:" << int(message.error().code());
            emit authError();
        } else if (message.has_token()) {
            // The string belongs to the local message, so a receiver that needs it later has to
            // copy it.
            emit tokenReceived(message.token());
        }
        break;
    case AuthAnswer::GET_SE_RESPONSE:
        trace();
        break;
    default:
        orv::traceUnknown("ConfigD", message.tag());
        break;
    }
}
