// Scans in the program's object graph against the file-check stand-in over
// real local sockets, without widgets: a scan of a sandbox ends with the
// right counters, threats and skipped objects and its threats can be
// neutralised, and an action answered without a result is waited for no
// more; a scan can be interrupted; a refused or unsendable start is
// reported; a scan with the administrator token holds the token; the loss of
// the link aborts and re-keys the scans, and no interrupt is sent when it
// returns.
#include "components/appconfigmodel.h"
#include "core/scantask.h"
#include "core/subscribemanager.h"
#include "desktop/unitydockmanager.h"
#include "ipc/privilegesmodel.h"
#include "scan/model/scanmodelmanager.h"
#include "standin/fcheck/fcheckscantask.h"
#include "standin/fcheck/testthreats.h"
#include "tests/support/environment.h"
#include "threats/model/threatsmodel.h"

#include "tests/support/standinprogram.h"
#include "tests/support/subprocess.h"

#include "linux_gui_config.pb.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(ov::ErrorCode)

namespace {

struct Program : orvtest::StandinProgram
{
    QList<ScanModelManager::ScanState> states;

    Program()
    {
        inventory->threatsSubscribeManager()->setRetryInterval(300ms);
        QObject::connect(scans(), &ScanModelManager::stateChanged, scans(),
                         [this](ScanModelManager::ScanState s) { states.append(s); });
    }

    ScanModelManager* scans() const { return inventory->scanModelManager(); }

    // Connected, the threat list up and nothing acted on by itself, or with
    // `autoAction` applied to every threat found.
    bool ready(ov::FileAction autoAction = ov::FILE_ACTION_REPORT)
    {
        connect();
        if (!QTest::qWaitFor([this] { return inventory->threatsModel()->state() == ThreatsModel::Connected; },
                             orvtest::scaledMs(20000)))
            return false;
        ov::AppConfig config = configd.config(ov::APP_LINUX_GUI);
        // Without an automatic action every threat waits for the user, who
        // picks the operation.
        const bool automatic = autoAction != ov::FILE_ACTION_REPORT;
        ov::LinuxGUIConfig* gui = config.MutableExtension(ov::linux_gui_config);
        gui->set_auto_applying(automatic);
        gui->set_on_known_virus(autoAction);
        gui->set_on_incurable(autoAction);
        configd.setConfig(config);
        return QTest::qWaitFor(
            [this, automatic] { return inventory->appConfigModel()->linuxGUIAutoApplying() == automatic; }, orvtest::scaledMs(10000));
    }

    // Scans `paths` as a drop does; the model of the task once accepted.
    ScanningModelPtr scan(const QStringList& paths, bool scheduled = false)
    {
        QSignalSpy started(scans(), &ScanModelManager::newScan);
        auto task = ScanTask::pathsScanTask(fileListFromPaths(paths));
        if (scheduled)
            task->type = ScanTask::ScheduledScan;
        scans()->onNewScanRequest(task);
        if (!started.wait(orvtest::scaledMs(10000)))
            return {};
        return started.at(0).at(0).value<ScanningModelPtr>();
    }

    // `count` clean files in the sandbox folder `folder`.
    void manyFiles(const QString& folder, int count)
    {
        for (int i = 0; i < count; ++i)
            write(QStringLiteral("%1/f%2.txt").arg(folder).arg(i), "clean");
    }

    // A scan of `files` clean files at 40 ms a file, running; null when it
    // did not get so far.
    ScanningModelPtr runningScan(int files)
    {
        manyFiles(QStringLiteral("many"), files);
        fcheck.setScanPace(40);
        if (!ready())
            return {};
        const ScanningModelPtr model = scan({sandbox});
        if (!model || !QTest::qWaitFor([&] { return model->isRunning(); }, orvtest::scaledMs(10000)))
            return {};
        return model;
    }

    fc::ClientMessage lastRequest(const QString& tag) const
    {
        return fcheck.requests(tag).last().message<fc::ClientMessage>();
    }
};

} // namespace

class tst_ScanLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<ov::ErrorCode>("ov::ErrorCode");
        orv::registerThreatMetaTypes();
    }

    void sandboxScanEndsWithItsThreatsAndSkippedObjects()
    {
        Program p;
        const QString eicar = p.write("bin/eicar.com", orv::eicarTestString());
        const QString nested =
            p.write("docs/a/b/c/macro.doc", "text\n" + orv::testThreatMarker("Orv.Test.Macro", ov::SE_KNOWN_VIRUS));
        p.write("docs/clean.txt", "nothing here");
        p.write("docs/a/b/clean2.txt", "nothing here either");
        const QString locked = p.write("locked.txt", "cannot be read");
        QVERIFY(::chmod(QFile::encodeName(locked).constData(), 0) == 0);
        QVERIFY(p.ready());

        const ScanningModelPtr model = p.scan({p.sandbox});
        QVERIFY(model);
        QTRY_VERIFY_WITH_TIMEOUT(model->isFinished(), orvtest::scaledMs(20000));
        QCOMPARE(model->state(), ScanningModel::FinishedWithThreats);
        QCOMPARE(model->statusText(), QStringLiteral("Custom scan completed"));
        QCOMPARE(model->scannedCount(), 5);
        QCOMPARE(model->percent(), 100);
        QCOMPARE(model->threatReportsCount(), 2);
        QCOMPARE(model->threatsCount(), 2);
        QCOMPARE(model->skippedCount(), 1);
        QCOMPARE(model->skippedItems().at(0)->path(), locked);
        QCOMPARE(model->skippedItems().at(0)->errorCode(), int(ov::SE_NO_ACCESS));
        QStringList threatPaths;
        for (const ThreatPtr& threat : model->threats())
            threatPaths << threat->path();
        threatPaths.sort();
        QCOMPARE(threatPaths, (QStringList{eicar, nested}));
        QCOMPARE(model->initiator(), ScanningModel::userName(::getuid()));
        QVERIFY(!model->endTimeText().isEmpty());
        QCOMPARE(p.states, (QList<ScanState>{ScanState::InProgress, ScanState::ThreatsFound}));

        // What went out: one request of the sandbox, without a token (none
        // is held), and one report of each threat with its operation.
        QCOMPARE(p.fcheck.requestCount(QStringLiteral("START_SCAN_REQUEST")), 1);
        const orv::ReceivedRequest start = p.fcheck.requests(QStringLiteral("START_SCAN_REQUEST")).at(0);
        QVERIFY(!start.hasToken);
        const fc::ScanRequest sent = start.message<fc::ClientMessage>().scan_request();
        QCOMPARE(sent.included_path_size(), 1);
        QCOMPARE(QByteArray::fromStdString(sent.included_path(0)), QFile::encodeName(p.sandbox));
        QCOMPARE(sent.comment(), std::string("CustomScan"));
        QCOMPARE(p.fcheck.requestCount(QStringLiteral("THREAT_OP_REQUEST")), 2);
        QVERIFY(!p.scans()->hasRunningScans());

        // The card's Neutralize goes through the threat list and the daemon.
        model->onNeutralizeScanRequest(ov::THREAT_OP_DELETE);
        QTRY_COMPARE_WITH_TIMEOUT(model->state(), ScanningModel::Completed, orvtest::scaledMs(10000));
        QCOMPARE(model->neutralizedCount(), 2);
        QVERIFY(!QFile::exists(eicar));
        QVERIFY(!QFile::exists(nested));
        QCOMPARE(p.states.last(), ScanState::Idle);

        // Another client's task is not followed.
        const quint32 foreign = p.fcheck.startForeignTask({QFile::encodeName(p.sandbox)}, 1);
        QTRY_VERIFY(p.fcheck.task(foreign)->isFinished());
        QCOMPARE(p.scans()->taskIds(), QList<qlonglong>{model->taskId()});

        model->onCloseScanRequest();
        QVERIFY(p.scans()->taskIds().isEmpty());
    }

    void actionWithoutResultEndsTheCardsWait()
    {
        Program p;
        p.write("bin/eicar.com", orv::eicarTestString());
        QVERIFY(p.ready());
        const ScanningModelPtr model = p.scan({p.sandbox});
        QVERIFY(model);
        QTRY_COMPARE_WITH_TIMEOUT(model->state(), ScanningModel::FinishedWithThreats, orvtest::scaledMs(20000));
        const qlonglong threatId = model->threats().first()->threatId();
        ThreatsModel* threats = p.inventory->threatsModel();

        // The daemon's answer and history row come late; meanwhile an answer
        // with neither an operation nor an error reaches the list, as the
        // link hands such an answer on.
        orv::FaultRule late;
        late.tag = QStringLiteral("THREATS_OP_RESPONSE");
        late.times = 1;
        late.delayMs = 2000;
        p.fcheck.faults().add(late);
        const int requests = p.fcheck.requestCount(QStringLiteral("THREAT_OP_REQUEST"));
        model->onNeutralizeScanRequest(ov::THREAT_OP_DELETE);
        QCOMPARE(model->state(), ScanningModel::Neutralizing);
        QCOMPARE(threats->threat(threatId)->state(), ThreatItem::Busy);
        QTRY_COMPARE(p.fcheck.requestCount(QStringLiteral("THREAT_OP_REQUEST")), requests + 1);
        threats->onThreatOpResponse(threatId, ov::EC_OK);
        // The card waits no more and the threat is not busy.
        QCOMPARE(model->state(), ScanningModel::FinishedWithThreats);
        QCOMPARE(model->failedNeutralizationsCount(), 0);
        QCOMPARE(threats->threat(threatId)->state(), ThreatItem::Idle);

        // The late row still counts: the threat was deleted after all.
        QTRY_COMPARE_WITH_TIMEOUT(model->state(), ScanningModel::Completed, orvtest::scaledMs(10000));
        QCOMPARE(model->neutralizedCount(), 1);
    }

    // The daemon records the detection and fails the automatic action asked
    // with its report: that report settles once, and the scan ends with
    // its threat not neutralised, never "completed" on the way. A link
    // given as the scan's root is acted on as it was scanned.
    void automaticActionsEndTheScan_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("rootLink");
        QTest::newRow("the action fails") << true << false;
        QTest::newRow("the action fails, a root link") << true << true;
        QTest::newRow("a root link quarantined") << false << true;
    }
    void automaticActionsEndTheScan()
    {
        QFETCH(bool, fails);
        QFETCH(bool, rootLink);

        Program p;
        const QString eicar = p.write("bin/eicar.com", orv::eicarTestString());
        const QByteArray eicarBytes = QFile::encodeName(QFileInfo(eicar).canonicalFilePath());
        const QString link = p.sandbox + QStringLiteral("/eicar-link");
        QVERIFY(QFile::link(eicar, link));
        QVERIFY(p.ready(ov::FILE_ACTION_QUARANTINE));
        if (fails) {
            orv::FaultRule rule;
            rule.tag = QStringLiteral("THREATS_OP_RESPONSE");
            rule.times = 1;
            rule.error = ov::EC_IO_ERROR;
            p.fcheck.faults().add(rule);
        }
        QList<ScanningModel::ModelState> states;
        QObject::connect(p.scans(), &ScanModelManager::newScan, p.scans(), [&states](const ScanningModelPtr& m) {
            QObject::connect(m.data(), &ScanningModel::scanStateChanged, m.data(),
                             [&states, m = m.data()] { states << m->state(); });
        });
        const ScanningModelPtr model = p.scan({rootLink ? link : eicar});
        QVERIFY(model);
        const ScanningModel::ModelState end = fails ? ScanningModel::NeutralizationFailed : ScanningModel::Completed;
        // Neither stuck summarizing nor settled before the threat list has
        // confirmed the threat.
        const auto seen = [&] {
            return QStringLiteral("state %1, threats %2, failed reports %3 of %4 reports")
                .arg(model->state())
                .arg(model->threatsCount())
                .arg(model->failedReportsCount())
                .arg(model->threatReportsCount());
        };
        QTRY_VERIFY2_WITH_TIMEOUT(model->state() == end && model->threatsCount() == 1
                                      && model->failedReportsCount() == 0
                                      && model->failedNeutralizationsCount() + model->neutralizedCount() == 1,
                                  qPrintable(seen()), orvtest::scaledMs(20000));
        QCOMPARE(model->threatReportsCount(), 1);
        QCOMPARE(model->failedReportsCount(), 0);
        QCOMPARE(model->failedNeutralizationsCount(), fails ? 1 : 0);
        QCOMPARE(model->neutralizedCount(), fails ? 0 : 1);
        QCOMPARE(model->statusText(), QStringLiteral("Custom scan completed"));
        QCOMPARE(model->threats().at(0)->path(), rootLink ? link : eicar);
        QCOMPARE(QFile::exists(eicar), fails);
        // The link is left as it was, naming nothing now.
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(!states.contains(ScanningModel::Completed) || !fails);
        // Isolated from where the file lies, to go back there.
        const QList<qint64> entries = p.fcheck.quarantineDatabase()->fileIds();
        QCOMPARE(entries.size(), fails ? 0 : 1);
        if (!fails)
            QCOMPARE(QByteArray::fromStdString(p.fcheck.quarantineDatabase()->entry(entries.at(0))->restore_path()),
                     eicarBytes);
    }

    void newScansReachTheDock()
    {
        // The dock shows progress on the Unity desktop only.
        orvtest::setEnv("XDG_CURRENT_DESKTOP", "Unity");
        Program p;
        orvtest::unsetEnv("XDG_CURRENT_DESKTOP");
        const ScanningModelPtr model = p.runningScan(20);
        QVERIFY(model);
        QCOMPARE(p.inventory->unityDockManager()->currentScan(), model.staticCast<ScanProgress>());
        model->onInterruptScanRequest();
        QTRY_VERIFY_WITH_TIMEOUT(model->isFinished(), orvtest::scaledMs(10000));
    }

    void stopEndsTheScan()
    {
        Program p;
        const ScanningModelPtr model = p.runningScan(40);
        QVERIFY(model);
        model->onInterruptScanRequest();
        QTRY_VERIFY_WITH_TIMEOUT(model->isFinished(), orvtest::scaledMs(10000));
        QCOMPARE(model->finalStatus(), ov::EC_INTERRUPTED_BY_USER);
        QCOMPARE(model->state(), ScanningModel::Completed);
        QCOMPARE(model->statusText(), QStringLiteral("Custom scan stopped"));
        QCOMPARE(uint(p.lastRequest(QStringLiteral("INTERRUPT_SCAN_REQUEST")).task_id()), uint(model->taskId()));
        QVERIFY(model->scannedCount() < 40);
    }

    void refusedOrUnsentStartsAreReported()
    {
        Program p;
        QSignalSpy errors(p.scans(), &ScanModelManager::scanRequestError);
        QSignalSpy started(p.scans(), &ScanModelManager::newScan);
        // Not connected yet: the link fails the request.
        p.scans()->onNewScanRequest(ScanTask::pathsScanTask(fileListFromPaths({p.sandbox})));
        QVERIFY(errors.wait(orvtest::scaledMs(5000)));
        QCOMPARE(errors.at(0).at(0).value<ov::ErrorCode>(), ov::EC_LINK_DISCONNECTED);

        QVERIFY(p.ready());
        p.refuseStarts(1, ov::EC_PERMISSION_DENIED);
        p.scans()->onNewScanRequest(ScanTask::pathsScanTask(fileListFromPaths({p.sandbox})));
        QVERIFY(errors.wait(orvtest::scaledMs(5000)));
        QCOMPARE(errors.count(), 2);
        QCOMPARE(errors.at(1).at(0).value<ov::ErrorCode>(), ov::EC_PERMISSION_DENIED);

        // An answer that the lost link can no longer bring.
        orv::FaultRule late;
        late.tag = QStringLiteral("START_SCAN_RESPONSE");
        late.times = 1;
        late.delayMs = 5000;
        p.fcheck.faults().add(late);
        p.scans()->onNewScanRequest(ScanTask::pathsScanTask(fileListFromPaths({p.sandbox})));
        QTRY_COMPARE(p.fcheck.requestCount(QStringLiteral("START_SCAN_REQUEST")), 2);
        p.fcheck.closeConnections(true);
        QVERIFY(errors.wait(orvtest::scaledMs(5000)));
        QCOMPARE(errors.count(), 3);
        QCOMPARE(errors.at(2).at(0).value<ov::ErrorCode>(), ov::EC_LINK_DISCONNECTED);
        QCOMPARE(started.count(), 0);
        QVERIFY(p.states.isEmpty());
    }

    void aScanWithTheTokenKeepsIt()
    {
        Program p;
        p.manyFiles(QStringLiteral("many"), 30);
        p.fcheck.setScanPace(40);
        p.fcLink()->setPeerCheck([](const QLocalSocket&) { return true; });
        p.connections()->privilegesModel()->setToken("administrator-token");
        QVERIFY(p.ready());
        QVERIFY(p.connections()->canLowerPrivileges());

        // A scheduled scan goes without the token and does not hold it.
        const ScanningModelPtr scheduled = p.scan({p.sandbox}, true);
        QVERIFY(scheduled);
        QVERIFY(!p.fcheck.requests(QStringLiteral("START_SCAN_REQUEST")).last().hasToken);
        QVERIFY(!p.scans()->hasRootScans());

        const ScanningModelPtr model = p.scan({p.sandbox});
        QVERIFY(model);
        QVERIFY(p.fcheck.requests(QStringLiteral("START_SCAN_REQUEST")).last().hasToken);
        QVERIFY(p.scans()->hasRootScans());
        QVERIFY(!p.connections()->canLowerPrivileges());
        model->onInterruptScanRequest();
        scheduled->onInterruptScanRequest();
        QTRY_VERIFY_WITH_TIMEOUT(model->isFinished(), orvtest::scaledMs(10000));
        QVERIFY(!p.scans()->hasRootScans());
        QVERIFY(p.connections()->canLowerPrivileges());
    }

    void linkLossAbortsAndNoInterruptFollows()
    {
        Program p;
        const ScanningModelPtr model = p.runningScan(60);
        QVERIFY(model);
        const quint32 taskId = quint32(model->taskId());
        QSignalSpy idChanges(p.scans(), &ScanModelManager::scanIdChanged);
        QSignalSpy reconnected(p.connections(), &ConnectionManager::fileCheckConnected);
        const int subscriptions = p.fcheck.requestCount(QStringLiteral("SUBSCRIBE_TO_SCAN_INFO"));

        p.fcheck.closeConnections(true);
        QTRY_VERIFY(model->isAborted());
        QCOMPARE(model->taskId(), 4294967295);
        QCOMPARE(model->statusText(), QStringLiteral("Custom scan aborted"));
        QCOMPARE(idChanges.count(), 1);
        QCOMPARE(idChanges.at(0).at(0).toLongLong(), qlonglong(taskId));
        QCOMPARE(p.scans()->model(4294967295), model);
        QVERIFY(!p.scans()->hasRunningScans());
        QCOMPARE(p.states.last(), ScanState::FailedOrAborted);

        // Back and subscribed again. The id may name another task by now (a
        // restarted daemon counts from 1 again), so nothing is interrupted:
        // the daemon that only lost the link goes on with the task.
        QTRY_VERIFY_WITH_TIMEOUT(reconnected.count() >= 1, orvtest::scaledMs(10000));
        QTRY_COMPARE(p.fcheck.requestCount(QStringLiteral("SUBSCRIBE_TO_SCAN_INFO")), subscriptions + 1);
        QTRY_VERIFY_WITH_TIMEOUT(p.fcheck.task(taskId)->isFinished(), orvtest::scaledMs(20000));
        QCOMPARE(p.fcheck.task(taskId)->result().final_status(), ov::EC_OK);
        QCOMPARE(p.fcheck.requestCount(QStringLiteral("INTERRUPT_SCAN_REQUEST")), 0);
        QVERIFY(model->isAborted());

        // And scans start again.
        const ScanningModelPtr next = p.scan({p.write("one.txt", "clean")});
        QVERIFY(next);
        QTRY_COMPARE_WITH_TIMEOUT(next->state(), ScanningModel::Completed, orvtest::scaledMs(10000));
    }
};

QTEST_GUILESS_MAIN(tst_ScanLink)
#include "tst_scanlink.moc"
