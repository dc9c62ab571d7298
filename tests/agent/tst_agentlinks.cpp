// The agent's file-check and central-protection links on one end of a socket
// pair: what each answer becomes, what each request carries on the wire, and
// the trace lines of both directions.
#include "agent/agentcxipclink.h"
#include "agent/agentfcipclink.h"
#include "tests/support/linktestutil.h"

#include <QTest>

namespace {

using namespace linktest;

// Joins the texts with commas in the order received. An empty list gives an empty string, so the
// event for it ends right after the colon.
QString messagesText(const RepeatedAdminMessage& messages)
{
    QStringList texts;
    for (const ov::Message& m : messages)
        texts << QString::fromStdString(m.message());
    return texts.join(',');
}

// Holds both links on their own sockets and turns each connected signal into one line of text in
// `events`. A test can then compare what was emitted, with its arguments and order, as a plain
// list of strings. Either link may add to the list, so the texts of the two error signals name the
// link they came from.
struct Links
{
    Links()
    {
        // The lambdas below each keep a copy of `add`, which holds `this`. The object therefore
        // has to stay where it was built while the links can emit.
        auto add = [this](const QString& e) { events << e; };
        // Direct: the repeated fields live only while the signal runs.
        QObject::connect(&fc, &AgentFcIPCLink::scanInfoNotification, &fc, [add](const fc::ScanInfo& info) {
            add(QStringLiteral("scanInfo(%1)").arg(info.task_id()));
        }, Qt::DirectConnection);
        QObject::connect(&fc, &AgentFcIPCLink::threatsSubscribed, &fc, [add](const std::string& db, qlonglong id) {
            add(QStringLiteral("subscribed(%1,%2)").arg(QString::fromStdString(db)).arg(id));
        });
        QObject::connect(&fc, &AgentFcIPCLink::threatsNotification, &fc,
                         [add](qlonglong id) { add(QStringLiteral("notification(%1)").arg(id)); });
        // The code is written as its number, so the alarm row expects 120 for EC_NO_FILE_CHECK.
        QObject::connect(&fc, &AgentFcIPCLink::threatsAlarm, &fc,
                         [add](ov::ErrorCode ec) { add(QStringLiteral("alarm(%1)").arg(int(ec))); });
        QObject::connect(&fc, &IPCLink::ipcError, &fc, [add] { add(QStringLiteral("fc ipcError")); });
        QObject::connect(&cx, &AgentCxIPCLink::adminMessagesReceived, &cx, [add](const RepeatedAdminMessage& m) {
            // The count is written beside the texts because the texts alone can't tell no message
            // from one empty message: these give admin(0:) and admin(1:).
            add(QStringLiteral("admin(%1:%2)").arg(m.size()).arg(messagesText(m)));
        }, Qt::DirectConnection);
        QObject::connect(&cx, &IPCLink::ipcError, &cx, [add] { add(QStringLiteral("cx ipcError")); });
        // Attached last, once the signals are connected, so nothing a socket brings can go
        // unrecorded.
        fcPair.attach(fcSocket);
        cxPair.attach(cxSocket);
    }

    // The sockets are declared before the links, which take their addresses. Members are destroyed
    // in reverse order, so each socket also outlives its link.
    QLocalSocket fcSocket;
    QLocalSocket cxSocket;
    AgentFcIPCLink fc{&fcSocket, nullptr};
    AgentCxIPCLink cx{&cxSocket, nullptr};
    orvtest::SocketPair fcPair;
    orvtest::SocketPair cxPair;
    QStringList events;
};

// Sets the tag alone. The rows add the fields they need, and a field left out stays absent on the
// wire.
fc::ServerMessage fcAnswer(fc::ServerMessage::ServerMessageTag tag)
{
    fc::ServerMessage m;
    m.set_tag(tag);
    return m;
}

cx::ServerMessage cxAnswer(cx::ServerMessage::ServerMessageTag tag)
{
    cx::ServerMessage m;
    m.set_tag(tag);
    return m;
}

} // namespace

class tst_AgentLinks : public QObject
{
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void requests();
};

// Each row is one framed answer, with the link it goes to, the whole list of events it must cause
// and the trace expected. The trace kind is stored as an int, which is why each row casts it and
// answers() fetches an int.
void tst_AgentLinks::answers_data()
{
    QTest::addColumn<bool>("toCx");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("trace");
    QTest::addColumn<QString>("traceLine");

    fc::ServerMessage scan = fcAnswer(fc::ServerMessage::SCAN_INFO_NOTIFICATION);
    // The ids are out of order on purpose: a link that sorted them would give 3, 7, 9. One message
    // with three entries has to give three signals, in the order of the entries.
    for (quint32 id : {7u, 3u, 9u}) {
        fc::ScanInfo* info = scan.add_info();
        info->set_task_id(id);
        info->set_state(fc::SCAN_STATE_RUNNING);
    }
    QTest::newRow("three scans, in order") << false << frameOf(scan)
                                            << QStringList{"scanInfo(7)", "scanInfo(3)", "scanInfo(9)"} << int(FullTrace)
                                            << "FileCheck -> \"SCAN_INFO_NOTIFICATION\"";
    fc::ServerMessage subscribed = fcAnswer(fc::ServerMessage::THREATS_SUBSCRIBED);
    subscribed.set_dbpath("/var/lib/threats.db");
    subscribed.set_history_id(42);
    QTest::newRow("threats subscribed") << false << frameOf(subscribed)
                                        << QStringList{"subscribed(/var/lib/threats.db,42)"} << int(FullTrace)
                                        << "FileCheck -> \"THREATS_SUBSCRIBED\"";
    // Absent fields read as their defaults, an empty path and 0, and the signal is still emitted.
    QTest::newRow("subscribed without fields") << false << frameOf(fcAnswer(fc::ServerMessage::THREATS_SUBSCRIBED))
                                               << QStringList{"subscribed(,0)"} << int(FullTrace)
                                               << "FileCheck -> \"THREATS_SUBSCRIBED\"";
    fc::ServerMessage alarm = fcAnswer(fc::ServerMessage::THREATS_ALARM);
    alarm.mutable_error()->set_code(ov::EC_NO_FILE_CHECK);
    QTest::newRow("alarm") << false << frameOf(alarm) << QStringList{"alarm(120)"} << int(FullTrace)
                           << "FileCheck -> \"THREATS_ALARM\"";
    // The expected number is taken from a default ov::Error, so the row follows the message
    // definition if its default changes.
    QTest::newRow("alarm without error: the default code")
        << false << frameOf(fcAnswer(fc::ServerMessage::THREATS_ALARM))
        << QStringList{QStringLiteral("alarm(%1)").arg(int(ov::Error().code()))} << int(FullTrace)
        << "FileCheck -> \"THREATS_ALARM\"";
    fc::ServerMessage notification = fcAnswer(fc::ServerMessage::THREATS_NOTIFICATION);
    notification.set_history_id(43);
    QTest::newRow("threat notification") << false << frameOf(notification) << QStringList{"notification(43)"}
                                         << int(FullTrace) << "FileCheck -> \"THREATS_NOTIFICATION\"";
    // A valid message with a tag the link doesn't handle is no error: no signal comes, not even
    // ipcError, and the trace gives the tag's number in place of its name.
    QTest::newRow("an answer of the main program's only")
        << false << frameOf(fcAnswer(fc::ServerMessage::THREATS_OP_RESPONSE)) << QStringList{} << int(UnknownTrace)
        << "FileCheck -> UNKNOWN MESSAGE (11)";
    // The frame is well formed and only its body fails to parse. The link reports one ipcError and
    // traces nothing, so the expected line is empty.
    QTest::newRow("fc: not a message") << false << orv::encodeFrameBody("\xff\xff\xff") << QStringList{"fc ipcError"}
                                       << int(NoTrace) << QString();

    cx::ServerMessage admin = cxAnswer(cx::ServerMessage::ADMIN_MESSAGES);
    for (const char* text : {"first", "second"}) {
        ov::Message* m = admin.add_admin_messages();
        m->set_acquisition_time(1700000000);
        m->set_message(text);
    }
    QTest::newRow("administrator messages") << true << frameOf(admin) << QStringList{"admin(2:first,second)"}
                                            << int(FullTrace) << "CXAgent -> \"ADMIN_MESSAGES\"";
    // An empty list is still announced, with a count of 0.
    QTest::newRow("no administrator messages") << true << frameOf(cxAnswer(cx::ServerMessage::ADMIN_MESSAGES))
                                               << QStringList{"admin(0:)"} << int(FullTrace)
                                               << "CXAgent -> \"ADMIN_MESSAGES\"";
    QTest::newRow("notifications loaded: not the agent's")
        << true << frameOf(cxAnswer(cx::ServerMessage::NOTIFICATIONS_LOADED)) << QStringList{} << int(UnknownTrace)
        << "CXAgent -> UNKNOWN MESSAGE (2)";
    QTest::newRow("cx: not a message") << true << orv::encodeFrameBody(QByteArray("\x08", 1))
                                       << QStringList{"cx ipcError"} << int(NoTrace) << QString();
}

void tst_AgentLinks::answers()
{
    QFETCH(bool, toCx);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, events);
    QFETCH(int, trace);
    QFETCH(QString, traceLine);
    Links links;
    // Later rules win over earlier ones, so the general switch-off has to come first.
    orvtest::LogCapture log(QStringLiteral("*.debug=false\nIPC.debug=true\nDEBUG_IPC.debug=true"));
    if (toCx)
        QVERIFY(links.cxPair.feed(links.cxSocket, bytes));
    else
        QVERIFY(links.fcPair.feed(links.fcSocket, bytes));
    // Waits with the event loop running until the whole list matches; scanInfo(7) alone keeps it
    // waiting for the other two.
    QTRY_COMPARE(links.events, events);
    verifyTrace(traceLines(log), trace, traceLine, traceLine);
}

void tst_AgentLinks::requests()
{
    Links links;
    orvtest::LogCapture log(QStringLiteral("*.debug=false\nIPC.debug=true"));
    // The checks below go by index, so they rely on this order of calls.
    links.fc.sendSubscribeToScanInfo();
    links.fc.sendUnsubscribeFromScanInfo();
    links.fc.sendSubscribeToThreats();
    links.fc.sendUnsubscribeFromThreats();
    links.cx.sendSubscribeToAdminMessages();

    const QList<fc::ClientMessage> sent = messagesOf<fc::ClientMessage>(links.fcPair.readAvailable());
    // Checked before the at() calls, which need all four messages to be there.
    QCOMPARE(sent.size(), 4);
    QCOMPARE(sent.at(0).tag(), fc::ClientMessage::SUBSCRIBE_TO_SCAN_INFO);
    // Progress every second, and the three report flags present and off.
    const fc::ScanInfoOptions& options = sent.at(0).info_options();
    // An absent field also reads as its default, so the has_ calls are what prove that the values
    // were really sent.
    QVERIFY(options.has_progress_interval_ms() && options.progress_interval_ms() == 1000);
    QVERIFY(options.has_report_clean() && !options.report_clean());
    QVERIFY(options.has_report_errors() && !options.report_errors());
    QVERIFY(options.has_report_threats() && !options.report_threats());
    QCOMPARE(sent.at(1).tag(), fc::ClientMessage::UNSUBSCRIBE_FROM_SCAN_INFO);
    QCOMPARE(sent.at(2).tag(), fc::ClientMessage::SUBSCRIBE_TO_THREATS);
    QCOMPARE(sent.at(3).tag(), fc::ClientMessage::UNSUBSCRIBE_FROM_THREATS);
    // One byte for the field's key and one for its value. Any further field, even one set to its
    // default, would add at least two bytes.
    for (const fc::ClientMessage& m : sent.mid(1))
        QCOMPARE(int(m.ByteSizeLong()), 2); // the tag alone
    QVERIFY(!sent.at(2).has_serial() && !sent.at(2).has_token());

    const QList<cx::ClientMessage> toCx = messagesOf<cx::ClientMessage>(links.cxPair.readAvailable());
    QCOMPARE(toCx.size(), 1);
    QCOMPARE(toCx.at(0).tag(), cx::ClientMessage::SUBSCRIBE_TO_ADMIN_MESSAGES);
    QVERIFY(!toCx.at(0).has_serial());

    // Both links write to the same log, so the lines come in the order of the five calls. The
    // inner parentheses keep the macro from splitting the list at its commas.
    QCOMPARE(traceLines(log), (QStringList{"IPC: \"SUBSCRIBE_TO_SCAN_INFO\" -> FileCheck",
                                           "IPC: \"UNSUBSCRIBE_FROM_SCAN_INFO\" -> FileCheck",
                                           "IPC: \"SUBSCRIBE_TO_THREATS\" -> FileCheck",
                                           "IPC: \"UNSUBSCRIBE_FROM_THREATS\" -> FileCheck",
                                           "IPC: \"SUBSCRIBE_TO_ADMIN_MESSAGES\" -> CXAgent"}));
}

QTEST_GUILESS_MAIN(tst_AgentLinks)
#include "tst_agentlinks.moc"
