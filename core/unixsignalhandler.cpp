#include "core/unixsignalhandler.h"

#include "core/framework/cf_file.h"
#include "core/logging.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QtDebug>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Written by the constructor before any handler can run, read by the handler.
int g_writeFd = -1;

constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGUSR1};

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
        setHandler(sig, &UnixSignalHandler::signalHandler);
        m_installed.insert(sig);
    }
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
    delete m_notifier;
    m_notifier = nullptr;
}

void UnixSignalHandler::releaseAtApplicationEnd()
{
    instance()->releaseNotifier();
}
