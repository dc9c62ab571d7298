// The file-check stand-in: scan tasks, their records and reports.
#include "standin/fcheck/fcheckstandin.h"

#include "standin/fcheck/fcheckscantask.h"
#include "standin/fcheck/fcheckstandin_p.h"
#include "standin/fcheck/testthreats.h"
#include "standin/standinconnection.h"
#include "standin/standincontext.h"
#include "standin/standinlog.h"

#include <QFile>
#include <QTimer>

#include <unistd.h>

namespace orv {

using namespace fcheck;

namespace {

// Reports of errors and clean objects wait for the subscriber's next record;
// this many make one go out at once.
constexpr int kMaxPendingReports = 256;
// Progress records are never sent more often than this.
constexpr int kMinProgressIntervalMs = 10;

} // namespace

// Registers the task in m_tasks without starting it, so that a caller can post an answer naming
// the id before launch() brings the first record. The uid goes into the details as the origin,
// while who is the identity handed to the walk and the scan. The two may differ, as they do in
// startForeignTask().
FcheckScanTask* FcheckStandin::createTask(const fc::ScanRequest& request, uid_t uid, const AccessIdentity& who)
{
    fc::ScanDetails details;
    details.set_origin(request.origin());
    details.set_origin_pid(request.origin_pid());
    details.set_origin_uid(uid);
    details.set_enqueue_time(quint64(now()));
    if (request.has_comment())
        details.set_comment(request.comment());
    auto* task = new FcheckScanTask(++m_lastTaskId, request, details, who, this);
    // The pace must be handed over here, since setScanPace() reaches only tasks that are already
    // in m_tasks.
    task->setPace(m_pace);
    // The stand-in's own quarantine stores hold the threats it took away: a
    // scan of a home folder must not find them again.
    noteStore(m_quarantineDirOverride);
    noteStore(quarantineDirFor(who.uid));
    if (ensureDatabases()) {
        // Entries carry the directory they were stored in, which need not be one of the two noted
        // above, so the recorded directories are noted as well.
        for (const qint64 fileId : m_quarantine->fileIds())
            noteStore(QFile::decodeName(QByteArray::fromStdString(m_quarantine->entry(fileId)->quarantine_dir())));
    }
    // The filter looks into m_stores at each call instead of copying it, so a store noted later is
    // passed over by walks already under way. Device and inode identify a directory whatever path
    // leads to it.
    task->setPassOver([this](quint64 dev, quint64 ino) { return m_stores.contains({dev, ino}); });
    connect(task, &FcheckScanTask::stateChanged, this, &FcheckStandin::onTaskState);
    connect(task, &FcheckScanTask::objectScanned, this, &FcheckStandin::onObjectScanned);
    m_tasks.insert(task->id(), task);
    return task;
}

// Announces the pending state before start(), which puts off running to a later turn of the event
// loop, so the pending record is posted ahead of the running one.
void FcheckStandin::launch(FcheckScanTask* task)
{
    for (const auto& [clientId, subscriber] : m_clients) {
        if (subscriber->scanInfo)
            sendTaskRecord(subscriber.get(), task, fc::SCAN_STATE_PENDING);
    }
    task->start();
}

void FcheckStandin::onStartScan(Client* c, StandinConnection* connection, const fc::ClientMessage& request)
{
    fc::ServerMessage answer = answerTo(request, Tag::START_SCAN_RESPONSE);
    const int refused = faults().takeError(tagName(Tag::START_SCAN_RESPONSE), connection->id());
    if (refused || !request.has_scan_request()) {
        setError(&answer, refused ? refused : int(ov::EC_INVALID_ARGUMENT),
                 refused ? QString() : QStringLiteral("no scan request"));
        post([this, id = c->id, answer] { sendTo(id, answer); });
        return;
    }
    FcheckScanTask* task = createTask(request.scan_request(), c->identity.uid, c->identity);
    answer.set_task_id(task->id());
    // The requester learns the task before its first record.
    post([this, id = c->id, answer] { sendTo(id, answer); });
    launch(task);
}

// Starts a scan that no client asked for. The pid and the scanning identity are those of this
// process, but the origin user is 0, so a client with another uid that wants to interrupt it has
// to pass checkPrivilege() when there is a context.
quint32 FcheckStandin::startForeignTask(const QList<QByteArray>& paths, int cxscanType)
{
    fc::ScanRequest request;
    request.set_origin(ov::APP_CXSCAN);
    request.set_origin_pid(quint32(::getpid()));
    for (const QByteArray& path : paths)
        request.add_included_path(path.constData(), size_t(path.size()));
    // The type counts from 1 and the table from 0: type 2 takes kCxscanTypes[1]. Outside 1 to 4
    // the request keeps no comment, and createTask() then copies none into the details.
    if (cxscanType >= 1 && cxscanType <= 4)
        request.set_comment(
            QStringLiteral("{\"type\":\"%1\"}").arg(QLatin1String(kCxscanTypes[cxscanType - 1])).toStdString());
    FcheckScanTask* task = createTask(request, 0, AccessIdentity::ofProcess());
    launch(task);
    return task->id();
}

// Decides first and acts last. The branches settle the answer and clear task where it must be left
// alone. The call of interrupt() comes after the answer is posted because it emits a state change
// at once, whose records would otherwise go ahead of the answer.
void FcheckStandin::onInterruptScan(Client* c, const fc::ClientMessage& request)
{
    fc::ServerMessage answer = answerTo(request, Tag::INTERRUPT_SCAN_RESPONSE);
    answer.set_task_id(request.task_id());
    FcheckScanTask* task = m_tasks.value(request.task_id());
    const int injected = faults().takeError(tagName(Tag::INTERRUPT_SCAN_RESPONSE), c->id);
    if (injected) {
        setError(&answer, injected);
    } else if (!task) {
        setError(&answer, ov::EC_RECORD_NOT_FOUND, QStringLiteral("no such task"));
    } else if (task->state() == fc::SCAN_STATE_FINISHING || task->isFinished()) {
        // interrupt() ignores a task in this state, so the client is told instead of getting a
        // success without effect.
        setError(&answer, ov::EC_INVALID_STATE, QStringLiteral("the task has ended"));
        task = nullptr;
    } else if (task->details().origin_uid() != c->identity.uid && context()) {
        // Another user's task: only with the administrator's token.
        if (const int refused = context()->checkPrivilege(request)) {
            setError(&answer, refused);
            task = nullptr;
        }
    }
    post([this, id = c->id, answer] { sendTo(id, answer); });
    // The branch for an injected error leaves task set, so the error has to be tested here too.
    if (task && !injected)
        task->interrupt();
}

void FcheckStandin::onSubscribeToScanInfo(Client* c, const fc::ClientMessage& request)
{
    c->scanInfo = true;
    c->options = request.info_options();
    c->pendingReports.clear();
    // An interval of 3 ms is raised to 10. With 0 there are no periodic records, only those for
    // state changes, threats and full queues.
    const int interval = int(c->options.progress_interval_ms());
    if (interval > 0)
        c->progressTimer->start(qMax(interval, kMinProgressIntervalMs));
    else
        c->progressTimer->stop();
}

fc::ScanInfo FcheckStandin::scanInfo(const FcheckScanTask* task, fc::ScanState state) const
{
    fc::ScanInfo info;
    info.set_task_id(task->id());
    info.set_state(state);
    // Every record is complete in itself: a subscriber that came late learns
    // who started the task from any of them.
    *info.mutable_details() = task->details();
    *info.mutable_progress() = task->progress();
    return info;
}

void FcheckStandin::sendTaskRecord(Client* c, const FcheckScanTask* task, fc::ScanState state, bool withResult)
{
    fc::ServerMessage message;
    message.set_tag(Tag::SCAN_INFO_NOTIFICATION);
    fc::ScanInfo* info = message.add_info();
    *info = scanInfo(task, state);
    if (withResult)
        *info->mutable_result() = task->result();
    // take() also removes the list, so a report travels in one record only, whichever is sent next
    // for this task.
    for (const fc::ScanInfoReport& report : c->pendingReports.take(task->id()))
        *info->add_report() = report;
    // The message is captured by value and the client by id, because the gate may keep the send
    // until the client has gone. A delayed record shows the task as it was when the record was
    // built.
    post([this, id = c->id, message] { sendTo(id, message); });
}

void FcheckStandin::sendProgress(Client* c)
{
    fc::ServerMessage message;
    message.set_tag(Tag::SCAN_INFO_NOTIFICATION);
    for (const FcheckScanTask* task : qAsConst(m_tasks)) {
        if (task->state() != fc::SCAN_STATE_RUNNING)
            continue;
        fc::ScanInfo* info = message.add_info();
        *info = scanInfo(task, fc::SCAN_STATE_RUNNING);
        for (const fc::ScanInfoReport& report : c->pendingReports.take(task->id()))
            *info->add_report() = report;
    }
    if (message.info_size() > 0)
        post([this, id = c->id, message] { sendTo(id, message); });
}

void FcheckStandin::onTaskState(FcheckScanTask* task)
{
    qCDebug(lcStandin()).noquote() << name() << "task" << task->id()
                                   << QString::fromStdString(fc::ScanState_Name(task->state()));
    for (const auto& [clientId, subscriber] : m_clients) {
        if (subscriber->scanInfo)
            sendTaskRecord(subscriber.get(), task, task->state(), task->isFinished());
    }
    if (task->isFinished()) {
        for (const auto& [clientId, subscriber] : m_clients)
            subscriber->pendingReports.remove(task->id());
    }
}

void FcheckStandin::onObjectScanned(FcheckScanTask* task, const TestThreatVerdict& verdict,
                                    const QByteArray& linkedPath)
{
    auto queue = [&](bool (fc::ScanInfoOptions::*wanted)() const, const fc::ScanInfoReport& report) {
        for (const auto& [clientId, subscriber] : m_clients) {
            if (!subscriber->scanInfo || !(subscriber->options.*wanted)())
                continue;
            QList<fc::ScanInfoReport>& pending = subscriber->pendingReports[task->id()];
            pending.append(report);
            // The 256th report goes out at once, while up to 255 wait for a progress tick, a state
            // change or a threat. The reference pending must not be used after the call, which
            // takes the list out of pendingReports.
            if (pending.size() >= kMaxPendingReports)
                sendTaskRecord(subscriber.get(), task, task->state());
        }
    };
    fc::ScanInfoReport report;
    *report.mutable_scanreport() = verdict.report;
    if (verdict.failed()) {
        queue(&fc::ScanInfoOptions::report_errors, report);
        return;
    }
    if (!verdict.infected) {
        queue(&fc::ScanInfoOptions::report_clean, report);
        return;
    }

    // A threat: its rows first, then the report, then the notification.
    const QByteArray object = QByteArray::fromStdString(verdict.report.object());
    qint64 threatId = ensureDatabases() ? m_threats->activeThreatFor(object) : 0;
    HistoryRow row;
    row.moment = now();
    row.origin = task->details().origin();
    row.taskId = task->id();
    row.event = threatId ? ThreatEvent::Other : ThreatEvent::Detected;
    row.report = verdict.report;
    row.threatId = threatId;
    // For a new threat, threatId goes in as 0, the flag is true and the id comes back through the
    // pointer. For a known threat, say id 7, the event is Other and the flag is false.
    const qint64 historyId = m_threats->isOpen()
                                 ? writeHistory(row, threatId == 0, userName(task->details().origin_uid()), &threatId)
                                 : 0;
    if (historyId == 0) {
        // Not recorded, so not actionable: the object counts as not scanned.
        report.mutable_scanreport()->set_error(ov::SE_UNEXPECTED_ERROR);
        queue(&fc::ScanInfoOptions::report_errors, report);
        return;
    }
    // What an action on the threat is to change: the file scanned, by the
    // latest detection.
    if (!linkedPath.isEmpty())
        m_linkedPaths.insert(threatId, linkedPath);
    else
        m_linkedPaths.remove(threatId);
    report.set_threat_id(threatId);
    // Threat reports do not wait for the queue to fill. Appending before sending keeps them behind
    // the clean and error reports already waiting, so the record lists objects in the order they
    // were scanned.
    for (const auto& [clientId, subscriber] : m_clients) {
        if (!subscriber->scanInfo || !subscriber->options.report_threats())
            continue;
        subscriber->pendingReports[task->id()].append(report);
        sendTaskRecord(subscriber.get(), task, task->state());
    }
    notifyHistory(historyId);
}

} // namespace orv
