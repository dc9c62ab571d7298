#pragma once

#include "ipc/frame.h"

#include <QObject>

class QLocalSocket;

namespace google {
namespace protobuf {
class Message;
}
} // namespace google

// The framed connection over one local stream socket: cuts the incoming bytes
// into frames and hands each body to onMessage, and frames outgoing messages.
// Both ends use it: the daemon links on the client side, the stand-in services
// and the test peer on the server side. It never owns its socket.
class IPCLink : public QObject
{
    Q_OBJECT
public:
    IPCLink(QLocalSocket* socket, QObject* parent);

    // Frames and writes one message. False, with a warning, when the socket is
    // not connected or the message cannot be framed (missing required field,
    // larger than the frame limit); nothing is queued.
    bool sendMessage(const google::protobuf::Message& message);

    QLocalSocket* socket() const { return m_socket; }

    // Length of the frame being received; 0 while a header is awaited.
    quint32 pendingLength() const { return m_reader.pendingLength(); }

signals:
    // A received frame is not a valid message of the link's protocol, or its
    // header announced a body above the limit.
    void ipcError();

protected:
    // Called once for every complete frame, in arrival order, with the body.
    virtual void onMessage(const QByteArray& body) = 0;

    // Writes a whole prepared frame with one write call.
    bool writeFrame(const QByteArray& frame);

    void onReadyRead();

private:
    void onDisconnected();

    QLocalSocket* const m_socket;
    orv::FrameReader m_reader;
};

namespace orv {

// A framed connection that hands every body on as a signal; for peers that
// keep their protocol outside the connection object (stand-in services, tests).
class FramedSocket : public IPCLink
{
    Q_OBJECT
public:
    FramedSocket(QLocalSocket* socket, QObject* parent);

    // Writes `body` as one frame, whatever bytes it holds.
    bool sendBody(const QByteArray& body);
    // Writes raw bytes, frames or not, with one write call.
    bool sendRaw(const QByteArray& bytes);

signals:
    void frameReceived(const QByteArray& body);

protected:
    void onMessage(const QByteArray& body) override;
};

} // namespace orv
