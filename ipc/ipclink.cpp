#include "ipc/ipclink.h"

#include "core/logging.h"

#include <QDebug>
#include <QLocalSocket>
#include <QPointer>

#include <google/protobuf/message.h>

IPCLink::IPCLink(QLocalSocket* socket, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
{
    connect(m_socket, &QLocalSocket::readyRead, this, &IPCLink::onReadyRead);
    connect(m_socket, &QLocalSocket::disconnected, this, &IPCLink::onDisconnected);
}

bool IPCLink::sendMessage(const google::protobuf::Message& message)
{
    if (m_socket->state() != QLocalSocket::ConnectedState) {
        qCWarning(lcDefault) << "Connection problem:" << QString::fromStdString(message.GetTypeName()) << " was not sent";
        return false;
    }
    QByteArray frame;
    QString why;
    if (!orv::encodeFrame(message, frame, &why)) {
        qCritical().noquote() << "Message" << QString::fromStdString(message.GetTypeName()) << "was not sent:" << why;
        return false;
    }
    return writeFrame(frame);
}

bool IPCLink::writeFrame(const QByteArray& frame)
{
    if (m_socket->state() != QLocalSocket::ConnectedState)
        return false;
    // A broken connection shows itself through the socket's error and
    // disconnected signals; the write result adds nothing.
    m_socket->write(frame);
    m_socket->flush();
    return true;
}

void IPCLink::onReadyRead()
{
    QPointer<IPCLink> alive(this);
    QByteArray body;
    // A receiver may disconnect the socket, or delete this link, while it
    // handles a message; the rest of the buffer then belongs to no one.
    while (alive && m_socket->state() == QLocalSocket::ConnectedState) {
        switch (m_reader.next(*m_socket, body)) {
        case orv::FrameReader::Status::NeedMore:
            return;
        case orv::FrameReader::Status::Frame:
            onMessage(body);
            break;
        case orv::FrameReader::Status::Malformed:
            qCWarning(lcIpc) << "Frame length above the limit from" << m_socket->serverName();
            emit ipcError();
            // The stream cannot be resynchronised; a fresh connection can.
            if (alive && m_socket->state() == QLocalSocket::ConnectedState)
                m_socket->disconnectFromServer();
            return;
        }
    }
}

void IPCLink::onDisconnected()
{
    // A frame cut by the lost connection must not swallow the first bytes of
    // the next connection.
    m_reader.reset();
}

namespace orv {

FramedSocket::FramedSocket(QLocalSocket* socket, QObject* parent)
    : IPCLink(socket, parent)
{
}

bool FramedSocket::sendBody(const QByteArray& body)
{
    return writeFrame(encodeFrameBody(body));
}

bool FramedSocket::sendRaw(const QByteArray& bytes)
{
    return writeFrame(bytes);
}

void FramedSocket::onMessage(const QByteArray& body)
{
    emit frameReceived(body);
}

} // namespace orv
