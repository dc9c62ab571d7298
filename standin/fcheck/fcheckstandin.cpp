#include "standin/fcheck/fcheckstandin.h"

#include "standin/controlregistry.h"
#include "standin/fcheck/dirlisting.h"
#include "standin/fcheck/fcheckscantask.h"
#include "standin/scenario.h"
#include "standin/standinconnection.h"
#include "standin/standincontext.h"
#include "standin/standinlog.h"
#include "standin/fcheck/testthreats.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLocalSocket>
#include <QTimer>
#include <QUuid>

#include <cerrno>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace orv {

namespace {

using Tag = fc::ServerMessage;

// Reports of errors and clean objects wait for the subscriber's next record;
// this many make one go out at once.
constexpr int kMaxPendingReports = 256;
// Progress records are never sent more often than this.
constexpr int kMinProgressIntervalMs = 10;

qint64 now()
{
    return QDateTime::currentSecsSinceEpoch();
}

// `field` of the user's account entry, or an empty string without one.
template <typename Field>
QString accountField(uid_t uid, Field field)
{
    struct passwd pw;
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(uid, &pw, buffer.data(), buffer.size(), &found) == 0 && found)
        return QFile::decodeName(field(*found));
    return {};
}

QString userName(uid_t uid)
{
    const QString name = accountField(uid, [](const passwd& pw) { return pw.pw_name; });
    return name.isEmpty() ? QString::number(uid) : name;
}

QString homeOf(uid_t uid)
{
    if (uid == ::geteuid())
        return QDir::homePath();
    return accountField(uid, [](const passwd& pw) { return pw.pw_dir; });
}

// Who is at the other end of a client's socket.
AccessIdentity peerIdentity(const QLocalSocket* socket)
{
    struct ucred credentials = {};
    socklen_t size = sizeof credentials;
    if (socket && socket->socketDescriptor() >= 0
        && ::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0)
        return AccessIdentity::forUser(credentials.uid, credentials.gid);
    return AccessIdentity::ofProcess();
}

fc::ServerMessage answerTo(const fc::ClientMessage& request, Tag::ServerMessageTag tag)
{
    fc::ServerMessage answer;
    answer.set_tag(tag);
    if (request.has_serial())
        answer.set_serial(request.serial());
    return answer;
}

void setError(fc::ServerMessage* message, int code, const QString& what = {})
{
    ov::Error* error = message->mutable_error();
    error->set_code(ov::ErrorCode_IsValid(code) ? ov::ErrorCode(code) : ov::EC_UNEXPECTED_ERROR);
    if (!what.isEmpty())
        error->set_what(what.toStdString());
}

QString tagName(Tag::ServerMessageTag tag)
{
    return QString::fromStdString(Tag::ServerMessageTag_Name(tag));
}

// The error code for a file that could not be looked at again.
ov::ErrorCode codeOfScanError(ov::ScanError error)
{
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

const char* const kCxscanTypes[] = {"CXSCAN_FAST", "CXSCAN_FULL", "CXSCAN_CUSTOM", "CXSCAN_SCHEDULED"};

std::optional<int> cxscanTypeFromJson(const QJsonValue& value)
{
    if (value.isDouble()) {
        const int number = value.toInt();
        return number >= 1 && number <= 4 ? std::optional<int>(number) : std::nullopt;
    }
    const QString name = value.toString().toUpper();
    for (int i = 0; i < 4; ++i) {
        const QString known = QString::fromLatin1(kCxscanTypes[i]);
        if (name == known || QStringLiteral("CXSCAN_") + name == known)
            return i + 1;
    }
    return std::nullopt;
}

// Where the isolated file of a quarantine entry lies.
QByteArray storedPathOf(const ov::QEntry& entry)
{
    return QFile::encodeName(QDir(QFile::decodeName(QByteArray::fromStdString(entry.quarantine_dir())))
                                 .filePath(QString::fromStdString(entry.entry_id())));
}

fc::QEntryId entryIdOf(qint64 fileId, const ov::QEntry& entry)
{
    fc::QEntryId id;
    id.set_file_id(fileId);
    id.set_entry_id(entry.entry_id());
    id.set_chunk_id(entry.chunk_id());
    return id;
}

std::optional<FcheckStandin::RescanVerdict> rescanVerdictFrom(const QString& text)
{
    if (text == QLatin1String("content"))
        return FcheckStandin::RescanVerdict::ByContent;
    if (text == QLatin1String("clean"))
        return FcheckStandin::RescanVerdict::Clean;
    if (text == QLatin1String("infected"))
        return FcheckStandin::RescanVerdict::Infected;
    return std::nullopt;
}

bool databaseArgument(const QJsonObject& args, bool* threats, QString& error)
{
    const QString db = args.value(QStringLiteral("db")).toString(QStringLiteral("threats"));
    if (db != QLatin1String("threats") && db != QLatin1String("quarantine")) {
        error = QStringLiteral("db is \"threats\" or \"quarantine\"");
        return false;
    }
    *threats = db == QLatin1String("threats");
    return true;
}

std::optional<int> errorArgument(const QJsonObject& args, int fallback, QString& error)
{
    const QJsonValue value = args.value(QStringLiteral("error"));
    if (value.isUndefined())
        return fallback;
    const std::optional<int> code = enumFromJson(value, ov::ErrorCode_descriptor());
    if (!code)
        error = QStringLiteral("unknown error code");
    return code;
}

} // namespace

FcheckStandin::FcheckStandin(StandinContext* context, QObject* parent)
    : StandinService(QStringLiteral("fcheck"), context, parent)
    , m_threats(new ThreatDatabase(this))
    , m_quarantine(new QuarantineDatabase(this))
{
    connect(m_threats, &SqliteStore::holdEnded, this, &FcheckStandin::flushGate);
    connect(m_quarantine, &SqliteStore::holdEnded, this, &FcheckStandin::flushGate);
}

FcheckStandin::~FcheckStandin()
{
    qDeleteAll(m_clients);
}

const google::protobuf::Message& FcheckStandin::incomingPrototype() const
{
    return fc::ClientMessage::default_instance();
}

const google::protobuf::Message& FcheckStandin::outgoingPrototype() const
{
    return fc::ServerMessage::default_instance();
}

bool FcheckStandin::openDatabases(const QString& dir, QString* error)
{
    if (!QDir().mkpath(dir)) {
        if (error)
            *error = QStringLiteral("%1: cannot create the directory").arg(dir);
        return false;
    }
    const QDir base(dir);
    return m_threats->open(base.filePath(QStringLiteral("threats.db")), error)
           && m_quarantine->open(base.filePath(QStringLiteral("quarantine.db")), error);
}

bool FcheckStandin::ensureDatabases()
{
    if (m_threats->isOpen() && m_quarantine->isOpen())
        return true;
    const QString dir = context() ? context()->dataDir() : QString();
    QString error;
    if (dir.isEmpty() || !openDatabases(dir, &error)) {
        qCWarning(lcStandin()).noquote() << name() << "no databases:" << (dir.isEmpty() ? QStringLiteral("no data directory") : error);
        return false;
    }
    return true;
}

QString FcheckStandin::quarantineDirFor(uid_t uid) const
{
    if (!m_quarantineDirOverride.isEmpty())
        return QDir(m_quarantineDirOverride).filePath(QString::number(uid));
    const QString home = homeOf(uid);
    if (home.isEmpty())
        return QDir(context() ? context()->dataDir() : QDir::tempPath()).filePath(QStringLiteral("quarantine"));
    return QDir(home).filePath(QStringLiteral(".orvane-standin/quarantine"));
}

void FcheckStandin::setScanPace(int ms)
{
    m_pace = qMax(0, ms);
    for (FcheckScanTask* task : qAsConst(m_tasks))
        task->setPace(m_pace);
}

// --- sending -----------------------------------------------------------------

void FcheckStandin::post(std::function<void()> send)
{
    if (m_threats->isHolding() || m_quarantine->isHolding() || !m_gate.isEmpty()) {
        m_gate.append(std::move(send));
        return;
    }
    send();
}

void FcheckStandin::flushGate()
{
    if (m_flushing)
        return;
    m_flushing = true;
    while (!m_gate.isEmpty() && !m_threats->isHolding() && !m_quarantine->isHolding())
        m_gate.takeFirst()();
    m_flushing = false;
}

void FcheckStandin::sendTo(int connectionId, const fc::ServerMessage& message)
{
    if (StandinConnection* target = connection(connectionId))
        target->send(message);
}

// --- clients -----------------------------------------------------------------

void FcheckStandin::connectionOpened(StandinConnection* connection)
{
    auto* c = new Client;
    c->id = connection->id();
    c->identity = peerIdentity(connection->socket());
    c->progressTimer = new QTimer(this);
    connect(c->progressTimer, &QTimer::timeout, this, [this, id = c->id] {
        if (Client* subscriber = client(id))
            sendProgress(subscriber);
    });
    m_clients.insert(c->id, c);
    qCDebug(lcStandin()).noquote() << name() << "client" << c->id << "is uid" << c->identity.uid;
}

void FcheckStandin::connectionClosed(int id)
{
    if (Client* c = m_clients.take(id)) {
        delete c->progressTimer;
        delete c;
    }
}

void FcheckStandin::handleFrame(StandinConnection* connection, const QByteArray& body)
{
    fc::ClientMessage request;
    if (!acceptRequest(connection, body, request))
        return;
    Client* c = client(connection->id());
    if (!c)
        return;
    switch (request.tag()) {
    case fc::ClientMessage::START_SCAN_REQUEST:
        onStartScan(c, connection, request);
        break;
    case fc::ClientMessage::INTERRUPT_SCAN_REQUEST:
        onInterruptScan(c, request);
        break;
    case fc::ClientMessage::SUBSCRIBE_TO_SCAN_INFO:
        onSubscribeToScanInfo(c, request);
        break;
    case fc::ClientMessage::UNSUBSCRIBE_FROM_SCAN_INFO:
        c->scanInfo = false;
        c->progressTimer->stop();
        c->pendingReports.clear();
        break;
    case fc::ClientMessage::LIST_DIR_REQUEST:
        onListDir(c, request);
        break;
    case fc::ClientMessage::SUBSCRIBE_TO_THREATS:
        onSubscribe(c, true);
        break;
    case fc::ClientMessage::UNSUBSCRIBE_FROM_THREATS:
        c->threats = false;
        break;
    case fc::ClientMessage::THREAT_OP_REQUEST:
        onThreatOp(c, request);
        break;
    case fc::ClientMessage::SUBSCRIBE_TO_QUARANTINE:
        onSubscribe(c, false);
        break;
    case fc::ClientMessage::UNSUBSCRIBE_FROM_QUARANTINE:
        c->quarantine = false;
        break;
    case fc::ClientMessage::QUARANTINE_OP_REQUEST:
        onQuarantineOp(c, request);
        break;
    default:
        qCInfo(lcStandin()).noquote() << name() << "ignores"
                                      << QString::fromStdString(fc::ClientMessage::ClientMessageTag_Name(request.tag()));
        break;
    }
}

// --- scans -------------------------------------------------------------------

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
    task->setPace(m_pace);
    connect(task, &FcheckScanTask::stateChanged, this, &FcheckStandin::onTaskState);
    connect(task, &FcheckScanTask::objectScanned, this, &FcheckStandin::onObjectScanned);
    m_tasks.insert(task->id(), task);
    return task;
}

void FcheckStandin::launch(FcheckScanTask* task)
{
    for (Client* subscriber : qAsConst(m_clients)) {
        if (subscriber->scanInfo)
            sendTaskRecord(subscriber, task, fc::SCAN_STATE_PENDING);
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

quint32 FcheckStandin::startForeignTask(const QList<QByteArray>& paths, int cxscanType)
{
    fc::ScanRequest request;
    request.set_origin(ov::APP_CXSCAN);
    request.set_origin_pid(quint32(::getpid()));
    for (const QByteArray& path : paths)
        request.add_included_path(path.constData(), size_t(path.size()));
    if (cxscanType >= 1 && cxscanType <= 4)
        request.set_comment(
            QStringLiteral("{\"type\":\"%1\"}").arg(QLatin1String(kCxscanTypes[cxscanType - 1])).toStdString());
    FcheckScanTask* task = createTask(request, 0, AccessIdentity::ofProcess());
    launch(task);
    return task->id();
}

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
    if (task && !injected)
        task->interrupt();
}

void FcheckStandin::onSubscribeToScanInfo(Client* c, const fc::ClientMessage& request)
{
    c->scanInfo = true;
    c->options = request.info_options();
    c->pendingReports.clear();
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
    for (const fc::ScanInfoReport& report : c->pendingReports.take(task->id()))
        *info->add_report() = report;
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
    for (Client* subscriber : qAsConst(m_clients)) {
        if (subscriber->scanInfo)
            sendTaskRecord(subscriber, task, task->state(), task->isFinished());
    }
    if (task->isFinished()) {
        for (Client* subscriber : qAsConst(m_clients))
            subscriber->pendingReports.remove(task->id());
    }
}

void FcheckStandin::onObjectScanned(FcheckScanTask* task, const TestThreatVerdict& verdict)
{
    auto queue = [&](bool (fc::ScanInfoOptions::*wanted)() const, const fc::ScanInfoReport& report) {
        for (Client* subscriber : qAsConst(m_clients)) {
            if (!subscriber->scanInfo || !(subscriber->options.*wanted)())
                continue;
            QList<fc::ScanInfoReport>& pending = subscriber->pendingReports[task->id()];
            pending.append(report);
            if (pending.size() >= kMaxPendingReports)
                sendTaskRecord(subscriber, task, task->state());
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
    const qint64 historyId = m_threats->isOpen()
                                 ? writeHistory(row, threatId == 0, userName(task->details().origin_uid()), &threatId)
                                 : 0;
    if (historyId == 0) {
        // Not recorded, so not actionable: the object counts as not scanned.
        report.mutable_scanreport()->set_error(ov::SE_UNEXPECTED_ERROR);
        queue(&fc::ScanInfoOptions::report_errors, report);
        return;
    }
    report.set_threat_id(threatId);
    for (Client* subscriber : qAsConst(m_clients)) {
        if (!subscriber->scanInfo || !subscriber->options.report_threats())
            continue;
        subscriber->pendingReports[task->id()].append(report);
        sendTaskRecord(subscriber, task, task->state());
    }
    notifyHistory(historyId);
}

// --- threats -------------------------------------------------------------------

qint64 FcheckStandin::writeHistory(const HistoryRow& row, bool newThreat, const QString& owner, qint64* threatId)
{
    const bool early = m_notifyEarlyMs >= 0;
    if (early) {
        m_threats->deferNextCommit(m_notifyEarlyMs);
        m_notifyEarlyMs = -1;
    }
    qint64 historyId = 0;
    if (newThreat) {
        const ThreatDatabase::Written written = m_threats->addThreat(owner, row);
        *threatId = written.threatId;
        historyId = written.historyId;
    } else {
        historyId = m_threats->addHistory(row);
    }
    if (early && historyId) {
        // The injected fault: announced while the row is still uncommitted.
        qCInfo(lcStandin()).noquote() << name() << "notifies history id" << historyId << "before its commit";
        sendHistory(historyId);
    }
    return historyId;
}

void FcheckStandin::notifyHistory(qint64 historyId)
{
    post([this, historyId] { sendHistory(historyId); });
}

void FcheckStandin::sendHistory(qint64 historyId)
{
    fc::ServerMessage message;
    message.set_tag(Tag::THREATS_NOTIFICATION);
    message.set_history_id(historyId);
    for (Client* subscriber : qAsConst(m_clients)) {
        // Once each, ascending, above what the subscriber was given.
        if (!subscriber->threats || subscriber->notifiedHistoryId >= historyId)
            continue;
        subscriber->notifiedHistoryId = historyId;
        sendTo(subscriber->id, message);
    }
}

void FcheckStandin::onSubscribe(Client* c, bool threats)
{
    const Tag::ServerMessageTag confirmation = threats ? Tag::THREATS_SUBSCRIBED : Tag::QUARANTINE_SUBSCRIBED;
    const int injected = faults().takeError(tagName(confirmation), c->id);
    const bool ready = ensureDatabases();
    post([this, id = c->id, injected, ready, threats, confirmation] {
        Client* subscriber = client(id);
        if (!subscriber)
            return;
        bool& subscribed = threats ? subscriber->threats : subscriber->quarantine;
        fc::ServerMessage message;
        subscribed = !injected && ready;
        if (!subscribed) {
            message.set_tag(threats ? Tag::THREATS_ALARM : Tag::QUARANTINE_ALARM);
            setError(&message, injected ? injected : int(ov::EC_DB_OPEN_ERROR));
        } else if (threats) {
            // Evaluated when sent: every row up to here is committed.
            message.set_tag(confirmation);
            message.set_dbpath(m_threats->path().toStdString());
            message.set_history_id(m_threats->maxHistoryId());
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
    post([this, tag, code, threats] {
        fc::ServerMessage message;
        message.set_tag(tag);
        if (code != ov::EC_OK)
            setError(&message, code);
        for (Client* subscriber : qAsConst(m_clients)) {
            bool& subscribed = threats ? subscriber->threats : subscriber->quarantine;
            if (!subscribed)
                continue;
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

FcheckStandin::Outcome FcheckStandin::quarantineFile(const ThreatDatabase::Threat& threat, const QByteArray& path,
                                                     const AccessIdentity& who)
{
    Outcome outcome;
    outcome.event = ThreatEvent::Quarantined;
    outcome.report = threat.detectionReport;
    struct stat st;
    outcome.code = m_sandbox.checkFile(path, &outcome.what, &st);
    if (!outcome.ok())
        return outcome;
    const QString dir = quarantineDirFor(who.uid);
    if (!QDir().mkpath(dir) || !QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        outcome.code = ov::EC_IO_ERROR;
        outcome.what = QStringLiteral("%1: cannot create the quarantine").arg(dir);
        return outcome;
    }
    const QString entryId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QByteArray stored = QFile::encodeName(QDir(dir).filePath(entryId));
    outcome.code = m_sandbox.moveOut(path, stored, &outcome.what);
    if (!outcome.ok())
        return outcome;

    ov::QEntry entry;
    entry.set_entry_id(entryId.toStdString());
    entry.set_chunk_id(QByteArray("user-" + QByteArray::number(who.uid)).toStdString());
    entry.set_quarantine_dir(QFile::encodeName(dir).toStdString());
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
    if (ov::Application_IsValid(threat.detectionOrigin))
        entry.set_origin(ov::Application(threat.detectionOrigin));
    outcome.fileId = m_quarantine->insert(entry);
    if (outcome.fileId == 0) {
        QString ignored;
        m_sandbox.moveIn(stored, path, st.st_mode, &ignored);
        outcome.code = ov::EC_DB_COMMON_ERROR;
        outcome.what = m_quarantine->lastError();
    }
    return outcome;
}

FcheckStandin::Outcome FcheckStandin::performThreatOp(const ThreatDatabase::Threat& threat, ov::ThreatOp op,
                                                      const AccessIdentity& who)
{
    const QByteArray path = QByteArray::fromStdString(threat.detectionReport.object());
    auto cure = [&] {
        Outcome outcome;
        outcome.event = ThreatEvent::Cured;
        outcome.report = threat.detectionReport;
        outcome.code = m_sandbox.checkFile(path, &outcome.what);
        if (!outcome.ok())
            return outcome;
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
        return cured.code == ov::EC_CAN_NOT_BE_CURED ? quarantineFile(threat, path, who) : cured;
    }
    case ov::THREAT_OP_CURE_OR_DELETE: {
        const Outcome cured = cure();
        return cured.code == ov::EC_CAN_NOT_BE_CURED ? remove() : cured;
    }
    case ov::THREAT_OP_DELETE:
        return remove();
    case ov::THREAT_OP_IGNORE:
    default: {
        Outcome outcome;
        outcome.event = ThreatEvent::Ignored;
        outcome.report = threat.detectionReport;
        return outcome;
    }
    }
}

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
    const ThreatDatabase::Threat threat = *found;
    const ov::ThreatOp op = request.op();
    const int injected = faults().takeError(tagName(Tag::THREATS_OP_RESPONSE), c->id);
    if (op == ov::THREAT_OP_REPORT) {
        // Reporting changes nothing and writes no row.
        if (injected)
            return refuse(injected, QString());
        answer.set_op(op);
        post([this, id = c->id, answer] { sendTo(id, answer); });
        return;
    }
    if (threat.neutralized)
        return refuse(ov::EC_INVALID_STATE, QStringLiteral("the threat is neutralised already"));

    Outcome outcome;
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
    row.origin = request.has_origin() ? int(request.origin()) : int(ov::APP_LINUX_GUI);
    row.event = outcome.event;
    row.report = outcome.report;
    row.neutralized = outcome.ok();
    row.errorCode = outcome.code;
    row.errorWhat = outcome.ok() ? QString() : outcome.what;
    qint64 threatId = threat.id;
    const qint64 historyId = writeHistory(row, false, QString(), &threatId);
    if (historyId == 0) {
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
    uid_t owner = ::geteuid();
    if (verdict.infected) {
        owner = st.st_uid;
    } else {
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
        const QByteArray path = "/orvane-standin-burst/threat-" + QByteArray::number(m_threats->maxHistoryId() + 1);
        if (!injectFileMonitorDetection(path, QStringLiteral("Orvane.Test.Burst")).historyId)
            break;
        ++written;
    }
    return written;
}

void FcheckStandin::notifyNextBeforeCommit(int commitDelayMs)
{
    m_notifyEarlyMs = qMax(0, commitDelayMs);
}

bool FcheckStandin::holdWriteLock(bool threats, int ms)
{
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
    post([this, message] {
        for (Client* subscriber : qAsConst(m_clients)) {
            if (subscriber->quarantine)
                sendTo(subscriber->id, message);
        }
    });
}

void FcheckStandin::onQuarantineOp(Client* c, const fc::ClientMessage& request)
{
    fc::ServerMessage answer = answerTo(request, Tag::QUARANTINE_OP_RESPONSE);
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
    if (const int injected = faults().takeError(tagName(Tag::QUARANTINE_OP_RESPONSE), c->id))
        return finish(injected, QStringLiteral("failed on request"));
    const ov::QEntry entry = *found;
    const QByteArray stored = storedPathOf(entry);

    switch (request.q_op()) {
    case ov::QENTRY_ACTION_DELETE:
        if (::unlink(stored.constData()) != 0 && errno != ENOENT)
            return finish(fileErrorCode(errno), QStringLiteral("cannot delete the isolated file"));
        if (!m_quarantine->remove(fileId))
            return finish(ov::EC_DB_COMMON_ERROR, m_quarantine->lastError());
        break;
    case ov::QENTRY_ACTION_RESTORE: {
        QByteArray target = QByteArray::fromStdString(entry.restore_path());
        if (request.has_restore_path()) {
            target = QByteArray::fromStdString(request.restore_path());
            struct stat st;
            if (::stat(target.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
                const QByteArray original = QByteArray::fromStdString(entry.restore_path());
                target = TreeWalker::normalized(target) + '/' + original.mid(original.lastIndexOf('/') + 1);
            }
        }
        QString why;
        const mode_t mode = entry.stat().has_mode() ? mode_t(entry.stat().mode()) : mode_t(0644);
        const ov::ErrorCode code = m_sandbox.moveIn(stored, target, mode, &why);
        if (code != ov::EC_OK)
            return finish(code, why);
        if (!m_quarantine->remove(fileId)) {
            m_sandbox.moveOut(target, stored, &why);
            return finish(ov::EC_DB_COMMON_ERROR, m_quarantine->lastError());
        }
        break;
    }
    case ov::QENTRY_ACTION_CURE: {
        // The programs' rescan.
        TestThreatVerdict verdict = scanTestThreats(stored, AccessIdentity::ofProcess());
        if (verdict.failed())
            return finish(codeOfScanError(verdict.report.error()), QStringLiteral("the isolated file cannot be read"));
        const bool infected = m_rescanVerdict == RescanVerdict::ByContent ? verdict.infected
                                                                           : m_rescanVerdict == RescanVerdict::Infected;
        if (infected)
            return finish(ov::EC_CAN_NOT_BE_CURED, QStringLiteral("still infected"));
        verdict.report.clear_virus();
        verdict.report.set_object(entry.restore_path());
        ov::QEntry updated = entry;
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
    notifyQuarantine({entryIdOf(fileId, entry)});
}

// --- directory listings --------------------------------------------------------

void FcheckStandin::onListDir(Client* c, const fc::ClientMessage& request)
{
    fc::ServerMessage answer = answerTo(request, Tag::LIST_DIR_RESPONSE);
    if (const int injected = faults().takeError(tagName(Tag::LIST_DIR_RESPONSE), c->id)) {
        setError(&answer, injected);
    } else {
        const ov::ErrorCode code =
            listDirectory(QByteArray::fromStdString(request.path()), c->identity, &answer);
        if (code != ov::EC_OK)
            setError(&answer, code);
    }
    // Moved, not copied: a listing may hold a hundred thousand entries.
    post([this, id = c->id, answer = std::move(answer)] { sendTo(id, answer); });
}

// --- scenario and control --------------------------------------------------------

bool FcheckStandin::applyScenario(const QJsonObject& section, const Scenario& scenario, QString* error)
{
    QStringList known = baseScenarioKeys();
    known << QStringLiteral("sandbox") << QStringLiteral("databaseDir") << QStringLiteral("quarantineDir")
          << QStringLiteral("pace") << QStringLiteral("rescan");
    if (!onlyKnownKeys(section, known, error) || !StandinService::applyScenario(section, scenario, error))
        return false;
    if (section.contains(QStringLiteral("sandbox"))) {
        const QString root = scenario.resolve(section.value(QStringLiteral("sandbox")).toString());
        setSandboxRoot(root);
        if (sandboxRoot().isEmpty()) {
            // Silently changing nothing would leave the user puzzled.
            *error = QStringLiteral("sandbox %1: no such directory").arg(root);
            return false;
        }
    }
    if (section.contains(QStringLiteral("quarantineDir")))
        setQuarantineDir(scenario.resolve(section.value(QStringLiteral("quarantineDir")).toString()));
    setScanPace(section.value(QStringLiteral("pace")).toInt(m_pace));
    const std::optional<RescanVerdict> rescan =
        rescanVerdictFrom(section.value(QStringLiteral("rescan")).toString(QStringLiteral("content")));
    if (!rescan) {
        *error = QStringLiteral("rescan is \"content\", \"clean\" or \"infected\"");
        return false;
    }
    setRescanVerdict(*rescan);
    if (section.contains(QStringLiteral("databaseDir")))
        return openDatabases(scenario.resolve(section.value(QStringLiteral("databaseDir")).toString()), error);
    return true;
}

void FcheckStandin::registerCommands(ControlRegistry& registry)
{
    StandinService::registerCommands(registry);
    const QString p = name() + QLatin1Char('.');
    auto errorRule = [this](const QString& tag, const QJsonObject& args, int fallback, QString& error) {
        const std::optional<int> code = errorArgument(args, fallback, error);
        if (!code)
            return false;
        FaultRule rule;
        rule.tag = tag;
        rule.error = *code;
        rule.times = args.value(QStringLiteral("times")).toInt(1);
        faults().add(rule);
        return true;
    };
    registry.add(p + QStringLiteral("refuseStart"), QStringLiteral("the next start is refused {error?, times?}"),
                 [=](const QJsonObject& args, QJsonObject&, QString& error) {
                     return errorRule(tagName(Tag::START_SCAN_RESPONSE), args, ov::EC_NOT_READY, error);
                 });
    registry.add(p + QStringLiteral("failThreatOp"),
                 QStringLiteral("the next threat operation fails {error?, times?}"),
                 [=](const QJsonObject& args, QJsonObject&, QString& error) {
                     return errorRule(tagName(Tag::THREATS_OP_RESPONSE), args, ov::EC_IO_ERROR, error);
                 });
    registry.add(p + QStringLiteral("failQuarantineOp"),
                 QStringLiteral("the next quarantine operation fails {error?, times?}"),
                 [=](const QJsonObject& args, QJsonObject&, QString& error) {
                     return errorRule(tagName(Tag::QUARANTINE_OP_RESPONSE), args, ov::EC_IO_ERROR, error);
                 });
    registry.add(p + QStringLiteral("rescanResult"),
                 QStringLiteral("what a quarantine rescan finds {result: content | clean | infected}"),
                 [this](const QJsonObject& args, QJsonObject&, QString& error) {
                     const std::optional<RescanVerdict> verdict =
                         rescanVerdictFrom(args.value(QStringLiteral("result")).toString());
                     if (!verdict)
                         error = QStringLiteral("result is content, clean or infected");
                     else
                         setRescanVerdict(*verdict);
                     return bool(verdict);
                 });
    registry.add(p + QStringLiteral("alarmThreats"), QStringLiteral("ends every threats subscription {error?}"),
                 [this](const QJsonObject& args, QJsonObject&, QString& error) {
                     const std::optional<int> code = errorArgument(args, ov::EC_OK, error);
                     if (code)
                         alarmThreats(ov::ErrorCode(*code));
                     return bool(code);
                 });
    registry.add(p + QStringLiteral("alarmQuarantine"), QStringLiteral("ends every quarantine subscription {error?}"),
                 [this](const QJsonObject& args, QJsonObject&, QString& error) {
                     const std::optional<int> code = errorArgument(args, ov::EC_OK, error);
                     if (code)
                         alarmQuarantine(ov::ErrorCode(*code));
                     return bool(code);
                 });
    registry.add(p + QStringLiteral("sendMalformed"),
                 QStringLiteral("sends a broken frame {kind: unparsable | missingField | unknownTag, connection?}"),
                 [this](const QJsonObject& args, QJsonObject&, QString& error) {
                     StandinConnection* target = commandTarget(args, error);
                     if (!target)
                         return false;
                     const QString kind = args.value(QStringLiteral("kind")).toString();
                     if (kind == QLatin1String("unparsable")) {
                         target->sendRaw(QByteArray::fromHex("05000000ffffffffff"));
                     } else if (kind == QLatin1String("missingField")) {
                         // A scan record without its state.
                         fc::ServerMessage message;
                         message.set_tag(Tag::SCAN_INFO_NOTIFICATION);
                         message.add_info()->set_task_id(1);
                         target->sendPartial(message);
                     } else if (kind == QLatin1String("unknownTag")) {
                         target->sendTagNumber(7);
                     } else {
                         return (error = QStringLiteral("kind is unparsable, missingField or unknownTag"), false);
                     }
                     return true;
                 });
    registry.add(p + QStringLiteral("notifyBeforeCommit"),
                 QStringLiteral("the next history row is notified before its commit {commitDelayMs?}"),
                 [this](const QJsonObject& args, QJsonObject&, QString&) {
                     notifyNextBeforeCommit(args.value(QStringLiteral("commitDelayMs")).toInt(500));
                     return true;
                 });
    registry.add(p + QStringLiteral("holdWriteLock"),
                 QStringLiteral("keeps a database locked {db: threats | quarantine, ms}"),
                 [this](const QJsonObject& args, QJsonObject&, QString& error) {
                     bool threats = true;
                     if (!databaseArgument(args, &threats, error))
                         return false;
                     if (!holdWriteLock(threats, args.value(QStringLiteral("ms")).toInt(1000)))
                         return (error = (threats ? m_threats : static_cast<SqliteStore*>(m_quarantine))->lastError(), false);
                     return true;
                 });
    registry.add(p + QStringLiteral("corruptDatabase"),
                 QStringLiteral("overwrites a database's header {db: threats | quarantine}"),
                 [this](const QJsonObject& args, QJsonObject&, QString& error) {
                     bool threats = true;
                     if (!databaseArgument(args, &threats, error))
                         return false;
                     if (!corruptDatabase(threats))
                         return (error = (threats ? m_threats : static_cast<SqliteStore*>(m_quarantine))->lastError(), false);
                     return true;
                 });
    registry.add(p + QStringLiteral("injectDetection"),
                 QStringLiteral("a file-monitor detection {path, name?}: threatId, historyId"),
                 [this](const QJsonObject& args, QJsonObject& reply, QString& error) {
                     const QByteArray path = QFile::encodeName(args.value(QStringLiteral("path")).toString());
                     if (!path.startsWith('/'))
                         return (error = QStringLiteral("path must be absolute"), false);
                     const ThreatDatabase::Written written =
                         injectFileMonitorDetection(path, args.value(QStringLiteral("name")).toString(), &error);
                     reply.insert(QStringLiteral("threatId"), double(written.threatId));
                     reply.insert(QStringLiteral("historyId"), double(written.historyId));
                     return written.historyId != 0;
                 });
    registry.add(p + QStringLiteral("injectRecapture"),
                 QStringLiteral("a known threat found again by a task {threatId, taskId}: historyId"),
                 [this](const QJsonObject& args, QJsonObject& reply, QString& error) {
                     const qint64 historyId =
                         injectRecapture(qint64(args.value(QStringLiteral("threatId")).toDouble()),
                                         quint32(args.value(QStringLiteral("taskId")).toDouble()), &error);
                     reply.insert(QStringLiteral("historyId"), double(historyId));
                     return historyId != 0;
                 });
    registry.add(p + QStringLiteral("burstThreats"), QStringLiteral("many detections at once {count}: written"),
                 [this](const QJsonObject& args, QJsonObject& reply, QString& error) {
                     const int count = args.value(QStringLiteral("count")).toInt(100);
                     const int written = burstThreats(count);
                     reply.insert(QStringLiteral("written"), written);
                     if (written < count)
                         error = m_threats->lastError();
                     return written == count;
                 });
    registry.add(p + QStringLiteral("startForeignTask"),
                 QStringLiteral("a scan of the central protection server {paths: [...], type?}: taskId"),
                 [this](const QJsonObject& args, QJsonObject& reply, QString& error) {
                     QList<QByteArray> paths;
                     for (const QJsonValue& path : args.value(QStringLiteral("paths")).toArray())
                         paths.append(QFile::encodeName(path.toString()));
                     int type = 0;
                     if (args.contains(QStringLiteral("type"))) {
                         const std::optional<int> parsed = cxscanTypeFromJson(args.value(QStringLiteral("type")));
                         if (!parsed)
                             return (error = QStringLiteral("type is CXSCAN_FAST, _FULL, _CUSTOM or _SCHEDULED"), false);
                         type = *parsed;
                     }
                     reply.insert(QStringLiteral("taskId"), double(startForeignTask(paths, type)));
                     return true;
                 });
    registry.add(p + QStringLiteral("setPace"), QStringLiteral("milliseconds between two scanned files {ms}"),
                 [this](const QJsonObject& args, QJsonObject&, QString&) {
                     setScanPace(args.value(QStringLiteral("ms")).toInt());
                     return true;
                 });
    registry.add(p + QStringLiteral("state"),
                 QStringLiteral("databases, sandbox, newest history id and tasks with their states"),
                 [this](const QJsonObject&, QJsonObject& reply, QString&) {
                     ensureDatabases();
                     reply.insert(QStringLiteral("threatsDb"), m_threats->path());
                     reply.insert(QStringLiteral("quarantineDb"), m_quarantine->path());
                     reply.insert(QStringLiteral("sandbox"), sandboxRoot());
                     reply.insert(QStringLiteral("historyId"), double(m_threats->maxHistoryId()));
                     QJsonObject tasks;
                     for (const FcheckScanTask* task : qAsConst(m_tasks))
                         tasks.insert(QString::number(task->id()),
                                      QString::fromStdString(fc::ScanState_Name(task->state())));
                     reply.insert(QStringLiteral("tasks"), tasks);
                     return true;
                 });
}

} // namespace orv
