// The end of a program whose database readers connect at the same instant.
// orv-readerexit does what the programs do with their readers and nothing
// more (the start-up preparation, the threat and the quarantine reader on
// their threads connecting behind a barrier, then the end), in runs of a
// fresh process each, on real databases; the clean-up watch tells on which
// thread Qt Sql registered the clean-up of its driver registry. Every run
// must end, and register it once, on the main thread. Without the
// preparation the readers' threads make that first registration, and two of
// them at the same moment now and then make it twice: that run then spins at
// its end until it is killed.
//
// For a measuring run: ORV_READEREXIT_RUNS (default 24), ORV_READEREXIT_PAIRS
// (readers of each kind per run, default 1, as in the program) and
// ORV_READEREXIT_UNPREPARED=1 (the runs skip the preparation, as the
// programs did before it).
#include "tests/support/subprocess.h"
#include "tests/threats/quarantinefixture.h"
#include "tests/threats/threatfixture.h"

#include <QProcess>
#include <QTest>

namespace {

int readerExitSetting(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// A run takes well under a second in a sanitizer build on a loaded machine;
// one still going after this spins at its end.
constexpr int kRunLimitSeconds = 5;
// Runs at the same time: each mostly waits for its pages and libraries.
constexpr int kRunsAtOnce = 4;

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
                         QStringLiteral("--limit"), QString::number(kRunLimitSeconds)};
        if (qEnvironmentVariableIsSet("ORV_READEREXIT_UNPREPARED"))
            args << QStringLiteral("--unprepared");
        const orvtest::ProcessResult result = orvtest::runProgram(
            orvtest::programPath(QStringLiteral("orv-readerexit")), args,
            orvtest::withSqlCleanUpWatch(QProcessEnvironment::systemEnvironment()),
            (runs / kRunsAtOnce + 1) * (kRunLimitSeconds + 5) * 1000);
        QVERIFY2(result.finished, "orv-readerexit did not finish its runs");
        qInfo("%s", result.out.trimmed().constData());
        const int onMain = result.err.count(orvtest::kSqlCleanUpOnMain);
        const int onReaders = result.err.count(orvtest::kSqlCleanUpOnThread);
        qInfo("Qt Sql's clean-up registered %d times on the main thread, %d times on a reader's thread", onMain,
              onReaders);
        QVERIFY2(result.exitCode == 0, result.err.right(4000).constData());
        QVERIFY2(onMain == runs && onReaders == 0, result.err.right(4000).constData());
    }

    // A program ended by exit() while its readers read (the X11 plugin's end
    // when the display goes): the readers' threads stop before Qt Sql's
    // connection registry is destroyed, so no run crashes or hangs at its end.
    void everyRunEndedByExitWhileReadingEndsCleanly()
    {
        const int runs = readerExitSetting("ORV_READEREXIT_RUNS", 24);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Such an end leaves the program's objects as they are; only the end
        // itself is checked here.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        const QStringList args{m_threats.path(),         m_quarantine.path(),
                               QStringLiteral("--runs"), QString::number(runs),
                               QStringLiteral("--jobs"), QString::number(kRunsAtOnce),
                               QStringLiteral("--limit"), QString::number(kRunLimitSeconds),
                               QStringLiteral("--exit-reading")};
        const orvtest::ProcessResult result =
            orvtest::runProgram(orvtest::programPath(QStringLiteral("orv-readerexit")), args, env,
                                (runs / kRunsAtOnce + 1) * (kRunLimitSeconds + 5) * 1000);
        QVERIFY2(result.finished, "orv-readerexit did not finish its runs");
        qInfo("%s", result.out.trimmed().constData());
        QVERIFY2(result.exitCode == 0, result.err.right(4000).constData());
    }

private:
    orvtest::ThreatFixture m_threats;
    orvtest::QuarantineFixture m_quarantine;
};

QTEST_GUILESS_MAIN(tst_ReaderExit)
#include "tst_readerexit.moc"
