/*
 * Answers D-Bus calls on one object path for a subclass that supplies the interface, and lets a
 * test script how those calls go wrong. A call enters handleMessage, which may end the process
 * there; otherwise it is converted to JSON and checked against the fault rules, then answered by
 * answerStandard or the subclass, recorded and sent. The subclass's replied runs after the send.
 * The control commands share the call list and the rules with handleMessage, so a new rule counts
 * from the next call on. registerOn must come before signals are emitted, because it sets the
 * connection they use.
 */
#include "standin/desktop/scripteddbusobject.h"

#include "standin/controlregistry.h"
#include "standin/desktop/dbusjson.h"
#include "standin/standinlog.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QJsonDocument>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace orv {

namespace {

const QString kIntrospectable = QStringLiteral("org.freedesktop.DBus.Introspectable");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// Goes into each introspection document next to the subclass's own interface. The methods listed
// here are the ones answerStandard handles, so the two have to stay in step.
const char kStandardInterfacesXml[] = R"(  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect">
      <arg name="xml_data" type="s" direction="out"/>
    </method>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get">
      <arg name="interface_name" type="s" direction="in"/>
      <arg name="property_name" type="s" direction="in"/>
      <arg name="value" type="v" direction="out"/>
    </method>
    <method name="GetAll">
      <arg name="interface_name" type="s" direction="in"/>
      <arg name="values" type="a{sv}" direction="out"/>
      <annotation name="org.qtproject.QtDBus.QtTypeName.Out0" value="QVariantMap"/>
    </method>
    <method name="Set">
      <arg name="interface_name" type="s" direction="in"/>
      <arg name="property_name" type="s" direction="in"/>
      <arg name="value" type="v" direction="in"/>
    </method>
    <signal name="PropertiesChanged">
      <arg name="interface_name" type="s"/>
      <arg name="changed_properties" type="a{sv}"/>
      <arg name="invalidated_properties" type="as"/>
      <annotation name="org.qtproject.QtDBus.QtTypeName.Out1" value="QVariantMap"/>
    </signal>
  </interface>
)";

} // namespace

// Builds a rule from a control command, or sets the error text and returns nothing. Missing fields
// get defaults: "on" becomes "*" and "times" becomes -1, which never runs out.
std::optional<DBusFaultRule> DBusFaultRule::fromJson(const QJsonObject& json, QString* error)
{
    DBusFaultRule rule;
    rule.member = json.value(QStringLiteral("on")).toString(QStringLiteral("*"));
    rule.times = json.value(QStringLiteral("times")).toInt(-1);
    rule.errorName = json.value(QStringLiteral("error")).toString();
    rule.errorMessage = json.value(QStringLiteral("message")).toString();
    rule.hang = json.value(QStringLiteral("hang")).toBool();
    rule.delayMs = json.value(QStringLiteral("delayMs")).toInt();
    // Adds up the kinds of fault given and wants exactly one. An empty command gives 0 and hang
    // together with delayMs gives 2, so both are refused; a delay of -5 gives 1 and is caught by
    // the second test.
    if (int(rule.hang) + int(!rule.errorName.isEmpty()) + int(rule.delayMs != 0) != 1 || rule.delayMs < 0) {
        *error = QStringLiteral("a fault is one of an \"error\" (a D-Bus error name), \"hang\": true "
                                "or \"delayMs\" (a positive number of milliseconds)");
        return std::nullopt;
    }
    // A count of 0 would make a rule that takeFault treats as endless, as it only counts down
    // values above 0.
    if (rule.times == 0 || rule.times < -1) {
        *error = QStringLiteral("\"times\" is a positive count, or -1 for until cleared");
        return std::nullopt;
    }
    if (rule.member.isEmpty()) {
        *error = QStringLiteral("\"on\" names a method, or \"*\"");
        return std::nullopt;
    }
    return rule;
}

// Writes the same keys that fromJson reads. "times" shows the uses left, since takeFault counts
// the stored rule down.
QJsonObject DBusFaultRule::toJson() const
{
    QJsonObject json{{QStringLiteral("on"), member}, {QStringLiteral("times"), times}};
    if (hang)
        json.insert(QStringLiteral("hang"), true);
    else if (delayMs > 0)
        json.insert(QStringLiteral("delayMs"), delayMs);
    else
        json.insert(QStringLiteral("error"), errorName);
    if (!errorMessage.isEmpty())
        json.insert(QStringLiteral("message"), errorMessage);
    return json;
}

// The connection has no default constructor, so it starts as an unconnected one until registerOn
// replaces it. The clock starts here, which makes every "atMs" count from the creation of the
// object.
ScriptedDBusObject::ScriptedDBusObject(const QString& name, const QString& path, const QString& interface,
                                       QObject* parent)
    : QDBusVirtualObject(parent)
    , m_name(name)
    , m_path(path)
    , m_interface(interface)
    , m_connection(QString())
{
    m_clock.start();
}

bool ScriptedDBusObject::registerOn(const QDBusConnection& connection, const QString& serviceName, QString* error,
                                    bool replace)
{
    m_connection = connection;
    // The object is exported before the name is requested. The other way round, a client could
    // call in between and find no object at the path.
    if (!m_connection.registerVirtualObject(m_path, this)) {
        *error = QStringLiteral("%1: cannot export the object %2").arg(m_name, m_path);
        return false;
    }
    // Desktop servers let a new instance take their name over.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> owned = m_connection.interface()->registerService(
        serviceName,
        replace ? QDBusConnectionInterface::ReplaceExistingService : QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::AllowReplacement);
    // The request does not queue, so a name that stays with another owner is a failure at once. An
    // invalid reply means the bus call itself failed, and its own message is used then.
    if (!owned.isValid() || owned.value() != QDBusConnectionInterface::ServiceRegistered) {
        *error = QStringLiteral("%1: cannot own the name %2: %3")
                     .arg(m_name, serviceName,
                          owned.isValid() ? QStringLiteral("it has an owner") : owned.error().message());
        return false;
    }
    return true;
}

void ScriptedDBusObject::registerCommands(ControlRegistry& registry)
{
    // Puts the object's name in front, so that two scripted objects can share one registry without
    // their commands colliding.
    const QString p = m_name + QLatin1Char('.');
    registry.add(p + QStringLiteral("calls"),
                 QStringLiteral("the calls received {member?}: seq, atMs, sender, interface, member, signature, "
                                "args, then reply, error or hang"),
                 [this](const QJsonObject& args, QJsonObject& reply, QString&) {
                     const QString member = args.value(QStringLiteral("member")).toString();
                     QJsonArray list;
                     // An absent "member" reads as an empty string, which lets all calls through.
                     for (const QJsonValue& call : qAsConst(m_calls)) {
                         if (member.isEmpty() || call.toObject().value(QStringLiteral("member")).toString() == member)
                             list.append(call);
                     }
                     reply.insert(QStringLiteral("calls"), list);
                     return true;
                 });
    registry.add(p + QStringLiteral("clearCalls"), QStringLiteral("forgets the calls received"),
                 [this](const QJsonObject&, QJsonObject&, QString&) {
                     // The sequence counter goes on rising, so a number is not used again after
                     // clearing.
                     m_calls = QJsonArray();
                     return true;
                 });
    registry.add(p + QStringLiteral("fault"),
                 QStringLiteral("adds a fault rule {on, times?, error + message? | hang: true | delayMs}"),
                 [this](const QJsonObject& args, QJsonObject&, QString& error) {
                     const std::optional<DBusFaultRule> rule = DBusFaultRule::fromJson(args, &error);
                     // Rules are appended, and takeFault searches from the front, so an older
                     // matching rule goes before a newer one.
                     if (rule)
                         m_faults.append(*rule);
                     return bool(rule);
                 });
    registry.add(p + QStringLiteral("faults"), QStringLiteral("lists the fault rules"),
                 [this](const QJsonObject&, QJsonObject& reply, QString&) {
                     QJsonArray rules;
                     for (const DBusFaultRule& rule : qAsConst(m_faults))
                         rules.append(rule.toJson());
                     reply.insert(QStringLiteral("faults"), rules);
                     return true;
                 });
    registry.add(p + QStringLiteral("clearFaults"), QStringLiteral("removes every fault rule"),
                 [this](const QJsonObject&, QJsonObject&, QString&) {
                     m_faults.clear();
                     return true;
                 });
}

// Returns the first rule that fits and uses it up by one. With a "*" rule ahead of a "Notify"
// rule, a Notify call gets the "*" rule until that one is spent.
std::optional<DBusFaultRule> ScriptedDBusObject::takeFault(const QString& member)
{
    for (int i = 0; i < m_faults.size(); ++i) {
        DBusFaultRule& rule = m_faults[i];
        if (rule.member != QLatin1String("*") && rule.member != member)
            continue;
        // Copied before the count drops, because removing the entry makes the reference invalid. A
        // rule with "times" 2 goes to 1 on the first call and is removed on the second; -1 is left
        // as it is.
        const DBusFaultRule taken = rule;
        if (rule.times > 0 && --rule.times == 0)
            m_faults.removeAt(i);
        return taken;
    }
    return std::nullopt;
}

// Returning false leaves the message to Qt, which then answers with an error of its own; returning
// true promises that the call is dealt with, even when no reply is sent.
bool ScriptedDBusObject::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage || message.path() != m_path)
        return false;
    if (!m_exitAtFirstCall.isEmpty()
        && (m_exitAtFirstCall == QLatin1String("*") || m_exitAtFirstCall == message.member())) {
        std::fprintf(stderr, "orvane-desktop-standin: %s called %s, exiting unanswered\n", qPrintable(m_name),
                     qPrintable(message.member()));
        std::fflush(stderr);
        // Leaves without destructors or a return to main, so the call is not recorded and no
        // report is written. That is also why the text is flushed by hand.
        std::_Exit(1);
    }

    const QJsonArray args = dbusToJson(message.arguments());
    // The sequence number identifies the record later, when a delayed answer has to find it again
    // in the list.
    QJsonObject call{{QStringLiteral("seq"), ++m_seq},
                     {QStringLiteral("atMs"), double(m_clock.elapsed())},
                     {QStringLiteral("sender"), message.service()},
                     {QStringLiteral("interface"), message.interface()},
                     {QStringLiteral("member"), message.member()},
                     {QStringLiteral("signature"), message.signature()},
                     {QStringLiteral("args"), args}};
    // With the arguments, so that a log shows what a notice said.
    qCDebug(lcStandin()).noquote() << m_name << "call" << message.interface() << message.member() << "from"
                                   << message.service() << QJsonDocument(args).toJson(QJsonDocument::Compact);

    QDBusMessage reply;
    // Taken after the exit check and before any handler runs. A matching rule is used up even if
    // the call turns out to name an unknown method.
    const std::optional<DBusFaultRule> fault = takeFault(message.member());
    // The call counts as handled, so Qt sends no error for it and the caller waits until its own
    // timeout. No handler runs, so a hanging Notify opens no notice.
    if (fault && fault->hang) {
        call.insert(QStringLiteral("hang"), true);
        m_calls.append(call);
        return true;
    }
    // With hang ruled out, a delay of 0 means an error rule. The error replaces the handler, so
    // the call changes nothing in the subclass.
    if (fault && fault->delayMs == 0) {
        reply = message.createErrorReply(fault->errorName, fault->errorMessage);
    } else {
        bool standard = false;
        // Introspection and properties come first; the rest goes to the subclass if the interface
        // matches or is left out, which D-Bus allows in a method call.
        reply = answerStandard(message, &standard);
        if (!standard) {
            if (message.interface().isEmpty() || message.interface() == m_interface)
                reply = answer(message, args);
            else
                reply = message.createErrorReply(QDBusError::UnknownInterface,
                                                 QStringLiteral("No such interface \"%1\"").arg(message.interface()));
        }
    }

    if (reply.type() == QDBusMessage::ErrorMessage)
        call.insert(QStringLiteral("error"), QJsonObject{{QStringLiteral("name"), reply.errorName()},
                                                         {QStringLiteral("message"), reply.errorMessage()}});
    else
        call.insert(QStringLiteral("reply"), dbusToJson(reply.arguments()));
    // A delayed call has already been carried out at this point; just its answer waits. A delayed
    // Notify therefore opens its notice at once.
    const bool late = fault && fault->delayMs > 0;
    if (late)
        call.insert(QStringLiteral("delayMs"), fault->delayMs);
    m_calls.append(call);
    // The caller asked for no answer, so the call ends here, after it has been carried out and
    // recorded.
    if (!message.isReplyRequired())
        return true;
    if (late) {
        // The message keeps what the reply needs; the connection is the
        // stand-in's, alive as long as the object.
        // The record says when the answer went, for a test that waits for it.
        const int seq = call.value(QStringLiteral("seq")).toInt();
        // Bound to this object, so the timer does not fire once the object is gone. What it needs
        // is captured by value, as the locals are long gone by then.
        QTimer::singleShot(fault->delayMs, Qt::PreciseTimer, this, [this, seq, connection, message, reply]() mutable {
            connection.send(reply);
            replied(message, reply);
            // Searches from the newest record backwards. It goes by number rather than position
            // because "clearCalls" may have emptied the list during the delay; then nothing
            // matches and nothing is changed.
            for (int i = m_calls.size() - 1; i >= 0; --i) {
                QJsonObject recorded = m_calls.at(i).toObject();
                if (recorded.value(QStringLiteral("seq")).toInt() != seq)
                    continue;
                recorded.insert(QStringLiteral("sentAtMs"), double(m_clock.elapsed()));
                // The array hands out copies of its elements, so the changed record has to be put
                // back.
                m_calls.replace(i, recorded);
                break;
            }
        });
        return true;
    }
    connection.send(reply);
    replied(message, reply);
    if (!m_exitAfterFirstAnswer.isEmpty() && m_exitAfterFirstAnswer == message.member()) {
        std::fprintf(stderr, "orvane-desktop-standin: %s answered %s, exiting\n", qPrintable(m_name),
                     qPrintable(message.member()));
        std::fflush(stderr);
        // Once the answer has left.
        QTimer::singleShot(100, Qt::PreciseTimer, this, [] { std::_Exit(1); });
        // Cleared so that a further call of this method during the 100 ms is answered without
        // starting a second exit.
        m_exitAfterFirstAnswer.clear();
    }
    return true;
}

// Handles Introspect and the Properties interface, and sets the flag to false only when the call
// is neither, in which case the returned message is to be ignored.
QDBusMessage ScriptedDBusObject::answerStandard(const QDBusMessage& message, bool* handled) const
{
    *handled = true;
    const QString interface = message.interface();
    const QString member = message.member();
    const QVariantList args = message.arguments();
    // Introspect also works without an interface name, while the Properties methods need theirs
    // spelled out.
    if ((interface == kIntrospectable || interface.isEmpty()) && member == QLatin1String("Introspect"))
        return message.createReply(introspectionDocument());
    if (interface == kProperties) {
        // Missing arguments read as an empty name, which is accepted as this object's interface;
        // the signature tests below then turn such a call into InvalidArgs.
        const QString target = args.value(0).toString();
        if (target != m_interface && !target.isEmpty())
            return message.createErrorReply(QDBusError::UnknownInterface,
                                            QStringLiteral("No such interface \"%1\"").arg(target));
        const QVariantMap values = properties();
        if (member == QLatin1String("Get") && message.signature() == QLatin1String("ss")) {
            const QString property = args.value(1).toString();
            if (!values.contains(property))
                return message.createErrorReply(QDBusError::UnknownProperty,
                                                QStringLiteral("No such property \"%1\"").arg(property));
            // The extra wrapper makes the result travel as a D-Bus variant, which Get promises,
            // instead of as the bare value.
            return message.createReply(QVariant::fromValue(QDBusVariant(values.value(property))));
        }
        if (member == QLatin1String("GetAll") && message.signature() == QLatin1String("s"))
            return message.createReply(values);
        if (member == QLatin1String("Set"))
            return message.createErrorReply(QDBusError::PropertyReadOnly, QStringLiteral("The properties are read-only"));
        return invalidArgs(message, QStringLiteral("No such method or wrong arguments"));
    }
    *handled = false;
    return {};
}

QDBusMessage ScriptedDBusObject::invalidArgs(const QDBusMessage& message, const QString& text)
{
    return message.createErrorReply(QDBusError::InvalidArgs, text);
}

// Sent without a destination, so it reaches whoever has subscribed to it on the bus. Signals are
// logged but not added to the recorded calls.
void ScriptedDBusObject::emitSignal(const QString& member, const QVariantList& arguments)
{
    QDBusMessage signal = QDBusMessage::createSignal(m_path, m_interface, member);
    signal.setArguments(arguments);
    m_connection.send(signal);
    qCDebug(lcStandin()).noquote() << m_name << "signal" << member;
}

// Both parts are filled in by one call, so a percent sign in the XML would not be taken for a
// placeholder. The path is ignored, as the object serves just one.
QString ScriptedDBusObject::introspect(const QString&) const
{
    return QStringLiteral("  <interface name=\"%1\">\n%2  </interface>\n").arg(m_interface, interfaceXml());
}

// Joins header, standard interfaces and the subclass's fragment into the complete document that
// Introspect returns; introspect alone gives just the fragment.
QString ScriptedDBusObject::introspectionDocument() const
{
    return QStringLiteral("<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
                          " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n"
                          "<node>\n")
           + QLatin1String(kStandardInterfacesXml) + introspect(m_path) + QStringLiteral("</node>\n");
}

} // namespace orv
