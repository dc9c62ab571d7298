// The hang watch of every suite under ctest (hangwatchstart.cpp,
// hangwatch.cpp), on a probe suite (hangprobe.cpp) given a short time-out:
// held in a wait, it has its threads and its child's printed, naming the
// wait, no sooner than its time comes, and a child that strace holds is
// named and left alone; ending in time it prints nothing and leaves no
// process holding its output, and outside ctest or under strace it has no
// watcher at all.
#include "tests/support/subprocess.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

constexpr char kEnd[] = "orvtest: hang watch: end of the stacks of orv-hangprobe";
// The probe's time-out, and the time the watch is told to fire at, long
// before it: the rest is the debugger's.
constexpr int kLimitS = 150;
constexpr int kFireS = 3;
// A debugger on three sanitizer builds on a loaded machine.
const int kDumpMs = orvtest::scaledMs(120000);

QProcessEnvironment probeEnvironment(const QString& limitS, int fireS = 0)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ORV_CTEST_TIMEOUT"));
    env.remove(QStringLiteral("ORV_HANG_WATCH_S"));
    if (!limitS.isEmpty())
        env.insert(QStringLiteral("ORV_CTEST_TIMEOUT"), limitS);
    if (fireS > 0)
        env.insert(QStringLiteral("ORV_HANG_WATCH_S"), QString::number(fireS));
    // QtTest's own time-out stays out of the way.
    env.insert(QStringLiteral("QTEST_FUNCTION_TIMEOUT"), QStringLiteral("600000"));
    return env;
}

// The lines of the section headed "orvtest: == <title>" up to the next.
QString section(const QString& output, const QString& title)
{
    const int start = output.indexOf(QStringLiteral("orvtest: == ") + title);
    if (start < 0)
        return QString();
    const int next = output.indexOf(QStringLiteral("orvtest: =="), start + 1);
    return output.mid(start, next < 0 ? -1 : next - start);
}

} // namespace

class tst_HangWatch : public QObject
{
    Q_OBJECT

private slots:
    void stacksNearTheLimit_data();
    void stacksNearTheLimit();
    void quietWhenInTime_data();
    void quietWhenInTime();
};

void tst_HangWatch::stacksNearTheLimit_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("childTraced");
    QTest::newRow("its child waits too") << "hangs" << false;
    QTest::newRow("its child under strace") << "hangsWithATracedChild" << true;
}

void tst_HangWatch::stacksNearTheLimit()
{
    QFETCH(QString, function);
    QFETCH(bool, childTraced);

    QProcess probe;
    probe.setProcessEnvironment(probeEnvironment(QString::number(kLimitS), kFireS));
    QElapsedTimer sinceStart;
    sinceStart.start();
    probe.start(orvtest::programPath(QStringLiteral("orv-hangprobe")), {function});
    QVERIFY(probe.waitForStarted(orvtest::programStartMs()));
    QByteArray out;
    QByteArray err;
    QVERIFY2(QTest::qWaitFor([&] { return (out += probe.readAllStandardOutput()).contains("probe: holding"); },
                             orvtest::programStartMs()),
             out.constData());
    const QRegularExpressionMatch childMatch = QRegularExpression(QStringLiteral("probe: child (\\d+)")).match(out);
    QVERIFY(childMatch.hasMatch());
    const qint64 childPid = childMatch.captured(1).toLongLong();

    QVERIFY(QTest::qWaitFor([&] { return (err += probe.readAllStandardError()).contains("orvtest: hang watch:"); },
                            kDumpMs));
    // Not before its time (the clock started before the probe did).
    QVERIFY2(sinceStart.elapsed() >= kFireS * 1000, qPrintable(QString::number(sinceStart.elapsed())));
    QVERIFY2(QTest::qWaitFor([&] { return (err += probe.readAllStandardError()).contains(kEnd); }, kDumpMs),
             err.constData());
    const QString output = QString::fromLocal8Bit(err);
    QVERIFY2(output.contains(QStringLiteral("orv-hangprobe (pid %1) still runs near ctest's limit of %2 s")
                                 .arg(probe.processId())
                                 .arg(kLimitS)),
             qPrintable(output));
    // The probe's wait, by name, on its main thread.
    const QString probeStacks = section(output, QStringLiteral("orv-hangprobe (pid %1)").arg(probe.processId()));
    QVERIFY2(probeStacks.contains(QRegularExpression(QStringLiteral("\n#\\d+ .*hangprobeWaitsOnAPipe"))),
             qPrintable(output));
    if (childTraced) {
        // strace (the probe's child) holds its own child, the probe's copy:
        // named, not read; strace itself is read.
        QVERIFY2(output.contains(QRegularExpression(
                     QStringLiteral("orvtest: == orv-hangprobe \\(pid \\d+\\): traced by strace \\(pid %1\\), not read")
                         .arg(childPid))),
                 qPrintable(output));
        QVERIFY2(section(output, QStringLiteral("strace (pid ")).contains(QLatin1String("\n#0 ")), qPrintable(output));
        QVERIFY(!output.contains(QLatin1String("hangprobeChildWaits")));
    } else {
        const QString childStacks = section(
            output, QStringLiteral("orv-hangprobe (pid %1, child of %2)").arg(childPid).arg(probe.processId()));
        QVERIFY2(childStacks.contains(QRegularExpression(QStringLiteral("\n#\\d+ .*hangprobeChildWaits"))),
                 qPrintable(output));
    }
    // The watch reads; it leaves the ending to ctest.
    QCOMPARE(probe.state(), QProcess::Running);
    QVERIFY(!output.contains(QLatin1String("the debugger had not finished")));

    probe.kill();
    QVERIFY(probe.waitForFinished(orvtest::programStartMs()));
    // The child ends with the probe (its input ends), strace with it.
    QVERIFY2(QTest::qWaitFor([&] { return !orvtest::processState(childPid) || orvtest::processState(childPid) == 'Z'; },
                             orvtest::programStartMs()),
             qPrintable(QString::number(childPid)));
}

void tst_HangWatch::quietWhenInTime_data()
{
    QTest::addColumn<QString>("limitS");
    QTest::addColumn<bool>("underStrace");
    QTest::addColumn<bool>("watched");
    // Far from the limit: a watcher that outlived the probe would hold the
    // pipe for minutes.
    QTest::newRow("under ctest") << "300" << false << true;
    QTest::newRow("not under ctest") << "" << false << false;
    QTest::newRow("under strace") << "300" << true << false;
}

void tst_HangWatch::quietWhenInTime()
{
    QFETCH(QString, limitS);
    QFETCH(bool, underStrace);
    QFETCH(bool, watched);

    // The output read through a pipe, as ctest reads it: the shell ends when
    // every process that holds the pipe has let go of it.
    QStringList command{QStringLiteral("-c"), QStringLiteral("\"$@\" 2>&1 | cat"), QStringLiteral("sh")};
    if (underStrace)
        command << QStringLiteral("strace") << QStringLiteral("-o") << QStringLiteral("/dev/null");
    command << orvtest::programPath(QStringLiteral("orv-hangprobe")) << QStringLiteral("listsItsChildren");
    QProcess shell;
    shell.setProcessEnvironment(probeEnvironment(limitS));
    shell.start(QStringLiteral("sh"), command);
    QVERIFY(shell.waitForStarted(orvtest::programStartMs()));
    const bool ended = shell.waitForFinished(orvtest::programStartMs());
    const QString output = QString::fromLocal8Bit(shell.readAll());
    if (!ended)
        shell.kill();
    QVERIFY2(ended, qPrintable(output));
    QCOMPARE(shell.exitCode(), 0);
    QVERIFY2(output.contains(QLatin1String("PASS   : tst_HangProbe::listsItsChildren()")), qPrintable(output));
    QCOMPARE(output.contains(QLatin1String("probe: child orv-hangwatch")), watched);
    QVERIFY2(!output.contains(QLatin1String("orvtest:")), qPrintable(output));
}

QTEST_GUILESS_MAIN(tst_HangWatch)

#include "tst_hangwatch.moc"
