#pragma once

#include "standin/desktop/scripteddbusobject.h"

#include <QList>
#include <QStringList>

class QDBusServiceWatcher;
class QTimer;

namespace orv {

class StatusNotifierItemReader;

// The desktop's status-notifier watcher (org.kde.StatusNotifierWatcher at
// /StatusNotifierWatcher), with a tray host of its own.
//
// The host registers on a timer (--host-after; 0: at once, -1: never) or by
// command ("watcher.host"); hosts may also register themselves with
// RegisterStatusNotifierHost. IsStatusNotifierHostRegistered is true while
// any host is registered; StatusNotifierHostRegistered and
// StatusNotifierHostUnregistered are emitted as hosts come and go (a host
// goes when its bus name does).
//
// RegisterStatusNotifierItem takes a bus name (the item at
// /StatusNotifierItem) or an object path (the item at that path of the
// caller), as the tray libraries send them; the item is listed as
// "<bus name><path>" until its bus name goes. Like a real host, the stand-in
// reads every registered item: its properties and its menu
// (com.canonical.dbusmenu), again whenever the item or the menu says they
// changed. "watcher.items" shows what it read; "watcher.click" clicks a menu
// entry.
class StatusNotifierWatcherStandin : public ScriptedDBusObject
{
    Q_OBJECT
public:
    static const QString kServiceName;

    // hostAfterMs: when the own host registers; 0 at once, negative never.
    explicit StatusNotifierWatcherStandin(int hostAfterMs, QObject* parent = nullptr);

    void registerCommands(ControlRegistry& registry) override;

    // The registered items as the host read them (StatusNotifierItemReader::toJson).
    QJsonArray items() const;

protected:
    QString interfaceXml() const override;
    QDBusMessage answer(const QDBusMessage& message, const QJsonArray& args) override;
    QVariantMap properties() const override;

private:
    QDBusMessage registerItem(const QDBusMessage& message);
    QDBusMessage registerHost(const QDBusMessage& message);
    void setOwnHost(bool registered);
    // Follows the bus name; false when it is not on the bus.
    bool watchService(const QString& service);
    bool isInUse(const QString& service) const;
    void onServiceUnregistered(const QString& service);
    bool hostRegistered() const { return m_ownHost || !m_hosts.isEmpty(); }
    StatusNotifierItemReader* findItem(const QJsonObject& args, QString& error) const;

    bool m_ownHost = false;
    QStringList m_hosts;
    QList<StatusNotifierItemReader*> m_items; // children
    QDBusServiceWatcher* m_serviceWatcher = nullptr;
    QTimer* const m_hostTimer;
};

} // namespace orv
