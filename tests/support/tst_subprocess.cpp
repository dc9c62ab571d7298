// The end of a program after a signal (orvtest::endWithSignal, and
// orvtest::endProcess for what a test leaves) is judged by its progress: a
// program that keeps working on its way out may take longer than the wait for
// an idle one, one that uses no CPU time for that long is stuck and is
// killed, named, with the reason. The programs are shells whose trap does the
// work. A signal goes only to a process that runs (orvtest::sendSignal), and
// no suite can send one to its process group; ctest's time-out of a suite
// follows the scale of the waits, and QtTest's own follows ctest's.
#include "tests/support/subprocess.h"

#include "tests/support/expectnothing.h"
#include "tests/support/logcapture.h"
#include "tests/support/procstat.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <climits>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Short, so that the stuck case fails quickly; the working case works three
// times as long.
constexpr int kGraceMs = 2000;

} // namespace

class tst_Subprocess : public QObject
{
    Q_OBJECT

private slots:
    void endWithSignal_data();
    void endWithSignal();
    void stuckEndNamesItsWait();
    void endProcessWaitsForAWorkingProgram();
    void sendSignalOnlyToARunningProcess_data();
    void sendSignalOnlyToARunningProcess();
    void noSignalReachesTheProcessGroup_data();
    void noSignalReachesTheProcessGroup();
    void ctestTimeoutFollowsTheScale_data();
    void ctestTimeoutFollowsTheScale();
    void runSaysWhichLimitRanOut_data();
    void runSaysWhichLimitRanOut();
    void workingProgramRunsWhileItWorks_data();
    void workingProgramRunsWhileItWorks();
    void procStatLines_data();
    void procStatLines();
    void procStatFindsAChildWhoseNameLooksLikeFields();
};

void tst_Subprocess::endWithSignal_data()
{
    // Each says "ready" once its trap is set; a trap runs between commands,
    // so the waiting loop's commands are short.
    const QString wait = QStringLiteral("echo ready; while :; do sleep 0.05; done");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("clean");
    QTest::addColumn<QString>("errorHas");

    QTest::newRow("works past the grace, then ends")
        << QStringLiteral("trap 'timeout 6 sh -c \"while :; do :; done\"; exit 0' TERM; ") + wait << true << QString();
    QTest::newRow("ignores the signal, idle") << QStringLiteral("trap '' TERM; echo ready; exec sleep 600") << false
                                              << QStringLiteral("its CPU time grew by 0 ms in the last");
    QTest::newRow("another exit code") << QStringLiteral("trap 'exit 3' TERM; ") + wait << false
                                       << QStringLiteral("ended with exit code 3 after SIGTERM");
}

void tst_Subprocess::endWithSignal()
{
    QFETCH(QString, script);
    QFETCH(bool, clean);
    QFETCH(QString, errorHas);

    QProcess shell;
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    QVERIFY(shell.waitForStarted(orvtest::programStartMs()));
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += shell.readAllStandardOutput()).contains("ready"), orvtest::programStartMs());
    QString error;
    const bool ended = orvtest::endWithSignal(shell, &error, SIGTERM, kGraceMs);
    QVERIFY2(ended == clean, qPrintable(ended ? QStringLiteral("it ended cleanly") : error));
    QVERIFY2(error.contains(errorHas), qPrintable(error));
    QCOMPARE(shell.state(), QProcess::NotRunning);
}

// A stuck end names where the program waits, before the failure: each
// thread's state and kernel wait (once already at half the grace), and its
// stack where a debugger is there.
void tst_Subprocess::stuckEndNamesItsWait()
{
    QProcess shell;
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("trap '' TERM; echo ready; exec sleep 600")});
    QVERIFY(shell.waitForStarted(orvtest::programStartMs()));
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += shell.readAllStandardOutput()).contains("ready"), orvtest::programStartMs());
    const qint64 pid = shell.processId();
    orvtest::LogCapture log(QStringLiteral("*.debug=false"));
    QString error;
    QVERIFY(!orvtest::endWithSignal(shell, &error, SIGTERM, kGraceMs));
    QVERIFY2(error.contains(QStringLiteral("its threads are printed above")), qPrintable(error));
    const QString printed = log.joined();
    // Once while it is judged (named though it might still end), then at
    // the kill with the stacks.
    const int idle = printed.indexOf(QStringLiteral("sh has used 0 ms of CPU time in the last"));
    QVERIFY2(idle >= 0 && idle < printed.indexOf(QStringLiteral("sh's threads, ")), qPrintable(printed));
    QCOMPARE(printed.count(QStringLiteral("has used")), 1);
    QVERIFY2(printed.contains(QStringLiteral("thread %1 (sleep) S wchan=").arg(pid)), qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral(" syscall=")), qPrintable(printed));
    if (!QStandardPaths::findExecutable(QStringLiteral("eu-stack")).isEmpty()
        || !QStandardPaths::findExecutable(QStringLiteral("gdb")).isEmpty())
        QVERIFY2(printed.contains(QStringLiteral("nanosleep"), Qt::CaseInsensitive), qPrintable(printed));
    QCOMPARE(shell.state(), QProcess::NotRunning);
}

// A program left over that works on its way out for longer than the grace
// ends by itself (its leak check runs) instead of being killed.
void tst_Subprocess::endProcessWaitsForAWorkingProgram()
{
    QProcess shell;
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("trap 'timeout 6 sh -c \"while :; do :; done\"; "
                                                                            "exit 0' TERM; echo ready; "
                                                                            "while :; do sleep 0.05; done")});
    QVERIFY(shell.waitForStarted(orvtest::programStartMs()));
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += shell.readAllStandardOutput()).contains("ready"), orvtest::programStartMs());
    orvtest::LogCapture log(QStringLiteral("*.debug=false"));
    orvtest::endProcess(shell, kGraceMs);
    QVERIFY2(log.count(QtWarningMsg) == 0, qPrintable(log.joined()));
    QCOMPARE(shell.state(), QProcess::NotRunning);
    QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
    QCOMPARE(shell.exitCode(), 0);
}

void tst_Subprocess::sendSignalOnlyToARunningProcess_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("errorHas");
    QTest::newRow("running") << "running" << true << QString();
    QTest::newRow("never started") << "never started" << false << "sh is not running: SIGUSR1 not sent";
    QTest::newRow("ended") << "ended" << false << "sh is not running: SIGUSR1 not sent";
    QTest::newRow("id 0") << "0" << false << "no process has the id 0";
    QTest::newRow("id -1") << "-1" << false << "no process has the id -1";
    QTest::newRow("id past pid_t") << "4294967296" << false << "no process has the id 4294967296";
    QTest::newRow("id of nothing") << QString::number(INT_MAX) << false << "is gone";
}

void tst_Subprocess::sendSignalOnlyToARunningProcess()
{
    QFETCH(QString, target);
    QFETCH(bool, sent);
    QFETCH(QString, errorHas);

    // The shell tells that the signal came by its exit code.
    QProcess shell;
    shell.setProgram(QStringLiteral("sh"));
    shell.setArguments({QStringLiteral("-c"), QStringLiteral("trap 'exit 7' USR1; echo ready; while :; do sleep 0.05; done")});
    if (target != QLatin1String("never started")) {
        shell.start();
        QVERIFY(shell.waitForStarted(orvtest::programStartMs()));
        QByteArray out;
        QTRY_VERIFY_WITH_TIMEOUT((out += shell.readAllStandardOutput()).contains("ready"), orvtest::programStartMs());
    }
    if (target == QLatin1String("ended")) {
        shell.kill();
        QVERIFY(shell.waitForFinished(orvtest::scaledMs(5000)));
        QCOMPARE(shell.processId(), qint64(0)); // what kill() must never get
    }
    QString error;
    bool ok = false;
    const qint64 pid = target.toLongLong(&ok);
    QCOMPARE(ok ? orvtest::sendSignal(pid, SIGUSR1, &error) : orvtest::sendSignal(shell, SIGUSR1, &error), sent);
    QVERIFY2(error.contains(errorHas), qPrintable(error));
    if (sent) {
        QVERIFY(shell.waitForFinished(orvtest::programStartMs()));
        QCOMPARE(shell.exitCode(), 7);
    } else if (shell.state() == QProcess::Running) {
        QVERIFY(orvtest::expectNothingFor(100, [&] { return shell.state() != QProcess::Running; }));
        orvtest::endProcess(shell);
    }
}

void tst_Subprocess::noSignalReachesTheProcessGroup_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGKILL") << int(SIGKILL);
}

// What a slip in a suite would do, kill(0, ...), in a child of this suite
// alone in a process group of its own, so that without the guard only the
// child is hit: the guard refuses, names the call and ends the child with
// SIGABRT. Signal 0 (a check that a process exists) passes.
void tst_Subprocess::noSignalReachesTheProcessGroup()
{
    QFETCH(int, signalNumber);
    int errPipe[2];
    QCOMPARE(::pipe(errPipe), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // System calls only until the end; never a kill(0, ...) outside a
        // group of its own.
        if (::setpgid(0, 0) != 0)
            ::_exit(4);
        // Not QtTest's handlers: the signal itself ends the child.
        ::signal(SIGABRT, SIG_DFL);
        if (signalNumber != SIGKILL)
            ::signal(signalNumber, SIG_DFL);
        ::dup2(errPipe[1], STDERR_FILENO);
        if (::kill(0, 0) != 0)
            ::_exit(3);
        ::kill(0, signalNumber);
        ::_exit(0);
    }
    ::close(errPipe[1]);
    int status = 0;
    QVERIFY(QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, orvtest::scaledMs(10000)));
    QByteArray err(512, '\0');
    const ssize_t got = ::read(errPipe[0], err.data(), size_t(err.size()));
    ::close(errPipe[0]);
    err.truncate(int(qMax<ssize_t>(got, 0)));
    QVERIFY2(WIFSIGNALED(status), qPrintable(QStringLiteral("the child exited with %1").arg(WEXITSTATUS(status))));
    QVERIFY2(WTERMSIG(status) == SIGABRT, qPrintable(QStringLiteral("the child ended by signal %1").arg(WTERMSIG(status))));
    QCOMPARE(err, QByteArray("orvtest: kill(0, ") + QByteArray::number(signalNumber)
                      + ") refused: it would reach every process of the process group\n");
}

void tst_Subprocess::ctestTimeoutFollowsTheScale_data()
{
    QTest::addColumn<QString>("suite"); // ending in "_*": all its parts, <suite>_1ofN ... <suite>_NofN
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("qtTestByHand");
    QTest::addColumn<int>("timeout");
    // QtTest's, in ms; -1: none set, the one in ctest's environment goes on.
    QTest::addColumn<int>("qtTestMs");
    // tst_subprocess's own, 300 s unscaled; tst_install's 600 s, for each of
    // the parts it runs as (orv_add_test's PARTS).
    const QString self = QStringLiteral("tst_subprocess");
    const QString install = QStringLiteral("tst_install_*");
    QTest::newRow("unset") << self << QString() << QString() << 300 << 280000;
    QTest::newRow("2") << self << "2" << QString() << 600 << 580000;
    QTest::newRow("1.25") << self << "1.25" << QString() << 375 << 355000;
    QTest::newRow("past thousandths") << self << "1.0004" << QString() << 300 << 280000;
    QTest::newRow("1.003, rounded up") << self << "1.003" << QString() << 301 << 281000;
    QTest::newRow("below 1") << self << "0.5" << QString() << 300 << 280000;
    QTest::newRow("not a number") << self << "two" << QString() << 300 << 280000;
    QTest::newRow("tst_install, unset") << install << QString() << QString() << 600 << 580000;
    QTest::newRow("tst_install, 2") << install << "2" << QString() << 1200 << 1180000;
    QTest::newRow("QtTest's set by hand") << install << "2" << QStringLiteral("5000") << 1200 << -1;
}

// As ctest sees the suites with ORV_TEST_WAIT_SCALE set when it runs: its
// time-out, which the suite is told, and QtTest's own, which ends inside it.
void tst_Subprocess::ctestTimeoutFollowsTheScale()
{
    QFETCH(QString, suite);
    QFETCH(QString, scale);
    QFETCH(QString, qtTestByHand);
    QFETCH(int, timeout);
    QFETCH(int, qtTestMs);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // This suite runs under ctest with both set.
    env.remove(QStringLiteral("ORV_TEST_WAIT_SCALE"));
    env.remove(QStringLiteral("QTEST_FUNCTION_TIMEOUT"));
    if (!scale.isEmpty())
        env.insert(QStringLiteral("ORV_TEST_WAIT_SCALE"), scale);
    if (!qtTestByHand.isEmpty())
        env.insert(QStringLiteral("QTEST_FUNCTION_TIMEOUT"), qtTestByHand);
    // Asked from a folder of its own that names the build tree: ctest keeps
    // the log of a run (Testing/Temporary) where it starts, and in the build
    // tree it would replace the log of the run this suite is part of, whose
    // failures the test script reads there.
    QTemporaryDir outside;
    QVERIFY2(outside.isValid(), qPrintable(outside.errorString()));
    QFile testFile(outside.filePath(QStringLiteral("CTestTestfile.cmake")));
    QVERIFY(testFile.open(QIODevice::WriteOnly));
    testFile.write("subdirs([==[" + QFile::encodeName(QStringLiteral(ORV_BUILD_DIR)) + "]==])\n");
    testFile.close();
    const bool parts = suite.endsWith(QLatin1String("_*"));
    if (parts)
        suite.chop(2);
    const orvtest::ProcessResult shown = orvtest::runProgram(
        QStringLiteral(ORV_CTEST_COMMAND),
        {QStringLiteral("--show-only=json-v1"), QStringLiteral("-R"),
         '^' + suite + (parts ? QStringLiteral("_[0-9]+of[0-9]+$") : QStringLiteral("$"))},
        env, 60000, {}, outside.path());
    QVERIFY2(shown.finished && shown.exitCode == 0, shown.err.constData());
    const QJsonArray tests = QJsonDocument::fromJson(shown.out).object().value("tests").toArray();
    QStringList names;
    for (const QJsonValue& test : tests)
        names << test.toObject().value("name").toString();
    QStringList expectedNames{suite};
    if (parts) {
        QVERIFY2(tests.size() > 1, qPrintable(names.join(' ')));
        expectedNames.clear();
        for (int part = 1; part <= tests.size(); ++part)
            expectedNames << QStringLiteral("%1_%2of%3").arg(suite).arg(part).arg(tests.size());
    }
    QCOMPARE(names, expectedNames);
    for (const QJsonValue& test : tests) {
        QJsonValue seconds;
        QStringList environment;
        for (const QJsonValue& property : test.toObject().value("properties").toArray()) {
            const QString name = property.toObject().value("name").toString();
            if (name == QLatin1String("TIMEOUT"))
                seconds = property.toObject().value("value");
            else if (name == QLatin1String("ENVIRONMENT_MODIFICATION"))
                for (const QJsonValue& change : property.toObject().value("value").toArray())
                    environment << change.toString();
        }
        QCOMPARE(seconds.toDouble(), double(timeout));
        QStringList expected{QStringLiteral("ORV_CTEST_TIMEOUT=set:%1").arg(timeout)};
        if (qtTestMs >= 0)
            expected << QStringLiteral("QTEST_FUNCTION_TIMEOUT=set:%1").arg(qtTestMs);
        QCOMPARE(environment, expected);
    }
}

void tst_Subprocess::runSaysWhichLimitRanOut_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("problem");
    const QString sh = QStringLiteral("sh");
    const QString limit = QString::number(orvtest::scaledMs(500));
    QTest::newRow("ended") << sh << "exit 0" << 0 << QString();
    QTest::newRow("the code expected") << sh << "exit 1" << 1 << QString();
    QTest::newRow("another code") << sh << "exit 3" << 0 << QStringLiteral("sh ended with exit code 3");
    QTest::newRow("crashed") << sh << "kill -SEGV $$" << 0 << QStringLiteral("sh crashed");
    QTest::newRow("at the limit") << sh << "exec sleep 30" << 0
                                  << "sh still ran at the limit of its run, " + limit + " ms: killed";
    QTest::newRow("not there") << QStringLiteral("/nonexistent/orv-no-program") << QString() << 0
                               << QStringLiteral("orv-no-program did not start: ");
}

// A program run to its end says first what went wrong, and which limit ran
// out: the head of a failure message, which QtTest cuts.
void tst_Subprocess::runSaysWhichLimitRanOut()
{
    QFETCH(QString, program);
    QFETCH(QString, script);
    QFETCH(int, exitCode);
    QFETCH(QString, problem);
    const orvtest::ProcessResult run = orvtest::runProgram(program, {QStringLiteral("-c"), script},
                                                           QProcessEnvironment::systemEnvironment(), 500);
    QVERIFY2(problem.isEmpty() ? run.problem(exitCode).isEmpty() : run.problem(exitCode).startsWith(problem),
             qPrintable(run.problem(exitCode)));
}

void tst_Subprocess::workingProgramRunsWhileItWorks_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<QString>("problem"); // empty: ran to its end
    QTest::addColumn<int>("withinMs");    // killed before this (scaled)
    // Busy for 3 to 4 s (whole seconds), three times the grace below: a
    // loaded machine gives a working shell far more than a hundredth of a
    // core.
    const QString busy = QStringLiteral(
        R"sh(end=$(($(date +%s) + 4)); while [ "$(date +%s)" -lt "$end" ]; do :; done)sh");
    QTest::newRow("working past its grace") << busy << 60000 << QString() << 0;
    QTest::newRow("a child working, the program waiting")
        << QStringLiteral("sh -c '%1'; exit 0").arg(busy) << 60000 << QString() << 0;
    // Stopped by its grace, long before its limit.
    QTest::newRow("waiting on nothing") << QStringLiteral("exec sleep 120") << 120000
                                        << QStringLiteral("its CPU time grew by") << 60000;
    QTest::newRow("working past the limit")
        << QStringLiteral("while :; do :; done") << 3000 << QStringLiteral("working all along") << 33000;
}

// A program that works is waited on however long the machine's load makes
// it take (up to its limit), one that waits on nothing is stopped after
// the grace, well before the limit.
void tst_Subprocess::workingProgramRunsWhileItWorks()
{
    QFETCH(QString, script);
    QFETCH(int, limitMs);
    QFETCH(QString, problem);
    QFETCH(int, withinMs);
    QElapsedTimer clock;
    clock.start();
    const orvtest::ProcessResult run = orvtest::runWorkingProgram(QStringLiteral("sh"), {QStringLiteral("-c"), script},
                                                                  QProcessEnvironment::systemEnvironment(), limitMs, {},
                                                                  1000);
    if (problem.isEmpty()) {
        QVERIFY2(run.problem().isEmpty(), qPrintable(run.problem()));
        QVERIFY(clock.elapsed() >= 3000);
        return;
    }
    QVERIFY2(run.problem().startsWith(QLatin1String("sh was killed after")) && run.problem().contains(problem),
             qPrintable(run.problem()));
    QVERIFY2(clock.elapsed() < orvtest::scaledMs(withinMs), qPrintable(run.problem()));
}

// /proc/<pid>/stat as the kernel writes it: a name any process may set
// itself, between the first '(' and the last ')'.
void tst_Subprocess::procStatLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<char>("state");
    QTest::addColumn<qint64>("parent");
    QTest::addColumn<qint64>("cpuTicks");
    QTest::addColumn<qulonglong>("start");

    const QByteArray tail = " S 41 42 42 0 -1 4194560 100 0 0 0 7 3 2 1 20 0 1 0 98765 1000 10 0";
    QTest::newRow("plain") << "42 (sleep)" + tail << true << QByteArray("sleep") << 'S' << qint64(41) << qint64(13)
                           << qulonglong(98765);
    QTest::newRow("spaces and brackets in the name")
        << "42 (a) R 1 (b c)" + tail << true << QByteArray("a) R 1 (b c") << 'S' << qint64(41) << qint64(13)
        << qulonglong(98765);
    QTest::newRow("an empty name") << "42 ()" + tail << true << QByteArray() << 'S' << qint64(41) << qint64(13)
                                   << qulonglong(98765);
    QTest::newRow("cut before the start time") << QByteArray("42 (sleep) S 41 42 42 0 -1 4194560 100 0 0 0 7 3 2 1")
                                               << false << QByteArray() << char(0) << qint64(0) << qint64(0)
                                               << qulonglong(0);
    QTest::newRow("no name") << "42 sleep" + tail << false << QByteArray() << char(0) << qint64(0) << qint64(0)
                             << qulonglong(0);
    QTest::newRow("no id") << "(sleep)" + tail << false << QByteArray() << char(0) << qint64(0) << qint64(0)
                           << qulonglong(0);
    QTest::newRow("empty") << QByteArray() << false << QByteArray() << char(0) << qint64(0) << qint64(0)
                           << qulonglong(0);
}

void tst_Subprocess::procStatLines()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, read);
    const std::optional<orvtest::ProcStat> stat = orvtest::parseProcStat(line);
    QCOMPARE(stat.has_value(), read);
    if (!read)
        return;
    QFETCH(QByteArray, name);
    QFETCH(char, state);
    QFETCH(qint64, parent);
    QFETCH(qint64, cpuTicks);
    QFETCH(qulonglong, start);
    QCOMPARE(stat->pid, qint64(42));
    QCOMPARE(stat->name, name);
    QCOMPARE(stat->state, state);
    QCOMPARE(stat->parent, parent);
    QCOMPARE(stat->cpuTicks, cpuTicks);
    QCOMPARE(stat->start, start);
}

// A child whose name reads like the fields after it is still this
// process's child, by its name, and below it.
void tst_Subprocess::procStatFindsAChildWhoseNameLooksLikeFields()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString sleeper = QDir(dir.path()).filePath(QStringLiteral("a) R 1 (b"));
    QVERIFY(QFile::link(QStandardPaths::findExecutable(QStringLiteral("sleep")), sleeper));
    QProcess child;
    child.start(sleeper, {QStringLiteral("600")});
    QVERIFY(child.waitForStarted(orvtest::programStartMs()));
    const auto ended = qScopeGuard([&child] { orvtest::endProcess(child); });
    const qint64 self = QCoreApplication::applicationPid();
    QList<orvtest::ProcStat> below;
    // Its name is the program's once it has run it.
    QVERIFY(QTest::qWaitFor(
        [&] {
            below = orvtest::descendantsOf(orvtest::allProcesses(), self);
            const std::optional<orvtest::ProcStat> stat = orvtest::procStat(child.processId());
            return stat && stat->name == "a) R 1 (b";
        },
        orvtest::programStartMs()));
    const std::optional<orvtest::ProcStat> stat = orvtest::procStat(child.processId());
    QVERIFY(stat);
    QCOMPARE(stat->parent, self);
    QVERIFY(stat->state == 'S' || stat->state == 'R');
    bool found = false;
    for (const orvtest::ProcStat& entry : below)
        found = found || (entry.pid == child.processId() && entry.start == stat->start);
    QVERIFY(found);
}

QTEST_GUILESS_MAIN(tst_Subprocess)
#include "tst_subprocess.moc"
