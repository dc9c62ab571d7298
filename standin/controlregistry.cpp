/*
 * Maps command names to handlers and runs JSON requests against them, either as objects or as
 * lines of text. A line is parsed, its "cmd" value picks the handler, and the outcome comes back
 * as one object whose "ok" tells success from failure. Handlers either fill in a reply before
 * returning or answer later through a callback. The callback forms of execute and executeLine
 * carry the real work; the returning forms wait on them, if need be in a nested event loop.
 */
#include "standin/controlregistry.h"

#include "standin/standinlog.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

namespace orv {

ControlRegistry::ControlRegistry()
{
    add(QStringLiteral("help"), QStringLiteral("lists the commands"),
        [this](const QJsonObject&, QJsonObject& reply, QString&) {
            QJsonObject commands;
            // Read when the command runs, so commands added after construction are listed too, as
            // is help itself.
            for (auto it = m_commands.begin(); it != m_commands.end(); ++it)
                commands.insert(it.key(), it.value().help);
            reply.insert(QStringLiteral("commands"), commands);
            return true;
        });
}

void ControlRegistry::add(const QString& name, const QString& help, ControlHandler handler)
{
    // A name added again replaces the earlier entry. The empty last member is what makes execute()
    // take the direct path.
    m_commands.insert(name, Command{help, std::move(handler), {}});
}

void ControlRegistry::addLater(const QString& name, const QString& help, ControlLaterHandler handler)
{
    m_commands.insert(name, Command{help, {}, std::move(handler)});
}

namespace {

QJsonObject answerOf(bool ok, QJsonObject reply, const QString& error)
{
    // A failure drops whatever the handler had put in the reply.
    if (!ok)
        return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), error.isEmpty() ? QStringLiteral("failed") : error}};
    // Set last, so an "ok" key from the handler cannot override the result.
    reply.insert(QStringLiteral("ok"), true);
    return reply;
}

} // namespace

void ControlRegistry::execute(const QJsonObject& request, std::function<void(const QJsonObject&)> done) const
{
    const QString name = request.value(QStringLiteral("cmd")).toString();
    // Only the name: arguments may hold credentials.
    qCDebug(lcStandin()).noquote() << "control:" << name;
    // A missing or non-string "cmd" reads as an empty name and is looked up like any other.
    const auto it = m_commands.find(name);
    if (it == m_commands.end()) {
        done({{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("unknown command \"%1\"").arg(name)}});
        return;
    }
    if (it.value().later) {
        // Never within this call, even when the handler answers at once: the
        // caller may still be setting up for a later answer.
        auto answered = std::make_shared<bool>(false);
        it.value().later(request, [done = std::move(done), answered](bool ok, const QJsonObject& reply,
                                                                     const QString& error) {
            // The first answer wins; a handler that reports a timeout and then a result delivers
            // just the timeout.
            if (*answered)
                return;
            *answered = true;
            const QJsonObject answer = answerOf(ok, reply, error);
            QTimer::singleShot(0, [done, answer] { done(answer); });
        });
        return;
    }
    QJsonObject reply;
    QString error;
    const bool ok = it.value().handler(request, reply, error);
    done(answerOf(ok, reply, error));
}

QJsonObject ControlRegistry::execute(const QJsonObject& request) const
{
    // Shared: an answer may still come after an end of the program left the loop.
    auto answer = std::make_shared<std::optional<QJsonObject>>();
    auto waiting = std::make_shared<QPointer<QEventLoop>>();
    execute(request, [answer, waiting](const QJsonObject& given) {
        *answer = given;
        // The pointer clears itself when the loop is destroyed, so a late answer does not touch a
        // dead stack object.
        if (*waiting)
            (*waiting)->quit();
    });
    // A direct handler or an unknown command has answered by now. A later handler's answer comes
    // through a timer and needs the loop running; other events are handled meanwhile, so callers
    // can be re-entered.
    if (!answer->has_value()) {
        QEventLoop loop;
        *waiting = &loop;
        loop.exec();
    }
    return answer->value_or(QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("no answer")}});
}

namespace {

QByteArray lineOf(const QJsonObject& answer)
{
    // Compact output has no raw line breaks, as those inside strings are escaped, so the newline
    // marks the end of the answer.
    return QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n';
}

// The request of one line, or the answer refusing it.
std::optional<QJsonObject> requestOf(const QByteArray& line, QByteArray* refusal)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(line, &parseError);
    // Valid JSON is not enough: [1] parses but is refused, as is an empty line.
    if (parseError.error == QJsonParseError::NoError && document.isObject())
        return document.object();
    *refusal = lineOf({{QStringLiteral("ok"), false},
                       {QStringLiteral("error"), QStringLiteral("a command is one JSON object per line")}});
    return std::nullopt;
}

} // namespace

void ControlRegistry::executeLine(const QByteArray& line, std::function<void(const QByteArray&)> done) const
{
    QByteArray refusal;
    const std::optional<QJsonObject> request = requestOf(line, &refusal);
    if (!request) {
        done(refusal);
        return;
    }
    execute(*request, [done = std::move(done)](const QJsonObject& answer) { done(lineOf(answer)); });
}

QByteArray ControlRegistry::executeLine(const QByteArray& line) const
{
    QByteArray refusal;
    const std::optional<QJsonObject> request = requestOf(line, &refusal);
    return request ? lineOf(execute(*request)) : refusal;
}

} // namespace orv
