// The component models as state tables: the file monitor (start flag ×
// loaded state × exit code × exit time, the answers and the reset order),
// the web monitor (state rules, error precedence, 64-bit counters), the
// updater (both state numbers, progress by stage, attempt ids, 64-bit
// times) and central protection (mode × log × station × exit code, with the
// number of announcements).
#include "components/corvelmodel.h"
#include "components/cxmodel.h"
#include "components/gatedmodel.h"
#include "components/updatermodel.h"
#include "tests/support/logcapture.h"

#include "gated_appinfo.pb.h"
#include "linux_corvel_appinfo.pb.h"
#include "linux_firewall_appinfo.pb.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <optional>

using OptCode = std::optional<ov::ErrorCode>;
// Qt Test stores column values in QVariant, so a type used with addColumn and QFETCH must be known
// to the meta-type system. The macro specialises a Qt template and therefore has to stand at
// global scope, before the anonymous namespace and before the first use.
Q_DECLARE_METATYPE(OptCode)
Q_DECLARE_METATYPE(ov::AppInfo)
Q_DECLARE_METATYPE(ov::UpdateInfo)

namespace {

// The marker is negative because corvelReport takes values from 0 upwards as real LinuxCorvelState
// numbers; a marker of 0 or more would be written into the message as a state.
constexpr int kUnset = -1;

// Exit code and exit time are set independently, because the models look at their presence
// separately: a code without a time stands for a component that reported a failure but is still
// there. Passing EC_OK is not the same as passing nothing, since the field is then present.
ov::AppInfo report(ov::Application app, OptCode exitCode = std::nullopt, bool exited = false)
{
    ov::AppInfo info;
    info.set_app(app);
    info.set_pid(42);
    if (exitCode)
        info.set_exit_code(*exitCode);
    if (exited)
        info.set_exit_time(1700000000);
    return info;
}

// A file monitor report; `loaded` kUnset: no extension, -2: the extension
// without its state, else the LinuxCorvelState.
ov::AppInfo corvelReport(int loaded, OptCode exitCode, bool exited)
{
    ov::AppInfo info = report(ov::APP_LINUX_CORVEL, exitCode, exited);
    if (loaded != kUnset) {
        // MutableExtension alone makes the extension present, so -2 yields a report that has the
        // extension but no state in it, while kUnset never gets here.
        ov::LinuxCorvelAppInfo* corvel = info.MutableExtension(ov::linux_corvel_info);
        if (loaded >= 0)
            corvel->set_state(ov::LinuxCorvelState(loaded));
    }
    return info;
}

// Neither an exit code nor an exit time is set, but there is a configuration revision. The web
// monitor rows that expect both components up (state 0 with divert on, 4 with it off) build on
// this and not on a bare report().
ov::AppInfo running(ov::Application app)
{
    ov::AppInfo info = report(app);
    info.set_config_revision(3);
    return info;
}

// Takes the report by value, so one base report can serve several rows unchanged. It does not look
// at the app field: the rows that put the checker's parts into a firewall report depend on that.
// The order scan, ovs, maild is also the order in which errorCode() is expected to search them.
ov::AppInfo withGatedParts(ov::AppInfo info, ov::ErrorCode scan, ov::ErrorCode ovs, ov::ErrorCode maild)
{
    ov::GateDAppInfo* parts = info.MutableExtension(ov::gated_info);
    parts->set_scan_state(scan);
    parts->set_ovs_state(ovs);
    parts->set_maild_state(maild);
    return info;
}

// The firewall's own opinion of the checker, kept apart from the checker's report. As with
// withGatedParts, the app is not checked, so that a row can attach it to the wrong component and
// expect it to be ignored.
ov::AppInfo withFirewallView(ov::AppInfo info, ov::ErrorCode code)
{
    info.MutableExtension(ov::firewall_info)->set_gated_state(code);
    return info;
}

// Sets the one field whose absence the "not initialised" row uses to get state 8. Its value picks
// the family of state numbers: 0 to 3 for true, mostly 4 to 7 for false.
ov::UpdateInfo updateInfo(bool global)
{
    ov::UpdateInfo info;
    info.set_use_global_system(global);
    return info;
}

// Fills every field of the attempt, because one with only its id is expected to make the whole
// report count as not initialised. The originator matters as much as the code: a failure of the
// GUI's own attempt and one of another application lead to different state() values.
void setAttempt(ov::UpdateInfo* info, ov::ErrorCode code, ov::Application originator, quint32 id = 7)
{
    ov::UpdateResult* attempt = info->mutable_last_attempt();
    attempt->set_attempt_id(id);
    attempt->set_time(1700000000);
    attempt->set_exit_code(code);
    attempt->set_originator(originator);
}

// The returned pointer leads into *info, which owns the message. It lets the caller add the check
// or download part, and it is good only as long as info lives and keeps its progress.
ov::UpdateProgress* setProgress(ov::UpdateInfo* info, ov::UpdateProgress::Stage stage)
{
    ov::UpdateProgress* progress = info->mutable_progress();
    progress->set_stage(stage);
    progress->set_attempt_id(7);
    progress->set_originator(ov::APP_LINUX_GUI);
    return progress;
}

// Leaves the entry without any connection status, so that the caller decides which single one it
// carries.
ov::CXLog logEntry(const char* endpoint)
{
    ov::CXLog entry;
    entry.set_time(1700000000);
    entry.set_endpoint(endpoint);
    return entry;
}

// Counts the emissions of a signal that carries a schema type (no meta type
// needed) and keeps the last argument.
template <typename Sender, typename Arg>
struct Recorder
{
    int count = 0;
    Arg last{};
    template <typename Signal>
    Recorder(Sender* sender, Signal signal)
    {
        // The connection has no context object, so it lasts as long as the sender and keeps this
        // recorder's address. A recorder must therefore not be copied or moved, and the sender
        // must not emit once the recorder is gone; the tests declare it after the model it listens
        // to.
        QObject::connect(sender, signal, [this](Arg value) {
            ++count;
            last = value;
        });
    }
};

} // namespace

// Qt Test runs each private slot as a test and finds its rows through the slot of the same name
// with _data appended, so the two must be renamed together. Each test builds its own models, which
// makes the order of the slots irrelevant.
class tst_ComponentModels : public QObject
{
    Q_OBJECT

private slots:
    void corvelComputeState_data();
    void corvelComputeState();
    void corvelAnswers_data();
    void corvelAnswers();
    void corvelFailingStartInErrorKeepsStateAndTakesTheCode();
    void corvelResetOrder();
    void corvelThreatCounters();
    void corvelLoadAverageAndRequests();
    void corvelLogLines();

    void gatedComputeState_data();
    void gatedComputeState();
    void gatedErrorCode_data();
    void gatedErrorCode();
    void gatedStopAnswerPassesThroughError();
    void gatedConfigurationMovesStateTwice();
    void gatedCountersAre64Bit();
    void gatedResetAndCertificate();

    void updaterStates_data();
    void updaterStates();
    void updaterProgress_data();
    void updaterProgress();
    void updaterDownloadFigures();
    void updaterAttemptIds();
    void updaterLocalErrors();
    void updaterTimesAre64Bit_data();
    void updaterTimesAre64Bit();
    void updaterResetIsSilent();

    void cxAgentReports_data();
    void cxAgentReports();
    void cxCentralProtectionTurns();
    void cxStationAndCertificates();
    void cxRequestsAndAnswers();
    void cxResetKeepsServerAndStation();
};

// --- file monitor -----------------------------------------------------------

void tst_ComponentModels::corvelComputeState_data()
{
    // The expected numbers read as follows: 0 is running, 1 stopped, 2 error, 3 flag on but
    // monitor not loaded yet, 4 flag off but monitor still loaded. The rows go by precedence: a
    // loaded monitor is decided by the flag, and only an unloaded one by the exit code and exit
    // time.
    QTest::addColumn<bool>("start");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<OptCode>("exitCode");
    QTest::addColumn<bool>("exited");
    QTest::addColumn<int>("state");

    const OptCode none;
    const OptCode ok = ov::EC_OK;
    const OptCode io = ov::EC_IO_ERROR;
    // Loaded: the flag alone decides, even with a failing exit code.
    QTest::newRow("on, fanotify") << true << int(ov::LCS_FANOTIFY) << none << false << 0;
    QTest::newRow("on, lkm, failed exit") << true << int(ov::LCS_LKM) << io << true << 0;
    QTest::newRow("off, lkm") << false << int(ov::LCS_LKM) << none << false << 4;
    QTest::newRow("off, fanotify, exited") << false << int(ov::LCS_FANOTIFY) << ok << true << 4;
    // Not loaded, flag on.
    QTest::newRow("on, empty report") << true << kUnset << none << false << 3;
    // LCS_LOADING does not count as loaded, and EC_OK is not a failure, so the monitor is still
    // awaited: 3 and not 0 or 2.
    QTest::newRow("on, loading, ok exit") << true << int(ov::LCS_LOADING) << ok << false << 3;
    QTest::newRow("on, extension without state") << true << -2 << none << false << 3;
    QTest::newRow("on, failed exit") << true << kUnset << io << false << 2;
    QTest::newRow("on, failed exit, exited") << true << int(ov::LCS_LOADING) << io << true << 2;
    // Not loaded, flag off.
    QTest::newRow("off, empty report") << false << kUnset << none << false << 1;
    // With the flag off, the exit time decides what a failing code means. Having exited is what
    // was wanted, so the code is ignored and the state is 1; without an exit time, as in the next
    // row, the same code gives 2. With the flag on, the exit time makes no difference.
    QTest::newRow("off, exited with failure") << false << kUnset << io << true << 1;
    QTest::newRow("off, failed exit, still there") << false << kUnset << io << false << 2;
    QTest::newRow("off, ok exit") << false << int(ov::LCS_LOADING) << ok << false << 1;
    QTest::newRow("off, exited without code") << false << kUnset << none << true << 1;
}

// Checks the pure function first and then the slots that feed it, so a difference points at the
// stored inputs and not at the rule. A row that expects state 2 must carry an exit code, because
// the last check dereferences it. That check also covers rows without an error state: "on, lkm,
// failed exit" expects state 0 together with EC_IO_ERROR.
void tst_ComponentModels::corvelComputeState()
{
    QFETCH(bool, start);
    QFETCH(int, loaded);
    QFETCH(OptCode, exitCode);
    QFETCH(bool, exited);
    QFETCH(int, state);

    const ov::AppInfo info = corvelReport(loaded, exitCode, exited);
    QCOMPARE(CorvelModel::computeState(start, info), state);

    // The same through the slots, in both orders of arrival.
    CorvelModel flagFirst;
    flagFirst.setStart(start);
    flagFirst.appInfoReceived(info);
    QCOMPARE(flagFirst.state(), state);
    CorvelModel reportFirst;
    reportFirst.appInfoReceived(info);
    reportFirst.setStart(start);
    QCOMPARE(reportFirst.state(), state);
    // An error state shows the report's exit code.
    QCOMPARE(int(reportFirst.lastError()), state == 2 ? int(*exitCode) : int(exitCode.value_or(ov::EC_OK)));
}

// The exited column only adds an exit time to the report the model already holds; the extension
// still says loaded. It matters for a stop and not for a start: a refused start ends in 2 either
// way, while an answered stop may conclude from the exit time that the monitor is down.
void tst_ComponentModels::corvelAnswers_data()
{
    QTest::addColumn<bool>("stop");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("exited");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("stateChanges");
    QTest::addColumn<int>("lastError");

    // From state 0 (running: flag on, monitor loaded).
    QTest::newRow("start ok") << false << 0 << false << 0 << 0 << 0;
    QTest::newRow("start refused") << false << 22 << false << 2 << 1 << 22;
    QTest::newRow("start refused, exited") << false << 22 << true << 2 << 1 << 22;
    // An accepted stop is no proof that the monitor is gone. Without an exit time in the stored
    // report the state stays 0 and nothing is announced; with one, in the next row, the answer
    // itself moves the state to 1.
    QTest::newRow("stop ok") << true << 0 << false << 0 << 0 << 0;
    QTest::newRow("stop ok, exited") << true << 0 << true << 1 << 1 << 0;
    QTest::newRow("stop refused") << true << 9 << false << 2 << 1 << 9;
    // Through state 2 to 1: two announcements, and the code is gone.
    QTest::newRow("stop refused, exited") << true << 9 << true << 1 << 2 << 0;
}

void tst_ComponentModels::corvelAnswers()
{
    QFETCH(bool, stop);
    QFETCH(int, code);
    QFETCH(bool, exited);
    QFETCH(int, state);
    QFETCH(int, stateChanges);
    QFETCH(int, lastError);

    CorvelModel model;
    model.setStart(true);
    model.appInfoReceived(corvelReport(ov::LCS_FANOTIFY, std::nullopt, exited));
    QCOMPARE(model.state(), 0);

    // The spies are attached after the setup, so that the state changes on the way to 0 are not
    // counted in the expected figures.
    QSignalSpy changed(&model, &CorvelModel::stateChanged);
    QSignalSpy answered(&model, &CorvelModel::requestAnswered);
    if (stop)
        model.stopResponse(ov::ErrorCode(code));
    else
        model.startResponse(ov::ErrorCode(code));
    QCOMPARE(model.state(), state);
    QCOMPARE(changed.count(), stateChanges);
    QCOMPARE(int(model.lastError()), lastError);
    // Every answer is announced, also one that moves nothing.
    QCOMPARE(answered.count(), 1);
}

void tst_ComponentModels::corvelFailingStartInErrorKeepsStateAndTakesTheCode()
{
    CorvelModel model;
    model.startResponse(ov::EC_IO_ERROR);
    QCOMPARE(model.state(), 2);
    // Attached after the first refusal, which did change the state to 2. From here a second
    // refusal replaces the code but must not announce a state that is already shown; the one
    // change counted at the end comes from the flag.
    QSignalSpy changed(&model, &CorvelModel::stateChanged);
    model.startResponse(ov::EC_NOT_READY);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(model.lastError(), ov::EC_NOT_READY);

    // A later report that computes another state clears the stored code.
    model.setStart(true);
    // No report was ever received, so the flag alone moves the state: on with an empty report
    // computes 3, which differs from 2, and leaving the error state drops EC_NOT_READY.
    QCOMPARE(model.state(), 3);
    QCOMPARE(model.lastError(), ov::EC_OK);
    QCOMPARE(changed.count(), 1);
}

void tst_ComponentModels::corvelResetOrder()
{
    CorvelModel model;
    model.setStart(true);
    model.appInfoReceived(corvelReport(ov::LCS_LKM, std::nullopt, false));
    model.onThreatDetected(1);
    model.onThreatNeutralized(1, ov::EC_OK);
    model.onLoadAverageReceived(12.5);
    QCOMPARE(model.state(), 0);

    QSignalSpy counters(&model, &CorvelModel::threatsCountersChanged);
    QSignalSpy load(&model, &CorvelModel::loadAverageChanged);
    // The observer copies what the model returns at the moment of the signal, since the order
    // inside reset() cannot be seen afterwards. The order expected is: clear the rate to -1, set
    // and announce state 1, and only then drop the flag.
    bool flagSeen = false;
    int stateSeen = -1;
    double loadSeen = 0;
    connect(&model, &CorvelModel::stateChanged, this, [&] {
        flagSeen = model.startFlag();
        stateSeen = model.state();
        loadSeen = model.loadAverage();
    });
    model.reset();
    // Observers of the state change still see the old flag, and the rate
    // already cleared.
    QCOMPARE(stateSeen, 1);
    QVERIFY(flagSeen);
    QCOMPARE(loadSeen, -1.0);
    // Counters and rate are cleared without a word.
    QCOMPARE(counters.count(), 0);
    QCOMPARE(load.count(), 0);
    QCOMPARE(model.threatsCount(), 0);
    QCOMPARE(model.neutralizedCount(), 0);
    QVERIFY(!model.startFlag());
    // The state announced by reset() must agree with what the rule yields from the cleared inputs.
    // Otherwise the next recomputation would move the state although nothing new had arrived.
    QCOMPARE(CorvelModel::computeState(model.startFlag(), ov::AppInfo()), 1);

    // Already stopped: nothing at all.
    QSignalSpy changed(&model, &CorvelModel::stateChanged);
    model.reset();
    QCOMPARE(changed.count(), 0);
}

// Detections are counted by distinct id, neutralisations by event, provided the id was detected
// before and the code is EC_OK. Ids 5, 5 and 6 give two threats; two successes for id 5 give two
// neutralised, although 6 never was. The signal carries both figures, so either change sends the
// pair.
void tst_ComponentModels::corvelThreatCounters()
{
    CorvelModel model;
    QSignalSpy counters(&model, &CorvelModel::threatsCountersChanged);
    model.onThreatDetected(5);
    model.onThreatDetected(5); // known: nothing
    model.onThreatDetected(6);
    QCOMPARE(counters.count(), 2);
    QCOMPARE(counters.last(), QVariantList({2, 0}));

    model.onThreatNeutralized(99, ov::EC_OK);        // not detected by the monitor
    model.onThreatNeutralized(5, ov::EC_IO_ERROR); // failed
    QCOMPARE(counters.count(), 2);
    model.onThreatNeutralized(5, ov::EC_OK);
    model.onThreatNeutralized(5, ov::EC_OK); // counted twice
    QCOMPARE(counters.count(), 4);
    QCOMPARE(counters.last(), QVariantList({2, 2}));

    // Unlike reset(), which clears the counters silently, this call announces the zeros, hence the
    // fifth signal.
    model.resetCounters();
    QCOMPARE(counters.count(), 5);
    QCOMPARE(counters.last(), QVariantList({0, 0}));
    QCOMPARE(model.threatsCount(), 0);
}

void tst_ComponentModels::corvelLoadAverageAndRequests()
{
    CorvelModel model;
    QSignalSpy load(&model, &CorvelModel::loadAverageChanged);
    // The value -1 is also what reset() leaves behind. Each received rate is announced without
    // comparing it with the last one, so the same value twice gives two signals.
    model.onLoadAverageReceived(-1.0);
    model.onLoadAverageReceived(-1.0);
    QCOMPARE(load.count(), 2);
    QCOMPARE(model.loadAverage(), -1.0);

    QSignalSpy on(&model, &CorvelModel::onRequest);
    QSignalSpy off(&model, &CorvelModel::offRequest);
    QSignalSpy changed(&model, &CorvelModel::stateChanged);
    // A request is only passed on as a signal. It is not compared with the current state or with
    // the request before, so the repeated off is sent again, and the state waits for an answer, a
    // flag or a report.
    model.requestSwitch(true);
    model.requestSwitch(false);
    model.requestSwitch(false);
    QCOMPARE(on.count(), 1);
    QCOMPARE(off.count(), 2);
    QCOMPARE(changed.count(), 0);
}

void tst_ComponentModels::corvelLogLines()
{
    orvtest::LogCapture log;
    CorvelModel model;
    model.setStart(true);
    model.startResponse(ov::EC_IO_ERROR);
    // The lines are matched as text, with the category in front and the two spaces after "start:",
    // so a reworded log message fails here. The number 22 is the EC_IO_ERROR passed in, and state
    // 3 comes from setting the flag while there is no report.
    const QString lines = log.joined();
    QVERIFY2(lines.contains(QStringLiteral("CONFIG_BANK: Corvel config: start:  true")), qPrintable(lines));
    QVERIFY2(lines.contains(QStringLiteral("CORVEL: Corvel model state changed: 3")), qPrintable(lines));
    QVERIFY2(lines.contains(QStringLiteral("CORVEL: Start response received: 22")), qPrintable(lines));
}

// --- web monitor ------------------------------------------------------------

void tst_ComponentModels::gatedComputeState_data()
{
    // The rows follow the precedence of the rule: manual mode gives 5 whatever else is reported,
    // then a failure gives 2 whether divert is on or off. Only after that does divert choose
    // between 0 or 3 when on, and 4 or 1 when off, depending on the two components.
    QTest::addColumn<bool>("manual");
    QTest::addColumn<bool>("divert");
    QTest::addColumn<ov::AppInfo>("firewall");
    QTest::addColumn<ov::AppInfo>("gated");
    QTest::addColumn<int>("state");

    const ov::AppInfo none;
    const ov::AppInfo fwRun = running(ov::APP_LINUX_FIREWALL);
    const ov::AppInfo gdRun = running(ov::APP_GATED);
    const ov::AppInfo fwExited = report(ov::APP_LINUX_FIREWALL, ov::EC_OK, true);
    const ov::AppInfo gdExited = report(ov::APP_GATED, ov::EC_OK, true);
    const ov::AppInfo gdFailed = report(ov::APP_GATED, ov::EC_IO_ERROR);

    QTest::newRow("manual beats a failure") << true << true << fwRun << gdFailed << 5;
    QTest::newRow("manual, divert off") << true << false << none << none << 5;
    QTest::newRow("divert on, no report") << false << true << none << none << 3;
    QTest::newRow("divert on, both running") << false << true << fwRun << gdRun << 0;
    QTest::newRow("divert off, both running") << false << false << fwRun << gdRun << 4;
    QTest::newRow("divert off, both exited") << false << false << fwExited << gdExited << 1;
    // Two clean exits are not a failure, but divert still asks for the web monitor, so it is being
    // waited for (3). The same reports with divert off, one row up, mean stopped (1).
    QTest::newRow("divert on, both exited") << false << true << fwExited << gdExited << 3;
    // One exited component is enough for 1 instead of 4. The other report here has just an app and
    // a pid, not even a configuration revision.
    QTest::newRow("divert off, one exited") << false << false << fwExited << report(ov::APP_GATED) << 1;
    QTest::newRow("failed checker") << false << true << fwRun << gdFailed << 2;
    QTest::newRow("failed checker, divert off") << false << false << none << gdFailed << 2;
    // EC_UNKNOWN_STATE in a part is skipped, neither counted as a failure nor ending the search:
    // scan is unknown, the search goes on to ovs, and its EC_IO_ERROR gives 2. With all three
    // unknown, as in the next row, no failure is found and the state is 0.
    QTest::newRow("checker's part unknown then failing")
        << false << true << fwRun << withGatedParts(gdRun, ov::EC_UNKNOWN_STATE, ov::EC_IO_ERROR, ov::EC_OK) << 2;
    QTest::newRow("checker's parts unknown")
        << false << true << fwRun
        << withGatedParts(gdRun, ov::EC_UNKNOWN_STATE, ov::EC_UNKNOWN_STATE, ov::EC_UNKNOWN_STATE) << 0;
    QTest::newRow("firewall sees the checker unknown")
        << false << true << withFirewallView(fwRun, ov::EC_UNKNOWN_STATE) << gdRun << 0;
    // Both components report themselves as running, yet the firewall's view of the checker is
    // enough for an error. EC_NOT_READY counts there, whereas EC_UNKNOWN_STATE in the row above
    // does not.
    QTest::newRow("firewall sees the checker not ready")
        << false << true << withFirewallView(fwRun, ov::EC_NOT_READY) << gdRun << 2;
    // Each extension counts only in its own component's report.
    QTest::newRow("checker's parts in the firewall report")
        << false << true << withGatedParts(fwRun, ov::EC_IO_ERROR, ov::EC_OK, ov::EC_OK) << gdRun << 0;
    QTest::newRow("firewall view in the checker report")
        << false << true << fwRun << withFirewallView(gdRun, ov::EC_NOT_READY) << 0;
}

void tst_ComponentModels::gatedComputeState()
{
    QFETCH(bool, manual);
    QFETCH(bool, divert);
    QFETCH(ov::AppInfo, firewall);
    QFETCH(ov::AppInfo, gated);
    QFETCH(int, state);

    QCOMPARE(GateDModel::computeState(manual, divert, firewall, gated), state);

    GateDModel model;
    model.setManualState(manual);
    model.setOutputDivertEnable(divert);
    // The empty reports of the table have no app and stand for "nothing received yet", so they are
    // not delivered; the model must reach the same state from its initial, empty reports.
    if (firewall.has_app())
        model.firewallInfoReceived(firewall);
    if (gated.has_app())
        model.gatedInfoReceived(gated);
    QCOMPARE(model.state(), state);
}

void tst_ComponentModels::gatedErrorCode_data()
{
    QTest::addColumn<int>("requestError");
    QTest::addColumn<ov::AppInfo>("firewall");
    QTest::addColumn<ov::AppInfo>("gated");
    QTest::addColumn<int>("code");

    const ov::AppInfo fw = running(ov::APP_LINUX_FIREWALL);
    const ov::AppInfo gd = running(ov::APP_GATED);
    // Each of these two reports carries more than one failing code, every one different. The rows
    // remove the strongest remaining source step by step, so that the code returned tells which
    // source won: request, checker's exit, firewall's exit, firewall's view, checker's parts.
    const ov::AppInfo fwAll =
        withFirewallView(report(ov::APP_LINUX_FIREWALL, ov::EC_NOT_READY), ov::EC_INTERRUPTED_BY_USER);
    const ov::AppInfo gdAll =
        withGatedParts(report(ov::APP_GATED, ov::EC_IO_ERROR), ov::EC_CANCELED, ov::EC_OK, ov::EC_OK);

    QTest::newRow("request first") << 24 << fwAll << gdAll << 24;
    QTest::newRow("then the checker's exit") << 0 << fwAll << gdAll << int(ov::EC_IO_ERROR);
    QTest::newRow("then the firewall's exit")
        << 0 << fwAll << withGatedParts(gd, ov::EC_CANCELED, ov::EC_OK, ov::EC_OK) << int(ov::EC_NOT_READY);
    QTest::newRow("then the firewall's view")
        << 0 << withFirewallView(fw, ov::EC_INTERRUPTED_BY_USER)
        << withGatedParts(gd, ov::EC_CANCELED, ov::EC_OK, ov::EC_OK) << int(ov::EC_INTERRUPTED_BY_USER);
    // An OK part and an unknown one are both passed over: scan is OK, ovs unknown, so the answer
    // is the EC_CANCELED of maild, the last in order.
    QTest::newRow("then the checker's parts in order")
        << 0 << fw << withGatedParts(gd, ov::EC_OK, ov::EC_UNKNOWN_STATE, ov::EC_CANCELED) << int(ov::EC_CANCELED);
    QTest::newRow("ok exit codes do not count")
        << 0 << report(ov::APP_LINUX_FIREWALL, ov::EC_OK) << report(ov::APP_GATED, ov::EC_OK) << 0;
}

void tst_ComponentModels::gatedErrorCode()
{
    QFETCH(int, requestError);
    QFETCH(ov::AppInfo, firewall);
    QFETCH(ov::AppInfo, gated);
    QFETCH(int, code);

    GateDModel model;
    model.setOutputDivertEnable(true);
    model.firewallInfoReceived(firewall);
    model.gatedInfoReceived(gated);
    if (requestError != 0) {
        // The refused start comes after the reports, so that their codes are already stored when
        // the request's code has to win over them. Rows with 0 skip the answer altogether and
        // leave the model without a request error.
        model.startResponse(ov::ErrorCode(requestError));
        QCOMPARE(model.state(), 2);
    }
    QCOMPARE(int(model.errorCode()), code);
}

void tst_ComponentModels::gatedStopAnswerPassesThroughError()
{
    GateDModel model;
    model.setOutputDivertEnable(true);
    model.firewallInfoReceived(report(ov::APP_LINUX_FIREWALL, ov::EC_OK, true));
    model.gatedInfoReceived(report(ov::APP_GATED, ov::EC_OK, true));
    model.setOutputDivertEnable(false);
    // Both exited and divert off already mean stopped; from there a refused
    // stop goes to 2 and straight back.
    QCOMPARE(model.state(), 1);
    model.setOutputDivertEnable(true);
    QCOMPARE(model.state(), 3);
    QSignalSpy changed(&model, &GateDModel::stateChanged);
    QSignalSpy answered(&model, &GateDModel::requestAnswered);
    // Divert is on here, for which the rule would give 3. A refused stop sets 2 first, and since
    // both stored reports have an exit time the model goes on to 1 at once. That makes two
    // announcements, and the refusal's code is dropped on leaving 2.
    model.stopResponse(ov::EC_IO_ERROR);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(model.state(), 1);
    QCOMPARE(model.lastRequestError(), ov::EC_OK);
    // An accepted start moves nothing by itself, so the count of state changes stays at two, but
    // it is announced as an answer like the refused stop before it.
    model.startResponse(ov::EC_OK);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(answered.count(), 2);
}

void tst_ComponentModels::gatedConfigurationMovesStateTwice()
{
    GateDModel model;
    model.firewallInfoReceived(running(ov::APP_LINUX_FIREWALL));
    model.gatedInfoReceived(running(ov::APP_GATED));
    model.setOutputDivertEnable(true);
    QCOMPARE(model.state(), 0);
    // A server's configuration: manual on (5), then divert off (still 5).
    QSignalSpy changed(&model, &GateDModel::stateChanged);
    model.setManualState(true);
    model.setOutputDivertEnable(false);
    QCOMPARE(model.state(), 5);
    QCOMPARE(changed.count(), 1);
    // Back by hand: manual off (4, stopping, divert still off), divert on (0).
    model.setManualState(false);
    QCOMPARE(model.state(), 4);
    model.setOutputDivertEnable(true);
    QCOMPARE(model.state(), 0);
    // One change into 5 and two on the way back, because the two settings arrive one after the
    // other: turning manual off while divert is still off shows 4 before divert brings 0.
    QCOMPARE(changed.count(), 3);
}

void tst_ComponentModels::gatedCountersAre64Bit()
{
    GateDModel model;
    QSignalSpy counters(&model, &GateDModel::countersChanged);
    // A long session: well past what a signed 32-bit sum can hold.
    model.addCount(3000000000ULL);
    model.addCount(3000000000ULL);
    model.addCount(0);
    // The sum is also beyond unsigned 32 bits: 6000000000 would wrap to 1705032704 there, so a
    // narrower type anywhere on the way shows up in this comparison.
    QCOMPARE(model.checkedCount(), 6000000000ULL);
    model.addBlocked(0);
    model.threatAdded();
    model.addBlocked(5000000000ULL);
    // A single blocked threat and a blocked amount share one counter: 0 + 1 + 5000000000. Below,
    // six calls are expected to give six signals, since adding zero is announced as well.
    QCOMPARE(model.blockedCount(), 5000000001ULL);
    QCOMPARE(counters.count(), 6);
}

void tst_ComponentModels::gatedResetAndCertificate()
{
    GateDModel model;
    model.setManualState(true);
    model.addCount(4);
    model.onLoadAverageReceived(3.5);
    QCOMPARE(model.state(), 5);

    QSignalSpy counters(&model, &GateDModel::countersChanged);
    QSignalSpy load(&model, &GateDModel::loadAverageChanged);
    // Starts as false so that only an observer called while manual mode is still set can turn it
    // true. This pins the order in reset(): the state is announced first and the flag dropped
    // afterwards.
    bool manualSeen = false;
    connect(&model, &GateDModel::stateChanged, this, [&] { manualSeen = model.isManual(); });
    model.reset();
    QCOMPARE(model.state(), 1);
    QVERIFY(manualSeen);
    QVERIFY(!model.isManual());
    QCOMPARE(model.checkedCount(), 0ULL);
    QCOMPARE(model.loadAverage(), -1.0);
    QCOMPARE(counters.count(), 0);
    QCOMPARE(load.count(), 0);

    // The certificate answer is relayed as is and moves nothing.
    QByteArray certificate;
    int code = -1;
    connect(&model, &GateDModel::certificateReceived, this, [&](const QByteArray& bytes, ov::ErrorCode ec) {
        certificate = bytes;
        code = ec;
    });
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end. The literal has 27 characters, the zero byte and an x, which makes 29; the 30th byte is
    // its terminator. All 30 must arrive, together with the error code, which does not suppress
    // the data.
    model.onCertificateReceived(QByteArray("-----BEGIN CERTIFICATE-----\0x", 30), ov::EC_IO_ERROR);
    QCOMPARE(certificate.size(), 30);
    QCOMPARE(code, int(ov::EC_IO_ERROR));
    QCOMPARE(model.state(), 1);
}

// --- updater ----------------------------------------------------------------

void tst_ComponentModels::updaterStates_data()
{
    // Two numbers are expected for each report, the extended one first. The extended state shows
    // any failed attempt, while state() shows a failure only if it is the GUI's own and the global
    // system is used. Without an attempt or a local error the code expected is 125, whatever the
    // state.
    QTest::addColumn<ov::UpdateInfo>("info");
    QTest::addColumn<int>("localError");
    QTest::addColumn<int>("extended");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("errorCode");

    ov::UpdateInfo incomplete; // no use_global_system
    incomplete.set_last_success_time(1);
    QTest::newRow("not initialised") << incomplete << 0 << 8 << 8 << 125;

    ov::UpdateInfo brokenPart = updateInfo(true);
    // The attempt is present, so the error code is read from it and not replaced by 125; its exit
    // code was never set and reads as 0. A nested message lacking required fields is enough to
    // make the whole report uninitialised, hence 8.
    brokenPart.mutable_last_attempt()->set_attempt_id(1); // required fields missing
    QTest::newRow("part not initialised") << brokenPart << 0 << 8 << 8 << 0;

    for (const bool global : {true, false}) {
        const QByteArray mode = global ? "global" : "managed";
        // Puts the mode in front of the name so that the tags of the two passes stay distinct. The
        // return type has to be spelled out: a deduced one would drop the reference, and the
        // values must be streamed into the row that Qt Test owns. The temporary string lives until
        // newRow returns, which copies the tag.
        const auto row = [&](const char* name) -> QTestData& { return QTest::newRow((mode + ", " + name).constData()); };

        ov::UpdateInfo runningInfo = updateInfo(global);
        setProgress(&runningInfo, ov::UpdateProgress::PREPARING);
        row("running") << runningInfo << 0 << (global ? 0 : 5) << (global ? 0 : 5) << 125;
        // A running update outranks a local error in both state numbers, 0 or 5, but the error
        // code already shows the local one.
        row("running with a local error") << runningInfo << int(ov::EC_CANCELED) << (global ? 0 : 5)
                                          << (global ? 0 : 5) << int(ov::EC_CANCELED);

        row("up to date") << updateInfo(global) << 0 << (global ? 1 : 4) << (global ? 1 : 4) << 125;
        // A local error gives the extended state 2 in managed mode too, not the 6 of a failed
        // attempt. There state() hides it and stays at 4.
        row("local error") << updateInfo(global) << int(ov::EC_IO_ERROR) << 2 << (global ? 2 : 4)
                           << int(ov::EC_IO_ERROR);

        // These three codes end an attempt without making it a failure: an update interrupted by
        // the user or by termination leaves the state as up to date. The code itself is still
        // handed out by errorCode().
        for (const ov::ErrorCode ok : {ov::EC_OK, ov::EC_INTERRUPTED_BY_USER, ov::EC_APP_TERMINATED}) {
            ov::UpdateInfo info = updateInfo(global);
            setAttempt(&info, ok, ov::APP_LINUX_GUI);
            row(qPrintable(QStringLiteral("attempt ended with %1").arg(int(ok))))
                << info << 0 << (global ? 1 : 4) << (global ? 1 : 4) << int(ok);
        }

        ov::UpdateInfo guiFailed = updateInfo(global);
        setAttempt(&guiFailed, ov::EC_IO_ERROR, ov::APP_LINUX_GUI);
        // The extended state tells the modes apart as 2 and 6. In managed mode state() falls back
        // to 4, as if nothing had failed, even though the attempt was the GUI's own.
        row("gui attempt failed") << guiFailed << 0 << (global ? 2 : 6) << (global ? 2 : 4) << int(ov::EC_IO_ERROR);

        ov::UpdateInfo otherFailed = updateInfo(global);
        setAttempt(&otherFailed, ov::EC_IO_ERROR, ov::APP_CONFIGD);
        // Same code, different originator: state() passes over a failure the GUI did not cause and
        // shows the condition of the bases, 1 or 4 here.
        row("other's attempt failed") << otherFailed << 0 << (global ? 2 : 6) << (global ? 1 : 4)
                                      << int(ov::EC_IO_ERROR);
        otherFailed.mutable_base_info()->set_outdated(true);
        // With outdated bases the fallback becomes 3 or 7. The extended state stays at the
        // failure, so there a failed attempt outranks outdated bases, and in state() the bases win
        // when the attempt was not the GUI's.
        row("other's attempt failed, outdated")
            << otherFailed << 0 << (global ? 2 : 6) << (global ? 3 : 7) << int(ov::EC_IO_ERROR);

        ov::UpdateInfo outdated = updateInfo(global);
        outdated.mutable_base_info()->set_outdated(true);
        row("outdated") << outdated << 0 << (global ? 3 : 7) << (global ? 3 : 7) << 125;
        outdated.mutable_base_info()->set_outdated(false);
        row("not outdated") << outdated << 0 << (global ? 1 : 4) << (global ? 1 : 4) << 125;
    }
}

void tst_ComponentModels::updaterStates()
{
    QFETCH(ov::UpdateInfo, info);
    QFETCH(int, localError);
    QFETCH(int, extended);
    QFETCH(int, state);
    QFETCH(int, errorCode);

    UpdaterModel model;
    QCOMPARE(model.state(), 8);
    QCOMPARE(model.extendedState(), 8);
    model.updateState(info);
    // The local error has to come after the report, because the next report clears it; in the
    // opposite order each row with a local error would see none.
    if (localError != 0)
        model.onError(ov::ErrorCode(localError));
    QCOMPARE(model.extendedState(), extended);
    QCOMPARE(model.state(), state);
    QCOMPARE(int(model.errorCode()), errorCode);
    // A local error is put down to the GUI even when the report names another originator. With no
    // error and no attempt the model answers APP_CONFIGD.
    QCOMPARE(model.lastAttemptOriginator(),
             localError != 0 ? int(ov::APP_LINUX_GUI)
                             : (info.has_last_attempt() ? int(info.last_attempt().originator()) : int(ov::APP_CONFIGD)));
}

void tst_ComponentModels::updaterProgress_data()
{
    // Two stages have a share of the bar: checking counts 15 + 20 * done / total and downloading
    // 35 + 60 * done / total, so a full check ends at 35, where downloading begins. With a total
    // of zero or without the part, the stage's starting figure is expected; preparing and
    // installing give 0 whatever the counts.
    QTest::addColumn<int>("stage");
    QTest::addColumn<quint32>("done");
    QTest::addColumn<quint32>("total");
    QTest::addColumn<bool>("withPart");
    QTest::addColumn<int>("percent");

    QTest::newRow("preparing") << int(ov::UpdateProgress::PREPARING) << 5u << 10u << true << 0;
    QTest::newRow("installing") << int(ov::UpdateProgress::INSTALLING) << 5u << 10u << true << 0;
    QTest::newRow("checking, nothing to check") << int(ov::UpdateProgress::CHECKING) << 0u << 0u << true << 15;
    QTest::newRow("checking, no part") << int(ov::UpdateProgress::CHECKING) << 0u << 0u << false << 15;
    QTest::newRow("checking 50 of 200") << int(ov::UpdateProgress::CHECKING) << 50u << 200u << true << 20;
    // The figure is not capped at the end of the stage: 15 + 20 * 400 / 200 = 55, although
    // checking proper ends at 35.
    QTest::newRow("checking twice the total") << int(ov::UpdateProgress::CHECKING) << 400u << 200u << true << 55;
    // The product 20 * 4294967295 is 85899345900 and does not fit in 32 bits. Only a wider
    // calculation brings it back to 20 after the division, and so to 35.
    QTest::newRow("checking, 32-bit counts") << int(ov::UpdateProgress::CHECKING) << 4294967295u << 4294967295u
                                             << true << 35;
    QTest::newRow("downloading, no files") << int(ov::UpdateProgress::DOWNLOADING) << 0u << 0u << true << 35;
    QTest::newRow("downloading, no part") << int(ov::UpdateProgress::DOWNLOADING) << 0u << 0u << false << 35;
    QTest::newRow("downloading 1 of 3") << int(ov::UpdateProgress::DOWNLOADING) << 1u << 3u << true << 55;
    QTest::newRow("downloading 2 of 3") << int(ov::UpdateProgress::DOWNLOADING) << 2u << 3u << true << 75;
    // The fraction is cut off, not rounded: 60 / 7 is 8.57, which gives 43 and not 44.
    QTest::newRow("downloading 1 of 7") << int(ov::UpdateProgress::DOWNLOADING) << 1u << 7u << true << 43;
    QTest::newRow("downloading 3 of 3") << int(ov::UpdateProgress::DOWNLOADING) << 3u << 3u << true << 95;
    // Counts beyond their totals go on past the stage's share (the raw
    // figure); no count a daemon sends takes it out of int's range.
    QTest::newRow("downloading 13 of 12") << int(ov::UpdateProgress::DOWNLOADING) << 13u << 12u << true << 100;
    QTest::newRow("downloading 5 of 3") << int(ov::UpdateProgress::DOWNLOADING) << 5u << 3u << true << 135;
    // Here the result itself is too large: 35 + 60 * 4294967295 = 257698037735. The largest int is
    // expected in its place, so the value must be limited before it is narrowed; the checking row
    // below with the same counts would reach 85899345915.
    QTest::newRow("downloading, 32-bit count of 1") << int(ov::UpdateProgress::DOWNLOADING) << 4294967295u << 1u
                                                    << true << std::numeric_limits<int>::max();
    QTest::newRow("downloading, 32-bit total") << int(ov::UpdateProgress::DOWNLOADING) << 1u << 4294967295u
                                               << true << 35;
    QTest::newRow("checking 4 of 1") << int(ov::UpdateProgress::CHECKING) << 4u << 1u << true << 95;
    QTest::newRow("checking 5 of 1") << int(ov::UpdateProgress::CHECKING) << 5u << 1u << true << 115;
    QTest::newRow("checking, 32-bit count of 1") << int(ov::UpdateProgress::CHECKING) << 4294967295u << 1u << true
                                                 << std::numeric_limits<int>::max();
    QTest::newRow("checking, 32-bit total") << int(ov::UpdateProgress::CHECKING) << 0u << 4294967295u << true << 15;
}

void tst_ComponentModels::updaterProgress()
{
    QFETCH(int, stage);
    QFETCH(quint32, done);
    QFETCH(quint32, total);
    QFETCH(bool, withPart);
    QFETCH(int, percent);

    ov::UpdateInfo info = updateInfo(true);
    ov::UpdateProgress* progress = setProgress(&info, ov::UpdateProgress::Stage(stage));
    // Both parts get the same counts, so only the stage can decide which one is used and with
    // which formula. Leaving both out covers the reports that name a stage without any figures.
    if (withPart) {
        ov::UpdateCheckProgress* check = progress->mutable_check();
        check->set_bytes_checked(done);
        check->set_bytes_to_check(total);
        ov::UpdateDownloadProgress* download = progress->mutable_download();
        download->set_files_processed(done);
        download->set_files_to_process(total);
        // The byte figures stay at zero while the files advance. Download progress must therefore
        // come from the file counts; from bytes, 1 of 3 files could not give 55.
        download->set_bytes_processed(0);
        download->set_bytes_to_process(0);
    }
    UpdaterModel model;
    QCOMPARE(model.progress(), 0);
    model.updateState(info);
    QCOMPARE(model.stage(), stage);
    QCOMPARE(model.progress(), percent);
}

void tst_ComponentModels::updaterDownloadFigures()
{
    UpdaterModel model;
    QCOMPARE(model.stage(), int(ov::UpdateProgress::PREPARING));
    QCOMPARE(model.currentFile(), QString());

    ov::UpdateInfo info = updateInfo(true);
    ov::UpdateDownloadProgress* download = setProgress(&info, ov::UpdateProgress::DOWNLOADING)->mutable_download();
    download->set_files_processed(2);
    download->set_files_to_process(9);
    // Both byte figures lie above 2147483647, so a signed 32-bit value between the message and the
    // accessor would come out negative.
    download->set_bytes_processed(4000000000u);
    download->set_bytes_to_process(4294967295u);
    model.updateState(info);
    QCOMPARE(model.filesProcessed(), 2u);
    QCOMPARE(model.filesToProcess(), 9u);
    QCOMPARE(model.bytesProcessed(), 4000000000u);
    QCOMPARE(model.bytesToProcess(), 4294967295u);
    QCOMPARE(model.currentFile(), QString());
    // The name is UTF-8, with c3 a9 for the one letter U+00E9. The literal is split because b is a
    // hexadecimal digit: written in one piece, the escape would take it in and no longer stand for
    // the byte a9.
    download->set_current_file("drw\xc3\xa9" "b.vdb");
    model.updateState(info);
    QCOMPARE(model.currentFile(), QStringLiteral("drw\u00e9b.vdb"));
}

void tst_ComponentModels::updaterAttemptIds()
{
    UpdaterModel model;
    QSignalSpy notified(&model, &UpdaterModel::updateNotification);
    QSignalSpy version(&model, &UpdaterModel::versionNotification);
    QSignalSpy changed(&model, &UpdaterModel::stateChanged);

    // Nothing waited for: even the largest id does not match "none".
    ov::UpdateInfo info = updateInfo(true);
    setAttempt(&info, ov::EC_OK, ov::APP_LINUX_GUI, 4294967295u);
    model.updateState(info);
    QCOMPARE(notified.count(), 0);
    QCOMPARE(changed.count(), 1);

    // From now on this id is waited for. The report that carries it brings one notification and
    // ends the wait, so repeated reports of the same last attempt do not notify the user again.
    model.onAttempt(4294967295u);
    model.updateState(info);
    QCOMPARE(notified.count(), 1);
    // Reported once; the same attempt again is no longer waited for.
    model.updateState(info);
    QCOMPARE(notified.count(), 1);

    ov::VersionInfo* versionInfo = info.mutable_version_info();
    versionInfo->set_version("11.2");
    versionInfo->set_news_url("https://example.org/news");
    versionInfo->set_current_version_outdated(true);
    // A version notice has no such memory: each report that marks the current version as outdated
    // brings one, so two identical reports give two.
    model.updateState(info);
    model.updateState(info);
    QCOMPARE(version.count(), 2);
    QVERIFY(model.hasVersionInfo());
    QCOMPARE(model.versionInfo().version(), std::string("11.2"));
    // One change for each of the five reports delivered above, also when nothing differs from the
    // last one. Calling onAttempt adds none.
    QCOMPARE(changed.count(), 5);
}

void tst_ComponentModels::updaterLocalErrors()
{
    UpdaterModel model;
    model.updateState(updateInfo(true));
    QSignalSpy notified(&model, &UpdaterModel::updateNotification);
    QSignalSpy changed(&model, &UpdaterModel::stateChanged);
    // The report before has no attempt at all, so the error state and the failed result come from
    // the local error alone.
    model.onError(ov::EC_CANCELED);
    QCOMPARE(model.extendedState(), 2);
    QCOMPARE(model.errorCode(), ov::EC_CANCELED);
    QVERIFY(!model.lastAttemptSucceeded());
    // EC_OK is still announced and leaves no error.
    model.onError(ov::EC_OK);
    // Each onError call gives one notification and one state change, with EC_OK as with an error.
    // No attempt has to be waited for, unlike the notifications that reports bring.
    QCOMPARE(notified.count(), 2);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(model.extendedState(), 1);
    QVERIFY(model.lastAttemptSucceeded());
    // The next notification clears an own error.
    model.onError(ov::EC_IO_ERROR);
    model.updateState(updateInfo(true));
    QCOMPARE(model.extendedState(), 1);
}

void tst_ComponentModels::updaterTimesAre64Bit_data()
{
    QTest::addColumn<quint64>("seconds");
    QTest::addColumn<bool>("valid");

    // Zero was set in the message and has to come out as a time; it must not be mistaken for "no
    // time known".
    QTest::newRow("epoch") << quint64(0) << true;
    QTest::newRow("2023") << quint64(1700000000) << true;
    // One day past 2^32 seconds. Cut to 32 bits it would be 86400, the second day of 1970, which
    // the comparison of the seconds would catch.
    QTest::newRow("past 32 bits (2106+)") << quint64(4294967296ULL + 86400) << true;
    QTest::newRow("year 10000") << quint64(253402300800ULL) << true;
    // QDateTime counts in signed 64-bit milliseconds, which this number of seconds exceeds by far.
    // The model is expected to answer with a null time and a dash, not with a wrapped date.
    QTest::newRow("beyond what QDateTime holds") << std::numeric_limits<quint64>::max() << false;
}

void tst_ComponentModels::updaterTimesAre64Bit()
{
    QFETCH(quint64, seconds);
    QFETCH(bool, valid);

    ov::UpdateInfo info = updateInfo(true);
    info.set_last_success_time(seconds);
    info.set_next_update_time(seconds);
    info.mutable_base_info()->set_recent_timestamp(seconds);
    UpdaterModel model;
    QVERIFY(model.lastSuccessTime().isNull());
    QVERIFY(model.basesReleaseTime().isNull());
    QCOMPARE(model.nextUpdateTimeText(), QStringLiteral("-"));
    model.updateState(info);

    QCOMPARE(!model.lastSuccessTime().isNull(), valid);
    QCOMPARE(!model.basesReleaseTime().isNull(), valid);
    if (valid) {
        QCOMPARE(model.lastSuccessTime().toSecsSinceEpoch(), qint64(seconds));
        QCOMPARE(model.basesReleaseTime().toSecsSinceEpoch(), qint64(seconds));
        QCOMPARE(model.lastSuccessTime().timeSpec(), Qt::LocalTime);
        // The next update was given the same seconds as the last success, so that time, formatted
        // in the system's short form, serves as the expected text. It holds only as long as both
        // fields are set to the same value.
        QCOMPARE(model.nextUpdateTimeText(), QLocale::system().toString(model.lastSuccessTime(), QLocale::ShortFormat));
    } else {
        QCOMPARE(model.nextUpdateTimeText(), QStringLiteral("-"));
    }
}

void tst_ComponentModels::updaterResetIsSilent()
{
    UpdaterModel model;
    ov::UpdateInfo info = updateInfo(false);
    info.set_last_success_time(1700000000);
    model.updateState(info);
    model.onError(ov::EC_IO_ERROR);
    model.onAttempt(3);
    // Attached after the setup, since the report and the local error above are themselves
    // announced; what is counted is the reset alone.
    QSignalSpy notified(&model, &UpdaterModel::updateNotification);
    QSignalSpy changed(&model, &UpdaterModel::stateChanged);
    model.reset();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(notified.count(), 0);
    QCOMPARE(model.state(), 8);
    QVERIFY(model.lastSuccessTime().isNull());
    // The EC_IO_ERROR put in above is gone together with the report, and the model answers as one
    // that has received nothing, with state 8 and no times.
    QCOMPARE(model.errorCode(), ov::EC_UNEXPECTED_ERROR);
    // The attempt waited for survives the reset.
    ov::UpdateInfo later = updateInfo(true);
    setAttempt(&later, ov::EC_OK, ov::APP_LINUX_GUI, 3);
    model.updateState(later);
    QCOMPARE(notified.count(), 1);
}

// --- central protection -----------------------------------------------------

namespace {

// How a test report is made: the mode, the newest log entry's state, and the
// exit code.
enum Mode { NoMode, AcceptedMode, ConnectingMode, PendingMode, NoExtension };
// The last log entry can carry connected_ok with either value. The rows need both, because the
// presence of that field, and not its value, is expected to make the model online.
enum LogKind { EmptyLog, LogConnecting, LogConnectedTrue, LogConnectedFalse, LogError, LogPaused };

// Builds the report from three independent choices, so that the rows can combine them freely. With
// NoExtension the log kind is ignored, because the log lives in the extension. The mode is
// expressed by which one of the three server fields is set, and NoMode sets none.
ov::AppInfo cxReport(Mode mode, LogKind log, OptCode exitCode)
{
    ov::AppInfo info = report(ov::APP_CXAGENT, exitCode);
    if (mode == NoExtension)
        return info;
    ov::CXAgentAppInfo* agent = info.MutableExtension(ov::cxagent_info);
    agent->set_config_mode(ov::ConfigMode(1));
    // An older entry with another endpoint goes in first, so that a model reading the wrong end of
    // the log would show old.example as the server. The status is set on the newer entry only.
    if (log != EmptyLog) {
        *agent->add_log() = logEntry("old.example:2193");
        ov::CXLog* newest = agent->add_log();
        *newest = logEntry("log.example:2193");
        switch (log) {
        case LogConnecting:
            newest->set_connecting(true);
            break;
        case LogConnectedTrue:
            newest->set_connected_ok(true);
            break;
        case LogConnectedFalse:
            newest->set_connected_ok(false);
            break;
        case LogError:
            newest->set_error(ov::CX_NETWORK_ERROR);
            break;
        case LogPaused:
            newest->set_paused_ms(500);
            break;
        default:
            break;
        }
    }
    switch (mode) {
    case AcceptedMode:
        agent->set_accepted_by_server("srv.example");
        break;
    case ConnectingMode:
        agent->set_connecting_with_server("srv.example");
        break;
    case PendingMode:
        agent->set_pending_on_server("srv.example");
        break;
    default:
        break;
    }
    return info;
}

} // namespace

void tst_ComponentModels::cxAgentReports_data()
{
    // States 1, 2 and 3 stand for accepted, connecting and pending, each with protection on; 4 is
    // a failed exit and 0 neither. Online follows the newest log entry and keeps its old value if
    // the log is empty, but an exit code of any value forces it off. The server comes from the
    // mode, failing that from the log, failing that from the report before.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("log");
    QTest::addColumn<OptCode>("exitCode");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("announcements");
    QTest::addColumn<int>("errors");

    const OptCode none;
    const QString before = QStringLiteral("before.example");
    const QString fromLog = QStringLiteral("log.example:2193");
    const QString fromMode = QStringLiteral("srv.example");

    // A report with neither the extension nor an exit code has nothing to say: it is not even
    // announced, and server and online stay as they were. The empty extension of the next row
    // keeps both values too, but is announced once.
    QTest::newRow("no extension, no exit") << int(NoExtension) << int(EmptyLog) << none << 0 << false << true
                                           << before << 0 << 0;
    QTest::newRow("empty log, no mode") << int(NoMode) << int(EmptyLog) << none << 0 << false << true << before
                                        << 1 << 0;
    QTest::newRow("log, no mode") << int(NoMode) << int(LogConnecting) << none << 0 << false << false << fromLog
                                  << 1 << 0;
    QTest::newRow("accepted, log error") << int(AcceptedMode) << int(LogError) << none << 1 << true << false
                                         << fromMode << 1 << 0;
    QTest::newRow("accepted, connected") << int(AcceptedMode) << int(LogConnectedTrue) << none << 1 << true << true
                                         << fromMode << 1 << 0;
    // Connected_ok is present with the value false and still counts as online, whereas an entry
    // with an error, a pause or a connection under way gives offline.
    QTest::newRow("connecting, connected false still online")
        << int(ConnectingMode) << int(LogConnectedFalse) << none << 2 << true << true << fromMode << 1 << 0;
    QTest::newRow("pending, paused") << int(PendingMode) << int(LogPaused) << none << 3 << true << false << fromMode
                                     << 1 << 0;
    QTest::newRow("pending, empty log") << int(PendingMode) << int(EmptyLog) << none << 3 << true << true
                                        << fromMode << 1 << 0;
    // An ended agent's last report and its exit code: told once, as ended.
    QTest::newRow("accepted, exit ok") << int(AcceptedMode) << int(LogConnectedTrue) << OptCode(ov::EC_OK) << 0 << false
                                       << false << fromMode << 1 << 0;
    QTest::newRow("accepted, exit failed") << int(AcceptedMode) << int(LogConnectedTrue) << OptCode(ov::EC_IO_ERROR)
                                           << 4 << false << false << fromMode << 1 << 1;
    QTest::newRow("pending, exit failed")
        << int(PendingMode) << int(EmptyLog) << OptCode(ov::EC_IO_ERROR) << 4 << false << false << fromMode << 1 << 1;
    // The exit code is enough to act on without the extension. State, protection and online
    // change, and the server known before is kept.
    QTest::newRow("no extension, exit failed") << int(NoExtension) << int(EmptyLog) << OptCode(ov::EC_IO_ERROR) << 4
                                               << false << false << before << 1 << 1;
    QTest::newRow("no extension, exit ok") << int(NoExtension) << int(EmptyLog) << OptCode(ov::EC_OK) << 0 << false
                                           << false << before << 1 << 0;
}

void tst_ComponentModels::cxAgentReports()
{
    QFETCH(int, mode);
    QFETCH(int, log);
    QFETCH(OptCode, exitCode);
    QFETCH(int, state);
    QFETCH(bool, on);
    QFETCH(bool, online);
    QFETCH(QString, server);
    QFETCH(int, announcements);
    QFETCH(int, errors);

    CXModel model;
    // A model that knew a server and was online before this report.
    ov::AppInfo earlier = cxReport(NoMode, EmptyLog, std::nullopt);
    ov::CXLog* entry = earlier.MutableExtension(ov::cxagent_info)->add_log();
    *entry = logEntry("before.example");
    entry->set_connected_ok(true);
    model.appInfoReceived(earlier);
    QVERIFY(model.isOnline());

    // The earlier report was announced too, so the spies start only now and count what the tested
    // report does.
    QSignalSpy changed(&model, &CXModel::cxStateChanged);
    QSignalSpy turned(&model, &CXModel::centralProtectionChanged);
    Recorder<CXModel, ov::ErrorCode> error(&model, &CXModel::error);
    // What the observers read when told: the report's final word only.
    QList<int> seen;
    connect(&model, &CXModel::cxStateChanged, this, [&] { seen << int(model.state()); });
    const ov::AppInfo info = cxReport(Mode(mode), LogKind(log), exitCode);
    model.appInfoReceived(info);
    for (int told : qAsConst(seen))
        QCOMPARE(told, state);
    // Only turns are announced: each value differs from the one before.
    bool lastOn = false;
    for (const QList<QVariant>& args : qAsConst(turned)) {
        QVERIFY(args.first().toBool() != lastOn);
        lastOn = args.first().toBool();
    }
    // The earlier report had no mode, so protection was off at the start. The turns must alternate
    // from there and end at the expected value; with no turn at all the value is still false,
    // which the rows with protection off rely on.
    QCOMPARE(lastOn, on);
    QCOMPARE(int(model.state()), state);
    QCOMPARE(model.centralProtectionOn(), on);
    QCOMPARE(model.isOnline(), online);
    QCOMPARE(model.server(), server);
    QCOMPARE(changed.count(), announcements);
    QCOMPARE(error.count, errors);
    QCOMPARE(int(model.lastError()), int(exitCode.value_or(ov::EC_OK)));
    if (errors)
        QCOMPARE(error.last, *exitCode);
    // The earlier report left one entry in the log. Equal sizes therefore show that a report
    // replaces the log and does not append to it.
    if (mode != NoExtension)
        QCOMPARE(model.log().size(), info.GetExtension(ov::cxagent_info).log_size());
}

// Accepted, pending and connecting all count as on, so passing from one to another is no turn. The
// first report and the first reset give the two signals; the second reset finds protection already
// off.
void tst_ComponentModels::cxCentralProtectionTurns()
{
    CXModel model;
    QSignalSpy turned(&model, &CXModel::centralProtectionChanged);
    model.appInfoReceived(cxReport(AcceptedMode, EmptyLog, std::nullopt));
    model.appInfoReceived(cxReport(PendingMode, EmptyLog, std::nullopt));
    model.appInfoReceived(cxReport(ConnectingMode, LogConnectedTrue, std::nullopt));
    model.reset();
    model.reset();
    QCOMPARE(turned.count(), 2);
    QCOMPARE(turned.at(0).first().toBool(), true);
    QCOMPARE(turned.at(1).first().toBool(), false);
}

void tst_ComponentModels::cxStationAndCertificates()
{
    CXModel model;
    QVERIFY(model.stationId().isNull());
    ov::AppInfo info = cxReport(AcceptedMode, EmptyLog, std::nullopt);
    // The pointer leads into info, so the server certificate added further down changes the
    // message delivered the second time. The user ids are still in it then, which shows that they
    // are passed over and not merged.
    ov::CXStation* station = info.MutableExtension(ov::cxagent_info)->mutable_station();
    station->set_id("ST-1");
    station->add_user_cert_id("user-a");
    station->add_user_cert_id("user-b");
    model.appInfoReceived(info);
    QCOMPARE(model.stationId(), QStringLiteral("ST-1"));
    QCOMPARE(model.certificateIds(), QStringList({"user-a", "user-b"}));

    // The server's certificates win when it sends any.
    station->add_server_cert_id("server-a");
    model.appInfoReceived(info);
    QCOMPARE(model.certificateIds(), QStringList({"server-a"}));

    // A report without a station forgets it.
    model.appInfoReceived(cxReport(AcceptedMode, EmptyLog, std::nullopt));
    QVERIFY(model.stationId().isNull());
    QVERIFY(model.certificateIds().isEmpty());
}

void tst_ComponentModels::cxRequestsAndAnswers()
{
    CXModel model;
    // Gives the model an error to start from, so that the check after connectToCx can show that a
    // new request clears it. The state stays at Error until a report changes it.
    model.appInfoReceived(cxReport(NoExtension, EmptyLog, ov::EC_IO_ERROR));
    QCOMPARE(model.lastError(), ov::EC_IO_ERROR);

    Recorder<CXModel, ov::CXConnection> request(&model, &CXModel::connectToCXRequest);
    QSignalSpy disconnectRequest(&model, &CXModel::disconnectFromCXRequest);
    ov::CXConnection connection;
    connection.set_server("10.0.0.5:2193");
    model.connectToCx(connection);
    QCOMPARE(request.count, 1);
    QCOMPARE(request.last.server(), std::string("10.0.0.5:2193"));
    QCOMPARE(model.lastError(), ov::EC_OK);
    model.disconnectFromCx();
    QCOMPARE(disconnectRequest.count(), 1);

    // Answers are relayed and announced; the state moves only with reports.
    QSignalSpy changed(&model, &CXModel::cxStateChanged);
    QSignalSpy disconnected(&model, &CXModel::disconnected);
    Recorder<CXModel, ov::ErrorCode> connected(&model, &CXModel::connected);
    Recorder<CXModel, ov::ErrorCode> error(&model, &CXModel::error);
    model.onConnected(ov::EC_OK);
    model.onConnected(ov::EC_NOT_READY);
    model.onDisconnected();
    model.connectionError(ov::EC_IO_ERROR);
    QCOMPARE(connected.count, 2);
    QCOMPARE(connected.last, ov::EC_NOT_READY);
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(error.count, 1);
    QCOMPARE(error.last, ov::EC_IO_ERROR);
    // Each of the four answers brings one cxStateChanged, although the state below is still the
    // one from the first report. Observers must therefore not take the signal as proof of a
    // different state.
    QCOMPARE(changed.count(), 4);
    QCOMPARE(int(model.state()), int(CentralProtectionState::Error));
    // The error of a failed connection is passed on by the signal only. It is not stored, so a
    // later reader of lastError() finds the EC_OK that connectToCx left.
    QCOMPARE(model.lastError(), ov::EC_OK);
}

void tst_ComponentModels::cxResetKeepsServerAndStation()
{
    CXModel model;
    ov::AppInfo info = cxReport(AcceptedMode, LogConnectedTrue, std::nullopt);
    info.MutableExtension(ov::cxagent_info)->mutable_station()->set_id("ST-1");
    model.appInfoReceived(info);
    QVERIFY(model.centralProtectionOn());

    QSignalSpy changed(&model, &CXModel::cxStateChanged);
    model.reset();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(int(model.state()), int(CentralProtectionState::None));
    QVERIFY(!model.centralProtectionOn());
    QVERIFY(model.log().empty());
    QCOMPARE(model.server(), QStringLiteral("srv.example"));
    QCOMPARE(model.stationId(), QStringLiteral("ST-1"));
    // Online is kept although the log it was derived from has been emptied, so after a reset
    // isOnline() says what the last report said.
    QVERIFY(model.isOnline());
    model.reset();
    // A reset of an already reset model is announced again, unlike in the file monitor's model,
    // which keeps silent when it is stopped.
    QCOMPARE(changed.count(), 2);
}

// The tests run on a QCoreApplication, so they need no display. The models under test must stay
// free of widgets and other GUI classes for that to hold.
QTEST_GUILESS_MAIN(tst_ComponentModels)
#include "tst_componentmodels.moc"
