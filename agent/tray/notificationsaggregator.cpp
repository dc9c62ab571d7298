/*
 * Sends the first notice of a burst on at once and starts a one-shot timer; later notices only
 * raise the count and add their bodies until flush emits them as one and zeroes the count, which
 * lets the next notice open a new burst.
 */
#include "agent/tray/notificationsaggregator.h"

#include <QTimer>

NotificationsAggregator::NotificationsAggregator(QObject* parent, std::optional<std::chrono::milliseconds> window)
    : QObject(parent)
    , m_fixedWindow(window)
    , m_flushTimer(new QTimer(this))
{
    m_flushTimer->setSingleShot(true);
    connect(m_flushTimer, &QTimer::timeout, this, &NotificationsAggregator::flush);
}

std::chrono::milliseconds NotificationsAggregator::windowFor(const Notification& first)
{
    return std::chrono::milliseconds(2 * first.timeout());
}

void NotificationsAggregator::onNewNotification(const Notification& note)
{
    if (m_count++ > 0) {
        if (m_kept == kMaxBodies)
            return;
        // Counts accepted bodies, not list entries: leading empty ones are left out of
        // m_collected, so its size would overstate the dropped number in flush.
        ++m_kept;
        // An empty body adds nothing while nothing has been collected, and
        // only the separator after that.
        if (!m_collected.isEmpty() || !note.body().isEmpty())
            m_collected.append(note.body());
        return;
    }
    m_first = note;
    emit showNotification(m_first, 1);
    m_flushTimer->start(m_fixedWindow.value_or(windowFor(m_first)));
}

void NotificationsAggregator::flush()
{
    const int later = m_count - 1;
    if (later > 0) {
        QString joined = m_collected.join(QLatin1String("\n\n"));
        // A burst of 53 notices has 52 later ones, 50 of them kept, so the closing line names 2.
        if (const int dropped = later - m_kept; dropped > 0)
            joined += QLatin1String("\n\n") + tr("… and %n more", nullptr, dropped);
        m_first.setBody(joined);
        emit showNotification(m_first, later);
    }
    m_collected.clear();
    m_kept = 0;
    m_count = 0;
}
