/*
 * Turns the program's calls into protobuf requests to the file-check daemon, and the daemon's
 * answers into Qt signals. A numbered request takes a serial, is recorded in m_open and then goes
 * through send(); an incoming body passes from onMessage() to dispatch(), which chooses the signal
 * by tag. A record leaves m_open through an answer, a failed write or the disconnection, and the
 * last two report through the same signals as an error answer. Subscriptions and scan
 * interruptions have no serial, so their loss is not signalled. The serial counter is a plain
 * variable shared by all links of the process, so numbered requests must come from one thread.
 */
#include "ipc/fcipclink.h"

#include "core/file.h"
#include "core/logging.h"
#include "ipc/iptrace.h"
#include "ipc/peertrust.h"
#include "ipc/privilegesmodel.h"

#include <QCoreApplication>
#include <QLocalSocket>

#include <algorithm>

using orv::Dump;

namespace {

const char kToFileCheck[] = "-> FileCheck";
const char kFromFileCheck[] = "FileCheck ->";

// One counter for the whole process; it survives reconnections.
quint32 requestSerial = 0;

quint32 ownPid()
{
    return quint32(QCoreApplication::applicationPid());
}

// An answer without an error field counts as success, so a handler with one signal for both
// outcomes can pass the result straight on.
ov::ErrorCode codeOf(const fc::ServerMessage& message)
{
    return message.has_error() ? message.error().code() : ov::EC_OK;
}

} // namespace

// `privileges` may be null: attachToken() then refuses, and requests go out without a token.
FcIPCLink::FcIPCLink(QLocalSocket* socket, PrivilegesModel* privileges, QObject* parent)
    : IPCLink(socket, parent)
    , m_privileges(privileges)
    , m_peerCheck(&orv::peerIsRoot)
{
    // Nothing answers a request of a lost connection; its sender must not wait.
    connect(socket, &QLocalSocket::disconnected, this, &FcIPCLink::failAll);
}

FcIPCLink::~FcIPCLink() = default;

// m_peerCheck is read at each attachToken() call, so a new check applies from the next request
// that asks for the token.
void FcIPCLink::setPeerCheck(PeerCheck check)
{
    m_peerCheck = std::move(check);
}

// sendStartScanRequest() returns nothing; its caller can read the serial here straight afterwards,
// as long as no link has sent another numbered request in between.
quint32 FcIPCLink::lastSerial()
{
    return requestSerial;
}

void FcIPCLink::setLastSerialForTesting(quint32 serial)
{
    requestSerial = serial;
}

// Increments before returning, so the first request of a process gets 1, and lastSerial() reads 0
// until then.
quint32 FcIPCLink::nextSerial()
{
    return ++requestSerial; // wraps to 0 after 4294967295
}

// --- requests ---------------------------------------------------------------

void FcIPCLink::recordOpen(quint32 serial, Kind kind, qlonglong id, qlonglong threatId)
{
    // Must come before send(): failOne() and takeOpen() find only serials recorded here.
    m_open.insert(serial, Open{kind, id, threatId});
}

// The conditions run left to right, so the peer is looked at only when there is a token to give.
// On false the message is left unchanged.
bool FcIPCLink::attachToken(Request& message)
{
    if (!m_privileges || !m_privileges->hasToken() || !orv::tokenMayGo(*socket(), m_peerCheck, "FileCheck"))
        return false;
    message.set_token(m_privileges->token());
    return true;
}

bool FcIPCLink::send(Request& message, bool dump, bool withToken)
{
    orv::traceRequest(&Request::ClientMessageTag_descriptor, message.tag(), kToFileCheck, message,
                      dump ? Dump::Full : Dump::TagOnly);
    // After the trace, so that no trace line shows the token.
    const bool tokenSet = withToken && attachToken(message);
    // A refused token does not hold the request back: it is written without one, and what it may
    // do is then up to the daemon.
    const bool written = sendMessage(message);
    if (!written && message.has_serial()) {
        // Never written, so never answered: fail it once the caller has had
        // the chance to note its serial.
        const quint32 serial = message.serial();
        // With `this` as context the queued call is dropped if the link is destroyed first. A
        // direct call would emit dirEntryListError before sendGetListRequest() has returned the
        // serial it names.
        QMetaObject::invokeMethod(this, [this, serial] { failOne(serial); }, Qt::QueuedConnection);
    }
    // False can mean that no token was asked for, that it was refused or that the write failed.
    // Only sendStartScanRequest() uses the result.
    return tokenSet && written;
}

void FcIPCLink::sendSubscribeToScanInfo()
{
    Request message;
    message.set_tag(Request::SUBSCRIBE_TO_SCAN_INFO);
    fc::ScanInfoOptions* options = message.mutable_info_options();
    options->set_progress_interval_ms(200);
    options->set_report_clean(false);
    options->set_report_errors(true);
    options->set_report_threats(true);
    send(message, true, false);
}

// For requests that consist of a tag alone. Subscribing to scan info does not come through here
// because it carries options.
void FcIPCLink::sendSubscription(Request::ClientMessageTag tag)
{
    Request message;
    message.set_tag(tag);
    send(message, true, false);
}

void FcIPCLink::sendUnsubscribeFromScanInfo()
{
    sendSubscription(Request::UNSUBSCRIBE_FROM_SCAN_INFO);
}

void FcIPCLink::sendSubscribeToThreats()
{
    sendSubscription(Request::SUBSCRIBE_TO_THREATS);
}

void FcIPCLink::sendUnsubscribeFromThreats()
{
    sendSubscription(Request::UNSUBSCRIBE_FROM_THREATS);
}

void FcIPCLink::sendSubscribeToQuarantine()
{
    sendSubscription(Request::SUBSCRIBE_TO_QUARANTINE);
}

void FcIPCLink::sendUnsubscribeFromQuarantine()
{
    sendSubscription(Request::UNSUBSCRIBE_FROM_QUARANTINE);
}

// The answer is matched by serial through startScanResponse. rootScanRequestSent follows only when
// the token went out with the message; a user scan whose token was refused is still sent, but
// without that signal.
void FcIPCLink::sendStartScanRequest(const fc::ScanRequest& request, bool userScan)
{
    Request message;
    message.set_tag(Request::START_SCAN_REQUEST);
    *message.mutable_scan_request() = request;
    const quint32 serial = nextSerial();
    message.set_serial(serial);
    recordOpen(serial, Kind::StartScan, 0);
    // A scan the schedule started runs without administrator rights.
    if (send(message, true, !userScan))
        emit rootScanRequestSent(serial);
}

// The answer names the scan by its task id, so dispatch() passes it on without consulting m_open.
// If the connection drops first, no interruptScanResponse comes.
void FcIPCLink::sendInterruptScanRequest(uint taskId)
{
    Request message;
    message.set_tag(Request::INTERRUPT_SCAN_REQUEST);
    message.set_task_id(taskId);
    // Filled in only to say who is asking; the scan to stop is named by the task id above.
    fc::ScanRequest* requester = message.mutable_scan_request();
    requester->set_origin(ov::APP_LINUX_GUI);
    requester->set_origin_pid(ownPid());
    send(message, true, true);
}

// Records both ids: for task 7 and threat 42 the entry holds id 7 and threatId 42, and a failure
// emits threatDetectOpError(7, 42, ec).
void FcIPCLink::sendDetectThreatOpRequest(uint taskId, qlonglong threatId, ov::ThreatOp op)
{
    sendThreatOp(threatId, op, Kind::DetectThreatOp, taskId);
}

// The threat id doubles as the recorded id, since threatsOpResponse and threatsOpDone report
// entry.id.
void FcIPCLink::sendThreatOpRequest(qlonglong threatId, ov::ThreatOp op)
{
    sendThreatOp(threatId, op, Kind::ThreatOp, threatId);
}

// Both kinds send the same message; they differ in what the serial keeps and
// so in the signal that reports the answer.
void FcIPCLink::sendThreatOp(qlonglong threatId, ov::ThreatOp op, Kind kind, qlonglong recordedId)
{
    Request message;
    message.set_tag(Request::THREAT_OP_REQUEST);
    message.set_threat_id(threatId);
    message.set_origin(ov::APP_LINUX_GUI);
    message.set_pid(ownPid());
    message.set_op(op);
    const quint32 serial = nextSerial();
    message.set_serial(serial);
    recordOpen(serial, kind, recordedId, threatId);
    send(message, true, true);
}

void FcIPCLink::sendQuarantineOpRequest(ov::QEntryAction action, qlonglong fileId, const QByteArray& restorePath)
{
    if (action == ov::QENTRY_ACTION_RESCAN) {
        // Not an operation the daemon takes; a rescan goes out as a cure.
        qCWarning(lcIpc) << "Quarantine rescan request of entry" << fileId << "dropped";
        // No serial has been taken and no quarantineOpResponse will follow, so a caller must not
        // wait for one.
        return;
    }
    Request message;
    message.set_tag(Request::QUARANTINE_OP_REQUEST);
    message.set_file_id(fileId);
    message.set_q_op(action);
    // An empty path leaves the field unset instead of sending it empty; a path given with another
    // action is ignored.
    if (action == ov::QENTRY_ACTION_RESTORE && !restorePath.isEmpty())
        message.set_restore_path(restorePath.toStdString());
    const quint32 serial = nextSerial();
    message.set_serial(serial);
    recordOpen(serial, Kind::QuarantineOp, fileId);
    send(message, true, true);
}

uint FcIPCLink::sendGetListRequest(const File& path)
{
    Request message;
    message.set_tag(Request::LIST_DIR_REQUEST);
    message.set_path(path.path);
    const quint32 serial = nextSerial();
    message.set_serial(serial);
    recordOpen(serial, Kind::ListDir, 0);
    // Listings are frequent and large enough: never dumped.
    send(message, false, true);
    // Returned even when the write failed; dirEntryListError for this serial then arrives later,
    // from the event loop.
    return serial;
}

// --- open requests ----------------------------------------------------------

bool FcIPCLink::takeOpen(quint32 serial, Kind kind, Open* entry)
{
    const auto it = m_open.find(serial);
    // A mismatch of kind leaves the entry in place, which lets onThreatOpResponse() try two kinds
    // on one serial.
    if (it == m_open.end() || it->kind != kind)
        return false;
    // Copied before the erase, which invalidates the iterator.
    if (entry)
        *entry = *it;
    m_open.erase(it);
    return true;
}

// Callers remove the entry from m_open first, so a receiver already sees the request as closed. A
// new Kind needs a case here, or its failed requests would end without a signal.
void FcIPCLink::fail(quint32 serial, const Open& entry, ov::ErrorCode ec)
{
    switch (entry.kind) {
    case Kind::StartScan:
        emit startScanResponse(serial, 0, ec);
        break;
    case Kind::ListDir:
        emit dirEntryListError(serial, ec);
        break;
    case Kind::ThreatOp:
        emit threatsOpResponse(entry.id, ec);
        break;
    case Kind::DetectThreatOp:
        emit threatDetectOpError(uint(entry.id), entry.threatId, ec);
        break;
    case Kind::QuarantineOp:
        emit quarantineOpResponse(entry.id, ec);
        break;
    }
}

// Runs from the event loop after a failed write. If failAll() has closed the serial in the
// meantime, the lookup finds nothing and the sender is told only once.
void FcIPCLink::failOne(quint32 serial)
{
    const auto it = m_open.find(serial);
    if (it == m_open.end())
        return;
    const Open entry = *it;
    m_open.erase(it);
    fail(serial, entry, ov::EC_LINK_DISCONNECTED);
}

void FcIPCLink::failAll()
{
    // Taken out first: a receiver may send new requests while it is told.
    QHash<quint32, Open> open;
    open.swap(m_open);
    QList<quint32> serials = open.keys();
    // QHash gives its keys in no defined order. Sorting reports the failures in the order of
    // sending, such as 3, 5, 9, unless the counter wrapped between them.
    std::sort(serials.begin(), serials.end());
    for (quint32 serial : serials)
        fail(serial, open.value(serial), ov::EC_LINK_DISCONNECTED);
}

// --- answers ----------------------------------------------------------------

void FcIPCLink::onMessage(const QByteArray& body)
{
    Answer message;
    // Partial parse, then the check: a plain ParseFromArray would also write its
    // own complaint to stderr for every malformed frame.
    if (!message.ParsePartialFromArray(body.constData(), body.size()) || !message.IsInitialized()) {
        // No serial is taken from a malformed body, so no record is closed here; the request it
        // may have answered stays open until another answer or the disconnection.
        emit ipcError();
        return;
    }
    dispatch(message);
}

// Scan start and listing answers are passed on even when their serial is not open, since the
// signal carries the serial for the receiver to compare. Threat and quarantine operation answers
// take their ids from the record, so one with an unknown serial is dropped after the trace.
void FcIPCLink::dispatch(const Answer& message)
{
    const auto trace = [&message](Dump dump) {
        orv::traceAnswer(&Answer::ServerMessageTag_descriptor, message.tag(), kFromFileCheck, message, dump);
    };
    switch (message.tag()) {
    case Answer::START_SCAN_RESPONSE:
        trace(Dump::Full);
        takeOpen(message.serial(), Kind::StartScan);
        if (message.has_error())
            emit startScanResponse(message.serial(), 0, message.error().code());
        else
            emit startScanResponse(message.serial(), message.task_id(), ov::EC_OK);
        break;
    case Answer::INTERRUPT_SCAN_RESPONSE:
        trace(Dump::Full);
        emit interruptScanResponse(message.task_id(), codeOf(message));
        break;
    case Answer::SCAN_INFO_NOTIFICATION:
        trace(Dump::Full);
        // One signal per element, in the order of the message; an empty list emits nothing.
        for (const fc::ScanInfo& info : message.info())
            emit scanInfoNotification(info);
        break;
    case Answer::LIST_DIR_RESPONSE:
        trace(Dump::TagOnly);
        takeOpen(message.serial(), Kind::ListDir);
        if (message.has_error())
            emit dirEntryListError(message.serial(), message.error().code());
        else
            emit dirEntryListReceived(message.serial(), message.direntry());
        break;
    case Answer::THREATS_SUBSCRIBED:
        trace(Dump::Full);
        emit threatsSubscribed(message.dbpath(), message.history_id());
        break;
    case Answer::THREATS_ALARM:
        trace(Dump::Full);
        emit threatsAlarm(codeOf(message));
        break;
    case Answer::THREATS_NOTIFICATION:
        trace(Dump::Full);
        emit threatsNotification(message.history_id());
        break;
    case Answer::THREATS_OP_RESPONSE:
        trace(Dump::Full);
        onThreatOpResponse(message);
        break;
    case Answer::QUARANTINE_SUBSCRIBED:
        trace(Dump::Full);
        emit quarantineSubscribed(message.dbpath());
        break;
    case Answer::QUARANTINE_NOTIFICATION:
        trace(Dump::Full);
        emit quarantineNotification(message.qentry_ids());
        break;
    case Answer::QUARANTINE_ALARM:
        trace(Dump::Full);
        emit quarantineAlarm(codeOf(message));
        break;
    case Answer::QUARANTINE_OP_RESPONSE: {
        trace(Dump::Full);
        Open entry{};
        if (takeOpen(message.serial(), Kind::QuarantineOp, &entry))
            emit quarantineOpResponse(entry.id, codeOf(message));
        break;
    }
    // Has its own case so that it is not traced as unknown; no signal follows.
    case Answer::ENUMERATE_DISKS_RESPONSE:
        trace(Dump::TagOnly);
        break;
    default:
        orv::traceUnknown("FileCheck", message.tag());
        break;
    }
}

void FcIPCLink::onThreatOpResponse(const Answer& message)
{
    // The first answer closes the request; one carrying `op` reports
    // success, which the history row details.
    Open entry{};
    if (takeOpen(message.serial(), Kind::ThreatOp, &entry)) {
        // For recorded threat 42, an answer with `op` emits threatsOpDone(42). One with neither
        // `op` nor an error emits threatsOpResponse(42, EC_OK), so receivers must handle that code
        // too.
        if (message.has_op())
            emit threatsOpDone(entry.id);
        else
            emit threatsOpResponse(entry.id, codeOf(message));
    } else if (takeOpen(message.serial(), Kind::DetectThreatOp, &entry)) {
        // Success closes the record silently: for this kind only an answer without `op` is
        // signalled.
        if (!message.has_op())
            emit threatDetectOpError(uint(entry.id), entry.threatId, codeOf(message));
    }
}
