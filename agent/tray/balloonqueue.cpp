/*
 * Holds notices until the tray icon can show them, all of them passing through showNext. In the X
 * tray a balloon is shown only when the icon has its place, one at a time, and m_showing is active
 * exactly while one is up. In the D-Bus tray each notice is handed over at once. A balloon cut
 * short goes back to the front of the queue, and the queue outlives close(), so the waiting
 * notices can go to a later icon or be taken with takeWaiting().
 */
#include "agent/tray/balloonqueue.h"

#include "core/logging.h"

#include <QSystemTrayIcon>
#include <QTimer>

#include <utility>

// One non-empty geometry from any icon settles it for the whole process; nothing here sets it
// back.
bool BalloonQueue::s_xTray = false;

BalloonQueue::BalloonQueue(const Timing& timing, QObject* parent)
    : QObject(parent)
    , m_timing(timing)
    , m_showing(new QTimer(this))
    , m_dockCheck(new QTimer(this))
    , m_placementPoll(new QTimer(this))
{
    m_showing->setSingleShot(true);
    // A balloon has all its time: a coarse timer may end it early.
    m_showing->setTimerType(Qt::PreciseTimer);
    connect(m_showing, &QTimer::timeout, this, &BalloonQueue::finishShown);
    connect(m_dockCheck, &QTimer::timeout, this, &BalloonQueue::checkDocked);
    connect(m_placementPoll, &QTimer::timeout, this, &BalloonQueue::showNext);
}

void BalloonQueue::add(const Notification& note)
{
    // The oldest notice makes room for the new one, so the queue never grows past kMaxWaiting
    // here.
    if (m_waiting.size() >= kMaxWaiting) {
        qCWarning(lcGui) << "Tray icon: notice not shown, too many wait for the tray:" << m_waiting.first().title();
        m_waiting.removeFirst();
    }
    m_waiting.append(note);
    showNext();
}

void BalloonQueue::open(QSystemTrayIcon* icon)
{
    const QRect geometry = icon->geometry();
    if (!geometry.isEmpty())
        s_xTray = true;
    // Only the first geometry seen is kept, also across close(), as the one that means "not placed
    // yet".
    if (!m_unplaced)
        m_unplaced = geometry;
    if (m_icon != icon) {
        if (m_icon)
            disconnect(m_icon, nullptr, this, nullptr);
        m_icon = icon;
        connect(icon, &QSystemTrayIcon::messageClicked, this, [this] {
            // Notices in the D-Bus tray run without the timer, so a click on one has nothing to
            // finish.
            if (m_showing->isActive())
                finishShown();
        });
    }
    showNext();
}

void BalloonQueue::close()
{
    // Must come before m_showing is stopped: the running timer is how putBackShown knows that a
    // balloon was cut short.
    putBackShown();
    if (m_icon)
        disconnect(m_icon, nullptr, this, nullptr);
    m_icon.clear();
    m_showing->stop();
    m_placementPoll->stop();
    m_placementDeadline.reset();
    m_placementGivenUp = false;
}

QList<Notification> BalloonQueue::takeWaiting()
{
    // A balloon still on the screen is not included; close() first puts it back.
    return std::exchange(m_waiting, {});
}

// A docked icon has a geometry; a new one has the geometry Qt gave it until
// the tray moves it.
bool BalloonQueue::placed(const QRect& geometry) const
{
    return !geometry.isEmpty() && (m_placementGivenUp || geometry != m_unplaced.value_or(QRect()));
}

void BalloonQueue::showNext()
{
    while (m_icon && !m_waiting.isEmpty() && !m_showing->isActive()) {
        const QRect geometry = m_icon->geometry();
        if (!geometry.isEmpty())
            s_xTray = true;
        if (!s_xTray) {
            // The D-Bus tray (or not known to be the X tray): a notice each.
            show(m_waiting.takeFirst());
            continue;
        }
        if (geometry.isEmpty())
            m_placementGivenUp = false;
        if (!placed(geometry)) {
            // Set once per wait. Notices added meanwhile also come through here and must not push
            // the deadline on.
            if (!m_placementDeadline)
                m_placementDeadline = QDeadlineTimer(m_timing.placementDeadline);
            if (!m_placementDeadline->hasExpired()) {
                if (!m_placementPoll->isActive())
                    m_placementPoll->start(m_timing.placementPoll);
                return;
            }
            m_placementPoll->stop();
            m_placementDeadline.reset();
            if (geometry.isEmpty()) {
                // Qt has not docked the icon in the tray that was there.
                qCDebug(lcGui) << "Tray icon: the icon is not in the tray, the balloons wait";
                // Closed before the signal, so that its receiver finds the timers stopped and the
                // notices back in the queue.
                close();
                emit trayMissing();
                return;
            }
            qCDebug(lcGui) << "Tray icon: the tray has not placed the icon in time";
            // From now on the unchanged geometry counts as placed, until the icon loses its
            // geometry.
            m_placementGivenUp = true;
        }
        m_placementPoll->stop();
        m_placementDeadline.reset();
        m_shown = m_waiting.takeFirst();
        show(*m_shown);
        m_showing->start(m_timing.shown);
        m_dockCheck->start(m_timing.placementPoll);
    }
}

void BalloonQueue::finishShown()
{
    m_showing->stop();
    m_dockCheck->stop();
    m_shown.reset();
    showNext();
}

void BalloonQueue::putBackShown()
{
    m_dockCheck->stop();
    if (!m_showing->isActive() || !m_shown)
        return;
    m_showing->stop();
    const Notification note = *std::exchange(m_shown, std::nullopt);
    qCDebug(lcGui) << "Tray icon: the balloon was cut short, it waits:" << note.title();
    m_waiting.prepend(note);
    // With a full queue, the balloon just put back is the one dropped, being the oldest.
    if (m_waiting.size() > kMaxWaiting)
        qCWarning(lcGui) << "Tray icon: notice not shown, too many wait for the tray:" << m_waiting.takeFirst().title();
}

// Qt hides the balloon with the icon's window when the tray goes; the icon
// has no place then.
void BalloonQueue::checkDocked()
{
    if (!m_icon || !m_icon->geometry().isEmpty())
        return;
    putBackShown();
    // The geometry is empty now, so this starts a new wait for a place.
    showNext();
}

// Needs m_icon set, which the loop in showNext checks before each call.
void BalloonQueue::show(const Notification& note)
{
    // The summary is plain text everywhere.
    const QString body = s_xTray ? note.body() : note.body().toHtmlEscaped();
    m_icon->showMessage(note.title(), body, QSystemTrayIcon::Warning, int(m_timing.shown.count()));
}
