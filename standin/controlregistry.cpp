#include "standin/controlregistry.h"

#include "standin/standinlog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace orv {

ControlRegistry::ControlRegistry()
{
    add(QStringLiteral("help"), QStringLiteral("lists the commands"),
        [this](const QJsonObject&, QJsonObject& reply, QString&) {
            QJsonObject commands;
            for (auto it = m_commands.begin(); it != m_commands.end(); ++it)
                commands.insert(it.key(), it.value().help);
            reply.insert(QStringLiteral("commands"), commands);
            return true;
        });
}

void ControlRegistry::add(const QString& name, const QString& help, ControlHandler handler)
{
    m_commands.insert(name, Command{help, std::move(handler)});
}

QJsonObject ControlRegistry::execute(const QJsonObject& request) const
{
    const QString name = request.value(QStringLiteral("cmd")).toString();
    // Only the name: arguments may hold credentials.
    qCDebug(lcStandin()).noquote() << "control:" << name;
    const auto it = m_commands.find(name);
    if (it == m_commands.end())
        return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("unknown command \"%1\"").arg(name)}};
    QJsonObject reply;
    QString error;
    if (!it.value().handler(request, reply, error))
        return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), error.isEmpty() ? QStringLiteral("failed") : error}};
    reply.insert(QStringLiteral("ok"), true);
    return reply;
}

QByteArray ControlRegistry::executeLine(const QByteArray& line) const
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(line, &parseError);
    QJsonObject reply;
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        reply = {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("a command is one JSON object per line")}};
    else
        reply = execute(document.object());
    return QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace orv
