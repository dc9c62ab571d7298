// The end of a program whose database readers connect at the same instant.
// orv-readerexit does what the programs do with their readers and nothing
// more (the start-up preparation, the threat and the quarantine reader on
// their threads connecting behind a barrier, then the end), in runs of a
// fresh process each, on real databases; the clean-up watch tells on which
// thread Qt Sql registered the clean-up of its driver registry. Every run
// must end, and register it once, on the main thread. Without the
// preparation the readers' threads make that first registration, and two of
// them at the same moment now and then make it twice: that run then spins at
// its end until its alarm cuts it, which it says, with what it was doing.
// Runs ended by exit() (as the X11 plugin ends a program whose display goes)
// while the readers first open their databases or while they read must end
// cleanly too: the readers' threads stop before Qt Sql's statics go.
//
// For a measuring run: ORV_READEREXIT_RUNS (default 24), ORV_READEREXIT_PAIRS
// (readers of each kind per run, default 1, as in the program) and
// ORV_READEREXIT_UNPREPARED=1 (the runs skip the preparation, as the
// programs did before it).
#include "tests/support/subprocess.h"
#include "tests/threats/quarantinefixture.h"
#include "tests/threats/threatfixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

int readerExitSetting(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// A run takes well under a second in a sanitizer build; its alarm is there
// for one that never ends (it spins at its end), and cuts it with a message
// that says so. Scaled: a loaded machine stretches a healthy run.
constexpr int kRunLimitMs = 20000;
// Runs at the same time: each mostly waits for its pages and libraries.
constexpr int kRunsAtOnce = 4;

int runLimitSeconds()
{
    return (orvtest::scaledMs(kRunLimitMs) + 999) / 1000;
}

// The whole of orv-readerexit's runs, unscaled (runProgram scales it): every
// round of runs at their alarm, and a margin.
int allRunsMs(int runs)
{
    return (runs / kRunsAtOnce + 1) * (kRunLimitMs + 5000);
}

// What a failed batch of runs says first (QtTest keeps about 1 KB of a
// message): the counts, the first line of each kind of report the runs left,
// and the first few runs that did not end cleanly, with how. Their whole
// output is logged before.
QByteArray failureOf(const orvtest::ProcessResult& result)
{
    QList<QByteArray> reports;
    QList<QByteArray> runs;
    int moreRuns = 0;
    const QRegularExpression qtWarning(QStringLiteral("^Q\\w+: "));
    for (const QByteArray& line : result.err.split('\n')) {
        if (line.startsWith("orv-readerexit: run")) {
            if (runs.size() < 3)
                runs << line;
            else
                ++moreRuns;
            continue;
        }
        // A sanitizer's report, without the process and the addresses that
        // make each one unique, or Qt's warning ("QMutex: destroying locked
        // mutex").
        const int at = line.indexOf("ERROR: ");
        QByteArray report = at >= 0 ? line.mid(at) : line;
        if (const int pc = report.indexOf(" (pc "); pc >= 0)
            report.truncate(pc);
        if ((at >= 0 || qtWarning.match(QString::fromLatin1(line)).hasMatch()) && !reports.contains(report)
            && reports.size() < 6)
            reports << report;
    }
    QByteArray message = result.out.trimmed();
    for (const QByteArray& line : qAsConst(reports) + runs)
        message += '\n' + line;
    if (moreRuns)
        message += "\n... and " + QByteArray::number(moreRuns) + " more runs";
    return message;
}

} // namespace

class tst_ReaderExit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_threats.detect("/home/alice/eicar.com");
        m_quarantine.add("/home/alice/worm.exe");
    }

    void everyRunEndsAndQtSqlIsPreparedOnTheMainThread()
    {
        const int runs = readerExitSetting("ORV_READEREXIT_RUNS", 24);
        const int pairs = readerExitSetting("ORV_READEREXIT_PAIRS", 1);
        QStringList args{m_threats.path(),          m_quarantine.path(),
                         QStringLiteral("--runs"),  QString::number(runs),
                         QStringLiteral("--jobs"),  QString::number(kRunsAtOnce),
                         QStringLiteral("--pairs"), QString::number(pairs),
                         QStringLiteral("--limit"), QString::number(runLimitSeconds())};
        if (qEnvironmentVariableIsSet("ORV_READEREXIT_UNPREPARED"))
            args << QStringLiteral("--unprepared");
        const orvtest::ProcessResult result =
            orvtest::runProgram(orvtest::programPath(QStringLiteral("orv-readerexit")), args,
                                orvtest::withSqlCleanUpWatch(QProcessEnvironment::systemEnvironment()), allRunsMs(runs));
        QVERIFY2(result.finished, qPrintable(result.problem()));
        qInfo("%s", result.out.trimmed().constData());
        const int onMain = result.err.count(orvtest::kSqlCleanUpOnMain);
        const int onReaders = result.err.count(orvtest::kSqlCleanUpOnThread);
        qInfo("Qt Sql's clean-up registered %d times on the main thread, %d times on a reader's thread", onMain,
              onReaders);
        QVERIFY2(result.exitCode == 0, failureOf(result).constData());
        QVERIFY2(onMain == runs && onReaders == 0, result.err.right(4000).constData());
    }

    // A program ended by exit() (the X11 plugin's end when the display
    // goes) at any moment of its readers' lives: their threads stop before
    // Qt Sql's statics are destroyed, so no run crashes or hangs at its end.
    void everyRunEndedByExitEndsCleanly_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("runs");
        const int runs = readerExitSetting("ORV_READEREXIT_RUNS", 24);
        // Each run a little later in the readers' first open, from the
        // moment they leave the barrier before it.
        QTest::newRow("while the readers first open") << QStringLiteral("--exit-connecting") << runs;
        QTest::newRow("while the readers read") << QStringLiteral("--exit-reading") << runs;
        // The threat reader's open waits on a FIFO nobody writes: the end
        // leaves it there, and when the open comes back, after Qt's statics
        // have gone, the reader touches nothing of Qt Sql. Each such run
        // waits out the bound of one call; one round of runs.
        QTest::newRow("while a reader waits on a file that does not answer")
            << QStringLiteral("--exit-waiting-on-file") << kRunsAtOnce;
    }
    void everyRunEndedByExitEndsCleanly()
    {
        QFETCH(QString, mode);
        QFETCH(int, runs);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Such an end leaves the program's objects as they are; only the end
        // itself is checked here.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        const QStringList args{m_threats.path(),          m_quarantine.path(),
                               QStringLiteral("--runs"),  QString::number(runs),
                               QStringLiteral("--jobs"),  QString::number(kRunsAtOnce),
                               QStringLiteral("--limit"), QString::number(runLimitSeconds()),
                               mode};
        const orvtest::ProcessResult result =
            orvtest::runProgram(orvtest::programPath(QStringLiteral("orv-readerexit")), args, env, allRunsMs(runs));
        QVERIFY2(result.finished, qPrintable(result.problem()));
        qInfo("%s", result.out.trimmed().constData());
        if (result.exitCode != 0)
            qInfo("orv-readerexit's runs said:\n%s", result.err.constData());
        QVERIFY2(result.exitCode == 0, failureOf(result).constData());
    }

private:
    orvtest::ThreatFixture m_threats;
    orvtest::QuarantineFixture m_quarantine;
};

QTEST_GUILESS_MAIN(tst_ReaderExit)
#include "tst_readerexit.moc"
