// The one road of work that may wait on another program: its result reaches
// a receiver that still lives, on the receiver's thread, and nothing else;
// its end waits for work at hand up to its bound, then leaves what still
// waits, which never comes back from its wait; and no code of the programs
// starts a thread, uses a pool or waits without a bound around it. The
// end's one budget, and a child asked to end before it is killed.
#include "core/offthread.h"

#include "tests/support/expectnothing.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// What a peer that does not answer holds: released by the test, or after
// its own bound, so that nothing here waits for good.
struct Held
{
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    std::atomic<bool> entered{false};

    void hold()
    {
        entered = true;
        std::unique_lock<std::mutex> lock(mutex);
        released.wait_for(lock, 20s, [this] { return open; });
    }
    void release()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        open = true;
        released.notify_all();
    }
};

// Far above what a turn of the event loop and a thread's start take on a
// loaded machine, far below the held work's own bound.
constexpr int kAbsentMs = 500;

} // namespace

class tst_OffThread : public QObject
{
    Q_OBJECT

private slots:
    void resultReachesItsReceiver();
    void goneReceiverGetsNothing();
    void endWaitsForWorkAtHand();
    void endLeavesWorkThatWaits_data();
    void endLeavesWorkThatWaits();
    void noWorkAfterTheEnd();
    void endBudgetIsOneDeadline();
    void childAskedBeforeItIsKilled_data();
    void childAskedBeforeItIsKilled();
    void nothingGoesAroundIt_data();
    void nothingGoesAroundIt();
};

void tst_OffThread::resultReachesItsReceiver()
{
    orv::OffThread work;
    QObject receiver;
    Qt::HANDLE workedOn = nullptr;
    Qt::HANDLE doneOn = nullptr;
    QString result;
    work.run(
        "answer", &receiver,
        [&workedOn] {
            workedOn = QThread::currentThreadId();
            return QStringLiteral("answered");
        },
        [&](const QString& answer) {
            doneOn = QThread::currentThreadId();
            result = answer;
        });
    QTRY_COMPARE(result, QStringLiteral("answered"));
    QVERIFY(workedOn != QThread::currentThreadId());
    QCOMPARE(doneOn, QThread::currentThreadId());
    // The delivery's guard goes with the delivery.
    QVERIFY(receiver.children().isEmpty());
}

void tst_OffThread::goneReceiverGetsNothing()
{
    orv::OffThread work;
    Held held;
    std::atomic<bool> returned{false};
    bool delivered = false;
    auto receiver = std::make_unique<QObject>();
    work.run(
        "held", receiver.get(),
        [&] {
            held.hold();
            returned = true;
            return 1;
        },
        [&delivered](int) { delivered = true; });
    QTRY_VERIFY(held.entered);
    receiver.reset();
    held.release();
    QTRY_VERIFY(returned);
    QVERIFY(orvtest::expectNothingFor(kAbsentMs, [&] { return delivered; }));
}

// Work that ends within the bound is waited for; nothing is said.
void tst_OffThread::endWaitsForWorkAtHand()
{
    orv::OffThread work(10s);
    Held held;
    QObject receiver;
    std::atomic<bool> returned{false};
    work.run(
        "short", &receiver,
        [&] {
            held.hold();
            returned = true;
            return 0;
        },
        [](int) {});
    QTRY_VERIFY(held.entered);
    std::thread releaser([&held] {
        std::this_thread::sleep_for(100ms);
        held.release();
    });
    work.end();
    QVERIFY(returned);
    releaser.join();
}

void tst_OffThread::endLeavesWorkThatWaits_data()
{
    QTest::addColumn<bool>("ownThread"); // a thread of the caller's, its call marked
    QTest::newRow("work run here") << false;
    QTest::newRow("a call on a thread of its own") << true;
}

// Held past the bound: the end goes on after the bound, and the work that
// comes back later neither delivers nor goes on.
void tst_OffThread::endLeavesWorkThatWaits()
{
    QFETCH(bool, ownThread);
    // Left with the work, which never comes back: kept for the process's
    // end, reachable.
    struct Left
    {
        orv::OffThread work{300ms};
        Held held;
        std::atomic<bool> after{false};
    };
    static auto* const kept = new std::vector<Left*>;
    kept->push_back(new Left);
    orv::OffThread* const work = &kept->back()->work;
    Held* const held = &kept->back()->held;
    std::atomic<bool>* const after = &kept->back()->after;
    QObject receiver;
    bool delivered = false;
    if (ownThread) {
        std::thread([work, held, after] {
            work->waitOn([held] { held->hold(); });
            *after = true;
        }).detach();
    } else {
        work->run(
            "held", &receiver,
            [held] {
                held->hold();
                return 1;
            },
            [&delivered](int) { delivered = true; });
    }
    QTRY_VERIFY(held->entered);
    QElapsedTimer clock;
    clock.start();
    work->end();
    const qint64 took = clock.elapsed();
    // The bound, not the held work's 20 s; a call on a thread of the
    // caller's is its owner's to bound, and not waited for.
    QVERIFY2(took < 5000, qPrintable(QString::number(took)));
    if (!ownThread)
        QVERIFY2(took >= 250, qPrintable(QString::number(took)));
    QVERIFY(work->hasEnded());
    held->release();
    QVERIFY(orvtest::expectNothingFor(kAbsentMs, [&] { return delivered || *after; }));
}

void tst_OffThread::noWorkAfterTheEnd()
{
    orv::OffThread work;
    work.end();
    QObject receiver;
    std::atomic<bool> ran{false};
    work.run(
        "late", &receiver, [&ran] { return ran = true; }, [](bool) {});
    QVERIFY(orvtest::expectNothingFor(kAbsentMs, [&] { return ran.load(); }));
    QVERIFY(receiver.children().isEmpty());
}

// One deadline for the whole end: set once, by the first to begin it; a
// parent's shorter one only brings it forward; a wait's own bound stands
// until the end begins, then what is left of the budget bounds it.
void tst_OffThread::endBudgetIsOneDeadline()
{
    using orv::EndBudget;
    EndBudget::resetForTests();
    QVERIFY(!EndBudget::hasBegun());
    QCOMPARE(EndBudget::boundMs(60000), qint64(60000));
    QCOMPARE(EndBudget::killBoundMs(700), qint64(700));
    EndBudget::begin();
    const qint64 deadline = EndBudget::deadlineMs();
    QVERIFY(deadline - orv::monotonicMs() <= EndBudget::kWaitsMs);
    QVERIFY(deadline - orv::monotonicMs() > EndBudget::kWaitsMs / 2);
    EndBudget::begin();
    QCOMPARE(EndBudget::deadlineMs(), deadline);
    QVERIFY(EndBudget::boundMs(60000) <= EndBudget::kWaitsMs);
    QCOMPARE(EndBudget::boundMs(100), qint64(100));
    EndBudget::beginWithin(EndBudget::kWaitsMs);
    QCOMPARE(EndBudget::deadlineMs(), deadline);
    EndBudget::beginWithin(1000);
    QVERIFY(EndBudget::leftMs() <= 1000);
    QVERIFY(EndBudget::killBoundMs(60000) <= 1000 + EndBudget::kKillMs);
    EndBudget::beginWithin(-5);
    QCOMPARE(EndBudget::boundMs(60000), qint64(0));
    EndBudget::resetForTests();
}

void tst_OffThread::childAskedBeforeItIsKilled_data()
{
    QTest::addColumn<QString>("onTerm"); // the shell's trap of SIGTERM
    QTest::addColumn<bool>("killed");
    // A child whose own end takes a second (its last write, say): waited
    // for, not cut.
    QTest::newRow("ends a second after it is asked") << QStringLiteral("sleep 1; exit 3") << false;
    QTest::newRow("takes no SIGTERM") << QString() << true;
}

// A child is asked to end (SIGTERM) and waited for within its bound; only
// one still there then is killed.
void tst_OffThread::childAskedBeforeItIsKilled()
{
    QFETCH(QString, onTerm);
    QFETCH(bool, killed);
    orv::EndBudget::resetForTests();
    QProcess child;
    child.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("trap '%1' TERM; echo ready; "
                                                                            "while :; do sleep 0.05; done")
                                                                 .arg(onTerm)});
    QVERIFY(child.waitForReadyRead(orvtest::scaledMs(10000)));
    // Far above the child's second, far below a wait for good.
    const std::chrono::milliseconds bound(orvtest::scaledMs(4000));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(orv::endChild(&child, bound));
    const qint64 took = clock.elapsed();
    QCOMPARE(child.state(), QProcess::NotRunning);
    if (killed) {
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY2(took >= bound.count() - 50, qPrintable(QString::number(took)));
    } else {
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 3);
        QVERIFY2(took >= 900 && took < bound.count(), qPrintable(QString::number(took)));
    }
}

// What the programs' code may start or wait for, found by a scan of it
// (also the questions on the session bus, which go through
// core/sessionbus/sessionbus.h):
// each use is the one road's, or one that an allowed owner keeps on terms of
// its own, which the entry names and the file must show. Qt's global pool
// (QtConcurrent::run without a pool of ours among them) is waited for
// without a bound at the application's end; a wait for a child, a thread
// or a call without a bound of its own holds whatever end comes to it.
using Allowed = std::map<QString, QStringList>;
Q_DECLARE_METATYPE(Allowed)

// A term that each use must show near it, not only the file: on its line or
// in the kNearLines lines before it (its bound worked out just before);
// "|" between terms that may stand for each other.
const QString kNear = QStringLiteral("near:");
constexpr int kNearLines = 12;

void tst_OffThread::nothingGoesAroundIt_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<Allowed>("allowed"); // file, and what it must hold: how it is bounded
    const QStringList readers{QStringLiteral("orv::startReaderThread("), QStringLiteral("orv::stopReaderThread(")};
    QTest::newRow("threads and pools")
        << QStringLiteral(R"re(\bQtConcurrent\b|\bQThreadPool\b|\bstd::(?:thread|jthread)\b(?!::)|\bstd::async\b|)re"
                          R"re(\bQThread::create\b|\bnew\s+QThread\b|:\s*(?:public\s+)?QThread\b|\bpthread_create\b)re")
        << Allowed{
               {QStringLiteral("core/offthread.cpp"), {}},
               // The watch of the program's end, which ends the process itself.
               {QStringLiteral("core/unixsignalhandler.cpp"), {QStringLiteral("_exit(")}},
               // The sound's writer: its end waits kEndWait, then leaves it
               // in a marked call.
               {QStringLiteral("desktop/soundmanager.cpp"), {QStringLiteral("kEndWait"), QStringLiteral("waitOn(")}},
               // The database readers, stopped by every end with their bound.
               {QStringLiteral("threats/model/threatsmodel.cpp"), readers},
               {QStringLiteral("threats/model/quarantinemodel.cpp"), readers},
               {QStringLiteral("agent/model/agentthreatsmodel.cpp"), readers},
           };
    // Qt's waits without an argument: 30 s for a child or a bus reply, for
    // good for a thread.
    QTest::newRow("waits without a bound of their own")
        << QStringLiteral(R"re(\bwaitFor\w*\(\s*(?:-1\s*)?\)|(?:->|\.)wait\(\s*\)|\bwaitForDone\()re") << Allowed{};
    // A wait that may come at the end takes its bound from the end's one
    // budget, so that the end's waits never add up past its deadline: a
    // child, a thread, a socket's flush, a lock, a bus call that blocks
    // (Qt's unregisterService() blocks for 25 s). Each use works its
    // bound out from the budget just before it.
    const QStringList budget{kNear + QStringLiteral("EndBudget::")};
    QTest::newRow("waits that may come at the end")
        << QStringLiteral(R"re(\bwaitFor(?:Finished|Started|BytesWritten|ReadyRead|Connected|Disconnected)\(|)re"
                          R"re((?:->|\.)wait\(\s*QDeadlineTimer|\bwait_for\(|)re"
                          R"re(\btryLock\(\s*(?!0\s*\))|\bQDBus::Block|\bunregisterService\(|\bkillChildWithin\(|)re"
                          R"re(\bQEventLoop\s+\w+\s*;)re")
        << Allowed{
               // waitMs: the budget's bound of the end's wait for the work.
               {QStringLiteral("core/offthread.cpp"), {budget[0] + QStringLiteral("|waitMs")}},
               {QStringLiteral("core/settingsplace.cpp"), budget},
               // Every blocking call on the bus, bounded at the end by what
               // is left of the budget.
               {QStringLiteral("core/sessionbus/sessionbus.cpp"), budget},
               {QStringLiteral("desktop/soundmanager.cpp"), budget},
               // leftAfter: the budget's bound, which ends the loop of
               // short waits.
               {QStringLiteral("threats/model/dbreader.cpp"), {budget[0] + QStringLiteral("|leftAfter")}},
               {QStringLiteral("agent/inventory.cpp"), budget},
               {QStringLiteral("ipc/inventory/connectionmanager.cpp"), budget},
               // The notices' withdrawal at the agent's end.
               {QStringLiteral("agent/tray/dbusnotificationmanager.cpp"), budget},
               // The autonomous daemon's start and the settling after it,
               // never at an end.
               {QStringLiteral("ipc/inventory/autonomousconnector.cpp"),
                {QStringLiteral("waitForStarted(int(kStartTimeout.count()))"),
                 QStringLiteral("QTimer::singleShot(kSettleTime")}},
               // A start's hand-off to the running copy, never at an end.
               {QStringLiteral("core/qtlocalpeer.cpp"), {QStringLiteral("QDeadlineTimer deadline(timeout)")}},
           };
    // exit() is given its work one way, orv::atExit (orv::atThreadExit for
    // the main thread's own, which comes first), which begins the end's
    // budget before the work: an end through exit() with no signal before
    // it (the display gone) has the one budget of every end, whichever of
    // its handlers waits first.
    QTest::newRow("work given to exit()")
        << QStringLiteral(R"re(\b(?:std::)?(?:atexit|at_quick_exit|on_exit)\s*\(|\b__cxa_atexit\b|\bthread_local\b)re")
        << Allowed{
               {QStringLiteral("core/boundedwait.h"), budget},
               // Values that need no end: a thread's id, a buffer of text.
               {QStringLiteral("core/boundedwait.cpp"), {QStringLiteral("static thread_local const pid_t")}},
               {QStringLiteral("core/framework/cf_proto_error.cpp"), {QStringLiteral("thread_local std::string")}},
           };
    // A child is ended one way: asked, waited for within the end's budget,
    // and killed only after that (orv::endChild), so that an end never cuts
    // a child's own bounded end.
    QTest::newRow("children ended")
        << QStringLiteral(R"re((?:->|\.)(?:kill|terminate)\(\s*\)|::kill\(|\bsigqueue\()re")
        << Allowed{
               {QStringLiteral("core/offthread.cpp"), {QStringLiteral("EndBudget::killBoundMs")}},
               // Whether a lock's holder still lives: a probe, no signal.
               {QStringLiteral("core/settings.cpp"), {QStringLiteral("::kill(pid_t(pid), 0)")}},
               // The display's judge asks as another user, before Qt
               // exists, through a child of a moment that has no end of
               // its own: killed once it has answered or its bound is out,
               // and reaped.
               {QStringLiteral("core/rootdisplay.cpp"), {QStringLiteral("::waitpid(child, nullptr, 0)")}},
           };
    // A question on the session bus, asked anywhere but in the one place
    // that knows there is no bus: Qt's call on a connection that is not
    // there never finishes, and whoever waits for its answer waits for good.
    // The connection itself (orv::sessionBus()) serves what waits for
    // nothing: watching a name, exporting an object, a signal.
    QTest::newRow("session bus questions")
        << QStringLiteral(
               R"re(\bQDBusConnection::(?:sessionBus|connectToBus|SessionBus)\b|)re"
               R"re((?:\.|->)(?:asyncCall|callWithCallback)\s*\(|\bQDBus::(?:Block|BlockWithGui|AutoDetect)\b|)re"
               R"re(\bQDBus(?:Abstract)?Interface\b|\bQDBusReply\b|\binterface\(\)\s*->)re")
        << Allowed{
               {QStringLiteral("core/sessionbus/sessionbus.cpp"), {QStringLiteral("isConnected()")}},
           };
}

void tst_OffThread::nothingGoesAroundIt()
{
    QFETCH(QString, pattern);
    QFETCH(Allowed, allowed);
    const QRegularExpression use(pattern);
    QVERIFY2(use.isValid(), qPrintable(use.errorString()));
    const QString source = QStringLiteral(ORV_SOURCE_DIR);
    QStringList around;
    QStringList seen;
    for (const char* folder : {"agent", "auth", "components", "core", "desktop", "ipc", "mainwindow", "pagekit",
                               "qtprobe", "resources", "scan", "settings", "threats", "ui"}) {
        QDirIterator it(source + QLatin1Char('/') + QLatin1String(folder),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(source.size() + 1);
            // Tools run by the build, not by a user.
            if (relative.startsWith(QLatin1String("resources/tools/")))
                continue;
            const QString text = QString::fromUtf8(orvtest::readAll(path));
            const QRegularExpressionMatch match = use.match(text);
            if (!match.hasMatch())
                continue;
            const auto entry = allowed.find(relative);
            if (entry == allowed.end()) {
                around << relative + QStringLiteral(": ") + match.captured(0);
                continue;
            }
            seen << relative;
            for (const QString& term : entry->second) {
                if (!term.startsWith(kNear)) {
                    if (!text.contains(term))
                        around << relative + QStringLiteral(": no ") + term;
                    continue;
                }
                // Each use takes its bound from what the term names, on its
                // line or in the lines just before it.
                const QString needed = term.mid(kNear.size());
                const QStringList either = needed.split(QLatin1Char('|'));
                const auto shows = [&either](const QString& near) {
                    return std::any_of(either.begin(), either.end(),
                                       [&near](const QString& one) { return near.contains(one); });
                };
                for (auto uses = use.globalMatch(text); uses.hasNext();) {
                    const QRegularExpressionMatch found = uses.next();
                    int from = found.capturedStart();
                    for (int lines = 0; lines <= kNearLines && from > 0; ++lines)
                        from = text.lastIndexOf(QLatin1Char('\n'), from - 1);
                    const int to = text.indexOf(QLatin1Char('\n'), found.capturedEnd());
                    if (!shows(text.mid(qMax(0, from), (to < 0 ? text.size() : to) - qMax(0, from)))) {
                        const int line = text.leftRef(found.capturedStart()).count(QLatin1Char('\n')) + 1;
                        around << QStringLiteral("%1:%2: %3 without %4")
                                      .arg(relative)
                                      .arg(line)
                                      .arg(found.captured(0), needed);
                    }
                }
            }
        }
    }
    QVERIFY2(around.isEmpty(), qPrintable(around.join(QLatin1Char('\n'))));
    // The scan found the uses it is about.
    QCOMPARE(seen.size(), int(allowed.size()));
}

QTEST_MAIN(tst_OffThread)
#include "tst_offthread.moc"
