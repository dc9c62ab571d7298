// The agent's small event models: the tracker of scans ordered by the
// central protection server, the central-protection connection events across
// restarts of the agent and of the configuration daemon, and the incidents
// picked out for notices.
#include "agent/model/agentcxmodel.h"
#include "agent/model/agentincidentsmodel.h"
#include "agent/model/scanmodel.h"
#include "components/cxmodel.h"
#include "core/settings.h"

#include "cxagent_appinfo.pb.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A null comment leaves the field unset, while "" sets it to an empty string. The tracker treats
// the two differently, so pass nullptr and "" with care.
fc::ScanInfo scanInfo(quint32 taskId, int origin = ov::APP_CXSCAN, const char* comment = nullptr)
{
    fc::ScanInfo info;
    info.set_task_id(taskId);
    info.set_state(fc::SCAN_STATE_RUNNING);
    fc::ScanDetails* details = info.mutable_details();
    details->set_origin(ov::Application(origin));
    details->set_origin_pid(1);
    details->set_origin_uid(0);
    details->set_enqueue_time(0);
    if (comment)
        details->set_comment(comment);
    return info;
}

// The report of an end carries no comment, so the tracker can name the scan's type only from what
// it kept under the task id. finished(7) must still end as CXSCAN_FULL when the start of task 7
// said so.
fc::ScanInfo finished(quint32 taskId, ov::ErrorCode status = ov::EC_OK, int origin = ov::APP_CXSCAN)
{
    fc::ScanInfo info = scanInfo(taskId, origin);
    info.set_state(fc::SCAN_STATE_FINISHED);
    info.mutable_result()->set_stop_time(1);
    info.mutable_result()->set_final_status(status);
    return info;
}

// The tracker with its signals written down in order.
struct Tracker
{
    Tracker()
    {
        // The count is read inside the handler, so the written lines also pin the order within the
        // model: a start is already counted, and an ended scan already removed, when the signal
        // goes out.
        QObject::connect(&model, &ScanModel::cxScanStarted, [this](ov::CxscanType type) {
            events << QStringLiteral("start %1 (%2 running)").arg(type).arg(model.typedScanCount());
        });
        QObject::connect(&model, &ScanModel::cxUnknownScanStarted, [this] { events << QStringLiteral("start ?"); });
        QObject::connect(&model, &ScanModel::cxScanFinished, [this](ov::CxscanType type, ov::ErrorCode ec) {
            events << QStringLiteral("end %1 ec %2 (%3 running)").arg(type).arg(ec).arg(model.typedScanCount());
        });
        QObject::connect(&model, &ScanModel::cxUnknownScanFinished,
                         [this](ov::ErrorCode ec) { events << QStringLiteral("end ? ec %1").arg(ec); });
    }
    ScanModel model;
    QStringList events;
};

// Builds the report that puts CXModel into the given state. The server is named in the one field
// that belongs to the state, and is ignored for Error and None.
ov::AppInfo cxReport(CentralProtectionState state, const std::string& server = std::string())
{
    ov::AppInfo info;
    info.set_app(ov::APP_CXAGENT);
    ov::CXAgentAppInfo* agent = info.MutableExtension(ov::cxagent_info);
    agent->set_config_mode(ov::ConfigMode(1));
    switch (state) {
    case CentralProtectionState::Accepted:
        agent->set_accepted_by_server(server);
        break;
    case CentralProtectionState::Connecting:
        agent->set_connecting_with_server(server);
        break;
    case CentralProtectionState::Pending:
        agent->set_pending_on_server(server);
        break;
    case CentralProtectionState::Error:
        // The agent ended: its exit code, without a status report.
        info.ClearExtension(ov::cxagent_info);
        // The clearing above also drops the config mode, so this report holds just the application
        // and the exit code. A report with both an exit code and a status is put together in
        // endedAgentWithItsLastReport.
        info.set_exit_code(ov::EC_NETWORK_ERROR);
        break;
    // The status is present but names no server, which is how a report says that the agent belongs
    // to none.
    case CentralProtectionState::None:
        break;
    }
    return info;
}

// One run of the agent: its central-protection model, the settings store and
// the event model, with the daemon's connection as a flag.
struct AgentRun
{
    // The daemon's flag is passed as a function and read when the model asks, so a test can change
    // configdConnected between two reports.
    AgentRun()
        : events(&cx, &settings, [this] { return configdConnected; })
    {
        QObject::connect(&events, &AgentCxModel::cxConnected, [this](const QString& s) { told << "connected " + s; });
        QObject::connect(&events, &AgentCxModel::cxDisconnected,
                         [this](const QString& s) { told << "disconnected " + s; });
        QObject::connect(&events, &AgentCxModel::cxConnectionError,
                         [this](const QString& s) { told << "error " + s; });
    }
    void report(CentralProtectionState state, const std::string& server = std::string())
    {
        cx.appInfoReceived(cxReport(state, server));
    }
    // What the agent does when the daemon goes: the flag drops, then the
    // model resets.
    void daemonLost()
    {
        // The order matters: reset leaves a state without a server, and with the flag still set
        // that would look like leaving the server, as a None report does.
        configdConnected = false;
        cx.reset();
    }
    // Reads the store anew at each call. A removed record comes back as an empty string, which is
    // what the tests compare with.
    QString recorded() const { return settings.value(Settings::LastAcceptedCxServer, Settings::Agent).toString(); }

    bool configdConnected = true;
    CXModel cx;
    // Each run has its own Settings object, but the stored values outlive it. That is how a second
    // AgentRun sees the server recorded by the first, and why a test must not leave a record
    // behind.
    Settings settings;
    // Declared after cx and settings because it is built with pointers to both: members are
    // constructed in this order and destroyed in reverse.
    AgentCxModel events;
    QStringList told;
};

RepeatedNetIncident incidents(const QList<ov::NetIncident>& list)
{
    RepeatedNetIncident field;
    for (const ov::NetIncident& incident : list)
        *field.Add() = incident;
    return field;
}

// The passed bytes decide whether a block is worth a notice: incidentsPickedOut expects silence
// for 0 and an event for 512.
ov::NetIncident webBlock(const std::string& url, quint64 passed)
{
    ov::NetIncident incident;
    incident.set_origin(ov::APP_GATED);
    incident.set_origin_pid(1);
    ov::HttpBlock* block = incident.mutable_http_block();
    block->set_url(url);
    block->set_direction(ov::HttpBlock::RESPONSE);
    block->set_bytes_passed_over(passed);
    return incident;
}

} // namespace

// Qt Test runs the slots in the order they are declared. The connection tests share one stored
// server record, so each has to end with it empty, or the next would miss its first "connected".
class tst_AgentEvents : public QObject
{
    Q_OBJECT

private slots:
    // A comment gives its type only if all of it is understood; the other rows fall back to
    // CXSCAN_FAST instead of failing.
    void commentKind_data()
    {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<int>("kind");
        QTest::newRow("by name") << R"({"type":"CXSCAN_FULL"})" << int(ov::CXSCAN_FULL);
        QTest::newRow("by number") << R"({"type":4})" << int(ov::CXSCAN_SCHEDULED);
        QTest::newRow("custom, spaced") << R"( { "type" : "CXSCAN_CUSTOM" } )" << int(ov::CXSCAN_CUSTOM);
        QTest::newRow("empty") << "" << int(ov::CXSCAN_FAST);
        QTest::newRow("not JSON") << "scan ordered by the server" << int(ov::CXSCAN_FAST);
        QTest::newRow("no type") << "{}" << int(ov::CXSCAN_FAST);
        QTest::newRow("unknown name") << R"({"type":"CXSCAN_DEEP"})" << int(ov::CXSCAN_FAST);
        // A number outside the known types is not cast to the enum as it stands; it takes the
        // fallback as well.
        QTest::newRow("unknown number") << R"({"type":9})" << int(ov::CXSCAN_FAST);
        // The type alone would give CXSCAN_FULL, but one member that is not known rejects the
        // whole comment.
        QTest::newRow("unknown member") << R"({"type":"CXSCAN_FULL","by":"admin"})" << int(ov::CXSCAN_FAST);
        QTest::newRow("not an object") << R"(["CXSCAN_FULL"])" << int(ov::CXSCAN_FAST);
    }
    void commentKind()
    {
        QFETCH(QString, comment);
        QFETCH(int, kind);
        QCOMPARE(int(ScanModel::kindOfComment(comment.toStdString())), kind);
    }

    // The events are compared once, at the end, so a signal wrongly sent by any step shows up as
    // an extra line in the list.
    void startsAndEnds()
    {
        Tracker t;
        t.model.onScanInfoNotification(scanInfo(7, ov::APP_CXSCAN, R"({"type":"CXSCAN_FULL"})"));
        // Progress of the same scan: no second start.
        t.model.onScanInfoNotification(scanInfo(7, ov::APP_CXSCAN, R"({"type":"CXSCAN_FULL"})"));
        // A later report without the comment does not turn task 7 into an untyped scan; its end
        // below is still that of a full scan.
        t.model.onScanInfoNotification(scanInfo(7));
        // Empty comment: typed, express. No comment: untyped.
        t.model.onScanInfoNotification(scanInfo(8, ov::APP_CXSCAN, ""));
        t.model.onScanInfoNotification(scanInfo(9));
        t.model.onScanInfoNotification(scanInfo(9));
        // Scans of the user, of the schedule, of the file monitor: never.
        t.model.onScanInfoNotification(scanInfo(10, ov::APP_LINUX_GUI, R"({"type":"CXSCAN_FULL"})"));
        t.model.onScanInfoNotification(scanInfo(11, ov::APP_COMMAND_LINE_TOOL));
        // A scan without details names no origin, so it must not be taken for one ordered by the
        // server.
        fc::ScanInfo bare;
        bare.set_task_id(12);
        bare.set_state(fc::SCAN_STATE_RUNNING);
        t.model.onScanInfoNotification(bare);
        // Task 10 was never tracked because of its origin, so its end is silent too.
        t.model.onScanInfoNotification(finished(10, ov::EC_OK, ov::APP_LINUX_GUI));
        // The ends, each once.
        t.model.onScanInfoNotification(finished(9, ov::EC_IO_ERROR));
        t.model.onScanInfoNotification(finished(7));
        // The first end removed task 7 from the tracker, which makes this repeat an end without a
        // start.
        t.model.onScanInfoNotification(finished(7));
        t.model.onScanInfoNotification(finished(8, ov::EC_IO_ERROR));
        // An end without a seen start says nothing.
        t.model.onScanInfoNotification(finished(30));
        // Tasks 7 and 8 start typed, giving counts 1 and 2, and task 9 starts untyped. Task 9 ends
        // first and leaves the typed count alone; then 7 ends with 1 left and 8 with 0.
        QCOMPARE(t.events, (QStringList{
                               QStringLiteral("start %1 (1 running)").arg(ov::CXSCAN_FULL),
                               QStringLiteral("start %1 (2 running)").arg(ov::CXSCAN_FAST),
                               "start ?",
                               QStringLiteral("end ? ec %1").arg(ov::EC_IO_ERROR),
                               QStringLiteral("end %1 ec 0 (1 running)").arg(ov::CXSCAN_FULL),
                               QStringLiteral("end %1 ec %2 (0 running)").arg(ov::CXSCAN_FAST).arg(ov::EC_IO_ERROR),
                           }));
        QCOMPARE(t.model.typedScanCount(), 0);
        QCOMPARE(t.model.untypedScanCount(), 0);
    }

    // The file-check link goes with three typed and two untyped scans: the
    // typed ones end first, in ascending task order, all with code 120.
    void linkLossEndsEveryScan()
    {
        Tracker t;
        // The tasks arrive as 30, 5, 12, 2, 20, so arrival order cannot pass for task order. The
        // typed ones must end as 12, 20, 30: scheduled, full (given as number 2), custom.
        t.model.onScanInfoNotification(scanInfo(30, ov::APP_CXSCAN, R"({"type":"CXSCAN_CUSTOM"})"));
        t.model.onScanInfoNotification(scanInfo(5));
        t.model.onScanInfoNotification(scanInfo(12, ov::APP_CXSCAN, R"({"type":"CXSCAN_SCHEDULED"})"));
        t.model.onScanInfoNotification(scanInfo(2));
        t.model.onScanInfoNotification(scanInfo(20, ov::APP_CXSCAN, R"({"type":2})"));
        // Drops the start lines, so that only the ends caused by the lost link are compared.
        t.events.clear();
        t.model.onFcheckDisconnected();
        const int ec = ov::EC_NO_FILE_CHECK;
        QCOMPARE(t.events, (QStringList{
                               QStringLiteral("end %1 ec %2 (2 running)").arg(ov::CXSCAN_SCHEDULED).arg(ec),
                               QStringLiteral("end %1 ec %2 (1 running)").arg(ov::CXSCAN_FULL).arg(ec),
                               QStringLiteral("end %1 ec %2 (0 running)").arg(ov::CXSCAN_CUSTOM).arg(ec),
                               QStringLiteral("end ? ec %1").arg(ec),
                               QStringLiteral("end ? ec %1").arg(ec),
                           }));
        QCOMPARE(t.model.untypedScanCount(), 0);
        // The scans' own ends, should they still come, say nothing more.
        t.model.onScanInfoNotification(finished(30));
        // Task 30 was typed and task 5 untyped, so both kinds are shown to be forgotten; the list
        // stays at five lines.
        t.model.onScanInfoNotification(finished(5));
        QCOMPARE(t.events.size(), 5);
    }

    void serverAddress_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("address");
        QTest::newRow("scheme") << "tcp://10.0.0.5:2193" << "10.0.0.5:2193";
        QTest::newRow("no scheme") << "cx.example.org" << "cx.example.org";
        QTest::newRow("two schemes") << "a://b://c" << "b://c";
        QTest::newRow("empty") << "" << "";
    }
    void serverAddress()
    {
        QFETCH(QString, server);
        QFETCH(QString, address);
        QCOMPARE(AgentCxModel::serverAddress(server), address);
    }

    // Each block is one run of the agent and ends before the next begins, so only the stored
    // record passes between them.
    void connectionEvents()
    {
        {
            AgentRun run;
            // A first connection that fails: nothing on record, nothing told.
            run.report(CentralProtectionState::Connecting, "tcp://cx.example:2193");
            run.report(CentralProtectionState::Error);
            QVERIFY(run.told.isEmpty());
            run.report(CentralProtectionState::Connecting, "tcp://cx.example:2193");
            run.report(CentralProtectionState::Pending, "tcp://cx.example:2193");
            run.report(CentralProtectionState::Accepted, "tcp://cx.example:2193");
            // Falling back to pending is not a departure: the record stays, and the second
            // acceptance by the same server adds no line.
            run.report(CentralProtectionState::Pending, "tcp://cx.example:2193");
            run.report(CentralProtectionState::Accepted, "tcp://cx.example:2193");
            QCOMPARE(run.told, QStringList{"connected cx.example:2193"});
            QCOMPARE(run.recorded(), QStringLiteral("cx.example:2193"));
            // Another server: told, and recorded instead.
            run.report(CentralProtectionState::Accepted, "other.example");
            QCOMPARE(run.told.last(), QStringLiteral("connected other.example"));
        }
        {
            // The next run: the same acceptance is no news.
            AgentRun run;
            run.report(CentralProtectionState::Accepted, "other.example");
            QVERIFY(run.told.isEmpty());
            // The same report told nothing in the first run, when no server was on record. Here
            // there is one, so the failure is told with its name and the record is removed.
            run.report(CentralProtectionState::Error);
            QCOMPARE(run.told, QStringList{"error other.example"});
            QCOMPARE(run.recorded(), QString());
            // Puts the server back on record for the next block, which needs one to depart from.
            run.report(CentralProtectionState::Accepted, "other.example");
        }
        {
            // Left while the agent was not running: told at the first report.
            AgentRun run;
            run.report(CentralProtectionState::None);
            QCOMPARE(run.told, QStringList{"disconnected other.example"});
            QCOMPARE(run.recorded(), QString());
            // The first report emptied the record, so there is no server left to be disconnected
            // from.
            run.report(CentralProtectionState::None);
            QCOMPARE(run.told.size(), 1);
        }
    }

    // An agent that ends may still send a report of its own beside its exit
    // code: an error is a failed connection, whatever that report says.
    void endedAgentWithItsLastReport_data()
    {
        QTest::addColumn<int>("lastState");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("told");
        QTest::newRow("no server left, failed")
            << int(CentralProtectionState::None) << int(ov::EC_NETWORK_ERROR) << "error cx.example";
        QTest::newRow("still accepted, failed")
            << int(CentralProtectionState::Accepted) << int(ov::EC_NETWORK_ERROR) << "error cx.example";
        // The status is the same as in the first row; the exit code alone turns the failure into a
        // plain departure.
        QTest::newRow("no server left, ended cleanly")
            << int(CentralProtectionState::None) << int(ov::EC_OK) << "disconnected cx.example";
    }
    void endedAgentWithItsLastReport()
    {
        QFETCH(int, lastState);
        QFETCH(int, exitCode);
        QFETCH(QString, told);
        AgentRun run;
        run.report(CentralProtectionState::Accepted, "tcp://cx.example");
        // The exit code is added to a finished status report, so the model gets both at once,
        // unlike with CentralProtectionState::Error.
        ov::AppInfo ended = cxReport(CentralProtectionState(lastState), "tcp://cx.example");
        ended.set_exit_code(ov::ErrorCode(exitCode));
        run.cx.appInfoReceived(ended);
        // The leading "connected" appears only if no record was left by an earlier row, which the
        // check below ensures for the next one.
        QCOMPARE(run.told, (QStringList{"connected cx.example", told}));
        QCOMPARE(run.recorded(), QString());
    }

    // The daemon restarts, or is not up yet when the agent starts: its
    // empty state is no departure, and the record stays.
    void daemonRestartIsNoDeparture()
    {
        {
            AgentRun run;
            run.report(CentralProtectionState::Accepted, "tcp://cx.example");
            QCOMPARE(run.told, QStringList{"connected cx.example"});
        }
        AgentRun run;
        // The daemon is not up yet when this run starts: the reset comes with the flag down and
        // must leave the first run's record alone.
        run.configdConnected = false;
        run.cx.reset();
        run.configdConnected = true;
        run.report(CentralProtectionState::Accepted, "tcp://cx.example");
        run.daemonLost();
        QCOMPARE(run.recorded(), QStringLiteral("cx.example"));
        run.configdConnected = true;
        run.report(CentralProtectionState::Accepted, "tcp://cx.example");
        // Neither acceptance is news, since the record lasted through the reset at the start and
        // through the lost daemon.
        QVERIFY(run.told.isEmpty());
        // A real departure after it is still told.
        run.report(CentralProtectionState::None);
        QCOMPARE(run.told, QStringList{"disconnected cx.example"});
        // Leaves the store without a server for whatever runs next.
        run.settings.remove(Settings::LastAcceptedCxServer, Settings::Agent);
    }

    void incidentsPickedOut()
    {
        qRegisterMetaType<ov::HttpBlock>("ov::HttpBlock");
        AgentIncidentsModel model;
        QStringList told;
        connect(&model, &AgentIncidentsModel::netIncident,
                [&](const ov::HttpBlock& b) { told << "web " + QString::fromStdString(b.url()); });
        connect(&model, &AgentIncidentsModel::mailIncident,
                [&](const ov::MailIncident& m) { told << "mail " + QString::fromStdString(m.mail_from()); });
        ov::NetIncident mail;
        mail.set_origin(ov::APP_MAILD);
        mail.set_origin_pid(1);
        mail.mutable_mail_incident()->set_mail_from("eve@example.org");
        ov::NetIncident connection;
        connection.set_origin(ov::APP_GATED);
        connection.set_origin_pid(1);
        // Calling the accessor is enough to mark the incident as a connection block, though none
        // of its fields is filled. The incident after it has no kind set at all.
        connection.mutable_connection_block();
        ov::NetIncident none;
        none.set_origin(ov::APP_GATED);
        none.set_origin_pid(1);
        model.onNetIncidentsReceived(incidents({webBlock("http://a.example/zero", 0), mail,
                                                webBlock("http://b.example/x", 512), connection, none}));
        // Compared without running an event loop, so the signals must come during the call. They
        // keep the order of the list: the block with 0 bytes is passed over, the mail comes before
        // the second block, and the last two are silent.
        QCOMPARE(told, (QStringList{"mail eve@example.org", "web http://b.example/x"}));
    }
};

QTEST_GUILESS_MAIN(tst_AgentEvents)
#include "tst_agentevents.moc"
