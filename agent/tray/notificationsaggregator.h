#pragma once

#include "agent/tray/notification.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <optional>

class QTimer;

// Keeps a burst of like notices from flooding the desktop. The first notice
// of a burst goes out at once (count 1); those that follow within the window
// (twice the first notice's display time, measured from the first notice
// only) are collected and go out together when it closes: the first notice
// with their bodies, separated by an empty line, as its body, and count the
// number of later notices. A burst of one notice gives one emission.
//
// At most kMaxBodies later bodies are kept; the rest are counted and named
// in a closing line, so a long burst costs neither memory nor time.
class NotificationsAggregator : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxBodies = 50;

    // `window`: a fixed window for every burst instead of the one taken
    // from the first notice's kind (tests).
    explicit NotificationsAggregator(QObject* parent = nullptr,
                                     std::optional<std::chrono::milliseconds> window = std::nullopt);

    // The window of a burst that starts with this notice: twice its display
    // time; 0 for a notice that does not expire, so that only the notices
    // fed before the event loop's next pass are joined.
    static std::chrono::milliseconds windowFor(const Notification& first);

signals:
    void showNotification(const Notification& note, int count);

public slots:
    void onNewNotification(const Notification& note);

private:
    void flush();

    const std::optional<std::chrono::milliseconds> m_fixedWindow;
    QTimer* const m_flushTimer;
    int m_count = 0;
    Notification m_first;
    // The later bodies kept (at most kMaxBodies, leading empty ones dropped).
    QStringList m_collected;
    int m_kept = 0;
};
