#pragma once

#include "core/qtlockedfile.h"
#include "core/unixsignalhandler.h"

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
//
// A copy whose end has begun takes no more hand-offs: it stops listening at
// once, but holds the lock until its process ends, so that the next first
// copy starts after its last write. A start meanwhile finds the lock held and
// nobody listening, and waits for the lock rather than hand its message to a
// copy on its way out.
class QtLocalPeer : public QObject
{
    Q_OBJECT

public:
    // The whole exchange with one sender must end within this time.
    static constexpr int kReceiveDeadlineMs = 5000;
    // How long a start waits for a copy that holds the lock and no longer
    // listens: a signal's end is cut at its cap, every other end is bounded
    // below it, and the process is gone a moment later.
    static constexpr int kEndingWaitMs = UnixSignalHandler::kEndMs + 5000;
    // How often that wait looks at the lock and the listener again.
    static constexpr int kEndingPollMs = 50;

    enum class Start {
        First,     // this process is the first copy: it holds the lock and listens
        HandedOff, // a running copy acknowledged the message
        NotTaken,  // a copy runs but did not take it (silent, another user's, gone deaf)
    };

    explicit QtLocalPeer(QObject* parent = nullptr, const QString& appId = QString());
    ~QtLocalPeer() override;

    // True when another process holds the lock. The first call that returns
    // false makes this process the first copy: it keeps the lock and listens.
    bool isClient();
    bool sendMessage(const QString& message, int timeout);
    // A program's start: the first copy, or `message` handed to the copy
    // that runs, each step of the exchange within `timeout`. A copy that
    // holds the lock and does not listen is ending (or listens a moment
    // later): this start waits for either, at most kEndingWaitMs.
    Start startOrHandOff(const QString& message, int timeout);
    // The program's end has begun (its window closed, a signal, its event
    // loop left): no more hand-offs are taken, receptions under way are
    // dropped unanswered (their senders wait for this end), and the lock is
    // kept until the process ends. The first copy only; at most once.
    void endBegins();
    bool isEnding() const { return m_ending; }

    QString applicationId() const { return m_id; }
    QString socketName() const { return m_socketName; }
    // Where the socket and the lock file are; empty when no private
    // directory could be had (then the channel is off).
    QString directory() const { return m_directory; }
    QString socketPath() const;
    QString lockFilePath() const;

    // Test seams: how long one reception may take; how long a start waits
    // for an ending copy.
    void setReceiveDeadline(int ms) { m_receiveDeadlineMs = ms; }
    void setEndingWait(int ms) { m_endingWaitMs = ms; }

    // The directory for per-user sockets: XDG_RUNTIME_DIR when it is this
    // user's private directory, else a private directory below the temporary
    // directory, created 0700 and checked. Empty, with `error` set, when
    // neither can be trusted.
    static QString privateRuntimeDirectory(QString* error = nullptr);

signals:
    void messageReceived(const QString& message);
    // To the receptions under way: drop the connection unanswered.
    void dropReceptions();

protected slots:
    void receiveConnection();

private:
    enum class Role { Undecided, First, Client, Alone };
    enum class Delivery {
        Delivered,   // acknowledged
        NoListener,  // nobody listens, or the connection closed unanswered
        NotAnswered, // no answer in time, or refused before sending
    };
    // One attempt to hand `message` over.
    Delivery deliver(const QByteArray& payload, int timeout);

    QString m_id;
    QString m_socketName;
    QString m_directory;
    QLocalServer* m_server = nullptr;
    QtLP_Private::QtLockedFile m_lockFile;
    Role m_role = Role::Undecided;
    bool m_ending = false;
    int m_receiveDeadlineMs = kReceiveDeadlineMs;
    int m_endingWaitMs = kEndingWaitMs;
};
