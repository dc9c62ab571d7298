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
    // A sanitizer report or a crash in what it wrote; empty when there is none.
    QString trouble();

private:
    QString m_name;
    QProcess m_process;
    QByteArray m_err;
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
    // Of the last waitResubscribed(): the longest that one look at the
    // stand-ins took beyond the usual, in ms. The stand-ins answer the test
    // on the thread that reads the programs' requests, so a stand-in (or a
    // machine) held up in that while, by a stalled disk say, delays the
    // programs' requests as much without any fault of theirs.
    qint64 standinsHeldUpMs() const { return m_standinsHeldUp; }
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
    int m_authRuns = 0;
};

} // namespace orvtest
