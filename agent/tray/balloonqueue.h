#pragma once

#include "agent/tray/notification.h"

#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <chrono>
#include <optional>

class QSystemTrayIcon;
class QTimer;

// The tray icon's balloons: the notices the notification server did not
// show, oldest first, the newest kMaxWaiting of them.
//
// Qt's X tray shows one balloon at a time, and each one replaces the one
// before; there the balloons go in turn, the next when the one before has
// had its time or was clicked. A new icon sits where Qt made it until the
// tray has placed it, and a balloon shown then points at that spot: the
// first balloon waits until the icon's geometry differs from the one it
// had right after it was first shown (polled), or until a deadline. An
// icon without a geometry is not docked (its tray went, or Qt has not
// docked it again yet) and would lose the balloon: it waits as well, and
// past the deadline the queue closes and says so (trayMissing). On Qt's
// D-Bus tray each balloon is a notice of its own and goes at once.
//
// Qt hides a balloon with the icon when the X tray goes. A balloon cut short
// that way (the icon seen without a place while it is up, or the queue
// closed under it) goes back to the head of the queue and is shown again,
// for its whole time, when the icon is docked again.
//
// Which tray Qt uses is decided once per process, when its first tray icon
// is made. The tray icon reads it from the icon it made (noteXTray); and
// only the X tray gives an icon a geometry (a D-Bus item has none), so an
// icon seen with one proves it too. The body goes as it is only then: the X
// tray's balloon is plain text, but the D-Bus tray sends it to the desktop
// as markup, so on any doubt it is escaped (a visible "&lt;" is the lesser
// fault).
class BalloonQueue : public QObject
{
    Q_OBJECT
public:
    struct Timing
    {
        // How long a balloon is shown.
        std::chrono::milliseconds shown{10000};
        // How often the icon's place is read, and how long the first balloon
        // waits for the tray to place the icon.
        std::chrono::milliseconds placementPoll{100};
        std::chrono::milliseconds placementDeadline{5000};
    };

    static constexpr int kMaxWaiting = 20;

    explicit BalloonQueue(const Timing& timing, QObject* parent = nullptr);

    // Qt's tray of this process is its X tray, for certain.
    static void noteXTray() { s_xTray = true; }
    static bool isXTray() { return s_xTray; }

    // Queues the notice (the oldest is dropped, with a warning, when
    // kMaxWaiting wait); shown when the icon is open.
    void add(const Notification& note);
    // The icon is visible in a tray: show what waits on it. Called right
    // after the icon was first shown, it takes the icon's geometry then as
    // the place of an icon not placed yet (and, when there is one, as proof
    // of the X tray).
    void open(QSystemTrayIcon* icon);
    // No balloon now (the tray went, the icon was hidden); the notices wait,
    // the balloon on the screen first.
    void close();
    bool isOpen() const { return !m_icon.isNull(); }

    int size() const { return int(m_waiting.size()); }
    // Lets go of the waiting notices.
    QList<Notification> takeWaiting();

signals:
    // The X tray has not docked the icon again by the deadline: the tray
    // seems gone, the balloons wait (the queue is closed).
    void trayMissing();

private:
    void showNext();
    void show(const Notification& note);
    // The balloon on the X tray has had its time, or was clicked away.
    void finishShown();
    // The balloon on the X tray is gone before its time: back to the head.
    void putBackShown();
    void checkDocked();
    bool placed(const QRect& geometry) const;

    const Timing m_timing;
    QList<Notification> m_waiting;
    QPointer<QSystemTrayIcon> m_icon;
    // A balloon is on the X tray: its time, the notice, and the check that
    // the icon is still docked.
    QTimer* m_showing = nullptr;
    std::optional<Notification> m_shown;
    QTimer* m_dockCheck = nullptr;
    QTimer* m_placementPoll = nullptr;
    std::optional<QDeadlineTimer> m_placementDeadline;
    // The deadline passed with the icon docked: it counts as placed until
    // it is seen without a place again.
    bool m_placementGivenUp = false;
    // Where Qt puts an icon before a tray places it.
    std::optional<QRect> m_unplaced;

    static bool s_xTray;
};
