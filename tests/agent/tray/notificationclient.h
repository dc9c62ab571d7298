#pragma once

#include "agent/tray/dbusnotificationmanager.h"
#include "agent/tray/trayicongnome.h"
#include "tests/support/desktopstandin.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QStringList>

#include <memory>

namespace orvtest {

// The title of the status variant's notice.
inline const QString kStatusProduct = QStringLiteral("Orvane");

// The titles of the notices the stand-in shows now.
inline QStringList shownTitles(const DesktopStandin& standin)
{
    QStringList titles;
    const QJsonArray open =
        standin.control(QStringLiteral("notifications.list")).value(QStringLiteral("notifications")).toArray();
    for (const QJsonValue& notice : open)
        titles << notice.toObject().value(QStringLiteral("summary")).toString();
    return titles;
}

// The status notice's variant (its state "no connection"), or the client
// alone with one-off notices (as the system-tray variant uses it, no fixed
// notice wanted), and the notices it failed.
class NotificationClient
{
public:
    explicit NotificationClient(bool status)
    {
        if (status) {
            m_gnome = std::make_unique<TrayIconGnome>(kStatusProduct);
            m_gnome->setState(TrayIcon::NoConnection, 0);
            m_manager = m_gnome->notifier();
        } else {
            m_own = std::make_unique<DBusNotificationManager>();
            m_manager = m_own.get();
        }
        m_failed = std::make_unique<QSignalSpy>(m_manager, &DBusNotificationManager::notificationFailed);
    }
    DBusNotificationManager* manager() const { return m_manager; }
    bool hasStatus() const { return bool(m_gnome); }
    int failures() const { return int(m_failed->count()); }
    void show(const QString& title)
    {
        const Notification note(title, QStringLiteral("Object: /home/user/eicar.com"), Notification::Brief);
        if (m_gnome)
            m_gnome->showNotification(note);
        else
            m_manager->show(note);
    }
    QString describe() const
    {
        const QString state = QString::fromLatin1(
            QMetaEnum::fromType<DBusNotificationManager::State>().valueToKey(int(m_manager->state())));
        return QStringLiteral("client %1%2, %3 notices failed")
            .arg(state, m_manager->isPausing() ? QStringLiteral(" (pausing)") : QString())
            .arg(m_failed->count());
    }

private:
    std::unique_ptr<TrayIconGnome> m_gnome;
    std::unique_ptr<DBusNotificationManager> m_own;
    DBusNotificationManager* m_manager = nullptr;
    std::unique_ptr<QSignalSpy> m_failed;
};

} // namespace orvtest
