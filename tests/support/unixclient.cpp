/*
 * Drives one blocking Unix stream socket and gathers what the other side sends. connectTo() drops
 * the old connection and its bytes; send() blocks until the kernel has taken everything, while
 * waitFor() alternates poll() with the non-blocking readAvailable(). close() leaves the gathered
 * bytes in place.
 */
#include "tests/support/unixclient.h"

#include <QDeadlineTimer>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace orvtest {

UnixClient::~UnixClient()
{
    close();
}

bool UnixClient::connectTo(const QString& path)
{
    close();
    m_received.clear();
    m_atEnd = false;
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The ending zero, left by the memset, needs room too: with a sun_path of 108 bytes, 107 pass
    // and 108 are refused.
    if (size_t(encoded.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return false;
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close();
        return false;
    }
    return true;
}

bool UnixClient::send(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (m_fd >= 0 && done < bytes.size()) {
        // May take only part of the bytes, hence the loop; MSG_NOSIGNAL turns a closed peer into
        // an error instead of SIGPIPE.
        const ssize_t n = ::send(m_fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return m_fd >= 0;
}

void UnixClient::shutdownWrite()
{
    if (m_fd >= 0)
        ::shutdown(m_fd, SHUT_WR);
}

void UnixClient::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void UnixClient::readAvailable()
{
    char buffer[4096];
    while (m_fd >= 0 && !m_atEnd) {
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            m_received.append(buffer, int(n));
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
            m_atEnd = true; // closed, or reset by the other side
        } else if (errno != EINTR) {
            return;
        }
    }
}

// count is measured against all of m_received, not new bytes: with 10 held, 10 returns without
// polling.
void UnixClient::waitFor(int count, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    readAvailable();
    while (m_fd >= 0 && !m_atEnd && m_received.size() < count && !deadline.hasExpired()) {
        // The wait is at least 1 ms, as a negative one would block poll() without limit.
        pollfd p{m_fd, POLLIN, 0};
        ::poll(&p, 1, int(qMax<qint64>(1, deadline.remainingTime())));
        readAvailable();
    }
}

} // namespace orvtest
