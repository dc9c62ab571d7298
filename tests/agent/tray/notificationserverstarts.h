#pragma once

#include "agent/tray/dbusnotificationmanager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QStringList>

namespace orvtest {

// The starts of the notification service that the bus starts on demand (and
// the ends of each): each start takes the name before the call that ends
// it. Seen on the client's own thread, in the order of the bus's messages: a
// start is seen before the failure that starts the pause after it, an end
// no earlier than the client sees it.
class NotificationServerStarts : public QObject
{
public:
    // The client's pause after its first failure; each further one doubles it.
    static constexpr qint64 kFirstPauseMs = 1000;

    // Watched for `periodMs` at least (done()).
    explicit NotificationServerStarts(qint64 periodMs)
        : m_periodMs(periodMs)
        , m_watcher(DBusNotificationManager::kService, QDBusConnection::sessionBus(),
                    QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration)
    {
        m_clock.start();
        connect(&m_watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] { atMs << m_clock.elapsed(); });
        connect(&m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
                [this] { endedAtMs << m_clock.elapsed(); });
    }
    QList<qint64> atMs;
    QList<qint64> endedAtMs;
    qint64 elapsed() const { return m_clock.elapsed(); }
    QString text() const
    {
        QStringList times;
        for (int i = 0; i < atMs.size() && i < 40; ++i)
            times << (i < endedAtMs.size() ? QStringLiteral("%1-%2").arg(atMs.at(i)).arg(endedAtMs.at(i))
                                           : QString::number(atMs.at(i)));
        return QStringLiteral("%1 starts, at ms (and their ends): %2").arg(atMs.size()).arg(times.join(", "));
    }
    // Two starts closer than the pause between them allows (its first
    // failure at the latest, a timer ending up to 5% early), said; empty
    // when there are none. With `keptNameMs`, a server that kept its name
    // that long may have counted as one that showed its notice, and the
    // pause after it may be back to the first.
    QString tooClose(qint64 keptNameMs = -1) const
    {
        qint64 pause = kFirstPauseMs;
        for (int i = 1; i < atMs.size(); ++i, pause *= 2) {
            if (keptNameMs >= 0 && i - 1 < endedAtMs.size() && endedAtMs.at(i - 1) - atMs.at(i - 1) >= keptNameMs)
                pause = kFirstPauseMs;
            const qint64 gap = atMs.at(i) - atMs.at(i - 1);
            if (gap < pause * 95 / 100)
                return QStringLiteral("start %1 came %2 ms after the one before, within the %3 ms pause; %4")
                    .arg(i + 1)
                    .arg(gap)
                    .arg(pause)
                    .arg(text());
        }
        return {};
    }
    // Watched for the period and asked again at least twice, or two starts
    // too close.
    bool done(qint64 keptNameMs = -1) const
    {
        return !tooClose(keptNameMs).isEmpty() || (atMs.size() >= 3 && elapsed() >= m_periodMs);
    }

private:
    qint64 m_periodMs;
    QDBusServiceWatcher m_watcher;
    QElapsedTimer m_clock;
};

// Returns once no start of the service that a client asked for is on its
// way, so that none comes into the next test function: a call of the
// client's may still be starting the server (a withdrawal at its end, say).
// A call of ours goes with it, or starts one while the offer stands; once
// it is answered, none is on its way, and the stand-in that made the offer
// ends the server it started. Waits `timeoutMs` at most, with a warning.
inline void answerStartsUnderWay(int timeoutMs)
{
    const QDBusMessage ask = QDBusMessage::createMethodCall(
        DBusNotificationManager::kService, DBusNotificationManager::kPath, DBusNotificationManager::kInterface,
        QStringLiteral("GetServerInformation"));
    const QDBusMessage answer = QDBusConnection::sessionBus().call(ask, QDBus::Block, timeoutMs);
    if (answer.type() != QDBusMessage::ReplyMessage)
        qWarning("the notification server did not answer at the end: %s", qPrintable(answer.errorMessage()));
}

} // namespace orvtest
