#pragma once

#include <QByteArray>
#include <QString>

namespace orvtest {

// A raw Unix-domain stream client for protocol tests: it can stay silent,
// send half a frame or close at any byte, which a well-behaved client cannot.
class UnixClient
{
public:
    UnixClient() = default;
    ~UnixClient();
    UnixClient(const UnixClient&) = delete;
    UnixClient& operator=(const UnixClient&) = delete;

    bool connectTo(const QString& path);
    bool isConnected() const { return m_fd >= 0; }
    bool send(const QByteArray& bytes);
    // Shuts the writing side (the server sees the end of the stream).
    void shutdownWrite();
    void close();

    // Takes what has arrived without waiting; notes the end of the stream.
    void readAvailable();
    // Waits up to `timeoutMs` until `count` bytes arrived or the stream ended.
    void waitFor(int count, int timeoutMs);

    const QByteArray& received() const { return m_received; }
    bool atEnd() const { return m_atEnd; }

private:
    int m_fd = -1;
    QByteArray m_received;
    bool m_atEnd = false;
};

} // namespace orvtest
