// The schedule of the scheduled scan, in the zone Europe/Berlin and on an
// injected clock: the due rule as a table (days, time, the millisecond at
// the scheduled time, catch-up after the program was away, no day), both
// daylight-saving transitions checked minute by minute through the day,
// switching on and off, the check timer against sync and a reset, which
// setters tell the agent, the store round trip with damaged values, and the
// task of each stored scan type.
#include "core/scantask.h"
#include "core/settings.h"
#include "scan/schedulemodel.h"
#include "tests/support/environment.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

#include <ctime>
#include <functional>
#include <memory>

namespace {

using Setter = std::function<void(ScheduleModel&)>;

// Read in the zone that initTestCase sets, so a value is only meaningful after that has run. A
// time in the autumn's repeated hour is ambiguous here and one in the spring gap is invalid; rows
// about those hours give their moments through utc().
QDateTime local(int year, int month, int day, int hour, int minute, int second = 0, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

// Names one moment even where Berlin's wall clock shows the same time twice: on 25 October 2026,
// 00:30 UTC is the first 02:30 and 01:30 UTC the second.
QDateTime utc(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

QVariantList dayList(const QList<int>& days)
{
    QVariantList out;
    for (const int d : days)
        out << d;
    return out;
}

// A set, because the model's days have no order and no duplicates: {5, 1, 3} has to match whatever
// order the store gives back.
QSet<int> daySet(const QList<int>& days)
{
    return QSet<int>(days.cbegin(), days.cend());
}

// Both flags are fixed, so an object given to setObjects and the one expected in the finished task
// differ by path alone.
File dirAt(const char* path)
{
    return File(std::string(path), true, true);
}

} // namespace

// Lets addColumn and QFETCH carry a Setter. The macro specializes a Qt template and so has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Setter)

class tst_ScheduleModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // Qt Test calls a _data slot before the test of the same name and runs that test once for each
    // row, with init() before every run.
    void dueRule_data();
    void dueRule();
    void daylightSaving_data();
    void daylightSaving();
    void fallBackRecordSurvivesRereading();
    void missedRunsCatchUpOnceAtStart();
    void switchingOn_data();
    void switchingOn();
    void switchingOff();
    void timerFollowsSyncInTheMainProgram();
    void timerDecidedOnceInTheAgent();
    void agentHearsOfFourSetters_data();
    void agentHearsOfFourSetters();
    void storeRoundTrip_data();
    void storeRoundTrip();
    void damagedStoredValues();
    void scheduledTask_data();
    void scheduledTask();

private:
    // A store of its own for every test, and a model over it on the clock.
    ScheduleModel* makeModel(ScheduleModel::TimerControl control = ScheduleModel::TimerControl::FollowsSync);
    // Checks every minute from `from` to `to`, recording each run as the
    // schedule manager does; the moments of the runs.
    QList<QDateTime> checkEveryMinute(ScheduleModel* model, const QDateTime& from, const QDateTime& to);

    // Declared before m_model so that it is destroyed after it: the model keeps working on this
    // object through a plain pointer.
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<ScheduleModel> m_model;
    // The model's clock. Tests move time by assigning to it; nothing advances it by itself.
    QDateTime m_now;
    // Raised by each init() and never reset, so no two runs of a test, rows included, share an
    // organization name and with it a store.
    int m_stores = 0;
};

// Runs once, before the first data function, so the local times in the tables are already built in
// this zone.
void tst_ScheduleModel::initTestCase()
{
    orvtest::setEnv("TZ", "Europe/Berlin");
    tzset();
    // Proves that the zone took effect: Berlin's clocks skip 02:30 on this day, while under UTC,
    // for example, the time would be valid and the daylight-saving rows would test nothing.
    QVERIFY(!local(2026, 3, 29, 2, 30).isValid());
    // Minute-by-minute checks would fill the log.
    QLoggingCategory::setFilterRules(QStringLiteral("SCHEDULE.debug=false\ndefault.debug=false"));
}

void tst_ScheduleModel::init()
{
    // The old model goes first, since it still points to the Settings object replaced below. The
    // new organization name is likewise set before the new Settings is built, so that it opens the
    // new store.
    m_model.reset();
    QCoreApplication::setOrganizationName(QStringLiteral("orvane-schedule-%1").arg(++m_stores));
    m_settings = std::make_unique<Settings>();
    m_now = local(2026, 12, 14, 12, 0);
}

// Values a test wants the model to start with must be in m_settings before this call. A second
// call destroys the earlier model, so pointers from previous calls must not be used again. The
// clock is set after construction, which still comes before the start-up check, because that waits
// for the event loop.
ScheduleModel* tst_ScheduleModel::makeModel(ScheduleModel::TimerControl control)
{
    m_model = std::make_unique<ScheduleModel>(m_settings.get(), nullptr, control);
    // Reads m_now afresh on every call, so a change takes effect at the next check without telling
    // the model.
    m_model->setClock([this] { return m_now; });
    return m_model.get();
}

// Both ends are included, so equal ends make exactly one check. The clock is left at the last
// minute checked.
QList<QDateTime> tst_ScheduleModel::checkEveryMinute(ScheduleModel* model, const QDateTime& from, const QDateTime& to)
{
    QList<QDateTime> runs;
    // The run is recorded inside the signal, before checkSchedule returns. Without the record the
    // last run would stay older than the due moment, and every later minute would report the same
    // run again.
    const QMetaObject::Connection run = connect(model, &ScheduleModel::curTimeInSchedule, model, [&] {
        runs << m_now;
        model->setLastScan(m_now);
    });
    // Stepping in UTC makes each step sixty real seconds across a clock change: 00:59:30 UTC on 25
    // October is 02:59:30 CEST, and the next step, 01:00:30 UTC, is 02:00:30 CET. The comparison
    // is between moments, so the ends may be given in local time or UTC.
    for (QDateTime t = from.toUTC(); t <= to; t = t.addSecs(60)) {
        m_now = t.toLocalTime();
        model->checkSchedule();
    }
    // The lambda refers to the local list, so it must not stay connected after the return.
    disconnect(run);
    return runs;
}

// The due moment is the latest scheduled one strictly before now, and a run is expected when the
// last run is older than it. Each row gives the due moment as well as the outcome, so a wrong day
// cannot hide behind a right yes or no.
void tst_ScheduleModel::dueRule_data()
{
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("lastRun");
    QTest::addColumn<QDateTime>("due");
    QTest::addColumn<bool>("runs");
    // 2026-12-14 is a Monday; the time is 02:00 throughout.
    const QDateTime wednesday = local(2026, 12, 16, 10, 0);
    QTest::newRow("Monday's run done") << QList<int>{1} << wednesday << local(2026, 12, 14, 2, 0, 30)
                                       << local(2026, 12, 14, 2, 0) << false;
    QTest::newRow("Monday's run missed") << QList<int>{1} << wednesday << local(2026, 12, 13, 12, 0)
                                         << local(2026, 12, 14, 2, 0) << true;
    QTest::newRow("a minute early: last week") << QList<int>{3} << local(2026, 12, 16, 1, 59)
                                               << local(2026, 12, 9, 2, 0, 30) << local(2026, 12, 9, 2, 0) << false;
    // Together with the next row this pins the boundary: at 02:00:00.000 the due moment is still 9
    // December, whose run is done; at 02:00:00.001 it is 16 December, and the run starts.
    QTest::newRow("on the millisecond: last week") << QList<int>{3} << local(2026, 12, 16, 2, 0)
                                                   << local(2026, 12, 9, 2, 0, 30) << local(2026, 12, 9, 2, 0)
                                                   << false;
    QTest::newRow("a millisecond late: today") << QList<int>{3} << local(2026, 12, 16, 2, 0, 0, 1)
                                               << local(2026, 12, 9, 2, 0, 30) << local(2026, 12, 16, 2, 0) << true;
    // On Saturday the 19th with Monday and Friday chosen, Friday the 18th wins over Monday the
    // 14th.
    QTest::newRow("nearest earlier day") << QList<int>{1, 5} << local(2026, 12, 19, 9, 0)
                                         << local(2026, 12, 14, 2, 0, 30) << local(2026, 12, 18, 2, 0) << true;
    QTest::newRow("earlier day across the week") << QList<int>{6} << local(2026, 12, 14, 9, 0)
                                                  << local(2026, 12, 12, 2, 0, 30) << local(2026, 12, 12, 2, 0)
                                                  << false;
    // An empty set of days does not mean no due moment: it falls seven days back, from Wednesday
    // the 16th to the 9th at 02:00. The last run, at 01:00 that day, is an hour too old.
    QTest::newRow("no day: a week ago") << QList<int>{} << wednesday << local(2026, 12, 9, 1, 0)
                                        << local(2026, 12, 9, 2, 0) << true;
    QTest::newRow("away a week: one run") << QList<int>{1} << local(2026, 12, 15, 10, 0)
                                          << local(2026, 12, 7, 2, 0, 30) << local(2026, 12, 14, 2, 0) << true;
    // A null last run counts as older than any due moment, here Sunday the 13th.
    QTest::newRow("never run") << QList<int>{7} << wednesday << QDateTime() << local(2026, 12, 13, 2, 0) << true;
}

void tst_ScheduleModel::dueRule()
{
    QFETCH(QList<int>, days);
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, lastRun);
    QFETCH(QDateTime, due);
    QFETCH(bool, runs);
    m_settings->setValue(dayList(days), Settings::ScheduleDays, Settings::Scan);
    m_settings->setValue(lastRun, Settings::ScheduleLastDateTime, Settings::Scan);
    m_now = now;
    ScheduleModel* model = makeModel();
    // The time is not written to the store, so every row rests on this default.
    QCOMPARE(model->time(), QTime(2, 0));
    QCOMPARE(model->days(), daySet(days));
    QCOMPARE(model->lastScheduledDate(), due.date());
    QCOMPARE(model->dueMoment(), due);
    QSignalSpy run(model, &ScheduleModel::curTimeInSchedule);
    // The schedule is never switched on in this test: checkSchedule decides by days, time and last
    // run alone. The switch acts on the timer that calls it.
    model->checkSchedule();
    QCOMPARE(run.count(), int(runs));
}

void tst_ScheduleModel::daylightSaving_data()
{
    QTest::addColumn<QDate>("sunday");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QDateTime>("due");
    // Spring forward: 02:00 CET becomes 03:00 CEST; the hour between does not
    // exist, and the first moment at or after such a time is 03:00.
    const QDate spring(2026, 3, 29);
    QTest::newRow("spring, 01:30") << spring << QTime(1, 30) << utc(2026, 3, 29, 0, 30);
    QTest::newRow("spring, 02:00") << spring << QTime(2, 0) << utc(2026, 3, 29, 1, 0);
    // 02:30 does not exist on this day, so the due moment moves to 03:00 CEST, 01:00 UTC. The rows
    // for 02:00, 02:30 and 03:00 therefore share one moment.
    QTest::newRow("spring, 02:30") << spring << QTime(2, 30) << utc(2026, 3, 29, 1, 0);
    QTest::newRow("spring, 03:00") << spring << QTime(3, 0) << utc(2026, 3, 29, 1, 0);
    QTest::newRow("spring, 03:30") << spring << QTime(3, 30) << utc(2026, 3, 29, 1, 30);
    // Fall back: 03:00 CEST becomes 02:00 CET; the hour between comes twice
    // and the first pass counts.
    const QDate fall(2026, 10, 25);
    QTest::newRow("fall, 01:30") << fall << QTime(1, 30) << utc(2026, 10, 24, 23, 30);
    QTest::newRow("fall, 02:00") << fall << QTime(2, 0) << utc(2026, 10, 25, 0, 0);
    // The first 02:30 is still CEST, two hours ahead of UTC, hence 00:30 UTC. Taking the second
    // pass would give 01:30 UTC.
    QTest::newRow("fall, 02:30") << fall << QTime(2, 30) << utc(2026, 10, 25, 0, 30);
    // 03:00 comes once, already in CET, so it is two real hours after the first 02:00, not one.
    QTest::newRow("fall, 03:00") << fall << QTime(3, 0) << utc(2026, 10, 25, 2, 0);
}

void tst_ScheduleModel::daylightSaving()
{
    QFETCH(QDate, sunday);
    QFETCH(QTime, time);
    QFETCH(QDateTime, due);
    m_settings->setValue(QVariantList{7}, Settings::ScheduleDays, Settings::Scan);
    m_settings->setValue(time, Settings::ScheduleTime, Settings::Scan);
    // Last week's run was done.
    m_settings->setValue(QDateTime(sunday.addDays(-7), QTime(12, 0)), Settings::ScheduleLastDateTime, Settings::Scan);
    ScheduleModel* model = makeModel();

    m_now = due.toLocalTime().addSecs(30);
    QCOMPARE(model->dueMoment(), due);
    // Checked apart from the equality, because a local time built inside the spring gap would be
    // an invalid QDateTime.
    QVERIFY(model->dueMoment().isValid());

    // The checks fall half a minute into each minute, from Saturday noon
    // to Monday noon: exactly one run, at the first check after the due moment.
    const QList<QDateTime> runs = checkEveryMinute(model, QDateTime(sunday.addDays(-1), QTime(12, 0, 30)),
                                                   QDateTime(sunday.addDays(1), QTime(12, 0)));
    QCOMPARE(runs.size(), 1);
    // Compared in UTC, since in local time a run in the second pass of the repeated hour would
    // look the same as one in the first.
    QCOMPARE(runs.first().toUTC(), due.addSecs(30));
}

void tst_ScheduleModel::fallBackRecordSurvivesRereading()
{
    // The program comes up at 02:10 in the repeated hour (after the first
    // pass of 02:30) and catches up the run it missed; re-reading the store
    // later, at the second 02:30, must not make that run due again.
    m_settings->setValue(QVariantList{7}, Settings::ScheduleDays, Settings::Scan);
    m_settings->setValue(QTime(2, 30), Settings::ScheduleTime, Settings::Scan);
    // Older than the first 02:30 of 25 October, so the single check at 01:10:30 UTC, which is
    // 02:10:30 CET, finds the run due.
    m_settings->setValue(local(2026, 10, 11, 12, 0), Settings::ScheduleLastDateTime, Settings::Scan);
    ScheduleModel* model = makeModel();
    QList<QDateTime> runs = checkEveryMinute(model, utc(2026, 10, 25, 1, 10, 30), utc(2026, 10, 25, 1, 10, 30));
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().toLocalTime().time(), QTime(2, 10, 30));

    // The model is dropped before its Settings is replaced. The organization name stays, so the
    // new pair reads what the old one stored.
    m_model.reset();
    m_settings = std::make_unique<Settings>();
    model = makeModel();
    // The stored record must keep which pass it belongs to. Read back as the first 02:10:30 it
    // would be 00:10:30 UTC, before the due moment of 00:30 UTC, and the run would start again.
    runs = checkEveryMinute(model, utc(2026, 10, 25, 1, 11, 30), utc(2026, 10, 25, 12, 0));
    QVERIFY2(runs.isEmpty(), qPrintable(runs.value(0).toString(Qt::ISODate)));
}

void tst_ScheduleModel::missedRunsCatchUpOnceAtStart()
{
    // Away from Monday a week ago until Tuesday: one run at start.
    m_settings->setValue(true, Settings::HasSchedule, Settings::Scan);
    m_settings->setValue(QVariantList{1}, Settings::ScheduleDays, Settings::Scan);
    // The Mondays 7 and 14 December have both passed since this run, yet one signal is expected:
    // only the latest due moment is compared with the last run.
    m_settings->setValue(local(2026, 12, 1, 2, 0, 30), Settings::ScheduleLastDateTime, Settings::Scan);
    m_now = local(2026, 12, 15, 9, 0);
    ScheduleModel* model = makeModel();
    QSignalSpy run(model, &ScheduleModel::curTimeInSchedule);
    // The constructor neither checks nor starts the timer; both wait for the event loop, which
    // leaves room to attach the spy. QTRY_COMPARE below then lets the loop run.
    QVERIFY(!model->isCheckTimerActive());
    QTRY_COMPARE(run.count(), 1);
    QVERIFY(model->isCheckTimerActive());
    // No schedule manager is connected here, so the test records the run itself; otherwise the
    // next check would report it again.
    model->setLastScan(m_now);
    model->checkSchedule();
    QCOMPARE(run.count(), 1);
}

void tst_ScheduleModel::switchingOn_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("runs");
    // Today (Monday) at 02:00: the last run becomes a minute before now.
    QTest::newRow("half a minute after") << local(2026, 12, 14, 2, 0, 30) << true;
    QTest::newRow("a minute and a half after") << local(2026, 12, 14, 2, 1, 30) << false;
}

void tst_ScheduleModel::switchingOn()
{
    QFETCH(QDateTime, now);
    QFETCH(bool, runs);
    m_settings->setValue(QVariantList{1}, Settings::ScheduleDays, Settings::Scan);
    m_now = now;
    ScheduleModel* model = makeModel();
    QSignalSpy run(model, &ScheduleModel::curTimeInSchedule);
    QSignalSpy told(model, &ScheduleModel::agentSettingsChanged);
    model->setHasSchedule(true);
    // Counted without returning to the event loop, so switching on has to make its check at once
    // rather than wait for the timer.
    QCOMPARE(run.count(), int(runs));
    // The switch and the last run both change, but the agent is told once.
    QCOMPARE(told.count(), 1);
    QVERIFY(model->hasSchedule());
    QVERIFY(model->isCheckTimerActive());
    QCOMPARE(model->lastScan(), now.addSecs(-60));
    QCOMPARE(m_settings->value(Settings::ScheduleLastDateTime, Settings::Scan).toDateTime(), now.addSecs(-60));
    QCOMPARE(m_settings->value(Settings::HasSchedule, Settings::Scan).toBool(), true);
    // Switching on again changes nothing.
    model->setHasSchedule(true);
    QCOMPARE(told.count(), 1);
}

void tst_ScheduleModel::switchingOff()
{
    m_settings->setValue(true, Settings::HasSchedule, Settings::Scan);
    ScheduleModel* model = makeModel();
    // Waits for the start-up decision first. If the timer had not yet started, finding it inactive
    // after switching off would prove nothing.
    QTRY_VERIFY(model->isCheckTimerActive());
    QSignalSpy told(model, &ScheduleModel::agentSettingsChanged);
    model->setHasSchedule(false);
    QVERIFY(!model->isCheckTimerActive());
    QCOMPARE(told.count(), 1);
    QCOMPARE(m_settings->value(Settings::HasSchedule, Settings::Scan).toBool(), false);
}

void tst_ScheduleModel::timerFollowsSyncInTheMainProgram()
{
    ScheduleModel* model = makeModel();
    // Lets the start-up decision pass while the schedule is off, so the timer seen later can only
    // come from sync.
    QTest::qWait(1);
    QVERIFY(!model->isCheckTimerActive());
    QSignalSpy run(model, &ScheduleModel::curTimeInSchedule);
    QSignalSpy reloaded(model, &ScheduleModel::settingsReloaded);
    // Written past the model on purpose: it learns of the change through sync alone.
    m_settings->setValue(true, Settings::HasSchedule, Settings::Scan);
    model->sync();
    QVERIFY(model->isCheckTimerActive());
    QCOMPARE(reloaded.count(), 1);
    // Back to the defaults: off, no timer, nothing runs.
    m_settings->reset();
    // The second reload comes from the reset itself, with no call to sync.
    QCOMPARE(reloaded.count(), 2);
    QVERIFY(!model->hasSchedule());
    QVERIFY(!model->isCheckTimerActive());
    QTest::qWait(1);
    // With no last run, Sunday's 02:00 would be due at this Monday noon, so any check would have
    // shown up here. Sync starts the timer without checking at once.
    QCOMPARE(run.count(), 0);
}

void tst_ScheduleModel::timerDecidedOnceInTheAgent()
{
    ScheduleModel* idle = makeModel(ScheduleModel::TimerControl::AtStartOnly);
    // The decision has to fall while the schedule is still off. Without this wait it would come
    // after the store is switched on and the timer would start.
    QTest::qWait(1);
    m_settings->setValue(true, Settings::HasSchedule, Settings::Scan);
    idle->sync();
    QVERIFY(idle->hasSchedule());
    QVERIFY(!idle->isCheckTimerActive());

    // Replaces the model behind idle. The store now says on, so this one starts its timer and,
    // after the reset below, keeps it although hasSchedule turns false.
    ScheduleModel* checking = makeModel(ScheduleModel::TimerControl::AtStartOnly);
    QTRY_VERIFY(checking->isCheckTimerActive());
    m_settings->reset();
    QVERIFY(!checking->hasSchedule());
    QVERIFY(checking->isCheckTimerActive());
}

void tst_ScheduleModel::agentHearsOfFourSetters_data()
{
    QTest::addColumn<Setter>("set");
    QTest::addColumn<bool>("told");
    QTest::newRow("switch on") << Setter([](ScheduleModel& m) { m.setHasSchedule(true); }) << true;
    // A setter that changes nothing stays silent.
    QTest::newRow("switch off while off") << Setter([](ScheduleModel& m) { m.setHasSchedule(false); }) << false;
    QTest::newRow("add a day") << Setter([](ScheduleModel& m) { m.setDay(3, true); }) << true;
    // Sunday is the only day by default, so this leaves the set empty, which is still a change to
    // tell.
    QTest::newRow("remove the last day") << Setter([](ScheduleModel& m) { m.setDay(7, false); }) << true;
    QTest::newRow("time") << Setter([](ScheduleModel& m) { m.setTime(QTime(4, 15)); }) << true;
    QTest::newRow("last run") << Setter([](ScheduleModel& m) { m.setLastScan(local(2026, 12, 1, 3, 0)); }) << true;
    // Type, options and objects say what is scanned, not when. The agent only needs to know when a
    // run is due, so these three do not signal.
    QTest::newRow("type") << Setter([](ScheduleModel& m) { m.setScanType(QStringLiteral("FullScan")); }) << false;
    QTest::newRow("options") << Setter([](ScheduleModel& m) { m.setOptions({{ScanBoot, true}}); }) << false;
    QTest::newRow("objects") << Setter([](ScheduleModel& m) { m.setObjects({{dirAt("/srv"), true}}); }) << false;
}

void tst_ScheduleModel::agentHearsOfFourSetters()
{
    QFETCH(Setter, set);
    QFETCH(bool, told);
    ScheduleModel* model = makeModel();
    QSignalSpy spy(model, &ScheduleModel::agentSettingsChanged);
    set(*model);
    QCOMPARE(spy.count(), int(told));
}

void tst_ScheduleModel::storeRoundTrip_data()
{
    QTest::addColumn<QList<int>>("days");
    QTest::newRow("no day") << QList<int>{};
    QTest::newRow("one day") << QList<int>{6};
    QTest::newRow("three days") << QList<int>{5, 1, 3};
}

void tst_ScheduleModel::storeRoundTrip()
{
    QFETCH(QList<int>, days);
    ScheduleModel* model = makeModel();
    // Fresh: the defaults.
    QVERIFY(!model->hasSchedule());
    QCOMPARE(model->days(), QSet<int>{7});
    QCOMPARE(model->time(), QTime(2, 0));
    QVERIFY(model->lastScan().isNull());
    QCOMPARE(model->scanType(), QStringLiteral("ExpressScan"));

    // Sunday is there by default and would otherwise remain among the expected days.
    model->setDay(7, false);
    for (const int d : days)
        model->setDay(d, true);
    // For an empty list value(0, 1) gives 1, so that row ends with Monday alone, as expected
    // below. In the other rows it sets the first day a second time, which must leave the set as it
    // is.
    model->setDay(days.value(0, 1), true);
    model->setTime(QTime(23, 45));
    model->setLastScan(local(2026, 12, 1, 23, 46, 5));
    model->setScanType(QStringLiteral("CustomScan"));
    // Options and objects each hold one entry on and one off, so the round trip would also notice
    // a lost flag.
    const ScanOptions options = {{ScanBoot, true}, {ScanSystemFiles, false}};
    const ScanObjects objects = {{dirAt("/srv"), true}, {File(std::string("/tmp/x"), false, true), false}};
    model->setOptions(options);
    model->setObjects(objects);
    const QSet<int> expected = daySet(days.isEmpty() ? QList<int>{1} : days);
    QCOMPARE(model->days(), expected);

    // Another program's view of the same file.
    m_model.reset();
    m_settings = std::make_unique<Settings>();
    model = makeModel();
    QCOMPARE(model->days(), expected);
    QCOMPARE(model->time(), QTime(23, 45));
    QCOMPARE(model->lastScan(), local(2026, 12, 1, 23, 46, 5));
    QCOMPARE(model->scanType(), QStringLiteral("CustomScan"));
    QCOMPARE(model->scanOptions(), options);
    QCOMPARE(model->scanObjects(), objects);
}

void tst_ScheduleModel::damagedStoredValues()
{
    // 0 and 9 lie outside 1 to 7 and x is no number, so all three are dropped; the 5 is accepted
    // despite its leading space.
    m_settings->setValue(QStringList{"0", "3", "x", "9", " 5"}, Settings::ScheduleDays, Settings::Scan);
    m_settings->setValue(QStringLiteral("garbage"), Settings::ScheduleScanOptions, Settings::Scan);
    m_settings->setValue(42, Settings::ScheduleScanObjects, Settings::Scan);
    ScheduleModel* model = makeModel();
    QCOMPARE(model->days(), (QSet<int>{3, 5}));
    QVERIFY(model->scanOptions().isEmpty());
    QVERIFY(model->scanObjects().isEmpty());
    // A day out of the week is not taken either.
    QSignalSpy told(model, &ScheduleModel::agentSettingsChanged);
    model->setDay(8, true);
    QCOMPARE(model->days(), (QSet<int>{3, 5}));
    QCOMPARE(told.count(), 0);
}

void tst_ScheduleModel::scheduledTask_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("made");
    QTest::addColumn<FileList>("objects");
    // The expected objects come from the task factories themselves, so this row and the next
    // follow any change to those lists.
    QTest::newRow("express") << "ExpressScan" << true << ScanTask::scheduledExpressScanTask()->objects;
    QTest::newRow("full") << "FullScan" << true << ScanTask::scheduledFullScanTask()->objects;
    QTest::newRow("custom") << "CustomScan" << true << FileList{dirAt("/srv")};
    QTest::newRow("scheduled") << "ScheduledScan" << false << FileList();
    QTest::newRow("unknown") << "UnknownScan" << false << FileList();
    // The type is matched with its exact case.
    QTest::newRow("other text") << "expressscan" << false << FileList();
}

void tst_ScheduleModel::scheduledTask()
{
    QFETCH(QString, type);
    QFETCH(bool, made);
    QFETCH(FileList, objects);
    ScheduleModel* model = makeModel();
    model->setScanType(type);
    model->setOptions({{ScanBoot, false}, {ScanSystemFiles, false}, {ScanUserFiles, false}, {ScanRunningProcesses, true}});
    // Only the entry switched on may reach a custom task: /srv is expected, /home is not.
    model->setObjects({{dirAt("/srv"), true}, {dirAt("/home"), false}});
    // Has to be announced before the call that warns. Qt Test fails the test if the message does
    // not come, so the warning itself is checked too.
    if (!made)
        QTest::ignoreMessage(QtWarningMsg, "Scan task by schedule: Unrecognized scan type");
    const QSharedPointer<ScanTask> task = model->scheduledTask();
    QCOMPARE(!task.isNull(), made);
    if (!task)
        return;
    // The task is a scheduled scan whichever stored type it was made from.
    QCOMPARE(task->type, ScanTask::ScheduledScan);
    QCOMPARE(task->objects, objects);
    // The options are checked for the custom type alone: running processes were switched on and
    // boot off, and both must arrive in the task.
    if (type == QLatin1String("CustomScan")) {
        QVERIFY(task->scanProcesses);
        QVERIFY(!task->scanBoot);
    }
}

QTEST_MAIN(tst_ScheduleModel)
#include "tst_schedulemodel.moc"
