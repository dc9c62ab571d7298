#include "core/unixsignalhandler.h"

#include "core/boundedwait.h"
#include "core/framework/cf_file.h"
#include "core/logging.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QtDebug>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <semaphore.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

// The end's waits and a kill after them leave the cap at least a third of
// it: what the end names after them, and a loaded machine's slow exit.
static_assert(orv::EndBudget::kWaitsMs + orv::EndBudget::kKillMs <= UnixSignalHandler::kEndMs * 2 / 3,
              "the end's budget would reach the cap of a signal's end");

// Written by the constructor before any handler can run, read by the handler.
int g_writeFd = -1;

constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGUSR1};

bool terminating(int signalNumber)
{
    return signalNumber == SIGINT || signalNumber == SIGTERM || signalNumber == SIGHUP;
}

// The watch over the program's end (endEvenWhenHeld). Never freed: the
// handler and the watching thread may still run while static destructors
// do.
struct EndWatch
{
    sem_t wake;
    // The terminating signals received, and how many of them the event
    // loop has taken.
    std::atomic<unsigned> received{0};
    std::atomic<unsigned> taken{0};
    std::atomic<int> last{0};
    // The event loop has ended: the program is on its way out.
    std::atomic<bool> ending{false};
    // exit() has been called: what is left (static destructors, a
    // sanitizer's leak check) is not cut short.
    std::atomic<bool> exiting{false};
    // Set before the thread starts, only read after.
    // The processor time of the thread that runs the event loop.
    clockid_t loopClock = CLOCK_MONOTONIC;
    bool loopClockKnown = false;
    // Its thread id, for its scheduling state.
    pid_t loopThread = 0;
    QHash<int, QByteArray> lines;
    QByteArray late;
    int exitCode = 0;
};

std::atomic<EndWatch*> g_watch{nullptr};

using orv::monotonicMs;

void writeLine(const QByteArray& line)
{
    for (qint64 done = 0; done < line.size();) {
        const ssize_t written = ::write(STDERR_FILENO, line.constData() + done, size_t(line.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        done += written;
    }
}

// Whether `done` came true before `untilMs` (monotonicMs()), looked at
// every few milliseconds: the wait is for a process that is stuck.
template <typename Done>
bool waitUntil(qint64 untilMs, Done done)
{
    while (!done()) {
        if (monotonicMs() >= untilMs)
            return false;
        const struct timespec step = {0, 5 * 1000 * 1000};
        ::nanosleep(&step, nullptr);
    }
    return true;
}

qint64 loopCpuMs(const EndWatch* watch)
{
    struct timespec used = {};
    if (!watch->loopClockKnown || ::clock_gettime(watch->loopClock, &used) != 0)
        return -1;
    return qint64(used.tv_sec) * 1000 + used.tv_nsec / 1000000;
}

// Whether the event loop's thread is running or waits only for a processor
// (a loaded machine can keep a working thread off every processor for a
// while): not held in a call.
bool loopRunnable(const EndWatch* watch)
{
    if (watch->loopThread <= 0)
        return false;
    char path[64] = {};
    std::snprintf(path, sizeof path, "/proc/self/task/%d/stat", int(watch->loopThread));
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[512] = {};
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0)
        return false;
    // The state follows the command name, which ends at the last ')'.
    const char* end = std::strrchr(text, ')');
    return end && end[1] == ' ' && end[2] == 'R';
}

// The least processor time that the event loop's thread uses in kTakeMs
// while it works (a slow step on a loaded machine gets far more): one that
// uses less waits in a call, held.
constexpr qint64 kWorkingCpuMs = 5;

// The watching thread: on each terminating signal, the event loop gets
// kTakeMs to take it (again while its thread works, up to kEndMs), and the
// program kEndMs to end.
void watchTheEnd(EndWatch* watch)
{
    // The program's handlers run on its other threads: this one must be
    // free to end the process when they are held.
    sigset_t all;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, nullptr);
    for (;;) {
        if (::sem_wait(&watch->wake) != 0)
            continue;
        const qint64 since = monotonicMs();
        const unsigned count = watch->received.load();
        const int signalNumber = watch->last.load();
        const auto taken = [watch, count] {
            return watch->taken.load() >= count || watch->ending.load() || watch->exiting.load();
        };
        // Whether the loop's thread is in a wait of the program's own that
        // has an end (a lock waited for at most so long), or came out of
        // one since the signal less than kTakeMs ago: that is work, which
        // gets its bound and then kTakeMs to come back to the loop.
        const auto inBoundedWait = [since] {
            qint64 until = orv::BoundedWait::loopWaitEndsAtMs();
            if (until == 0) {
                const qint64 ended = orv::BoundedWait::loopWaitEndedAtMs();
                until = ended >= since ? ended : 0;
            }
            return until != 0 && monotonicMs() < until + UnixSignalHandler::kTakeMs;
        };
        for (qint64 from = since;; from += UnixSignalHandler::kTakeMs) {
            const qint64 cpuBefore = loopCpuMs(watch);
            if (waitUntil(from + UnixSignalHandler::kTakeMs, taken))
                break;
            // Busy rather than held (its thread works): it takes the signal
            // once the step is done.
            const qint64 cpuAfter = loopCpuMs(watch);
            const bool working = (cpuBefore >= 0 && cpuAfter - cpuBefore >= kWorkingCpuMs) || loopRunnable(watch)
                                 || inBoundedWait();
            // Neither a step nor a bound stretches the whole past kEndMs.
            if (!working || monotonicMs() - since >= UnixSignalHandler::kEndMs) {
                writeLine(watch->lines.value(signalNumber));
                ::_exit(watch->exitCode);
            }
        }
        if (!waitUntil(since + UnixSignalHandler::kEndMs, [watch] { return watch->exiting.load(); })) {
            writeLine(watch->late);
            ::_exit(watch->exitCode);
        }
    }
}

// At exit() (with the end's budget begun): what is left is not cut short.
void noteExiting()
{
    g_watch.load()->exiting.store(true);
}

// The handler install() sets. A terminating signal begins the program's
// end, and its budget: a parent of the suite that ends this program
// (orv::askChildToEnd) queues it with what it leaves this end, taken
// when it is shorter, so that the parent's own bounded end never cuts
// this one.
void takeSignal(int signalNumber, siginfo_t* info, void*)
{
    if (terminating(signalNumber)) {
        if (info && info->si_code == SI_QUEUE && info->si_pid == ::getppid())
            orv::EndBudget::beginWithin(info->si_value.sival_int);
        else
            orv::EndBudget::begin();
    }
    UnixSignalHandler::signalHandler(signalNumber);
}

} // namespace

UnixSignalHandler* UnixSignalHandler::instance()
{
    static UnixSignalHandler handler;
    return &handler;
}

UnixSignalHandler::UnixSignalHandler()
{
    // Close-on-exec: a restart must not inherit the pair.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_fds) != 0) {
        qCWarning(lcDefault) << "Cannot create socketpair:" << std::strerror(errno);
        m_fds[0] = m_fds[1] = -1;
        return;
    }
    // A full pair must never block a handler.
    ::fcntl(m_fds[0], F_SETFL, ::fcntl(m_fds[0], F_GETFL) | O_NONBLOCK);
    g_writeFd = m_fds[0];
    m_ready = true;
    m_notifier = new QSocketNotifier(m_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UnixSignalHandler::handleSignal);
    if (QCoreApplication* app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, &UnixSignalHandler::releaseNotifier);
        qAddPostRoutine(&UnixSignalHandler::releaseAtApplicationEnd);
    }
}

UnixSignalHandler::~UnixSignalHandler()
{
    for (int sig : qAsConst(m_installed))
        setDefaultHandler(sig);
    g_writeFd = -1;
    if (m_ready) {
        ::close(m_fds[0]);
        ::close(m_fds[1]);
    }
}

void UnixSignalHandler::install()
{
    if (!m_ready)
        return;
    for (int sig : kHandledSignals) {
        // One ignored at start stays so, as the starter asked: nohup's
        // SIGHUP, a background job's SIGINT.
        struct sigaction current;
        std::memset(&current, 0, sizeof current);
        if (::sigaction(sig, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO)
            && current.sa_handler == SIG_IGN) {
            qCDebug(lcDefault) << "Signal" << sig << "was ignored at start and stays ignored";
            continue;
        }
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_sigaction = &takeSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART | SA_SIGINFO;
        if (::sigaction(sig, &action, nullptr) != 0) {
            qCWarning(lcDefault) << "Cannot set signal handler:" << std::strerror(errno);
            continue;
        }
        m_installed.insert(sig);
    }
}

void UnixSignalHandler::endEvenWhenHeld(const QHash<int, QByteArray>& lines, const QByteArray& late, int exitCode)
{
    if (g_watch.load())
        return;
    auto* watch = new EndWatch;
    if (::sem_init(&watch->wake, 0, 0) != 0) {
        qCWarning(lcDefault) << "Cannot watch the program's end:" << std::strerror(errno);
        delete watch;
        return;
    }
    // Called where the event loop runs.
    watch->loopClockKnown = ::pthread_getcpuclockid(::pthread_self(), &watch->loopClock) == 0;
    watch->loopThread = pid_t(::syscall(SYS_gettid));
    orv::BoundedWait::setLoopThread();
    watch->lines = lines;
    watch->late = late;
    watch->exitCode = exitCode;
    std::thread(watchTheEnd, watch).detach();
    g_watch.store(watch);
    orv::atExit<&noteExiting>();
}

void UnixSignalHandler::setHandler(int signalNumber, Handler handler)
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(signalNumber, &action, nullptr) != 0)
        qCWarning(lcDefault) << "Cannot set signal handler:" << std::strerror(errno);
}

void UnixSignalHandler::setDefaultHandler(int signalNumber)
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    if (::sigaction(signalNumber, &action, nullptr) != 0)
        qCWarning(lcDefault) << "Cannot set default signal handler:" << std::strerror(errno);
}

void UnixSignalHandler::signalHandler(int signalNumber)
{
    const int savedErrno = errno;
    const int fd = g_writeFd;
    if (fd >= 0) {
        const ssize_t written = ::write(fd, &signalNumber, sizeof signalNumber);
        (void)written;
    }
    EndWatch* watch = g_watch.load();
    if (watch && terminating(signalNumber)) {
        watch->last.store(signalNumber);
        watch->received.fetch_add(1);
        ::sem_post(&watch->wake);
    }
    errno = savedErrno;
}

void UnixSignalHandler::handleSignal()
{
    m_notifier->setEnabled(false);
    int signalNumber = 0;
    boost::system::error_code code;
    cf_read_all(m_fds[1], &signalNumber, sizeof signalNumber, code);
    if (code) {
        qCWarning(lcDefault) << "Error while reading from signal socket:" << code.message().c_str();
    } else {
        if (EndWatch* watch = g_watch.load(); watch && terminating(signalNumber))
            watch->taken.fetch_add(1);
        switch (signalNumber) {
        case SIGUSR1:
            emit sigUsr1Receipt();
            break;
        case SIGTERM:
            emit sigTermReceipt();
            break;
        case SIGINT:
            emit sigIntReceipt();
            break;
        case SIGHUP:
            emit sigHupReceipt();
            break;
        default:
            break;
        }
    }
    if (m_notifier)
        m_notifier->setEnabled(true);
}

void UnixSignalHandler::releaseNotifier()
{
    // No signal is taken after this: the program's end is under way, and
    // its budget runs.
    orv::EndBudget::begin();
    if (EndWatch* watch = g_watch.load())
        watch->ending.store(true);
    delete m_notifier;
    m_notifier = nullptr;
}

void UnixSignalHandler::releaseAtApplicationEnd()
{
    instance()->releaseNotifier();
}
