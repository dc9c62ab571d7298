#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLocalServer;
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

// A scripted service on a real local socket for link tests: records every
// frame body it receives and answers by script. Answers are raw bytes, so a
// script can send cut, duplicated, delayed or malformed frames.
class FramedTestPeer : public QObject
{
    Q_OBJECT
public:
    struct Answer
    {
        QByteArray bytes;        // sent as they are (use frame()/frameBody())
        int delayMs = 0;         // 0: at once, before the next frame is read
        bool closeAfter = false; // disconnect the client once written
    };
    // Called for every received body; its answers go out in order.
    using Script = std::function<QList<Answer>(const QByteArray& body)>;

    explicit FramedTestPeer(QObject* parent = nullptr);
    ~FramedTestPeer() override;

    // Listens on a fresh path in the private TMPDIR.
    bool listen();
    // The same, as a peer that is not root: the kernel names another user
    // (nobody) as the server of every client when the test runs as root,
    // else the test's own user.
    bool listenNotAsRoot();
    QString path() const { return m_path; }
    // Stops listening; the client connection stays.
    void stopListening();

    void setScript(Script script) { m_script = std::move(script); }

    bool hasClient() const;
    bool waitForClient(int timeoutMs = 5000);
    bool waitForDisconnect(int timeoutMs = 5000);
    int connectionCount() const { return m_connections; }

    QList<QByteArray> received() const { return m_received; }
    bool waitForReceived(int count, int timeoutMs = 5000);
    void clearReceived() { m_received.clear(); }

    // Every received body parsed as M (missing required fields tolerated, so
    // a test can see what a faulty sender wrote).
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
    template <typename M>
    M last() const
    {
        M message;
        if (!m_received.isEmpty())
            message.ParsePartialFromArray(m_received.last().constData(), m_received.last().size());
        return message;
    }

    // Writes to the current client (nothing when none).
    bool send(const google::protobuf::Message& message);
    bool sendRaw(const QByteArray& bytes);
    // Disconnects the current client gracefully, or at once.
    void closeClient();
    void abortClient();

    // One frame of `message`, also when it lacks required fields.
    static QByteArray frame(const google::protobuf::Message& message);
    static QByteArray frameBody(const QByteArray& body);

signals:
    void clientConnected();
    void clientDisconnected();
    void frameReceived(const QByteArray& body);

private:
    static QString freshPath();
    void onNewConnection();
    void onFrame(const QByteArray& body);
    void deliver(const Answer& answer);

    QLocalServer* m_server = nullptr;
    QPointer<QLocalSocket> m_client;
    QPointer<orv::FramedSocket> m_framed;
    QString m_path;
    Script m_script;
    QList<QByteArray> m_received;
    int m_connections = 0;
};

} // namespace orvtest
