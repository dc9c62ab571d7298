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

    // The group whose members the services serve besides this process's
    // user (--socket-group): each service's socket is given to it, mode
    // 0660 (shareWithGroup). -1: none, the sockets are the owner's only.
    qint64 socketGroup() const { return m_socketGroup; }
    void setSocketGroup(qint64 group) { m_socketGroup = group; }

    // The services of this process register here, so that one can find
    // another (the configuration daemon hands out the others' sockets).
    void addService(StandinService* service);
    StandinService* service(const QString& name) const;

    // The socket of service `name`: where that service of this process
    // listens (or last listened), else a path set here (a service that runs
    // elsewhere). Empty when neither is known.
    QString peerSocketPath(const QString& name) const;
    void setPeerSocketPath(const QString& name, const QString& path) { m_peerSockets.insert(name, path); }

    // When the first service of this process listened, in ms since the
    // epoch (0 before): a client's try can connect from then on, although
    // its request is read only once the event loop runs.
    void markListening();
    qint64 listeningSince() const { return m_listeningSince; }
    // How long this thread has waited for a core (runnable, not running)
    // since the first service listened, in ms; -1 where the kernel does not
    // say. What a loaded machine adds to the reading of every request.
    qint64 waitedForCoreMs() const;
    // The longest this process's thread was held up by one piece of work so
    // far (a disk stalled at fsync, say; the start after the first service
    // listened counts as one), as the program's event loop measures it; 0
    // where nothing measures (stand-ins inside a test).
    qint64 longestHeldUpMs() const { return m_longestHeldUpMs; }
    void noteHeldUp(qint64 ms) { m_longestHeldUpMs = qMax(m_longestHeldUpMs, ms); }

private:
    bool m_autonomous = false;
    TokenStore m_tokens;
    QList<Credential> m_credentials;
    QString m_dataDir;
    qint64 m_socketGroup = -1;
    QHash<QString, QPointer<StandinService>> m_services;
    QHash<QString, QString> m_peerSockets;
    qint64 m_listeningSince = 0;
    qint64 m_waitedAtListening = 0;
    qint64 m_longestHeldUpMs = 0;
};

// How long the thread whose schedstat file is `path` (/proc/<id>/schedstat,
// /proc/thread-self/schedstat) has waited for a core in its life, in ms; -1
// when the file cannot be read.
qint64 waitedForCoreMs(const QString& path);

} // namespace orv
