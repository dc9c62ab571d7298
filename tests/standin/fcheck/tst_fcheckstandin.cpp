// The file-check stand-in over its real socket: a scan over a real tree with
// the scan information the programs expect, the threat and quarantine
// operations with their rows and notifications in the programs' order, the
// directory listings, and the faults. The databases are checked with the
// readers' own statements; test threats are written at run time.
#include "core/file.h"
#include "ipc/fcipclink.h"
#include "ipc/privilegesmodel.h"
#include "standin/controlregistry.h"
#include "standin/fcheck/fcheckscantask.h"
#include "standin/fcheck/fcheckstandin.h"
#include "standin/scenario.h"
#include "standin/standincontext.h"
#include "standin/fcheck/testthreats.h"
#include "tests/standin/fcheck/fcheckclient.h"
#include "tests/standin/fcheck/readerqueries.h"
#include "tests/support/expectnothing.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using fchecktest::Client;
using Tag = fc::ServerMessage;

namespace {

// Paths travel in the messages as raw bytes, and system calls take them so too, so a QString is
// put into the file system's encoding here. A name that is not valid text would not survive the
// QString it comes from: the tests with such names build their byte arrays directly and do not
// call this.
QByteArray enc(const QString& path)
{
    return QFile::encodeName(path);
}

// One stand-in with its databases, sandbox and socket in a private directory.
struct Fixture
{
    // The order of the members matters. They are destroyed from the last to the first, so the
    // service ends before the context it points to, and the directory with the databases, the
    // sandbox and the socket goes after both.
    orvtest::TempDir dir;
    orv::StandinContext context;
    // The service takes the context's address while the data directory is still unset; the
    // constructor's body sets it before it calls listen.
    orv::FcheckStandin service{&context};
    QString sandbox;
    QString socket;

    // Sets the data directory and the sandbox before listening, so that the first client meets a
    // service that knows both. A failed listen ends the whole program through qFatal: a QVERIFY
    // would merely return from the constructor, and the test would go on with a service nobody can
    // reach.
    Fixture()
    {
        context.setDataDir(dir.filePath(QStringLiteral("lib")));
        sandbox = dir.mkdir(QStringLiteral("sandbox"));
        service.setSandboxRoot(sandbox);
        socket = dir.filePath(QStringLiteral("fcheck.sock"));
        QString error;
        if (!service.listen(socket, &error))
            qFatal("%s", qPrintable(error));
    }

    // The name is relative to the sandbox: "tree/clean.txt" lands at sandbox/tree/clean.txt in the
    // private directory. Callers use the returned path in requests and comparisons, and count on
    // parent folders being made, since they write "tree/sub/deeper/eicar.com" without a mkdir.
    QString write(const QString& name, const QByteArray& content) { return dir.write("sandbox/" + name, content); }
};

// Builds a start request that names this test process as its origin, which the scan test later
// finds again in the task's details. An empty list gives a request without a path; the tests with
// byte names start from that and add the raw path themselves.
fc::ClientMessage startRequest(const QStringList& paths, const QString& comment = QStringLiteral("CustomScan"))
{
    fc::ClientMessage message;
    message.set_tag(fc::ClientMessage::START_SCAN_REQUEST);
    fc::ScanRequest* request = message.mutable_scan_request();
    request->set_origin(ov::APP_LINUX_GUI);
    request->set_origin_pid(quint32(::getpid()));
    request->set_comment(comment.toStdString());
    for (const QString& path : paths)
        request->add_included_path(enc(path).toStdString());
    return message;
}

// The operation and its origin are both filled in, so a test of a missing operation clears that
// one field afterwards, as threatOperationRefusals does, and the rest of the request stays valid.
fc::ClientMessage threatOp(qint64 threatId, ov::ThreatOp op)
{
    fc::ClientMessage message;
    message.set_tag(fc::ClientMessage::THREAT_OP_REQUEST);
    message.set_threat_id(threatId);
    message.set_op(op);
    message.set_origin(ov::APP_LINUX_GUI);
    message.set_pid(quint32(::getpid()));
    return message;
}

// An empty restorePath leaves the field unset instead of sending an empty string. With the field
// unset, a restore puts the file back at the place the entry remembers; with a folder in it, the
// file goes into that folder.
fc::ClientMessage quarantineOp(qint64 fileId, ov::QEntryAction action, const QString& restorePath = {})
{
    fc::ClientMessage message;
    message.set_tag(fc::ClientMessage::QUARANTINE_OP_REQUEST);
    message.set_file_id(fileId);
    message.set_q_op(action);
    if (!restorePath.isEmpty())
        message.set_restore_path(enc(restorePath).toStdString());
    return message;
}

// The records of one task, in arrival order.
QList<fc::ScanInfo> recordsOf(const Client& client, quint32 taskId)
{
    // One notification can carry records of several tasks, so the messages are flattened and
    // filtered by task id. The order of arrival is kept, which lets callers take first() as the
    // task's oldest record and last() as its newest.
    QList<fc::ScanInfo> out;
    for (const fc::ServerMessage& message : client.received(Tag::SCAN_INFO_NOTIFICATION)) {
        for (const fc::ScanInfo& info : message.info()) {
            if (info.task_id() == taskId)
                out.append(info);
        }
    }
    return out;
}

// Judges by the newest record alone, and is false while no record has come. The client must
// therefore have subscribed to scan information before the task started. An interrupted task
// reaches this state too: how it ended is told by the final status in its result, not here.
bool finished(const Client& client, quint32 taskId)
{
    const QList<fc::ScanInfo> records = recordsOf(client, taskId);
    return !records.isEmpty() && records.last().state() == fc::SCAN_STATE_FINISHED;
}

// Runs a scan to its end and returns its task id; 0 when it did not start or
// did not end.
quint32 scan(Client& client, const QStringList& paths)
{
    // The client must be subscribed to scan information already, or the wait for the last record
    // runs out after 10 seconds and gives 0. Callers may pass that 0 straight to threatIdOf, which
    // then finds no records and gives 0 as well, so one check of the threat id covers a scan that
    // failed.
    fc::ServerMessage answer;
    const quint32 serial = client.request(startRequest(paths));
    if (!client.waitForAnswer(Tag::START_SCAN_RESPONSE, serial, &answer) || answer.has_error())
        return 0;
    // The lambda reads the task id from the answer filled above, so the wait follows this scan and
    // not an earlier one whose records the client still holds.
    return QTest::qWaitFor([&] { return finished(client, answer.task_id()); }, 10000) ? answer.task_id() : 0;
}

// Compares the encoded bytes, not decoded text, and takes the first report that matches. Reports
// of skipped objects carry no threat id and are passed over. The result is 0 when the task
// reported no threat at this path, which the tests check before they use the id.
qint64 threatIdOf(const Client& client, quint32 taskId, const QString& path)
{
    for (const fc::ScanInfo& info : recordsOf(client, taskId)) {
        for (const fc::ScanInfoReport& report : info.report()) {
            if (report.has_threat_id() && report.scanreport().object() == enc(path).toStdString())
                return report.threat_id();
        }
    }
    return 0;
}

// Keeps the order of arrival and any repeats. A comparison with {1, 2} therefore proves three
// things at once: both rows were announced, the older one first, and neither of them twice.
QList<qint64> notifiedHistoryIds(const Client& client)
{
    QList<qint64> ids;
    for (const fc::ServerMessage& message : client.received(Tag::THREATS_NOTIFICATION))
        ids.append(message.history_id());
    return ids;
}

} // namespace

// Qt Test runs a slot that has a _data partner once for each row of its table. The test functions
// build their own Fixture, so history ids start from 1 in each run and can be written into the
// checks as plain numbers.
class tst_FcheckStandin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void scanOfATreeReportsAsTheProgramsExpect();
    void everySubscriberFollowsEveryTask();
    void interruptedScanEndsStopped();
    void refusedStartCreatesNoTask();
    void threatOperations_data();
    void threatOperations();
    void threatOperationRefusals();
    void rootLinkThreatIsActedOnAsScanned_data();
    void rootLinkThreatIsActedOnAsScanned();
    void knownThreatFoundAgainIsRecaptured();
    void quarantineOperations();
    void scanPassesOverItsOwnStore_data();
    void scanPassesOverItsOwnStore();
    void restoreTargets_data();
    void restoreTargets();
    void byteNamedThreatAlone_data();
    void byteNamedThreatAlone();
    void listsDirectories();
    void subscriptionsAndAlarms();
    void notificationBeforeCommitIsAFault();
    void heldWriteLockHoldsEverythingBack();
    void injectedEvents();
    void unknownRequestsAreIgnored();
    void theProgramsLinkTakesEveryAnswer();
    void controlCommandsAndScenario();
    void refusedPathArguments_data();
    void refusedPathArguments();
};

void tst_FcheckStandin::initTestCase()
{
    // The stand-in dumps every message it sends; a listing of 100 000 entries
    // would flood the output.
    QLoggingCategory::setFilterRules(QStringLiteral("STANDIN.debug=false\nIPC.debug=false\nDEBUG_IPC.debug=false"));
}

// One scan is checked from three sides: the live messages against the database at the moment they
// arrive, the sequence of task records, and the rows left behind. The tree holds a clean file, two
// infected ones and one that cannot be opened, and the request adds a path that does not exist.
void tst_FcheckStandin::scanOfATreeReportsAsTheProgramsExpect()
{
    Fixture f;
    const QString clean = f.write(QStringLiteral("tree/clean.txt"), "nothing to see");
    const QString eicar = f.write(QStringLiteral("tree/sub/deeper/eicar.com"), orv::eicarTestString());
    const QString marked = f.write(QStringLiteral("tree/sub/marked.sh"),
                                   "#!/bin/sh\n" + orv::testThreatMarker("Orv.Test.Adware", ov::SE_ADWARE));
    const QString locked = f.write(QStringLiteral("tree/locked.bin"), orv::eicarTestString());
    // Mode 0 makes the file unreadable for its owner, so the scan must report it as skipped
    // although it holds a test threat. Root is not stopped by the mode bits, so this check needs
    // an ordinary user.
    QVERIFY(::chmod(enc(locked).constData(), 0) == 0);
    Q_UNUSED(clean)

    Client gui;
    QVERIFY(gui.connectTo(f.socket));
    // The second argument decides whether clean objects are reported. With false here the clean
    // file must be missing from the reports; everySubscriberFollowsEveryTask passes true and gets
    // its clean file reported.
    gui.subscribeToScanInfo(200, false, true, true);
    gui.sendTag(fc::ClientMessage::SUBSCRIBE_TO_THREATS);
    fc::ServerMessage subscribed;
    QVERIFY(gui.waitFor(Tag::THREATS_SUBSCRIBED, &subscribed));
    // The history is still empty, so the subscriber is told 0 and the first row it can be notified
    // of is row 1.
    QCOMPARE(subscribed.history_id(), 0);
    QCOMPARE(QString::fromStdString(subscribed.dbpath()), f.service.threatDatabasePath());

    // Whenever a report or notification arrives, what it names is committed.
    readers::ReadOnlyDb reader(f.service.threatDatabasePath());
    // The handler collects what it finds wrong instead of checking it on the spot: a QVERIFY
    // inside the lambda would just return from the lambda, and the test would go on. The list is
    // looked at once the scan has ended.
    QStringList violations;
    // The handler runs as a message arrives, so the database is read at the moment a real reader
    // would read it. Looking after the scan would prove nothing about the order, since by then the
    // rows are there in either case.
    gui.onMessage([&](const fc::ServerMessage& message) {
        bool found = false;
        if (message.tag() == Tag::THREATS_NOTIFICATION) {
            readers::threatInfo(reader, message.history_id(), &found);
            if (!found)
                violations << QStringLiteral("history %1 notified before its commit").arg(message.history_id());
        }
        for (const fc::ScanInfo& info : message.info()) {
            for (const fc::ScanInfoReport& report : info.report()) {
                if (!report.has_threat_id())
                    continue;
                const QList<readers::ThreatRow> rows = readers::listThreats(reader, 1000);
                // Both ids have to match. A threat that is in the list but was detected by some
                // other task does not count as committed for this report.
                const bool listed = std::any_of(rows.begin(), rows.end(), [&](const readers::ThreatRow& row) {
                    return row.threatId == report.threat_id() && row.detectionTaskId.toUInt() == info.task_id();
                });
                if (!listed)
                    violations << QStringLiteral("threat %1 reported before its rows").arg(report.threat_id());
            }
        }
    });

    // The missing path does not make the start fail. It becomes an object of the scan, which is
    // counted and reported as skipped further down.
    const fc::ClientMessage request = startRequest({f.sandbox + "/tree", f.sandbox + "/missing"});
    const quint32 serial = gui.request(request);
    fc::ServerMessage started;
    QVERIFY(gui.waitForAnswer(Tag::START_SCAN_RESPONSE, serial, &started));
    QVERIFY(!started.has_error());
    QVERIFY(started.task_id() > 0);
    const quint32 taskId = started.task_id();
    QTRY_VERIFY_WITH_TIMEOUT(finished(gui, taskId), 10000);
    QVERIFY2(violations.isEmpty(), qPrintable(violations.join('\n')));
    QCOMPARE(gui.brokenFrames(), 0);

    const QList<fc::ScanInfo> records = recordsOf(gui, taskId);
    // The first record must show the task before it runs. The details checked next come from that
    // same record, so a subscriber knows from the start who asked for the scan.
    QCOMPARE(records.first().state(), fc::SCAN_STATE_PENDING);
    const fc::ScanDetails& details = records.first().details();
    QCOMPARE(details.origin(), ov::APP_LINUX_GUI);
    QCOMPARE(details.origin_pid(), quint32(::getpid()));
    QCOMPARE(details.origin_uid(), quint32(::geteuid()));
    // A minute of tolerance: the time has whole seconds and is compared with the clock after the
    // scan has ended, so an exact match cannot be expected.
    QVERIFY(qAbs(qint64(details.enqueue_time()) - QDateTime::currentSecsSinceEpoch()) < 60);
    QCOMPARE(details.comment(), std::string("CustomScan"));
    // The states in their order, each record complete.
    QList<fc::ScanState> order;
    // Repeated states are folded into one, because the number of records within a state depends on
    // timing. Records in the states pending, running, running, finishing and finished give a list
    // of four. A step back to an earlier state would add a fifth entry and fail the comparison.
    for (const fc::ScanInfo& info : records) {
        QVERIFY(info.IsInitialized());
        if (order.isEmpty() || order.last() != info.state())
            order.append(info.state());
    }
    QCOMPARE(order, (QList<fc::ScanState>{fc::SCAN_STATE_PENDING, fc::SCAN_STATE_RUNNING, fc::SCAN_STATE_FINISHING,
                                          fc::SCAN_STATE_FINISHED}));
    const fc::ScanInfo& last = records.last();
    QVERIFY(last.has_result());
    QCOMPARE(last.result().final_status(), ov::EC_OK);
    QVERIFY(last.result().stop_time() >= details.enqueue_time());
    QVERIFY(last.progress().traverse_done());
    // Five objects: the clean file, the two infected ones, the unreadable one and the missing
    // path. Both counters include what was skipped, so they meet at the end of a scan although two
    // objects could not be read.
    QCOMPARE(last.progress().files_to_scan(), quint64(5));
    QCOMPARE(last.progress().files_scanned(), quint64(5));

    // Reports: two threats with ids, two skipped objects, no clean one.
    QMap<QString, qint64> threats;
    // Maps keyed by path make the comparison independent of the order in which the scan walks the
    // tree. A report without a threat id counts as a skipped object and is stored with its error.
    QMap<QString, int> skipped;
    for (const fc::ScanInfo& info : records) {
        for (const fc::ScanInfoReport& report : info.report()) {
            const QString object = QFile::decodeName(QByteArray::fromStdString(report.scanreport().object()));
            if (report.has_threat_id())
                threats.insert(object, report.threat_id());
            else
                skipped.insert(object, report.scanreport().error());
        }
    }
    // QMap gives its keys sorted, so the expected list has to be in path order:
    // "sub/deeper/eicar.com" comes before "sub/marked.sh". The clean file would show up among the
    // skipped objects if it were reported at all.
    QCOMPARE(threats.keys(), (QStringList{eicar, marked}));
    QCOMPARE(skipped, (QMap<QString, int>{{locked, ov::SE_NO_ACCESS}, {f.sandbox + "/missing", ov::SE_FILE_NOT_FOUND}}));

    // Two new history rows, notified once each, ascending.
    QTRY_COMPARE(notifiedHistoryIds(gui), (QList<qint64>{1, 2}));
    const QList<readers::ThreatRow> rows = readers::listThreats(reader, 2);
    QCOMPARE(rows.size(), 2);
    for (const readers::ThreatRow& row : rows) {
        QCOMPARE(row.detectionTaskId.toUInt(), taskId);
        QCOMPARE(row.detectionOrigin, int(ov::APP_LINUX_GUI));
        // Event 1 marks a threat that has been detected and not touched since. The operations
        // tested in threatOperations write events 2 to 5, and a threat found again gets event 6.
        QCOMPARE(row.latestEvent, 1);
        QVERIFY(threats.values().contains(row.threatId));
    }
}

// Two clients with different wishes watch the same tasks: one wants reports down to the clean
// files, the other none at all. Both must follow a task to its end, whoever started it.
void tst_FcheckStandin::everySubscriberFollowsEveryTask()
{
    Fixture f;
    f.write(QStringLiteral("a.txt"), "clean");
    f.write(QStringLiteral("b.txt"), orv::eicarTestString());
    Client gui;
    Client agent;
    QVERIFY(gui.connectTo(f.socket));
    QVERIFY(agent.connectTo(f.socket));
    gui.subscribeToScanInfo(200, true, true, true);
    agent.subscribeToScanInfo(1000, false, false, false);
    // The scan must not start before both subscriptions have been taken in. They travel on
    // separate connections, so the agent's could still be on its way while the gui's start request
    // is served, and the agent would miss the first records.
    QTRY_COMPARE(f.service.requestCount(QStringLiteral("SUBSCRIBE_TO_SCAN_INFO")), 2);
    const quint32 taskId = scan(gui, {f.sandbox});
    QVERIFY(taskId);
    QTRY_VERIFY(finished(agent, taskId));
    int guiReports = 0;
    for (const fc::ScanInfo& info : recordsOf(gui, taskId))
        guiReports += info.report_size();
    QCOMPARE(guiReports, 2); // clean ones too, as asked
    for (const fc::ScanInfo& info : recordsOf(agent, taskId)) {
        // Leaving out the reports must not thin out the rest: the details, with the user the task
        // belongs to, are present in each of the agent's records.
        QCOMPARE(info.report_size(), 0);
        QCOMPARE(info.details().origin_uid(), quint32(::geteuid()));
    }
    // A task the agent follows: started by the central protection server.
    const quint32 foreign = f.service.startForeignTask({enc(f.sandbox)}, 2);
    QTRY_VERIFY(finished(agent, foreign));
    // Nobody on this socket asked for the task, so its origin and its comment are the signs that
    // tell a subscriber where it came from. The comment is a small JSON text holding the type of
    // the scan.
    const fc::ScanInfo first = recordsOf(agent, foreign).first();
    QCOMPARE(first.details().origin(), ov::APP_CXSCAN);
    QCOMPARE(first.details().comment(), std::string("{\"type\":\"CXSCAN_FULL\"}"));
    QVERIFY(finished(gui, foreign));
}

// Stops a slowed scan in the middle, then checks that the task still goes through to its finished
// state and that an interrupt which comes too late is refused.
void tst_FcheckStandin::interruptedScanEndsStopped()
{
    Fixture f;
    for (int i = 0; i < 50; ++i)
        f.write(QStringLiteral("f%1").arg(i), "x");
    // The pace stretches the scan of 50 tiny files. At full speed it could be over before the
    // interrupt arrives, and the interrupt would then be refused.
    f.service.setScanPace(20);
    Client gui;
    QVERIFY(gui.connectTo(f.socket));
    gui.subscribeToScanInfo(50, false, true, true);
    fc::ServerMessage started;
    QVERIFY(gui.waitForAnswer(Tag::START_SCAN_RESPONSE, gui.request(startRequest({f.sandbox})), &started));
    // Waiting for three records makes sure that the task is under way and that the subscription
    // delivers, before the interrupt is sent.
    QTRY_VERIFY(recordsOf(gui, started.task_id()).size() >= 3);

    fc::ClientMessage interrupt;
    interrupt.set_tag(fc::ClientMessage::INTERRUPT_SCAN_REQUEST);
    interrupt.set_task_id(started.task_id());
    interrupt.mutable_scan_request()->set_origin(ov::APP_LINUX_GUI);
    interrupt.mutable_scan_request()->set_origin_pid(quint32(::getpid()));
    gui.send(interrupt);
    fc::ServerMessage answer;
    QVERIFY(gui.waitFor(Tag::INTERRUPT_SCAN_RESPONSE, &answer));
    QCOMPARE(answer.task_id(), started.task_id());
    QVERIFY(!answer.has_error());
    QTRY_VERIFY(finished(gui, started.task_id()));
    const fc::ScanInfo last = recordsOf(gui, started.task_id()).last();
    // The state of an interrupted task is finished like that of a complete one. The final status
    // is what tells the two apart, and a count below 50 shows that the scan really stopped early.
    QCOMPARE(last.result().final_status(), ov::EC_INTERRUPTED_BY_USER);
    QVERIFY(last.progress().files_scanned() < 50);

    // A second interrupt, or one of an unknown task, is refused.
    gui.clear();
    // The message goes out twice: first with the id of the task that has just ended, then with
    // 999, which no task of this test has. The answers were cleared before, so the two counted
    // below are the two refusals.
    gui.send(interrupt);
    interrupt.set_task_id(999);
    gui.send(interrupt);
    QTRY_COMPARE(gui.received(Tag::INTERRUPT_SCAN_RESPONSE).size(), 2);
    for (const fc::ServerMessage& refused : gui.received(Tag::INTERRUPT_SCAN_RESPONSE))
        QVERIFY(refused.has_error());
}

// A start that is refused must leave nothing behind: no task id in the answer, no task in the
// service and no record for subscribers.
void tst_FcheckStandin::refusedStartCreatesNoTask()
{
    Fixture f;
    // The rule names the answer to spoil, not the request. With times set to 1 it is used up by
    // the first start, and the second start at the end of the test must succeed.
    orv::FaultRule rule;
    rule.tag = QStringLiteral("START_SCAN_RESPONSE");
    rule.error = ov::EC_NOT_READY;
    rule.times = 1;
    f.service.faults().add(rule);
    Client gui;
    QVERIFY(gui.connectTo(f.socket));
    gui.subscribeToScanInfo(200, false, true, true);
    fc::ServerMessage answer;
    QVERIFY(gui.waitForAnswer(Tag::START_SCAN_RESPONSE, gui.request(startRequest({f.sandbox})), &answer));
    QCOMPARE(answer.error().code(), ov::EC_NOT_READY);
    QVERIFY(!answer.has_task_id());
    QVERIFY(f.service.taskIds().isEmpty());
    // The absence of a message cannot be waited for, so the condition is watched for 50 ms and
    // must not come true in that time.
    QVERIFY(orvtest::expectNothingFor(50, [&] { return !gui.received(Tag::SCAN_INFO_NOTIFICATION).isEmpty(); }));
    // The fault was for one start only.
    QVERIFY(gui.waitForAnswer(Tag::START_SCAN_RESPONSE, gui.request(startRequest({f.sandbox})), &answer));
    QVERIFY(!answer.has_error());
}

// A row gives the file's content and the operation, followed by what must come of it: the code in
// the answer, the event in the history, the state of the file and whether it lies in quarantine.
void tst_FcheckStandin::threatOperations_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("error");      // of the answer; 0: success
    QTest::addColumn<int>("event");      // of the written row; 0: none
    QTest::addColumn<QString>("fileAfter"); // "same", "cured", "gone"
    QTest::addColumn<bool>("quarantined");

    // The marker can be cut out again: a cure removes it and leaves "line\n", which is what
    // "cured" stands for in the table. The EICAR string is the incurable case.
    const QByteArray curable = "line\n" + orv::testThreatMarker("Orv.Curable", ov::SE_RISKWARE);
    const QByteArray eicar = orv::eicarTestString();
    QTest::newRow("cure") << curable << int(ov::THREAT_OP_CURE) << 0 << 2 << "cured" << false;
    // A failed cure is history as well: the row gets event 2 like a successful one, but with the
    // error code in it, and the file stays as it was.
    QTest::newRow("cure incurable") << eicar << int(ov::THREAT_OP_CURE) << int(ov::EC_CAN_NOT_BE_CURED) << 2
                                    << "same" << false;
    QTest::newRow("quarantine") << eicar << int(ov::THREAT_OP_QUARANTINE) << 0 << 3 << "gone" << true;
    // The combined operations are recorded as what was done, not as what was asked for. The same
    // request gives event 2 on the curable file here and event 3 on the incurable one in the next
    // row.
    QTest::newRow("cure or quarantine, curable") << curable << int(ov::THREAT_OP_CURE_OR_QUARANTINE) << 0 << 2
                                                 << "cured" << false;
    QTest::newRow("cure or quarantine, incurable") << eicar << int(ov::THREAT_OP_CURE_OR_QUARANTINE) << 0 << 3
                                                   << "gone" << true;
    QTest::newRow("cure or delete, incurable") << eicar << int(ov::THREAT_OP_CURE_OR_DELETE) << 0 << 4 << "gone"
                                               << false;
    QTest::newRow("delete") << curable << int(ov::THREAT_OP_DELETE) << 0 << 4 << "gone" << false;
    QTest::newRow("ignore") << eicar << int(ov::THREAT_OP_IGNORE) << 0 << 5 << "same" << false;
    // The operation that writes no row: it succeeds, yet the event is 0 because the history must
    // stay at row 1.
    QTest::newRow("report writes nothing") << eicar << int(ov::THREAT_OP_REPORT) << 0 << 0 << "same" << false;
}

// Detects one threat, applies the operation of the table's row and follows its effects from the
// answer to the notification, the history as two different readers see it, the file and the
// quarantine. The detection is history row 1, so whatever the operation writes is row 2.
void tst_FcheckStandin::threatOperations()
{
    QFETCH(QByteArray, content);
    QFETCH(int, op);
    QFETCH(int, error);
    QFETCH(int, event);
    QFETCH(QString, fileAfter);
    QFETCH(bool, quarantined);

    Fixture f;
    const QString path = f.write(QStringLiteral("infected"), content);
    Client gui;
    QVERIFY(gui.connectTo(f.socket));
    gui.subscribeToScanInfo(200, false, true, true);
    gui.sendTag(fc::ClientMessage::SUBSCRIBE_TO_THREATS);
    gui.sendTag(fc::ClientMessage::SUBSCRIBE_TO_QUARANTINE);
    const qint64 threatId = threatIdOf(gui, scan(gui, {path}), path);
    QVERIFY(threatId);
    QTRY_COMPARE(notifiedHistoryIds(gui), QList<qint64>{1});

    readers::ReadOnlyDb threats(f.service.threatDatabasePath());
    // The handler looks for row 2 at the moment the answer arrives. The flag must stay false when
    // the operation writes nothing, and is then not checked; otherwise it proves that the row was
    // committed before the client heard of the result.
    bool committedBeforeAnswer = false;
    gui.onMessage([&](const fc::ServerMessage& message) {
        if (message.tag() == Tag::THREATS_OP_RESPONSE)
            readers::threatInfo(threats, 2, &committedBeforeAnswer);
    });
    fc::ServerMessage answer;
    const quint32 serial = gui.request(threatOp(threatId, ov::ThreatOp(op)));
    QVERIFY(gui.waitForAnswer(Tag::THREATS_OP_RESPONSE, serial, &answer));
    // Exactly one of op and error.
    QCOMPARE(answer.has_op(), error == 0);
    // Success and failure exclude each other in an answer: a failed operation must not carry the
    // operation field, as a client could take its presence for success.
    QCOMPARE(answer.has_error(), error != 0);
    if (error)
        QCOMPARE(int(answer.error().code()), error);

    if (event == 0) {
        // With nothing to write, the history must stay at the detection, both in what subscribers
        // hear and in the database itself.
        QVERIFY(orvtest::expectNothingFor(50, [&] { return notifiedHistoryIds(gui).size() > 1; }));
        QCOMPARE(notifiedHistoryIds(gui), QList<qint64>{1});
        QCOMPARE(f.service.threatDatabase()->maxHistoryId(), 1);
    } else {
        QVERIFY(committedBeforeAnswer);
        QTRY_COMPARE(notifiedHistoryIds(gui), (QList<qint64>{1, 2}));
        bool found = false;
        const readers::ThreatRow row = readers::threatInfo(threats, 2, &found);
        QVERIFY(found);
        QCOMPARE(row.threatId, threatId);
        // Row 2 points back to row 1, the detection it belongs to, so a reader that knows just the
        // newest row can still find out what was detected and where.
        QCOMPARE(row.detectionId, 1);
        QCOMPARE(row.latestEvent, event);
        // A threat counts as neutralised as soon as an operation succeeds, even for "ignore",
        // which leaves the file alone. Event and error are stored side by side: the failed cure
        // has event 2, its error code and 0 here.
        QCOMPARE(row.latestNeutralized.toInt(), error == 0 ? 1 : 0);
        QCOMPARE(row.latestErrorCode, error);
        QVERIFY(row.latestTaskId.isNull());
        // Neutralised threats leave the list; a failed action keeps it there.
        const QList<readers::ThreatRow> listed = readers::listThreats(threats, 2);
        QCOMPARE(listed.size(), error == 0 ? 0 : 1);
        bool agentFound = false;
        // The agent reads with a statement of its own, so the same row is checked through that as
        // well. Its object must still be the path at which the threat was found.
        const readers::AgentRow agent = readers::agentThreatInfo(threats, 2, &agentFound);
        QVERIFY(agentFound);
        QCOMPARE(agent.event, event);
        QCOMPARE(agent.errorCode, error);
        QCOMPARE(agent.detectionReport.object(), enc(path).toStdString());
    }

    if (fileAfter == QLatin1String("gone"))
        QVERIFY(!QFile::exists(path));
    else if (fileAfter == QLatin1String("cured"))
        QCOMPARE(orvtest::readAll(path), QByteArray("line\n"));
    else
        QCOMPARE(orvtest::readAll(path), content);

    const QList<qint64> files = f.service.quarantineDatabase()->fileIds();
    // Just the rows marked as quarantined may leave an entry. Curing, deleting and ignoring must
    // not put a copy aside.
    QCOMPARE(files.size(), quarantined ? 1 : 0);
    if (quarantined) {
        fc::ServerMessage notification;
        QVERIFY(gui.waitFor(Tag::QUARANTINE_NOTIFICATION, &notification));
        // The notification names the entry by several ids. They are compared with the stored entry
        // below, because a reader uses them to fetch the row.
        QCOMPARE(notification.qentry_ids_size(), 1);
        QCOMPARE(notification.qentry_ids(0).file_id(), files.first());
        readers::ReadOnlyDb quarantine(f.service.quarantineDatabasePath());
        const QMap<qint64, ov::QEntry> entries =
            readers::quarantineEntries(quarantine, readers::quarantineIdsSql({files.first()}));
        QCOMPARE(entries.size(), 1);
        const ov::QEntry entry = entries.first();
        QVERIFY(entry.IsInitialized());
        QCOMPARE(entry.restore_path(), enc(path).toStdString());
        QCOMPARE(entry.report().object(), enc(path).toStdString());
        QCOMPARE(entry.stat().size(), quint64(content.size()));
        QCOMPARE(entry.entry_id(), notification.qentry_ids(0).entry_id());
        // A user's entry lies in the user's own quarantine.
        QVERIFY(QString::fromStdString(entry.quarantine_dir()).startsWith(QDir::homePath() + QLatin1Char('/')));
        QCOMPARE(entry.chunk_id(), notification.qentry_ids(0).chunk_id());
        // The isolated file lies in the entry's quarantine folder under the entry id, not under
        // its old name. Its content is unchanged, which is what makes a later restore possible.
        const QString stored = QDir(QFile::decodeName(QByteArray::fromStdString(entry.quarantine_dir())))
                                   .filePath(QString::fromStdString(entry.entry_id()));
        QCOMPARE(orvtest::readAll(stored), content);
    }
}

// Goes through the refusals one after another on the same two threats. Failures of an operation
// that was tried add a row to the history, requests refused beforehand do not; the highest history
// id is checked along the way to tell the two apart.
void tst_FcheckStandin::threatOperationRefusals()
{
    Fixture f;
    // A second private directory, which does not lie in the sandbox. Scanning there is allowed;
    // the sandbox limits where files may be changed.
    orvtest::TempDir outside;
    const QString elsewhere = outside.write(QStringLiteral("infected"), orv::eicarTestString());
    const QString inside = f.write(QStringLiteral("infected"), orv::eicarTestString());
    Client gui;
    QVERIFY(gui.connectTo(f.socket));
    gui.subscribeToScanInfo(200, false, true, true);
    gui.sendTag(fc::ClientMessage::SUBSCRIBE_TO_THREATS);
    const quint32 task = scan(gui, {elsewhere, inside});
    const qint64 outsideId = threatIdOf(gui, task, elsewhere);
    const qint64 insideId = threatIdOf(gui, task, inside);
    QVERIFY(outsideId && insideId);

    // The result of the wait is not looked at. If no answer comes, the empty message is returned,
    // and the check of its error code or of its operation fails in the caller.
    auto answerOf = [&](const fc::ClientMessage& request) {
        fc::ServerMessage answer;
        gui.waitForAnswer(Tag::THREATS_OP_RESPONSE, gui.request(request), &answer);
        return answer;
    };
    // Outside the sandbox the file stays and the failure is history.
    fc::ServerMessage answer = answerOf(threatOp(outsideId, ov::THREAT_OP_DELETE));
    QCOMPARE(answer.error().code(), ov::EC_PERMISSION_DENIED);
    QVERIFY(QString::fromStdString(answer.error().what()).contains(QStringLiteral("outside the sandbox")));
    QVERIFY(!answer.has_op());
    QVERIFY(QFile::exists(elsewhere));
    // Rows 1 and 2 are the two detections, and row 3 is the delete refused at the sandbox's edge.
    QCOMPARE(f.service.threatDatabase()->maxHistoryId(), 3);

    // An injected failure, once.
    orv::FaultRule rule;
    rule.tag = QStringLiteral("THREATS_OP_RESPONSE");
    rule.error = ov::EC_IO_ERROR;
    rule.times = 1;
    f.service.faults().add(rule);
    answer = answerOf(threatOp(insideId, ov::THREAT_OP_DELETE));
    QCOMPARE(answer.error().code(), ov::EC_IO_ERROR);
    QVERIFY(QFile::exists(inside));
    // Row 4 is the injected failure, which goes into the history like a real one. The rule is used
    // up by then, so the later delete of the same file can succeed.
    QCOMPARE(f.service.threatDatabase()->maxHistoryId(), 4);

    // No such threat, no operation, a neutralised threat: refused, no row.
    QCOMPARE(answerOf(threatOp(9999, ov::THREAT_OP_DELETE)).error().code(), ov::EC_RECORD_NOT_FOUND);
    // Starts from a valid request and takes out one field, so that the refusal can have no other
    // cause than the missing operation.
    fc::ClientMessage withoutOp = threatOp(insideId, ov::THREAT_OP_DELETE);
    withoutOp.clear_op();
    QCOMPARE(answerOf(withoutOp).error().code(), ov::EC_INVALID_ARGUMENT);
    QVERIFY(answerOf(threatOp(insideId, ov::THREAT_OP_DELETE)).has_op());
    // The delete just before neutralised this threat, so a further operation on it meets the wrong
    // state. The order of these two lines matters: swapped, the ignore would succeed and the
    // delete would be refused.
    QCOMPARE(answerOf(threatOp(insideId, ov::THREAT_OP_IGNORE)).error().code(), ov::EC_INVALID_STATE);
    // Row 5 is the successful delete. The unknown threat, the missing operation and the
    // neutralised threat have added nothing.
    QCOMPARE(f.service.threatDatabase()->maxHistoryId(), 5);
    QTRY_COMPARE(notifiedHistoryIds(gui), (QList<qint64>{1, 2, 3, 4, 5}));
}

// The second column is what happens between the scan and the operation. When the link is moved,
// the operation must still reach the first file; when the file is gone, it must fail and not turn
// to something else.
void tst_FcheckStandin::rootLinkThreatIsActedOnAsScanned_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("meanwhile"); // "", "link moved": names another file, "file gone"
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("fileAfter"); // the file the link named at the scan: "cured", "gone"

    QTest::newRow("cure") << int(ov::THREAT_OP_CURE) << QString() << 0 << "cured";
    QTest::newRow("quarantine") << int(ov::THREAT_OP_QUARANTINE) << QString() << 0 << "gone";
    QTest::newRow("delete") << int(ov::THREAT_OP_DELETE) << QString() << 0 << "gone";
    QTest::newRow("quarantine, the link moved") << int(ov::THREAT_OP_QUARANTINE) << "link moved" << 0 << "gone";
    QTest::newRow("delete, the file gone")
        << int(ov::THREAT_OP_DELETE) << "file gone" << int(ov::EC_NO_SUCH_ENTRY) << "gone";
}

// A link given as a scan's root is scanned for the file it names and
// reported under its own name; an action reaches that file, whatever the
// link names by then. The link itself is never changed.
void tst_FcheckStandin::rootLinkThreatIsActedOnAsScanned()
{
    QFETCH(int, op);
    QFETCH(QString, meanwhile);
    QFETCH(int, error);
    QFETCH(QString, fileAfter);

    Fixture f;
    const QByteArray content = "line\n" + orv::testThreatMarker("Orv.Linked", ov::SE_RISKWARE);
    // Made canonical because the quarantine entry is compared with this path at the end. The
    // private directory may itself lie behind a link, and the plain path would then differ from
    // the one the link was resolved to.
    const QString target = QFileInfo(f.write(QStringLiteral("dir/target"), content)).canonicalFilePath();
    // Holds the same test threat as the target. If an operation followed the link to where it
    // points by then, it would find something to cure or take away here, and the comparison of the
    // content would fail.
    const QString other = f.write(QStringLiteral("other"), content);
    // A name that is no text: kept as bytes.
    const QByteArray link = enc(f.sandbox) + "/link\xff";
    // The link's text is relative, so it is resolved from the folder the link lies in, the
    // sandbox, and names sandbox/dir/target.
    QVERIFY(::symlink("dir/target", link.constData()) == 0);
    Client gui;
    QVERIFY(gui.connectTo(f.socket));
    gui.subscribeToScanInfo(200, false, true, true);
    gui.sendTag(fc::ClientMessage::SUBSCRIBE_TO_THREATS);
    fc::ClientMessage start = startRequest({});
    start.mutable_scan_request()->add_included_path(link.toStdString());
    fc::ServerMessage started;
    QVERIFY(gui.waitForAnswer(Tag::START_SCAN_RESPONSE, gui.request(start), &started));
    QTRY_VERIFY(finished(gui, started.task_id()));
    qint64 threatId = 0;
    for (const fc::ScanInfo& info : recordsOf(gui, started.task_id())) {
        for (const fc::ScanInfoReport& report : info.report()) {
            // The report has to name the link, byte for byte, and not the file behind it: the user
            // gave the link, and this is the name to be recognised.
            QCOMPARE(QByteArray::fromStdString(report.scanreport().object()), link);
            threatId = report.threat_id();
        }
    }
    QVERIFY(threatId);

    if (meanwhile == QLatin1String("link moved")) {
        // A link cannot be pointed elsewhere in place, and symlink fails when the name exists, so
        // the old link is removed first.
        QVERIFY(::unlink(link.constData()) == 0);
        QVERIFY(::symlink("other", link.constData()) == 0);
    } else if (meanwhile == QLatin1String("file gone")) {
        QVERIFY(QFile::remove(target));
    }
    fc::ServerMessage answer;
    QVERIFY(gui.waitForAnswer(Tag::THREATS_OP_RESPONSE, gui.request(threatOp(threatId, ov::ThreatOp(op))), &answer));
    QCOMPARE(answer.has_error() ? int(answer.error().code()) : 0, error);

    if (fileAfter == QLatin1String("gone"))
        QVERIFY(!QFile::exists(target));
    else if (fileAfter == QLatin1String("cured"))
        QCOMPARE(orvtest::readAll(target), QByteArray("line\n"));

    // Neither the link nor a file it names now is touched.
    struct stat st;
    // Uses lstat because stat would follow the link and describe the file behind it, or fail where
    // that file is gone.
    QVERIFY(::lstat(link.constData(), &st) == 0 && S_ISLNK(st.st_mode));
    QCOMPARE(orvtest::readAll(other), content);

    const QList<qint64> files = f.service.quarantineDatabase()->fileIds();
    QCOMPARE(files.size(), op == ov::THREAT_OP_QUARANTINE ? 1 : 0);
    if (!files.isEmpty()) {
        // Back to where the file was, not over the link.
        const ov::QEntry* entry = f.service.quarantineDatabase()->entry(files.first());
        // The entry keeps two names: the file's real place, to which a restore returns it, and the
        // link's name in the report. With the link as restore path, a restore would meet the link
        // itself.
        QCOMPARE(QByteArray::fromStdString(entry->restore_path()), enc(target));
        QCOMPARE(QByteArray::fromStdString(entry->report().object()), link);
    }
}

// The same file is scanned three times. While its threat is open, a further scan adds an event to
// it; after the threat has been neutralised, the file counts as a new one.
void tst_FcheckStandin::knownThreatFoundAgainIsRecaptured()
{
    Fixture f;
    const QString path = f.write(QStringLiteral("again"), orv::eicarTestString());
    Client gui;
    QVERIFY(gui.connectTo(f.socket));
    gui.subscribeToScanInfo(200, false, true, true);
    gui.sendTag(fc::ClientMessage::SUBSCRIBE_TO_THREATS);
    const quint32 first = scan(gui, {path});
    const quint32 second = scan(gui, {path});
    const qint64 threatId = threatIdOf(gui, first, path);
    QVERIFY(threatId);
    // Both scans must report the same threat id. The second one adds a history row, not a threat.
    QCOMPARE(threatIdOf(gui, second, path), threatId);
    QTRY_COMPARE(notifiedHistoryIds(gui), (QList<qint64>{1, 2}));
    readers::ReadOnlyDb reader(f.service.threatDatabasePath());
    bool found = false;
    const readers::ThreatRow row = readers::threatInfo(reader, 2, &found);
    QVERIFY(found);
    // The newest row separates the two scans: event 6 and the latest task belong to the second,
    // while the detection still names the first. The list of threats shows one line for both.
    QCOMPARE(row.latestEvent, 6);
    QCOMPARE(row.latestTaskId.toUInt(), second);
    QCOMPARE(row.detectionTaskId.toUInt(), first);
    QCOMPARE(readers::listThreats(reader, 2).size(), 1);

    // Once neutralised, the same file is a new threat.
    fc::ServerMessage answer;
    QVERIFY(gui.waitForAnswer(Tag::THREATS_OP_RESPONSE, gui.request(threatOp(threatId, ov::THREAT_OP_IGNORE)),
                              &answer));
    QVERIFY(answer.has_op());
    // Ignoring neutralised the threat but left the file in place, so the third scan finds it again
    // and must give it a new id.
    const quint32 third = scan(gui, {path});
    const qint64 newId = threatIdOf(gui, third, path);
    QVERIFY(newId && newId != threatId);
}

// Puts three files into quarantine and uses them for different ends: the first is rescanned and
// deleted, the second restored, the third refused whatever is asked. At the end the third is the
// one left.
void tst_FcheckStandin::quarantineOperations()
{
    Fixture f;
    Client gui;
    QVERIFY(gui.connectTo(f.socket));
    gui.subscribeToScanInfo(200, false, true, true);
    gui.sendTag(fc::ClientMessage::SUBSCRIBE_TO_QUARANTINE);
    fc::ServerMessage subscribed;
    QVERIFY(gui.waitFor(Tag::QUARANTINE_SUBSCRIBED, &subscribed));
    QCOMPARE(QString::fromStdString(subscribed.dbpath()), f.service.quarantineDatabasePath());

    QList<qint64> fileIds;
    QStringList paths;
    // Each file is scanned and isolated before the next one is written. The paths are collected in
    // the same order as the entries come to be, so an index means the same file in both lists.
    for (const char* name : {"one", "two", "three"}) {
        const QString path = f.write(QString::fromLatin1(name), orv::eicarTestString());
        const qint64 threatId = threatIdOf(gui, scan(gui, {path}), path);
        fc::ServerMessage answer;
        QVERIFY(gui.waitForAnswer(Tag::THREATS_OP_RESPONSE,
                                  gui.request(threatOp(threatId, ov::THREAT_OP_QUARANTINE)), &answer));
        QVERIFY(answer.has_op());
        paths.append(path);
    }
    fileIds = f.service.quarantineDatabase()->fileIds();
    QCOMPARE(fileIds.size(), 3);
    readers::ReadOnlyDb reader(f.service.quarantineDatabasePath());
    // The statement a reader uses to fetch everything must find the same three entries as the
    // service's own list. The map's keys come sorted, in line with the ascending ids.
    QCOMPARE(readers::quarantineEntries(reader, readers::quarantineAllSql()).keys(), fileIds);

    auto answerOf = [&](const fc::ClientMessage& request) {
        // Drops the earlier messages first. What is found afterwards, or missing, then belongs to
        // this request and not to one before it.
        gui.clear();
        fc::ServerMessage answer;
        gui.waitForAnswer(Tag::QUARANTINE_OP_RESPONSE, gui.request(request), &answer);
        return answer;
    };
    // Accepts a notification that names this one entry and no other, whether it comes before or
    // after the answer.
    auto notified = [&](qint64 fileId) {
        return gui.waitFor([&](const fc::ServerMessage& m) {
            return m.tag() == Tag::QUARANTINE_NOTIFICATION && m.qentry_ids_size() == 1
                   && m.qentry_ids(0).file_id() == fileId;
        });
    };

    // Rescan while still infected: an error, the entry unchanged.
    fc::ServerMessage answer = answerOf(quarantineOp(fileIds[0], ov::QENTRY_ACTION_CURE));
    QCOMPARE(answer.error().code(), ov::EC_CAN_NOT_BE_CURED);
    // The failed cure leaves no trace in the entry's history. In the threat history it is
    // different: there a failed operation is recorded with its code.
    QCOMPARE(f.service.quarantineDatabase()->entry(fileIds[0])->history_size(), 0);
    // Rescan found clean: the operation is appended and announced.
    f.service.setRescanVerdict(orv::FcheckStandin::RescanVerdict::Clean);
    answer = answerOf(quarantineOp(fileIds[0], ov::QENTRY_ACTION_CURE));
    QVERIFY(!answer.has_error());
    QVERIFY(notified(fileIds[0]));
    // Read from the database again and not from the service, so that the appended operation is
    // known to be stored.
    const ov::QEntry rescanned = readers::quarantineEntries(reader, readers::quarantineIdsSql({fileIds[0]})).first();
    QCOMPARE(rescanned.history_size(), 1);
    QCOMPARE(rescanned.history(0).action(), ov::QENTRY_ACTION_CURE);
    QCOMPARE(rescanned.history(0).result(), ov::EC_OK);
    QVERIFY(rescanned.history(0).action_time() > 0);

    // Delete: the row and the isolated file go.
    const QString stored = QDir(QFile::decodeName(QByteArray::fromStdString(rescanned.quarantine_dir())))
                               .filePath(QString::fromStdString(rescanned.entry_id()));
    // Makes sure that the isolated file is there before the delete. Without this, a wrong path
    // would let the check after the delete succeed for nothing.
    QVERIFY(QFile::exists(stored));
    answer = answerOf(quarantineOp(fileIds[0], ov::QENTRY_ACTION_DELETE));
    QVERIFY(!answer.has_error());
    QVERIFY(notified(fileIds[0]));
    QVERIFY(!QFile::exists(stored));
    QVERIFY(readers::quarantineEntries(reader, readers::quarantineIdsSql({fileIds[0]})).isEmpty());

    // Restore to where it came from.
    answer = answerOf(quarantineOp(fileIds[1], ov::QENTRY_ACTION_RESTORE));
    QVERIFY(!answer.has_error());
    QVERIFY(notified(fileIds[1]));
    // The restored file holds the test threat again: a restore gives back the content as it was
    // taken away.
    QCOMPARE(orvtest::readAll(paths[1]), orv::eicarTestString());

    // Refused: the rescan number the programs never send, an unknown entry,
    // an injected failure. Nothing changes and nothing is announced.
    QCOMPARE(answerOf(quarantineOp(fileIds[2], ov::QENTRY_ACTION_RESCAN)).error().code(), ov::EC_INVALID_OPERATION);
    QCOMPARE(answerOf(quarantineOp(12345, ov::QENTRY_ACTION_DELETE)).error().code(), ov::EC_RECORD_NOT_FOUND);
    orv::FaultRule rule;
    rule.tag = QStringLiteral("QUARANTINE_OP_RESPONSE");
    rule.error = ov::EC_IO_ERROR;
    rule.times = 1;
    f.service.faults().add(rule);
    QCOMPARE(answerOf(quarantineOp(fileIds[2], ov::QENTRY_ACTION_DELETE)).error().code(), ov::EC_IO_ERROR);
    QVERIFY(orvtest::expectNothingFor(50, [&] { return !gui.received(Tag::QUARANTINE_NOTIFICATION).isEmpty(); }));
    // The first entry was deleted and the second restored, and both are gone. The third has been
    // through two refused operations and must still be there.
    QCOMPARE(f.service.quarantineDatabase()->fileIds(), QList<qint64>{fileIds[2]});
}

void tst_FcheckStandin::scanPassesOverItsOwnStore_data()
{
    QTest::addColumn<bool>("storeGiven");
    QTest::newRow("the store in the home") << false;
    QTest::newRow("a store folder given") << true;
}

// The quarantine store keeps the threats taken away as they were: a scan of
// the folder holding it, or of the store through a link, finds none of them.
// It is known by what it is, not by its name: a folder of the same name
// elsewhere is scanned like any other.
void tst_FcheckStandin::scanPassesOverItsOwnStore()
{
    // Isolates one threat, then scans the places around the store. The row that gives a folder
    // sets it before the threat is isolated, as the copy must go there.
    QFETCH(bool, storeGiven);
    Fixture f;
    if (storeGiven)
        f.service.setQuarantineDir(f.dir.filePath(QStringLiteral("vault")));
    Client gui;
    QVERIFY(gui.connectTo(f.socket));
    gui.subscribeToScanInfo(200, false, true, true);
    const QString caught = f.write(QStringLiteral("caught"), orv::eicarTestString());
    const qint64 threatId = threatIdOf(gui, scan(gui, {caught}), caught);
    QVERIFY(threatId);
    fc::ServerMessage answer;
    QVERIFY(gui.waitForAnswer(Tag::THREATS_OP_RESPONSE, gui.request(threatOp(threatId, ov::THREAT_OP_QUARANTINE)),
                              &answer));
    QVERIFY2(answer.has_op(), answer.error().what().c_str());
    const QString store = f.service.quarantineDirFor(::geteuid());
    // The copy must really lie in the store. With an empty store, a scan that does look into it
    // would find nothing either, and the test would prove nothing.
    QVERIFY(!QDir(store).entryList(QDir::Files).isEmpty());
    QVERIFY(store.startsWith((storeGiven ? f.dir.path() : QDir::homePath()) + '/'));

    // A copy of the test threat in a folder whose path ends like that of a store. A scan that
    // skipped by name would miss it.
    const QString lookalike = f.dir.write(QStringLiteral("elsewhere/.orvane-standin/quarantine/copy"),
                                          orv::eicarTestString());
    const QString storeLink = f.dir.filePath(QStringLiteral("store-link"));
    QVERIFY(QFile::link(store, storeLink));
    // The store can be met in two ways: from above, on the walk through the folder that holds it,
    // and directly, through the link given as a root. Both have to pass over it in one scan.
    gui.clear();
    // The home's store is another stand-in's when a folder is given.
    const quint32 task = scan(gui, storeGiven ? QStringList{f.dir.path(), storeLink}
                                              : QStringList{QDir::homePath(), f.dir.path(), storeLink});
    QVERIFY(task);
    QStringList found;
    for (const fc::ScanInfo& info : recordsOf(gui, task)) {
        for (const fc::ScanInfoReport& report : info.report()) {
            if (report.has_threat_id())
                found << QFile::decodeName(QByteArray::fromStdString(report.scanreport().object()));
        }
    }
    // One find and no more. The caught file has been moved away, its copy in the store was passed
    // over on both ways, and the look-alike is reported.
    QCOMPARE(found, QStringList{lookalike});
}

// The names refer to a sandbox with orig/file, taken/file and an empty folder "chosen". The file
// is restored under its own name "file", so "chosen" gives chosen/file, while "taken" already
// holds a file of that name and is refused.
void tst_FcheckStandin::restoreTargets_data()
{
    QTest::addColumn<QString>("restorePath"); // relative to the sandbox; "" for the entry's own
    QTest::addColumn<QString>("restoredAt");  // relative to the sandbox; "" when refused
    QTest::addColumn<int>("error");
    QTest::newRow("own place") << QString() << QStringLiteral("orig/file") << 0;
    QTest::newRow("into a directory") << QStringLiteral("chosen") << QStringLiteral("chosen/file") << 0;
    // Only a directory is taken: the file keeps the entry's own name.
    QTest::newRow("full target path") << QStringLiteral("chosen/renamed") << QString() << int(ov::EC_NOT_A_DIRECTORY);
    // The path names the existing file itself, so it fails as something that is not a folder,
    // before the question of overwriting comes up.
    QTest::newRow("a file as directory") << QStringLiteral("taken/file") << QString() << int(ov::EC_NOT_A_DIRECTORY);
    QTest::newRow("existing target") << QStringLiteral("taken") << QString() << int(ov::EC_FILE_EXISTS);
    // The folder exists and could be written to. The refusal therefore comes from the sandbox's
    // edge and not from a missing target.
    QTest::newRow("outside the sandbox") << QStringLiteral("../elsewhere") << QString()
                                         << int(ov::EC_PERMISSION_DENIED);
}

// Isolates sandbox/orig/file, then restores it to the target of the table's row. After a refusal
// the entry and the files around must be as before; after a success the file is back and the entry
// gone.
void tst_FcheckStandin::restoreTargets()
{
    QFETCH(QString, restorePath);
    QFETCH(QString, restoredAt);
    QFETCH(int, error);
    Fixture f;
    const QString path = f.write(QStringLiteral("orig/file"), orv::eicarTestString());
    f.write(QStringLiteral("taken/file"), "keep me");
    f.dir.mkdir(QStringLiteral("sandbox/chosen"));
    f.dir.mkdir(QStringLiteral("elsewhere"));
    Client gui;
    QVERIFY(gui.connectTo(f.socket));
    gui.subscribeToScanInfo(200, false, true, true);
    const qint64 threatId = threatIdOf(gui, scan(gui, {path}), path);
    fc::ServerMessage answer;
    QVERIFY(gui.waitForAnswer(Tag::THREATS_OP_RESPONSE, gui.request(threatOp(threatId, ov::THREAT_OP_QUARANTINE)),
                              &answer));
    QVERIFY(answer.has_op());
    const qint64 fileId = f.service.quarantineDatabase()->fileIds().value(0);
    QVERIFY(fileId);

    // Joined as plain text, so the ".." of the outside case reaches the service as it stands and
    // has to be dealt with there. With an empty column no path is sent.
    const QString target = restorePath.isEmpty() ? QString() : f.sandbox + QLatin1Char('/') + restorePath;
    QVERIFY(gui.waitForAnswer(Tag::QUARANTINE_OP_RESPONSE,
                              gui.request(quarantineOp(fileId, ov::QENTRY_ACTION_RESTORE, target)), &answer));
    // An answer without an error gives code 0 here, the field's default, which matches the
    // successful rows. The next line makes sure that the error is really absent then.
    QCOMPARE(int(answer.error().code()), error);
    QCOMPARE(answer.has_error(), error != 0);
    if (error) {
        QCOMPARE(f.service.quarantineDatabase()->fileIds(), QList<qint64>{fileId});
        // Looks at the places where a refused restore could have left something: the file in the
        // way, the new name in the chosen folder and the folder outside the sandbox.
        QCOMPARE(orvtest::readAll(f.sandbox + "/taken/file"), QByteArray("keep me"));
        QVERIFY(!QFileInfo::exists(f.sandbox + "/chosen/renamed"));
        QVERIFY(QDir(f.dir.filePath(QStringLiteral("elsewhere"))).isEmpty());
    } else {
        QCOMPARE(orvtest::readAll(f.sandbox + QLatin1Char('/') + restoredAt), orv::eicarTestString());
        QVERIFY(f.service.quarantineDatabase()->fileIds().isEmpty());
    }
}

// The first column is how the service learns of the threat. A scan request, a control command and
// a foreign task bring the path in on different ways, and its bytes have to survive on each.
void tst_FcheckStandin::byteNamedThreatAlone_data()
{
    QTest::addColumn<QString>("found"); // "scan", "injected" (control command), "central" (foreign task)
    QTest::addColumn<QString>("op");    // "cure", "quarantine", "restore", "restore into", "delete"
    QTest::addColumn<bool>("gone");     // the named file is removed before the operation
    QTest::addColumn<int>("error");

    QTest::newRow("cure") << "scan" << "cure" << false << 0;
    QTest::newRow("quarantine") << "scan" << "quarantine" << false << 0;
    QTest::newRow("restore") << "scan" << "restore" << false << 0;
    QTest::newRow("restore into a folder") << "scan" << "restore into" << false << 0;
    QTest::newRow("delete") << "scan" << "delete" << false << 0;
    QTest::newRow("cure, injected detection") << "injected" << "cure" << false << 0;
    QTest::newRow("quarantine, central scan") << "central" << "quarantine" << false << 0;
    QTest::newRow("cure, the named file gone") << "scan" << "cure" << true << int(ov::EC_NO_SUCH_ENTRY);
    QTest::newRow("quarantine, the named file gone") << "scan" << "quarantine" << true << int(ov::EC_NO_SUCH_ENTRY);
}

// A threat whose name is not UTF-8, beside clean files whose names decode to
// the same text (the replacement characters, question marks) or nearly: every
// operation acts on the threat's own bytes, and the look-alikes keep their
// content and their inode.
void tst_FcheckStandin::byteNamedThreatAlone()
{
    // A path that went through text anywhere would come out as one of the look-alikes. The test
    // notes their state before the operation and compares it at the end, so a file changed,
    // replaced or created by mistake is noticed.
    QFETCH(QString, found);
    QFETCH(QString, op);
    QFETCH(bool, gone);
    QFETCH(int, error);

    Fixture f;
    // The resolved path of the sandbox, so that the names built from it can be compared byte for
    // byte with what is reported and stored.
    const QByteArray root = enc(QDir(f.sandbox).canonicalPath());
    const QByteArray threatPath = root + "/bad\xff\xfe.bin";
    const QByteArray content = "line\n" + orv::testThreatMarker("Orv.Curable", ov::SE_RISKWARE);
    // The bytes ff fe are not valid UTF-8. Decoding puts a replacement character for each, which
    // written back is ef bf bd twice: the first look-alike. The second has the question marks of a
    // lossy conversion, and the third the same two bytes swapped, which decodes to the same text
    // as the threat's name.
    const QByteArrayList lookAlikes = {root + "/bad\xef\xbf\xbd\xef\xbf\xbd.bin", root + "/bad??.bin",
                                       root + "/bad\xfe\xff.bin"};
    // A folder to restore into, beside its own look-alike.
    const QByteArray folder = root + "/to\xff";
    const QByteArray folderLookAlike = root + "/to\xef\xbf\xbd";
    // Runs on an early return from a failed check too, and before the private directory is
    // removed, as it was declared later. The files go first because rmdir takes empty folders
    // only. Names that were not created in this row make unlink fail, which does no harm here.
    const auto cleanUp = qScopeGuard([&] {
        for (const QByteArray& path : {threatPath, folder + "/bad\xff\xfe.bin", folderLookAlike + "/bad\xff\xfe.bin",
                                       folderLookAlike + "/bad\xef\xbf\xbd\xef\xbf\xbd.bin"})
            ::unlink(path.constData());
        ::rmdir(folder.constData());
        ::rmdir(folderLookAlike.constData());
    });
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    QCOMPARE(::mkdir(folderLookAlike.constData(), 0700), 0);
    QVERIFY(f.dir.writeBytes(threatPath, content));
    // A mode unlike what a new file usually gets, so that the check after the cure notices if the
    // file was written anew without keeping its mode.
    QCOMPARE(::chmod(threatPath.constData(), 0640), 0);
    for (const QByteArray& path : lookAlikes)
        QVERIFY(f.dir.writeBytes(path, "look-alike\n" + orv::testThreatMarker("Orv.LookAlike", ov::SE_RISKWARE)));
    // Describes a file as its inode number, a colon and its content, or as "missing". The inode is
    // included so that a file replaced by another with the same content is told apart from one
    // that was left alone.
    auto stateOf = [](const QByteArray& path) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0)
            return QByteArray("missing");
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        QByteArray bytes(int(st.st_size), '\0');
        // The leading colons are needed: inside its own initialiser, the name already means the
        // variable and not the system call. A short read counts as unreadable.
        const bool read = fd >= 0 && ::read(fd, bytes.data(), size_t(bytes.size())) == st.st_size;
        if (fd >= 0)
            ::close(fd);
        return QByteArray::number(quint64(st.st_ino)) + ':' + (read ? bytes : QByteArray("unreadable"));
    };
    // Besides the look-alikes this covers two places in the other folder where a restore gone
    // wrong would put the file. They are "missing" before the operation and must be so after it.
    auto stateOfLookAlikes = [&] {
        QByteArrayList states;
        for (const QByteArray& path : lookAlikes)
            states << stateOf(path);
        states << stateOf(folderLookAlike + "/bad\xff\xfe.bin")
               << stateOf(folderLookAlike + "/bad\xef\xbf\xbd\xef\xbf\xbd.bin");
        return states;
    };
    const QByteArrayList before = stateOfLookAlikes();

    Client gui;
    QVERIFY(gui.connectTo(f.socket));
    gui.subscribeToScanInfo(200, false, true, true);
    gui.sendTag(fc::ClientMessage::SUBSCRIBE_TO_THREATS);
    QVERIFY(gui.waitFor(Tag::THREATS_SUBSCRIBED));
    // threatIdOf goes through QString, which would not tell the names apart.
    auto threatOfTask = [&](quint32 taskId) {
        // Compares the bytes of the report with the threat's own path. A look-alike's threat would
        // not match, and the result would be 0.
        for (const fc::ScanInfo& info : recordsOf(gui, taskId)) {
            for (const fc::ScanInfoReport& report : info.report()) {
                if (report.has_threat_id() && report.scanreport().object() == threatPath.toStdString())
                    return qint64(report.threat_id());
            }
        }
        return qint64(0);
    };
    qint64 threatId = 0;
    if (found == QLatin1String("injected")) {
        orv::ControlRegistry registry;
        f.service.registerCommands(registry);
        // JSON carries text, which cannot hold these bytes, so the path is sent as base64. This
        // detection is made by the command itself, without a scan, and the reply gives the threat
        // id directly.
        const QJsonObject reply = registry.execute(
            {{"cmd", "fcheck.injectDetection"}, {"pathBase64", QString::fromLatin1(threatPath.toBase64())}});
        QVERIFY2(reply.value("ok").toBool(), qPrintable(reply.value("error").toString()));
        threatId = qint64(reply.value("threatId").toDouble());
    } else if (found == QLatin1String("central")) {
        orv::ControlRegistry registry;
        f.service.registerCommands(registry);
        const QJsonObject reply =
            registry.execute({{"cmd", "fcheck.startForeignTask"},
                              {"pathsBase64", QJsonArray{QString::fromLatin1(threatPath.toBase64())}}});
        QVERIFY2(reply.value("ok").toBool(), qPrintable(reply.value("error").toString()));
        // The task runs on after the command has answered, so the threat id has to be taken from
        // the task's records once it has finished.
        const quint32 taskId = quint32(reply.value("taskId").toDouble());
        QTRY_VERIFY(finished(gui, taskId));
        threatId = threatOfTask(taskId);
    } else {
        // An included path in a scan request is a string of bytes, so the name goes in as it is,
        // added to a request that has no path yet.
        fc::ClientMessage request = startRequest({});
        request.mutable_scan_request()->add_included_path(threatPath.toStdString());
        fc::ServerMessage started;
        QVERIFY(gui.waitForAnswer(Tag::START_SCAN_RESPONSE, gui.request(request), &started));
        QVERIFY(!started.has_error());
        QTRY_VERIFY(finished(gui, started.task_id()));
        threatId = threatOfTask(started.task_id());
    }
    QVERIFY(threatId);
    if (gone)
        QCOMPARE(::unlink(threatPath.constData()), 0);

    // Both restore rows start with a quarantine as well; the restore itself follows below, once
    // there is an entry to restore.
    const ov::ThreatOp threatOpOf = op == QLatin1String("cure")     ? ov::THREAT_OP_CURE
                                    : op == QLatin1String("delete") ? ov::THREAT_OP_DELETE
                                                                    : ov::THREAT_OP_QUARANTINE;
    fc::ServerMessage answer;
    QVERIFY(gui.waitForAnswer(Tag::THREATS_OP_RESPONSE, gui.request(threatOp(threatId, threatOpOf)), &answer));
    QCOMPARE(int(answer.error().code()), error);
    QCOMPARE(answer.has_op(), error == 0);
    // Works out where to look and what should be there; an empty content means that the file must
    // be missing. A cure leaves "line\n", a restore the old content in its old or its new place, a
    // delete or a quarantine nothing.
    QByteArray expectedAt = threatPath;
    QByteArray expected = content;
    if (error == 0 && op.startsWith(QLatin1String("restore"))) {
        const qint64 fileId = f.service.quarantineDatabase()->fileIds().value(0);
        QVERIFY(fileId);
        fc::ClientMessage restore = quarantineOp(fileId, ov::QENTRY_ACTION_RESTORE);
        if (op == QLatin1String("restore into")) {
            restore.set_restore_path(folder.toStdString());
            // The folder is new but the name is the old one: the restored file must get its own
            // bytes back, not a text made of them.
            expectedAt = folder + "/bad\xff\xfe.bin";
        }
        QVERIFY(gui.waitForAnswer(Tag::QUARANTINE_OP_RESPONSE, gui.request(restore), &answer));
        QVERIFY2(!answer.has_error(), answer.error().what().c_str());
        QVERIFY(f.service.quarantineDatabase()->fileIds().isEmpty());
    } else if (op == QLatin1String("cure")) {
        expected = "line\n";
    } else {
        expected = QByteArray();
    }
    // Overrides the cases above when the operation could not work. A file removed beforehand must
    // stay missing and not be created by the failed attempt.
    if (error || gone)
        expected = gone ? QByteArray() : content;
    const QByteArray state = stateOf(expectedAt);
    if (expected.isEmpty())
        QCOMPARE(state, QByteArray("missing"));
    else
        QCOMPARE(state.mid(state.indexOf(':') + 1), expected);
    if (op == QLatin1String("restore into"))
        QCOMPARE(stateOf(threatPath), QByteArray("missing"));
    if (op == QLatin1String("cure") && !error) {
        // The cured file keeps its mode.
        struct stat st {};
        QCOMPARE(::lstat(threatPath.constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
    }
    if (op == QLatin1String("quarantine") && !error) {
        const QList<qint64> files = f.service.quarantineDatabase()->fileIds();
        QCOMPARE(files.size(), 1);
        // The entry must remember the path's exact bytes, since a restore without a folder goes by
        // them.
        QCOMPARE(QByteArray::fromStdString(f.service.quarantineDatabase()->entry(files.first())->restore_path()),
                 threatPath);
    }
    // Two checks in one: the look-alikes have kept inode and content, and nothing has turned up in
    // the folder that is easily taken for the other.
    QCOMPARE(stateOfLookAlikes(), before);
}

// Lists a small folder for the types of its entries, two paths for their errors, and a folder of
// 100 000 files to show that a very long answer arrives whole.
void tst_FcheckStandin::listsDirectories()
{
    Fixture f;
    f.write(QStringLiteral("dir/file"), "x");
    f.write(QStringLiteral("dir/sub/inner"), "x");
    const QString big = f.dir.mkdir(QStringLiteral("big"));
    const QByteArray bigDir = enc(big) + "/entry-";
    // Plain open and close keep the creation of so many empty files quick. The names run from
    // entry-0 to entry-99999, and the loop at the end removes them by the same rule.
    for (int i = 0; i < 100000; ++i) {
        const int fd = ::open((bigDir + QByteArray::number(i)).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }

    Client chooser;
    QVERIFY(chooser.connectTo(f.socket));
    // Waits up to 30 seconds, as the large folder takes its time. If no answer comes, the empty
    // message goes back and the checks of the error or of the number of entries fail.
    auto list = [&](const QString& path) {
        fc::ClientMessage request;
        request.set_tag(fc::ClientMessage::LIST_DIR_REQUEST);
        request.set_path(enc(path).toStdString());
        fc::ServerMessage answer;
        chooser.waitForAnswer(Tag::LIST_DIR_RESPONSE, chooser.request(request), &answer, 30000);
        return answer;
    };
    fc::ServerMessage answer = list(f.sandbox + "/dir");
    QVERIFY(!answer.has_error());
    QCOMPARE(answer.direntry_size(), 2);
    for (const fc::DirEntry& entry : answer.direntry()) {
        // Two entries, not three: "inner" lies one level deeper, and a listing does not go down
        // into "sub".
        QCOMPARE(entry.type(), entry.name() == "sub" ? fc::DirEntry::DE_DIR : fc::DirEntry::DE_FILE);
        QVERIFY(entry.can_read());
    }
    QCOMPARE(list(f.sandbox + "/dir/file").error().code(), ov::EC_NOT_A_DIRECTORY);
    QCOMPARE(list(f.sandbox + "/missing").error().code(), ov::EC_NO_SUCH_ENTRY);
    answer = list(big);
    QVERIFY(!answer.has_error());
    QCOMPARE(answer.direntry_size(), 100000);
    // Faster than the temporary directory's own clean-up.
    for (int i = 0; i < 100000; ++i)
        ::unlink((bigDir + QByteArray::number(i)).constData());
    // Checked last, so that it covers the large listing too: its frame must have been put together
    // and parsed without an error.
    QCOMPARE(chooser.brokenFrames(), 0);
}

// Follows two subscribers through the life of a subscription: joining with history already there,
// leaving by request, being dropped by an alarm and joining again. The history ids show at each
// step who was told of what.
void tst_FcheckStandin::subscriptionsAndAlarms()
{
    Fixture f;
    Client first;
    Client second;
    QVERIFY(first.connectTo(f.socket));
    QVERIFY(second.connectTo(f.socket));
    // Row 1 is written before anyone subscribes. It must not be announced later; a subscriber
    // learns of it through the id in the answer to its subscription.
    QVERIFY(f.service.injectFileMonitorDetection("/nowhere/a", QStringLiteral("A")).historyId);
    first.sendTag(fc::ClientMessage::SUBSCRIBE_TO_THREATS);
    second.sendTag(fc::ClientMessage::SUBSCRIBE_TO_THREATS);
    second.sendTag(fc::ClientMessage::SUBSCRIBE_TO_QUARANTINE);
    fc::ServerMessage subscribed;
    QVERIFY(first.waitFor(Tag::THREATS_SUBSCRIBED, &subscribed));
    QCOMPARE(subscribed.history_id(), 1); // what the subscriber reads up to
    QVERIFY(second.waitFor(Tag::QUARANTINE_SUBSCRIBED));
    // What a test waits on before it makes a detection: who is subscribed.
    orv::ControlRegistry registry;
    f.service.registerCommands(registry);
    // Asks the service itself through its state command. Two clients have subscribed to threats;
    // the second one's quarantine subscription is not in this list.
    const auto subscribers = [&registry] {
        return registry.execute({{"cmd", "fcheck.state"}}).value("threatsSubscribers").toArray().size();
    };
    QCOMPARE(subscribers(), 2);

    QVERIFY(f.service.injectFileMonitorDetection("/nowhere/b", QStringLiteral("B")).historyId);
    QTRY_COMPARE(notifiedHistoryIds(first), QList<qint64>{2});
    QTRY_COMPARE(notifiedHistoryIds(second), QList<qint64>{2});

    first.sendTag(fc::ClientMessage::UNSUBSCRIBE_FROM_THREATS);
    // Leaving is not answered, so the request counter shows when the service has taken it in. An
    // alarm raised earlier could still reach the first client.
    QTRY_COMPARE(f.service.requestCount(QStringLiteral("UNSUBSCRIBE_FROM_THREATS")), 1);
    f.service.alarmThreats(ov::EC_DB_CONN_CLOSED);
    // An alarm with the code for success is sent without an error field, unlike the threats alarm
    // before it, which carries its code.
    f.service.alarmQuarantine(ov::EC_OK);
    fc::ServerMessage alarm;
    QVERIFY(second.waitFor(Tag::THREATS_ALARM, &alarm));
    QCOMPARE(alarm.error().code(), ov::EC_DB_CONN_CLOSED);
    QVERIFY(second.waitFor(Tag::QUARANTINE_ALARM, &alarm));
    QVERIFY(!alarm.has_error());
    // Row 3 has no audience: the first client has left, and the alarm has ended the second one's
    // subscription. Both must stay at row 2, and the service must count no subscribers.
    QVERIFY(f.service.injectFileMonitorDetection("/nowhere/c", QStringLiteral("C")).historyId);
    QVERIFY(orvtest::expectNothingFor(50, [&] {
        return !first.received(Tag::THREATS_ALARM).isEmpty() || notifiedHistoryIds(first).size() > 1
               || notifiedHistoryIds(second).size() > 1;
    }));
    QVERIFY(first.received(Tag::THREATS_ALARM).isEmpty());
    QCOMPARE(notifiedHistoryIds(first), QList<qint64>{2});
    QCOMPARE(notifiedHistoryIds(second), QList<qint64>{2});
    QCOMPARE(subscribers(), 0);

    // Subscribing again starts above the newest row.
    second.clear();
    second.sendTag(fc::ClientMessage::SUBSCRIBE_TO_THREATS);
    QVERIFY(second.waitFor(Tag::THREATS_SUBSCRIBED, &subscribed));
    // The detection nobody heard of is included in the id given here, so the client knows that it
    // has to read up to row 3 and will be notified from row 4 on.
    QCOMPARE(subscribed.history_id(), 3);
    QCOMPARE(subscribers(), 1);
    QCOMPARE(f.service.burstThreats(50), 50);
    QList<qint64> expected;
    // The burst of 50 follows row 3, so its rows are 4 to 53. The comparison demands a
    // notification for each, in ascending order and without repeats.
    for (qint64 id = 4; id <= 53; ++id)
        expected.append(id);
    QTRY_COMPARE(notifiedHistoryIds(second), expected);
}

void tst_FcheckStandin::notificationBeforeCommitIsAFault()
{
    Fixture f;
    Client agent;
    QVERIFY(agent.connectTo(f.socket));
    agent.sendTag(fc::ClientMessage::SUBSCRIBE_TO_THREATS);
    QVERIFY(agent.waitFor(Tag::THREATS_SUBSCRIBED));
    readers::ReadOnlyDb reader(f.service.threatDatabasePath());
    QList<bool> visibleOnArrival;
    // Notes for each message whether its row could be read on arrival. It is installed after the
    // subscription was answered, so that answer is not counted, and the two entries expected at
    // the end are the two notifications.
    agent.onMessage([&](const fc::ServerMessage& message) {
        bool found = false;
        if (message.tag() == Tag::THREATS_NOTIFICATION)
            readers::agentThreatInfo(reader, message.history_id(), &found);
        visibleOnArrival.append(found);
    });
    // Holds for the next notification alone. The first detection is announced ahead of its commit,
    // and the second one, made right after it, must find its row in place.
    f.service.notifyNextBeforeCommit(200);
    QVERIFY(f.service.injectFileMonitorDetection("/nowhere/early", QString()).historyId);
    // A second event meanwhile waits for the commit, as its order demands.
    QVERIFY(f.service.injectFileMonitorDetection("/nowhere/later", QString()).historyId);
    QTRY_COMPARE(notifiedHistoryIds(agent), (QList<qint64>{1, 2}));
    QCOMPARE(visibleOnArrival, (QList<bool>{false, true}));
}

// While the write lock is held, the scan can commit nothing, so its notification must not come
// before the lock is released, and the row must be readable by then.
void tst_FcheckStandin::heldWriteLockHoldsEverythingBack()
{
    Fixture f;
    const QString path = f.write(QStringLiteral("held"), orv::eicarTestString());
    Client gui;
    QVERIFY(gui.connectTo(f.socket));
    gui.subscribeToScanInfo(200, false, true, true);
    gui.sendTag(fc::ClientMessage::SUBSCRIBE_TO_THREATS);
    QVERIFY(gui.waitFor(Tag::THREATS_SUBSCRIBED));
    // The clock starts with the hold: what the test does meanwhile, however
    // slow a loaded machine makes it, does not shorten the wait it checks.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(f.service.holdWriteLock(true, 300));
    {
        // This reader is given a wait of 20, far below the 300 of the hold, so it runs into the
        // lock and reports failure. It proves that the lock is really there; the reader made after
        // it keeps the default wait.
        readers::ReadOnlyDb impatient(f.service.threatDatabasePath(), 20);
        bool ok = true;
        readers::listThreats(impatient, 0, &ok);
        QVERIFY(!ok);
    }
    readers::ReadOnlyDb reader(f.service.threatDatabasePath());
    bool visible = false;
    // Reads the row as the notification arrives. That it can be read shows that the hold delayed
    // the announcement together with the commit and did not separate them.
    gui.onMessage([&](const fc::ServerMessage& message) {
        if (message.tag() == Tag::THREATS_NOTIFICATION)
            readers::threatInfo(reader, message.history_id(), &visible);
    });
    // The answer to the start is not waited for here but at the end of the test: waiting would put
    // another step between the hold and the notification that is being timed.
    gui.request(startRequest({path}));
    QTRY_COMPARE(notifiedHistoryIds(gui), QList<qint64>{1});
    // 300 ms, less what a coarse timer may fire early.
    const qint64 waited = clock.elapsed();
    QVERIFY2(waited >= 250, qPrintable(QStringLiteral("notified after %1 ms").arg(waited)));
    QVERIFY(visible);
    QVERIFY(gui.waitFor(Tag::START_SCAN_RESPONSE));
}

void tst_FcheckStandin::injectedEvents()
{
    Fixture f;
    // The detection below is injected without a name, so name and type have to come from the
    // marker in this file.
    const QString monitored = f.write(QStringLiteral("monitored"), orv::testThreatMarker("Orv.Monitor", ov::SE_DIALER));
    Client agent;
    QVERIFY(agent.connectTo(f.socket));
    agent.sendTag(fc::ClientMessage::SUBSCRIBE_TO_THREATS);
    QVERIFY(agent.waitFor(Tag::THREATS_SUBSCRIBED));

    const orv::ThreatDatabase::Written written = f.service.injectFileMonitorDetection(enc(monitored), QString());
    QVERIFY(written.historyId);
    // The task number is made up and belongs to no scan of this test. The event takes it as given,
    // and the row is checked for it below.
    const qint64 recapture = f.service.injectRecapture(written.threatId, 77);
    QVERIFY(recapture);
    QString error;
    // A threat that does not exist cannot be found again: the result is 0, no row is written and
    // the reason is put into the error text.
    QCOMPARE(f.service.injectRecapture(4242, 1, &error), 0);
    QVERIFY(!error.isEmpty());
    QTRY_COMPARE(notifiedHistoryIds(agent), (QList<qint64>{written.historyId, recapture}));

    readers::ReadOnlyDb reader(f.service.threatDatabasePath());
    bool found = false;
    readers::ThreatRow row = readers::threatInfo(reader, written.historyId, &found);
    QVERIFY(found);
    // A detection by the file monitor is told by its origin and by having no task. A reader must
    // therefore expect the task id to be null.
    QCOMPARE(row.detectionOrigin, int(ov::APP_LINUX_CORVEL));
    QVERIFY(row.detectionTaskId.isNull());
    QCOMPARE(row.detectionReport.virus(0).name(), std::string("Orv.Monitor"));
    QCOMPARE(row.detectionReport.virus(0).type(), ov::SE_DIALER);
    row = readers::threatInfo(reader, recapture, &found);
    QCOMPARE(row.latestEvent, 6);
    QCOMPARE(row.latestTaskId.toUInt(), 77u);

    // A corrupt database: readers fail, and so does the next write.
    QVERIFY(f.service.corruptDatabase(true));
    bool ok = true;
    // Opened after the damage, so that this reader meets it from its first statement on. The
    // service fails at its next write too and gives history id 0.
    readers::ReadOnlyDb broken(f.service.threatDatabasePath());
    readers::listThreats(broken, 10, &ok);
    QVERIFY(!ok);
    QCOMPARE(f.service.injectFileMonitorDetection("/nowhere/x", QString()).historyId, 0);
}

void tst_FcheckStandin::unknownRequestsAreIgnored()
{
    Fixture f;
    Client client;
    QVERIFY(client.connectTo(f.socket));
    client.sendTag(fc::ClientMessage::THREAT_SYNC_REQUEST);
    client.sendTag(fc::ClientMessage::ENUMERATE_DISKS_REQUEST);
    client.sendTag(fc::ClientMessage::SUBSCRIBE_TO_THREATS);
    QVERIFY(client.waitFor(Tag::THREATS_SUBSCRIBED));
    QCOMPARE(client.received().size(), 1);
    QVERIFY(client.isConnected());
    QCOMPARE(f.service.requestCount(QStringLiteral("THREAT_SYNC_REQUEST")), 1);
}

void tst_FcheckStandin::theProgramsLinkTakesEveryAnswer()
{
    Fixture f;
    const QString curable = f.write(QStringLiteral("scan/curable"), orv::testThreatMarker("Orv.C", ov::SE_ADWARE));
    const QString incurable = f.write(QStringLiteral("scan/incurable"), orv::eicarTestString());
    f.write(QStringLiteral("scan/locked"), "x");
    QVERIFY(::chmod(enc(f.sandbox + "/scan/locked").constData(), 0) == 0);

    QLocalSocket socket;
    socket.connectToServer(f.socket);
    QVERIFY(socket.waitForConnected(5000));
    PrivilegesModel privileges;
    // Made after the socket and the privileges it is given pointers to, so it is destroyed before
    // them.
    FcIPCLink link(&socket, &privileges, nullptr);
    // What the link passes on, in order; records and lists are copied while
    // the signal runs, as its receivers do.
    QStringList events;
    // The records are copied while the signal runs, because the reference handed to the slot need
    // not outlive it. Direct connections keep it so: a queued one would come after the signal has
    // returned.
    QList<fc::ScanInfo> infos;
    QList<qlonglong> changedEntries;
    const auto direct = Qt::DirectConnection;
    connect(&link, &FcIPCLink::ipcError, this, [&] { events << QStringLiteral("ipcError"); });
    connect(&link, &FcIPCLink::scanInfoNotification, this, [&](const fc::ScanInfo& info) { infos.append(info); },
            direct);
    connect(&link, &FcIPCLink::quarantineNotification, this,
            [&](const RepeatedQEntryId& ids) {
                for (const fc::QEntryId& id : ids)
                    changedEntries.append(id.file_id());
            },
            direct);
    uint taskId = 0;
    // Keeps the task id for the checks of the records below. The code is part of the event's text,
    // so "started(0)" stands for a start without an error.
    connect(&link, &FcIPCLink::startScanResponse, this, [&](uint, uint task, ov::ErrorCode ec) {
        taskId = task;
        events << QStringLiteral("started(%1)").arg(ec);
    });
    connect(&link, &FcIPCLink::threatsSubscribed, this,
            [&](const std::string&, qlonglong id) { events << QStringLiteral("threatsSubscribed(%1)").arg(id); });
    connect(&link, &FcIPCLink::quarantineSubscribed, this,
            [&](const std::string&) { events << QStringLiteral("quarantineSubscribed"); });
    QList<qlonglong> notified;
    connect(&link, &FcIPCLink::threatsNotification, this, [&](qlonglong id) { notified << id; });
    connect(&link, &FcIPCLink::threatsOpResponse, this, [&](qlonglong id, ov::ErrorCode ec) {
        events << QStringLiteral("threatsOpResponse(%1,%2)").arg(id).arg(ec);
    });
    connect(&link, &FcIPCLink::threatDetectOpError, this, [&](uint task, qlonglong threat, ov::ErrorCode ec) {
        events << QStringLiteral("threatDetectOpError(%1,%2,%3)").arg(task).arg(threat).arg(ec);
    });
    connect(&link, &FcIPCLink::quarantineOpResponse, this, [&](qlonglong id, ov::ErrorCode ec) {
        events << QStringLiteral("quarantineOpResponse(%1,%2)").arg(id).arg(ec);
    });
    // Starts at -1, which no listing can give, so that an answer with no entries would differ from
    // no answer at all.
    int listedEntries = -1;
    connect(&link, &FcIPCLink::dirEntryListReceived, this,
            [&](uint, const RepeatedDirEntry& entries) { listedEntries = entries.size(); }, direct);

    link.sendSubscribeToScanInfo();
    link.sendSubscribeToThreats();
    link.sendSubscribeToQuarantine();
    link.sendStartScanRequest(startRequest({f.sandbox + "/scan"}).scan_request(), false);
    QTRY_VERIFY(!infos.isEmpty() && infos.last().state() == fc::SCAN_STATE_FINISHED);
    // The three requests go over one connection, so their answers must come in the order of
    // sending. An "ipcError" in between would be an extra entry and fail the comparison.
    QCOMPARE(events, (QStringList{"threatsSubscribed(0)", "quarantineSubscribed", "started(0)"}));
    QMap<QString, qlonglong> threats;
    int skipped = 0;
    // qAsConst keeps the range loop from detaching the list, which would copy the records for
    // nothing.
    for (const fc::ScanInfo& info : qAsConst(infos)) {
        QCOMPARE(info.task_id(), taskId);
        for (const fc::ScanInfoReport& report : info.report()) {
            if (report.has_threat_id())
                threats.insert(QFile::decodeName(QByteArray::fromStdString(report.scanreport().object())),
                               report.threat_id());
            else
                ++skipped;
        }
    }
    QCOMPARE(threats.keys(), (QStringList{curable, incurable}));
    QCOMPARE(skipped, 1);
    QTRY_COMPARE(notified, (QList<qlonglong>{1, 2}));

    // What the scan manager sends for each reported threat: report only, which
    // closes silently. A success closes silently too: the change comes as
    // history. A failure reaches the threat list with its code.
    events.clear();
    link.sendDetectThreatOpRequest(taskId, threats.value(curable), ov::THREAT_OP_REPORT);
    link.sendThreatOpRequest(threats.value(curable), ov::THREAT_OP_QUARANTINE);
    link.sendThreatOpRequest(threats.value(incurable), ov::THREAT_OP_CURE);
    // Rows 1 and 2 are the detections. The quarantine and the failed cure add 3 and 4, and the
    // report-only request adds none.
    QTRY_COMPARE(notified, (QList<qlonglong>{1, 2, 3, 4}));
    // Three requests, one event: the failed cure. An entry for one of the two that succeeded would
    // show that the link does not close them silently.
    QTRY_COMPARE(events, QStringList{QStringLiteral("threatsOpResponse(%1,%2)")
                                         .arg(threats.value(incurable))
                                         .arg(int(ov::EC_CAN_NOT_BE_CURED))});
    QTRY_COMPARE(changedEntries.size(), 1);

    events.clear();
    link.sendQuarantineOpRequest(ov::QENTRY_ACTION_DELETE, changedEntries.first());
    QTRY_COMPARE(events, QStringList{QStringLiteral("quarantineOpResponse(%1,0)").arg(changedEntries.first())});
    // The same entry is announced a second time, now because it was deleted. The receiver learns
    // which entry changed and has to look up what became of it.
    QTRY_COMPARE(changedEntries.size(), 2);

    link.sendGetListRequest(File::fromDirPath(enc(f.sandbox + "/scan").toStdString()));
    // Three files were written and the curable one has gone into quarantine, so two are left. The
    // unreadable file is listed like the other, as listing a folder does not open its files.
    QTRY_COMPARE(listedEntries, 2);
    QCOMPARE(events.size(), 1);
    // Each request sent through the link has found its answer by now, including those that closed
    // without a signal.
    QCOMPARE(link.openRequestCount(), 0);
}

// Drives the service as a tester does through the control socket, but calls the registry directly.
// The commands come first, with the effects a client sees, then refused arguments, a malformed
// frame and the scenario section.
void tst_FcheckStandin::controlCommandsAndScenario()
{
    Fixture f;
    orv::ControlRegistry registry;
    f.service.registerCommands(registry);
    // Text that is no JSON object would become an empty object here, so a slip in one of the
    // commands shows as a refused command.
    auto run = [&](const QByteArray& json) {
        return registry.execute(QJsonDocument::fromJson(json).object());
    };
    Client gui;
    QVERIFY(gui.connectTo(f.socket));
    gui.subscribeToScanInfo(100, false, true, true);
    gui.sendTag(fc::ClientMessage::SUBSCRIBE_TO_THREATS);
    QVERIFY(gui.waitFor(Tag::THREATS_SUBSCRIBED));

    QJsonObject reply = run(R"({"cmd": "fcheck.injectDetection", "path": "/nowhere/x", "name": "Orv.X"})");
    QVERIFY(reply.value("ok").toBool());
    const double threatId = reply.value("threatId").toDouble();
    QVERIFY(threatId > 0);
    // The threat id from the reply before is put into the command, so the recapture lands on the
    // threat just injected and makes history row 2.
    reply = run(QStringLiteral(R"({"cmd": "fcheck.injectRecapture", "threatId": %1, "taskId": 5})")
                    .arg(threatId)
                    .toUtf8());
    QCOMPARE(reply.value("historyId").toInt(), 2);
    // The count of written rows comes back in the reply. Together with the two rows before, the
    // client must be told of 1 to 5.
    QCOMPARE(run(R"({"cmd": "fcheck.burstThreats", "count": 3})").value("written").toInt(), 3);
    QTRY_COMPARE(notifiedHistoryIds(gui), (QList<qint64>{1, 2, 3, 4, 5}));

    reply = run(R"({"cmd": "fcheck.startForeignTask", "paths": ["/nowhere"], "type": "CXSCAN_CUSTOM"})");
    QVERIFY(reply.value("ok").toBool());
    // The path given to the task does not exist. The task is made all the same and runs to its
    // end, so it can be followed like any other.
    const quint32 foreign = quint32(reply.value("taskId").toInt());
    QTRY_VERIFY(finished(gui, foreign));
    QCOMPARE(recordsOf(gui, foreign).first().details().comment(), std::string("{\"type\":\"CXSCAN_CUSTOM\"}"));
    QVERIFY(run(R"({"cmd": "fcheck.state"})").value("tasks").toObject().contains(QString::number(foreign)));

    QVERIFY(run(R"({"cmd": "fcheck.refuseStart", "error": "EC_NO_SCAN_ENGINE"})").value("ok").toBool());
    fc::ServerMessage answer;
    QVERIFY(gui.waitForAnswer(Tag::START_SCAN_RESPONSE, gui.request(startRequest({f.sandbox})), &answer));
    QCOMPARE(answer.error().code(), ov::EC_NO_SCAN_ENGINE);

    // The error may be given as a number too; the command before it gave a name. Number 52 must
    // arrive as the code compared below.
    QVERIFY(run(R"({"cmd": "fcheck.alarmThreats", "error": 52})").value("ok").toBool());
    QVERIFY(gui.waitFor(Tag::THREATS_ALARM, &answer));
    QCOMPARE(answer.error().code(), ov::EC_DB_CONN_CLOSED);

    // Refused arguments.
    QVERIFY(!run(R"({"cmd": "fcheck.rescanResult", "result": "maybe"})").value("ok").toBool());
    // Each of these commands is well formed apart from one value: an unknown word, a relative path
    // or a code that does not exist. None of them may answer with ok.
    QVERIFY(!run(R"({"cmd": "fcheck.holdWriteLock", "db": "other"})").value("ok").toBool());
    QVERIFY(!run(R"({"cmd": "fcheck.startForeignTask", "type": "CXSCAN_NOPE"})").value("ok").toBool());
    QVERIFY(!run(R"({"cmd": "fcheck.injectDetection", "path": "relative"})").value("ok").toBool());
    QVERIFY(!run(R"({"cmd": "fcheck.sendMalformed", "kind": "other"})").value("ok").toBool());
    QVERIFY(!run(R"({"cmd": "fcheck.failThreatOp", "error": "EC_NOT_A_CODE"})").value("ok").toBool());

    // The malformed frames a link must reject.
    QVERIFY(run(R"({"cmd": "fcheck.sendMalformed", "kind": "missingField"})").value("ok").toBool());
    // The test client counts frames that it cannot parse. One must have been counted, and since
    // the wait is for exactly 1, an earlier broken frame would show as well.
    QTRY_COMPARE(gui.brokenFrames(), 1);

    // The scenario section: known keys only.
    orv::Scenario scenario;
    QString error;
    // The relative "sandbox" is resolved against the folder passed as second argument, the
    // fixture's own, and so names the sandbox that already exists. The service keeps the resolved
    // path, hence the comparison with the canonical one.
    QVERIFY(scenario.loadJson(R"({"fcheck": {"sandbox": "sandbox", "pace": 5, "rescan": "clean"}})",
                              f.dir.path(), &error));
    QVERIFY2(f.service.applyScenario(scenario.section("fcheck"), scenario, &error), qPrintable(error));
    QCOMPARE(f.service.sandboxRoot(), QFileInfo(f.sandbox).canonicalFilePath());
    for (const char* json : {R"({"fcheck": {"sandbox": "box"}})", R"({"fcheck": {"colour": "red"}})",
                             R"({"fcheck": {"rescan": "maybe"}})"}) {
        // Loading must succeed, since the JSON itself is in order: a folder that does not exist,
        // an unknown key and an unknown word are found when the section is applied. The text is
        // cleared in between so that the reason must come from there.
        QVERIFY(scenario.loadJson(json, f.dir.path(), &error));
        error.clear();
        QVERIFY(!f.service.applyScenario(scenario.section("fcheck"), scenario, &error));
        QVERIFY(!error.isEmpty());
    }
}

// The error text names the argument and, for a list, the position of the bad element counted from
// 0. In the second row the first element is fine, so the message must say pathsBase64[1], and the
// valid "paths" beside it does not save the command.
void tst_FcheckStandin::refusedPathArguments_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("error");
    const QString notBase64 = QStringLiteral("%1 is not a base64 string (a path's bytes)");
    QTest::newRow("a number for bytes") << QByteArray(R"({"cmd": "fcheck.startForeignTask", "pathsBase64": [5]})")
                                        << notBase64.arg("pathsBase64[0]");
    QTest::newRow("bytes that are not base64")
        << QByteArray(R"({"cmd": "fcheck.startForeignTask", "paths": ["/x"], "pathsBase64": ["L3g=", "L3g=!"]})")
        << notBase64.arg("pathsBase64[1]");
    // The letter lies outside Latin-1, so it has no place in base64 and would be lost in a
    // conversion to single bytes. The command must refuse it and not drop it.
    QTest::newRow("bytes beyond Latin-1")
        << QByteArray(R"({"cmd": "fcheck.startForeignTask", "pathsBase64": ["L3gЖ"]})")
        << notBase64.arg("pathsBase64[0]");
    QTest::newRow("a number for a path") << QByteArray(R"({"cmd": "fcheck.startForeignTask", "paths": ["/x", 5]})")
                                         << QStringLiteral("paths[1] is not a string (a path)");
    QTest::newRow("no list") << QByteArray(R"({"cmd": "fcheck.startForeignTask", "paths": "/x"})")
                             << QStringLiteral("paths is not a list");
    // The injected detection takes one path and not a list, so its message has no position in it.
    QTest::newRow("a detection's bytes") << QByteArray(R"({"cmd": "fcheck.injectDetection", "pathBase64": 5})")
                                         << notBase64.arg("pathBase64");
    QTest::newRow("a detection's bytes that are not base64")
        << QByteArray(R"({"cmd": "fcheck.injectDetection", "pathBase64": "L3g*"})") << notBase64.arg("pathBase64");
}

// A control command refuses a path that is not one, with the reason, and
// does nothing: no scan of an empty path, no detection of garbled bytes.
void tst_FcheckStandin::refusedPathArguments()
{
    // Sends one bad command to a fresh service and compares the reason word for word. The state is
    // asked for afterwards, because a refusal alone would not show that nothing was started.
    QFETCH(QByteArray, command);
    QFETCH(QString, error);
    Fixture f;
    orv::ControlRegistry registry;
    f.service.registerCommands(registry);
    const QJsonObject reply = registry.execute(QJsonDocument::fromJson(command).object());
    QCOMPARE(reply.value("ok").toBool(), false);
    QCOMPARE(reply.value("error").toString(), error);
    // No task id in the reply, no task in the state and a history still at 0: the refused command
    // has neither begun a scan nor recorded a detection, not even for the valid part of its
    // arguments.
    QVERIFY(!reply.contains("taskId"));
    const QJsonObject state = registry.execute({{"cmd", "fcheck.state"}});
    QCOMPARE(state.value("tasks").toObject(), QJsonObject());
    QCOMPARE(state.value("historyId").toInt(), 0);
}

// Gives the test an application object without a user interface, so it runs without a display and
// still has the event loop that the sockets and timers need. The moc file is included after it
// because the class with Q_OBJECT is declared in a source file.
QTEST_GUILESS_MAIN(tst_FcheckStandin)
#include "tst_fcheckstandin.moc"
