// The file-check link: the serial counter, what each request carries, the
// token rule with its peer check, pairing of answers by serial, and the
// failing of requests that a lost connection leaves open.
#include "core/file.h"
#include "ipc/fcipclink.h"
#include "ipc/peertrust.h"
#include "ipc/privilegesmodel.h"
#include "ipc/sockethandler.h"
#include "tests/support/framedtestpeer.h"
#include "tests/support/linktestutil.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

#include <functional>

using Request = fc::ClientMessage;
using Answer = fc::ServerMessage;
using RequestOp = std::function<void(FcIPCLink&)>;
Q_DECLARE_METATYPE(RequestOp)

namespace {

// The length is given because the literal contains a NUL, at which a plain conversion would stop
// after "fc". The last byte is not valid UTF-8, so a token passed through a text type would not
// come back equal.
const std::string kToken("fc\0token\xfe", 9);

using namespace linktest;

// Puts a link on one end of a socket pair, records its signals as lines of text in events, and
// lets trustPeer decide the peer check. The link's own rule is replaced because it would refuse
// the token to a peer run by an ordinary user, as peerCredentials shows.
struct Fixture
{
    explicit Fixture(bool trustPeer = true)
    {
        link.setPeerCheck([trustPeer](const QLocalSocket&) { return trustPeer; });
        auto& l = link;
        auto add = [this](const QString& e) { events << e; };
        const auto direct = Qt::DirectConnection;
        QObject::connect(&l, &FcIPCLink::threatsSubscribed, &l, [add](const std::string& db, qlonglong h) {
            add(QStringLiteral("threatsSubscribed(%1,%2)").arg(QString::fromStdString(db)).arg(h));
        }, direct);
        QObject::connect(&l, &FcIPCLink::threatsNotification, &l,
                         [add](qlonglong h) { add(QStringLiteral("threatsNotification(%1)").arg(h)); }, direct);
        QObject::connect(&l, &FcIPCLink::threatsAlarm, &l,
                         [add](ov::ErrorCode ec) { add(QStringLiteral("threatsAlarm(%1)").arg(ec)); }, direct);
        QObject::connect(&l, &FcIPCLink::threatDetectOpError, &l, [add](uint task, qlonglong threat, ov::ErrorCode ec) {
            add(QStringLiteral("threatDetectOpError(%1,%2,%3)").arg(task).arg(threat).arg(ec));
        }, direct);
        QObject::connect(&l, &FcIPCLink::threatsOpResponse, &l, [add](qlonglong id, ov::ErrorCode ec) {
            add(QStringLiteral("threatsOpResponse(%1,%2)").arg(id).arg(ec));
        }, direct);
        QObject::connect(
            &l, &FcIPCLink::threatsOpDone, &l,
            [add](qlonglong id) { add(QStringLiteral("threatsOpDone(%1)").arg(id)); }, direct);
        QObject::connect(&l, &FcIPCLink::quarantineSubscribed, &l, [add](const std::string& db) {
            add(QStringLiteral("quarantineSubscribed(%1)").arg(QString::fromStdString(db)));
        }, direct);
        QObject::connect(&l, &FcIPCLink::quarantineNotification, &l, [add](const RepeatedQEntryId& ids) {
            QStringList files;
            for (const fc::QEntryId& id : ids)
                files << QString::number(id.file_id());
            add("quarantineNotification(" + files.join(',') + ")");
        }, direct);
        QObject::connect(&l, &FcIPCLink::quarantineAlarm, &l,
                         [add](ov::ErrorCode ec) { add(QStringLiteral("quarantineAlarm(%1)").arg(ec)); }, direct);
        QObject::connect(&l, &FcIPCLink::quarantineOpResponse, &l, [add](qlonglong id, ov::ErrorCode ec) {
            add(QStringLiteral("quarantineOpResponse(%1,%2)").arg(id).arg(ec));
        }, direct);
        QObject::connect(&l, &FcIPCLink::startScanResponse, &l, [add](uint serial, uint task, ov::ErrorCode ec) {
            add(QStringLiteral("startScanResponse(%1,%2,%3)").arg(serial).arg(task).arg(ec));
        }, direct);
        QObject::connect(&l, &FcIPCLink::rootScanRequestSent, &l,
                         [add](uint serial) { add(QStringLiteral("rootScanRequestSent(%1)").arg(serial)); }, direct);
        QObject::connect(&l, &FcIPCLink::interruptScanResponse, &l, [add](uint task, ov::ErrorCode ec) {
            add(QStringLiteral("interruptScanResponse(%1,%2)").arg(task).arg(ec));
        }, direct);
        // Emitted once per entry of an answer, so one message with three infos leaves three lines.
        QObject::connect(&l, &FcIPCLink::scanInfoNotification, &l, [add](const fc::ScanInfo& info) {
            add(QStringLiteral("scanInfo(%1)").arg(info.task_id()));
        }, direct);
        QObject::connect(&l, &FcIPCLink::dirEntryListReceived, &l, [add](uint serial, const RepeatedDirEntry& e) {
            QStringList names;
            for (const fc::DirEntry& entry : e)
                names << QString::fromStdString(entry.name());
            add(QStringLiteral("dirEntries(%1,%2)").arg(serial).arg(names.join(',')));
        }, direct);
        QObject::connect(&l, &FcIPCLink::dirEntryListError, &l, [add](uint serial, ov::ErrorCode ec) {
            add(QStringLiteral("dirError(%1,%2)").arg(serial).arg(ec));
        }, direct);
        QObject::connect(&l, &IPCLink::ipcError, &l, [add] { add("ipcError"); });
        pair.attach(socket);
    }

    // Reading takes the bytes out of the socket, so each call returns only the messages written
    // since the one before; in a second batch at(0) is again its first message.
    QList<Request> sent() { return linktest::messagesOf<Request>(pair.readAvailable()); }
    bool receive(const Answer& a) { return pair.feed(socket, linktest::frameOf(a)); }
    QStringList takeEvents()
    {
        QStringList out;
        out.swap(events);
        return out;
    }

    // Declared before link together with privileges, as the link takes the addresses of both;
    // members are destroyed in reverse order, so the link goes first.
    QLocalSocket socket;
    PrivilegesModel privileges;
    FcIPCLink link{&socket, &privileges, nullptr};
    orvtest::SocketPair pair;
    QStringList events;
};

// A serial of 0 means none: the field is then left out rather than sent as zero, which suits the
// answers that belong to no request.
Answer answer(Answer::ServerMessageTag tag, quint32 serial = 0)
{
    Answer a;
    a.set_tag(tag);
    if (serial)
        a.set_serial(serial);
    return a;
}

// Takes the answer by value, so the caller's original stays without the error and both versions
// can be used as rows.
Answer withError(Answer a, ov::ErrorCode code)
{
    a.mutable_error()->set_code(code);
    return a;
}

fc::ScanRequest scanRequest()
{
    fc::ScanRequest r;
    r.add_included_path(std::string("/home/u/d\xe9j\xe0", 11));
    r.add_excluded_path("/proc");
    r.set_origin(ov::APP_LINUX_GUI);
    r.set_origin_pid(42);
    r.set_scan_processes(true);
    r.set_max_compression_ratio(3000);
    r.set_comment("Custom scan");
    return r;
}

} // namespace

// Qt Test runs the slots in the order of declaration, and serialCounter has to stay first: the
// counter is shared by all links of the process, and a numbered request sent earlier would spoil
// its starting value of 0.
class tst_FcIPCLink : public QObject
{
    Q_OBJECT
private slots:
    void serialCounter();
    void requests_data();
    void requests();
    void requestFields();
    void rescanIsNeverSent();
    void rootScanRequestSent();
    void untrustedPeerGetsNoToken();
    void peerCredentials();
    void answers_data();
    void answers();
    void threatOperationPairing();
    void quarantinePairing();
    void lostConnectionFailsOpenRequests();
    void requestWhileDisconnectedFailsLater();
    void conversationWithScriptedPeer();
};

void tst_FcIPCLink::serialCounter()
{
    // First in this process: nothing has been numbered yet.
    QCOMPARE(FcIPCLink::lastSerial(), 0u);
    Fixture f;
    f.link.sendSubscribeToScanInfo();
    f.link.sendInterruptScanRequest(3);
    f.link.sendStartScanRequest(scanRequest(), false);
    f.link.sendSubscribeToThreats();
    f.link.sendGetListRequest(File::fromDirPath("/tmp"));
    QList<Request> sent = f.sent();
    QCOMPARE(sent.size(), 5);
    // Five messages but two numbers: the scan start gets 1 and the listing 2, while the
    // subscriptions and the interruption neither carry a serial nor use one up.
    QVERIFY(!sent.at(0).has_serial() && !sent.at(1).has_serial() && !sent.at(3).has_serial());
    QCOMPARE(sent.at(2).serial(), 1u);
    QCOMPARE(sent.at(4).serial(), 2u);

    // One below the largest 32-bit value, so the three requests get 0xffffffff, then 0 after the
    // wrap, then 1. The counter is not reset for the tests that follow, which therefore read
    // serials from the messages or compare with lastSerial() instead of expecting fixed numbers.
    FcIPCLink::setLastSerialForTesting(0xfffffffeu);
    f.link.sendThreatOpRequest(1, ov::THREAT_OP_CURE);
    f.link.sendThreatOpRequest(2, ov::THREAT_OP_CURE);
    f.link.sendThreatOpRequest(3, ov::THREAT_OP_CURE);
    sent = f.sent();
    QCOMPARE(sent.at(0).serial(), 0xffffffffu);
    QVERIFY(sent.at(1).has_serial());
    QCOMPARE(sent.at(1).serial(), 0u);
    QCOMPARE(sent.at(2).serial(), 1u);
}

// takesToken tells whether the message carries the token once one is held, numbered whether it has
// a serial, and trace how much of it is logged. Token and serial are independent: a scheduled scan
// is numbered without a token, an interruption has a token without a serial.
void tst_FcIPCLink::requests_data()
{
    QTest::addColumn<RequestOp>("op");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("takesToken");
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<int>("trace");

    const auto row = [](const char* name, RequestOp op, Request::ClientMessageTag tag, bool token, bool numbered,
                        Trace trace) { QTest::newRow(name) << op << int(tag) << token << numbered << int(trace); };
    row("scan info", &FcIPCLink::sendSubscribeToScanInfo, Request::SUBSCRIBE_TO_SCAN_INFO, false, false, FullTrace);
    row("no scan info", &FcIPCLink::sendUnsubscribeFromScanInfo, Request::UNSUBSCRIBE_FROM_SCAN_INFO, false, false,
        FullTrace);
    row("threats", &FcIPCLink::sendSubscribeToThreats, Request::SUBSCRIBE_TO_THREATS, false, false, FullTrace);
    row("no threats", &FcIPCLink::sendUnsubscribeFromThreats, Request::UNSUBSCRIBE_FROM_THREATS, false, false,
        FullTrace);
    row("quarantine", &FcIPCLink::sendSubscribeToQuarantine, Request::SUBSCRIBE_TO_QUARANTINE, false, false,
        FullTrace);
    row("no quarantine", &FcIPCLink::sendUnsubscribeFromQuarantine, Request::UNSUBSCRIBE_FROM_QUARANTINE, false,
        false, FullTrace);
    // The two scan rows differ only in the bool argument, which marks the second as scheduled and
    // keeps the token out of it.
    row("user scan", [](FcIPCLink& l) { l.sendStartScanRequest(scanRequest(), false); }, Request::START_SCAN_REQUEST,
        true, true, FullTrace);
    row("scheduled scan", [](FcIPCLink& l) { l.sendStartScanRequest(scanRequest(), true); },
        Request::START_SCAN_REQUEST, false, true, FullTrace);
    row("interrupt", [](FcIPCLink& l) { l.sendInterruptScanRequest(7); }, Request::INTERRUPT_SCAN_REQUEST, true,
        false, FullTrace);
    row("detect threat op", [](FcIPCLink& l) { l.sendDetectThreatOpRequest(7, 70, ov::THREAT_OP_DELETE); },
        Request::THREAT_OP_REQUEST, true, true, FullTrace);
    row("threat op", [](FcIPCLink& l) { l.sendThreatOpRequest(70, ov::THREAT_OP_IGNORE); },
        Request::THREAT_OP_REQUEST, true, true, FullTrace);
    row("quarantine op", [](FcIPCLink& l) { l.sendQuarantineOpRequest(ov::QENTRY_ACTION_DELETE, 5); },
        Request::QUARANTINE_OP_REQUEST, true, true, FullTrace);
    row("list dir", [](FcIPCLink& l) { l.sendGetListRequest(File::fromDirPath("/var")); }, Request::LIST_DIR_REQUEST,
        true, true, TagOnly);
}

// Runs the operation twice on one link, before and after a token is held. The first run shows that
// no token field appears at all, the second that it appears exactly where the row says so.
void tst_FcIPCLink::requests()
{
    QFETCH(RequestOp, op);
    QFETCH(int, tag);
    QFETCH(bool, takesToken);
    QFETCH(bool, numbered);
    QFETCH(int, trace);

    Fixture f;
    op(f.link);
    QList<Request> sent = f.sent();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(int(sent.first().tag()), tag);
    QVERIFY(sent.first().IsInitialized());
    QVERIFY(!sent.first().has_token());
    QCOMPARE(sent.first().has_serial(), numbered);

    f.privileges.setToken(kToken);
    orvtest::LogCapture log;
    op(f.link);
    sent = f.sent();
    QCOMPARE(sent.first().has_token(), takesToken);
    if (takesToken)
        QVERIFY(sent.first().token() == kToken);

    const QString name = QString::fromStdString(Request::ClientMessageTag_Name(Request::ClientMessageTag(tag)));
    const QString shortLine = QStringLiteral("\"%1\" -> FileCheck").arg(name);
    verifyTrace(linktest::traceLines(log), trace, shortLine);
    // A protobuf text dump writes unprintable bytes as octal escapes, 0xfe as \376 and the NUL as
    // \000. Looking for these forms finds a token that was dumped, where a search for the raw
    // bytes would miss it.
    QVERIFY(!log.joined().contains(QLatin1String("token\\")) && !log.joined().contains(QLatin1String("\\376")));
}

// Eight requests go out first and are then checked by position: 0 subscription, 1 scan, 2
// interruption, 3 detected threat, 4 to 6 quarantine, 7 listing. Adding one in the middle shifts
// the indices below.
void tst_FcIPCLink::requestFields()
{
    Fixture f;
    const fc::ScanRequest scan = scanRequest();
    f.link.sendSubscribeToScanInfo();
    f.link.sendStartScanRequest(scan, false);
    f.link.sendInterruptScanRequest(9);
    f.link.sendDetectThreatOpRequest(9, 1234567890123LL, ov::THREAT_OP_QUARANTINE);
    f.link.sendQuarantineOpRequest(ov::QENTRY_ACTION_RESTORE, 11, QByteArray());
    // Two adjacent literals, because a hex escape takes in all hex digits that follow and the c of
    // "ck" is one.
    f.link.sendQuarantineOpRequest(ov::QENTRY_ACTION_RESTORE, 12, QByteArray("/home/u/b\xe4" "ck"));
    // Nothing is restored here, so sent.at(6) must not carry the path. Likewise the empty path of
    // the first restore is left out instead of being sent as empty.
    f.link.sendQuarantineOpRequest(ov::QENTRY_ACTION_DELETE, 13, QByteArray("/ignored"));
    const std::string dir("/srv/d\xfc", 7); // not UTF-8: sent as it is
    f.link.sendGetListRequest(File(dir, true, true));
    const QList<Request> sent = f.sent();
    QCOMPARE(sent.size(), 8);

    const fc::ScanInfoOptions& options = sent.at(0).info_options();
    QCOMPARE(options.progress_interval_ms(), 200u);
    // An absent flag would read as false too, so has_report_clean() shows that the link states it
    // explicitly.
    QVERIFY(options.has_report_clean() && !options.report_clean());
    QVERIFY(options.report_errors() && options.report_threats());

    QCOMPARE(sent.at(1).scan_request().SerializeAsString(), scan.SerializeAsString());

    const Request& interrupt = sent.at(2);
    QCOMPARE(interrupt.task_id(), 9u);
    QVERIFY(!interrupt.has_serial());
    // The interruption names its requester in a scan request that holds only origin and process
    // id; comparing the serialized form rules out further fields.
    fc::ScanRequest requester;
    requester.set_origin(ov::APP_LINUX_GUI);
    requester.set_origin_pid(quint32(QCoreApplication::applicationPid()));
    QCOMPARE(interrupt.scan_request().SerializeAsString(), requester.SerializeAsString());

    const Request& op = sent.at(3);
    QCOMPARE(op.threat_id(), 1234567890123LL);
    QCOMPARE(op.op(), ov::THREAT_OP_QUARANTINE);
    QCOMPARE(op.origin(), ov::APP_LINUX_GUI);
    QCOMPARE(qint64(op.pid()), QCoreApplication::applicationPid());
    // The task id is not sent. The link keeps it with the open request and hands it back in
    // threatDetectOpError.
    QVERIFY(!op.has_task_id());

    QCOMPARE(sent.at(4).q_op(), ov::QENTRY_ACTION_RESTORE);
    QCOMPARE(sent.at(4).file_id(), 11);
    QVERIFY(!sent.at(4).has_restore_path());
    QCOMPARE(sent.at(5).restore_path(), std::string("/home/u/b\xe4" "ck")); // not UTF-8: as it is
    QVERIFY(sent.at(6).has_q_op() && !sent.at(6).has_restore_path());
    QVERIFY(sent.at(7).path() == dir);
}

// Checks the three marks a request would leave: bytes on the socket, a serial used up and an entry
// among the open requests.
void tst_FcIPCLink::rescanIsNeverSent()
{
    Fixture f;
    const quint32 before = FcIPCLink::lastSerial();
    f.link.sendQuarantineOpRequest(ov::QENTRY_ACTION_RESCAN, 5);
    QVERIFY(f.sent().isEmpty());
    QCOMPARE(FcIPCLink::lastSerial(), before);
    QCOMPARE(f.link.openRequestCount(), 0);
}

// The signal must mean that a token really went out. Of the three scans only the last qualifies:
// the first has no token to send, and the second is scheduled.
void tst_FcIPCLink::rootScanRequestSent()
{
    Fixture f;
    f.link.sendStartScanRequest(scanRequest(), false); // no token held
    f.privileges.setToken(kToken);
    f.link.sendStartScanRequest(scanRequest(), true); // scheduled
    f.link.sendStartScanRequest(scanRequest(), false);
    const QList<Request> sent = f.sent();
    QCOMPARE(sent.size(), 3);
    QCOMPARE(f.takeEvents(), QStringList{QStringLiteral("rootScanRequestSent(%1)").arg(sent.at(2).serial())});

    // Nothing written, nothing announced as privileged.
    f.pair.close();
    QTRY_COMPARE(f.socket.state(), QLocalSocket::UnconnectedState);
    // Losing the connection has also failed the scans still open; their events do not belong to
    // the next check.
    f.takeEvents();
    f.link.sendStartScanRequest(scanRequest(), false);
    QVERIFY(!f.events.join(' ').contains(QLatin1String("rootScanRequestSent")));
}

// A refused peer still gets the requests, only without the token, and one warning is logged for
// each request that would have carried it.
void tst_FcIPCLink::untrustedPeerGetsNoToken()
{
    Fixture f(false);
    f.privileges.setToken(kToken);
    orvtest::LogCapture log(QStringLiteral("*.debug=false"));
    f.link.sendStartScanRequest(scanRequest(), false);
    f.link.sendThreatOpRequest(1, ov::THREAT_OP_DELETE);
    const QList<Request> sent = f.sent();
    QCOMPARE(sent.size(), 2);
    QVERIFY(!sent.at(0).has_token() && !sent.at(1).has_token());
    QVERIFY(f.events.isEmpty()); // not a privileged scan
    QCOMPARE(linktest::warnings(log).size(), 2);
    QVERIFY(linktest::warnings(log).first().contains(QLatin1String("not trusted with the administrator token")));
}

void tst_FcIPCLink::peerCredentials()
{
    QLocalSocket socket;
    uid_t uid = 12345;
    // An unconnected socket has no credentials to ask for, so the query must report failure and
    // not an owner.
    QVERIFY(!orv::peerUid(socket, &uid)); // no peer
    QVERIFY(!orv::peerIsRootOrSelf(socket));

    orvtest::SocketPair pair;
    QVERIFY(pair.attach(socket));
    QVERIFY(orv::peerUid(socket, &uid));
    QCOMPARE(uid, ::getuid()); // the other end is this process
    QVERIFY(orv::peerIsRootOrSelf(socket));
    // Both ends belong to the same user, so this is true only when the tests run as root;
    // comparing with getuid() keeps the check valid either way.
    QCOMPARE(orv::peerIsRoot(socket), ::getuid() == 0);

    // The link's own check: a peer of another user than root never gets it.
    if (::getuid() != 0) {
        PrivilegesModel privileges;
        privileges.setToken(kToken);
        // No setPeerCheck() here, so the link's built-in rule decides. It is stricter than
        // peerIsRootOrSelf, which has just accepted this same peer.
        FcIPCLink link(&socket, &privileges, nullptr);
        link.sendThreatOpRequest(1, ov::THREAT_OP_CURE);
        QVERIFY(!linktest::messagesOf<Request>(pair.readAvailable()).first().has_token());
    }
}

void tst_FcIPCLink::answers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("trace");

    const auto row = [](const char* name, const Answer& a, QStringList events, Trace trace) {
        QTest::newRow(name) << QByteArray::fromStdString(a.SerializePartialAsString()) << events << int(trace);
    };

    Answer started = answer(Answer::START_SCAN_RESPONSE, 3);
    started.set_task_id(30);
    // Keeps the task id 30 of the started scan, yet its row expects task 0: with an error the id
    // is not passed on.
    Answer refused = withError(started, ov::EC_NO_FILE_CHECK);
    Answer interrupted = withError(answer(Answer::INTERRUPT_SCAN_RESPONSE), ov::EC_CANCELED);
    interrupted.set_task_id(30);
    Answer info = answer(Answer::SCAN_INFO_NOTIFICATION);
    for (quint32 task : {5u, 6u, 7u}) {
        fc::ScanInfo* i = info.add_info();
        i->set_task_id(task);
        i->set_state(fc::SCAN_STATE_RUNNING);
    }
    Answer listing = answer(Answer::LIST_DIR_RESPONSE, 4);
    for (const char* name : {"a", "b"}) {
        fc::DirEntry* e = listing.add_direntry();
        e->set_name(name);
        e->set_type(fc::DirEntry::DE_FILE);
    }
    Answer listingError = withError(listing, ov::EC_UNEXPECTED_ERROR);
    Answer threats = answer(Answer::THREATS_SUBSCRIBED);
    threats.set_dbpath("/var/lib/threats.db");
    threats.set_history_id(99);
    Answer threat = answer(Answer::THREATS_NOTIFICATION);
    threat.set_history_id(100);
    Answer quarantine = answer(Answer::QUARANTINE_SUBSCRIBED);
    quarantine.set_dbpath("/var/lib/q.db");
    Answer entries = answer(Answer::QUARANTINE_NOTIFICATION);
    fc::QEntryId* id = entries.add_qentry_ids();
    id->set_file_id(8);
    id->set_entry_id("e");
    id->set_chunk_id("c");
    // The info has a task id but no state, which is a required field, and so the whole answer is
    // refused.
    Answer noState = answer(Answer::SCAN_INFO_NOTIFICATION);
    noState.add_info()->set_task_id(1);
    Answer badType = answer(Answer::LIST_DIR_RESPONSE, 1);
    badType.add_direntry()->set_name("x");

    row("scan started", started, {"startScanResponse(3,30,0)"}, FullTrace);
    row("scan refused ignores task", refused, {"startScanResponse(3,0,120)"}, FullTrace);
    row("interrupt", interrupted, {"interruptScanResponse(30,5)"}, FullTrace);
    row("three scan infos in order", info, {"scanInfo(5)", "scanInfo(6)", "scanInfo(7)"}, FullTrace);
    // No infos, no signals, but a valid message all the same: it is traced in full and raises no
    // ipcError.
    row("empty scan info", answer(Answer::SCAN_INFO_NOTIFICATION), {}, FullTrace);
    row("listing, not dumped", listing, {"dirEntries(4,a,b)"}, TagOnly);
    row("listing error wins over entries", listingError, {"dirError(4,125)"}, TagOnly);
    row("threats subscribed", threats, {"threatsSubscribed(/var/lib/threats.db,99)"}, FullTrace);
    row("threats alarm without error", answer(Answer::THREATS_ALARM), {"threatsAlarm(0)"}, FullTrace);
    row("threat", threat, {"threatsNotification(100)"}, FullTrace);
    row("quarantine subscribed", quarantine, {"quarantineSubscribed(/var/lib/q.db)"}, FullTrace);
    row("quarantine entries", entries, {"quarantineNotification(8)"}, FullTrace);
    row("quarantine alarm", withError(answer(Answer::QUARANTINE_ALARM), ov::EC_LINK_DISCONNECTED),
        {"quarantineAlarm(6)"}, FullTrace);
    // Neither this answer nor the next raises a signal; the trace tells them apart, the first
    // known by its tag, the second reported as unknown.
    row("disks, accepted and silent", answer(Answer::ENUMERATE_DISKS_RESPONSE), {}, TagOnly);
    row("threat sync is not handled", answer(Answer::THREAT_SYNC_RESPONSE), {}, UnknownTrace);
    row("scan info lacking its state", noState, {"ipcError"}, NoTrace);
    row("entry lacking its type", badType, {"ipcError"}, NoTrace);
    QTest::newRow("tag 7 is not a tag") << QByteArray("\x08\x07", 2) << QStringList{"ipcError"} << int(NoTrace);
}

// Nothing has been sent on this link, yet answers to scans and listings are signalled with the
// serial they carry, such as startScanResponse(3,30,0). Threat and quarantine operations do need
// an open request, which the pairing tests below cover.
void tst_FcIPCLink::answers()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, events);
    QFETCH(int, trace);

    Fixture f;
    orvtest::LogCapture log;
    QVERIFY(f.pair.feed(f.socket, orv::encodeFrameBody(body)));
    QCOMPARE(f.events, events);

    Answer parsed;
    parsed.ParsePartialFromArray(body.constData(), body.size());
    const QString shortLine = QStringLiteral("FileCheck -> \"%1\"")
                                  .arg(QString::fromStdString(Answer::ServerMessageTag_Name(parsed.tag())));
    const QStringList lines = linktest::traceLines(log);
    verifyTrace(lines, trace, shortLine, QStringLiteral("FileCheck -> UNKNOWN MESSAGE (%1)").arg(parsed.tag()));
}

// The answers used here carry no threat or task id; those come from what the link noted when
// sending. The answer that fits closes its request, so duplicates and unknown serials find no
// partner and are dropped without a signal.
void tst_FcIPCLink::threatOperationPairing()
{
    Fixture f;
    f.link.sendThreatOpRequest(70, ov::THREAT_OP_CURE);
    f.link.sendDetectThreatOpRequest(9, 71, ov::THREAT_OP_DELETE);
    f.link.sendThreatOpRequest(72, ov::THREAT_OP_CURE);
    const QList<Request> sent = f.sent();
    const quint32 list = sent.at(0).serial(), detect = sent.at(1).serial(), closed = sent.at(2).serial();
    QCOMPARE(f.link.openRequestCount(), 3);

    QVERIFY(f.receive(answer(Answer::THREATS_OP_RESPONSE, list)));
    QVERIFY(f.receive(answer(Answer::THREATS_OP_RESPONSE, list))); // duplicate
    QVERIFY(f.receive(withError(answer(Answer::THREATS_OP_RESPONSE, detect), ov::EC_CANCELED)));
    Answer withOp = withError(answer(Answer::THREATS_OP_RESPONSE, closed), ov::EC_UNEXPECTED_ERROR);
    withOp.set_op(ov::THREAT_OP_CURE); // done: the operation wins over the code
    QVERIFY(f.receive(withOp));
    QVERIFY(f.receive(answer(Answer::THREATS_OP_RESPONSE, closed)));
    QVERIFY(f.receive(answer(Answer::THREATS_OP_RESPONSE, 987654))); // never sent

    // Six answers leave three events: 70 without an error gives code 0, 71 belongs to task 9 and
    // reports its error, 72 is done despite the error in its answer.
    QCOMPARE(f.takeEvents(),
             (QStringList{"threatsOpResponse(70,0)", "threatDetectOpError(9,71,5)", "threatsOpDone(72)"}));
    QCOMPARE(f.link.openRequestCount(), 0);
}

// Threat and quarantine requests take their serials from the same counter, and a matching serial
// alone is not enough: the kind of answer must fit as well.
void tst_FcIPCLink::quarantinePairing()
{
    Fixture f;
    f.link.sendQuarantineOpRequest(ov::QENTRY_ACTION_CURE, 21);
    const quint32 serial = f.sent().first().serial();

    // An answer of the wrong kind neither reports nor closes it.
    QVERIFY(f.receive(answer(Answer::THREATS_OP_RESPONSE, serial)));
    QCOMPARE(f.link.openRequestCount(), 1);
    QVERIFY(f.receive(answer(Answer::QUARANTINE_OP_RESPONSE, serial + 100)));
    QVERIFY(f.receive(withError(answer(Answer::QUARANTINE_OP_RESPONSE, serial), ov::EC_CANCELED)));
    QVERIFY(f.receive(answer(Answer::QUARANTINE_OP_RESPONSE, serial)));
    QCOMPARE(f.takeEvents(), QStringList{"quarantineOpResponse(21,5)"});
    QCOMPARE(f.link.openRequestCount(), 0);
}

// Without a connection no answer can come, so the link itself must end each open request with
// EC_LINK_DISCONNECTED, through the signal that a failed answer would have used.
void tst_FcIPCLink::lostConnectionFailsOpenRequests()
{
    Fixture f;
    f.link.sendStartScanRequest(scanRequest(), true);
    const uint list = f.link.sendGetListRequest(File::fromDirPath("/"));
    f.link.sendThreatOpRequest(80, ov::THREAT_OP_CURE);
    f.link.sendDetectThreatOpRequest(8, 81, ov::THREAT_OP_CURE);
    f.link.sendQuarantineOpRequest(ov::QENTRY_ACTION_DELETE, 82);
    f.link.sendThreatOpRequest(83, ov::THREAT_OP_CURE);
    const QList<Request> sent = f.sent();
    QCOMPARE(sent.size(), 6);
    // Closes the request for threat 83, leaving five of six open; its event is dropped next so
    // that only the failures remain to compare.
    QVERIFY(f.receive(answer(Answer::THREATS_OP_RESPONSE, sent.at(5).serial()))); // answered in time
    f.takeEvents();

    f.pair.close();
    QTRY_COMPARE(f.socket.state(), QLocalSocket::UnconnectedState);
    const int lost = ov::EC_LINK_DISCONNECTED;
    // Reported in the order of sending. A scan start that failed has no task, hence the 0, and
    // threat 83 must not appear again.
    QCOMPARE(f.takeEvents(), (QStringList{QStringLiteral("startScanResponse(%1,0,%2)").arg(sent.at(0).serial()).arg(lost),
                                          QStringLiteral("dirError(%1,%2)").arg(list).arg(lost),
                                          QStringLiteral("threatsOpResponse(80,%1)").arg(lost),
                                          QStringLiteral("threatDetectOpError(8,81,%1)").arg(lost),
                                          QStringLiteral("quarantineOpResponse(82,%1)").arg(lost)}));
    QCOMPARE(f.link.openRequestCount(), 0);

    // A late answer on the next connection pairs with nothing.
    QVERIFY(f.pair.attach(f.socket));
    // This is the serial of threat 80, already reported as lost: signalling it now would give the
    // caller two contradictory results.
    QVERIFY(f.receive(answer(Answer::THREATS_OP_RESPONSE, sent.at(2).serial())));
    QVERIFY(f.events.isEmpty());
}

void tst_FcIPCLink::requestWhileDisconnectedFailsLater()
{
    QLocalSocket socket;
    PrivilegesModel privileges;
    FcIPCLink link(&socket, &privileges, nullptr);
    QList<uint> failed;
    connect(&link, &FcIPCLink::dirEntryListError, this, [&](uint serial, ov::ErrorCode ec) {
        QCOMPARE(ec, ov::EC_LINK_DISCONNECTED);
        failed << serial;
    }, Qt::DirectConnection);
    orvtest::LogCapture log(QStringLiteral("*.debug=false"));
    const uint serial = link.sendGetListRequest(File::fromDirPath("/"));
    QVERIFY(serial != 0);
    QVERIFY(failed.isEmpty()); // the caller first notes its serial
    // The failure is delivered from the event loop, which QTRY_COMPARE keeps running. Emitted
    // inside the call it would reach a caller that does not know the serial yet.
    QTRY_COMPARE(failed, QList<uint>{serial});
    QCOMPARE(link.openRequestCount(), 0);
    QCOMPARE(linktest::warnings(log), QStringList{"Connection problem: \"fc.ClientMessage\"  was not sent"});
}

// Joins the link with SocketHandler and a listening peer, so that connecting, an incomplete frame
// and a hang-up come from a real connection instead of being fed in.
void tst_FcIPCLink::conversationWithScriptedPeer()
{
    using Peer = orvtest::FramedTestPeer;
    Peer peer;
    QVERIFY(peer.listen());
    // The script gets the body of a request and returns what the peer is to send; the answers
    // repeat the serial of the request, since operations are paired by it.
    peer.setScript([](const QByteArray& body) {
        Request request;
        request.ParseFromArray(body.constData(), body.size());
        QList<Peer::Answer> answers;
        switch (request.tag()) {
        case Request::START_SCAN_REQUEST: {
            Answer a = answer(Answer::START_SCAN_RESPONSE, request.serial());
            a.set_task_id(77);
            answers << Peer::Answer{Peer::frame(a)} << Peer::Answer{Peer::frame(a)}; // duplicated
            break;
        }
        case Request::THREAT_OP_REQUEST:
            answers << Peer::Answer{Peer::frame(answer(Answer::THREATS_OP_RESPONSE, request.serial())), 50};
            break;
        case Request::LIST_DIR_REQUEST: // half an answer, then the daemon goes away
            answers << Peer::Answer{Peer::frame(answer(Answer::LIST_DIR_RESPONSE, request.serial())).left(5), 0, true};
            break;
        default: // subscriptions: no answer
            break;
        }
        return answers;
    });

    SocketHandler handler;
    PrivilegesModel privileges;
    privileges.setToken(kToken);
    FcIPCLink link(handler.socket(), &privileges, nullptr);
    // The built-in rule would keep the token back unless the peer runs as root, and the checks
    // below expect it to be sent.
    link.setPeerCheck(&orv::peerIsRootOrSelf); // the peer is this process
    QStringList events;
    connect(&link, &FcIPCLink::startScanResponse, this, [&](uint, uint task, ov::ErrorCode ec) {
        events << QStringLiteral("started(%1,%2)").arg(task).arg(ec);
    }, Qt::DirectConnection);
    connect(&link, &FcIPCLink::rootScanRequestSent, this, [&](uint) { events << "root"; }, Qt::DirectConnection);
    connect(&link, &FcIPCLink::threatsOpResponse, this, [&](qlonglong id, ov::ErrorCode ec) {
        events << QStringLiteral("threatOp(%1,%2)").arg(id).arg(ec);
    }, Qt::DirectConnection);
    connect(&link, &FcIPCLink::dirEntryListError, this, [&](uint, ov::ErrorCode ec) {
        events << QStringLiteral("dirError(%1)").arg(ec);
    }, Qt::DirectConnection);

    handler.connectToServer(peer.path());
    QVERIFY(peer.waitForClient());
    link.sendSubscribeToScanInfo();
    link.sendStartScanRequest(scanRequest(), false);
    link.sendThreatOpRequest(5, ov::THREAT_OP_CURE);
    // "root" comes first because it is emitted while the request is being sent, before its answer
    // can be read. The doubled start answer is signalled twice: scan starts are not filtered for
    // duplicates the way threat operations are.
    QTRY_COMPARE(events, (QStringList{"root", "started(77,0)", "started(77,0)", "threatOp(5,0)"}));

    const QList<Request> received = peer.envelopes<Request>();
    QCOMPARE(received.size(), 3);
    QVERIFY(!received.at(0).has_token());
    QVERIFY(received.at(1).token() == kToken && received.at(2).token() == kToken);

    events.clear();
    QSignalSpy lost(&handler, &SocketHandler::disconnectedFromServer);
    link.sendGetListRequest(File::fromDirPath("/"));
    QTRY_COMPARE(lost.count(), 1);
    QCOMPARE(events, QStringList{QStringLiteral("dirError(%1)").arg(ov::EC_LINK_DISCONNECTED)});
    // The cut-off listing never made up a message, so its caller got the loss as an error. A
    // pending length of 0 shows that the fragment is discarded and cannot mix with the first frame
    // of a later connection.
    QCOMPARE(link.pendingLength(), 0u);
    QCOMPARE(link.openRequestCount(), 0);
}

QTEST_GUILESS_MAIN(tst_FcIPCLink)
#include "tst_fcipclink.moc"
