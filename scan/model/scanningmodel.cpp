#include "scan/model/scanningmodel.h"

#include "core/scantask.h"
#include "core/useraccount.h"

#include "application.pb.h"

#include <QHash>
#include <QLocale>
#include <QTime>

#include <climits>
#include <optional>

#include <unistd.h>

namespace {

QDateTime fromLow32Seconds(quint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(qint64(quint32(seconds)));
}

QString localShortText(const QDateTime& time)
{
    return time.isNull() ? QString() : QLocale::system().toString(time, QLocale::ShortFormat);
}

// Scanning models live on the GUI thread only, so one cache serves them all:
// the account database may be a network service, asked once per uid.
QHash<uint, std::optional<QString>>& accountNames()
{
    static QHash<uint, std::optional<QString>> names;
    return names;
}

} // namespace

ScanningModel::ScanningModel(qlonglong taskId, QObject* parent)
    : QObject(parent)
    , m_iconName(QStringLiteral("i15_card_scanner.png"))
    , m_typeText(tr("Unknown scan type"))
    , m_taskId(taskId)
    , m_initiatorUid(uint(::getuid()))
{
    // The text follows the model while its state stays the same, from the
    // first moment on.
    updateStatusText();
}

ScanningModel::~ScanningModel() = default;

bool ScanningModel::isFinished() const
{
    return m_state >= FinishedWithThreats && m_state <= Failed;
}

int ScanningModel::progress() const
{
    return qBound(0, m_percent, 100);
}

QString ScanningModel::userName(uint uid)
{
    auto& names = accountNames();
    auto it = names.find(uid);
    if (it == names.end()) {
        const std::optional<orv::UserAccount> account = orv::lookupUserAccount(uid_t(uid));
        it = names.insert(uid, account ? std::optional<QString>(QString::fromLatin1(account->name))
                                       : std::optional<QString>());
    }
    if (it.value())
        return *it.value();
    return QStringLiteral("%1 (UID %2)").arg(tr("unknown"), QString::number(uid));
}

QString ScanningModel::initiator() const
{
    return userName(m_initiatorUid);
}

QString ScanningModel::startTimeText() const
{
    return localShortText(m_startTime);
}

QString ScanningModel::endTimeText() const
{
    return localShortText(m_endTime);
}

QString ScanningModel::elapsedTimeText() const
{
    if (m_endTime.isNull())
        return QString();
    // A day or more is no time of day: the invalid time prints as nothing.
    const int elapsed = int(qint32(m_startTime.msecsTo(m_endTime)));
    return QTime::fromMSecsSinceStartOfDay(elapsed).toString(QStringLiteral("hh:mm:ss"));
}

// --- the daemon's scan information ----------------------------------------------

void ScanningModel::onScanInfoNotification(const fc::ScanInfo& info)
{
    if (isFinished())
        return;
    if (info.has_progress())
        applyProgress(info.progress());
    for (const fc::ScanInfoReport& report : info.report()) {
        if (report.has_threat_id()) {
            addThreatReport(report);
        } else {
            ++m_skippedCount;
            m_skippedItems.append(QSharedPointer<SkippedItem>::create(report.scanreport()));
        }
    }
    // After the reports: a threat reported with the first details is still
    // owned by the program's own user.
    if (info.has_details())
        applyDetails(info.details());
    if (info.has_result()) {
        m_endTime = fromLow32Seconds(info.result().stop_time());
        m_finalStatus = info.result().final_status();
    }
    m_daemonState = info.state();
    setState(computeState());
}

void ScanningModel::applyProgress(const fc::ScanProgress& progress)
{
    if (progress.has_scanning_now())
        m_currentObject = QString::fromUtf8(progress.scanning_now().c_str());
    m_scannedCount = int(quint32(progress.files_scanned()));
    if (progress.has_traverse_done())
        m_traverseDone = progress.traverse_done();
    if (m_traverseDone) {
        const quint64 toScan = progress.files_to_scan();
        const quint64 percent = toScan == 0 ? 0 : progress.files_scanned() * 100 / toScan;
        m_percent = int(qMin<quint64>(percent, INT_MAX));
    }
}

void ScanningModel::applyDetails(const fc::ScanDetails& details)
{
    if (details.has_comment()) {
        switch (ScanTask::scanTypeFromString(QString::fromStdString(details.comment()))) {
        case ScanTask::ExpressScan:
            m_typeText = tr("Express scan");
            m_iconName = QStringLiteral("i15_card_scanner.png");
            break;
        case ScanTask::FullScan:
            m_typeText = tr("Full scan");
            m_iconName = QStringLiteral("i15_card_full.png");
            break;
        case ScanTask::CustomScan:
            m_typeText = tr("Custom scan");
            m_iconName = QStringLiteral("i15_card_custom.png");
            break;
        case ScanTask::ScheduledScan:
            m_typeText = tr("Scheduled scan");
            m_iconName = QStringLiteral("i15_card_custom.png");
            break;
        case ScanTask::UnknownScan:
            break;
        }
    }
    m_startTime = fromLow32Seconds(details.enqueue_time());
    m_initiatorUid = details.origin_uid();
    m_initiatorText = tr("Initiated by %1").arg(userName(m_initiatorUid));
}

void ScanningModel::addThreatReport(const fc::ScanInfoReport& report)
{
    ++m_threatReportsCount;
    ++m_unsettledReports[report.threat_id()];
    ThreatHistoryRecord record;
    record.setMoment(QDateTime::currentDateTime());
    record.setOrigin(ov::APP_LINUX_GUI);
    record.setTaskId(quint32(m_taskId));
    record.setEvent(ThreatDetected);
    record.setScanReport(report.scanreport());
    record.setNeutralized(false);
    record.setErrorCode(ov::EC_OK);
    const auto threat = ThreatPtr::create(report.threat_id(), initiator(), record, record);
    m_reportedThreats.insert(threat->path(), threat);
    emit reportThreatRequest(uint(m_taskId), threat);
}

// --- threat events ----------------------------------------------------------------

void ScanningModel::addThreat(const ThreatPtr& threat)
{
    if (!threat)
        return;
    const qlonglong threatId = threat->threatId();
    // Settles an open report of the threat, else takes back the failure
    // that came before this confirmation.
    if (m_unsettledReports.value(threatId) <= 0 && m_failedReports.value(threatId) > 0) {
        if (--m_failedReports[threatId] == 0)
            m_failedReports.remove(threatId);
        --m_failedReportsCount;
    } else if (m_unsettledReports.value(threatId) > 0 && --m_unsettledReports[threatId] == 0) {
        m_unsettledReports.remove(threatId);
    }
    ++m_threatsCount;
    m_reportedThreats.remove(threat->path());
    m_threats.append(threat);
    m_pendingThreatIds.insert(threat->threatId());
    emit scanProgressChanged(m_taskId);
    setState(computeState());
    // Already acted on (found again after an action, or acted on at once).
    if (!threat->lastEventIsDetection())
        addNeutralizedThreat(threat->threatId(), ov::ErrorCode(threat->lastErrorCode()));
}

void ScanningModel::addFailedReportThreat(qlonglong threatId)
{
    // A report confirmed already has settled; so has a report never made.
    if (m_unsettledReports.value(threatId) <= 0)
        return;
    if (--m_unsettledReports[threatId] == 0)
        m_unsettledReports.remove(threatId);
    ++m_failedReports[threatId];
    ++m_failedReportsCount;
    setState(computeState());
}

void ScanningModel::addNeutralizedThreat(qlonglong threatId, ov::ErrorCode ec)
{
    if (!m_pendingThreatIds.contains(threatId))
        return;
    // Counted once: as failed or neutralised now.
    m_withoutResultIds.remove(threatId);
    if (ec != ov::EC_OK) {
        if (!m_failedThreatIds.contains(threatId)) {
            m_failedThreatIds.insert(threatId);
            ++m_failedNeutralizationsCount;
        }
        setState(computeState());
        return;
    }
    ++m_neutralizedCount;
    m_pendingThreatIds.remove(threatId);
    if (m_failedThreatIds.remove(threatId))
        --m_failedNeutralizationsCount;
    emit scanProgressChanged(m_taskId);
    setState(computeState());
}

void ScanningModel::addThreatWithoutResult(qlonglong threatId)
{
    // A failed threat is counted already; outside a round nobody waits.
    if (m_state != Neutralizing || !m_pendingThreatIds.contains(threatId) || m_failedThreatIds.contains(threatId))
        return;
    m_withoutResultIds.insert(threatId);
    setState(computeState());
}

// --- the user's requests and the manager's abort ----------------------------------

void ScanningModel::onNeutralizeScanRequest(ov::ThreatOp defaultOp)
{
    if (m_state != FinishedWithThreats && m_state != NeutralizationFailed && m_state != Failed) {
        // Only so that the card refreshes its buttons.
        emit scanStateChanged(m_taskId);
        return;
    }
    if (defaultOp == ov::THREAT_OP_REPORT) {
        // No operation of their own and none given: nothing can be done.
        for (const ThreatPtr& threat : qAsConst(m_threats)) {
            if (threat->isNeutralized() || threat->op() != ov::THREAT_OP_REPORT)
                continue;
            if (!m_failedThreatIds.contains(threat->threatId())) {
                m_failedThreatIds.insert(threat->threatId());
                ++m_failedNeutralizationsCount;
            }
        }
    }
    // Every open threat is asked again, and waited for again.
    m_withoutResultIds.clear();
    setState(Neutralizing);
    emit neutralizeThreatsRequest(m_threats, defaultOp);
    // When nothing is left to act on no result will come: settle now rather
    // than stay Neutralizing until some other threat event.
    if (m_neutralizedCount + m_failedNeutralizationsCount >= m_threatsCount)
        setState(computeState());
}

void ScanningModel::onInterruptScanRequest()
{
    emit interruptScanRequest(uint(m_taskId));
}

void ScanningModel::onCloseScanRequest()
{
    emit removeScanRequest(uint(m_taskId));
}

void ScanningModel::abortScan(qlonglong newTaskId)
{
    if (m_state == Aborted)
        return;
    if (m_state == Waiting || m_state == Running)
        emit interruptScanRequest(uint(m_taskId));
    m_taskId = newTaskId;
    // Reports never confirmed still count as threats of the task (the map
    // keeps them), but for those counted as failed reports already.
    for (const ThreatPtr& threat : qAsConst(m_reportedThreats)) {
        if (m_failedReports.contains(threat->threatId()))
            continue;
        m_threats.append(threat);
        ++m_threatsCount;
    }
    emit scanProgressChanged(m_taskId);
    setState(Aborted);
}

// --- state --------------------------------------------------------------------------

bool ScanningModel::everythingSkipped() const
{
    return m_finalStatus == ov::EC_OK && m_skippedCount == m_scannedCount;
}

ScanningModel::ModelState ScanningModel::computeState() const
{
    if (m_state == Aborted)
        return Aborted;
    if (m_state == Neutralizing
        && m_neutralizedCount + m_failedNeutralizationsCount + m_withoutResultIds.size() < m_threatsCount)
        return Neutralizing;
    switch (m_daemonState) {
    case fc::SCAN_STATE_PENDING:
        return Waiting;
    case fc::SCAN_STATE_RUNNING:
        return Running;
    case fc::SCAN_STATE_FINISHING:
        return Summarizing;
    case fc::SCAN_STATE_FINISHED:
        if (m_finalStatus != ov::EC_OK && m_finalStatus != ov::EC_INTERRUPTED_BY_USER)
            return Failed;
        if (everythingSkipped())
            return Failed;
        if (m_threatsCount + m_failedReportsCount != m_threatReportsCount)
            return Summarizing; // reports still wait for the threat list
        // A report that failed for good is a threat found and not acted on.
        if (m_neutralizedCount >= m_threatsCount)
            return m_failedReportsCount > 0 ? NeutralizationFailed : Completed;
        return m_failedNeutralizationsCount > 0 ? NeutralizationFailed : FinishedWithThreats;
    }
    return m_state;
}

void ScanningModel::setState(ModelState state)
{
    if (state == m_state) {
        updateStatusText();
        return;
    }
    m_state = state;
    updateStatusText();
    emit scanStateChanged(m_taskId);
}

void ScanningModel::updateStatusText()
{
    switch (m_state) {
    case Waiting:
        m_statusText = tr("%1 waiting for start").arg(m_typeText);
        break;
    case Running:
        m_statusText = m_traverseDone ? tr("%1 - %2%").arg(m_typeText, QString::number(m_percent))
                                      : tr("%1 started…").arg(m_typeText);
        break;
    case Summarizing:
        m_statusText = tr("%1 - summarizing…").arg(m_typeText);
        break;
    case Aborted:
        m_statusText = tr("%1 aborted").arg(m_typeText);
        break;
    case FinishedWithThreats:
    case Completed:
    case Neutralizing:
    case NeutralizationFailed:
    case Failed:
        if (m_finalStatus == ov::EC_INTERRUPTED_BY_USER)
            m_statusText = tr("%1 stopped").arg(m_typeText);
        else if (m_finalStatus != ov::EC_OK || everythingSkipped())
            m_statusText = tr("%1 failed").arg(m_typeText);
        else
            m_statusText = tr("%1 completed").arg(m_typeText);
        break;
    }
}
