#pragma once

#include "application.pb.h"
#include "error.pb.h"
#include "update.pb.h"

#include <QDateTime>
#include <QObject>
#include <QString>

// What the configuration daemon last reported about the updater of the virus
// databases (one UpdateInfo, kept whole) together with the outcome of the
// program's own start and stop requests, turned into two state numbers, a
// progress percentage, counters, times and texts. It has no timers and sends
// nothing: the inventory feeds its slots, and the updates page asks the
// configuration-daemon link to start or stop. Plain QObject, GUI thread.
class UpdaterModel : public QObject
{
    Q_OBJECT

public:
    // The state numbers of state() and extendedState(). "Managed" means the
    // administrator of the anti-virus network runs the updates
    // (use_global_system false).
    enum State {
        Running = 0,
        UpToDate = 1,
        Failed = 2,
        Outdated = 3,
        UpToDateManaged = 4,
        RunningManaged = 5,
        FailedManaged = 6, // extendedState() only
        OutdatedManaged = 7,
        NoInformation = 8, // nothing received since the daemon connected
    };

    explicit UpdaterModel(QObject* parent = nullptr);

    // The detailed state for the updates page, State values 0..8.
    int extendedState() const;
    // The coarse state for the home tile: errors only for attempts started
    // by a GUI program or by this program's own request, and only when not
    // managed; never FailedManaged.
    int state() const;
    // Percent of the running update by stage (checking 15..35, downloading
    // 35..95, else 0); the raw figure, not clamped to 100, within int's
    // range whatever counts the daemon sends.
    int progress() const;
    // UpdateProgress::Stage of the running update; PREPARING when none runs.
    int stage() const;
    // Download counters of the running update; 0 without a download part.
    quint32 filesProcessed() const;
    quint32 filesToProcess() const;
    quint32 bytesProcessed() const;
    quint32 bytesToProcess() const;
    // The file being downloaded; empty when none is named.
    QString currentFile() const;
    // The last successful update in local time; null when unknown.
    QDateTime lastSuccessTime() const;
    // The release time of the newest virus databases in local time; null
    // when unknown.
    QDateTime basesReleaseTime() const;
    // The next scheduled update in the system locale's short format; "-"
    // when none is scheduled.
    QString nextUpdateTimeText() const;
    // The error to show: the own request's, else the last attempt's exit
    // code, else EC_UNEXPECTED_ERROR when there was no attempt.
    ov::ErrorCode errorCode() const;
    // The daemon marks the databases as outdated.
    bool basesOutdated() const;
    // No own error, and the last attempt (if any) ended well, was
    // interrupted by the user or by the end of the updater.
    bool lastAttemptSucceeded() const;
    // Who started the last attempt: APP_LINUX_GUI for an own failed request,
    // APP_CONFIGD when there was no attempt.
    int lastAttemptOriginator() const;
    // The daemon sent the product's version information.
    bool hasVersionInfo() const;
    // That information, or the empty default.
    const ov::VersionInfo& versionInfo() const;

    // Forgets the report and the own error, silently (the next notification
    // follows the renewed subscription); a pending attempt id is kept.
    void reset();

    // A time in seconds since the epoch as local time; null when QDateTime
    // cannot hold it. Every time of the updater is read through this.
    static QDateTime timeFromSeconds(quint64 seconds);

signals:
    // After every notification and every own error.
    void stateChanged();
    // After an own error, and when the attempt waited for has reported.
    void updateNotification();
    // After every notification that carries version information.
    void versionNotification();

public slots:
    // A new report of the updater; replaces the previous one and clears the
    // own error.
    void updateState(const ov::UpdateInfo& info);
    // The program's own start or stop request failed, or a stop was
    // accepted (EC_CANCELED).
    void onError(ov::ErrorCode error);
    // The attempt that the caller started and waits for.
    void onAttempt(uint attemptId);

private:
    bool isGlobal() const { return m_info.use_global_system(); }

    ov::UpdateInfo m_info;
    ov::ErrorCode m_localError = ov::EC_OK;
    // Wider than the schema's 32-bit id so that "none" never matches one.
    qint64 m_pendingAttemptId = -1;
};
