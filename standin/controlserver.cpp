/*
 * Accepts clients on a local socket, runs the lines they send through the registry and writes the
 * answers back. onNewConnection wires up each socket; onReadyRead then takes its lines one at a
 * time, with m_waiting marking clients whose command is still open. An answer given within the
 * call lets the loop go on, while a later one queues onReadyRead again.
 */
#include "standin/controlserver.h"

#include "standin/controlregistry.h"
#include "standin/standinlog.h"
#include "standin/standinservice.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <memory>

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
    // QLocalServer applies its socket options in listen(), so they have to be set before it.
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
        // A pointer left in the set would make a new socket at the same address count as waiting.
        connect(client, &QObject::destroyed, this, [this, client] { m_waiting.remove(client); });
    }
}

void ControlServer::onReadyRead(QLocalSocket* client)
{
    QPointer<QLocalSocket> alive(client);
    while (alive && !m_waiting.contains(client) && client->canReadLine()) {
        const QByteArray line = client->readLine(kMaxCommandLine).trimmed();
        if (line.isEmpty())
            continue;
        m_waiting.insert(client);
        // Still false if the answer comes within executeLine; the loop then reads the next line
        // itself.
        auto returned = std::make_shared<bool>(false);
        QPointer<ControlServer> self(this);
        m_registry->executeLine(line, [self, alive, returned](const QByteArray& answer) {
            if (!self || !alive)
                return;
            alive->write(answer);
            self->m_waiting.remove(alive);
            // A later answer: the lines that came meanwhile are next.
            if (*returned)
                QMetaObject::invokeMethod(
                    self, [self, alive] { if (alive) self->onReadyRead(alive); }, Qt::QueuedConnection);
        });
        *returned = true;
    }
    // With no command open, the loop has taken every complete line, so the rest is one unfinished
    // line. A waiting client may rightly have many lines buffered.
    if (alive && !m_waiting.contains(client) && client->bytesAvailable() > kMaxCommandLine) {
        qCWarning(lcStandin()) << "control: command line too long; closing";
        client->abort();
    }
}

} // namespace orv
