#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace orv {

class ControlRegistry;

// One scripted fault of a desktop stand-in: the next `times` calls of the
// method `on` ("*": every method, the standard interfaces' too) are answered
// with the D-Bus error `error`, not answered at all (`hang`), so that the
// caller runs into its own time-out, or answered as usual but `delayMs`
// milliseconds late (the answer as it stood when the call came; the call's
// record gets "sentAtMs" when it goes).
// JSON: {"on": "Notify", "times": 2, "error": "org.freedesktop.DBus.Error.Failed",
//        "message": "...", "hang": false, "delayMs": 0}; times -1 (the default):
// until cleared.
struct DBusFaultRule
{
    QString member = QStringLiteral("*");
    int times = -1;
    QString errorName;
    QString errorMessage;
    bool hang = false;
    int delayMs = 0;

    static std::optional<DBusFaultRule> fromJson(const QJsonObject& json, QString* error);
    QJsonObject toJson() const;
};

// Base of the desktop stand-ins: one D-Bus object with one interface of its
// own, answered message by message. It answers Introspect and the
// org.freedesktop.DBus.Properties methods itself, applies the scripted faults
// to every call, and records every call with its arguments (dbusjson.h) and
// what it got back, for the tests to read through the control commands
// "<name>.calls", "<name>.clearCalls", "<name>.fault", "<name>.faults" and
// "<name>.clearFaults".
//
// A service derives from it, describes its interface (interfaceXml), answers
// its own methods (answer) and lists its properties (properties).
class ScriptedDBusObject : public QDBusVirtualObject
{
    Q_OBJECT
public:
    // `name` names the control commands; the object is not on the bus
    // before registerOn().
    ScriptedDBusObject(const QString& name, const QString& path, const QString& interface, QObject* parent = nullptr);

    QString name() const { return m_name; }
    QString path() const { return m_path; }
    QString interface() const { return m_interface; }

    // Exports the object and takes the well-known name, allowing another
    // to take it over; false with a reason when either fails (another
    // service owns the name). With `replace` it takes the name over from its
    // owner, as a server started in place of the running one does; the one
    // replaced keeps running, without the name.
    bool registerOn(const QDBusConnection& connection, const QString& serviceName, QString* error,
                    bool replace = false);

    virtual void registerCommands(ControlRegistry& registry);

    // The process ends at the first call of the object's method `member`
    // ("*": of any method), unanswered, as a server that crashes there does
    // (the bus then tells the caller); the calls before it are answered.
    // Empty: it does not.
    void setExitAtFirstCall(const QString& member) { m_exitAtFirstCall = member; }
    // The process ends just after answering the first call of `member`, as
    // a server that crashes while it carries the call out (drawing the
    // notice it has just given an id). Empty: it does not.
    void setExitAfterFirstAnswer(const QString& member) { m_exitAfterFirstAnswer = member; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    QString introspect(const QString& path) const override;

    // The calls so far, oldest first.
    QJsonArray calls() const { return m_calls; }

protected:
    // The <method> and <signal> elements of the service's interface.
    virtual QString interfaceXml() const = 0;
    // A call of the service's own interface: the reply (or an error reply)
    // to `message`. `args` is the same arguments as JSON; read complex
    // arguments from there, they can be read only once.
    virtual QDBusMessage answer(const QDBusMessage& message, const QJsonArray& args) = 0;
    // The properties of the service's interface, with their D-Bus types.
    virtual QVariantMap properties() const { return {}; }
    // Called once `reply` to `message` has gone out (an error reply too):
    // what the service does next goes after the reply on the bus.
    virtual void replied(const QDBusMessage& message, const QDBusMessage& reply)
    {
        Q_UNUSED(message)
        Q_UNUSED(reply)
    }

    // Emits a signal of the service's interface.
    void emitSignal(const QString& member, const QVariantList& arguments);

    QDBusConnection connection() const { return m_connection; }

    static QDBusMessage invalidArgs(const QDBusMessage& message, const QString& text);

private:
    QDBusMessage answerStandard(const QDBusMessage& message, bool* handled) const;
    QString introspectionDocument() const;
    std::optional<DBusFaultRule> takeFault(const QString& member);

    const QString m_name;
    const QString m_path;
    const QString m_interface;
    QDBusConnection m_connection;
    QElapsedTimer m_clock;
    QJsonArray m_calls;
    int m_seq = 0;
    QList<DBusFaultRule> m_faults;
    QString m_exitAtFirstCall;
    QString m_exitAfterFirstAnswer;
};

} // namespace orv
