#include "scan/schedulemodel.h"

#include "core/logging.h"
#include "core/scantask.h"
#include "core/settings.h"

#include <QTimer>

#include <algorithm>

namespace {

// Longer than any skip of local time the zone database knows (a whole day
// was skipped once), in minutes.
constexpr int kLongestSkipMinutes = 26 * 60;

// The first moment of local time at or after `time` on `date`.
QDateTime firstLocalMoment(const QDate& date, const QTime& time)
{
    QDateTime moment(date, time);
    if (!moment.isValid()) {
        // The clocks skip this time. Local time resumes on a whole minute, so
        // walk the wall clock (as UTC, which skips nothing) minute by minute.
        const QDateTime wall(date, QTime(time.hour(), time.minute()), Qt::UTC);
        for (int minute = 1; minute <= kLongestSkipMinutes && !moment.isValid(); ++minute) {
            const QDateTime next = wall.addSecs(60 * minute);
            moment = QDateTime(next.date(), next.time());
        }
        return moment;
    }
    // The clocks may pass this time twice, having been put back during the
    // day: the pass at the offset that held the day before is the first one.
    const int offsetBefore = QDateTime(date.addDays(-1), time).offsetFromUtc();
    if (offsetBefore > moment.offsetFromUtc()) {
        const QDateTime earlier = QDateTime(date, time, Qt::OffsetFromUTC, offsetBefore).toLocalTime();
        if (earlier.date() == date && earlier.time() == time && earlier < moment)
            return earlier;
    }
    return moment;
}

QSet<int> readDays(const QVariant& stored)
{
    QSet<int> days;
    // A one-day list comes back as a list of numbers, a longer one as texts.
    for (const QString& entry : stored.toStringList()) {
        bool ok = false;
        const int day = entry.trimmed().toInt(&ok);
        if (ok && day >= Qt::Monday && day <= Qt::Sunday)
            days.insert(day);
    }
    return days;
}

} // namespace

ScheduleModel::ScheduleModel(Settings* settings, QObject* parent, TimerControl timerControl)
    : QObject(parent)
    , m_settings(settings)
    , m_timer(new QTimer(this))
    , m_timerControl(timerControl)
    , m_clock(&QDateTime::currentDateTime)
{
    connect(m_settings, &Settings::configWasReset, this, &ScheduleModel::sync);
    m_timer->setInterval(kCheckInterval);
    connect(m_timer, &QTimer::timeout, this, &ScheduleModel::checkSchedule);
    sync();
    m_constructed = true;
    QTimer::singleShot(0, this, [this] {
        if (m_hasSchedule)
            startChecking();
    });
}

bool ScheduleModel::isCheckTimerActive() const
{
    return m_timer->isActive();
}

void ScheduleModel::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void ScheduleModel::sync()
{
    qCDebug(lcSchedule) << "Sync schedule settings";
    m_hasSchedule = m_settings->value(Settings::HasSchedule, Settings::Scan).toBool();
    m_days = readDays(m_settings->value(Settings::ScheduleDays, Settings::Scan));
    m_time = m_settings->value(Settings::ScheduleTime, Settings::Scan).toTime();
    m_lastScan = m_settings->value(Settings::ScheduleLastDateTime, Settings::Scan).toDateTime();
    m_scanType = m_settings->value(Settings::ScheduleScanType, Settings::Scan).toString();
    m_options = m_settings->value(Settings::ScheduleScanOptions, Settings::Scan).value<ScanOptions>();
    m_objects = m_settings->value(Settings::ScheduleScanObjects, Settings::Scan).value<ScanObjects>();
    if (m_constructed && m_timerControl == TimerControl::FollowsSync) {
        if (m_hasSchedule && !m_timer->isActive())
            m_timer->start();
        else if (!m_hasSchedule)
            m_timer->stop();
    }
    emit settingsReloaded();
}

QDate ScheduleModel::lastScheduledDate() const
{
    const QDateTime now = m_clock();
    const QDate today = now.date();
    const int dow = today.dayOfWeek();
    if (m_days.contains(dow) && now.time() > m_time)
        return today;
    int back = 7;
    for (const int day : m_days) {
        if (day == dow)
            continue;
        const int distance = day < dow ? dow - day : dow - day + 7;
        back = std::min(back, distance);
    }
    return today.addDays(-back);
}

QDateTime ScheduleModel::dueMoment() const
{
    if (!m_time.isValid())
        return QDateTime();
    return firstLocalMoment(lastScheduledDate(), m_time);
}

bool ScheduleModel::isDue() const
{
    const QDateTime due = dueMoment();
    if (!due.isValid())
        return false;
    // Never run counts as long ago.
    return !m_lastScan.isValid() || m_lastScan < due;
}

void ScheduleModel::checkSchedule()
{
    qCDebug(lcSchedule) << "Last scheduled time:" << dueMoment() << ", last scheduled scan:" << m_lastScan.toLocalTime();
    if (isDue())
        emit curTimeInSchedule();
}

QSharedPointer<ScanTask> ScheduleModel::scheduledTask() const
{
    switch (ScanTask::scanTypeFromString(m_scanType)) {
    case ScanTask::ExpressScan:
        return ScanTask::scheduledExpressScanTask();
    case ScanTask::FullScan:
        return ScanTask::scheduledFullScanTask();
    case ScanTask::CustomScan:
        return ScanTask::scheduledCustomScanTask(m_options, m_objects);
    default:
        qCWarning(lcDefault) << "Scan task by schedule: Unrecognized scan type";
        return {};
    }
}

void ScheduleModel::setHasSchedule(bool on)
{
    if (on == m_hasSchedule)
        return;
    m_hasSchedule = on;
    if (on) {
        // A time passed a minute ago counts as due: switching on right after
        // today's time still runs today. Written with the switch in one
        // write: a schedule on with an older last scan would take a time
        // long past as due.
        m_lastScan = m_clock().addSecs(-60);
        m_settings->setValues({{Settings::HasSchedule, Settings::Scan, on},
                               {Settings::ScheduleLastDateTime, Settings::Scan, storedMoment(m_lastScan)}});
        startChecking();
    } else {
        m_settings->setValue(on, Settings::HasSchedule, Settings::Scan);
        m_timer->stop();
    }
    emit agentSettingsChanged();
}

void ScheduleModel::setDay(int day, bool on)
{
    if (day < Qt::Monday || day > Qt::Sunday)
        return;
    if (on)
        m_days.insert(day);
    else
        m_days.remove(day);
    QList<int> sorted = m_days.values();
    std::sort(sorted.begin(), sorted.end());
    QVariantList stored;
    for (const int d : sorted)
        stored << d;
    m_settings->setValue(stored, Settings::ScheduleDays, Settings::Scan);
    emit agentSettingsChanged();
}

void ScheduleModel::setTime(const QTime& time)
{
    m_time = time;
    m_settings->setValue(time, Settings::ScheduleTime, Settings::Scan);
    emit agentSettingsChanged();
}

void ScheduleModel::setLastScan(const QDateTime& moment)
{
    setLastScanStored(moment);
    emit agentSettingsChanged();
}

void ScheduleModel::setScanType(const QString& name)
{
    m_scanType = name;
    m_settings->setValue(name, Settings::ScheduleScanType, Settings::Scan);
}

void ScheduleModel::setOptions(const ScanOptions& options)
{
    m_options = options;
    m_settings->setValue(QVariant::fromValue(options), Settings::ScheduleScanOptions, Settings::Scan);
}

void ScheduleModel::setObjects(const ScanObjects& objects)
{
    m_objects = objects;
    m_settings->setValue(QVariant::fromValue(objects), Settings::ScheduleScanObjects, Settings::Scan);
}

void ScheduleModel::setLastScanStored(const QDateTime& moment)
{
    m_lastScan = moment;
    m_settings->setValue(storedMoment(moment), Settings::ScheduleLastDateTime, Settings::Scan);
}

QDateTime ScheduleModel::storedMoment(const QDateTime& moment)
{
    // Kept as UTC: a local time is stored as its wall-clock reading, which
    // names two moments in the hour the clocks are put back.
    return moment.toUTC();
}

void ScheduleModel::startChecking()
{
    checkSchedule();
    m_timer->start();
}
