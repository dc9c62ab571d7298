/*
 * Joins the link, the model and the subscription keeper by signal connections and keeps no state
 * of its own. The model's requests go to the link's send slots, the link's answers and notices
 * come back, and the keeper's subscribe request leaves over the same link. Two link signals,
 * showNotificationsInfo and notificationsAlarm, reach both the model and the keeper. The
 * connections are not made unique, so a second call with the same objects would double every
 * request and notice.
 */
#include "ipc/inventory/srvmessageswiring.h"

#include "components/srvmessagesmodel.h"
#include "core/subscribemanager.h"
#include "ipc/cxipclink.h"

void wireSrvMessages(CxIPCLink* cx, SrvMessagesModel* model, SubscribeManager* subscription)
{
    // Qt drops each connection when either of its ends is destroyed, so no matching unwiring step
    // is needed.
    QObject::connect(model, &SrvMessagesModel::loadNotifications, cx, &CxIPCLink::sendLoadNotifications);
    QObject::connect(model, &SrvMessagesModel::loadNotificationsGt, cx, &CxIPCLink::sendLoadNotificationsGt);
    QObject::connect(model, &SrvMessagesModel::loadNotificationUuids, cx, &CxIPCLink::sendLoadNotificationUuids);
    QObject::connect(model, &SrvMessagesModel::removeNotifications, cx, &CxIPCLink::sendRemoveNotifications);
    QObject::connect(model, &SrvMessagesModel::markAsReadNotifications, cx, &CxIPCLink::sendMarkAsReadNotifications);
    QObject::connect(model, &SrvMessagesModel::removeAllNotifications, cx, &CxIPCLink::sendRemoveAllNotifications);
    QObject::connect(model, &SrvMessagesModel::loadUnreadUuids, cx, &CxIPCLink::sendGetUnreadUuidsList);

    // The model starts its list afresh before the keeper counts the
    // subscription as confirmed.
    QObject::connect(cx, &CxIPCLink::showNotificationsInfo, model, &SrvMessagesModel::onShowNotificationsSubscribed);
    QObject::connect(cx, &CxIPCLink::showNotificationsInfo, subscription, &SubscribeManager::onSubscribed);
    QObject::connect(cx, &CxIPCLink::notificationsLoaded, model, &SrvMessagesModel::onNotificationsLoaded);
    QObject::connect(cx, &CxIPCLink::notificationUuidsLoaded, model, &SrvMessagesModel::onNotificationUuidsLoaded);
    QObject::connect(cx, &CxIPCLink::notificationsAlarm, model, &SrvMessagesModel::onNotificationsAlarm);
    // Connected after the model's slot for the same signal. Qt runs slots in connection order, so
    // the model has handled the alarm before the keeper learns of it.
    QObject::connect(cx, &CxIPCLink::notificationsAlarm, subscription, &SubscribeManager::onAlarm);
    QObject::connect(cx, &CxIPCLink::notificationsAdded, model, &SrvMessagesModel::onNotificationsAdded);
    QObject::connect(cx, &CxIPCLink::notificationsRemoved, model, &SrvMessagesModel::onNotificationsRemoved);
    QObject::connect(cx, &CxIPCLink::notificationsMarkedAsRead, model, &SrvMessagesModel::onNotificationsMarkedAsRead);
    QObject::connect(cx, &CxIPCLink::notificationsRemovedAll, model, &SrvMessagesModel::onAllNotificationsRemoved);
    QObject::connect(cx, &CxIPCLink::unreadUuidsList, model, &SrvMessagesModel::onUnreadUuidsLoaded);

    // Qt does not replay signals: a subscribeRequest emitted before this connection exists would
    // be lost, so the wiring has to come before the keeper's first request.
    QObject::connect(subscription, &SubscribeManager::subscribeRequest, cx, &CxIPCLink::sendSubscribe);
}
