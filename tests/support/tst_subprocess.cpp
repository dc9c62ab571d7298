// The end of a program after a signal (orvtest::endWithSignal) is judged by
// its progress: a program that keeps working on its way out may take longer
// than the wait for an idle one, one that uses no CPU time for that long is
// stuck and is killed, named, with the reason. The programs are shells whose
// trap does the work.
#include "tests/support/subprocess.h"

#include <QProcess>
#include <QTest>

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
    QVERIFY(shell.waitForStarted());
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += shell.readAllStandardOutput()).contains("ready"), orvtest::programStartMs());
    QString error;
    QCOMPARE(orvtest::endWithSignal(shell, &error, SIGTERM, kGraceMs), clean);
    QVERIFY2(error.contains(errorHas), qPrintable(error));
    QCOMPARE(shell.state(), QProcess::NotRunning);
}

QTEST_GUILESS_MAIN(tst_Subprocess)
#include "tst_subprocess.moc"
