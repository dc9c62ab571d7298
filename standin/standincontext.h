#pragma once

#include "standin/tokenstore.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace google {
namespace protobuf {
class Message;
}
} // namespace google

namespace orv {

class StandinService;

// What the stand-in services of one process share: the mode, the issued
// administrator tokens, where data lives and how to find each other.
class StandinContext : public QObject
{
    Q_OBJECT
public:
    explicit StandinContext(QObject* parent = nullptr);

    // Autonomous mode: the stand-in serves a program that started it as its
    // private configuration daemon; that program never elevates, so
    // privileged requests are accepted without a token.
    bool isAutonomous() const { return m_autonomous; }
    void setAutonomous(bool autonomous) { m_autonomous = autonomous; }

    TokenStore& tokens() { return m_tokens; }

    // The administrator accounts that AUTH_REQUEST accepts. There are none
    // unless a scenario or the command line gives them.
    struct Credential
    {
        QString user;
        QString password;
    };
    QList<Credential> credentials() const { return m_credentials; }
    void addCredential(const QString& user, const QString& password) { m_credentials.append({user, password}); }
    void clearCredentials() { m_credentials.clear(); }
    bool credentialsMatch(const QString& user, const QString& password) const;

    // The ErrorCode value with which a privileged request is refused, 0 when
    // it may go ahead: in dependent mode a request without `token` gets
    // EC_NOT_AUTHORIZED, one whose token was not issued (or was revoked)
    // EC_INVALID_TOKEN. The request's `token` field is found by name.
    int checkPrivilege(const google::protobuf::Message& request) const;

    // Directory for the services' databases and files (VarLibDir).
    QString dataDir() const { return m_dataDir; }
    void setDataDir(const QString& dir) { m_dataDir = dir; }

    // The services of this process register here, so that one can find
    // another (the configuration daemon hands out the others' sockets).
    void addService(StandinService* service);
    StandinService* service(const QString& name) const;

    // The socket of service `name`: where that service of this process
    // listens (or last listened), else a path set here (a service that runs
    // elsewhere). Empty when neither is known.
    QString peerSocketPath(const QString& name) const;
    void setPeerSocketPath(const QString& name, const QString& path) { m_peerSockets.insert(name, path); }

private:
    bool m_autonomous = false;
    TokenStore m_tokens;
    QList<Credential> m_credentials;
    QString m_dataDir;
    QHash<QString, QPointer<StandinService>> m_services;
    QHash<QString, QString> m_peerSockets;
};

} // namespace orv
