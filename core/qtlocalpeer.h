#pragma once

#include "core/qtlockedfile.h"

#include <QObject>
#include <QString>

class QLocalServer;

// The single-instance channel of one program and user: a lock file that
// decides which copy is first, the first copy's listening socket, and the
// sending side of every later copy. Socket and lock live in the user's
// private runtime directory; only peers of the same user are listened to, and
// a later copy writes only to a listener of its own user.
//
// Wire format, one message per connection: a 32-bit big-endian length and the
// UTF-8 text, answered with "ack" once the whole text arrived.
class QtLocalPeer : public QObject
{
    Q_OBJECT

public:
    // The whole exchange with one sender must end within this time.
    static constexpr int kReceiveDeadlineMs = 5000;

    explicit QtLocalPeer(QObject* parent = nullptr, const QString& appId = QString());
    ~QtLocalPeer() override;

    // True when another process holds the lock. The first call that returns
    // false makes this process the first copy: it keeps the lock and listens.
    bool isClient();
    bool sendMessage(const QString& message, int timeout);

    QString applicationId() const { return m_id; }
    QString socketName() const { return m_socketName; }
    // Where the socket and the lock file are; empty when no private
    // directory could be had (then the channel is off).
    QString directory() const { return m_directory; }
    QString socketPath() const;
    QString lockFilePath() const;

    // Test seam: how long one reception may take.
    void setReceiveDeadline(int ms) { m_receiveDeadlineMs = ms; }

    // The directory for per-user sockets: XDG_RUNTIME_DIR when it is this
    // user's private directory, else a private directory below the temporary
    // directory, created 0700 and checked. Empty, with `error` set, when
    // neither can be trusted.
    static QString privateRuntimeDirectory(QString* error = nullptr);

signals:
    void messageReceived(const QString& message);

protected slots:
    void receiveConnection();

private:
    enum class Role { Undecided, First, Client, Alone };

    QString m_id;
    QString m_socketName;
    QString m_directory;
    QLocalServer* m_server = nullptr;
    QtLP_Private::QtLockedFile m_lockFile;
    Role m_role = Role::Undecided;
    int m_receiveDeadlineMs = kReceiveDeadlineMs;
};
