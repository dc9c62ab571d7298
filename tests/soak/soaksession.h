#pragma once

// One desktop session for the fault soak: the stand-in services as a process
// of their own (so that they can be killed at any moment and started again on
// the same sockets and databases), with orvane-gui and orvane-gui-agent
// connected to them in dependent mode, their debug lines collected.

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace orvtest {

class FramedTestClient;
class TempDir;

// A child program with its standard error kept.
class SoakChild
{
public:
    explicit SoakChild(QString name);
    ~SoakChild();

    void start(const QString& program, const QStringList& args, const QProcessEnvironment& env);
    const QString& name() const { return m_name; }
    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    QProcess& process() { return m_process; }
    // Everything written so far.
    const QByteArray& err();
    // What was written after `from` (a size of err()).
    QByteArray errSince(int from) { return err().mid(from); }
    // A sanitizer report or a crash in what it wrote, or its end: empty
    // when there is none. Names the file that keeps its whole output.
    QString trouble();
    // How it ended (its exit code, or the signal that ended it); empty while
    // it runs.
    QString ending() const;
    // Its whole output so far written to a file of its own under the soak's
    // log directory (ORV_SOAK_LOG_DIR, else soak-logs in the working
    // directory), which outlives the test's temporary directory: a failure
    // names it, since QtTest cuts a message at about 1 KB. Empty (and why in
    // `error`) when it cannot be written.
    QString keepLog(QString* error = nullptr);

private:
    QString m_name;
    QProcess m_process;
    qint64 m_startedPid = 0; // kept after its end, for the log's name
    QByteArray m_err;
    QString m_logFile;
};

class SoakSession
{
public:
    SoakSession();
    ~SoakSession();

    // The stand-ins, then both programs; false (and why) when they do not
    // come up connected.
    bool start(QString* error);
    // Ends everything with SIGTERM; false (and why) on a crash, a sanitizer
    // report or an unclean exit.
    bool stop(QString* error);

    // One command on the stand-ins' control socket.
    QJsonObject control(const QJsonObject& command, int timeoutMs = 10000) const;
    // The connections of `service` that sent `tag` since the stand-ins started.
    QSet<int> senders(const QString& service, const QString& tag) const;
    // The first time (ms since the epoch, the stand-ins' clock) each
    // connection of `service` sent `tag`.
    QMap<int, qint64> firstRequests(const QString& service, const QString& tag) const;

    // SIGKILL for the stand-ins, then a start again on the same sockets and
    // databases.
    bool killStandin(QString* error);
    bool startStandin(QString* error);

    // Both programs subscribed again to every service: the time from the
    // moment the restarted stand-ins listened to the last subscription they
    // received, both by their own clock (so the test's polling does not count);
    // -1 after `timeoutMs`.
    qint64 waitResubscribed(int timeoutMs);
    // Of the last waitResubscribed() after a restart, in ms after the
    // stand-ins listened: when the later of the two programs sent its first
    // request to the configuration daemon (the first try to connect that
    // found it), and when the programs' next try was due by the time of the
    // kill (their retry timers start when the links drop and repeat every
    // `retryMs`).
    qint64 reconnectedMs() const { return m_reconnected; }
    // Of the last waitResubscribed(), what held the reconnection up without
    // a fault of the programs, as the stand-ins saw it when they read each
    // request (none of it is the test's own wait): the longest that one
    // piece of work held the stand-ins up by the last subscription (a disk
    // stalled at fsync, their start after the first socket listened); up to
    // the later program's first request, how long the stand-ins' thread and
    // that program's main thread (since the restart) waited for a core; and
    // in the handshake, from each program's first request to its last
    // subscription, the longer of the programs' waits and the stand-ins'
    // own. A program stopped or blocked waits for no core.
    qint64 standinsHeldUpMs() const { return m_standinsHeldUp; }
    qint64 retryWaitedMs() const { return m_retryWaited; }
    qint64 handshakeWaitedMs() const { return m_handshakeWaited; }
    // From the later program's first request to the configuration daemon
    // to the last subscription when the programs started (no restart, no
    // fault): a handshake of this machine as it is now.
    qint64 startHandshakeMs() const { return m_startHandshake; }
    qint64 retryDueMs(qint64 retryMs) const;
    // Who subscribed to what, for a failure message.
    QString subscriptionState() const;
    // When each subscription came, in ms after the stand-ins listened.
    QString subscriptionTimes() const;
    // The threats the stand-in's database lists as detected and not
    // neutralised.
    int databaseThreats(QString* error) const;
    // The entries of the stand-in's quarantine database.
    int databaseQuarantine(QString* error) const;

    // A test threat detected and sent to the quarantine by another client of
    // the file-check daemon, as a second program would; the client stays
    // connected while the request may still be under way. Null (and why)
    // when the detection was refused.
    std::unique_ptr<FramedTestClient> quarantineThreat(QString* error);

    // orvane-auth asking for the administrator's rights, the credentials
    // typed and sent; null (and why) when its dialog does not come.
    std::unique_ptr<SoakChild> startAuthentication(QString* error);

    QString sandbox() const;
    QString threatMarkerFile(int index) const;
    SoakChild& gui() { return *m_gui; }
    SoakChild& agent() { return *m_agent; }
    SoakChild& standin() { return *m_standin; }
    // Crashes or sanitizer reports of any program so far.
    QString trouble();

private:
    // What the stand-ins kept of a request (see firstRequests()).
    struct SeenRequest
    {
        qint64 at;           // ms since the epoch
        qint64 peerPid;      // the program that sent it
        qint64 peerWaitedMs; // its main thread's wait for a core by then, in its life; -1: not known
        qint64 waitedMs;     // the stand-ins' since they listened
        qint64 heldUpMs;     // their longest piece of work so far
    };
    QMap<int, SeenRequest> firstRequestRecords(const QString& service, const QString& tag) const;
    QProcessEnvironment programEnvironment() const;

    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<SoakChild> m_standin;
    std::unique_ptr<SoakChild> m_gui;
    std::unique_ptr<SoakChild> m_agent;
    QString m_public;
    QString m_control;
    QString m_threatsDb;
    QString m_quarantineDb;
    int m_quarantineFiles = 0;
    qint64 m_listeningSince = 0; // ms since the epoch, by the stand-ins' clock
    qint64 m_killedAt = 0;       // ms since the epoch
    qint64 m_reconnected = -1;   // ms after m_listeningSince
    qint64 m_standinsHeldUp = 0;
    qint64 m_retryWaited = 0;
    qint64 m_handshakeWaited = 0;
    qint64 m_startHandshake = -1;
    // How long each program's main thread had waited for a core when the
    // stand-ins had started again, by pid.
    QMap<qint64, qint64> m_waitedAtRestart;
    int m_authRuns = 0;
};

} // namespace orvtest
