#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>

class QSocketNotifier;

// Turns SIGINT, SIGTERM, SIGHUP and SIGUSR1 into Qt signals on the thread
// that first asked for the instance. The process's handler only writes the signal number
// into a socket pair; a notifier on the other end emits the Qt signal.
class UnixSignalHandler : public QObject
{
    Q_OBJECT

public:
    using Handler = void (*)(int);

    static UnixSignalHandler* instance();

    // Sets the handlers of SIGINT, SIGTERM, SIGHUP and SIGUSR1 (when the pair
    // exists), except for those that the process started with ignored. A
    // terminating signal begins the end's budget (orv::EndBudget); one that
    // the parent queues (orv::askChildToEnd) brings its deadline forward to
    // what the parent leaves this end, so that the parent's end never cuts
    // this one.
    void install();
    // Makes SIGINT, SIGTERM and SIGHUP end the program also where its
    // event loop cannot take them: the loop not yet or no longer running,
    // or held by a call that waits (an open, a lock, a D-Bus call). One
    // that the loop has not taken within kTakeMs, its thread not working
    // meanwhile (a slow step on a loaded machine gets more time, and so
    // does a wait that the program bounds itself and marks with
    // orv::BoundedWait: up to its bound and kTakeMs more; neither past
    // kEndMs), ends the process at once,
    // its line from `lines` (by signal number) written on standard error,
    // with `exitCode`; once one is taken, or the loop has ended, the
    // program's own end gets kEndMs from the signal up to exit(), after
    // which it ends at once as well, with the line `late`. A watching thread does this;
    // call once, before install(), on the thread of the event loop. SIGUSR1
    // is left to the event loop.
    void endEvenWhenHeld(const QHash<int, QByteArray>& lines, const QByteArray& late, int exitCode);
    static constexpr int kTakeMs = 500;
    static constexpr int kEndMs = 20000;

    void setHandler(int signalNumber, Handler handler);
    void setDefaultHandler(int signalNumber);
    static void signalHandler(int signalNumber);

signals:
    void sigIntReceipt();
    void sigTermReceipt();
    // The session's end sends it right after SIGTERM (and the terminal's
    // hang-up alone): by default it would end the program before it writes
    // what it holds.
    void sigHupReceipt();
    void sigUsr1Receipt();

private slots:
    void handleSignal();

private:
    UnixSignalHandler();
    ~UnixSignalHandler() override;
    // Drops the notifier while the event dispatcher it uses still exists.
    void releaseNotifier();
    static void releaseAtApplicationEnd();

    int m_fds[2] = {-1, -1}; // write end, read end
    QSocketNotifier* m_notifier = nullptr;
    bool m_ready = false;
    // The signals whose handlers install() set.
    QSet<int> m_installed;
};
