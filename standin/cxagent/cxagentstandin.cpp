/*
 * Plays the agent's side of the notification protocol: it holds notifications and administrator
 * messages, answers client requests about them and tells subscribers of changes. handleFrame
 * decodes a request and sends it either to a direct answer, which goes through answer() and may be
 * replaced by a planned fault, or to a change of m_store followed by a broadcast. m_subscriptions
 * records, by connection id, who gets notification notices and who gets administrator messages.
 * The control commands at the end reach the same state and the same sending methods, so a scripted
 * change looks to clients like any other.
 */
#include "standin/cxagent/cxagentstandin.h"

#include "standin/controlregistry.h"
#include "standin/cxagent/cxagentscenario.h"
#include "standin/scenario.h"
#include "standin/servicenames.h"
#include "standin/standinconnection.h"

#include <QJsonArray>

#include <google/protobuf/unknown_field_set.h>

#include <algorithm>
#include <limits>

namespace orv {

namespace {

cx::ServerMessage envelope(cx::ServerMessage::ServerMessageTag tag)
{
    cx::ServerMessage message;
    message.set_tag(tag);
    return message;
}

// Appends to whatever the field already holds; Reserve is there to avoid repeated growth on long
// lists.
void addStrings(google::protobuf::RepeatedPtrField<std::string>* field, const std::vector<std::string>& strings)
{
    field->Reserve(int(strings.size()));
    for (const std::string& s : strings)
        *field->Add() = s;
}

// The reply repeats the request's serial, present exactly when it was.
void copySerial(const cx::ClientMessage& request, cx::ServerMessage& reply)
{
    if (request.has_serial())
        reply.set_serial(request.serial());
}

QJsonArray idsToJson(const QList<int>& ids)
{
    QJsonArray out;
    for (int id : ids)
        out.append(id);
    return out;
}

// Sent by number for Malformed::UnknownTag, since the generated set_tag takes declared tags only.
constexpr quint32 kUndeclaredTag = 14;
// Between CX_ALERT_SRV_REPOSITORY_CONCURRENT_UPDATE (62) and the last (64).
constexpr uint64_t kUndeclaredType = 63;

// Sets every field a valid notification needs, so that sendMalformed can take away one of them and
// leave that as the single fault.
cx::Notification completeNotification(const std::string& uuid)
{
    cx::Notification n;
    n.set_uuid(uuid);
    n.set_server("server");
    n.set_subject("subject");
    n.set_body("body");
    n.set_type(cx::CX_ALERT_INFECTION);
    n.set_timestamp(1);
    n.set_station_id("station");
    n.set_station_name("station");
    n.set_station_ip("10.0.0.1");
    n.set_is_read(false);
    return n;
}

// The connection a command names, else -1 (every one).
int connectionArgument(const QJsonObject& args)
{
    // toInt falls back to -1 for a missing or non-numeric value, which targets() reads as every
    // connection.
    return args.value(QStringLiteral("connection")).toInt(-1);
}

} // namespace

CxAgentStandin::CxAgentStandin(StandinContext* context, QObject* parent)
    : StandinService(QString::fromLatin1(kCxagentServiceName), context, parent)
{
}

const google::protobuf::Message& CxAgentStandin::incomingPrototype() const
{
    return cx::ClientMessage::default_instance();
}

const google::protobuf::Message& CxAgentStandin::outgoingPrototype() const
{
    return cx::ServerMessage::default_instance();
}

// Both the base class and this one read the same section, so the base's keys are passed on as
// known ones. Nothing of this class changes until both have accepted the section. The records are
// added to those already held rather than replacing them.
bool CxAgentStandin::applyScenario(const QJsonObject& section, const Scenario& scenario, QString* error)
{
    if (!StandinService::applyScenario(section, scenario, error))
        return false;
    CxAgentScenario own;
    if (!CxAgentScenario::fromJson(section, &own, error, baseScenarioKeys()))
        return false;
    m_show = own.showNotifications;
    m_store.setTiesReversed(own.tiesReversed);
    for (const cx::Notification& n : own.notifications)
        m_store.insert(n);
    for (ov::Message& m : own.adminMessages)
        m_adminMessages.push_back(std::move(m));
    return true;
}

// `kind` points to the flag to test, so one method serves both subscriptions. The ids are sorted
// to make the sending order independent of the container's. Callers get a list of their own and
// hold no iterator into m_subscriptions while they send.
QList<int> CxAgentStandin::subscribers(bool Subscriptions::*kind) const
{
    QList<int> ids;
    for (auto it = m_subscriptions.begin(); it != m_subscriptions.end(); ++it) {
        if ((*it).*kind)
            ids.append(it.key());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Drops both subscriptions at once, along with the connection's entry.
void CxAgentStandin::connectionClosed(int id)
{
    m_subscriptions.remove(id);
}

// Requests that load or get something are answered to the sender. Those that remove or mark get no
// reply of their own: the outcome is broadcast, and the sender sees it only if it has subscribed
// to notifications.
void CxAgentStandin::handleFrame(StandinConnection* connection, const QByteArray& body)
{
    cx::ClientMessage request;
    if (!acceptRequest(connection, body, request))
        return;

    switch (request.tag()) {
    case cx::ClientMessage::SUBSCRIBE_TO_SHOW_NOTIFICATIONS:
        onSubscribe(connection);
        break;
    case cx::ClientMessage::LOAD_NOTIFICATIONS:
        onLoadNotifications(connection, request);
        break;
    case cx::ClientMessage::LOAD_NOTIFICATION_UUIDS:
        answerList(connection, request, cx::ServerMessage::NOTIFICATION_UUIDS_LOADED, &cx::ServerMessage::mutable_uuids,
                   m_store.matchingUuids(request.filter()));
        break;
    case cx::ClientMessage::REMOVE_NOTIFICATIONS:
        announce(cx::ServerMessage::NOTIFICATIONS_REMOVED, m_store.remove(request.uuids()));
        break;
    case cx::ClientMessage::MARK_AS_READ_NOTIFICATIONS:
        announce(cx::ServerMessage::NOTIFICATIONS_MARKED_AS_READ, m_store.markAsRead(request.uuids()));
        break;
    // The two "ALL" requests are broadcast even if the store was empty, unlike the ones that name
    // uuids, where announce() stays silent when nothing changed.
    case cx::ClientMessage::REMOVE_NOTIFICATIONS_ALL:
        m_store.clear();
        broadcast(envelope(cx::ServerMessage::NOTIFICATIONS_REMOVED_ALL));
        break;
    case cx::ClientMessage::MARK_AS_READ_NOTIFICATIONS_ALL:
        m_store.markAllAsRead();
        broadcast(envelope(cx::ServerMessage::NOTIFICATIONS_MARKED_AS_READ_ALL));
        break;
    case cx::ClientMessage::GET_SERVERS_REQUEST:
        answerList(connection, request, cx::ServerMessage::GET_SERVERS_RESPONSE, &cx::ServerMessage::mutable_servers,
                   m_store.servers());
        break;
    case cx::ClientMessage::GET_STATIONS_REQUEST:
        answerList(connection, request, cx::ServerMessage::GET_STATIONS_RESPONSE, &cx::ServerMessage::mutable_stations,
                   m_store.stations());
        break;
    case cx::ClientMessage::GET_UNREAD_UUIDS_REQUEST:
        answerList(connection, request, cx::ServerMessage::GET_UNREAD_UUIDS_RESPONSE, &cx::ServerMessage::mutable_uuids,
                   m_store.unreadUuids());
        break;
    case cx::ClientMessage::SUBSCRIBE_TO_ADMIN_MESSAGES:
        onSubscribeAdmin(connection);
        break;
    }
}

// The flag is set only after the reply has gone out. If a planned fault took the reply's place,
// the client has received an alarm instead and must not get broadcasts.
void CxAgentStandin::onSubscribe(StandinConnection* connection)
{
    cx::ServerMessage reply = envelope(cx::ServerMessage::SHOW_NOTIFICATIONS_INFO);
    reply.set_show_notification(m_show);
    if (answer(connection, reply))
        m_subscriptions[connection->id()].notifications = true;
}

void CxAgentStandin::onLoadNotifications(StandinConnection* connection, const cx::ClientMessage& request)
{
    // Without a limit the whole matching list goes out in one answer.
    const uint64_t limit = request.has_limit() ? request.limit() : std::numeric_limits<uint64_t>::max();
    // A null pointer stands for a request without a starting notification; passing the field's
    // default instance would look like a real, empty one. A limit of 0 that was sent explicitly is
    // passed on as 0, not as unlimited.
    const auto page = m_store.page(request.filter(), request.sorting(),
                                   request.has_notification_gt() ? &request.notification_gt() : nullptr, limit);
    cx::ServerMessage reply = envelope(cx::ServerMessage::NOTIFICATIONS_LOADED);
    copySerial(request, reply);
    reply.mutable_notifications()->Reserve(int(page.size()));
    // The page holds pointers, so each notification is copied into the reply.
    for (const cx::Notification* n : page)
        *reply.add_notifications() = *n;
    answer(connection, reply);
}

// `field` is the generated accessor of the list to fill, which lets one method serve several
// replies: mutable_uuids for LOAD_NOTIFICATION_UUIDS, mutable_servers for GET_SERVERS_REQUEST. The
// tag and the accessor have to match, as nothing here checks that they do.
void CxAgentStandin::answerList(StandinConnection* connection, const cx::ClientMessage& request,
                                cx::ServerMessage::ServerMessageTag tag, TextList* (cx::ServerMessage::*field)(),
                                const std::vector<std::string>& texts)
{
    cx::ServerMessage reply = envelope(tag);
    copySerial(request, reply);
    addStrings((reply.*field)(), texts);
    answer(connection, reply);
}

void CxAgentStandin::announce(cx::ServerMessage::ServerMessageTag tag, const std::vector<std::string>& uuids)
{
    // A request that named no stored notification changed nothing.
    if (uuids.empty())
        return;
    // Carries no serial: it goes to all notification subscribers and is not the reply to one
    // request.
    cx::ServerMessage notice = envelope(tag);
    addStrings(notice.mutable_uuids(), uuids);
    broadcast(notice);
}

// Subscribes first and sends the messages held so far, if there are any; with none, the client
// hears nothing until addAdminMessages. The notice does not pass through answer(), so planned
// faults do not touch it.
void CxAgentStandin::onSubscribeAdmin(StandinConnection* connection)
{
    m_subscriptions[connection->id()].admin = true;
    if (m_adminMessages.empty())
        return;
    cx::ServerMessage notice = envelope(cx::ServerMessage::ADMIN_MESSAGES);
    for (const ov::Message& m : m_adminMessages)
        *notice.add_admin_messages() = m;
    connection->send(notice);
}

// Sends the reply unless a fault is planned for its tag on this connection, in which case an alarm
// with the error goes out instead. The result says whether the reply itself was sent, which
// onSubscribe needs to know. Since alarm() also ends the notification subscription, a fault on a
// mere load request costs the client its subscription too.
bool CxAgentStandin::answer(StandinConnection* connection, const cx::ServerMessage& reply)
{
    const int error = faults().takeError(envelopeTagName(reply), connection->id());
    if (error != 0) {
        // The fault's number may not be a declared ErrorCode, and the enum field takes declared
        // values only, so other numbers are sent as EC_PROTOCOL_VIOLATION.
        alarm(connection, true, ov::ErrorCode_IsValid(error) ? ov::ErrorCode(error) : ov::EC_PROTOCOL_VIOLATION);
        return false;
    }
    connection->send(reply);
    return true;
}

// Without `withError` the error field stays absent, which a client can tell from an error that is
// present. Only the notification flag is cleared; an administrator subscription goes on. The
// client has to subscribe again to get further broadcasts.
void CxAgentStandin::alarm(StandinConnection* connection, bool withError, ov::ErrorCode error)
{
    cx::ServerMessage notice = envelope(cx::ServerMessage::NOTIFICATIONS_ALARM);
    if (withError)
        notice.mutable_error()->set_code(error);
    m_subscriptions[connection->id()].notifications = false;
    connection->send(notice);
}

void CxAgentStandin::broadcast(const cx::ServerMessage& message)
{
    for (int id : subscribers(&Subscriptions::notifications)) {
        // An id may no longer have a connection, so the lookup is checked before sending.
        if (StandinConnection* c = connection(id))
            c->send(message);
    }
}

// A negative id means every open connection. An id that is not open gives an empty list, so the
// caller's loop does nothing and reports no error.
QList<StandinConnection*> CxAgentStandin::targets(int connectionId) const
{
    if (connectionId < 0)
        return connections();
    StandinConnection* one = connection(connectionId);
    return one ? QList<StandinConnection*>{one} : QList<StandinConnection*>{};
}

// The notice goes out even if the flag already had this value. Later subscribers learn the value
// from onSubscribe's reply.
void CxAgentStandin::setShowNotifications(bool show)
{
    m_show = show;
    cx::ServerMessage notice = envelope(cx::ServerMessage::SHOW_NOTIFICATIONS_INFO);
    notice.set_show_notification(show);
    broadcast(notice);
}

// All records are checked before the first is stored, so false means that neither the store nor
// any client has seen part of the list. An empty list succeeds without a notice.
bool CxAgentStandin::addNotifications(const std::vector<cx::Notification>& notifications)
{
    if (notifications.empty())
        return true;
    for (const cx::Notification& n : notifications) {
        if (!n.IsInitialized())
            return false;
    }
    cx::ServerMessage notice = envelope(cx::ServerMessage::NOTIFICATIONS_ADDED);
    for (const cx::Notification& n : notifications) {
        m_store.insert(n);
        *notice.add_notifications() = n;
    }
    broadcast(notice);
    return true;
}

// Repacks the uuids as a protobuf list, the form the store takes from a client's
// REMOVE_NOTIFICATIONS, so that both ways end in the same announcement.
void CxAgentStandin::removeNotifications(const std::vector<std::string>& uuids)
{
    CxUuidList list;
    addStrings(&list, uuids);
    announce(cx::ServerMessage::NOTIFICATIONS_REMOVED, m_store.remove(list));
}

void CxAgentStandin::sendAlarm(bool withError, ov::ErrorCode error, int connectionId)
{
    for (StandinConnection* connection : targets(connectionId)) {
        // A connection named by id gets the alarm even if it never subscribed; otherwise only
        // subscribers do. With connections 1, 2 and 3 open and 2 subscribed, -1 alarms just 2,
        // while 3 alarms just 3. value() looks up without adding an entry.
        if (connectionId >= 0 || m_subscriptions.value(connection->id()).notifications)
            alarm(connection, withError, error);
    }
}

// Keeps the messages for clients that subscribe later, and sends the new ones alone to those
// already subscribed. As in addNotifications, one incomplete message refuses the whole list before
// anything is kept.
bool CxAgentStandin::addAdminMessages(const std::vector<ov::Message>& messages)
{
    if (messages.empty())
        return true;
    for (const ov::Message& m : messages) {
        if (!m.IsInitialized())
            return false;
    }
    cx::ServerMessage notice = envelope(cx::ServerMessage::ADMIN_MESSAGES);
    for (const ov::Message& m : messages) {
        m_adminMessages.push_back(m);
        *notice.add_admin_messages() = m;
    }
    for (int id : subscribers(&Subscriptions::admin)) {
        if (StandinConnection* c = connection(id))
            c->send(notice);
    }
    return true;
}

// Sends to the chosen connections whether or not they have subscribed. Apart from UnknownTag, each
// kind uses a valid tag, so that the fault lies in the record inside. Neither the store nor the
// subscriptions change.
void CxAgentStandin::sendMalformed(Malformed kind, int connectionId)
{
    cx::ServerMessage broken;
    switch (kind) {
    case Malformed::UnknownTag:
        break;
    case Malformed::IncompleteNotification: {
        broken.set_tag(cx::ServerMessage::NOTIFICATIONS_ADDED);
        cx::Notification* n = broken.add_notifications();
        *n = completeNotification("incomplete");
        n->clear_station_ip();
        break;
    }
    case Malformed::UndeclaredType: {
        // Every field but the type, which comes as a number the schema does
        // not declare: a reader keeps it aside and finds the type missing.
        broken.set_tag(cx::ServerMessage::NOTIFICATIONS_ADDED);
        cx::Notification* n = broken.add_notifications();
        *n = completeNotification("undeclared-type");
        n->clear_type();
        // Written under the type's own field number, so on the wire this is an ordinary type field
        // with the value 63. The generated set_type could not be used, as it takes declared values
        // only.
        n->GetReflection()->MutableUnknownFields(n)->AddVarint(cx::Notification::kTypeFieldNumber, kUndeclaredType);
        break;
    }
    case Malformed::IncompleteAdminMessage:
        broken.set_tag(cx::ServerMessage::ADMIN_MESSAGES);
        // One field alone leaves the message without the others it requires.
        broken.add_admin_messages()->set_acquisition_time(1);
        break;
    }
    for (StandinConnection* connection : targets(connectionId)) {
        // `broken` is still empty for this kind, so only the tag number is sent. The other kinds
        // lack required fields and therefore go out through sendPartial.
        if (kind == Malformed::UnknownTag)
            connection->sendTagNumber(kUndeclaredTag);
        else
            connection->sendPartial(broken);
    }
}

QStringList CxAgentStandin::scenarioHelp()
{
    return CxAgentScenario::keyHelp();
}

// In the help texts, braces hold the arguments and a question mark follows an optional one.
const ControlCommand<CxAgentStandin> CxAgentStandin::kCommands[] = {
    {"state", "the show flag, counts and subscribers", &CxAgentStandin::commandState},
    {"show", "switches the show-notifications flag {show}", &CxAgentStandin::commandShow},
    {"add", "adds notifications and announces them {notifications: [...]}", &CxAgentStandin::commandAdd},
    {"alarm", "ends subscriptions with NOTIFICATIONS_ALARM {error?: code or name, connection?}",
     &CxAgentStandin::commandAlarm},
    {"adminMessages", "holds and delivers administrator messages {admin_messages: [...]}",
     &CxAgentStandin::commandAdminMessages},
    {"malformed",
     "sends a frame no client accepts {kind: unknownTag | incompleteNotification | undeclaredType | "
     "incompleteAdminMessage, "
     "connection?}",
     &CxAgentStandin::commandMalformed},
};

void CxAgentStandin::registerCommands(ControlRegistry& registry)
{
    StandinService::registerCommands(registry);
    // The registry keeps `this` as a plain pointer in each command, so the service must exist for
    // as long as its commands can run. Being added after the base's commands, one of the same name
    // would replace the base's.
    registry.add(name() + QLatin1Char('.'), this, kCommands);
}

bool CxAgentStandin::commandState(const QJsonObject&, QJsonObject& reply, QString&)
{
    reply.insert(QStringLiteral("show"), m_show);
    reply.insert(QStringLiteral("notifications"), m_store.size());
    // The sizes are cast because QJsonValue has no constructor for size_t.
    reply.insert(QStringLiteral("unread"), int(m_store.unreadUuids().size()));
    reply.insert(QStringLiteral("adminMessages"), int(m_adminMessages.size()));
    reply.insert(QStringLiteral("subscribers"), idsToJson(notificationSubscribers()));
    reply.insert(QStringLiteral("adminSubscribers"), idsToJson(adminSubscribers()));
    return true;
}

bool CxAgentStandin::commandShow(const QJsonObject& args, QJsonObject&, QString& error)
{
    const QJsonValue show = args.value(QStringLiteral("show"));
    if (!show.isBool()) {
        error = QStringLiteral("\"show\" must be true or false");
        return false;
    }
    setShowNotifications(show.toBool());
    return true;
}

bool CxAgentStandin::commandAdd(const QJsonObject& args, QJsonObject&, QString& error)
{
    CxAgentScenario added;
    // Only the one argument is copied into the section; the whole request also holds "cmd", which
    // fromJson would refuse as an unknown key.
    const QJsonObject section{{QStringLiteral("notifications"), args.value(QStringLiteral("notifications"))}};
    if (!CxAgentScenario::fromJson(section, &added, &error))
        return false;
    // fromJson has already refused incomplete records, so the check in addNotifications holds here
    // and no error text is needed. Uuids were compared within this command's list, not with the
    // store.
    return addNotifications(added.notifications);
}

bool CxAgentStandin::commandAlarm(const QJsonObject& args, QJsonObject&, QString& error)
{
    const QJsonValue code = args.value(QStringLiteral("error"));
    std::optional<int> value;
    // Only a missing argument means an alarm without an error; a JSON null is still looked up as a
    // code.
    if (!code.isUndefined()) {
        value = enumFromJson(code, ov::ErrorCode_descriptor());
        if (!value) {
            error = QStringLiteral("unknown error code");
            return false;
        }
    }
    // bool(value) asks whether a code was given, not what it is, so a given code of 0 is still
    // sent. EC_OK merely fills the parameter when there is none, and alarm() then ignores it.
    sendAlarm(bool(value), value ? ov::ErrorCode(*value) : ov::EC_OK, connectionArgument(args));
    return true;
}

bool CxAgentStandin::commandAdminMessages(const QJsonObject& args, QJsonObject&, QString& error)
{
    CxAgentScenario added;
    // Narrowed to one key for the same reason as in commandAdd.
    const QJsonObject section{{QStringLiteral("admin_messages"), args.value(QStringLiteral("admin_messages"))}};
    if (!CxAgentScenario::fromJson(section, &added, &error))
        return false;
    return addAdminMessages(added.adminMessages);
}

bool CxAgentStandin::commandMalformed(const QJsonObject& args, QJsonObject&, QString& error)
{
    static const QHash<QString, Malformed> kinds{
        {QStringLiteral("unknownTag"), Malformed::UnknownTag},
        {QStringLiteral("incompleteNotification"), Malformed::IncompleteNotification},
        {QStringLiteral("undeclaredType"), Malformed::UndeclaredType},
        {QStringLiteral("incompleteAdminMessage"), Malformed::IncompleteAdminMessage},
    };
    const QString kind = args.value(QStringLiteral("kind")).toString();
    // Checked first because value() returns a default kind for an unknown name, and a mistyped
    // command would then send a frame.
    if (!kinds.contains(kind)) {
        error = QStringLiteral("unknown kind \"%1\"").arg(kind);
        return false;
    }
    sendMalformed(kinds.value(kind), connectionArgument(args));
    return true;
}

} // namespace orv
