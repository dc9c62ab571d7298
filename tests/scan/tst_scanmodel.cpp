// The models of running scans without a daemon: the scanning model's state
// over every combination that decides it, its texts, neutralising and abort;
// the manager's scan requests, its bookkeeping of tasks, root scans and the
// aggregate state, abort-all with replacement ids, the routing of threat
// events and the interrupts dropped while the file-check link is down.
#include "components/appconfigmodel.h"
#include "core/errortranslator.h"
#include "core/useraccount.h"
#include "scan/model/scanmodelmanager.h"
#include "scan/model/scanningmodel.h"
#include "threats/threataction.h"

#include "tests/scan/scaninfobuilder.h"
#include "tests/support/logcapture.h"

#include "linux_gui_config.pb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <string>

#include <unistd.h>

using orvtest::confirmedThreat;
using orvtest::Info;
using orvtest::Report;

// Both enums travel inside QVariant here, as arguments kept by QSignalSpy and as columns of the
// data tables; without the declaration value<>() and QFETCH do not compile for them.
Q_DECLARE_METATYPE(ov::ErrorCode)
Q_DECLARE_METATYPE(ScanningModel::ModelState)

namespace {

// No account database has this uid.
constexpr quint32 kNoSuchUid = 3999999999u;

// The scanner's log lines.
QStringList scannerLines(const orvtest::LogCapture& log)
{
    // Tests compare the result with an exact list, so entries of other categories are left out and
    // the order of logging is kept.
    QStringList lines;
    for (const orvtest::LogEntry& entry : log.entries()) {
        if (entry.category == QLatin1String("SCANNER"))
            lines << entry.text;
    }
    return lines;
}

// Looks up the real uid, as the tests pass ::getuid() in the details; the user running them
// therefore needs an entry in the account database.
QString ownName()
{
    return QString::fromLatin1(orv::lookupUserAccount(::getuid())->name);
}

// A model of task 7 that has seen `info` and then these threat events.
struct Counts
{
    // The counts overlap rather than add up: confirmed and failed reports are both taken out of
    // `reports`, and both kinds of neutralisation result out of `added`. Counts{3, 2, 1, 0, 0} is
    // three reports, two of them confirmed and the third failed.
    int reports = 0;
    int added = 0;
    int failedReports = 0;
    int neutralized = 0;
    int failedNeutralizations = 0;
};

// Brings a model to the wanted counters through its public entry points, with ids counted up from
// 100. For Counts{2, 2, 0, 1, 1} threats 100 and 101 are reported and confirmed, then 100 is
// neutralised and 101 fails. The daemon's state stays running throughout, so the caller's next
// message decides how the scan ends.
void feed(ScanningModel& model, const Counts& c, quint64 scanned, int skipped)
{
    // The scanned count is also the estimate and the walk is done, so a model with something
    // scanned stands at 100 percent, whatever the number.
    Info running(7, fc::SCAN_STATE_RUNNING);
    running.progress(scanned, scanned, true).details("CustomScan", ::getuid());
    for (int i = 0; i < skipped; ++i)
        running.skipped(Report("/skipped/" + std::to_string(i)).error(ov::SE_READ_ERROR));
    // The paths follow the index as those in the confirmations below do, so report and
    // confirmation of one id describe the same file.
    for (int i = 0; i < c.reports; ++i)
        running.threat(100 + i, Report("/threat/" + std::to_string(i)).virus(ov::SE_KNOWN_VIRUS, "V"));
    model.onScanInfoNotification(running);
    for (int i = 0; i < c.added; ++i)
        model.addThreat(confirmedThreat(100 + i, 7, "/threat/" + std::to_string(i)));
    // Failed: reports after those confirmed.
    for (int i = 0; i < c.failedReports; ++i)
        model.addFailedReportThreat(100 + c.added + i);
    // Successes take the lowest ids and failures go on from there, so no threat gets two results.
    for (int i = 0; i < c.neutralized; ++i)
        model.addNeutralizedThreat(100 + i, ov::EC_OK);
    for (int i = 0; i < c.failedNeutralizations; ++i)
        model.addNeutralizedThreat(100 + c.neutralized + i, ov::EC_PERMISSION_DENIED);
}

// Replaces the cached configuration with one that holds just what `fill` sets; fields it leaves
// alone keep their defaults. The callback runs before the function returns, so it may capture the
// caller's locals by reference.
void setGuiConfig(AppConfigModel& cache, const std::function<void(ov::LinuxGUIConfig*)>& fill)
{
    ov::AppConfig config;
    config.set_app(ov::APP_LINUX_GUI);
    fill(config.MutableExtension(ov::linux_gui_config));
    cache.onConfigReceived(config, 1);
}

// The manager with its link's side played by the test: requests are
// recorded, start answers given by hand.
struct Manager
{
    // Declared before the manager because it is given the addresses of both: members are built in
    // this order and destroyed in reverse, so the two outlive it.
    AppConfigModel config;
    ErrorTranslator errors;
    ScanModelManager manager{&config, &errors};
    // The request together with the flag the manager emits beside it.
    QList<QPair<fc::ScanRequest, bool>> requests;
    QList<ScanModelManager::ScanState> states;
    QList<ScanningModelPtr> announced;

    // Sender and context are the manager itself, in the test's own thread, so the connections are
    // direct: a list is up to date as soon as the call that caused the signal returns, and tests
    // can compare it without an event loop.
    Manager()
    {
        QObject::connect(&manager, &ScanModelManager::startScanRequest, &manager,
                         [this](const fc::ScanRequest& r, bool userScan) { requests.append({r, userScan}); });
        QObject::connect(&manager, &ScanModelManager::stateChanged, &manager,
                         [this](ScanModelManager::ScanState s) { states.append(s); });
        QObject::connect(&manager, &ScanModelManager::newScan, &manager,
                         [this](const ScanningModelPtr& m) { announced.append(m); });
        // The link counts as up from the start of each test; while it is down the manager drops
        // interrupts, and the tests that count them would see none.
        manager.onFileCheckConnected();
    }
    // Task `taskId` accepted (answer to serial `serial`).
    ScanningModelPtr start(uint taskId, uint serial = 1)
    {
        // The serial matters only for root scans, where it has to match the one given to
        // onRootScanRequestSent(); other tests can leave the default. The model is created inside
        // this call, so the lookup that follows finds it.
        manager.onNewScanningStarted(serial, taskId, ov::EC_OK);
        return manager.model(taskId);
    }
    // One scanned object is the default because a finished scan with nothing scanned counts as
    // failed, whatever its status; a test that wants a clean end must not pass 0.
    void finish(uint taskId, ov::ErrorCode status = ov::EC_OK, quint64 scanned = 1)
    {
        manager.onScanInfoNotification(
            Info(taskId, fc::SCAN_STATE_FINISHED).progress(scanned, scanned, true).result(status));
    }
    // A finished task with one threat, confirmed.
    void finishWithThreat(uint taskId, qint64 threatId)
    {
        // The report arrives with the end of the scan, so the model first waits for the
        // confirmation and reaches FinishedWithThreats with the second call. Both take the path
        // from the threat id, which keeps them in agreement.
        manager.onScanInfoNotification(Info(taskId, fc::SCAN_STATE_FINISHED)
                                           .progress(1, 1, true)
                                           .threat(threatId, Report("/t" + std::to_string(threatId)))
                                           .result(ov::EC_OK));
        manager.onThreatDetected(confirmedThreat(threatId, taskId, "/t" + std::to_string(threatId)));
    }
};

} // namespace

// The first half drives a ScanningModel directly, the second goes through Manager and so also
// covers routing, the aggregate state and the log. A slot ending in _data supplies the rows for
// the slot of the same name, which Qt Test runs once a row.
class tst_ScanModel : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. QSignalSpy can record an argument only if its type is known to
    // the meta-object system at run time, under the name used in the signal; a compile-time
    // declaration alone does not see to that.
    void initTestCase()
    {
        orv::registerThreatMetaTypes();
        qRegisterMetaType<ov::ErrorCode>("ov::ErrorCode");
        qRegisterMetaType<ScanningModelPtr>("ScanningModelPtr");
    }

    // --- ScanningModel ----------------------------------------------------------------

    void stateFromTheCounters_data()
    {
        // The daemon's state and status are plain ints in the table and are cast back in the test,
        // so the columns need no metatype for the daemon's state enum.
        QTest::addColumn<int>("daemonState");
        QTest::addColumn<int>("finalStatus");
        QTest::addColumn<int>("scanned");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<int>("reports");
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("failedReports");
        QTest::addColumn<int>("neutralized");
        QTest::addColumn<int>("failedNeutralizations");
        QTest::addColumn<ScanningModel::ModelState>("state");
        QTest::addColumn<QString>("status");

        using M = ScanningModel;
        // Qt Test checks the type of each value against its column, so the enums are turned into
        // int once here instead of in each row that uses them.
        const int ok = ov::EC_OK;
        const int finished = fc::SCAN_STATE_FINISHED;
        // The numbers in a row follow the columns: scanned, skipped, reports, confirmed, failed
        // reports, neutralised, failed neutralisations.
        QTest::newRow("pending") << int(fc::SCAN_STATE_PENDING) << ok << 0 << 0 << 0 << 0 << 0 << 0 << 0
                                 << M::Waiting << "Custom scan waiting for start";
        // The 100% comes from feed(), which gives 5 scanned of 5 to scan.
        QTest::newRow("running") << int(fc::SCAN_STATE_RUNNING) << ok << 5 << 0 << 0 << 0 << 0 << 0 << 0
                                 << M::Running << "Custom scan - 100%";
        QTest::newRow("finishing") << int(fc::SCAN_STATE_FINISHING) << ok << 5 << 0 << 0 << 0 << 0 << 0 << 0
                                   << M::Summarizing << "Custom scan - summarizing…";
        // Three reports with two confirmed and none failed leave one unsettled, so the scan is not
        // over yet although the daemon has finished.
        QTest::newRow("reports not all confirmed")
            << finished << ok << 120 << 2 << 3 << 2 << 0 << 0 << 0 << M::Summarizing << "Custom scan - summarizing…";
        QTest::newRow("threats left") << finished << ok << 120 << 2 << 3 << 3 << 0 << 0 << 0
                                      << M::FinishedWithThreats << "Custom scan completed";
        // Two confirmed and one failed make up the three reports, so the wait is over. The two
        // confirmed threats are still open, and that outweighs the failed report.
        QTest::newRow("a failed report counts as confirmed")
            << finished << ok << 120 << 0 << 3 << 2 << 1 << 0 << 0 << M::FinishedWithThreats << "Custom scan completed";
        QTest::newRow("all neutralised") << finished << ok << 120 << 0 << 2 << 2 << 0 << 2 << 0 << M::Completed
                                         << "Custom scan completed";
        // One success and one failure cover both threats. Nothing is left without a result, so the
        // state tells of the failure and no longer of open threats.
        QTest::newRow("a neutralisation failed") << finished << ok << 120 << 0 << 2 << 2 << 0 << 1 << 1
                                                 << M::NeutralizationFailed << "Custom scan completed";
        // Skipped objects do not spoil the result as long as something was checked: here 8 of 10.
        QTest::newRow("clean") << finished << ok << 10 << 2 << 0 << 0 << 0 << 0 << 0 << M::Completed
                               << "Custom scan completed";
        // A stop by the user is not an error: the state is that of a normal end, and just the text
        // tells the difference.
        QTest::newRow("stopped by the user") << finished << int(ov::EC_INTERRUPTED_BY_USER) << 3 << 0 << 0 << 0 << 0
                                             << 0 << 0 << M::Completed << "Custom scan stopped";
        // State and text are decided separately: the open threat sets the state, the final status
        // the words.
        QTest::newRow("stopped with a threat left") << finished << int(ov::EC_INTERRUPTED_BY_USER) << 3 << 0 << 1
                                                    << 1 << 0 << 0 << 0 << M::FinishedWithThreats
                                                    << "Custom scan stopped";
        QTest::newRow("nothing scanned") << finished << ok << 0 << 0 << 0 << 0 << 0 << 0 << 0 << M::Failed
                                         << "Custom scan failed";
        // Four scanned and four skipped means that nothing was checked, which is treated like a
        // scan that found no objects. Compare the clean row, with 2 skipped of 10.
        QTest::newRow("everything skipped") << finished << ok << 4 << 4 << 0 << 0 << 0 << 0 << 0 << M::Failed
                                            << "Custom scan failed";
        // An error status goes before the threats: the one confirmed threat is still open, yet the
        // scan is failed and not finished with threats.
        QTest::newRow("error") << finished << int(ov::EC_IO_ERROR) << 10 << 0 << 1 << 1 << 0 << 0 << 0 << M::Failed
                               << "Custom scan failed";
    }
    void stateFromTheCounters()
    {
        QFETCH(int, daemonState);
        QFETCH(int, finalStatus);
        QFETCH(int, scanned);
        QFETCH(int, skipped);
        QFETCH(int, reports);
        QFETCH(int, added);
        QFETCH(int, failedReports);
        QFETCH(int, neutralized);
        QFETCH(int, failedNeutralizations);
        QFETCH(ScanningModel::ModelState, state);
        QFETCH(QString, status);

        // The events go in while the scan runs and one last message ends it, so each row tests how
        // the counters are weighed when the daemon's state changes, not how they were collected.
        ScanningModel model(7);
        feed(model, Counts{reports, added, failedReports, neutralized, failedNeutralizations}, quint64(scanned),
             skipped);
        Info last(7, fc::SCAN_STATE_RUNNING);
        last.progress(quint64(scanned), quint64(scanned), true);
        // Info takes its state in the constructor alone, so the message is copied out to change
        // it. The result is added for a finished scan only, as it would make no sense in the other
        // states.
        fc::ScanInfo info = last;
        info.set_state(fc::ScanState(daemonState));
        if (daemonState == fc::SCAN_STATE_FINISHED) {
            info.mutable_result()->set_final_status(ov::ErrorCode(finalStatus));
            info.mutable_result()->set_stop_time(2000);
        }
        model.onScanInfoNotification(info);
        QCOMPARE(model.state(), state);
        // Asks for the state both ways, so an event that changed a counter without bringing the
        // state up to date would show here.
        QCOMPARE(model.computeState(), state);
        QCOMPARE(model.statusText(), status);
        // Relies on the order of the enum: values from FinishedWithThreats on are finished, those
        // before it are not. A new state has to be put on the right side, as other tests compare
        // in the same way.
        QCOMPARE(model.isFinished(), state >= ScanningModel::FinishedWithThreats);
        QCOMPARE(model.skippedCount(), skipped);
        QCOMPARE(model.skippedItems().size(), skipped);
        // Repeats the number that went in: the closing message has no reports, and must neither
        // clear nor double those received before.
        QCOMPARE(model.threatReportsCount(), reports);
    }

    void progressTypeAndTimes()
    {
        // Before its first message a model has no type and takes the program's own user as
        // initiator; the messages that follow replace these one by one.
        ScanningModel model(3);
        QSignalSpy stateChanges(&model, &ScanningModel::scanStateChanged);
        QCOMPARE(model.typeText(), QStringLiteral("Unknown scan type"));
        QCOMPARE(model.statusText(), QStringLiteral("Unknown scan type waiting for start"));
        QCOMPARE(model.initiator(), ownName());

        // The walk is not done: no percentage yet.
        model.onScanInfoNotification(Info(3, fc::SCAN_STATE_RUNNING)
                                         .progress(4, 10, false, std::string("/home/a\0junk", 12))
                                         .details("FullScan", kNoSuchUid, 1700000000));
        // Four of ten would be 40 percent, but the total still grows while the walk goes on, so 0
        // is given and the status says "started…" instead of a number.
        QCOMPARE(model.state(), ScanningModel::Running);
        QCOMPARE(stateChanges.count(), 1);
        QCOMPARE(model.percent(), 0);
        // The path was built with a length of 12: seven characters, a NUL and four more. The text
        // ends at the NUL, so the bytes behind it do not reach the card.
        QCOMPARE(model.currentObject(), QStringLiteral("/home/a"));
        QCOMPARE(model.typeText(), QStringLiteral("Full scan"));
        QCOMPARE(model.iconName(), QStringLiteral("i15_card_full.png"));
        QCOMPARE(model.statusText(), QStringLiteral("Full scan started…"));
        // A uid without an account is still shown by its number, so the user can tell who it was.
        QCOMPARE(model.initiatorText(), QStringLiteral("Initiated by unknown (UID %1)").arg(kNoSuchUid));
        // The start is the daemon's enqueue time, in seconds since the epoch, not the moment the
        // model heard of the scan.
        QCOMPARE(model.startTime(), QDateTime::fromSecsSinceEpoch(1700000000));

        // The text follows the percentage while the state stays; the daemon
        // may count past its estimate.
        model.onScanInfoNotification(Info(3, fc::SCAN_STATE_RUNNING).progress(12, 10, true));
        QCOMPARE(stateChanges.count(), 1);
        // 12 of 10 is 120 percent. percent() and the text pass that on as it is, while progress()
        // stops at 100.
        QCOMPARE(model.percent(), 120);
        QCOMPARE(model.progress(), 100);
        QCOMPARE(model.statusText(), QStringLiteral("Full scan - 120%"));
        // An unknown comment changes nothing.
        model.onScanInfoNotification(Info(3, fc::SCAN_STATE_RUNNING).details("fullscan", ::getuid(), 1700000000));
        // The type is matched with regard to case: "fullscan" is not "FullScan", so the earlier
        // type stays. The uid of the same message is taken all the same, and the initiator
        // changes.
        QCOMPARE(model.typeText(), QStringLiteral("Full scan"));
        QCOMPARE(model.initiatorText(), QStringLiteral("Initiated by %1").arg(ownName()));

        // No text until the scan has a stop time to count to.
        QCOMPARE(model.elapsedTimeText(), QString());
        model.onScanInfoNotification(
            Info(3, fc::SCAN_STATE_FINISHED).progress(12, 12, true).result(ov::EC_OK, 1700000000 + 3723));
        // 3723 seconds are 1 x 3600 + 2 x 60 + 3. The start comes from an earlier message; the
        // closing one brought the stop time only.
        QCOMPARE(model.elapsedTimeText(), QStringLiteral("01:02:03"));
        QVERIFY(!model.endTimeText().isEmpty());
        // Finished: the rest is ignored.
        model.onScanInfoNotification(Info(3, fc::SCAN_STATE_RUNNING).progress(1, 50, true));
        // A late running message can neither reopen the scan nor set the count back from 12 to 1.
        QCOMPARE(model.state(), ScanningModel::Completed);
        QCOMPARE(model.scannedCount(), 12);

        ScanningModel day(4);
        day.onScanInfoNotification(Info(4, fc::SCAN_STATE_FINISHED)
                                       .progress(1, 1, true)
                                       .details("", ::getuid(), 1700000000)
                                       .result(ov::EC_OK, 1700000000 + 25 * 3600));
        // Twenty-five hours give no text at all; written as a time of day they would read
        // 01:00:00, which is wrong by a day.
        QCOMPARE(day.elapsedTimeText(), QString());
    }

    void threatReportsBecomeProvisionalItems()
    {
        // Follows two reports from the item the model makes up by itself to the threat list's own:
        // 55 is confirmed, 56 stays provisional to the end.
        ScanningModel model(9);
        QSignalSpy requests(&model, &ScanningModel::reportThreatRequest);
        // The report comes with the first details: its owner is still the
        // program's own user.
        model.onScanInfoNotification(Info(9, fc::SCAN_STATE_RUNNING)
                                         .threat(55, Report("/s/a.com").virus(ov::SE_ADWARE, "Ad"))
                                         .threat(56, Report("/s/b.com").virus(ov::SE_KNOWN_VIRUS, "V"))
                                         .details("ExpressScan", kNoSuchUid));
        // One request goes out for each report, carrying the task id and a provisional threat
        // built from the report.
        QCOMPARE(requests.count(), 2);
        QCOMPARE(requests.at(0).at(0).toUInt(), 9u);
        const ThreatPtr provisional = requests.at(0).at(1).value<ThreatPtr>();
        QCOMPARE(provisional->threatId(), 55);
        QCOMPARE(provisional->owner(), ownName());
        QCOMPARE(provisional->path(), QStringLiteral("/s/a.com"));
        QCOMPARE(provisional->taskId(), 9u);
        QCOMPARE(provisional->origin(), int(ov::APP_LINUX_GUI));
        // Its latest event is the detection itself, so nothing has been done about the threat yet.
        QVERIFY(provisional->lastEventIsDetection());
        QCOMPARE(model.threatReportsCount(), 2);
        // Threats of the scan from their report on.
        QCOMPARE(model.threatsCount(), 2);
        QCOMPARE(model.threats().at(0), provisional);
        // Provisional threats count and are listed, but cannot be acted on until the threat list
        // has confirmed them.
        QVERIFY(model.actionableThreats().isEmpty());

        // A confirmed threat already acted on counts as neutralised at once,
        // and the threat list's item stands for it.
        QSignalSpy progress(&model, &ScanningModel::scanProgressChanged);
        // The helper's default error is EC_OK, so this threat comes already neutralised. The model
        // has to see that in the item, as no neutralisation event follows.
        const ThreatPtr confirmed = confirmedThreat(55, 9, "/s/a.com", ThreatQuarantined);
        model.addThreat(confirmed);
        QCOMPARE(model.threatsCount(), 2);
        QCOMPARE(model.neutralizedCount(), 1);
        // The confirmed item takes the place of the provisional one with the same id, at the same
        // position; appended, it would make three threats out of two reports.
        QCOMPARE(model.threats().at(0), confirmed);
        QCOMPARE(progress.count(), 1);
        // An abort keeps the unconfirmed report as a threat of the task.
        model.abortScan(4294967295);
        // Both remain after the abort: 55 as the confirmed item and 56, at position 1, as the
        // provisional one.
        QCOMPARE(model.threatsCount(), 2);
        QCOMPARE(model.threats().size(), 2);
        QCOMPARE(model.threats().at(1)->threatId(), 56);
    }

    void neutralising()
    {
        // One round with three confirmed threats, 100 to 102, through failure, partial success and
        // full success.
        ScanningModel model(7);
        feed(model, Counts{3, 3, 0, 0, 0}, 10, 0);
        model.onScanInfoNotification(Info(7, fc::SCAN_STATE_FINISHED).progress(10, 10, true).result(ov::EC_OK));
        QCOMPARE(model.state(), ScanningModel::FinishedWithThreats);
        // Threat 100 has an operation of its own; 101 and 102 have none.
        model.threats().at(0)->setOp(ov::THREAT_OP_QUARANTINE);

        QSignalSpy requests(&model, &ScanningModel::neutralizeThreatsRequest);
        QSignalSpy states(&model, &ScanningModel::scanStateChanged);
        // The requested operation is a fallback for threats that have none of their own. Reporting
        // removes nothing, so 101 and 102 count as failed at once, while 100 will be quarantined
        // and is waited for. The request still carries all three.
        model.onNeutralizeScanRequest(ov::THREAT_OP_REPORT);
        QCOMPARE(requests.count(), 1);
        QCOMPARE(requests.at(0).at(0).value<ThreatsList>().size(), 3);
        QCOMPARE(requests.at(0).at(1).value<ov::ThreatOp>(), ov::THREAT_OP_REPORT);
        QCOMPARE(model.failedNeutralizationsCount(), 2);
        QCOMPARE(model.state(), ScanningModel::Neutralizing);

        // The same failure twice counts once; a later success takes it back.
        model.addNeutralizedThreat(101, ov::EC_PERMISSION_DENIED);
        // Threat 101 is already among the failed ones, so the count stays at 2, and the round goes
        // on because 100 has no result yet.
        QCOMPARE(model.failedNeutralizationsCount(), 2);
        QCOMPARE(model.state(), ScanningModel::Neutralizing);
        model.addNeutralizedThreat(100, ov::EC_OK);
        // The result for 100 was the last one awaited. With it the round ends, and the two
        // failures decide the state.
        QCOMPARE(model.state(), ScanningModel::NeutralizationFailed);
        model.addNeutralizedThreat(101, ov::EC_OK);
        // Threat 101 moves from failed to neutralised: failures go from 2 to 1 and successes from
        // 1 to 2. A threat is in one of the two groups, not in both.
        QCOMPARE(model.failedNeutralizationsCount(), 1);
        QCOMPARE(model.neutralizedCount(), 2);
        // Not one of its threats.
        model.addNeutralizedThreat(999, ov::EC_OK);
        QCOMPARE(model.neutralizedCount(), 2);
        model.addNeutralizedThreat(102, ov::EC_OK);
        // With 102 the last failure is gone, so a finished scan can still improve from
        // NeutralizationFailed to Completed.
        QCOMPARE(model.state(), ScanningModel::Completed);

        // Outside a finished state with threats it only refreshes the card.
        states.clear();
        model.onNeutralizeScanRequest(ov::THREAT_OP_DELETE);
        // The count is still 1 from the first round: no second request leaves a completed scan.
        // The single state signal is the refresh.
        QCOMPARE(requests.count(), 1);
        QCOMPARE(states.count(), 1);
    }

    void nothingToActOnSettlesAtOnce()
    {
        // Unlike in the test before, no threat has an operation of its own, so reporting leaves
        // nothing to wait for. The round must end inside the call, as no event will come to end
        // it.
        ScanningModel model(7);
        feed(model, Counts{2, 2, 0, 0, 0}, 10, 0);
        model.onScanInfoNotification(Info(7, fc::SCAN_STATE_FINISHED).progress(10, 10, true).result(ov::EC_OK));
        QSignalSpy states(&model, &ScanningModel::scanStateChanged);
        model.onNeutralizeScanRequest(ov::THREAT_OP_REPORT);
        QCOMPARE(model.failedNeutralizationsCount(), 2);
        QCOMPARE(states.count(), 2); // Neutralizing, then settled
        QCOMPARE(model.state(), ScanningModel::NeutralizationFailed);
    }

    void abortAsksARunningScanToStop_data()
    {
        QTest::addColumn<int>("daemonState");
        QTest::addColumn<bool>("interrupt");
        QTest::newRow("waiting") << int(fc::SCAN_STATE_PENDING) << true;
        QTest::newRow("running") << int(fc::SCAN_STATE_RUNNING) << true;
        // A daemon that is already finishing has nothing left to stop, so no interrupt is asked
        // for, though the scan is still aborted on the card.
        QTest::newRow("summarizing") << int(fc::SCAN_STATE_FINISHING) << false;
        QTest::newRow("finished") << int(fc::SCAN_STATE_FINISHED) << false;
    }
    void abortAsksARunningScanToStop()
    {
        QFETCH(int, daemonState);
        QFETCH(bool, interrupt);
        ScanningModel model(12);
        Info info(12, fc::ScanState(daemonState));
        info.progress(3, 3, true).details("CustomScan", ::getuid());
        if (daemonState == fc::SCAN_STATE_FINISHED)
            info.result(ov::EC_OK);
        // Even a finished scan is aborted when asked: the finished row runs through the same
        // checks below, apart from the interrupt.
        model.onScanInfoNotification(info);
        QSignalSpy interrupts(&model, &ScanningModel::interruptScanRequest);
        QSignalSpy progress(&model, &ScanningModel::scanProgressChanged);
        QSignalSpy states(&model, &ScanningModel::scanStateChanged);

        // The argument is the id the model goes by from now on, taken from the top of the 32-bit
        // range: 4294967294 is 2^32 - 2.
        model.abortScan(4294967294);
        QCOMPARE(interrupts.count(), interrupt ? 1 : 0);
        // The interrupt names the old id, the one the daemon knows. It therefore has to be sent
        // before the model changes its id.
        if (interrupt)
            QCOMPARE(interrupts.at(0).at(0).toUInt(), 12u);
        QCOMPARE(model.taskId(), 4294967294);
        QCOMPARE(progress.count(), 1);
        // The signals that follow carry the new id, so whoever looks the model up by it must have
        // been told of the change, which is the manager's part.
        QCOMPARE(progress.at(0).at(0).toLongLong(), 4294967294);
        QCOMPARE(states.count(), 1);
        QCOMPARE(states.at(0).at(0).toLongLong(), 4294967294);
        QCOMPARE(model.state(), ScanningModel::Aborted);
        QCOMPARE(model.statusText(), QStringLiteral("Custom scan aborted"));

        // Final: nothing moves it any more.
        model.abortScan(1);
        model.onScanInfoNotification(Info(12, fc::SCAN_STATE_RUNNING));
        model.addFailedReportThreat(100);
        // The second abort brings id 1, a running message and a failed report; none of them
        // changes the id or the state, and no signal goes out.
        QCOMPARE(model.taskId(), 4294967294);
        QCOMPARE(model.state(), ScanningModel::Aborted);
        QCOMPARE(states.count(), 1);
    }

    void cardRequestsCarryTheTaskId()
    {
        // The largest 32-bit value does not fit a signed int, so a conversion to one on the way
        // would show here. Aborted cards do have such ids and must still be closable.
        ScanningModel model(4294967295);
        QSignalSpy interrupts(&model, &ScanningModel::interruptScanRequest);
        QSignalSpy removals(&model, &ScanningModel::removeScanRequest);
        model.onInterruptScanRequest();
        model.onCloseScanRequest();
        QCOMPARE(interrupts.at(0).at(0).toUInt(), 4294967295u);
        QCOMPARE(removals.at(0).at(0).toUInt(), 4294967295u);
    }

    // --- ScanModelManager -------------------------------------------------------------

    void requestFromTaskAndConfiguration_data()
    {
        QTest::addColumn<QSharedPointer<ScanTask>>("task");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<bool>("emails");
        QTest::addColumn<bool>("archives");
        QTest::addColumn<QStringList>("excluded");
        QTest::addColumn<bool>("userScan");
        QTest::addColumn<quint32>("timeout");

        // The second path has letters outside ASCII, so the comparison of the paths further down
        // also covers their encoding.
        const FileList paths = fileListFromPaths({"/srv/a", QString::fromUtf8("/srv/\u00e9t\u00e9")});
        auto boot = ScanTask::pathsScanTask(paths);
        boot->scanBoot = true;
        boot->scanProcesses = true;
        // A timeout of 0 is sent as 0. The flag is false for this row and true for the scheduled
        // scan alone.
        QTest::newRow("paths") << ScanTask::pathsScanTask(paths) << 0 << false << false << QStringList() << false
                               << 0u;
        // The timeout is rounded to whole seconds: 1499 ms becomes 1000, and the 1500 ms of the
        // next row becomes 2000.
        QTest::newRow("boot and processes, rounded down")
            << boot << 1499 << true << false << QStringList{"/srv/a/x"} << false << 1000u;
        // The excluded paths are out of alphabetical order on purpose for the check: they must
        // arrive in the order of the configuration, neither sorted nor dropped.
        QTest::newRow("full, rounded up") << ScanTask::fullScanTask() << 1500 << false << true
                                          << QStringList{"/b", "/a"} << false << 2000u;
        QTest::newRow("scheduled") << ScanTask::scheduledFullScanTask() << 30000 << true << true << QStringList()
                                   << true << 30000u;
    }
    void requestFromTaskAndConfiguration()
    {
        QFETCH(QSharedPointer<ScanTask>, task);
        QFETCH(int, timeoutMs);
        QFETCH(bool, emails);
        QFETCH(bool, archives);
        QFETCH(QStringList, excluded);
        QFETCH(bool, userScan);
        QFETCH(quint32, timeout);

        Manager m;
        // The configuration has to be in the cache before the request, as the manager reads it
        // when it builds the message.
        setGuiConfig(m.config, [&](ov::LinuxGUIConfig* gui) {
            gui->set_scan_timeout(quint32(timeoutMs));
            gui->set_check_emails(emails);
            gui->set_check_archives(archives);
            for (const QString& path : excluded)
                gui->mutable_excluded_path()->add_path(path.toStdString());
        });
        m.manager.onNewScanRequest(task);
        QCOMPARE(m.requests.size(), 1);
        const fc::ScanRequest& r = m.requests.at(0).first;
        QCOMPARE(m.requests.at(0).second, userScan);
        QCOMPARE(r.origin(), ov::APP_LINUX_GUI);
        QCOMPARE(qint64(r.origin_pid()), QCoreApplication::applicationPid());
        // The daemon returns this comment in the scan's details, and the model takes the scan's
        // type from it, so both sides must use the same spelling.
        QCOMPARE(QString::fromStdString(r.comment()), ScanTask::scanTypeToString(task->type));
        // The boot check is one entry "*" when wanted and no entry at all otherwise.
        QCOMPARE(r.boot_dev_path_size(), task->scanBoot ? 1 : 0);
        if (task->scanBoot)
            QCOMPARE(r.boot_dev_path(0), std::string("*"));
        // Checked for presence as well as value: a false that was left out would leave the choice
        // to the daemon's default.
        QVERIFY(r.has_scan_processes());
        QCOMPARE(r.scan_processes(), task->scanProcesses);
        QCOMPARE(r.scan_timeout_ms(), timeout);
        // The two switches of the configuration become nesting levels, 8 for on and 0 for off, and
        // are independent of each other: the boot row has emails on and archives off.
        QCOMPARE(r.mail_max_level(), emails ? 8u : 0u);
        QCOMPARE(r.archive_max_level(), archives ? 8u : 0u);
        QCOMPARE(r.max_compression_ratio(), 3000u);
        // Also holds for tasks that list no objects; the count then has to be zero.
        QCOMPARE(r.included_path_size(), task->objects.size());
        for (int i = 0; i < task->objects.size(); ++i)
            QCOMPARE(r.included_path(i), task->objects.at(i).path);
        QStringList sentExcluded;
        for (const std::string& path : r.excluded_path())
            sentExcluded << QString::fromStdString(path);
        QCOMPARE(sentExcluded, excluded);
        // The daemon's own defaults for the rest.
        QVERIFY(!r.has_follow_symlinks() && !r.has_min_size_to_scan() && !r.has_max_size_to_scan());
        QVERIFY(!r.has_heuristic_analysis() && !r.has_shell_trace() && !r.has_packer_max_level());
        QVERIFY(!r.has_container_max_level() && !r.has_max_size_to_extract());
    }

    void aggregateStateSequence()
    {
        // Walks two tasks through start, failure, threats and closing, and compares the list of
        // signals: an aggregate state is announced when it changes, not whenever a task does.
        Manager m;
        QVERIFY(m.start(5));
        QCOMPARE(m.states, QList<ScanState>{ScanState::InProgress});
        QCOMPARE(m.announced.size(), 1);
        QVERIFY(m.manager.hasRunningScans());
        // A second running task leaves the aggregate at InProgress, so nothing new is announced.
        QVERIFY(m.start(6));
        QCOMPARE(m.states.size(), 1);

        // Task 5 has failed, but 6 still runs, and running goes before failure; the failure stays
        // hidden until later.
        m.finish(5, ov::EC_IO_ERROR); // failed
        QCOMPARE(m.states.size(), 1);
        m.finishWithThreat(6, 40);
        QCOMPARE(m.manager.model(6)->state(), ScanningModel::FinishedWithThreats);
        QVERIFY(!m.manager.hasRunningScans());
        // With nothing running any more, the threats of 6 go before the failure of 5.
        QCOMPARE(m.states.last(), ScanState::ThreatsFound);
        // Closing the card with threats, then the failed one.
        m.manager.model(6)->onCloseScanRequest();
        // Once 6 is gone the failure of 5 is what remains, and closing 5 as well leaves Idle. The
        // order of weight is thus running, threats, failure, idle.
        QCOMPARE(m.states.last(), ScanState::FailedOrAborted);
        QVERIFY(!m.manager.model(6));
        m.manager.model(5)->onCloseScanRequest();
        QCOMPARE(m.states, (QList<ScanState>{ScanState::InProgress, ScanState::ThreatsFound,
                                             ScanState::FailedOrAborted, ScanState::Idle}));
        QVERIFY(m.manager.taskIds().isEmpty());

        // Neutralising moves a task out of the threats.
        m.start(8);
        // The wait for the confirmation still counts as in progress, so going from start to
        // threats gives two signals, not three.
        m.finishWithThreat(8, 41);
        QCOMPARE(m.states.last(), ScanState::ThreatsFound);
        m.manager.onThreatNeutralized(41, ov::EC_OK);
        QCOMPARE(m.states.last(), ScanState::Idle);
        // A state change of a task no longer held changes nothing.
        m.manager.onScanStateChanged(123);
        // Four signals from the first part and three from task 8: InProgress, ThreatsFound and
        // Idle.
        QCOMPARE(m.states.size(), 7);
    }

    void refusalsAndRootScans()
    {
        Manager m;
        QSignalSpy errors(&m.manager, &ScanModelManager::scanRequestError);
        orvtest::LogCapture log;
        // A root scan is known by its serial first, as the task id comes with the answer. The
        // manager keeps the serial until then and moves the mark over to the task.
        m.manager.onRootScanRequestSent(10);
        m.manager.onNewScanningStarted(10, 0, ov::EC_PERMISSION_DENIED);
        // A refusal brings task id 0 and makes no model: the error is passed on, and neither a
        // state nor a new scan is announced.
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).value<ov::ErrorCode>(), ov::EC_PERMISSION_DENIED);
        QVERIFY(m.states.isEmpty());
        QVERIFY(m.announced.isEmpty());
        QVERIFY(!m.manager.hasRootScans());
        QVERIFY(log.contains(QStringLiteral("Start scan error: \"%1\"").arg(m.errors.errorText(ov::EC_PERMISSION_DENIED))));
        // The refused serial is forgotten: were it answered after all, the
        // task would not count as root.
        m.start(3, 10);
        QVERIFY(!m.manager.hasRootScans());

        m.manager.onRootScanRequestSent(11);
        m.start(4, 11);
        // The mark counts while the scan runs and goes when it finishes, without the card having
        // to be closed.
        QVERIFY(m.manager.hasRootScans());
        QVERIFY(log.contains(QStringLiteral("Scan [ 4 ] started")));
        m.finish(4);
        QVERIFY(!m.manager.hasRootScans());

        // A lost link takes the waiting root serials with it.
        m.manager.onRootScanRequestSent(12);
        m.manager.onFileCheckDisconnected();
        m.start(5, 12);
        QVERIFY(!m.manager.hasRootScans());
    }

    void abortAllGivesReplacementIds()
    {
        Manager m;
        // Starts the tasks out of order, 9 then 5 then 7, with 9 as root, to show that the ids
        // given out below follow the task ids and not the order of starting.
        m.manager.onRootScanRequestSent(1);
        m.start(9, 1);
        m.start(5, 2);
        m.start(7, 3);
        // Aborted already (under its own id).
        m.manager.model(7)->abortScan(7);
        QSignalSpy idChanges(&m.manager, &ScanModelManager::scanIdChanged);
        QSignalSpy interrupts(&m.manager, &ScanModelManager::scanInterruptRequest);
        // Kept to prove further down that the same model lives on under its new id and is not
        // replaced by another.
        const ScanningModelPtr five = m.manager.model(5);

        m.manager.onAbortAllScans();
        // Two changes for three tasks: 7 was aborted before and is passed over. The others are
        // taken from the lowest id up while the replacements count down from 4294967295, so 5 gets
        // that one and 9 gets 4294967294.
        QCOMPARE(idChanges.count(), 2);
        QCOMPARE(idChanges.at(0), (QVariantList{qlonglong(5), qlonglong(4294967295)}));
        QCOMPARE(idChanges.at(1), (QVariantList{qlonglong(9), qlonglong(4294967294)}));
        QCOMPARE(interrupts.count(), 2);
        // The interrupts still carry the daemon's ids, since the replacements mean nothing to it.
        QCOMPARE(interrupts.at(0).at(0).toUInt(), 5u);
        QCOMPARE(interrupts.at(1).at(0).toUInt(), 9u);
        // The list is ordered by the current ids, so the aborted tasks have swapped places: 9 now
        // comes before 5.
        QCOMPARE(m.manager.taskIds(), (QList<qlonglong>{7, 4294967294, 4294967295}));
        QCOMPARE(m.manager.model(4294967295), five);
        QCOMPARE(five->taskId(), 4294967295);
        QVERIFY(!m.manager.hasRunningScans());
        // Task 9 was a root scan; the mark goes with the abort, or its old id would count as one
        // for good.
        QVERIFY(!m.manager.hasRootScans());
        QCOMPARE(m.states.last(), ScanState::FailedOrAborted);

        // Old ids route nothing any more.
        m.manager.onScanInfoNotification(Info(5, fc::SCAN_STATE_RUNNING).progress(3, 3, true));
        // A message for id 5 finds no task, so the aborted model keeps its count of 0. This
        // matters because the daemon may go on with the task and report about it.
        QCOMPARE(five->scannedCount(), 0);

        m.manager.onAbortAllScans();
        // A second call finds aborted models only and changes nothing, so it is harmless to abort
        // on more than one occasion.
        QCOMPARE(idChanges.count(), 2);
        // The counter goes on for the program's life.
        m.start(11, 4);
        m.manager.onAbortAllScans();
        // The next id down is 4294967293. Starting over at the top would hand out an id that an
        // aborted card still holds.
        QCOMPARE(idChanges.last(), (QVariantList{qlonglong(11), qlonglong(4294967293)}));
    }

    void threatEventsReachTheirTask()
    {
        Manager m;
        // Adware gets an operation of its own here, so the first report can be told from those
        // that follow the configuration's defaults.
        setGuiConfig(m.config, [](ov::LinuxGUIConfig* gui) {
            gui->set_auto_applying(true);
            gui->set_on_adware(ov::FILE_ACTION_DELETE);
        });
        QSignalSpy reports(&m.manager, &ScanModelManager::detectThreatOpRequest);
        const ScanningModelPtr a = m.start(1);
        const ScanningModelPtr b = m.start(2);

        m.manager.onScanInfoNotification(Info(2, fc::SCAN_STATE_RUNNING)
                                             .threat(70, Report("/x/ad").virus(ov::SE_ADWARE, "Ad"))
                                             .threat(71, Report("/x/z.zip").archive())
                                             .threat(72, Report("/x/v").virus(ov::SE_KNOWN_VIRUS, "V")));
        // Someone else's task.
        m.manager.onScanInfoNotification(Info(99, fc::SCAN_STATE_RUNNING).threat(73, Report("/y")));
        // Task 1 finds 72 again.
        m.manager.onScanInfoNotification(Info(1, fc::SCAN_STATE_RUNNING).threat(72, Report("/x/v")));
        // Three reports of task 2 and one of task 1. Task 99 is not held by the manager, so its
        // threat 73 causes no request.
        QCOMPARE(reports.count(), 4);
        QCOMPARE(reports.at(0).at(0).toUInt(), 2u);
        QCOMPARE(reports.at(0).at(1).toLongLong(), 70);
        // Threat 70 is adware, for which the configuration above asks deletion.
        QCOMPARE(reports.at(0).at(2).value<ov::ThreatOp>(), ov::THREAT_OP_DELETE);
        // An archive is recorded as it is.
        QCOMPARE(reports.at(1).at(2).value<ov::ThreatOp>(), ov::THREAT_OP_REPORT);
        QCOMPARE(reports.at(2).at(2).value<ov::ThreatOp>(),
                 m.config.linuxGUIAutoThreatOp(ov::SE_KNOWN_VIRUS));
        // Threat 72 counts in both tasks: each keeps its own list, and the same id in two of them
        // is no duplicate.
        QCOMPARE(a->threatReportsCount(), 1);
        QCOMPARE(b->threatReportsCount(), 3);

        orvtest::LogCapture log;
        m.manager.onThreatDetected(confirmedThreat(70, 2, "/x/ad"));
        m.manager.onThreatDetected(confirmedThreat(80, 99, "/y"));
        // Found again by task 1; the log names both tasks.
        m.manager.onThreatRecaptured(1, confirmedThreat(72, 2, "/x/v"));
        // Three answers to report requests: the error for 72 counts, EC_OK for 71 is no failure,
        // and task 99 is unknown and ignored.
        m.manager.onThreatDetectOpError(2, 72, ov::EC_DB_COMMON_ERROR);
        m.manager.onThreatDetectOpError(2, 71, ov::EC_OK);
        m.manager.onThreatDetectOpError(99, 73, ov::EC_DB_COMMON_ERROR);
        // Threat 72 failed for task 2 but stays among its three threats, and task 1 has it
        // confirmed; a failure in one task does not touch the other.
        QCOMPARE(b->threatsCount(), 3);
        QCOMPARE(b->failedReportsCount(), 1);
        QCOMPARE(a->threatsCount(), 1);
        QCOMPARE(a->failedReportsCount(), 0);
        // The exact list also shows what is not logged: the threat of the unknown task and the
        // report answered with EC_OK.
        QCOMPARE(scannerLines(log),
                 (QStringList{"Scan [ 2 ]: Threat reported", "Scan [ 1 ]: Threat reported, first found by scan [ 2 ]",
                              "Scan [ 2 ]: Threat report failed"}));

        // A neutralisation goes to every model; each takes its own.
        m.manager.onThreatNeutralized(70, ov::EC_OK);
        QCOMPARE(a->neutralizedCount(), 0);
        QCOMPARE(b->neutralizedCount(), 1);
        // Both tasks hold 72, so a single event raises both counts, even in task 2, whose report
        // request for it had failed.
        m.manager.onThreatNeutralized(72, ov::EC_OK);
        QCOMPARE(a->neutralizedCount(), 1);
        QCOMPARE(b->neutralizedCount(), 2);

        // A model's neutralise request leaves for the threat list.
        QSignalSpy neutralize(&m.manager, &ScanModelManager::taskNeutralizeRequest);
        // Reports are settled one by one, not by kind: 70 is confirmed, 72 failed and 71 open, so
        // the daemon's end leaves the scan waiting for one more.
        m.manager.onScanInfoNotification(Info(2, fc::SCAN_STATE_FINISHED).progress(5, 5, true).result(ov::EC_OK));
        // 71 is not confirmed yet; the failed report stands for 72.
        QCOMPARE(b->state(), ScanningModel::Summarizing);
        m.manager.onThreatDetected(confirmedThreat(71, 2, "/x/z.zip"));
        QCOMPARE(b->state(), ScanningModel::FinishedWithThreats);
        // Only the one confirmed and open is acted on.
        b->onNeutralizeScanRequest(ov::THREAT_OP_DELETE);
        // Threats 70 and 72 are neutralised already, which leaves 71 as the only one in the list.
        QCOMPARE(neutralize.count(), 1);
        const ThreatsList asked = neutralize.at(0).at(0).value<ThreatsList>();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0)->threatId(), 71);
    }

    // A threat report settles once, by its confirmation or by the failure
    // of its report request, in whichever order they come: the daemon may
    // record the detection and fail the action asked with it. The scan never
    // stays summarizing, and never says "completed" with a threat left.
    // Events: D the scan finishes, F the report request fails, C the threat
    // list confirms the threat untouched, X confirms it with its action
    // failed, N the action's failure arrives on its own.
    void eachReportSettlesOnce_data()
    {
        // The log column holds the scanner's lines in order. A line "finished with threats" marks
        // a change of the model's state, so the list also shows which events changed nothing.
        QTest::addColumn<QString>("events");
        QTest::addColumn<ScanningModel::ModelState>("state");
        QTest::addColumn<int>("threats");
        QTest::addColumn<int>("failedReports");
        QTest::addColumn<QStringList>("log");

        const QString failed = QStringLiteral("Scan [ 1 ]: Threat report failed");
        const QString reported = QStringLiteral("Scan [ 1 ]: Threat reported");
        const QString withThreats = QStringLiteral("Scan [ 1 ] finished with threats");
        const QString actionFailed = QStringLiteral("Threat [ 100 ]: neutralize failed");
        using M = ScanningModel;
        // F settles the report and ends the wait as a failure. C takes the failure back and leaves
        // an open threat, N closes it as failed. That is three changes of state, hence three lines
        // about the finished scan.
        QTest::newRow("failure, confirmation, the action's failure")
            << "DFCN" << M::NeutralizationFailed << 1 << 0
            << QStringList{failed, withThreats, reported, withThreats, actionFailed, withThreats};
        // After the confirmation the failed request is logged, but it no longer counts: no finish
        // line follows it, and the failed reports stay at 0.
        QTest::newRow("confirmation, failure, the action's failure")
            << "DCFN" << M::NeutralizationFailed << 1 << 0
            << QStringList{reported, withThreats, failed, actionFailed, withThreats};
        // The confirmation takes away the failed report but brings a failed action, so the state
        // remains what it was and no second finish line appears.
        QTest::newRow("failure, confirmation with the action failed")
            << "DFX" << M::NeutralizationFailed << 1 << 0 << QStringList{failed, withThreats, reported};
        // Nothing is said about the end before D, and by then the report is settled, so the scan
        // does not have to wait.
        QTest::newRow("failure, confirmation, while scanning")
            << "FCD" << M::FinishedWithThreats << 1 << 0 << QStringList{failed, reported, withThreats};
        // Without a confirmation the failed report itself stands for the threat: it counts as one
        // threat and ends the scan as a failure, not as clean.
        QTest::newRow("the report never registered") << "DF" << M::NeutralizationFailed << 1 << 1
                                                     << QStringList{failed, withThreats};
        QTest::newRow("a failure twice") << "DFF" << M::NeutralizationFailed << 1 << 1
                                         << QStringList{failed, withThreats, failed};
    }
    void eachReportSettlesOnce()
    {
        QFETCH(QString, events);
        QFETCH(ScanningModel::ModelState, state);
        QFETCH(int, threats);
        QFETCH(int, failedReports);
        QFETCH(QStringList, log);

        Manager m;
        const ScanningModelPtr model = m.start(1);
        m.manager.onScanInfoNotification(Info(1, fc::SCAN_STATE_RUNNING)
                                             .progress(1, 5, true)
                                             .threat(100, Report("/t/100").virus(ov::SE_KNOWN_VIRUS, "V")));
        // Starts after the scan and its report are in place, so that the captured lines are those
        // of the events alone.
        orvtest::LogCapture capture;
        for (const QChar event : events) {
            switch (event.toLatin1()) {
            case 'D':
                m.finish(1, ov::EC_OK, 5);
                break;
            case 'F':
                m.manager.onThreatDetectOpError(1, 100, ov::EC_IO_ERROR);
                break;
            case 'C':
                m.manager.onThreatDetected(confirmedThreat(100, 1, "/t/100"));
                break;
            case 'X':
                // The event is a quarantine and the error says that it failed, so the item comes
                // confirmed but not neutralised.
                m.manager.onThreatDetected(confirmedThreat(100, 1, "/t/100", ThreatQuarantined, ov::EC_IO_ERROR));
                break;
            case 'N':
                m.manager.onThreatNeutralized(100, ov::EC_IO_ERROR);
                break;
            }
        }
        QCOMPARE(scannerLines(capture), log);
        QCOMPARE(model->state(), state);
        QCOMPARE(model->threatsCount(), threats);
        QCOMPARE(model->failedReportsCount(), failedReports);
        // Still one report, however often it failed or was confirmed.
        QCOMPARE(model->threatReportsCount(), 1);
        // Holds for both end states of the table: to the user, a failed neutralisation is a threat
        // left as much as an untouched one.
        QCOMPARE(m.manager.scanState(), ScanState::ThreatsFound);
    }

    // One scan's events in every order: whatever the order, the scan ends
    // in the truth, never summarizes again once finished, and never says
    // "completed" on the way to a failure. Letters: a, b the reports of
    // threats 100 and 101 (a repeat: the same file reached again); A, B
    // their confirmations (a repeat: a recapture); n, m their neutralisation;
    // x, y their action's failure; f 101's report request failing; D the
    // daemon's end of the scan. A missing letter is an event lost. Orders
    // that cannot happen are left out: the end comes after the reports, a
    // report's failure after the report, a threat's result after the threat
    // list has it (and so after its first confirmation).
    void anyOrderEndsInTheTruth_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<ScanningModel::ModelState>("state");
        QTest::addColumn<int>("neutralized");
        using M = ScanningModel;
        // Threat 100 is reported, confirmed and neutralised twice, and each pair must count once.
        // Threat 101 has nothing but its failed report, which makes the scan a failure.
        QTest::newRow("101 failed, its confirmation lost") << "aabAAnnfD" << M::NeutralizationFailed << 1;
        QTest::newRow("101's action failed twice") << "abAABnyyD" << M::NeutralizationFailed << 1;
        QTest::newRow("both neutralised, 100 twice") << "aAnnbBmD" << M::Completed << 2;
        // The failure of the report and the confirmation can come either way round; in both the
        // neutralised threat must end as a success, with no trace of the failure.
        QTest::newRow("a failed report, confirmed after all") << "abABfmnD" << M::Completed << 2;
        QTest::newRow("both open, reached twice") << "aabbAABD" << M::FinishedWithThreats << 0;
    }
    void anyOrderEndsInTheTruth()
    {
        QFETCH(QString, events);
        QFETCH(ScanningModel::ModelState, state);
        QFETCH(int, neutralized);

        // The lambda returns a copy: its deduced return type drops the reference that get() gives,
        // so the message outlives the temporary Info.
        const auto report = [](qint64 id) {
            return Info(7, fc::SCAN_STATE_RUNNING)
                .progress(1, 10, true)
                .threat(id, Report("/t/" + std::to_string(id)).virus(ov::SE_KNOWN_VIRUS, "V"))
                .get();
        };
        const fc::ScanInfo reportA = report(100);
        const fc::ScanInfo reportB = report(101);
        const fc::ScanInfo finished = Info(7, fc::SCAN_STATE_FINISHED).progress(10, 10, true).result(ov::EC_OK);
        const ThreatPtr confirmedA = confirmedThreat(100, 7, "/t/100");
        const ThreatPtr confirmedB = confirmedThreat(101, 7, "/t/101");

        std::string order = events.toStdString();
        // next_permutation goes through the orders from the sorted one up and stops after the
        // last, so an unsorted start would miss some. Equal letters are not told apart:
        // "aabAAnnfD" has 9 letters with three pairs, which makes 9! / 8 = 45360 orders before the
        // filter.
        std::sort(order.begin(), order.end());
        int orders = 0;
        const auto possible = [](const std::string& order) {
            // True when `then` does not occur; otherwise the first `first` has to come before the
            // first `then`. Repeats may lie anywhere after that, so a late recapture is tried too.
            const auto before = [&](char first, char then) {
                const size_t at = order.find(then);
                return at == std::string::npos || order.find(first) < at;
            };
            const size_t end = order.find('D');
            // No report may follow D. A confirmation before its report is let through: the threat
            // list can be quicker than the scan's own message.
            return order.find_first_of("ab", end) == std::string::npos && before('b', 'f') && before('A', 'n')
                   && before('A', 'x') && before('B', 'm') && before('B', 'y');
        };
        do {
            // In a do-while loop this goes on to the condition, so the next order is still
            // produced.
            if (!possible(order))
                continue;
            ++orders;
            // A new model for each order, as the outcome must not depend on what an earlier one
            // left behind.
            ScanningModel model(7);
            QList<ScanningModel::ModelState> states;
            // Notes the state at the moment of the signal, so the list is the path the model took
            // and not merely its end.
            connect(&model, &ScanningModel::scanStateChanged, &model, [&] { states << model.state(); });
            for (const char event : order) {
                switch (event) {
                case 'a': model.onScanInfoNotification(reportA); break;
                case 'b': model.onScanInfoNotification(reportB); break;
                case 'A': model.addThreat(confirmedA); break;
                case 'B': model.addThreat(confirmedB); break;
                case 'n': model.addNeutralizedThreat(100, ov::EC_OK); break;
                case 'm': model.addNeutralizedThreat(101, ov::EC_OK); break;
                case 'x': model.addNeutralizedThreat(100, ov::EC_IO_ERROR); break;
                case 'y': model.addNeutralizedThreat(101, ov::EC_IO_ERROR); break;
                case 'f': model.addFailedReportThreat(101); break;
                case 'D': model.onScanInfoNotification(finished); break;
                }
            }
            // From the first finished state on, no unfinished one may follow. If the scan never
            // finished, the range is empty and `reopened` is false; the comparison of the end
            // state then catches it.
            const auto finishedAt = std::find_if(states.cbegin(), states.cend(), [](ScanningModel::ModelState s) {
                return s >= ScanningModel::FinishedWithThreats;
            });
            const bool reopened = std::any_of(finishedAt, states.cend(), [](ScanningModel::ModelState s) {
                return s < ScanningModel::FinishedWithThreats;
            });
            // Looks at the rows that do not end in Completed; the others may pass through that
            // state on their way.
            const bool falseCompletion = state != ScanningModel::Completed && states.contains(ScanningModel::Completed);
            const QString seen = QStringLiteral("%1: state %2, %3 threats, %4 neutralised, %5 reopened, %6 completed")
                                     .arg(QString::fromStdString(order))
                                     .arg(model.state())
                                     .arg(model.threatsCount())
                                     .arg(model.neutralizedCount())
                                     .arg(reopened)
                                     .arg(states.contains(ScanningModel::Completed));
            const bool truth = model.state() == state && model.threatsCount() == 2 && model.threats().size() == 2
                               && model.neutralizedCount() == neutralized && !reopened && !falseCompletion;
            // One message for the first order that fails, not thousands.
            QVERIFY2(truth, qPrintable(seen));
        } while (std::next_permutation(order.begin(), order.end()));
        // Guards the filter: if it turned down nearly everything, the loop would pass without
        // having tested much.
        QVERIFY(orders > 100);
    }

    // A report the threat list never confirms: the finished scan waits while
    // news comes, then ends with what it knows, closable, and names the
    // threat it never saw confirmed. What comes later counts without
    // reopening the scan; a threat it never reported is not its own.
    void anUnconfirmedReportIsGivenUp()
    {
        using namespace std::chrono_literals;
        Manager m;
        const ScanningModelPtr model = m.start(7);
        QCOMPARE(model->confirmationWait(), ScanningModel::kConfirmationWait);
        // Shortened before the finishing message, since that is what starts the wait; the default
        // has just been checked.
        model->setConfirmationWait(300ms);
        m.manager.onScanInfoNotification(Info(7, fc::SCAN_STATE_FINISHED)
                                             .progress(10, 10, true)
                                             .threat(100, Report("/t/100").virus(ov::SE_KNOWN_VIRUS, "V"))
                                             .threat(101, Report("/t/101").virus(ov::SE_KNOWN_VIRUS, "V"))
                                             .result(ov::EC_OK));
        orvtest::LogCapture log;
        QElapsedTimer quiet;
        m.manager.onThreatDetected(confirmedThreat(100, 7, "/t/100", ThreatQuarantined));
        // Started after the confirmation, which is news and so begins the wait anew. Counting from
        // the finishing message would not show whether it did.
        quiet.start();
        QCOMPARE(model->state(), ScanningModel::Summarizing);
        // The macro runs the event loop while it waits, which the model's timer needs in order to
        // fire.
        QTRY_COMPARE_WITH_TIMEOUT(model->state(), ScanningModel::NeutralizationFailed, 10000);
        // Not before the wait after the last news (a coarse timer may fire
        // a little early).
        QVERIFY2(quiet.elapsed() >= 270, qPrintable(QString::number(quiet.elapsed())));
        QCOMPARE(model->threatsCount(), 2);
        // Threat 100 came already quarantined and counts as neutralised; 101 was given up but
        // still counts as a threat, which is why the scan does not end as completed.
        QCOMPARE(model->neutralizedCount(), 1);
        QVERIFY(log.contains(
            QStringLiteral("Scan [ 7 ]: threat 101 was never confirmed by the threat list; the scan ends without it")));
        QVERIFY(!log.contains(QStringLiteral("threat 100 was never confirmed")));
        QCOMPARE(m.manager.scanState(), ScanState::ThreatsFound);

        // The confirmation after all: it can be acted on.
        m.manager.onThreatDetected(confirmedThreat(101, 7, "/t/101"));
        // The confirmed threat is open, so the state goes from failed back to threats left. Both
        // are finished states, so the scan does not reopen.
        QCOMPARE(model->state(), ScanningModel::FinishedWithThreats);
        QCOMPARE(model->actionableThreats().size(), 1);
        // Found again, by this scan and as another's: one threat each; and
        // threats it never reported.
        QSignalSpy states(model.data(), &ScanningModel::scanStateChanged);
        m.manager.onThreatRecaptured(7, confirmedThreat(100, 7, "/t/100"));
        m.manager.onThreatRecaptured(7, confirmedThreat(101, 7, "/t/101"));
        m.manager.onThreatDetected(confirmedThreat(555, 7, "/t/555"));
        m.manager.onThreatRecaptured(7, confirmedThreat(556, 3, "/t/556"));
        m.manager.onThreatNeutralized(555, ov::EC_OK);
        // The recaptures are of known ids and 555 and 556 were never in a report of this scan, so
        // neither counts nor state move. Naming task 7 in the threat is not enough to make 555 its
        // own.
        QCOMPARE(model->threatsCount(), 2);
        QCOMPARE(model->neutralizedCount(), 1);
        QCOMPARE(states.count(), 0);
        m.manager.onThreatNeutralized(101, ov::EC_OK);
        QCOMPARE(model->state(), ScanningModel::Completed);
        QCOMPARE(model->neutralizedCount(), 2);
    }

    // A neutralisation whose results do not come (the threat list gave up
    // on a history row not committed yet): the scan waits while news comes,
    // then ends with what it knows, closable, and names each threat it gave
    // up on. A late result still counts, as for any finished scan.
    void aNeutralisationWithoutResultsIsGivenUp_data()
    {
        // The second row shows that a result in time is kept and that the giving up is done threat
        // by threat.
        QTest::addColumn<int>("threats");
        QTest::addColumn<int>("inTime"); // results that come before the wait ends
        QTest::newRow("1, no result") << 1 << 0;
        QTest::newRow("3, one result") << 3 << 1;
    }
    void aNeutralisationWithoutResultsIsGivenUp()
    {
        using namespace std::chrono_literals;
        QFETCH(int, threats);
        QFETCH(int, inTime);
        Manager m;
        const ScanningModelPtr model = m.start(7);
        model->setConfirmationWait(300ms);
        // Kept in a variable so that the loop can add as many reports as the row asks for;
        // result() further down returns the same object.
        Info info(7, fc::SCAN_STATE_FINISHED);
        info.progress(10, 10, true);
        for (int id = 100; id < 100 + threats; ++id)
            info.threat(id, Report("/t/" + std::to_string(id)).virus(ov::SE_KNOWN_VIRUS, "V"));
        m.manager.onScanInfoNotification(info.result(ov::EC_OK));
        for (int id = 100; id < 100 + threats; ++id)
            m.manager.onThreatDetected(confirmedThreat(id, 7, "/t/" + std::to_string(id)));
        // The confirmations ended the first wait, so what is timed below is the wait for results
        // alone.
        QCOMPARE(model->state(), ScanningModel::FinishedWithThreats);

        orvtest::LogCapture log;
        model->onNeutralizeScanRequest(ov::THREAT_OP_DELETE);
        QCOMPARE(model->state(), ScanningModel::Neutralizing);
        QElapsedTimer quiet;
        for (int id = 100; id < 100 + inTime; ++id)
            m.manager.onThreatNeutralized(id, ov::EC_OK);
        // Started after the results that come in time, as each of them begins the wait anew.
        quiet.start();
        QTRY_COMPARE_WITH_TIMEOUT(model->state(), ScanningModel::NeutralizationFailed, 10000);
        // Not before the wait after the last news (a coarse timer may fire
        // a little early).
        QVERIFY2(quiet.elapsed() >= 270, qPrintable(QString::number(quiet.elapsed())));
        QCOMPARE(model->threatsCount(), threats);
        QCOMPARE(model->neutralizedCount(), inTime);
        // A missing result is not counted as a failure although the state is NeutralizationFailed:
        // nobody said that the action failed, and it may yet turn out well.
        QCOMPARE(model->failedNeutralizationsCount(), 0);
        // Each threat has to have its line exactly when its result is missing. With three threats
        // and one result, 100 has none while 101 and 102 are named.
        for (int id = 100; id < 100 + threats; ++id) {
            const QString line =
                QStringLiteral("Scan [ 7 ]: threat %1 got no result of its neutralisation; the scan ends without it")
                    .arg(id);
            QVERIFY2(log.contains(line) == (id >= 100 + inTime), qPrintable(line));
        }
        QCOMPARE(m.manager.scanState(), ScanState::ThreatsFound);

        // The rows after all.
        for (int id = 100 + inTime; id < 100 + threats; ++id)
            m.manager.onThreatNeutralized(id, ov::EC_OK);
        // The last late result makes the scan complete, so giving up closes the wait but not the
        // account.
        QCOMPARE(model->state(), ScanningModel::Completed);
        QCOMPARE(model->neutralizedCount(), threats);
        QCOMPARE(m.manager.scanState(), ScanState::Idle);
    }

    void actionWithoutResultEndsTheWait()
    {
        // Three threats meet three fates in one round: 100 gets its result, 101 is answered
        // without one and gets it later, 102 is answered without one and is taken up again in a
        // second round.
        Manager m;
        const ScanningModelPtr model = m.start(7);
        Info info(7, fc::SCAN_STATE_FINISHED);
        info.progress(10, 10, true);
        for (const int id : {100, 101, 102})
            info.threat(id, Report("/t/" + std::to_string(id)).virus(ov::SE_KNOWN_VIRUS, "V"));
        m.manager.onScanInfoNotification(info.result(ov::EC_OK));
        for (const int id : {100, 101, 102})
            m.manager.onThreatDetected(confirmedThreat(id, 7, "/t/" + std::to_string(id)));
        QCOMPARE(model->state(), ScanningModel::FinishedWithThreats);
        // Outside a round nobody waits.
        m.manager.onThreatOpWithoutResult(100);
        QCOMPARE(model->state(), ScanningModel::FinishedWithThreats);

        model->onNeutralizeScanRequest(ov::THREAT_OP_DELETE);
        QCOMPARE(model->state(), ScanningModel::Neutralizing);
        m.manager.onThreatNeutralized(100, ov::EC_OK);
        // Ends the wait for 101. The repeat and the unknown 999 must take nothing off what is
        // still awaited; a plain countdown would reach zero here and forget 102.
        m.manager.onThreatOpWithoutResult(101);
        m.manager.onThreatOpWithoutResult(101);
        m.manager.onThreatOpWithoutResult(999);
        // 102 is still awaited.
        QCOMPARE(model->state(), ScanningModel::Neutralizing);
        // A result after all counts once.
        m.manager.onThreatNeutralized(101, ov::EC_OK);
        // Threats 100 and 101. The late result adds to the count without ending the round, which
        // still waits for 102.
        QCOMPARE(model->neutralizedCount(), 2);
        QCOMPARE(model->state(), ScanningModel::Neutralizing);
        // Nothing done for the last one: the card waits no more and offers
        // Neutralize again; nothing failed.
        m.manager.onThreatOpWithoutResult(102);
        // An answer without a result leaves 102 open and not failed, so the scan returns to the
        // state from before the round.
        QCOMPARE(model->state(), ScanningModel::FinishedWithThreats);
        QCOMPARE(model->failedNeutralizationsCount(), 0);
        QCOMPARE(m.manager.scanState(), ScanState::ThreatsFound);
        // The next round waits for it again.
        model->onNeutralizeScanRequest(ov::THREAT_OP_DELETE);
        // The round waits for 102 alone, as the other two are neutralised; its result therefore
        // completes the scan.
        QCOMPARE(model->state(), ScanningModel::Neutralizing);
        m.manager.onThreatNeutralized(102, ov::EC_OK);
        QCOMPARE(model->state(), ScanningModel::Completed);
    }

    void noInterruptWaitsForTheLink()
    {
        Manager m;
        const ScanningModelPtr model = m.start(21);
        QSignalSpy interrupts(&m.manager, &ScanModelManager::scanInterruptRequest);
        model->onInterruptScanRequest();
        // The count with the link up, against which the unchanged counts below are read.
        QCOMPARE(interrupts.count(), 1);

        orvtest::LogCapture log;
        // The loss aborts by itself, whatever the threat list does; the
        // abort's interrupt is dropped, and so is a Stop while it is down.
        m.manager.onFileCheckDisconnected();
        QVERIFY(model->isAborted());
        QCOMPARE(model->taskId(), 4294967295);
        // The abort of a running scan asks for an interrupt too, so the count would be 2 if the
        // manager passed it on. For that it has to know the link is down before it aborts.
        QCOMPARE(interrupts.count(), 1);
        model->onInterruptScanRequest();
        QCOMPARE(interrupts.count(), 1);
        // A restarted daemon numbers its tasks anew: task 21 may be another
        // program's scan by now, and nothing goes to it.
        m.manager.onFileCheckConnected();
        // Nothing was kept back to be sent on return: a dropped interrupt is gone for good.
        QCOMPARE(interrupts.count(), 1);
        // The line names the daemon's id 21 and not the replacement, so it can be matched with the
        // earlier lines about the scan.
        QVERIFY(log.contains(QStringLiteral("Scan [ 21 ]: the scanner is not connected; the interrupt is dropped")));

        // Up again, a scan is stopped as usual.
        const ScanningModelPtr next = m.start(22);
        next->onInterruptScanRequest();
        QCOMPARE(interrupts.count(), 2);
        // The interrupt is for the new scan and not for the aborted 21, which the manager still
        // holds under its replacement id.
        QCOMPARE(interrupts.last().at(0).toUInt(), 22u);
    }
};

// Creates a QCoreApplication, which needs no display but has the event loop on which the timed
// waits depend.
QTEST_GUILESS_MAIN(tst_ScanModel)
#include "tst_scanmodel.moc"
