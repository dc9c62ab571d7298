#pragma once

#include "ipc/cxrepeated.h"
#include "ipc/ipclink.h"

#include "cxagent_client_ipc.pb.h"
#include "error.pb.h"

#include <cstdint>
#include <string>

// The repeated fields of the signals are handed on by reference into the
// received message, valid only while the signal is being emitted: receivers
// connect directly and copy.

// The link to the central-protection agent: a stateless translator between
// the server-messages model and the agent's notification protocol. Serials
// are the callers' own and come back unchanged; no token travels here.
class CxIPCLink : public IPCLink
{
    Q_OBJECT
public:
    CxIPCLink(QLocalSocket* socket, QObject* parent);

signals:
    void showNotificationsInfo(bool show);
    void notificationsLoaded(uint64_t serial, const RepeatedNotification& notifications);
    void notificationUuidsLoaded(uint64_t serial, const RepeatedUuid& uuids);
    void notificationsAlarm(ov::ErrorCode ec);
    void notificationsAdded(const RepeatedNotification& notifications);
    void notificationsRemoved(const RepeatedUuid& uuids);
    void notificationsMarkedAsRead(const RepeatedUuid& uuids);
    void notificationsRemovedAll();
    void notificationsMarkedAsReadAll();
    void serversList(uint64_t serial, const RepeatedString& servers);
    void stationsList(uint64_t serial, const RepeatedString& stations);
    void unreadUuidsList(uint64_t serial, const RepeatedUuid& uuids);

public slots:
    void sendSubscribe();
    void sendLoadNotifications(uint64_t serial, const cx::NotificationFilter& filter, uint64_t limit,
                               const RepeatedSorting& sorting);
    void sendLoadNotificationsGt(uint64_t serial, const cx::NotificationFilter& filter, uint64_t limit,
                                 const RepeatedSorting& sorting, const cx::Notification& notification_gt);
    void sendLoadNotificationUuids(uint64_t serial, const cx::NotificationFilter& filter);
    void sendRemoveNotifications(const RepeatedUuid& uuids);
    void sendMarkAsReadNotifications(const RepeatedUuid& uuids);
    void sendRemoveAllNotifications();
    void sendMarkAsReadAllNotifications();
    void sendGetServersList(uint64_t serial);
    void sendGetStationsList(uint64_t serial);
    void sendGetUnreadUuidsList(uint64_t serial);

protected:
    void onMessage(const QByteArray& body) override;

private:
    using Request = cx::ClientMessage;
    using Answer = cx::ServerMessage;

    void send(const cx::ClientMessage& message);
    void sendWithSerial(cx::ClientMessage::ClientMessageTag tag, uint64_t serial);
    void dispatch(const cx::ServerMessage& message);
};
