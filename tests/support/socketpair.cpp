/*
 * The descriptor that attach() keeps is the raw end which writing, reading and closing then share,
 * with -1 for none.
 */
#include "tests/support/socketpair.h"

#include <QLocalSocket>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvtest {

SocketPair::~SocketPair()
{
    close();
}

bool SocketPair::attach(QLocalSocket& socket)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return false;
    // Only after the new pair exists, so a failed call leaves the earlier one open.
    close();
    m_fd = fds[1];
    return socket.setSocketDescriptor(fds[0]);
}

bool SocketPair::write(const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        // With 4 of 10 bytes taken, the next turn sends 6 from offset 4.
        const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool SocketPair::feed(QLocalSocket& socket, const QByteArray& bytes)
{
    return write(bytes) && socket.waitForReadyRead(5000);
}

QByteArray SocketPair::readAvailable()
{
    QByteArray all;
    char buffer[65536];
    for (;;) {
        // An empty queue gives -1 here instead of blocking.
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0)
            break;
        all.append(buffer, int(n));
    }
    return all;
}

void SocketPair::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

} // namespace orvtest
