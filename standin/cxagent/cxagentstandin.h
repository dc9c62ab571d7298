#pragma once

#include "standin/cxagent/cxnotificationstore.h"
#include "standin/standinservice.h"

#include "cxagent_client_ipc.pb.h"
#include "error.pb.h"
#include "message.pb.h"

#include <QHash>
#include <QList>

#include <vector>

namespace orv {

// The central-protection agent stand-in: it keeps the server notifications
// and the administrator messages and answers the agent protocol (package cx)
// as the main program and the tray agent expect it.
//
// - SUBSCRIBE_TO_SHOW_NOTIFICATIONS is answered with SHOW_NOTIFICATIONS_INFO;
//   from then on the client gets every change of the store (tags 4 to 9).
// - LOAD_NOTIFICATIONS pages through the store under the request's filter and
//   sort keys (keyset paging after `notification_gt`, the uuid breaking every
//   tie); LOAD_NOTIFICATION_UUIDS, GET_SERVERS_REQUEST, GET_STATIONS_REQUEST and
//   GET_UNREAD_UUIDS_REQUEST are answered with the request's serial.
// - Removals and marks have no answer of their own: the change goes to every
//   subscriber.
// - SUBSCRIBE_TO_ADMIN_MESSAGES gets the held administrator messages at once
//   (when there are any) and each later one as it is added.
//
// An error fault rule on an answer's tag turns that answer into a
// NOTIFICATIONS_ALARM with the rule's code, which ends the client's
// subscription: the agent protocol has no other way to report a failure.
class CxAgentStandin : public StandinService
{
    Q_OBJECT
public:
    explicit CxAgentStandin(StandinContext* context, QObject* parent = nullptr);

    const google::protobuf::Message& incomingPrototype() const override;
    const google::protobuf::Message& outgoingPrototype() const override;

    // Section "cxagent": the keys of CxAgentScenario besides the common ones.
    bool applyScenario(const QJsonObject& section, const Scenario& scenario, QString* error) override;
    // The commands of the table in cxagentstandin.cpp.
    void registerCommands(ControlRegistry& registry) override;
    // "key: help" for each key of section "cxagent".
    static QStringList scenarioHelp();

    CxNotificationStore& store() { return m_store; }
    const CxNotificationStore& store() const { return m_store; }

    bool showNotifications() const { return m_show; }
    // Every subscriber gets SHOW_NOTIFICATIONS_INFO with the new flag.
    void setShowNotifications(bool show);

    // Stores them (replacing a stored one with the same uuid) and sends them
    // in NOTIFICATIONS_ADDED to every subscriber. An incomplete one is refused
    // whole; use sendMalformed to send one.
    bool addNotifications(const std::vector<cx::Notification>& notifications);
    // Removes them from the store, as another client or the server's
    // retention does, and sends those it held in NOTIFICATIONS_REMOVED to
    // every subscriber.
    void removeNotifications(const std::vector<std::string>& uuids);

    // NOTIFICATIONS_ALARM to one subscriber (-1: to every subscriber), with
    // `error` when `withError`; it ends their subscriptions.
    void sendAlarm(bool withError, ov::ErrorCode error = ov::EC_OK, int connection = -1);

    const std::vector<ov::Message>& adminMessages() const { return m_adminMessages; }
    // Holds them and sends them in ADMIN_MESSAGES to every subscriber of
    // administrator messages.
    bool addAdminMessages(const std::vector<ov::Message>& messages);

    // Frames that no client may accept.
    enum class Malformed {
        UnknownTag,             // a tag number the schema does not declare
        IncompleteNotification, // NOTIFICATIONS_ADDED with a notification without station_ip
        UndeclaredType,         // NOTIFICATIONS_ADDED with a notification of type 63
        IncompleteAdminMessage, // ADMIN_MESSAGES with a message without its text
    };
    // To one connection, or (-1) to every open one.
    void sendMalformed(Malformed kind, int connection = -1);

    // Ids of the connections subscribed to the notifications, and to the
    // administrator messages.
    QList<int> notificationSubscribers() const { return subscribers(&Subscriptions::notifications); }
    QList<int> adminSubscribers() const { return subscribers(&Subscriptions::admin); }

protected:
    void handleFrame(StandinConnection* connection, const QByteArray& body) override;
    void connectionClosed(int id) override;

private:
    struct Subscriptions
    {
        bool notifications = false;
        bool admin = false;
    };

    void onSubscribe(StandinConnection* connection);
    void onLoadNotifications(StandinConnection* connection, const cx::ClientMessage& request);
    void onSubscribeAdmin(StandinConnection* connection);

    using TextList = google::protobuf::RepeatedPtrField<std::string>;
    // The answer `tag` with the request's serial and `texts` in `field`.
    void answerList(StandinConnection* connection, const cx::ClientMessage& request,
                    cx::ServerMessage::ServerMessageTag tag, TextList* (cx::ServerMessage::*field)(),
                    const std::vector<std::string>& texts);
    // The change `tag` of these uuids to every subscriber.
    void announce(cx::ServerMessage::ServerMessageTag tag, const std::vector<std::string>& uuids);

    // Sends an answer unless an error fault turns it into an alarm.
    bool answer(StandinConnection* connection, const cx::ServerMessage& reply);
    void alarm(StandinConnection* connection, bool withError, ov::ErrorCode error);
    void broadcast(const cx::ServerMessage& message);
    QList<StandinConnection*> targets(int connection) const;
    QList<int> subscribers(bool Subscriptions::*kind) const;

    // The control commands, one table whose entries name these functions.
    static const ControlCommand<CxAgentStandin> kCommands[];
    bool commandState(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandShow(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandAdd(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandAlarm(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandAdminMessages(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandMalformed(const QJsonObject& args, QJsonObject& reply, QString& error);

    CxNotificationStore m_store;
    bool m_show = true;
    std::vector<ov::Message> m_adminMessages;
    QHash<int, Subscriptions> m_subscriptions;
};

} // namespace orv
