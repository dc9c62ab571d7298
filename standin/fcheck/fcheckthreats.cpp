// The file-check stand-in: threat and quarantine operations, and the history
// and faults around them.
#include "standin/fcheck/fcheckstandin.h"

#include "standin/fcheck/fcheckstandin_p.h"
#include "standin/fcheck/testthreats.h"
#include "standin/fcheck/treewalker.h"
#include "standin/standinlog.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

using namespace fcheck;

namespace {

// The error code for a file that could not be looked at again.
ov::ErrorCode codeOfScanError(ov::ScanError error)
{
    // Called once a scan has failed, so each branch returns an error code. A scan error without a
    // case of its own becomes EC_IO_ERROR.
    switch (error) {
    case ov::SE_FILE_NOT_FOUND:
        return ov::EC_NO_SUCH_ENTRY;
    case ov::SE_NO_ACCESS:
        return ov::EC_PERMISSION_DENIED;
    case ov::SE_FILE_NOT_REGULAR:
        return ov::EC_NOT_A_REGULAR_FILE;
    default:
        return ov::EC_IO_ERROR;
    }
}

// Gives the event for an action that was made to fail and so never reached performThreatOp, which
// sets the event itself otherwise. A combined action is filed under its first attempt:
// CURE_OR_QUARANTINE gives Cured here, while a real run that falls back to isolation gives
// Quarantined.
ThreatEvent eventOf(ov::ThreatOp op)
{
    switch (op) {
    case ov::THREAT_OP_CURE:
    case ov::THREAT_OP_CURE_OR_QUARANTINE:
    case ov::THREAT_OP_CURE_OR_DELETE:
        return ThreatEvent::Cured;
    case ov::THREAT_OP_QUARANTINE:
        return ThreatEvent::Quarantined;
    case ov::THREAT_OP_DELETE:
        return ThreatEvent::Deleted;
    default:
        return ThreatEvent::Ignored;
    }
}

// Where the isolated file of a quarantine entry lies.
QByteArray storedPathOf(const ov::QEntry& entry)
{
    // Must match the name quarantineFile gives the file when it moves it: directory "/q" and entry
    // id "ab-12" give "/q/ab-12".
    return QByteArray::fromStdString(entry.quarantine_dir()) + '/' + QByteArray::fromStdString(entry.entry_id());
}

// Takes the entry as an argument instead of looking it up, so that an entry whose row has just
// been removed can still be named in a notification.
fc::QEntryId entryIdOf(qint64 fileId, const ov::QEntry& entry)
{
    fc::QEntryId id;
    id.set_file_id(fileId);
    id.set_entry_id(entry.entry_id());
    id.set_chunk_id(entry.chunk_id());
    return id;
}

} // namespace

// --- threats -------------------------------------------------------------------

qint64 FcheckStandin::writeHistory(const HistoryRow& row, bool newThreat, const QString& owner, qint64* threatId)
{
    // A negative delay means that no fault is armed. Zero is an armed fault with no added delay.
    const bool early = m_notifyEarlyMs >= 0;
    if (early) {
        // Has to come before the insert, since it applies to the next commit. Disarming at once
        // limits the fault to this single row.
        m_threats->deferNextCommit(m_notifyEarlyMs);
        m_notifyEarlyMs = -1;
    }
    qint64 historyId = 0;
    if (newThreat) {
        // A new threat gets its threat id and its first history row together. In the other branch
        // row.threatId already names the threat, and owner and *threatId are left alone.
        const ThreatDatabase::Written written = m_threats->addThreat(owner, row);
        *threatId = written.threatId;
        historyId = written.historyId;
    } else {
        historyId = m_threats->addHistory(row);
    }
    // An id of 0 means that the row was not written, so there is nothing to announce. Callers test
    // the returned id in the same way.
    if (early && historyId) {
        // The injected fault: announced while the row is still uncommitted.
        qCInfo(lcStandin()).noquote() << name() << "notifies history id" << historyId << "before its commit";
        // Goes past the gate, which would otherwise hold the message until the transaction ends.
        // The caller's later notifyHistory does not repeat it, because sendHistory has already
        // raised each subscriber's mark to this id.
        sendHistory(historyId);
    }
    return historyId;
}

void FcheckStandin::notifyHistory(qint64 historyId)
{
    // The subscribers are looked up when the message leaves, not now, so a client that goes away
    // while the gate is closed is simply not found.
    post([this, historyId] { sendHistory(historyId); });
}

void FcheckStandin::sendHistory(qint64 historyId)
{
    fc::ServerMessage message;
    message.set_tag(Tag::THREATS_NOTIFICATION);
    message.set_history_id(historyId);
    for (const auto& [clientId, subscriber] : m_clients) {
        // Once each, ascending, above what the subscriber was given.
        if (!subscriber->threats || subscriber->notifiedHistoryId >= historyId)
            continue;
        // Example: a subscriber whose mark is 7 is skipped for row 7, gets row 8 and then has the
        // mark 8, so a second announcement of row 8 passes it by.
        subscriber->notifiedHistoryId = historyId;
        sendTo(subscriber->id, message);
    }
}

void FcheckStandin::onSubscribe(Client* c, bool threats)
{
    const Tag::ServerMessageTag confirmation = threats ? Tag::THREATS_SUBSCRIBED : Tag::QUARANTINE_SUBSCRIBED;
    // The fault is looked up under the name of the confirmation, although the client then receives
    // the alarm tag. It is settled when the request arrives, not when the answer leaves.
    const int injected = faults().takeError(tagName(confirmation), c->id);
    const bool ready = ensureDatabases();
    // Captures the connection id and not the Client pointer: the client may have disconnected by
    // the time the gate opens, which the lookup below detects.
    post([this, id = c->id, injected, ready, threats, confirmation] {
        Client* subscriber = client(id);
        if (!subscriber)
            return;
        bool& subscribed = threats ? subscriber->threats : subscriber->quarantine;
        fc::ServerMessage message;
        // Assigned in both directions: a repeated request that is refused also ends a subscription
        // the client already had.
        subscribed = !injected && ready;
        if (!subscribed) {
            message.set_tag(threats ? Tag::THREATS_ALARM : Tag::QUARANTINE_ALARM);
            // An injected error takes precedence over the failure to open the databases.
            setError(&message, injected ? injected : int(ov::EC_DB_OPEN_ERROR));
        } else if (threats) {
            // Evaluated when sent: every row up to here is committed.
            message.set_tag(confirmation);
            message.set_dbpath(m_threats->path().toStdString());
            message.set_history_id(m_threats->maxHistoryId());
            // The mark has to equal the id sent in the message. With 12 as the highest id the
            // client reads rows up to 12 itself, and row 13 is the first one notified.
            subscriber->notifiedHistoryId = m_threats->maxHistoryId();
        } else {
            message.set_tag(confirmation);
            message.set_dbpath(m_quarantine->path().toStdString());
        }
        sendTo(id, message);
    });
}

void FcheckStandin::sendAlarm(Tag::ServerMessageTag tag, ov::ErrorCode code, bool threats)
{
    // The subscriptions end inside the posted function, so the alarm keeps its place among waiting
    // messages: notifications queued before it still go out, and later ones find the subscription
    // gone.
    post([this, tag, code, threats] {
        fc::ServerMessage message;
        message.set_tag(tag);
        // With EC_OK the alarm is sent without an error field.
        if (code != ov::EC_OK)
            setError(&message, code);
        for (const auto& [clientId, subscriber] : m_clients) {
            bool& subscribed = threats ? subscriber->threats : subscriber->quarantine;
            if (!subscribed)
                continue;
            // From here on the client gets no notifications of this kind until it subscribes
            // again, and a second alarm passes it over.
            subscribed = false;
            sendTo(subscriber->id, message);
        }
    });
}

void FcheckStandin::alarmThreats(ov::ErrorCode code)
{
    sendAlarm(Tag::THREATS_ALARM, code, true);
}

void FcheckStandin::alarmQuarantine(ov::ErrorCode code)
{
    sendAlarm(Tag::QUARANTINE_ALARM, code, false);
}

// Moves the file into the requester's store first and inserts the row afterwards, so that a row
// never names a file that is not there yet. outcome.fileId stays 0 until the insert succeeds, and
// onThreatOp relies on that to tell whether there is an entry to announce or undo.
FcheckStandin::Outcome FcheckStandin::quarantineFile(const ThreatDatabase::Threat& threat, const QByteArray& path,
                                                     const AccessIdentity& who)
{
    Outcome outcome;
    outcome.event = ThreatEvent::Quarantined;
    // Set before the first step that can fail, because onThreatOp writes the report into the
    // history for failures too.
    outcome.report = threat.detectionReport;
    struct stat st;
    // Fills st while the file is still in its original place. The entry's owner, mode, size and
    // times come from it, and a later restore uses that mode.
    outcome.code = m_sandbox.checkFile(path, &outcome.what, &st);
    if (!outcome.ok())
        return outcome;
    // The store depends on who asked for the action, not on who owns the file.
    const QString dir = quarantineDirFor(who.uid);
    // The permissions are set on an existing directory as well, so the store ends up open to its
    // owner alone in either case.
    if (!QDir().mkpath(dir) || !QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        outcome.code = ov::EC_IO_ERROR;
        outcome.what = QStringLiteral("%1: cannot create the quarantine").arg(dir);
        return outcome;
    }
    // Must follow mkpath, because a store is recorded by the inode of an existing directory.
    noteStore(dir);
    // A fresh id serves as the file name in the store, so two isolated files called "a.txt" do not
    // collide. The original name survives in restore_path.
    const QString entryId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QByteArray stored = QFile::encodeName(dir) + '/' + entryId.toLatin1();
    outcome.code = m_sandbox.moveOut(path, stored, &outcome.what);
    if (!outcome.ok())
        return outcome;

    ov::QEntry entry;
    entry.set_entry_id(entryId.toStdString());
    // For example "user-1000" for uid 1000.
    entry.set_chunk_id(QByteArray("user-" + QByteArray::number(who.uid)).toStdString());
    entry.set_quarantine_dir(QFile::encodeName(dir).toStdString());
    // This is the path acted on. For a threat found through a link it is the resolved file, not
    // the reported name.
    entry.set_restore_path(path.toStdString());
    entry.set_creation_time(quint64(now()));
    *entry.mutable_report() = threat.detectionReport;
    ov::FileStat* stat = entry.mutable_stat();
    stat->set_dev(quint64(st.st_dev));
    stat->set_ino(quint64(st.st_ino));
    stat->set_size(quint64(st.st_size));
    stat->set_uid(st.st_uid);
    stat->set_gid(st.st_gid);
    stat->set_mode(st.st_mode);
    stat->set_mtime(quint64(st.st_mtime));
    stat->set_ctime(quint64(st.st_ctime));
    entry.set_detection_time(quint64(now()));
    // A stored origin that the enum does not know leaves the field unset.
    if (ov::Application_IsValid(threat.detectionOrigin))
        entry.set_origin(ov::Application(threat.detectionOrigin));
    outcome.fileId = m_quarantine->insert(entry);
    if (outcome.fileId == 0) {
        QString ignored;
        // Without a row nothing would refer to the isolated file, so it goes back to its place
        // with its old mode. The result of the move is dropped in favour of the database error,
        // which is the cause the client is told.
        m_sandbox.moveIn(stored, path, st.st_mode, &ignored);
        outcome.code = ov::EC_DB_COMMON_ERROR;
        outcome.what = m_quarantine->lastError();
    }
    return outcome;
}

void FcheckStandin::noteStore(const QString& dir)
{
    struct stat st;
    // Device and inode identify the directory however its path is spelled. A missing path or one
    // that is not a directory adds nothing, and noting a store twice has no effect.
    if (!dir.isEmpty() && ::stat(QFile::encodeName(dir).constData(), &st) == 0 && S_ISDIR(st.st_mode))
        m_stores.insert({quint64(st.st_dev), quint64(st.st_ino)});
}

QByteArray FcheckStandin::actedPath(const ThreatDatabase::Threat& threat) const
{
    // Reported under the link's name, scanned in the file it named then:
    // that file, whatever the link names now. The link itself is never
    // acted on.
    const QByteArray linked = m_linkedPaths.value(threat.id);
    // An empty value means that no link was recorded for this threat id, which leaves the reported
    // object as the path.
    return linked.isEmpty() ? QByteArray::fromStdString(threat.detectionReport.object()) : linked;
}

FcheckStandin::Outcome FcheckStandin::performThreatOp(const ThreatDatabase::Threat& threat, ov::ThreatOp op,
                                                      const AccessIdentity& who)
{
    // Resolved once, so that the cure and the fallback after it work on the same path.
    const QByteArray path = actedPath(threat);
    auto cure = [&] {
        Outcome outcome;
        outcome.event = ThreatEvent::Cured;
        outcome.report = threat.detectionReport;
        outcome.code = m_sandbox.checkFile(path, &outcome.what);
        if (!outcome.ok())
            return outcome;
        // The file may have changed since it was detected, so its present content decides whether
        // it can be cured, not the stored report. Content that is no longer infected also goes on
        // to cureFile unless the verdict calls it incurable.
        const TestThreatVerdict now = scanTestThreats(path, AccessIdentity::ofProcess());
        if (now.failed()) {
            outcome.code = codeOfScanError(now.report.error());
            outcome.what = QStringLiteral("the file cannot be read");
        } else if (now.incurable) {
            outcome.code = ov::EC_CAN_NOT_BE_CURED;
            outcome.what = QStringLiteral("the threat cannot be cured");
        } else {
            outcome.code = m_sandbox.cureFile(path, &outcome.what);
            outcome.report.set_cured(outcome.ok());
        }
        return outcome;
    };
    // Unlike the cure, this does not scan again: the file at the path is removed whatever it holds
    // now.
    auto remove = [&] {
        Outcome outcome;
        outcome.event = ThreatEvent::Deleted;
        outcome.report = threat.detectionReport;
        outcome.code = m_sandbox.removeFile(path, &outcome.what);
        outcome.report.set_cured_by_deletion(outcome.ok());
        return outcome;
    };
    switch (op) {
    case ov::THREAT_OP_CURE:
        return cure();
    case ov::THREAT_OP_QUARANTINE:
        return quarantineFile(threat, path, who);
    case ov::THREAT_OP_CURE_OR_QUARANTINE: {
        const Outcome cured = cure();
        // Isolation follows only when the threat is incurable. Any other failure, such as a file
        // that cannot be read, is returned as it is, with the event Cured.
        return cured.code == ov::EC_CAN_NOT_BE_CURED ? quarantineFile(threat, path, who) : cured;
    }
    case ov::THREAT_OP_CURE_OR_DELETE: {
        const Outcome cured = cure();
        return cured.code == ov::EC_CAN_NOT_BE_CURED ? remove() : cured;
    }
    case ov::THREAT_OP_DELETE:
        return remove();
    case ov::THREAT_OP_IGNORE:
    // An operation without a case above is treated like IGNORE: no file is touched and the outcome
    // is EC_OK. REPORT does not get here from onThreatOp, which answers it earlier.
    default: {
        Outcome outcome;
        outcome.event = ThreatEvent::Ignored;
        outcome.report = threat.detectionReport;
        return outcome;
    }
    }
}

// Works in a fixed order: check the request, act on the file, write the history row, then answer
// and notify. Refusals before the action leave no row, while an action that was tried and failed
// does.
void FcheckStandin::onThreatOp(Client* c, const fc::ClientMessage& request)
{
    fc::ServerMessage answer = answerTo(request, Tag::THREATS_OP_RESPONSE);
    auto refuse = [&](int code, const QString& what) {
        setError(&answer, code, what);
        post([this, id = c->id, answer] { sendTo(id, answer); });
    };
    if (!request.has_op() || !request.has_threat_id())
        return refuse(ov::EC_INVALID_ARGUMENT, QStringLiteral("threat_id and op are required"));
    if (!ensureDatabases())
        return refuse(ov::EC_DB_OPEN_ERROR, QString());
    const ThreatDatabase::Threat* found = m_threats->threat(request.threat_id());
    if (!found)
        return refuse(ov::EC_RECORD_NOT_FOUND, QStringLiteral("no such threat"));
    // A copy, because the pointer leads into the database object, which is written to below while
    // the threat is still needed.
    const ThreatDatabase::Threat threat = *found;
    const ov::ThreatOp op = request.op();
    // Asked for after the checks above, so a malformed request or an unknown threat does not use
    // up the fault, and before the REPORT branch, so REPORT can be made to fail as well.
    const int injected = faults().takeError(tagName(Tag::THREATS_OP_RESPONSE), c->id);
    if (op == ov::THREAT_OP_REPORT) {
        // Reporting changes nothing and writes no row.
        if (injected)
            return refuse(injected, QString());
        answer.set_op(op);
        post([this, id = c->id, answer] { sendTo(id, answer); });
        return;
    }
    // REPORT has returned by now, so it still works for a neutralised threat.
    if (threat.neutralized)
        return refuse(ov::EC_INVALID_STATE, QStringLiteral("the threat is neutralised already"));

    Outcome outcome;
    // The file stays untouched, but the failure takes the same way through the history as a real
    // one.
    if (injected) {
        outcome.code = ov::ErrorCode_IsValid(injected) ? ov::ErrorCode(injected) : ov::EC_UNEXPECTED_ERROR;
        outcome.what = QStringLiteral("failed on request");
        outcome.event = eventOf(op);
        outcome.report = threat.detectionReport;
    } else {
        outcome = performThreatOp(threat, op, c->identity);
    }
    // A failed action is history too: the agent learns of it from its row.
    HistoryRow row;
    row.threatId = threat.id;
    row.moment = now();
    // A request that does not name its origin is booked as coming from the desktop program.
    row.origin = request.has_origin() ? int(request.origin()) : int(ov::APP_LINUX_GUI);
    row.event = outcome.event;
    row.report = outcome.report;
    // Any successful action counts as neutralising, IGNORE included.
    row.neutralized = outcome.ok();
    row.errorCode = outcome.code;
    row.errorWhat = outcome.ok() ? QString() : outcome.what;
    qint64 threatId = threat.id;
    // The row belongs to an existing threat, so the owner is unused and threatId keeps its value.
    // Both merely complete the argument list.
    const qint64 historyId = writeHistory(row, false, QString(), &threatId);
    if (historyId == 0) {
        // A non-zero fileId means that this request isolated the file and inserted an entry. The
        // entry is copied because its row is removed after the file has been moved back.
        if (outcome.fileId) {
            // Keep the quarantine and the history in step: undo the isolation.
            const ov::QEntry entry = *m_quarantine->entry(outcome.fileId);
            QString ignored;
            m_sandbox.moveIn(storedPathOf(entry), QByteArray::fromStdString(entry.restore_path()), entry.stat().mode(),
                             &ignored);
            m_quarantine->remove(outcome.fileId);
        }
        return refuse(ov::EC_DB_COMMON_ERROR, m_threats->lastError());
    }
    if (outcome.ok())
        answer.set_op(op);
    else
        setError(&answer, outcome.code, outcome.what);
    qCInfo(lcStandin()).noquote() << name() << "threat" << threat.id
                                  << QString::fromStdString(ov::ThreatOp_Name(op)) << "->"
                                  << QString::fromStdString(ov::ErrorCode_Name(outcome.code)) << outcome.what;
    // The gate keeps the order of posting: the requester gets the answer first, then subscribers
    // hear of the history row and last of the new quarantine entry. The rows have been written by
    // this point.
    post([this, id = c->id, answer] { sendTo(id, answer); });
    notifyHistory(historyId);
    if (outcome.fileId)
        notifyQuarantine({entryIdOf(outcome.fileId, *m_quarantine->entry(outcome.fileId))});
}

ThreatDatabase::Written FcheckStandin::injectFileMonitorDetection(const QByteArray& path, const QString& name,
                                                                  QString* error)
{
    if (!ensureDatabases()) {
        if (error)
            *error = QStringLiteral("no threat database");
        return {};
    }
    struct stat st;
    TestThreatVerdict verdict = scanTestThreats(path, AccessIdentity::ofProcess(), &st);
    // Stands unless the scan finds a threat. The file status is relied on only in that case, as
    // the path need not exist.
    uid_t owner = ::geteuid();
    if (verdict.infected) {
        owner = st.st_uid;
    } else {
        // Discards what the scan put into the report, such as an error for a missing file, before
        // the made-up threat is filled in.
        verdict = TestThreatVerdict();
        verdict.report.set_object(path.constData(), size_t(path.size()));
        ov::Virus* virus = verdict.report.add_virus();
        virus->set_type(ov::SE_KNOWN_VIRUS);
        virus->set_name(name.isEmpty() ? std::string("Orvane.Test.Monitor") : name.toStdString());
    }
    HistoryRow row;
    row.moment = now();
    row.origin = ov::APP_LINUX_CORVEL;
    row.report = verdict.report;
    qint64 threatId = 0;
    // Creates a new threat on each call, even for a path that was reported before.
    const qint64 historyId = writeHistory(row, true, userName(owner), &threatId);
    if (!historyId) {
        if (error)
            *error = m_threats->lastError();
        return {};
    }
    notifyHistory(historyId);
    return {threatId, historyId};
}

qint64 FcheckStandin::injectRecapture(qint64 threatId, quint32 taskId, QString* error)
{
    // A database that cannot be opened and an unknown id end in the same error.
    const ThreatDatabase::Threat* threat = ensureDatabases() ? m_threats->threat(threatId) : nullptr;
    if (!threat) {
        if (error)
            *error = QStringLiteral("no such threat");
        return 0;
    }
    HistoryRow row;
    row.threatId = threatId;
    row.moment = now();
    row.origin = ov::APP_LINUX_GUI;
    row.taskId = taskId;
    row.event = ThreatEvent::Other;
    // The report is taken over from the first detection; the file is not scanned again.
    row.report = threat->detectionReport;
    const qint64 historyId = writeHistory(row, false, QString(), &threatId);
    if (!historyId) {
        if (error)
            *error = m_threats->lastError();
        return 0;
    }
    notifyHistory(historyId);
    return historyId;
}

int FcheckStandin::burstThreats(int count)
{
    int written = 0;
    for (int i = 0; i < count; ++i) {
        // Numbering from the highest history id keeps the paths distinct across bursts: with 41 as
        // the highest id the next path ends in "threat-42".
        const QByteArray path = "/orvane-standin-burst/threat-" + QByteArray::number(m_threats->maxHistoryId() + 1);
        // Stops at the first row that cannot be written, so the result may be less than count. A
        // count of zero or less writes nothing.
        if (!injectFileMonitorDetection(path, QStringLiteral("Orvane.Test.Burst")).historyId)
            break;
        ++written;
    }
    return written;
}

void FcheckStandin::notifyNextBeforeCommit(int commitDelayMs)
{
    // Raised to at least 0, since a negative value means that no fault is armed: -5 becomes 0.
    m_notifyEarlyMs = qMax(0, commitDelayMs);
}

bool FcheckStandin::holdWriteLock(bool threats, int ms)
{
    // The two stores are of different classes, and the cast to their base gives the conditional
    // expression one type. The databases have to be open first, which the order of the && ensures.
    return ensureDatabases() && (threats ? static_cast<SqliteStore*>(m_threats) : m_quarantine)->holdExclusive(ms);
}

bool FcheckStandin::corruptDatabase(bool threats)
{
    return ensureDatabases() && (threats ? static_cast<SqliteStore*>(m_threats) : m_quarantine)->corrupt();
}

// --- quarantine ----------------------------------------------------------------

void FcheckStandin::notifyQuarantine(const QList<fc::QEntryId>& ids)
{
    fc::ServerMessage message;
    message.set_tag(Tag::QUARANTINE_NOTIFICATION);
    for (const fc::QEntryId& id : ids)
        *message.add_qentry_ids() = id;
    // There is no mark as there is for history rows: an entry is announced again after each
    // operation on it, to whoever is subscribed when the message leaves.
    post([this, message] {
        for (const auto& [clientId, subscriber] : m_clients) {
            if (subscriber->quarantine)
                sendTo(subscriber->id, message);
        }
    });
}

void FcheckStandin::onQuarantineOp(Client* c, const fc::ClientMessage& request)
{
    fc::ServerMessage answer = answerTo(request, Tag::QUARANTINE_OP_RESPONSE);
    // Sends the one answer to the request, for success as well as failure. With EC_OK it carries
    // no more than the tag and the request's serial.
    auto finish = [&](int code, const QString& what) {
        if (code != ov::EC_OK)
            setError(&answer, code, what);
        post([this, id = c->id, answer] { sendTo(id, answer); });
    };
    if (!request.has_q_op() || !request.has_file_id())
        return finish(ov::EC_INVALID_ARGUMENT, QStringLiteral("file_id and q_op are required"));
    if (!ensureDatabases())
        return finish(ov::EC_DB_OPEN_ERROR, QString());
    const qint64 fileId = request.file_id();
    const ov::QEntry* found = m_quarantine->entry(fileId);
    if (!found)
        return finish(ov::EC_RECORD_NOT_FOUND, QStringLiteral("no such entry"));
    // Comes before any change, so an injected failure leaves both the isolated file and its row as
    // they were.
    if (const int injected = faults().takeError(tagName(Tag::QUARANTINE_OP_RESPONSE), c->id))
        return finish(injected, QStringLiteral("failed on request"));
    // The copy outlives the row: after a deletion or a restore the notification at the end still
    // needs the entry's ids.
    const ov::QEntry entry = *found;
    const QByteArray stored = storedPathOf(entry);

    switch (request.q_op()) {
    case ov::QENTRY_ACTION_DELETE:
        // A file that is already gone counts as deleted, so that its row can still be removed. The
        // file goes before the row; after any other failure the row remains and the request can be
        // repeated.
        if (::unlink(stored.constData()) != 0 && errno != ENOENT)
            return finish(fileErrorCode(errno), QStringLiteral("cannot delete the isolated file"));
        if (!m_quarantine->remove(fileId))
            return finish(ov::EC_DB_COMMON_ERROR, m_quarantine->lastError());
        break;
    case ov::QENTRY_ACTION_RESTORE: {
        QByteArray target = QByteArray::fromStdString(entry.restore_path());
        if (request.has_restore_path()) {
            // The chosen directory; the file keeps the entry's own name.
            // Anything else (a file path, a missing directory) is refused
            // rather than guessed at.
            const QByteArray directory = QByteArray::fromStdString(request.restore_path());
            struct stat st;
            if (directory.isEmpty() || ::stat(directory.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
                return finish(ov::EC_NOT_A_DIRECTORY, QStringLiteral("restore_path is not a directory"));
            // "/home/a/report.txt" restored to "/tmp/out" becomes "/tmp/out/report.txt". A path
            // without a slash is taken whole, since lastIndexOf then gives -1 and the name starts
            // at 0.
            const QByteArray name = target.mid(target.lastIndexOf('/') + 1);
            // An empty name comes from a path ending in a slash. This and the two dot names would
            // denote a directory, not a file in it.
            if (name.isEmpty() || name == "." || name == "..")
                return finish(ov::EC_INVALID_ARGUMENT, QStringLiteral("the entry has no file name"));
            target = TreeWalker::normalized(directory) + '/' + name;
        }
        QString why;
        // An entry that has no recorded mode is restored as 0644.
        const mode_t mode = entry.stat().has_mode() ? mode_t(entry.stat().mode()) : mode_t(0644);
        const ov::ErrorCode code = m_sandbox.moveIn(stored, target, mode, &why);
        if (code != ov::EC_OK)
            return finish(code, why);
        if (!m_quarantine->remove(fileId)) {
            // The row still stands, so the file returns to the store where the row says it is.
            m_sandbox.moveOut(target, stored, &why);
            return finish(ov::EC_DB_COMMON_ERROR, m_quarantine->lastError());
        }
        break;
    }
    case ov::QENTRY_ACTION_CURE: {
        // The programs' rescan.
        TestThreatVerdict verdict = scanTestThreats(stored, AccessIdentity::ofProcess());
        // Tested before the configured verdict is applied: even a forced Clean or Infected result
        // needs an isolated file that can be read.
        if (verdict.failed())
            return finish(codeOfScanError(verdict.report.error()), QStringLiteral("the isolated file cannot be read"));
        // ByContent takes the result of the scan; the other two settings override it in either
        // direction.
        const bool infected = m_rescanVerdict == RescanVerdict::ByContent ? verdict.infected
                                                                           : m_rescanVerdict == RescanVerdict::Infected;
        if (infected)
            return finish(ov::EC_CAN_NOT_BE_CURED, QStringLiteral("still infected"));
        // With a forced Clean verdict the scan may have found threats, and the recorded report
        // must not contradict the result. It also names the original path instead of the one in
        // the store.
        verdict.report.clear_virus();
        verdict.report.set_object(entry.restore_path());
        ov::QEntry updated = entry;
        // The operation is appended to the entry's history. The isolated file itself is not
        // changed and stays in quarantine until it is restored or deleted.
        ov::QEntryOperation* op = updated.add_history();
        op->set_action(ov::QENTRY_ACTION_CURE);
        op->set_action_time(quint64(now()));
        op->set_result(ov::EC_OK);
        *op->mutable_rescan_report() = verdict.report;
        if (!m_quarantine->update(fileId, updated))
            return finish(ov::EC_DB_COMMON_ERROR, m_quarantine->lastError());
        break;
    }
    default:
        return finish(ov::EC_INVALID_OPERATION, QStringLiteral("not a quarantine operation"));
    }
    finish(ov::EC_OK, QString());
    // Reached on success alone, as each failure returns through finish. Subscribers are told after
    // the requester's answer, with the same ids whether the row was removed or updated.
    notifyQuarantine({entryIdOf(fileId, entry)});
}

} // namespace orv
