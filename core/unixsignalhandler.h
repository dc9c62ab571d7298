#pragma once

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
    // exists), except for those that the process started with ignored.
    void install();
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
