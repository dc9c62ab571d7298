#pragma once

#include "ipc/ipclink.h"
#include "ipc/iptrace.h"
#include "ipc/peertrust.h"

#include "application.pb.h"
#include "configd_public_ipc.pb.h"
#include "error.pb.h"

#include <google/protobuf/repeated_field.h>

#include <deque>
#include <optional>

class PrivilegesModel;
class QLocalSocket;

// The link to the configuration daemon: one request operation per tag that
// the program sends, and a dispatcher that hands every answer to a delegate.
// Answers pair with requests by tag alone; the link keeps no request list.
//
// One new answer of the daemon touches five places:
//  1. dispatch() (configdipclink.cpp): the case of its tag, which decodes
//     the message and calls the delegate;
//  2. ConfigdIPCLink::delegate below: a virtual operation for it, empty by
//     default, so that other delegates need not change;
//  3. ConfigdResponseHandler (ipc/inventory): the override, which turns the
//     message into Qt values;
//  4. a got... signal of ConfigdResponseHandler, which the override emits;
//  5. ModelInventory (ipc/inventory/modelinventory.cpp): the connection of
//     that signal to the model that owns the data, in the wire...() function
//     of its area.
// The configuration-daemon stand-in answers the request too, so that the
// round trip is tested over a real socket.
class ConfigdIPCLink : public IPCLink
{
    Q_OBJECT
public:
    // Receiver of the decoded answers; every operation does nothing unless
    // overridden. Messages and lists live only during the call.
    class delegate
    {
    public:
        virtual ~delegate();
        virtual void onConfigNotification(const ov::AppConfig& config, quint32 revision);
        virtual void onFileCheckResponse(const ov::Configd2PublicMessage& message);
        virtual void onCxAgentResponse(const ov::Configd2PublicMessage& message);
        virtual void onAppInfoNotification(const google::protobuf::RepeatedPtrField<ov::AppInfo>& infos);
        virtual void onStatNotification(const google::protobuf::RepeatedPtrField<ov::AppStat>& stats);
        virtual void onConnectToCxResponse(ov::ErrorCode code);
        virtual void onSetConfigResponse(ov::Application app, ov::ErrorCode code);
        virtual void onUpdateNotification(const ov::UpdateInfo& info);
        virtual void onStartUpdateError(ov::ErrorCode code);
        virtual void onStartUpdateAttempt(quint32 attemptId);
        virtual void onStopUpdateError(ov::ErrorCode code);
        virtual void onStopUpdateResponse();
        virtual void onStartCorvelResponse(ov::ErrorCode code);
        virtual void onStopCorvelResponse(ov::ErrorCode code);
        virtual void onStartGateResponse(ov::ErrorCode code);
        virtual void onStopGateResponse(ov::ErrorCode code);
        virtual void onIncidentsNotification(const google::protobuf::RepeatedPtrField<ov::NetIncident>& incidents);
        virtual void onDisconnectedFromCx();
        // The daemon refused to leave central protection.
        virtual void onDisconnectFromCxError(ov::ErrorCode code);
        virtual void onCertificateResponse(const ov::Configd2PublicMessage& message);
    };

    // Whether the process at the other end of the socket may be sent the
    // administrator token or a secret (a station's or a proxy's password).
    using PeerCheck = orv::PeerCheck;

    ConfigdIPCLink(QLocalSocket* socket, PrivilegesModel* privileges, QObject* parent);
    ~ConfigdIPCLink() override;

    // The log-in request of this process (the GUI's origin, its process id)
    // for `login` and `password`; the authentication tool sends it too.
    static ov::Public2ConfigdMessage authRequest(const QString& login, const QString& password);

    // Takes ownership of `d`, replacing (and deleting) a previous delegate.
    void setDelegate(delegate* d);
    // The check that the token and the requests carrying a secret must pass
    // (the suite's daemon runs as root; a private daemon of the user's own
    // is the user). An empty check is ignored.
    void setPeerCheck(PeerCheck check);

signals:
    void configReceived();
    void authError();

public slots:
    void sendAuthRequest(const QString& login, const QString& password);
    void sendRevokeTokenRequest();
    void sendSubscribeToOwnConfig();
    void sendGetFileCheckRequest();
    void sendGetCxAgentRequest();
    void sendSubscribeToConfig(ov::Application app);
    void sendSubscribeToAppInfo();
    void sendSubscribeToStat();
    void sendSubscribeToUpdate();
    void sendSubscribeToIncidents();
    void sendStartCorvelRequest();
    void sendStopCorvelRequest();
    void sendStartGateRequest();
    void sendStopGateRequest();
    void sendStartUpdateRequest();
    void sendStopUpdateRequest();
    void sendSetConfigRequest(const ov::AppConfig& config);
    void sendSetLexmapRequest(const ov::LexMap& map);
    void sendConnectToCxRequest(const ov::CXConnection& connection);
    void sendDisconnectFromCxRequest();
    void sendGetScanEngineRequest();
    void sendGetCertificateRequest();
    void sendMyAppInfoNotification(quint32 configRevision);

protected:
    void onMessage(const QByteArray& body) override;

private:
    using Request = ov::Public2ConfigdMessage;
    using Answer = ov::Configd2PublicMessage;

    enum class Token { Never, WhenHeld };
    void send(ov::Public2ConfigdMessage& message, orv::Dump dump, Token token);
    void sendTag(ov::Public2ConfigdMessage::MessageTag tag, Token token);
    void attachToken(ov::Public2ConfigdMessage& message) const;
    void dispatch(const ov::Configd2PublicMessage& message);
    // Whether the peer may be sent a secret now; says why not in the log.
    bool peerTrustedWithSecrets(const char* request) const;
    // Answers the change requests that were refused here, once every change
    // sent before them has been answered: the daemon answers in order, and
    // the configuration cache pairs its requests with the answers by order.
    void answerRefusedChanges();

    delegate* m_delegate = nullptr;
    PrivilegesModel* const m_privileges;
    PeerCheck m_peerCheck;
    // The change requests in the order of their answers: empty for one that
    // went out, the component for one refused here.
    std::deque<std::optional<ov::Application>> m_changeOrder;
};
