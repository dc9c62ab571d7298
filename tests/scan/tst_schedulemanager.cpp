// The scheduled scan's runner: what a due run does in each state of the
// file-check link and of central protection, the run that waits until the
// link has reported once, the main program and the tray agent checking in
// the same minute (one scan), and a due run at start-up that becomes a scan
// of the file-check stand-in once the link is up.
#include "components/appconfigmodel.h"
#include "components/cxmodel.h"
#include "core/errortranslator.h"
#include "core/scantask.h"
#include "core/settings.h"
#include "scan/model/scanmodelmanager.h"
#include "scan/model/schedulemanager.h"
#include "scan/schedulemodel.h"

#include "tests/support/standinprogram.h"
#include "tests/support/subprocess.h"

#include "application.pb.h"
#include "cxagent_appinfo.pb.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(fc::ScanRequest)

namespace {

enum class Link { Unknown, Up, Down };

QDateTime local(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 12, 13), QTime(hour, minute, second)); // a Sunday
}

// An agent report that puts central protection on (accepted by a server).
ov::AppInfo centralProtectionReport()
{
    ov::AppInfo info;
    info.set_app(ov::APP_CXAGENT);
    info.set_pid(42);
    info.MutableExtension(ov::cxagent_info)->set_accepted_by_server("cx.example:2193");
    return info;
}

// A schedule due every day at 02:00, a model over it on an injected clock,
// and the manager between it and a scan model manager without a daemon.
struct Scheduler
{
    Settings settings;
    AppConfigModel config;
    ErrorTranslator errors;
    CXModel cx;
    QDateTime now = local(2, 0, 10);
    ScheduleModel schedule{&settings};
    ScanModelManager scans{&config, &errors};
    ScheduleManager manager{&schedule, &scans, &cx};
    QList<fc::ScanRequest> requests;
    QList<bool> userScans;

    Scheduler(const QString& type = QStringLiteral("ExpressScan"))
    {
        schedule.setClock([this] { return now; });
        for (int day = 1; day <= 7; ++day)
            schedule.setDay(day, true);
        schedule.setTime(QTime(2, 0));
        schedule.setScanType(type);
        schedule.setLastScan(local(1, 0));
        QObject::connect(&schedule, &ScheduleModel::curTimeInSchedule, &manager,
                         &ScheduleManager::onCurTimeInSchedule);
        QObject::connect(&scans, &ScanModelManager::startScanRequest, &scans,
                         [this](const fc::ScanRequest& request, bool userScan) {
                             requests << request;
                             userScans << userScan;
                         });
    }
};

} // namespace

Q_DECLARE_METATYPE(Link)

class tst_ScheduleManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<fc::ScanRequest>();
        QLoggingCategory::setFilterRules(QStringLiteral("SCHEDULE.debug=false"));
    }

    void init()
    {
        static int stores = 0;
        QCoreApplication::setOrganizationName(QStringLiteral("orvane-schedulemanager-%1").arg(++stores));
    }

    void dueRun_data()
    {
        QTest::addColumn<Link>("link");
        QTest::addColumn<bool>("centralProtection");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<bool>("error");
        QTest::addColumn<int>("requests");

        QTest::newRow("link not reported yet: waits") << Link::Unknown << false << "ExpressScan" << false << false << 0;
        QTest::newRow("link up: scan") << Link::Up << false << "ExpressScan" << true << false << 1;
        QTest::newRow("link up, full") << Link::Up << false << "FullScan" << true << false << 1;
        QTest::newRow("link up, custom") << Link::Up << false << "CustomScan" << true << false << 1;
        QTest::newRow("link down: error") << Link::Down << false << "ExpressScan" << true << true << 0;
        QTest::newRow("central protection: skipped") << Link::Up << true << "ExpressScan" << true << false << 0;
        QTest::newRow("central protection, link down: no error")
            << Link::Down << true << "ExpressScan" << true << false << 0;
        QTest::newRow("unknown type: nothing runs") << Link::Up << false << "UnknownScan" << true << false << 0;
        QTest::newRow("scheduled type: nothing runs") << Link::Up << false << "ScheduledScan" << true << false << 0;
    }

    void dueRun()
    {
        QFETCH(Link, link);
        QFETCH(bool, centralProtection);
        QFETCH(QString, type);
        QFETCH(bool, recorded);
        QFETCH(bool, error);
        QFETCH(int, requests);

        Scheduler s(type);
        s.schedule.setObjects({{File(std::string("/srv/data"), true, true), true}});
        if (link == Link::Up)
            s.manager.onFileCheckConnected();
        else if (link == Link::Down)
            s.manager.onFileCheckDisconnected();
        if (centralProtection)
            s.cx.appInfoReceived(centralProtectionReport());
        QCOMPARE(s.cx.centralProtectionOn(), centralProtection);
        QSignalSpy errors(&s.manager, &ScheduleManager::scheduleScanError);

        s.schedule.checkSchedule();
        QCOMPARE(s.schedule.lastScan() == s.now, recorded);
        QCOMPARE(s.manager.isRunPending(), link == Link::Unknown);
        QCOMPARE(errors.count(), error ? 1 : 0);
        QCOMPARE(s.requests.count(), requests);
        if (requests) {
            // Without the administrator token, whatever the program holds.
            QCOMPARE(s.userScans.at(0), true);
            QCOMPARE(QString::fromStdString(s.requests.at(0).comment()), QStringLiteral("ScheduledScan"));
        }
        // Recorded or waiting, the next check of the minute runs nothing more.
        s.now = s.now.addSecs(30);
        s.schedule.checkSchedule();
        QCOMPARE(s.requests.count(), requests);
        QCOMPARE(errors.count(), error ? 1 : 0);
    }

    void waitingRunGoesOnAtTheFirstReport_data()
    {
        QTest::addColumn<bool>("up");
        QTest::newRow("connected") << true;
        QTest::newRow("disconnected") << false;
    }

    void waitingRunGoesOnAtTheFirstReport()
    {
        QFETCH(bool, up);
        Scheduler s;
        QSignalSpy errors(&s.manager, &ScheduleManager::scheduleScanError);
        s.schedule.checkSchedule();
        QVERIFY(s.manager.isRunPending());
        QVERIFY(s.requests.isEmpty());

        s.now = s.now.addSecs(5);
        if (up)
            s.manager.onFileCheckConnected();
        else
            s.manager.onFileCheckDisconnected();
        QVERIFY(!s.manager.isRunPending());
        QCOMPARE(s.schedule.lastScan(), s.now);
        QCOMPARE(s.requests.count(), up ? 1 : 0);
        QCOMPARE(errors.count(), up ? 0 : 1);

        // Later reports of the link start nothing by themselves.
        s.manager.onFileCheckDisconnected();
        s.manager.onFileCheckConnected();
        QCOMPARE(s.requests.count(), up ? 1 : 0);
        QCOMPARE(errors.count(), up ? 0 : 1);
    }

    // The tray agent keeps its own model over the same store and, when a run
    // is due, only starts the main program (which, already running, starts
    // nothing). The main program records its run, the agent is told to
    // re-read the store, and so exactly one scan starts, whoever checks first.
    void mainProgramAndAgentDueInTheSameMinute_data()
    {
        QTest::addColumn<int>("agentOffset");
        QTest::newRow("agent checks first") << -20;
        QTest::newRow("main program checks first") << 20;
        QTest::newRow("same second") << 0;
    }

    void mainProgramAndAgentDueInTheSameMinute()
    {
        QFETCH(int, agentOffset);
        Scheduler s;
        s.manager.onFileCheckConnected();
        // Switched on before the time: the first run is at 02:00.
        s.now = local(1, 50);
        s.schedule.setHasSchedule(true);
        QVERIFY(s.requests.isEmpty());

        Settings agentSettings;
        QDateTime agentNow;
        ScheduleModel agent(&agentSettings, nullptr, ScheduleModel::TimerControl::AtStartOnly);
        agent.setClock([&] { return agentNow; });
        QCOMPARE(agent.lastScan(), s.schedule.lastScan());
        int mainProgramStarts = 0;
        connect(&agent, &ScheduleModel::curTimeInSchedule, &agent, [&] { ++mainProgramStarts; });
        // What the agent notifier and the agent's reload amount to.
        connect(&s.schedule, &ScheduleModel::agentSettingsChanged, &agent, &ScheduleModel::sync);

        for (QDateTime t = local(1, 58, 30); t <= local(2, 5, 30); t = t.addSecs(60)) {
            const QDateTime agentTime = t.addSecs(agentOffset);
            auto checkMain = [&] {
                s.now = t;
                s.schedule.checkSchedule();
            };
            auto checkAgent = [&] {
                agentNow = agentTime;
                agent.checkSchedule();
            };
            if (agentOffset < 0) {
                checkAgent();
                checkMain();
            } else {
                checkMain();
                checkAgent();
            }
        }
        QCOMPARE(s.requests.count(), 1);
        QVERIFY(mainProgramStarts <= 1);
        QCOMPARE(mainProgramStarts, agentOffset < 0 ? 1 : 0);
    }

    // A run missed while the program was away, found by the start-up check
    // before the file-check link is up, becomes a scan of the stand-in.
    void missedRunScansTheStandinOnceTheLinkIsUp()
    {
        orvtest::StandinProgram p;
        p.write("docs/a.txt", "clean");
        ScheduleModel* schedule = p.inventory->scheduleModel();
        ScheduleManager* manager = p.inventory->scheduleManager();
        schedule->setDay(QDate::currentDate().dayOfWeek(), true);
        schedule->setTime(QTime(0, 0));
        schedule->setScanType(QStringLiteral("CustomScan"));
        schedule->setObjects({{File(p.sandbox.toStdString(), true, true), true}});
        schedule->setLastScan(QDateTime::currentDateTime().addDays(-8));
        schedule->checkSchedule();
        QVERIFY(manager->isRunPending());

        QSignalSpy started(p.inventory->scanModelManager(), &ScanModelManager::newScan);
        p.connect();
        QVERIFY(started.wait(orvtest::scaledMs(20000)));
        QVERIFY(!manager->isRunPending());
        QVERIFY(schedule->lastScan().secsTo(QDateTime::currentDateTime()) < 60);
        const fc::ClientMessage request =
            p.fcheck.requests(QStringLiteral("START_SCAN_REQUEST")).last().message<fc::ClientMessage>();
        QCOMPARE(QByteArray::fromStdString(request.scan_request().included_path(0)), QFile::encodeName(p.sandbox));
        const ScanningModelPtr model = started.at(0).at(0).value<ScanningModelPtr>();
        QTRY_VERIFY_WITH_TIMEOUT(model->isFinished(), orvtest::scaledMs(20000));
        QCOMPARE(model->scannedCount(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_ScheduleManager)
#include "tst_schedulemanager.moc"
