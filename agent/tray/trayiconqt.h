#pragma once

#include "agent/tray/balloonqueue.h"
#include "agent/tray/dbusnotificationmanager.h"
#include "agent/tray/trayicon.h"

#include <QIcon>

#include <chrono>
#include <memory>

class QAction;
class QDBusMessage;
class QMenu;
class QSystemTrayIcon;
class QTimer;

// The classic tray variant: an icon in the system tray with a context menu
// (Update, Open, a separator, the file monitor, the web monitor and a
// disabled status line), notices through the desktop's notification server
// and, when it does not show them, as the icon's balloon, or waiting for the
// next server (see below).
//
// Qt decides once per process whether its tray icons go over D-Bus (the
// status-notifier protocol) or into an X tray, by asking the watcher whether
// a host is registered when the first tray icon is made or the first
// availability question is asked. Desktops start their tray host late, so
// nothing here makes a QSystemTrayIcon or asks whether a tray is available
// before a host has registered or the host wait has run out; the wait asks
// the watcher's property asynchronously. Without a session bus (none at the
// start, or gone during the wait) there is no host to wait for: the icon is
// made at once, and Qt takes the X tray (no bus, no notification server
// either: notices are its balloons). Qt's own
// question waits up to 25 s
// for each of its calls to a watcher that holds its name and does not
// answer (stopped, say), with the event loop held, so the icon is made only
// once the watcher (or the bus, for a name nobody holds) has answered the
// asynchronous one: past the wait the question waits as long as Qt's would,
// and is asked again when it goes unanswered; meanwhile notices go on to
// the server (or wait for one), and the agent ends at once. The icon is
// made hidden and shown once a tray is reported, checked again after 1, 2,
// 4, 8, 16 and then every 20 seconds.
//
// States given during the wait: the last one is applied when the icon
// exists. Notices go to the notification server at once, icon or not.
//
// Where a notice the server did not show goes depends on Qt's tray. Qt's
// balloon on its D-Bus (status-notifier) tray is itself a Notify to the
// same notification service, so a notice that found no server there (none
// on the bus, gone before answering, a pause after such a failure) would be
// lost as a balloon too: it waits in the client for the next server that
// answers (the newest few, for a minute; DBusNotificationManager::
// setWaitForServer), and so does one given while Qt's tray is not known yet
// (the host wait) or while the icon is not wanted. Qt's tray is known once
// the icon is made, from the icon itself: Qt's D-Bus tray (chosen when the
// watcher, org.kde.StatusNotifierWatcher, had a host registered when Qt
// asked) gives its context menu a platform menu, its X tray (XEmbed) does
// not. Only a balloon on the X tray, drawn by Qt itself, shows a notice
// without a server: there a notice that found no server fails over to the
// balloon at once, and one the server left unanswered past the call's
// time-out at that time (a late show there is closed); one the server
// refused is the balloon on either tray. Elsewhere a notice unanswered in
// time stays out to its server (DBusNotificationManager). The notices that
// waited while the tray was not known become balloons once the X tray is
// known (those held for a capability query out wait for its answer first),
// so that a notice goes to a server or to a balloon, not to both. The
// balloon needs the icon: such notices wait (the newest
// kMaxHeldBalloons) until the icon is visible in a tray, and are dropped,
// with a log line, while the icon is not wanted. A notice that fails while
// the X tray has gone (Qt keeps the icon "visible") waits the same way, and
// the availability check runs again until a tray is back. A notification
// server that answers while balloons wait for a tray gets them instead. The
// balloons themselves, one at a time on the X tray and with the body
// escaped unless the X tray is certain, are the BalloonQueue's.
class TrayIconQt : public TrayIcon
{
    Q_OBJECT
public:
    struct Timing
    {
        // How long to wait for a status-notifier host, and how often to ask.
        std::chrono::milliseconds hostWait{30000};
        std::chrono::milliseconds hostStep{1000};
        // The first and the longest pause between two tray availability checks.
        std::chrono::milliseconds retryFirst{1000};
        std::chrono::milliseconds retryMax{20000};
        // Reply time-out of the watcher's property read.
        std::chrono::milliseconds callTimeout{2000};
        // Reply time-out of the notification server's calls.
        std::chrono::milliseconds noticeCallTimeout = DBusNotificationManager::kCallTimeout;
        // The balloons' display time and the wait for the tray to place the icon.
        BalloonQueue::Timing balloons;
    };

    static constexpr int kMaxHeldBalloons = BalloonQueue::kMaxWaiting;

    static const QString kWatcherService;
    static const QString kWatcherPath;

    explicit TrayIconQt(const QString& productName, QObject* parent = nullptr);
    TrayIconQt(const QString& productName, const Timing& timing, QObject* parent = nullptr);
    ~TrayIconQt() override;

    void setState(int state, int code) override;
    void setShowIcon(bool show) override;
    void setItemVisible(int item, bool visible) override;
    void setItemIcon(int item, const QString& iconName) override;
    void setItemEnabled(int item, bool enabled) override;
    void setItemText(int item, const QString& text) override;
    void showNotification(const Notification& note) override;
    void setProductName(const QString& name) override;
    QList<Notification> takeHeldNotices() override;

    // Null until the host wait is over.
    QSystemTrayIcon* trayIcon() const { return m_trayIcon; }
    QMenu* menu() const { return m_menu.get(); }
    DBusNotificationManager* notifier() const { return m_notifier; }
    QAction* action(int item) const;

signals:
    // The host wait is over and the (hidden) tray icon exists.
    void trayIconCreated(bool hostFound);

private:
    // What the watcher said about a status-notifier host.
    enum class HostAnswer {
        Registered,
        // Certainly none: no watcher on the bus, or it said so.
        None,
        // An answer that says nothing about the host (an error of the
        // watcher's own, a value of another type).
        Unknown,
        // No answer in time (a hung watcher), or its connection went before
        // answering: Qt's own question would wait.
        Unanswered,
    };
    static HostAnswer hostAnswer(const QDBusMessage& reply);

    void askForHost();
    void onHostReply(const QDBusMessage& reply);
    void onHostWaitExpired();
    void finishHostWait(HostAnswer answer);
    void createTrayIcon();
    bool isTrayAvailable() const;
    void checkAvailability();
    void scheduleRetry();
    void onNoticeFailed(const Notification& note);
    // A notice without a balloon that shows it whatever the server waits
    // for a server, see the class comment.
    void updateNoticeFallback();
    void holdBalloon(const Notification& note);
    void dropHeldBalloons();

    const Timing m_timing;
    QSystemTrayIcon* m_trayIcon = nullptr;
    std::unique_ptr<QMenu> m_menu;
    QAction* m_updateAction = nullptr;
    QAction* m_openAction = nullptr;
    QAction* m_separator = nullptr;
    QAction* m_corvelAction = nullptr;
    QAction* m_gateAction = nullptr;
    QAction* m_statusAction = nullptr;
    QIcon m_normalIcon;
    QIcon m_alertIcon;
    QIcon m_errorIcon;
    DBusNotificationManager* m_notifier = nullptr;

    // Host wait: the next question, the end of the wait, a question out.
    QTimer* m_hostStepTimer = nullptr;
    QTimer* m_hostWaitTimer = nullptr;
    bool m_hostAsked = false;
    bool m_hostWaitExpired = false;
    // The wait ran out with the watcher silent: said once.
    bool m_watcherSilentSaid = false;

    QTimer* m_retryTimer = nullptr;
    std::chrono::milliseconds m_retryInterval;
    int m_pendingState = Normal;
    int m_pendingCode = 0;
    bool m_showIcon = true;
    // Qt's tray, known once the icon is made: its X tray, or not.
    enum class TrayKind { Unknown, XTray, StatusNotifier };
    TrayKind m_trayKind = TrayKind::Unknown;
    // Notices the notification server did not show, as balloons.
    BalloonQueue* m_balloons = nullptr;
    // The private bus connection Qt's D-Bus tray opened for the icon, closed
    // after the icon; empty on the X tray.
    QString m_itemConnection;
};
