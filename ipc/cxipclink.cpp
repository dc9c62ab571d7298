/*
 * Builds protobuf requests for the notification agent and turns its decoded answers into Qt
 * signals. Every outgoing call fills a message and leaves through send(), which traces it and
 * hands it to the base class. Incoming bodies enter at onMessage(), which parses them into a local
 * message; dispatch() then picks the signal by tag. No request is remembered here, so a caller can
 * match an answer to its request only by the serial, where the answer's signal passes one on.
 */
#include "ipc/cxipclink.h"

#include "ipc/iptrace.h"

using orv::Dump;

namespace {
// Labels for the trace calls: the arrow stands before the name for requests and after it for
// answers, which keeps the two directions apart.
const char kToCxAgent[] = "-> CXAgent";
const char kFromCxAgent[] = "CXAgent ->";
} // namespace

CxIPCLink::CxIPCLink(QLocalSocket* socket, QObject* parent)
    : IPCLink(socket, parent)
{
}

// --- requests ---------------------------------------------------------------

void CxIPCLink::send(const Request& message)
{
    // Traced before sending, with Dump::Full whatever the tag. A request that gains a secret field
    // would need another dump mode here.
    orv::traceRequest(&Request::ClientMessageTag_descriptor, message.tag(), kToCxAgent, message, Dump::Full);
    sendMessage(message);
}

// Serves the requests that consist of a tag and a serial and nothing else; one with further fields
// has to build its own message.
void CxIPCLink::sendWithSerial(Request::ClientMessageTag tag, uint64_t serial)
{
    Request message;
    message.set_tag(tag);
    message.set_serial(serial); // present also when 0
    send(message);
}

void CxIPCLink::sendSubscribe()
{
    Request message;
    message.set_tag(Request::SUBSCRIBE_TO_SHOW_NOTIFICATIONS);
    send(message);
}

// Filter, limit and sorting are copied into the message as given, with no range check on the
// limit. The page comes back through notificationsLoaded.
void CxIPCLink::sendLoadNotifications(uint64_t serial, const cx::NotificationFilter& filter, uint64_t limit,
                                      const RepeatedSorting& sorting)
{
    Request message;
    message.set_tag(Request::LOAD_NOTIFICATIONS);
    message.set_serial(serial);
    *message.mutable_filter() = filter; // present also when empty
    message.set_limit(limit);
    *message.mutable_sorting() = sorting;
    send(message);
}

// Since the tag is shared with sendLoadNotifications(), the answer also arrives as
// notificationsLoaded, and only the serial tells the two apart: with 7 for the first page and 8
// for the next, a late answer to 7 can still be recognised.
void CxIPCLink::sendLoadNotificationsGt(uint64_t serial, const cx::NotificationFilter& filter, uint64_t limit,
                                        const RepeatedSorting& sorting, const cx::Notification& notification_gt)
{
    // The next page after a given notification: the same tag, one field more.
    Request message;
    message.set_tag(Request::LOAD_NOTIFICATIONS);
    message.set_serial(serial);
    *message.mutable_filter() = filter;
    message.set_limit(limit);
    *message.mutable_sorting() = sorting;
    *message.mutable_notification_gt() = notification_gt;
    send(message);
}

void CxIPCLink::sendLoadNotificationUuids(uint64_t serial, const cx::NotificationFilter& filter)
{
    Request message;
    message.set_tag(Request::LOAD_NOTIFICATION_UUIDS);
    message.set_serial(serial);
    *message.mutable_filter() = filter;
    send(message);
}

// Carries no serial, so the outcome cannot be tied to this call; notificationsRemoved names the
// uuids instead. An empty list is sent as it is and keeps its own tag, distinct from that of
// sendRemoveAllNotifications().
void CxIPCLink::sendRemoveNotifications(const RepeatedUuid& uuids)
{
    Request message;
    message.set_tag(Request::REMOVE_NOTIFICATIONS);
    *message.mutable_uuids() = uuids;
    send(message);
}

void CxIPCLink::sendMarkAsReadNotifications(const RepeatedUuid& uuids)
{
    Request message;
    message.set_tag(Request::MARK_AS_READ_NOTIFICATIONS);
    *message.mutable_uuids() = uuids;
    send(message);
}

void CxIPCLink::sendRemoveAllNotifications()
{
    Request message;
    message.set_tag(Request::REMOVE_NOTIFICATIONS_ALL);
    send(message);
}

void CxIPCLink::sendMarkAsReadAllNotifications()
{
    Request message;
    message.set_tag(Request::MARK_AS_READ_NOTIFICATIONS_ALL);
    send(message);
}

void CxIPCLink::sendGetServersList(uint64_t serial)
{
    sendWithSerial(Request::GET_SERVERS_REQUEST, serial);
}

void CxIPCLink::sendGetStationsList(uint64_t serial)
{
    sendWithSerial(Request::GET_STATIONS_REQUEST, serial);
}

void CxIPCLink::sendGetUnreadUuidsList(uint64_t serial)
{
    sendWithSerial(Request::GET_UNREAD_UUIDS_REQUEST, serial);
}

// --- answers ----------------------------------------------------------------

void CxIPCLink::onMessage(const QByteArray& body)
{
    Answer message;
    // Partial parse, then the check: a plain ParseFromArray would also write its
    // own complaint to stderr for every malformed frame.
    if (!message.ParsePartialFromArray(body.constData(), body.size()) || !message.IsInitialized()) {
        // A body that does not parse, or that lacks a required field, is dropped whole: dispatch()
        // never sees a half-filled message.
        emit ipcError();
        return;
    }
    dispatch(message);
}

void CxIPCLink::dispatch(const Answer& message)
{
    // Each case traces before it emits, so the answer is logged ahead of any request that a
    // directly connected slot sends in response.
    const auto trace = [&message](Dump dump) {
        orv::traceAnswer(&Answer::ServerMessageTag_descriptor, message.tag(), kFromCxAgent, message, dump);
    };
    switch (message.tag()) {
    case Answer::SHOW_NOTIFICATIONS_INFO:
        trace(Dump::Full);
        emit showNotificationsInfo(message.show_notification());
        break;
    case Answer::NOTIFICATIONS_LOADED:
        // A page of notifications: never dumped.
        trace(Dump::TagOnly);
        emit notificationsLoaded(message.serial(), message.notifications());
        break;
    case Answer::NOTIFICATION_UUIDS_LOADED:
        trace(Dump::TagOnly);
        emit notificationUuidsLoaded(message.serial(), message.uuids());
        break;
    case Answer::NOTIFICATIONS_ALARM:
        trace(Dump::Full);
        // An alarm without an error field counts as success and emits EC_OK; otherwise the code
        // inside the error is passed on.
        emit notificationsAlarm(message.has_error() ? message.error().code() : ov::EC_OK);
        break;
    case Answer::NOTIFICATIONS_ADDED:
        trace(Dump::Full);
        // Reads the same field as NOTIFICATIONS_LOADED but passes no serial, so it needs its own
        // signal: receivers could not match it to a page they asked for.
        emit notificationsAdded(message.notifications());
        break;
    case Answer::NOTIFICATIONS_REMOVED:
        trace(Dump::Full);
        emit notificationsRemoved(message.uuids());
        break;
    case Answer::NOTIFICATIONS_MARKED_AS_READ:
        trace(Dump::Full);
        emit notificationsMarkedAsRead(message.uuids());
        break;
    case Answer::NOTIFICATIONS_REMOVED_ALL:
        trace(Dump::Full);
        emit notificationsRemovedAll();
        break;
    case Answer::NOTIFICATIONS_MARKED_AS_READ_ALL:
        trace(Dump::Full);
        emit notificationsMarkedAsReadAll();
        break;
    case Answer::GET_SERVERS_RESPONSE:
        trace(Dump::Full);
        emit serversList(message.serial(), message.servers());
        break;
    case Answer::GET_STATIONS_RESPONSE:
        trace(Dump::Full);
        emit stationsList(message.serial(), message.stations());
        break;
    case Answer::GET_UNREAD_UUIDS_RESPONSE:
        trace(Dump::Full);
        emit unreadUuidsList(message.serial(), message.uuids());
        break;
    // An unhandled tag is traced and dropped without ipcError(), unlike a body that fails to
    // parse.
    default:
        // ADMIN_MESSAGES among them: the tray agent has its own link for it.
        orv::traceUnknown("CXAgent", message.tag());
        break;
    }
}
