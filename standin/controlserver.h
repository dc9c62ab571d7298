#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace orv {

class ControlRegistry;

// The control socket of a stand-in process: line-delimited JSON commands
// (ControlRegistry) from any number of clients, each client's answered in
// order: while a command of one client works on (a long burst), its next
// lines wait, and other clients are answered. The socket is owner-only like
// the services' sockets.
class ControlServer : public QObject
{
    Q_OBJECT
public:
    ControlServer(const ControlRegistry* registry, QObject* parent = nullptr);

    bool listen(const QString& path, QString* error);
    QString path() const { return m_path; }

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket* client);

    const ControlRegistry* const m_registry;
    QLocalServer* const m_server;
    QString m_path;
    // Clients whose last command has not answered yet.
    QSet<QLocalSocket*> m_waiting;
};

} // namespace orv
