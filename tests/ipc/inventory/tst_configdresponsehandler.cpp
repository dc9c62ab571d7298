// The router of the configuration daemon's answers: status reports by
// component and then to the status cache, the installed components from the
// daemon's own report, the statistics figures, the socket-path answers and the
// one-line answers of the component models.
#include "ipc/inventory/configdresponsehandler.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/installedappsmodel.h"
#include "ipc/inventory/modelinventory.h"
#include "tests/support/logcapture.h"

#include "gated_appstat.pb.h"
#include "incident.pb.h"
#include "maild_appstat.pb.h"
#include "root_appinfo.pb.h"
#include "root_appstat.pb.h"

#include <QTest>

#include <functional>

using AppInfos = google::protobuf::RepeatedPtrField<ov::AppInfo>;
using AppStats = google::protobuf::RepeatedPtrField<ov::AppStat>;
using Call = std::function<void(ConfigdResponseHandler&)>;
// Feeds hand-made protobuf messages to the response handler and compares the signals that come
// out, written as short strings in order of arrival. The helpers build the messages, and a
// Recorder connected before the call collects the signals. The handler is taken from a
// ModelInventory made anew for every run, so what one row changes in its models does not reach the
// next. Socket-path answers are judged by log lines and the connection manager's error instead.
// The two declarations let test tables hold message lists and callables.
Q_DECLARE_METATYPE(AppStats)
Q_DECLARE_METATYPE(Call)

namespace {

// The process id is 100 plus the component's number, so an event tells which entry caused it:
// component 5 reports as "cxInfo(105)".
ov::AppInfo info(ov::Application app)
{
    ov::AppInfo entry;
    entry.set_app(app);
    entry.set_pid(100 + app);
    return entry;
}

// A report of the daemon itself, carrying the list of installed components as an extension. A
// plain info(APP_CONFIGD) lacks that extension, and one test relies on the difference.
ov::AppInfo configdInfo(std::initializer_list<ov::Application> installed)
{
    ov::AppInfo entry = info(ov::APP_CONFIGD);
    ov::RootAppInfo* root = entry.MutableExtension(ov::root_info);
    root->set_config_mode(ov::ConfigMode(1));
    for (ov::Application app : installed) {
        ov::InstalledApp* item = root->add_installed_app();
        // Only the component differs between the items; the path, time and section are fixed, so
        // they cannot account for different results.
        item->set_app(app);
        item->set_exe_path("/opt/orvanix/bin/x");
        item->set_install_time(1);
        item->set_ini_section("X");
    }
    return entry;
}

// Base and outgoing figures are 0, so the expected count is the incoming figure alone.
ov::AppStat gatedStat(quint64 in)
{
    ov::AppStat stat;
    stat.set_app(ov::APP_GATED);
    stat.set_pid(1);
    ov::GateDAppStat* gated = stat.MutableExtension(ov::gated_stat);
    gated->mutable_stat()->set_base(0);
    gated->mutable_stat()->set_in(in);
    gated->mutable_stat()->set_out(0);
    return stat;
}

// Takes at most four counts, in the order native, milter, spamd, rspamd; a fifth would index past
// the table. It adds to an existing report, so one report can carry several kinds of statistics.
void addMailCounts(ov::AppStat* stat, std::initializer_list<qint64> counts)
{
    ov::MailDAppStat* mail = stat->MutableExtension(ov::maild_stat);
    // Functions and not pointers, because a mutable_ call creates the part it returns. Collecting
    // four pointers up front would make all parts present, and absence could not be tested.
    const std::function<ov::RequestStat*()> parts[] = {
        [mail] { return mail->mutable_native(); }, [mail] { return mail->mutable_milter(); },
        [mail] { return mail->mutable_spamd(); }, [mail] { return mail->mutable_rspamd(); }};
    int i = 0;
    for (qint64 count : counts) {
        // Negative: the part is absent.
        if (count >= 0)
            parts[i]()->set_in(quint32(count));
        // Advances for an absent part too, which keeps counts and parts aligned: {5, -1, 7, -1}
        // sets native to 5 and spamd to 7.
        ++i;
    }
    // Not counted.
    mail->mutable_smtp()->set_in(1000);
    mail->set_clients(2000);
}

ov::AppStat mailStat(std::initializer_list<qint64> counts)
{
    ov::AppStat stat;
    stat.set_app(ov::APP_MAILD);
    stat.set_pid(2);
    addMailCounts(&stat, counts);
    return stat;
}

void addLoad(ov::RootAppStat* root, ov::Application origin, double perSecond)
{
    ov::ScanLoadAverage* entry = root->add_scan_load_average();
    entry->set_origin(origin);
    for (ov::LoadAverage* load : {entry->mutable_files_scanned(), entry->mutable_bytes_scanned(),
                                  entry->mutable_cache_hit_files(), entry->mutable_errors()}) {
        load->set_av_1min(perSecond);
        load->set_av_5min(0);
        load->set_av_15min(0);
    }
}

ov::AppStat rootStat(std::initializer_list<std::pair<ov::Application, double>> loads)
{
    ov::AppStat stat;
    stat.set_app(ov::APP_CONFIGD);
    stat.set_pid(3);
    // Creates the extension even for an empty list. rootStat({}) is thus a report without speeds,
    // which still leads to two events of -1, and not a report without statistics.
    ov::RootAppStat* root = stat.MutableExtension(ov::root_stat);
    for (const auto& load : loads)
        addLoad(root, load.first, load.second);
    return stat;
}

// Copies the entries, since the elements of an initializer list are const and cannot be moved into
// the message.
AppStats statsOf(std::initializer_list<ov::AppStat> list)
{
    AppStats stats;
    for (const ov::AppStat& stat : list)
        *stats.Add() = stat;
    return stats;
}

// Every signal of the handler and of the installed-components model, in order.
struct Recorder
{
    // Grows with every signal; a test that makes a second call has to clear it first.
    QStringList events;
    // Receiver of all the connections: they end when it is destroyed, so no lambda runs on a
    // Recorder that is gone. Being declared after the list, it is destroyed before it.
    QObject context;

    // Connects to both sources, so one list shows how the handler's signals and the model's
    // interleave. It has to exist before the call under test, as earlier signals are lost.
    Recorder(ConfigdResponseHandler* h, InstalledAppsModel* installed)
    {
        // Captures this, and the slots below hold copies of it, so a Recorder must stay at its
        // address while connected.
        const auto add = [this](const QString& e) { events << e; };
        const auto code = [](ov::ErrorCode c) { return QString::number(int(c)); };
        QObject::connect(h, &ConfigdResponseHandler::gotConfig, &context, [=](const ov::AppConfig& c, quint32 r) {
            add(QStringLiteral("config(%1,%2)").arg(int(c.app())).arg(r));
        });
        QObject::connect(h, &ConfigdResponseHandler::gotSetConfigResult, &context, [=](ov::Application a, ov::ErrorCode c) {
            add(QStringLiteral("setConfig(%1,%2)").arg(int(a)).arg(code(c)));
        });
        QObject::connect(h, &ConfigdResponseHandler::gotCxAgentInfo, &context,
                         [=](const ov::AppInfo& i) { add(QStringLiteral("cxInfo(%1)").arg(i.pid())); });
        QObject::connect(h, &ConfigdResponseHandler::gotGatedInfo, &context,
                         [=](const ov::AppInfo& i) { add(QStringLiteral("gatedInfo(%1)").arg(i.pid())); });
        QObject::connect(h, &ConfigdResponseHandler::gotCorvelInfo, &context,
                         [=](const ov::AppInfo& i) { add(QStringLiteral("corvelInfo(%1)").arg(i.pid())); });
        QObject::connect(h, &ConfigdResponseHandler::gotFirewallInfo, &context,
                         [=](const ov::AppInfo& i) { add(QStringLiteral("firewallInfo(%1)").arg(i.pid())); });
        QObject::connect(h, &ConfigdResponseHandler::gotAppInfo, &context,
                         [=](const ov::AppInfo& i) { add(QStringLiteral("appInfo(%1)").arg(i.pid())); });
        QObject::connect(h, &ConfigdResponseHandler::gotWebMonitorCount, &context,
                         [=](quint64 n) { add(QStringLiteral("count(%1)").arg(n)); });
        QObject::connect(h, &ConfigdResponseHandler::gotCorvelLoadAverage, &context,
                         [=](double v) { add(QStringLiteral("corvelLoad(%1)").arg(v)); });
        // Numbers are written in the shortest usual form: 2.5 becomes "2.5", and a missing speed
        // of -1 becomes "-1".
        QObject::connect(h, &ConfigdResponseHandler::gotGatedLoadAverage, &context,
                         [=](double v) { add(QStringLiteral("gatedLoad(%1)").arg(v)); });
        QObject::connect(h, &ConfigdResponseHandler::gotIncidentCount, &context,
                         [=](int n) { add(QStringLiteral("incidents(%1)").arg(n)); });
        QObject::connect(h, &ConfigdResponseHandler::gotConnectToCxResult, &context,
                         [=](ov::ErrorCode c) { add("connectToCx(" + code(c) + ")"); });
        QObject::connect(h, &ConfigdResponseHandler::gotDisconnectedFromCx, &context, [=] { add("disconnectedFromCx"); });
        // Stands in for the content by its serialized size, which is 0 for an empty message.
        QObject::connect(h, &ConfigdResponseHandler::gotUpdateInfo, &context,
                         [=](const ov::UpdateInfo& u) { add(QStringLiteral("updateInfo(%1)").arg(u.ByteSizeLong())); });
        QObject::connect(h, &ConfigdResponseHandler::gotUpdateError, &context,
                         [=](ov::ErrorCode c) { add("updateError(" + code(c) + ")"); });
        QObject::connect(h, &ConfigdResponseHandler::gotCorvelStartResult, &context,
                         [=](ov::ErrorCode c) { add("corvelStart(" + code(c) + ")"); });
        QObject::connect(h, &ConfigdResponseHandler::gotCorvelStopResult, &context,
                         [=](ov::ErrorCode c) { add("corvelStop(" + code(c) + ")"); });
        QObject::connect(h, &ConfigdResponseHandler::gotGateStartResult, &context,
                         [=](ov::ErrorCode c) { add("gateStart(" + code(c) + ")"); });
        QObject::connect(h, &ConfigdResponseHandler::gotGateStopResult, &context,
                         [=](ov::ErrorCode c) { add("gateStop(" + code(c) + ")"); });
        QObject::connect(h, &ConfigdResponseHandler::gotCertificate, &context, [=](const QByteArray& b, ov::ErrorCode c) {
            add(QStringLiteral("certificate(%1,%2)").arg(QString::fromLatin1(b), code(c)));
        });
        QObject::connect(installed, &InstalledAppsModel::fcheckInstalledChanged, &context,
                         [=](bool v) { add(QStringLiteral("fcheckInstalled(%1)").arg(int(v))); });
        QObject::connect(installed, &InstalledAppsModel::updateInstalledChanged, &context,
                         [=](bool v) { add(QStringLiteral("updateInstalled(%1)").arg(int(v))); });
    }
};

} // namespace

// init() and cleanup() run around every test and every table row, so each of them starts with an
// inventory in which no component has been reported installed yet.
class tst_ConfigdResponseHandler : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void appInfoRouting();
    void installedAppsOnlyFromTheFirstDaemonReport();
    void statistics_data();
    void statistics();
    void oneLineAnswers_data();
    void oneLineAnswers();
    void socketPathAnswers_data();
    void socketPathAnswers();

private:
    // Owned here: made in init() and deleted in cleanup().
    ModelInventory* m_inventory = nullptr;
    // Borrowed from the inventory's connection manager, so it must not be deleted here or used
    // after cleanup().
    ConfigdResponseHandler* m_handler = nullptr;
};

void tst_ConfigdResponseHandler::init()
{
    m_inventory = new ModelInventory;
    // Has to come before the next line, which asks the inventory for its connection manager and
    // that one for its handler.
    m_inventory->init(false);
    m_handler = m_inventory->connectionManager()->responseHandler();
}

void tst_ConfigdResponseHandler::cleanup()
{
    delete m_inventory;
}

void tst_ConfigdResponseHandler::appInfoRouting()
{
    Recorder r(m_handler, m_inventory->installedAppsModel());
    // Given no filter rule, unlike the captures that switch debug messages off, because the dump
    // looked for at the end is a log entry as well.
    orvtest::LogCapture log;
    AppInfos infos;
    // One entry for each component with a signal of its own, the daemon's report in the middle,
    // and component 2, which has no such signal and so yields just "appInfo(102)".
    for (const ov::AppInfo& entry : {info(ov::APP_CXAGENT), info(ov::APP_GATED),
                                     configdInfo({ov::APP_FILE_CHECK, ov::APP_UPDATE, ov::APP_MESHD}),
                                     info(ov::APP_LINUX_CORVEL), info(ov::APP_LINUX_FIREWALL), info(ov::Application(2))})
        *infos.Add() = entry;

    m_handler->onAppInfoNotification(infos);
    // Each entry to its component, then to the status cache; the installed
    // components last, in the model's fixed order.
    QCOMPARE(r.events, (QStringList{"cxInfo(105)", "appInfo(105)", "gatedInfo(141)", "appInfo(141)", "appInfo(101)",
                                    "corvelInfo(301)", "appInfo(301)", "firewallInfo(303)", "appInfo(303)",
                                    "appInfo(102)", "updateInstalled(1)", "fcheckInstalled(1)"}));
    QVERIFY(m_inventory->installedAppsModel()->isFcheckInstalled());
    // The daemon's report also has to appear as text in the default log category; a field name
    // from its list of components shows that the extension was written out too.
    bool dumped = false;
    for (const orvtest::LogEntry& e : log.entries())
        dumped = dumped || (e.category == "default" && e.text.contains("installed_app"));
    QVERIFY(dumped);
}

void tst_ConfigdResponseHandler::installedAppsOnlyFromTheFirstDaemonReport()
{
    Recorder r(m_handler, m_inventory->installedAppsModel());
    AppInfos infos;
    *infos.Add() = info(ov::APP_CONFIGD);
    *infos.Add() = configdInfo({ov::APP_FILE_CHECK});
    // The first daemon entry has no component list and the second has one. Both reach the status
    // cache, but the second list is not used.
    m_handler->onAppInfoNotification(infos);
    QCOMPARE(r.events, (QStringList{"appInfo(101)", "appInfo(101)"}));
    QVERIFY(!m_inventory->installedAppsModel()->isFcheckInstalled());

    r.events.clear();
    // Removes the entry without a list, so the one that names the file check is now the first, and
    // the same call installs it.
    infos.DeleteSubrange(0, 1);
    m_handler->onAppInfoNotification(infos);
    QCOMPARE(r.events, (QStringList{"appInfo(101)", "fcheckInstalled(1)"}));
}

void tst_ConfigdResponseHandler::statistics_data()
{
    QTest::addColumn<AppStats>("stats");
    QTest::addColumn<QStringList>("expected");

    // The largest 32-bit value. Four of them add up to 17179869180, which a 32-bit sum would cut
    // down to 4294967292.
    const quint32 max = 0xffffffffu;
    // 0x100000005 is 4294967296 + 5. Cut to 32 bits it would be reported as 5.
    QTest::newRow("gate daemon count beyond 32 bits")
        << statsOf({gatedStat(0x100000005ull)}) << QStringList{"count(4294967301)"};
    QTest::newRow("mail daemon sum beyond 32 bits")
        << statsOf({mailStat({max, max, max, max})}) << QStringList{"count(17179869180)"};
    // Parts that are missing add nothing: 5 + 7 gives 12, and the 1000 and 2000 that
    // addMailCounts() puts into other fields do not appear.
    QTest::newRow("absent mail parts count 0") << statsOf({mailStat({5, -1, 7, -1})}) << QStringList{"count(12)"};
    QTest::newRow("both scan speeds")
        << statsOf({rootStat({{ov::APP_LINUX_CORVEL, 2.5}, {ov::APP_GATED, 0.5}})}) << QStringList{"corvelLoad(2.5)", "gatedLoad(0.5)"};
    // A speed without an entry is reported as -1, not left out, so a report of this kind gives two
    // events whatever it holds.
    QTest::newRow("no file monitor speed")
        << statsOf({rootStat({{ov::APP_GATED, 1.5}})}) << QStringList{"corvelLoad(-1)", "gatedLoad(1.5)"};
    // Of the two entries for the file monitor the first one, 1, is used and the 9 is passed over.
    // The entry of a third origin produces no event.
    QTest::newRow("first entry of an origin counts")
        << statsOf({rootStat({{ov::APP_LINUX_CORVEL, 1}, {ov::APP_LINUX_CORVEL, 9}, {ov::APP_LINUX_GUI, 4}})})
        << QStringList{"corvelLoad(1)", "gatedLoad(-1)"};

    // One report with three kinds of statistics. The gate's 3 and the mail sum 1 + 1 + 1 + 1 = 4
    // are both reported, in that order, and the speed of 7 is not.
    ov::AppStat all = gatedStat(3);
    addMailCounts(&all, {1, 1, 1, 1});
    *all.MutableExtension(ov::root_stat) = rootStat({{ov::APP_LINUX_CORVEL, 7}}).GetExtension(ov::root_stat);
    QTest::newRow("gate and mail in one report, speeds not read") << statsOf({all}) << QStringList{"count(3)", "count(4)"};

    // Without gate figures the outcome is the same: the mail sum of 2 is reported and the speed of
    // 7 is skipped, so speeds are read only from a report that has neither.
    ov::AppStat mailAndRoot = rootStat({{ov::APP_LINUX_CORVEL, 7}});
    addMailCounts(&mailAndRoot, {2, 0, 0, 0});
    QTest::newRow("mail hides the speeds") << statsOf({mailAndRoot}) << QStringList{"count(2)"};

    // Speeds inside a report that calls itself the gate daemon's. They are still read as speeds,
    // because the extension decides.
    ov::AppStat misnamed = rootStat({{ov::APP_GATED, 3}});
    misnamed.set_app(ov::APP_GATED);
    QTest::newRow("told apart by extension, not by app") << statsOf({misnamed}) << QStringList{"corvelLoad(-1)", "gatedLoad(3)"};

    // Names the gate daemon but has no extension, so it adds no event to the row below.
    ov::AppStat bare;
    bare.set_app(ov::APP_GATED);
    bare.set_pid(1);
    // The list is handled front to back: 3 from the gate, nothing from the bare report, two times
    // -1 from the empty speeds, and 1 from the mail daemon.
    QTest::newRow("reports in order")
        << statsOf({gatedStat(3), bare, rootStat({}), mailStat({1, -1, -1, -1})})
        << QStringList{"count(3)", "corvelLoad(-1)", "gatedLoad(-1)", "count(1)"};
}

void tst_ConfigdResponseHandler::statistics()
{
    QFETCH(AppStats, stats);
    QFETCH(QStringList, expected);
    // Connected before the notification, and the comparison covers the whole list, so an
    // additional signal fails a row just as a missing one does.
    Recorder r(m_handler, m_inventory->installedAppsModel());
    m_handler->onStatNotification(stats);
    QCOMPARE(r.events, expected);
}

void tst_ConfigdResponseHandler::oneLineAnswers_data()
{
    // The call itself is the test data, so one test body can drive handler methods that take
    // different arguments.
    QTest::addColumn<Call>("call");
    QTest::addColumn<QStringList>("expected");

    ov::AppConfig config;
    config.set_app(ov::APP_LINUX_GUI);
    // The lambda keeps its own copy of the message, since the local one is gone when the row runs.
    // The 9 has to arrive in the signal unchanged.
    QTest::newRow("configuration") << Call([config](ConfigdResponseHandler& h) { h.onConfigNotification(config, 9); })
                                   << QStringList{"config(200,9)"};
    QTest::newRow("set configuration")
        << Call([](ConfigdResponseHandler& h) { h.onSetConfigResponse(ov::APP_LINUX_GUI, ov::ErrorCode(48)); })
        << QStringList{"setConfig(200,48)"};
    QTest::newRow("connect to server") << Call([](ConfigdResponseHandler& h) { h.onConnectToCxResponse(ov::EC_OK); })
                                       << QStringList{"connectToCx(0)"};
    QTest::newRow("disconnected from server") << Call([](ConfigdResponseHandler& h) { h.onDisconnectedFromCx(); })
                                              << QStringList{"disconnectedFromCx"};
    // An empty message serializes to 0 bytes, hence the 0 in the event.
    QTest::newRow("update progress") << Call([](ConfigdResponseHandler& h) { h.onUpdateNotification(ov::UpdateInfo()); })
                                     << QStringList{"updateInfo(0)"};
    QTest::newRow("update start refused")
        << Call([](ConfigdResponseHandler& h) { h.onStartUpdateError(ov::EC_UNEXPECTED_ERROR); })
        << QStringList{"updateError(125)"};
    // The empty list is the expectation here: the attempt number is accepted and no signal
    // follows.
    QTest::newRow("update attempt ignored") << Call([](ConfigdResponseHandler& h) { h.onStartUpdateAttempt(7); })
                                            << QStringList{};
    // Refused starts and refused stops share one signal, so a receiver cannot tell them apart by
    // anything but the code.
    QTest::newRow("update stop refused")
        << Call([](ConfigdResponseHandler& h) { h.onStopUpdateError(ov::EC_LINK_DISCONNECTED); })
        << QStringList{"updateError(6)"};
    // A successful stop carries no code of its own. It is reported through the error signal as 5,
    // the value of EC_CANCELED, as the file monitor row below also shows.
    QTest::newRow("update stopped reads as cancelled")
        << Call([](ConfigdResponseHandler& h) { h.onStopUpdateResponse(); }) << QStringList{"updateError(5)"};
    QTest::newRow("file monitor start") << Call([](ConfigdResponseHandler& h) { h.onStartCorvelResponse(ov::EC_OK); })
                                        << QStringList{"corvelStart(0)"};
    QTest::newRow("file monitor stop")
        << Call([](ConfigdResponseHandler& h) { h.onStopCorvelResponse(ov::EC_CANCELED); }) << QStringList{"corvelStop(5)"};
    QTest::newRow("web monitor start") << Call([](ConfigdResponseHandler& h) { h.onStartGateResponse(ov::EC_OK); })
                                       << QStringList{"gateStart(0)"};
    QTest::newRow("web monitor stop")
        << Call([](ConfigdResponseHandler& h) { h.onStopGateResponse(ov::EC_UNEXPECTED_ERROR); })
        << QStringList{"gateStop(125)"};
    // The three incidents are empty, so the event depends on their number and not on their
    // content.
    QTest::newRow("incidents are counted") << Call([](ConfigdResponseHandler& h) {
        google::protobuf::RepeatedPtrField<ov::NetIncident> incidents;
        incidents.Add();
        incidents.Add();
        incidents.Add();
        h.onIncidentsNotification(incidents);
    }) << QStringList{"incidents(3)"};
    // No error is set in the message, and the signal then carries code 0 beside the certificate.
    QTest::newRow("certificate") << Call([](ConfigdResponseHandler& h) {
        ov::Configd2PublicMessage m;
        m.set_tag(ov::Configd2PublicMessage::GET_CERTIFICATE_RESPONSE);
        m.set_certificate("PEM");
        h.onCertificateResponse(m);
    }) << QStringList{"certificate(PEM,0)"};
    // The other way round: with an error and no certificate the signal is still sent, with empty
    // bytes before the comma.
    QTest::newRow("certificate refused") << Call([](ConfigdResponseHandler& h) {
        ov::Configd2PublicMessage m;
        m.set_tag(ov::Configd2PublicMessage::GET_CERTIFICATE_RESPONSE);
        m.mutable_error()->set_code(ov::EC_UNEXPECTED_ERROR);
        h.onCertificateResponse(m);
    }) << QStringList{"certificate(,125)"};
}

void tst_ConfigdResponseHandler::oneLineAnswers()
{
    QFETCH(Call, call);
    QFETCH(QStringList, expected);
    Recorder r(m_handler, m_inventory->installedAppsModel());
    call(*m_handler);
    QCOMPARE(r.events, expected);
}

void tst_ConfigdResponseHandler::socketPathAnswers_data()
{
    QTest::addColumn<bool>("agent");
    QTest::addColumn<QString>("path");
    // -1 means that the message has no error part, just as a null path means that it has no path.
    QTest::addColumn<int>("error");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("file check path") << false << "/run/fc" << -1
                                     << QStringList{"CONNECTION: FileCheck Path received: \"/run/fc\""};
    QTest::newRow("file check refused") << false << QString() << 120 << QStringList{"CONNECTION: FileCheck error: 120"};
    // Both fields are set, and the log shows the path alone; the error 120 is not mentioned.
    QTest::newRow("path wins over error") << false << "/run/fc" << 120
                                          << QStringList{"CONNECTION: FileCheck Path received: \"/run/fc\""};
    QTest::newRow("neither") << false << QString() << -1 << QStringList{};
    // An answer about the agent is logged twice, first in category IPC with the message's name and
    // then in CONNECTION. The file check has the second line only.
    QTest::newRow("agent path") << true << "/run/cx" << -1
                                << QStringList{"IPC: \"ConfigD -> GET_CXAGENT_RESPONSE: /run/cx\"",
                                               "CONNECTION: CxAgent Path received: \"/run/cx\""};
    QTest::newRow("agent refused") << true << QString() << 121
                                   << QStringList{"IPC: \"ConfigD -> GET_CXAGENT_RESPONSE ERROR: 121\"",
                                                  "CONNECTION: CxAgent error: 121"};
}

void tst_ConfigdResponseHandler::socketPathAnswers()
{
    QFETCH(bool, agent);
    QFETCH(QString, path);
    QFETCH(int, error);
    QFETCH(QStringList, expected);

    ov::Configd2PublicMessage m;
    m.set_tag(agent ? ov::Configd2PublicMessage::GET_CXAGENT_RESPONSE : ov::Configd2PublicMessage::GET_FCHECK_RESPONSE);
    // Tests for null and not for empty, because a field that is absent differs from one that is
    // set to an empty text.
    if (!path.isNull())
        m.set_socket_path(path.toStdString());
    if (error >= 0)
        m.mutable_error()->set_code(ov::ErrorCode(error));

    // Starts after init(), so log lines from setting up the inventory are not among the entries.
    orvtest::LogCapture log;
    if (agent)
        m_handler->onCxAgentResponse(m);
    else
        m_handler->onFileCheckResponse(m);

    QStringList lines;
    for (const orvtest::LogEntry& e : log.entries()) {
        // Keeps the lines about the answer itself. A received path may lead to further messages
        // about reaching it, and those are not part of the expectation.
        if (e.text.contains("FileCheck Path") || e.text.contains("FileCheck error") || e.text.contains("CxAgent")
            || e.text.contains("GET_CXAGENT_RESPONSE"))
            lines << e.category + ": " + e.text;
    }
    QCOMPARE(lines, expected);
    // An unreachable path is a loss (125); neither path nor error changes nothing.
    const int fileCheckError = agent || (path.isNull() && error < 0) ? 0 : path.isNull() ? error : 125;
    // For the file check the rows give 125 with a path, 120 when refused and 0 with neither; "path
    // wins over error" expects 125, not the 120 from the message. Answers about the agent leave
    // the value at 0.
    QCOMPARE(m_inventory->connectionManager()->fileCheckError(), fileCheckError);
}

QTEST_GUILESS_MAIN(tst_ConfigdResponseHandler)
#include "tst_configdresponsehandler.moc"
