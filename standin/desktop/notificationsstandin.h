#pragma once

#include "standin/desktop/scripteddbusobject.h"

#include <QMap>
#include <QStringList>

#include <atomic>

namespace orv {

// The desktop's notification service (org.freedesktop.Notifications at
// /org/freedesktop/Notifications), as the tray agent uses it.
//
// GetCapabilities lists what the stand-in was given (--capabilities, or the
// control command "notifications.capabilities"). Notify hands out ids from
// 1 (or the first id given: a server started again gives the ids its
// predecessor gave); a call with replaces_id replaces that notice in place and returns the
// same id, as the protocol says, whether or not the notice is still open.
// CloseNotification closes an open notice and emits NotificationClosed with
// reason 3; an unknown id is answered without an error and without a
// signal. Notices never expire and nobody clicks them: tests close them
// ("notifications.close", reason 2 by default: dismissed by the user) and
// invoke their actions ("notifications.action") by command.
// "notifications.list" shows the open notices. With closeAtOnce it closes
// every notice it shows right after answering its Notify (reason 1), as a
// server whose rules skip the caller's notices; or, on command, just before
// answering, as a server may.
class NotificationsStandin : public ScriptedDBusObject
{
    Q_OBJECT
public:
    static const QString kServiceName;

    explicit NotificationsStandin(const QStringList& capabilities, QObject* parent = nullptr);

    void registerCommands(ControlRegistry& registry) override;
    void setCloseAtOnce(bool close) { m_closeAtOnce = close; }
    // The id the next new notice gets (at least 1).
    void setFirstId(uint id) { m_lastId = id - 1; }

protected:
    QString interfaceXml() const override;
    QDBusMessage answer(const QDBusMessage& message, const QJsonArray& args) override;
    void replied(const QDBusMessage& message, const QDBusMessage& reply) override;

private:
    QDBusMessage notify(const QDBusMessage& message, const QJsonArray& args);
    QDBusMessage closeNotification(const QDBusMessage& message);
    uint nextId();
    // The id a command names, or the newest open notice when it names none.
    bool commandTarget(const QJsonObject& args, uint* id, QString& error) const;

    QStringList m_capabilities;
    QMap<uint, QJsonObject> m_open;
    uint m_lastId = 0;
    int m_shown = 0;
    // Set by the control socket, read where the calls are answered.
    std::atomic_bool m_closeAtOnce{false};
    std::atomic_bool m_closeBeforeAnswer{false};
};

} // namespace orv
