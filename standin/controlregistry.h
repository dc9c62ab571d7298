#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>

namespace orv {

// A command of the control channel. It gets the request object (with "cmd"
// still in it), fills `reply` and returns true, or sets `error` and returns
// false.
using ControlHandler = std::function<bool(const QJsonObject& args, QJsonObject& reply, QString& error)>;
// How a command that answers later gives its answer: once, as a handler's
// return, reply and error.
using ControlAnswer = std::function<void(bool ok, const QJsonObject& reply, const QString& error)>;
// A command whose work takes turns of the event loop (a long burst), so that
// the process answers other commands and signals meanwhile; it calls
// `answer` once when done. Dropped unanswered when the process ends.
using ControlLaterHandler = std::function<void(const QJsonObject& args, ControlAnswer answer)>;

// A command run by a member function of `Owner`. Each service keeps its
// commands in one table of these, so that name, help and code stand together.
template <typename Owner>
struct ControlCommand
{
    const char* name; // after the owner's prefix ("<service>.")
    const char* help;
    bool (Owner::*run)(const QJsonObject& args, QJsonObject& reply, QString& error);
};

// The commands that tests and scripts send to a running stand-in, one JSON
// object per line: {"cmd": "configd.fault", "on": "GET_FCHECK_RESPONSE",
// "error": 120, "times": 2}. The answer is one line too: {"ok": true, ...} or
// {"ok": false, "error": "..."}. Every service adds its own commands, named
// "<service>.<command>"; "help" lists them all.
class ControlRegistry
{
public:
    ControlRegistry();

    // Adds a command; a second command of the same name replaces the first.
    void add(const QString& name, const QString& help, ControlHandler handler);
    void addLater(const QString& name, const QString& help, ControlLaterHandler handler);
    // Adds each command of `table` as "<prefix><name>", run on `owner`.
    template <typename Owner, std::size_t N>
    void add(const QString& prefix, Owner* owner, const ControlCommand<Owner> (&table)[N])
    {
        for (const ControlCommand<Owner>& command : table) {
            add(prefix + QLatin1String(command.name), QString::fromUtf8(command.help),
                [owner, run = command.run](const QJsonObject& args, QJsonObject& reply, QString& error) {
                    return (owner->*run)(args, reply, error);
                });
        }
    }
    bool contains(const QString& name) const { return m_commands.contains(name); }
    QStringList names() const { return m_commands.keys(); }

    // The answer, at once or, for a command that answers later, on a turn
    // of the event loop after this (never within the call).
    void execute(const QJsonObject& request, std::function<void(const QJsonObject& answer)> done) const;
    // One request line to its answer line (line feed included), the same way.
    void executeLine(const QByteArray& line, std::function<void(const QByteArray& answer)> done) const;
    // The same, waited for: a command that answers later runs the event loop
    // until it has (for tests driving a service in their own process).
    QJsonObject execute(const QJsonObject& request) const;
    QByteArray executeLine(const QByteArray& line) const;

private:
    struct Command
    {
        QString help;
        ControlHandler handler;
        ControlLaterHandler later;
    };
    QMap<QString, Command> m_commands;
};

} // namespace orv
