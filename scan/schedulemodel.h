#pragma once

#include "core/scanoptions.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QTime>

#include <chrono>
#include <functional>

class QTimer;
class ScanTask;
class Settings;

// The user's scheduled scan: on or off, the weekdays, the time of day, the
// moment of the last run, the scan type and what a scheduled custom scan
// looks at. It lives in the settings store (section Scan), which the main
// program and the tray agent share; each keeps one of these over it. While
// the schedule is on, the model checks once a minute whether a run is due
// and then emits curTimeInSchedule(); whoever runs it records it with
// setLastScan().
class ScheduleModel : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kCheckInterval{60000};

    // Whether a later sync() starts or stops the check timer by the flag it
    // reads. The main program's model follows the store (FollowsSync); the
    // agent's decides once, at its start (AtStartOnly).
    enum class TimerControl { FollowsSync, AtStartOnly };

    // The current local time; tests put in their own.
    using Clock = std::function<QDateTime()>;

    // Reads the store, and at the next turn of the event loop checks and
    // starts the timer when the schedule is on. `settings` is not owned.
    explicit ScheduleModel(Settings* settings, QObject* parent = nullptr,
                           TimerControl timerControl = TimerControl::FollowsSync);

    bool hasSchedule() const { return m_hasSchedule; }
    // Weekdays 1 (Monday) to 7 (Sunday).
    const QSet<int>& days() const { return m_days; }
    QTime time() const { return m_time; }
    QDateTime lastScan() const { return m_lastScan; }
    // A ScanTask::ScanType name.
    QString scanType() const { return m_scanType; }
    const ScanOptions& scanOptions() const { return m_options; }
    const ScanObjects& scanObjects() const { return m_objects; }
    bool isCheckTimerActive() const;

    // The latest scheduled day whose scheduled time has passed (today once
    // its time has passed; a week ago when no other day qualifies).
    QDate lastScheduledDate() const;
    // The scheduled time on that day as a moment. Where the clocks skip that
    // time (spring forward) it is the first moment after the skip; where
    // they pass it twice (fall back), the first pass. Invalid without a time.
    QDateTime dueMoment() const;
    // Whether the last run (as this model last read it) is before the due
    // moment: a run is due.
    bool isDue() const;
    // The task of a scheduled run of the stored type; null (and a warning)
    // for a type the scheduler cannot run.
    QSharedPointer<ScanTask> scheduledTask() const;

    void setClock(Clock clock);
    // The current moment by the model's clock.
    QDateTime now() const { return m_clock(); }

public slots:
    // Re-reads every schedule key (also when the store is reset).
    void sync();
    // Emits curTimeInSchedule() when a run is due (isDue()).
    void checkSchedule();

    // These four decide when a run is due, so the agent must hear of them
    // (agentSettingsChanged()); the other three setters emit nothing.
    void setHasSchedule(bool on);
    void setDay(int day, bool on);
    void setTime(const QTime& time);
    void setLastScan(const QDateTime& moment);
    void setScanType(const QString& name);
    void setOptions(const ScanOptions& options);
    void setObjects(const ScanObjects& objects);

signals:
    void agentSettingsChanged();
    void settingsReloaded();
    void curTimeInSchedule();

private:
    void setLastScanStored(const QDateTime& moment);
    // The form a moment is stored in.
    static QDateTime storedMoment(const QDateTime& moment);
    void startChecking();

    Settings* const m_settings;
    QTimer* const m_timer;
    const TimerControl m_timerControl;
    Clock m_clock;
    bool m_constructed = false;

    bool m_hasSchedule = false;
    QSet<int> m_days;
    QTime m_time;
    QDateTime m_lastScan;
    QString m_scanType;
    ScanOptions m_options;
    ScanObjects m_objects;
};
