/*
 * Wraps one local socket so that requests to connect or disconnect are answered according to its
 * current state. The socket's own connected and disconnected signals are passed on, and a socket
 * error is logged and turned into a disconnect request, so listeners get no separate error signal.
 */
#include "ipc/sockethandler.h"

#include "core/logging.h"

#include <QTimer>

SocketHandler::SocketHandler(QObject* parent)
    : QObject(parent)
    , m_socket(new QLocalSocket(this))
{
    connect(m_socket, &QLocalSocket::connected, this, &SocketHandler::connectedToServer);
    connect(m_socket, &QLocalSocket::disconnected, this, &SocketHandler::disconnectedFromServer);
    connect(m_socket, &QLocalSocket::errorOccurred, this, &SocketHandler::onSocketError);
}

SocketHandler::~SocketHandler()
{
    // Whoever listens may already be half destroyed (the usual owner is the
    // parent being deleted); the last disconnection is nobody's news.
    m_socket->disconnect(this);
    m_socket->abort();
}

void SocketHandler::connectToServer(const QString& path)
{
    switch (m_socket->state()) {
    case QLocalSocket::UnconnectedState:
        m_socket->connectToServer(path, QIODevice::ReadWrite);
        break;
    case QLocalSocket::ClosingState:
        // The handler is the timer's context object, so a pending retry dies with it. Several
        // calls while closing each start a timer; once one of them has begun connecting, the
        // others find that state and do nothing.
        QTimer::singleShot(1000, this, [this, path] { connectToServer(path); });
        break;
    case QLocalSocket::ConnectingState:
    case QLocalSocket::ConnectedState:
        break;
    }
}

void SocketHandler::disconnectFromServer()
{
    switch (m_socket->state()) {
    case QLocalSocket::ConnectingState:
        m_socket->disconnectFromServer();
        emit disconnectedFromServer();
        break;
    case QLocalSocket::ConnectedState:
        m_socket->disconnectFromServer();
        break;
    case QLocalSocket::UnconnectedState:
        // Reports even though nothing was connected, so a failed attempt that has already left the
        // socket unconnected still reaches listeners through onSocketError. They must accept
        // repeated notices.
        emit disconnectedFromServer();
        break;
    case QLocalSocket::ClosingState:
        break;
    }
}

void SocketHandler::onSocketError(QLocalSocket::LocalSocketError error)
{
    qCDebug(lcConnection) << "Local socket error:" << error;
    disconnectFromServer();
}
