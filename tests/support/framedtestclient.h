#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QLocalSocket;

namespace google {
namespace protobuf {
class Message;
}
} // namespace google

namespace orv {
class FramedSocket;
}

namespace orvtest {

// A plain client of a framed service (the stand-ins): connects to a socket,
// sends envelopes and records every frame body it receives, broken ones
// included, so a test sees exactly what the service wrote.
class FramedTestClient : public QObject
{
    Q_OBJECT
public:
    explicit FramedTestClient(QObject* parent = nullptr);
    ~FramedTestClient() override;

    bool connectTo(const QString& path, int timeoutMs = 5000);
    bool isConnected() const;
    bool waitForDisconnect(int timeoutMs = 5000);
    void disconnectFromServer();
    QLocalSocket* socket() const { return m_socket; }

    // Frames and sends a message (also one that lacks required fields).
    bool send(const google::protobuf::Message& message);
    bool sendRaw(const QByteArray& bytes);

    QList<QByteArray> received() const { return m_received; }
    bool waitForReceived(int count, int timeoutMs = 5000);
    void clearReceived() { m_received.clear(); }
    // Broken frame headers seen (a length above the frame limit).
    int errors() const { return m_errors; }

    // Every received body parsed as M, required fields missing or not.
    template <typename M>
    QList<M> envelopes() const
    {
        QList<M> out;
        for (const QByteArray& body : m_received) {
            M message;
            message.ParsePartialFromArray(body.constData(), body.size());
            out.append(message);
        }
        return out;
    }
    // The received bodies that parse as M with `tag` (by number).
    template <typename M>
    QList<M> withTag(int tag) const
    {
        QList<M> out;
        for (const M& message : envelopes<M>()) {
            if (int(message.tag()) == tag)
                out.append(message);
        }
        return out;
    }

signals:
    void frameReceived(const QByteArray& body);

private:
    QLocalSocket* m_socket;
    orv::FramedSocket* m_framed;
    QList<QByteArray> m_received;
    int m_errors = 0;
};

} // namespace orvtest
