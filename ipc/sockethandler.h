#pragma once

#include <QLocalSocket>
#include <QObject>

// Owns the local socket of one service and gives the connection manager one
// behaviour for connecting and disconnecting in whatever state it is.
class SocketHandler : public QObject
{
    Q_OBJECT
public:
    explicit SocketHandler(QObject* parent = nullptr);
    ~SocketHandler() override;

    QLocalSocket* socket() const { return m_socket; }
    QString serverName() const { return m_socket->serverName(); }

    // Connects when unconnected; while the socket is still closing, tries
    // again every 1000 ms; does nothing while connecting or connected.
    void connectToServer(const QString& path);
    // Disconnects; emits disconnectedFromServer() itself in the states where
    // the socket would not.
    void disconnectFromServer();

signals:
    void connectedToServer();
    void disconnectedFromServer();

private slots:
    void onSocketError(QLocalSocket::LocalSocketError error);

private:
    QLocalSocket* const m_socket;
};
