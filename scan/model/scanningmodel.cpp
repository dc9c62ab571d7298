/*
 * Follows one scan from the daemon's notifications to its end and through later rounds of
 * neutralisation. onScanInfoNotification() takes in progress, reports and the result, while other
 * calls bring what the threat list says about a threat; report and confirmation may come in either
 * order and meet in m_known under the threat id. change() keeps the counters in step with an
 * edited entry, and update() then derives the state from them, announces differences and runs the
 * wait timer. An edit therefore needs change() first and update() after it; an abort sets its
 * state directly.
 */
#include "scan/model/scanningmodel.h"

#include "core/logging.h"
#include "core/scantask.h"
#include "core/useraccount.h"

#include "application.pb.h"

#include <QHash>
#include <QLocale>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>

#include <unistd.h>

namespace {

// Keeps the low 32 bits only: 4294967297 becomes second 1 of the epoch.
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
    , m_confirmationTimer(new QTimer(this))
{
    // Fires once after a quiet interval, because update() starts it anew while something is
    // awaited.
    m_confirmationTimer->setSingleShot(true);
    m_confirmationTimer->setInterval(kConfirmationWait);
    connect(m_confirmationTimer, &QTimer::timeout, this, &ScanningModel::giveUp);
    // The text follows the model while its state stays the same, from the
    // first moment on.
    updateStatusText();
}

ScanningModel::~ScanningModel() = default;

bool ScanningModel::isFinished() const
{
    // Relies on the declaration order of ModelState: an enumerator placed between these two would
    // count as finished.
    return m_state >= FinishedWithThreats && m_state <= Failed;
}

int ScanningModel::progress() const
{
    // The raw figure may pass 100: 30 files scanned of 20 to scan is stored as 150 and returned
    // here as 100.
    return qBound(0, m_percent, 100);
}

std::chrono::milliseconds ScanningModel::confirmationWait() const
{
    return m_confirmationTimer->intervalAsDuration();
}

void ScanningModel::setConfirmationWait(std::chrono::milliseconds wait)
{
    m_confirmationTimer->setInterval(wait);
}

ThreatsList ScanningModel::actionableThreats() const
{
    ThreatsList threats;
    // Walks the report order, so the list comes out in the order the daemon reported. The lookup
    // needs no end check: an id listed here belongs to a reported entry, and those are not erased.
    for (const qlonglong threatId : m_reportOrder) {
        const auto threat = m_known.constFind(threatId);
        if (threat->confirmed && threat->fate != Fate::Neutralized)
            threats.append(threat->item);
    }
    return threats;
}

QString ScanningModel::userName(uint uid)
{
    auto& names = accountNames();
    auto it = names.find(uid);
    if (it == names.end()) {
        const std::optional<orv::UserAccount> account = orv::lookupUserAccount(uid_t(uid));
        // A failed lookup is cached too, as an empty optional, so an unknown uid does not query
        // the account database again.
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

// Empty until the result has brought an end time; 90 seconds give 90000 ms and "00:01:30".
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
    // A finished scan takes no more information, so its counts and end time stay as they were.
    if (isFinished())
        return;
    if (info.has_progress())
        applyProgress(info.progress());
    for (const fc::ScanInfoReport& report : info.report()) {
        if (report.has_threat_id()) {
            addThreatReport(report);
        } else {
            // A report without a threat id stands for a skipped object; everythingSkipped()
            // compares this count with the scanned files.
            ++m_skippedCount;
            m_skippedItems.append(QSharedPointer<SkippedItem>::create(report.scanreport()));
        }
    }
    // After the reports: a threat reported with the first details is still
    // owned by the program's own user.
    if (info.has_details())
        applyDetails(info.details());
    // The final status must be stored before update() below, because computeState() reads it as
    // soon as the daemon's state is FINISHED.
    if (info.has_result()) {
        m_endTime = fromLow32Seconds(info.result().stop_time());
        m_finalStatus = info.result().final_status();
    }
    m_daemonState = info.state();
    if (m_daemonState == fc::SCAN_STATE_FINISHED) {
        // Every report is in: a confirmation still without one is another
        // task's business.
        for (auto it = m_known.begin(); it != m_known.end();) {
            // Erasing the others without change() leaves the counters right, since count() ignores
            // entries that were not reported.
            if (it->reported) {
                ++it;
                continue;
            }
            qCDebug(lcScanner) << "Scan [" << m_taskId << "]: threat" << it.key() << "was not reported by it";
            it = m_known.erase(it);
        }
    }
    update();
}

void ScanningModel::applyProgress(const fc::ScanProgress& progress)
{
    if (progress.has_scanning_now())
        m_currentObject = QString::fromUtf8(progress.scanning_now().c_str());
    m_scannedCount = int(quint32(progress.files_scanned()));
    // The flag keeps its last value when a message omits it. Until it is set the percentage is
    // left alone.
    if (progress.has_traverse_done())
        m_traverseDone = progress.traverse_done();
    if (m_traverseDone) {
        const quint64 toScan = progress.files_to_scan();
        // 50 scanned of 200 gives 25; an empty total gives 0 instead of a division by zero.
        const quint64 percent = toScan == 0 ? 0 : progress.files_scanned() * 100 / toScan;
        m_percent = int(qMin<quint64>(percent, INT_MAX));
    }
}

void ScanningModel::applyDetails(const fc::ScanDetails& details)
{
    if (details.has_comment()) {
        // The comment is the type name that the scan request carried, read back here. An unknown
        // one leaves text and icon unchanged.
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
    // Counted from the moment of queueing, so the elapsed time includes any wait before the start.
    m_startTime = fromLow32Seconds(details.enqueue_time());
    m_initiatorUid = details.origin_uid();
    m_initiatorText = tr("Initiated by %1").arg(userName(m_initiatorUid));
}

void ScanningModel::addThreatReport(const fc::ScanInfoReport& report)
{
    // Counts repeated reports as well, unlike m_threatsCount, which counts a threat once.
    ++m_threatReportsCount;
    // The same threat reached again (a folder and a file in it, say) is the
    // same threat: one count, one request.
    if (m_known.value(report.threat_id()).reported)
        return;
    // A provisional item, built from the report alone, that stands in until the threat list's own
    // item arrives.
    ThreatHistoryRecord record;
    record.setMoment(QDateTime::currentDateTime());
    record.setOrigin(ov::APP_LINUX_GUI);
    record.setTaskId(quint32(m_taskId));
    record.setEvent(ThreatDetected);
    record.setScanReport(report.scanreport());
    record.setNeutralized(false);
    record.setErrorCode(ov::EC_OK);
    const auto threat = ThreatPtr::create(report.threat_id(), initiator(), record, record);
    // If the confirmation came first, its item is kept and put in the list; the signal below still
    // carries the new one.
    change(report.threat_id(), [&](KnownThreat& known) {
        known.reported = true;
        if (!known.item)
            known.item = threat;
        // The size before the append is the slot the item is about to get; change() later uses it
        // to replace the item in place.
        known.index = m_threats.size();
        m_threats.append(known.item);
    });
    m_reportOrder.append(report.threat_id());
    // Emitted once the entry is complete, so a directly connected slot that calls back finds the
    // threat as reported.
    emit reportThreatRequest(uint(m_taskId), threat);
}

// --- threat events ----------------------------------------------------------------

void ScanningModel::raiseFate(KnownThreat& threat, Fate fate)
{
    // Moves only towards later enumerators of Fate, so a result arriving out of order cannot pull
    // a threat back.
    threat.fate = qMax(threat.fate, fate);
}

// Takes the threat's old share out of the counters, applies the edit, and adds the new share. A
// confirmed threat going from Open to Neutralized thus lowers m_openCount by one and raises
// m_neutralizedCount by one. An unknown id gets a fresh entry, so callers that must not create one
// check first.
template <typename Change>
void ScanningModel::change(qlonglong threatId, Change change)
{
    KnownThreat& threat = m_known[threatId];
    count(threat, -1);
    change(threat);
    count(threat, +1);
    if (threat.index >= 0)
        m_threats[threat.index] = threat.item;
}

// Adds or removes one threat's share in the counters. The tests read nothing but the threat
// itself; a test on other state could give different answers for -1 and +1 and make the counters
// drift.
void ScanningModel::count(const KnownThreat& threat, int sign)
{
    // Only what this scan reported is its own.
    if (!threat.reported)
        return;
    m_threatsCount += sign;
    if (threat.fate == Fate::Neutralized)
        m_neutralizedCount += sign;
    else if (threat.fate == Fate::ActionFailed)
        m_failedNeutralizationsCount += sign;
    if (threat.reportFailed && !threat.confirmed)
        m_failedReportsCount += sign;
    if (!threat.settled())
        m_unsettledCount += sign;
    // While this count is above zero, computeState() holds the scan in Neutralizing.
    if (threat.inRound && threat.fate == Fate::Open && !threat.withoutResult)
        m_awaitedCount += sign;
    if (threat.confirmed && threat.fate == Fate::Open)
        m_openCount += sign;
    if (threat.resultGivenUp && threat.fate == Fate::Open)
        m_givenUpResultsCount += sign;
}

void ScanningModel::addThreat(const ThreatPtr& threat)
{
    if (!threat)
        return;
    // Its report may still come while the daemon scans; afterwards it
    // cannot.
    if (!m_known.contains(threat->threatId()) && (isFinished() || m_daemonState == fc::SCAN_STATE_FINISHED)) {
        qCDebug(lcScanner) << "Scan [" << m_taskId << "]: threat" << threat->threatId() << "was not reported by it";
        return;
    }
    // May create an entry before the daemon's report is in; it counts for nothing until
    // addThreatReport() marks it as reported.
    change(threat->threatId(), [&](KnownThreat& known) {
        known.confirmed = true;
        // Replaces the provisional item; change() copies the new one into the visible list.
        known.item = threat;
        // Already acted on (found again after an action, or acted on at
        // once).
        if (threat->isNeutralized())
            raiseFate(known, Fate::Neutralized);
        else if (!threat->lastEventIsDetection() && threat->lastErrorCode() != ov::EC_OK)
            raiseFate(known, Fate::ActionFailed);
    });
    update();
}

void ScanningModel::addFailedReportThreat(qlonglong threatId)
{
    // A report never made.
    if (!m_known.value(threatId).reported)
        return;
    // A later confirmation takes the threat out of the failed reports again, since count() wants
    // it unconfirmed.
    change(threatId, [](KnownThreat& known) { known.reportFailed = true; });
    update();
}

void ScanningModel::addNeutralizedThreat(qlonglong threatId, ov::ErrorCode ec)
{
    // The manager hands a result to all its models, so ids unknown to this scan are normal here.
    if (!m_known.contains(threatId))
        return;
    change(threatId, [ec](KnownThreat& known) {
        raiseFate(known, ec == ov::EC_OK ? Fate::Neutralized : Fate::ActionFailed);
        // A late result replaces the earlier note that none would come.
        known.withoutResult = false;
    });
    update();
}

void ScanningModel::addThreatWithoutResult(qlonglong threatId)
{
    const auto it = m_known.constFind(threatId);
    // Outside a round nobody waits; a failed threat is settled already.
    if (m_state != Neutralizing || it == m_known.cend() || !it->inRound || it->fate != Fate::Open)
        return;
    change(threatId, [](KnownThreat& known) { known.withoutResult = true; });
    update();
}

void ScanningModel::giveUp()
{
    // The two waits cannot hold together, as they ask for different values of m_state.
    if (waitsForConfirmations())
        giveUpConfirmations();
    else if (waitsForResults())
        giveUpResults();
}

void ScanningModel::giveUpConfirmations()
{
    for (const qlonglong threatId : qAsConst(m_reportOrder)) {
        if (m_known.value(threatId).settled())
            continue;
        change(threatId, [](KnownThreat& known) { known.givenUp = true; });
        qCWarning(lcScanner) << "Scan [" << m_taskId << "]: threat" << threatId
                             << "was never confirmed by the threat list; the scan ends without it";
    }
    // Called once after the loop, so the state is judged with all the threats marked and not after
    // each one.
    update();
}

void ScanningModel::giveUpResults()
{
    // The threat list gave up on a history row, or the daemon never wrote
    // it: the round ends with what is known, and a late result still
    // counts.
    for (const qlonglong threatId : qAsConst(m_reportOrder)) {
        const KnownThreat known = m_known.value(threatId);
        if (!known.inRound || known.fate != Fate::Open || known.withoutResult)
            continue;
        // The first flag ends the wait for this threat. The second makes computeState() answer
        // NeutralizationFailed while the threat stays open; addThreatWithoutResult() sets the
        // first alone.
        change(threatId, [](KnownThreat& threat) {
            threat.withoutResult = true;
            threat.resultGivenUp = true;
        });
        qCWarning(lcScanner) << "Scan [" << m_taskId << "]: threat" << threatId
                             << "got no result of its neutralisation; the scan ends without it";
    }
    update();
}

// --- the user's requests and the manager's abort ----------------------------------

void ScanningModel::onNeutralizeScanRequest(ov::ThreatOp defaultOp)
{
    if (m_state != FinishedWithThreats && m_state != NeutralizationFailed && m_state != Failed) {
        // Only so that the card refreshes its buttons.
        emit scanStateChanged(m_taskId);
        return;
    }
    // Every confirmed threat not neutralised is asked again; those still
    // open are waited for.
    for (const qlonglong threatId : qAsConst(m_reportOrder)) {
        change(threatId, [defaultOp](KnownThreat& known) {
            // Clears what the previous round left, also on threats that take no part in this one.
            known.inRound = known.withoutResult = known.resultGivenUp = false;
            if (!known.confirmed || known.fate == Fate::Neutralized)
                return;
            // No operation of its own and none given: nothing can be done.
            if (defaultOp == ov::THREAT_OP_REPORT && known.item->op() == ov::THREAT_OP_REPORT)
                raiseFate(known, Fate::ActionFailed);
            // A threat whose action failed before is sent again but not waited for; a success can
            // still raise its fate.
            known.inRound = known.fate == Fate::Open;
        });
    }
    const ThreatsList threats = actionableThreats();
    // The state changes before the request goes out, because addThreatWithoutResult() ignores news
    // outside Neutralizing and an answer may come during the emission.
    setState(Neutralizing);
    emit neutralizeThreatsRequest(threats, defaultOp);
    // When nothing is waited for no result will come: settle now.
    update();
}

void ScanningModel::onInterruptScanRequest()
{
    emit interruptScanRequest(uint(m_taskId));
}

void ScanningModel::onCloseScanRequest()
{
    // The manager lets go of the model during this emission; its pointers delete through
    // deleteLater, so the object outlasts the call.
    emit removeScanRequest(uint(m_taskId));
}

void ScanningModel::abortScan(qlonglong newTaskId)
{
    if (m_state == Aborted)
        return;
    // Sent under the old id, the one the daemon knows, and therefore before m_taskId changes.
    if (m_state == Waiting || m_state == Running)
        emit interruptScanRequest(uint(m_taskId));
    // The manager has already filed the model under the new id, so the signals below find it
    // there.
    m_taskId = newTaskId;
    m_confirmationTimer->stop();
    // Reports never confirmed stay threats of the task.
    emit scanProgressChanged(m_taskId);
    // Set directly; from here on computeState() keeps Aborted whatever news comes in.
    setState(Aborted);
}

// --- state --------------------------------------------------------------------------

bool ScanningModel::everythingSkipped() const
{
    // Holds for 0 == 0 too: a scan that ends with EC_OK and counted no file is Failed.
    return m_finalStatus == ov::EC_OK && m_skippedCount == m_scannedCount;
}

ScanningModel::ModelState ScanningModel::computeState() const
{
    if (m_state == Aborted)
        return Aborted;
    // Asked before the daemon's state, which is normally FINISHED by the time a round runs and
    // would end it at once.
    if (m_state == Neutralizing && m_awaitedCount > 0)
        return Neutralizing;
    switch (m_daemonState) {
    case fc::SCAN_STATE_PENDING:
        return Waiting;
    case fc::SCAN_STATE_RUNNING:
        return Running;
    case fc::SCAN_STATE_FINISHING:
        return Summarizing;
    case fc::SCAN_STATE_FINISHED:
        // A stop by the user is not a failure; the threats found so far still decide the state.
        if (m_finalStatus != ov::EC_OK && m_finalStatus != ov::EC_INTERRUPTED_BY_USER)
            return Failed;
        if (everythingSkipped())
            return Failed;
        // Reports still wait for the threat list; once finished, the scan
        // has stopped waiting.
        if (m_unsettledCount > 0 && !isFinished())
            return Summarizing;
        // No threats gives 0 >= 0 and Completed. With three threats, two neutralized and one
        // confirmed but open, the scan falls through to FinishedWithThreats; if that third action
        // failed, it becomes NeutralizationFailed.
        if (m_neutralizedCount >= m_threatsCount)
            return Completed;
        // The rest was never confirmed (not acted on), or its neutralisation
        // gave no result in time.
        if (m_failedNeutralizationsCount > 0 || m_openCount == 0 || m_givenUpResultsCount > 0)
            return NeutralizationFailed;
        return FinishedWithThreats;
    }
    return m_state;
}

void ScanningModel::update()
{
    const int figures[4] = {m_threatsCount, m_neutralizedCount, m_failedNeutralizationsCount, m_failedReportsCount};
    if (!std::equal(std::begin(figures), std::end(figures), std::begin(m_shownFigures))) {
        // Stored before the signal, so a slot that leads back here does not announce the same
        // figures twice.
        std::copy(std::begin(figures), std::end(figures), std::begin(m_shownFigures));
        emit scanProgressChanged(m_taskId);
    }
    // Must come before the timer decision, because both wait tests read the new state.
    setState(computeState());
    // The wait starts again with every piece of news.
    if (waitsForConfirmations() || waitsForResults())
        m_confirmationTimer->start();
    else
        m_confirmationTimer->stop();
}

bool ScanningModel::waitsForConfirmations() const
{
    // Summarizing also covers the daemon's own FINISHING phase, when no confirmation is overdue
    // yet; hence the second test.
    return m_state == Summarizing && m_daemonState == fc::SCAN_STATE_FINISHED;
}

bool ScanningModel::waitsForResults() const
{
    return m_state == Neutralizing && m_awaitedCount > 0;
}

void ScanningModel::setState(ModelState state)
{
    if (state == m_state) {
        // The percentage or scan type may have changed within the same state, so the text is
        // renewed without a signal.
        updateStatusText();
        return;
    }
    m_state = state;
    // Renewed before the signal, so listeners read the text of the new state.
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
        // These states share their wording: it follows the final status and the skipped files, so
        // a scan that found threats still reads as completed.
        if (m_finalStatus == ov::EC_INTERRUPTED_BY_USER)
            m_statusText = tr("%1 stopped").arg(m_typeText);
        else if (m_finalStatus != ov::EC_OK || everythingSkipped())
            m_statusText = tr("%1 failed").arg(m_typeText);
        else
            m_statusText = tr("%1 completed").arg(m_typeText);
        break;
    }
}
