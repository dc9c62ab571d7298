/*
 * Plays a desktop notification server without drawing anything: it keeps open notices as JSON
 * objects in a map by id and tells callers what became of them through signals. Calls reach
 * answer, which picks a handler by method name and signature; notify fills the map, and
 * closeNotification takes from it. The control commands work on the same map, so a test can close
 * a notice or invoke its action as a user would. When notices are to be closed at once, a second
 * flag decides whether notify does it ahead of the answer or replied does it afterwards.
 */
#include "standin/desktop/notificationsstandin.h"

#include "core/version.h"
#include "standin/controlregistry.h"

#include <algorithm>

namespace orv {

namespace {

// Describes the interface for introspection only; calls are matched in answer, so a change of
// arguments has to be made in both places. The annotation marks argument 6, counted from 0, which
// is hints, as a QVariantMap for Qt's tools.
const char kNotificationsInterfaceXml[] = R"(    <method name="GetCapabilities">
      <arg name="capabilities" type="as" direction="out"/>
    </method>
    <method name="Notify">
      <arg name="app_name" type="s" direction="in"/>
      <arg name="replaces_id" type="u" direction="in"/>
      <arg name="app_icon" type="s" direction="in"/>
      <arg name="summary" type="s" direction="in"/>
      <arg name="body" type="s" direction="in"/>
      <arg name="actions" type="as" direction="in"/>
      <arg name="hints" type="a{sv}" direction="in"/>
      <arg name="expire_timeout" type="i" direction="in"/>
      <arg name="id" type="u" direction="out"/>
      <annotation name="org.qtproject.QtDBus.QtTypeName.In6" value="QVariantMap"/>
    </method>
    <method name="CloseNotification">
      <arg name="id" type="u" direction="in"/>
    </method>
    <method name="GetServerInformation">
      <arg name="name" type="s" direction="out"/>
      <arg name="vendor" type="s" direction="out"/>
      <arg name="version" type="s" direction="out"/>
      <arg name="spec_version" type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed">
      <arg name="id" type="u"/>
      <arg name="reason" type="u"/>
    </signal>
    <signal name="ActionInvoked">
      <arg name="id" type="u"/>
      <arg name="action_key" type="s"/>
    </signal>
)";

// Reasons of NotificationClosed.
constexpr int kExpired = 1;
// Sent when a client calls CloseNotification for a notice that is open.
constexpr int kClosedByCall = 3;
// What the command "notifications.close" sends when it is given no reason.
constexpr int kDismissedByUser = 2;

} // namespace

const QString NotificationsStandin::kServiceName = QStringLiteral("org.freedesktop.Notifications");

NotificationsStandin::NotificationsStandin(const QStringList& capabilities, QObject* parent)
    : ScriptedDBusObject(QStringLiteral("notifications"), QStringLiteral("/org/freedesktop/Notifications"),
                         QStringLiteral("org.freedesktop.Notifications"), parent)
    , m_capabilities(capabilities)
{
}

// The base class wraps this fragment in the interface element, which is why it holds none itself.
QString NotificationsStandin::interfaceXml() const
{
    return QLatin1String(kNotificationsInterfaceXml);
}

// Matches on the signature as well as the name, so the handlers can index the arguments without
// checking their number or types. For Notify the signature reads s, u, s, s, s, as, a{sv}, i:
// eight arguments, with replaces_id at 1 and hints at 6. Anything else gets an InvalidArgs error.
QDBusMessage NotificationsStandin::answer(const QDBusMessage& message, const QJsonArray& args)
{
    const QString member = message.member();
    const QString signature = message.signature();
    if (member == QLatin1String("GetCapabilities") && signature.isEmpty())
        return message.createReply(m_capabilities);
    if (member == QLatin1String("Notify") && signature == QLatin1String("susssasa{sv}i"))
        return notify(message, args);
    if (member == QLatin1String("CloseNotification") && signature == QLatin1String("u"))
        return closeNotification(message);
    // The list becomes four separate string arguments of the reply, not one array.
    if (member == QLatin1String("GetServerInformation") && signature.isEmpty())
        return message.createReply(QVariantList{QStringLiteral("orvane-desktop-standin"), QStringLiteral("Orvane"),
                                                QString::fromLatin1(kProductVersion), QStringLiteral("1.2")});
    return invalidArgs(message, QStringLiteral("No method %1 with the signature \"%2\"").arg(member, signature));
}

// Steps past ids still open and past 0. With 4 as the last id and 5 and 6 open it gives 7. After
// 4294967295 the unsigned counter wraps to 0, which is skipped, and the search goes on from 1.
uint NotificationsStandin::nextId()
{
    do {
        ++m_lastId;
    } while (m_lastId == 0 || m_open.contains(m_lastId));
    return m_lastId;
}

// Reads the id from the D-Bus arguments and the rest from their JSON form, which uses the same
// positions. A nonzero replaces_id is taken as it is, even if no such notice is open.
QDBusMessage NotificationsStandin::notify(const QDBusMessage& message, const QJsonArray& args)
{
    const QVariantList in = message.arguments();
    const uint replacesId = in.at(1).toUInt();
    const bool replacing = replacesId != 0;
    const uint id = replacing ? replacesId : nextId();
    // An id taken over from a caller is never handed out again.
    m_lastId = std::max(m_lastId, id);
    // Counts how often the open notice has been replaced: a new one has 0, its first replacement
    // 1. Replacing an id that is not open also gives 1, because the lookup yields an empty object
    // whose count reads as 0.
    const int replaced = replacing ? m_open.value(id).value(QStringLiteral("replaced")).toInt() + 1 : 0;
    // Inserting under an existing id overwrites the whole record. The id is stored as a double
    // because ids above 2147483647 do not fit a JSON int, and "shown" rises with replacements too,
    // so it orders notices by their latest showing.
    m_open.insert(id, QJsonObject{{QStringLiteral("id"), double(id)},
                                  {QStringLiteral("appName"), args.at(0)},
                                  {QStringLiteral("appIcon"), args.at(2)},
                                  {QStringLiteral("summary"), args.at(3)},
                                  {QStringLiteral("body"), args.at(4)},
                                  {QStringLiteral("actions"), args.at(5)},
                                  {QStringLiteral("hints"), args.at(6)},
                                  {QStringLiteral("expireTimeout"), args.at(7)},
                                  {QStringLiteral("replaced"), replaced},
                                  {QStringLiteral("shown"), ++m_shown}});
    // Here the signal leaves before the reply is even built, so the caller sees an id closed that
    // it has not been told yet.
    if (m_closeAtOnce && m_closeBeforeAnswer) {
        m_open.remove(id);
        emitSignal(QStringLiteral("NotificationClosed"),
                   {QVariant::fromValue(id), QVariant::fromValue(uint(kExpired))});
    }
    // Wrapped as uint so that it travels with D-Bus type u, as the interface declares.
    return message.createReply(QVariant::fromValue(id));
}

// The signal depends on the removal, so closing the same id twice emits it once; both calls get
// the same empty reply.
QDBusMessage NotificationsStandin::closeNotification(const QDBusMessage& message)
{
    const uint id = message.arguments().at(0).toUInt();
    if (m_open.remove(id) > 0)
        emitSignal(QStringLiteral("NotificationClosed"), {QVariant::fromValue(id), QVariant::fromValue(uint(kClosedByCall))});
    return message.createReply();
}

// A notice closed at once goes after the answer that named it, as the
// caller could not know the id before.
void NotificationsStandin::replied(const QDBusMessage& message, const QDBusMessage& reply)
{
    // Only a real answer to Notify names a notice. If a fault rule replied with an error, notify
    // never ran and there is nothing to close.
    if (!m_closeAtOnce || m_closeBeforeAnswer || message.member() != QLatin1String("Notify")
        || reply.type() != QDBusMessage::ReplyMessage)
        return;
    // The id comes from the reply, since the call holds none for a new notice. With a delayed
    // answer the notice may have been closed in the meantime, and the removal check then prevents
    // a second signal.
    const uint id = reply.arguments().value(0).toUInt();
    if (m_open.remove(id) > 0)
        emitSignal(QStringLiteral("NotificationClosed"),
                   {QVariant::fromValue(id), QVariant::fromValue(uint(kExpired))});
}

// Does not ask whether a given id is open, so commands can also name a closed or unknown notice.
// Only a missing "id" selects the newest; null or text is an error.
bool NotificationsStandin::commandTarget(const QJsonObject& args, uint* id, QString& error) const
{
    const QJsonValue given = args.value(QStringLiteral("id"));
    if (given.isDouble()) {
        const double value = given.toDouble();
        // The range is tested first because converting a double outside it to uint is undefined.
        // The last test refuses fractions: 2.5 becomes 2, which differs.
        if (value < 1 || value > 4294967295.0 || value != double(uint(value))) {
            error = QStringLiteral("\"id\" is a notification id (1 to 4294967295)");
            return false;
        }
        *id = uint(value);
        return true;
    }
    if (!given.isUndefined()) {
        error = QStringLiteral("\"id\" is a number");
        return false;
    }
    // Compares by "shown", not by id: after notices 1 and 2, a replacement of 1 carries "shown" 3,
    // so 1 is the newest. With no notice open the search returns the end iterator.
    const auto newest = std::max_element(m_open.begin(), m_open.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(QStringLiteral("shown")).toInt() < b.value(QStringLiteral("shown")).toInt();
    });
    if (newest == m_open.end()) {
        error = QStringLiteral("no notification is open");
        return false;
    }
    *id = newest.key();
    return true;
}

void NotificationsStandin::registerCommands(ControlRegistry& registry)
{
    // Adds the commands shared by all scripted objects, such as "notifications.calls" and
    // "notifications.fault".
    ScriptedDBusObject::registerCommands(registry);
    registry.add(QStringLiteral("notifications.capabilities"),
                 QStringLiteral("the capabilities GetCapabilities lists; {capabilities: [...]} replaces them"),
                 [this](const QJsonObject& args, QJsonObject& reply, QString& error) {
                     const QJsonValue given = args.value(QStringLiteral("capabilities"));
                     if (given.isArray()) {
                         // Collects into a separate list, so that one wrong element leaves the
                         // current capabilities untouched.
                         QStringList capabilities;
                         for (const QJsonValue& value : given.toArray()) {
                             if (!value.isString()) {
                                 error = QStringLiteral("\"capabilities\" is a list of strings");
                                 return false;
                             }
                             capabilities << value.toString();
                         }
                         m_capabilities = capabilities;
                     } else if (!given.isUndefined()) {
                         error = QStringLiteral("\"capabilities\" is a list of strings");
                         return false;
                     }
                     reply.insert(QStringLiteral("capabilities"), QJsonArray::fromStringList(m_capabilities));
                     return true;
                 });
    registry.add(QStringLiteral("notifications.closeAtOnce"),
                 QStringLiteral("whether every notice is closed as soon as it is shown; {on: bool, beforeAnswer?: "
                                "bool (default false: after the answer to its Notify)} sets it"),
                 [this](const QJsonObject& args, QJsonObject& reply, QString& error) {
                     const QJsonValue given = args.value(QStringLiteral("on"));
                     const QJsonValue before = args.value(QStringLiteral("beforeAnswer"));
                     // Accepts no arguments, which just reads the state, "on" alone, or both.
                     // "beforeAnswer" without "on" is refused.
                     if ((!given.isBool() && !given.isUndefined()) || (!before.isBool() && !before.isUndefined())
                         || (given.isUndefined() && !before.isUndefined())) {
                         error = QStringLiteral("\"on\" is true or false, and so is \"beforeAnswer\" with it");
                         return false;
                     }
                     if (given.isBool()) {
                         // Stored before the main switch, so that a call that sees closing turned
                         // on also finds the matching moment. Leaving out "beforeAnswer" sets it
                         // back to false.
                         m_closeBeforeAnswer = before.toBool();
                         m_closeAtOnce = given.toBool();
                     }
                     reply.insert(QStringLiteral("on"), m_closeAtOnce.load());
                     reply.insert(QStringLiteral("beforeAnswer"), m_closeBeforeAnswer.load());
                     return true;
                 });
    registry.add(QStringLiteral("notifications.list"),
                 QStringLiteral("the open notices: id, appName, appIcon, summary, body, actions, hints, "
                                "expireTimeout, replaced (times), shown (order)"),
                 [this](const QJsonObject&, QJsonObject& reply, QString&) {
                     // The map yields the notices by rising id; "shown" tells the order in which
                     // they appeared.
                     QJsonArray list;
                     for (const QJsonObject& notice : qAsConst(m_open))
                         list.append(notice);
                     reply.insert(QStringLiteral("notifications"), list);
                     return true;
                 });
    registry.add(QStringLiteral("notifications.close"),
                 QStringLiteral("emits NotificationClosed {id? (default: the newest open), reason? (default 2)}"),
                 [this](const QJsonObject& args, QJsonObject& reply, QString& error) {
                     uint id = 0;
                     if (!commandTarget(args, &id, error))
                         return false;
                     // A value that is not a whole number falls back to 2 instead of failing; a
                     // number outside 1 to 4, such as 0, is refused.
                     const int reason = args.value(QStringLiteral("reason")).toInt(kDismissedByUser);
                     if (reason < 1 || reason > 4) {
                         error = QStringLiteral("\"reason\" is 1 (expired), 2 (dismissed), 3 (closed by a call) "
                                                "or 4 (undefined)");
                         return false;
                     }
                     reply.insert(QStringLiteral("id"), double(id));
                     // The signal below goes out even if the notice was not open, unlike with
                     // CloseNotification. "wasOpen" lets a test tell the two apart.
                     reply.insert(QStringLiteral("wasOpen"), m_open.remove(id) > 0);
                     emitSignal(QStringLiteral("NotificationClosed"),
                                {QVariant::fromValue(id), QVariant::fromValue(uint(reason))});
                     return true;
                 });
    registry.add(QStringLiteral("notifications.action"),
                 QStringLiteral("emits ActionInvoked {id? (default: the newest open), action? (default "
                                "\"default\")}; the notice stays open"),
                 [this](const QJsonObject& args, QJsonObject& reply, QString& error) {
                     uint id = 0;
                     if (!commandTarget(args, &id, error))
                         return false;
                     // The key is not compared with the actions the notice offered, so a test can
                     // send one the client never listed.
                     const QString action = args.value(QStringLiteral("action")).toString(QStringLiteral("default"));
                     reply.insert(QStringLiteral("id"), double(id));
                     emitSignal(QStringLiteral("ActionInvoked"), {QVariant::fromValue(id), action});
                     return true;
                 });
}

} // namespace orv
