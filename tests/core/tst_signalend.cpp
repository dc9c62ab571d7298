// A terminating signal ends a program of the suite's at once wherever it
// is held: orv-signalend, with the programs' signal reactions, held in an
// open of a named pipe that nobody writes (an open that waits for good)
// before its event loop runs, in a call of its event loop, or not held at
// all, ends within a bound far below "never", with the program's one line
// and exit code 0; held after its event loop ended by itself, in its own
// end, it ends once that end has had its time. A signal that the starter
// ignored stays ignored however the program is held. A wait that the
// program bounds itself and marks as such is work: it runs to its bound,
// and the program then ends as usual; one that outlasts its bound is held
// from then on.
#include "core/unixsignalhandler.h"

#include "tests/support/expectnothing.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <ctime>
#include <sys/stat.h>

namespace {

// "At once" against "never": the program takes the signal within
// UnixSignalHandler::kTakeMs or is ended then; the rest is the margin of a
// sanitizer build's exit on a loaded machine.
int atOnceMs()
{
    return UnixSignalHandler::kTakeMs + orvtest::scaledMs(3000);
}

const char* signalName(int signalNumber)
{
    return signalNumber == SIGTERM ? "SIGTERM" : signalNumber == SIGINT ? "SIGINT" : "SIGHUP";
}

qint64 monotonicMs()
{
    struct timespec now = {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// orv-signalend held `where` (for `ms` where that takes a time), started
// through `starter` (a shell that ignores a signal, then executes it) when
// given.
struct Helper
{
    Helper(const QString& where, const QString& fifo, const QStringList& starter = {}, int ms = -1)
    {
        QObject::connect(&process, &QProcess::readyReadStandardError, [this] { err += process.readAllStandardError(); });
        QObject::connect(&process, &QProcess::readyReadStandardOutput, [this] { out += process.readAllStandardOutput(); });
        // The time measured is the program's own end, not a sanitizer's
        // leak check at its exit, seconds on a loaded machine.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        process.setProcessEnvironment(env);
        const QString program = orvtest::programPath(QStringLiteral("orv-signalend"));
        QStringList args{where, fifo};
        if (ms >= 0)
            args << QString::number(ms);
        if (starter.isEmpty())
            process.start(program, args);
        else
            process.start(starter.first(), starter.mid(1) + QStringList{program} + args);
    }
    ~Helper() { orvtest::endProcess(process); }

    // Says where it is: held, or free in its event loop.
    bool waitThere()
    {
        return QTest::qWaitFor([this] { return out.contains("held\n") || heldSince() > 0 || out.contains("free"); },
                               orvtest::programStartMs());
    }
    // When its marked wait began (CLOCK_MONOTONIC, ms), as it said; -1
    // before it did.
    qint64 heldSince() const
    {
        const int at = out.indexOf("held ");
        if (at < 0 || out.indexOf('\n', at) < 0)
            return -1;
        return out.mid(at + 5, out.indexOf('\n', at) - at - 5).toLongLong();
    }
    // How long it took to end after `clock` started, or -1 when it still
    // ran after `ms`.
    qint64 waitEnd(const QElapsedTimer& clock, int ms)
    {
        if (process.state() != QProcess::NotRunning && !process.waitForFinished(int(qMax<qint64>(1, ms - clock.elapsed()))))
            return -1;
        return clock.elapsed();
    }

    QProcess process;
    QByteArray out;
    QByteArray err;
};

} // namespace

class tst_SignalEnd : public QObject
{
    Q_OBJECT

private slots:
    void endsWhereverHeld_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("signalNumber");
        for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
            QTest::addRow("%s, held before the event loop", signalName(number)) << "start" << number;
            QTest::addRow("%s, held in the event loop", signalName(number)) << "loop" << number;
        }
        QTest::newRow("SIGTERM, not held") << "free" << int(SIGTERM);
    }
    void endsWhereverHeld()
    {
        QFETCH(QString, where);
        QFETCH(int, signalNumber);
        orvtest::TempDir dir;
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        Helper helper(where, fifo);
        QVERIFY2(helper.waitThere(), helper.err.constData());
        QElapsedTimer clock;
        clock.start();
        QString error;
        QVERIFY2(orvtest::sendSignal(helper.process, signalNumber, &error), qPrintable(error));
        const qint64 took = helper.waitEnd(clock, atOnceMs());
        qInfo("Ended %lld ms after %s", took, signalName(signalNumber));
        QVERIFY2(took >= 0, qPrintable(QStringLiteral("still ran %1 ms after %2").arg(atOnceMs()).arg(signalName(signalNumber))));
        QCOMPARE(helper.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(helper.process.exitCode(), 0);
        const QByteArray line = QByteArray(signalName(signalNumber)) + " received, signal end helper will be terminated\n";
        QVERIFY2(helper.err.count(line) == 1, helper.err.constData());
    }

    // A wait that the program bounds itself (a settings lock waited for at
    // most 2 s) is work, marked as such: a signal that comes in it lets it
    // run to its bound, and the loop then takes the signal; the end is
    // neither cut 0.5 s after the signal nor held past the bound and a
    // margin. Marked but outlasting its bound, or stretched by a mark
    // inside it, the wait is held once the bound and kTakeMs have passed.
    void boundedWaitRunsOut_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("runsOut"); // comes back from the wait by itself
        for (const int number : {SIGTERM, SIGINT, SIGHUP})
            QTest::addRow("%s, in a marked wait", signalName(number)) << "bounded" << number << true;
        QTest::newRow("SIGTERM, a marked wait that outlasts its bound") << "overrun" << int(SIGTERM) << false;
        QTest::newRow("SIGTERM, a longer mark inside a marked wait") << "nested" << int(SIGTERM) << false;
    }
    void boundedWaitRunsOut()
    {
        QFETCH(QString, where);
        QFETCH(int, signalNumber);
        QFETCH(bool, runsOut);
        // Far above kTakeMs: a cut at kTakeMs tells from the wait's end.
        const int boundMs = 2000;
        orvtest::TempDir dir;
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        Helper helper(where, fifo, {}, boundMs);
        QVERIFY2(helper.waitThere(), helper.err.constData());
        const qint64 heldSince = helper.heldSince();
        QVERIFY2(heldSince > 0, helper.out.constData());
        QElapsedTimer clock;
        clock.start();
        QString error;
        QVERIFY2(orvtest::sendSignal(helper.process, signalNumber, &error), qPrintable(error));
        // The bound, the loop's time to take the signal or the watcher's
        // last look, and a sanitizer build's exit on a loaded machine.
        const int limitMs = boundMs + 2 * UnixSignalHandler::kTakeMs + orvtest::scaledMs(3000);
        const qint64 took = helper.waitEnd(clock, limitMs);
        const qint64 endedInWaitMs = monotonicMs() - heldSince;
        qInfo("Ended %lld ms after %s, %lld ms into the wait", took, signalName(signalNumber), endedInWaitMs);
        QVERIFY2(took >= 0, qPrintable(QStringLiteral("still ran %1 ms after %2").arg(limitMs).arg(signalName(signalNumber))));
        QCOMPARE(helper.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(helper.process.exitCode(), 0);
        QCOMPARE(helper.out.contains("waited"), runsOut);
        // Not before the bound, whoever ended it.
        QVERIFY2(endedInWaitMs >= boundMs, qPrintable(QStringLiteral("ended %1 ms into a wait bound at %2 ms").arg(endedInWaitMs).arg(boundMs)));
        const QByteArray line = QByteArray(signalName(signalNumber)) + " received, signal end helper will be terminated\n";
        QVERIFY2(helper.err.count(line) == 1, helper.err.constData());
    }

    // Its own end, held after the event loop ended by itself, has its time
    // (a signal then is most often the second of a logout's two), and no
    // more.
    void endHeldAfterTheEventLoop()
    {
        orvtest::TempDir dir;
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        Helper helper(QStringLiteral("end"), fifo);
        QVERIFY2(helper.waitThere(), helper.err.constData());
        QElapsedTimer clock;
        clock.start();
        QString error;
        QVERIFY2(orvtest::sendSignal(helper.process, SIGTERM, &error), qPrintable(error));
        QVERIFY(orvtest::expectNothingFor(UnixSignalHandler::kEndMs / 2,
                                          [&] { return helper.process.state() == QProcess::NotRunning; }));
        const int limitMs = UnixSignalHandler::kEndMs + orvtest::scaledMs(3000);
        const qint64 took = helper.waitEnd(clock, limitMs);
        qInfo("Ended %lld ms after SIGTERM", took);
        QVERIFY2(took >= 0, qPrintable(QStringLiteral("still ran %1 ms after SIGTERM").arg(limitMs)));
        QCOMPARE(helper.process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(helper.err.contains("signal end helper did not end within 20 s of the signal; ended at once\n"),
                 helper.err.constData());
    }

    // The starter's SIG_IGN stays, also where the program is held: the
    // ignored signal neither ends it nor has it ended; another does.
    void ignoredAtStartStaysIgnoredWhereverHeld_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("held before the event loop") << "start";
        QTest::newRow("held in the event loop") << "loop";
        QTest::newRow("not held") << "free";
    }
    void ignoredAtStartStaysIgnoredWhereverHeld()
    {
        QFETCH(QString, where);
        orvtest::TempDir dir;
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        Helper helper(where, fifo, {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("trap '' TERM; exec \"$0\" \"$@\"")});
        QVERIFY2(helper.waitThere(), helper.err.constData());
        QString error;
        QVERIFY2(orvtest::sendSignal(helper.process, SIGTERM, &error), qPrintable(error));
        // Well past the time the program would take to end on it.
        QVERIFY2(orvtest::expectNothingFor(UnixSignalHandler::kTakeMs + 1500,
                                           [&] { return helper.process.state() != QProcess::Running; }),
                 helper.err.constData());
        QVERIFY2(!helper.err.contains("SIGTERM"), helper.err.constData());
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(orvtest::sendSignal(helper.process, SIGINT, &error), qPrintable(error));
        QVERIFY2(helper.waitEnd(clock, atOnceMs()) >= 0, "still ran after SIGINT");
        QCOMPARE(helper.process.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_SignalEnd)
#include "tst_signalend.moc"
