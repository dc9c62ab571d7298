#pragma once

#include "ipc/configdipclink.h"
#include "ipc/ipclink.h"

#include "application.pb.h"
#include "cxconnection.pb.h"

#include <string>

class PrivilegesModel;
class QLocalSocket;

// The authentication tool's link to the configuration daemon: the few
// requests the tool makes (log-in, its own configuration, application
// information, connect to central protection) and their answers. Answers for
// the models go to a delegate with the main program's delegate interface;
// those for the connection manager and the dialogs are signals. Every trace
// of a message goes through the redacting printer: passwords and tokens
// never reach a log.
class AuthConfigdIPCLink : public IPCLink
{
    Q_OBJECT
public:
    using delegate = ConfigdIPCLink::delegate;

    AuthConfigdIPCLink(QLocalSocket* socket, PrivilegesModel* privileges, QObject* parent);
    ~AuthConfigdIPCLink() override;

    // Takes ownership of `d`, replacing (and deleting) a previous delegate.
    void setDelegate(delegate* d);

    // The configuration of the last GET_DEFAULT_CONFIG_RESPONSE.
    const ov::AppConfig& defaultConfig() const { return m_defaultConfig; }

signals:
    void configReceived();
    // The daemon refused the log-in.
    void authError();
    // The daemon granted a token: its bytes, whole.
    void tokenReceived(const std::string& token);

public slots:
    void sendAuthRequest(const QString& login, const QString& password);
    void sendSubscribeToOwnConfig();
    void sendSubscribeToAppInfo();
    // Carries the token held, when there is one.
    void sendConnectToCxRequest(const ov::CXConnection& connection);

protected:
    void onMessage(const QByteArray& body) override;

private:
    void send(ov::Public2ConfigdMessage& message);

    delegate* m_delegate = nullptr;
    PrivilegesModel* const m_privileges;
    ov::AppConfig m_defaultConfig;
};
