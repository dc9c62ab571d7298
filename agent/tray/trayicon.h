#pragma once

#include "agent/tray/notification.h"

#include <QList>
#include <QObject>
#include <QString>

// The agent's presence in the desktop session: the protection state, a menu
// of four entries and a status line, and the notices to show. The tray icon
// manager owns one variant (TrayIconQt: an icon with a menu in the system
// tray; TrayIconGnome: a persistent status notice without a menu) and
// drives it; the variant reports the user's choices through its signals.
// Menu operations on item numbers outside TrayItem are ignored.
class TrayIcon : public QObject
{
    Q_OBJECT
public:
    enum TrayState {
        NoConnection = 0, // no connection to the configuration daemon
        Alert = 1, // something needs attention; the code says what (AlertCode)
        Normal = 2,
    };
    Q_ENUM(TrayState)

    enum AlertCode {
        UnknownError = 0,
        UpdateRequired = 4,
        UpdateFailed = 5,
        GateFailed = 6,
        GateDisabled = 7,
        CorvelFailed = 8,
        CorvelDisabled = 9,
    };
    Q_ENUM(AlertCode)

    enum TrayItem {
        UpdateItem = 0,
        OpenItem = 1,
        CorvelItem = 2,
        GateItem = 3,
        StatusItem = 4, // the disabled "Loading…" line
    };
    Q_ENUM(TrayItem)

    static bool isItem(int item) { return item >= UpdateItem && item <= StatusItem; }

    using QObject::QObject;

    // The notices given to showNotification that the variant still holds,
    // not shown yet; it lets go of them. The manager hands them to the
    // variant that replaces this one.
    virtual QList<Notification> takeHeldNotices() { return {}; }
    // After presenceLost, before the variant is replaced: what it has out
    // to the server that went counts as not shown, for takeHeldNotices.
    virtual void giveUpServer() {}

public slots:
    virtual void setState(int state, int code) = 0;
    virtual void setShowIcon(bool show) = 0;
    virtual void setItemVisible(int item, bool visible) = 0;
    // iconName: an image of the built-in resources (":/images/<name>").
    virtual void setItemIcon(int item, const QString& iconName) = 0;
    virtual void setItemEnabled(int item, bool enabled) = 0;
    virtual void setItemText(int item, const QString& text) = 0;
    virtual void showNotification(const Notification& note) = 0;
    virtual void setProductName(const QString& name) = 0;

signals:
    // The variant cannot show the agent's presence any more: what it shows
    // through went away while the agent ran (the status notice's
    // notification server, or the session bus). The manager puts the icon
    // in its place.
    void presenceLost();
    void openGuiClicked();
    void updateClicked();
    void corvelClicked();
    void gateClicked();
};
