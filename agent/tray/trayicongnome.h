#pragma once

#include "agent/tray/dbusnotificationmanager.h"
#include "agent/tray/trayicon.h"

#include <chrono>

// The variant for desktops without a system tray: the state is one
// persistent desktop notice (title the product name, kind Persistent) whose
// click opens the main program. It reads "Loading…" while the agent has no
// connection and names the problem on an alert; while all is well it is
// withdrawn, and it comes back with the next problem. Closed by the user it
// comes back at once. There is no menu, so the menu operations do nothing;
// other notices go to the notification server with no fallback: one that
// finds no server waits for the next (the newest few, for a minute), one a
// server does not show, or that no server came for in time, is dropped with
// a warning that names it. A server that goes away while the agent runs
// (it leaves the name, or the session bus ends) is no place for the state
// any more: the variant says so (presenceLost) and the icon takes over.
class TrayIconGnome : public TrayIcon
{
    Q_OBJECT
public:
    explicit TrayIconGnome(const QString& productName, QObject* parent = nullptr,
                           std::chrono::milliseconds callTimeout = DBusNotificationManager::kCallTimeout);

    void setState(int state, int code) override;
    void setShowIcon(bool) override {}
    void setItemVisible(int, bool) override {}
    void setItemIcon(int, const QString&) override {}
    void setItemEnabled(int, bool) override {}
    void setItemText(int, const QString&) override {}
    void showNotification(const Notification& note) override;
    // Takes effect on the screen with the next state change.
    void setProductName(const QString& name) override;
    QList<Notification> takeHeldNotices() override;
    void giveUpServer() override;

    DBusNotificationManager* notifier() const { return m_notifier; }
    Notification statusNote() const { return m_statusNote; }

    // The status text of an alert code; empty for a code without one.
    static QString alertText(int code);

private:
    DBusNotificationManager* const m_notifier;
    Notification m_statusNote;
};
