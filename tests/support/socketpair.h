#pragma once

#include <QByteArray>

class QLocalSocket;

namespace orvtest {

// A connected pair of local stream sockets: one end adopted by a QLocalSocket
// under test, the other written and read raw, so a test decides exactly which
// bytes arrive in which read.
class SocketPair
{
public:
    SocketPair() = default;
    ~SocketPair();
    SocketPair(const SocketPair&) = delete;
    SocketPair& operator=(const SocketPair&) = delete;

    // Makes a new pair and hands one end to `socket` (connected at once).
    bool attach(QLocalSocket& socket);
    // Writes raw bytes to the socket under test.
    bool write(const QByteArray& bytes);
    // Writes, then lets `socket` receive and handle the bytes.
    bool feed(QLocalSocket& socket, const QByteArray& bytes);
    // Everything the socket under test has written so far.
    QByteArray readAvailable();
    // Closes the raw end: the socket under test sees the peer go away.
    void close();

private:
    int m_fd = -1;
};

} // namespace orvtest
