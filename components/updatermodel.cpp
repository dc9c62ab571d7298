/*
 * Computes each shown value afresh from the last report and the program's own error, so no derived
 * value can go stale. updateState() replaces the report and clears the error, while onError() sets
 * the error and leaves the report alone; both emit only after the fields are set, so a slot that
 * calls the getters sees the new values. The pending attempt id has no part in the states and only
 * decides whether a report also emits updateNotification(). Several getters read nested messages
 * without a presence check, because protobuf returns a default instance for an absent one.
 */
#include "components/updatermodel.h"

#include "core/logging.h"
#include "orvane-proto/redact.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

UpdaterModel::UpdaterModel(QObject* parent)
    : QObject(parent)
{
}

QDateTime UpdaterModel::timeFromSeconds(quint64 seconds)
{
    // Beyond this the milliseconds would not fit QDateTime's 64 bits.
    constexpr quint64 kLargest = quint64(std::numeric_limits<qint64>::max() / 1000);
    // Compared while still unsigned, so a huge value cannot turn negative in the cast below. The
    // largest value let through is 9223372036854775.
    if (seconds > kLargest)
        return QDateTime();
    const QDateTime time = QDateTime::fromSecsSinceEpoch(qint64(seconds));
    // An invalid QDateTime need not be null, but nextUpdateTimeText() tests isNull(), so each
    // failure is turned into a null time here.
    return time.isValid() ? time : QDateTime();
}

bool UpdaterModel::lastAttemptSucceeded() const
{
    if (m_localError != ov::EC_OK)
        return false;
    // A report without an attempt counts as EC_OK, so a missing attempt alone is no failure.
    const ov::ErrorCode code = m_info.has_last_attempt() ? m_info.last_attempt().exit_code() : ov::EC_OK;
    return code == ov::EC_OK || code == ov::EC_INTERRUPTED_BY_USER || code == ov::EC_APP_TERMINATED;
}

// The order of the tests is the precedence: a running update hides an error, and an error hides
// outdated databases. An own error gives Failed even when managed; only a failed attempt from the
// report gives FailedManaged.
int UpdaterModel::extendedState() const
{
    // IsInitialized() asks whether protobuf's required fields are set. An own error that arrives
    // before the first report therefore leaves the state at NoInformation, though errorCode()
    // already returns it.
    if (!m_info.IsInitialized())
        return NoInformation;
    const bool global = isGlobal();
    if (m_info.has_progress())
        return global ? Running : RunningManaged;
    if (m_localError != ov::EC_OK)
        return Failed;
    if (m_info.has_last_attempt() && !lastAttemptSucceeded())
        return global ? Failed : FailedManaged;
    if (basesOutdated())
        return global ? Outdated : OutdatedManaged;
    return global ? UpToDate : UpToDateManaged;
}

// For a managed station whose last attempt failed and whose databases are outdated, this gives
// OutdatedManaged, where extendedState() gives FailedManaged.
int UpdaterModel::state() const
{
    if (!m_info.IsInitialized())
        return NoInformation;
    const bool global = isGlobal();
    if (m_info.has_progress())
        return global ? Running : RunningManaged;
    if (m_localError != ov::EC_OK && global)
        return Failed;
    // When global is true, the test above has already returned for an own error, so both helper
    // calls judge the reported attempt here.
    if (m_info.has_last_attempt() && !lastAttemptSucceeded() && lastAttemptOriginator() == ov::APP_LINUX_GUI && global)
        return Failed;
    if (basesOutdated())
        return global ? Outdated : OutdatedManaged;
    return global ? UpToDate : UpToDateManaged;
}

namespace {

// `base` + `share` × done / total, truncated toward zero: the raw figure,
// past 100 when a daemon counts more than it announced. Its counts may be
// anything (4294967295 of 1), so the figure is bounded to int's range before
// the conversion, which beyond it is undefined. `total` is not 0, so the
// quotient is finite and never negative.
int stagePercent(double base, double share, quint32 done, quint32 total)
{
    // While checking, 50 of 200 bytes give 15 + 20 × 0.25 = 20, and 300 of 200 give 45.
    return int(std::min(std::fma(share, double(done) / double(total), base),
                        double(std::numeric_limits<int>::max())));
}

} // namespace

int UpdaterModel::progress() const
{
    if (!m_info.has_progress())
        return 0;
    const ov::UpdateProgress& progress = m_info.progress();
    switch (progress.stage()) {
    case ov::UpdateProgress::CHECKING: {
        const ov::UpdateCheckProgress& check = progress.check();
        // stagePercent() must not get a total of 0; until one is known, the stage shows its
        // starting figure.
        if (check.bytes_to_check() == 0)
            return 15;
        return stagePercent(15.0, 20.0, check.bytes_checked(), check.bytes_to_check());
    }
    case ov::UpdateProgress::DOWNLOADING: {
        const ov::UpdateDownloadProgress& download = progress.download();
        if (download.files_to_process() == 0)
            return 35;
        // Measured in files, not bytes: 3 of 4 files give 35 + 60 × 0.75 = 80, whatever their
        // sizes.
        return stagePercent(35.0, 60.0, download.files_processed(), download.files_to_process());
    }
    default:
        return 0;
    }
}

int UpdaterModel::stage() const
{
    return m_info.progress().stage();
}

quint32 UpdaterModel::filesProcessed() const
{
    return m_info.progress().download().files_processed();
}

quint32 UpdaterModel::filesToProcess() const
{
    return m_info.progress().download().files_to_process();
}

quint32 UpdaterModel::bytesProcessed() const
{
    return m_info.progress().download().bytes_processed();
}

quint32 UpdaterModel::bytesToProcess() const
{
    return m_info.progress().download().bytes_to_process();
}

QString UpdaterModel::currentFile() const
{
    return QString::fromStdString(m_info.progress().download().current_file());
}

QDateTime UpdaterModel::lastSuccessTime() const
{
    // Without the presence test an absent field would read as 0 and show as the start of 1970.
    return m_info.has_last_success_time() ? timeFromSeconds(m_info.last_success_time()) : QDateTime();
}

QDateTime UpdaterModel::basesReleaseTime() const
{
    if (!m_info.has_base_info() || !m_info.base_info().has_recent_timestamp())
        return QDateTime();
    return timeFromSeconds(m_info.base_info().recent_timestamp());
}

QString UpdaterModel::nextUpdateTimeText() const
{
    const QDateTime next = m_info.has_next_update_time() ? timeFromSeconds(m_info.next_update_time()) : QDateTime();
    if (next.isNull())
        return QStringLiteral("-");
    return QLocale::system().toString(next, QLocale::ShortFormat);
}

ov::ErrorCode UpdaterModel::errorCode() const
{
    if (m_localError != ov::EC_OK)
        return m_localError;
    if (!m_info.has_last_attempt())
        return ov::EC_UNEXPECTED_ERROR;
    // Passed on unjudged, so the result can be EC_OK or a code that lastAttemptSucceeded()
    // accepts; a value from here does not by itself mean failure.
    return m_info.last_attempt().exit_code();
}

bool UpdaterModel::basesOutdated() const
{
    return m_info.has_base_info() && m_info.base_info().has_outdated() && m_info.base_info().outdated();
}

int UpdaterModel::lastAttemptOriginator() const
{
    if (m_localError != ov::EC_OK)
        return ov::APP_LINUX_GUI;
    if (!m_info.has_last_attempt())
        return ov::APP_CONFIGD;
    return m_info.last_attempt().originator();
}

bool UpdaterModel::hasVersionInfo() const
{
    return m_info.has_version_info();
}

// The reference leads into the stored report, which updateState() and reset() overwrite; a caller
// that needs the data longer has to copy it.
const ov::VersionInfo& UpdaterModel::versionInfo() const
{
    return m_info.version_info();
}

void UpdaterModel::reset()
{
    m_info.Clear();
    m_localError = ov::EC_OK;
}

void UpdaterModel::updateState(const ov::UpdateInfo& info)
{
    qCDebug(lcUpdate) << "Update info:" << QString::fromStdString(orv::redactedText(info));
    m_info = info;
    m_localError = ov::EC_OK;
    // The id is widened before comparing, so -1 matches no attempt. It is reset before the signal,
    // so later reports of the same attempt stay quiet and a slot may call onAttempt() at once.
    if (m_info.has_last_attempt() && qint64(m_info.last_attempt().attempt_id()) == m_pendingAttemptId) {
        m_pendingAttemptId = -1;
        emit updateNotification();
    }
    if (m_info.has_version_info())
        emit versionNotification();
    qCDebug(lcUpdate) << "UpdaterModel state:" << state() << ", extended state:" << extendedState();
    emit stateChanged();
}

// The report stays, so an update in progress still shows as running. The error lasts until the
// next report or reset().
void UpdaterModel::onError(ov::ErrorCode error)
{
    qCDebug(lcUpdate) << "Update error:" << int(error);
    m_localError = error;
    emit updateNotification();
    emit stateChanged();
}

void UpdaterModel::onAttempt(uint attemptId)
{
    // One attempt is awaited at a time, and a later call replaces the id. The report already held
    // is not compared; the match is made when the next one arrives.
    m_pendingAttemptId = attemptId;
}
