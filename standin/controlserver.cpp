#include "standin/controlserver.h"

#include "standin/controlregistry.h"
#include "standin/standinlog.h"
#include "standin/standinservice.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

namespace orv {

namespace {
// Raw-bytes commands carry whole frames in base64; nothing sensible is larger.
constexpr qint64 kMaxCommandLine = 16 * 1024 * 1024;
} // namespace

ControlServer::ControlServer(const ControlRegistry* registry, QObject* parent)
    : QObject(parent)
    , m_registry(registry)
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &ControlServer::onNewConnection);
}

bool ControlServer::listen(const QString& path, QString* error)
{
    m_path = path;
    if (!prepareSocketPath(path, error))
        return false;
    if (!m_server->listen(path)) {
        *error = QStringLiteral("%1: %2").arg(path, m_server->errorString());
        return false;
    }
    return true;
}

void ControlServer::onNewConnection()
{
    while (QLocalSocket* client = m_server->nextPendingConnection()) {
        connect(client, &QLocalSocket::readyRead, this, [this, client] { onReadyRead(client); });
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    }
}

void ControlServer::onReadyRead(QLocalSocket* client)
{
    QPointer<QLocalSocket> alive(client);
    while (alive && client->canReadLine()) {
        const QByteArray line = client->readLine(kMaxCommandLine).trimmed();
        if (line.isEmpty())
            continue;
        client->write(m_registry->executeLine(line));
    }
    if (alive && client->bytesAvailable() > kMaxCommandLine) {
        qCWarning(lcStandin()) << "control: command line too long; closing";
        client->abort();
    }
}

} // namespace orv
