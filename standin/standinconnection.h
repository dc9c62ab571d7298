#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

class QLocalSocket;
class QTimer;

namespace google {
namespace protobuf {
class Message;
}
} // namespace google

namespace orv {

class FaultPlan;
class FramedSocket;

// Name and number of an envelope's `tag` field (every protocol's envelope
// has one); "?" and 0 when it has none or it is not set.
QString envelopeTagName(const google::protobuf::Message& envelope);
int envelopeTagNumber(const google::protobuf::Message& envelope);

// One client of a stand-in service: the framed connection over its socket,
// with an outgoing queue that keeps the order of everything sent on it, also
// when a fault holds one message back. Owned by its service; goes away once
// the client has disconnected.
class StandinConnection : public QObject
{
    Q_OBJECT
public:
    // `label` prefixes the log lines ("configd#3"); `faults` may be null.
    StandinConnection(int id, QLocalSocket* socket, FaultPlan* faults, const QString& label,
                      QObject* parent = nullptr);
    ~StandinConnection() override;

    int id() const { return m_id; }
    bool isOpen() const;
    // The client's socket, for what the kernel tells of the peer.
    const QLocalSocket* socket() const { return m_socket; }

    // Frames and sends one envelope; the transport faults of the plan apply
    // (by the envelope's tag name). False, with a warning, when the message
    // cannot be framed (a missing required field) or the client is gone.
    bool send(const google::protobuf::Message& envelope);

    // Fault injection, in order with everything else sent here; no fault
    // rule applies to these.
    // - an envelope framed as it is, required fields missing or not;
    void sendPartial(const google::protobuf::Message& envelope);
    // - bytes written as they are (garbage, a 0xFFFFFFFF length, ...);
    void sendRaw(const QByteArray& bytes);
    // - the header and the first half of the body, then the connection closes;
    void sendHalfFrame(const google::protobuf::Message& envelope);
    // - an envelope holding only `tag` with this number (any, declared or not).
    void sendTagNumber(quint32 number);

    // Closes once everything queued has been written.
    void close();
    // Closes at once; queued messages are dropped.
    void abort();

signals:
    void frameReceived(const QByteArray& body);
    // The client is gone (either side closed, or a frame header was broken).
    void closed(int id);

private:
    struct Outgoing
    {
        QByteArray bytes;
        qint64 due = 0; // on the connection's clock
        bool closeAfter = false;
    };
    void enqueue(const QByteArray& bytes, int delayMs, bool closeAfter);
    void flush();
    void onDisconnected();

    const int m_id;
    QLocalSocket* const m_socket;
    FramedSocket* const m_framed;
    FaultPlan* const m_faults;
    const QString m_label;
    QList<Outgoing> m_queue;
    QTimer* const m_timer;
    QElapsedTimer m_clock;
    bool m_closedEmitted = false;
};

} // namespace orv
