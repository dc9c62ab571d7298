// orv-hangprobe: a small suite for tst_hangwatch, linked as every suite is
// (so its hang watch starts as theirs does). Its functions hold it in a
// wait of a name of their own, with a child process (a copy of the probe,
// or one under strace) waiting too, or list its child processes and pass.
// "--child": the child, which waits until its standard input ends (the
// probe's end) and then ends.
#include "tests/support/procstat.h"
#include "tests/support/subprocess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

__attribute__((noinline)) void hangprobeWaitsOnAPipe()
{
    int ends[2];
    if (::pipe(ends) != 0)
        std::abort();
    char byte;
    // Nobody writes: the wait a hang watch has to name.
    while (::read(ends[0], &byte, 1) != 0) {}
}

__attribute__((noinline)) void hangprobeChildWaits()
{
    char buffer[256];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {}
}

QStringList childNames()
{
    QStringList names;
    for (const orvtest::ProcStat& entry : orvtest::allProcesses()) {
        if (entry.parent == QCoreApplication::applicationPid())
            names << QString::fromLocal8Bit(entry.name);
    }
    return names;
}

} // namespace

class tst_HangProbe : public QObject
{
    Q_OBJECT

private slots:
    void hangs() { hold({}); }
    void hangsWithATracedChild()
    {
        hold({QStringLiteral("strace"), QStringLiteral("-o"), QStringLiteral("/dev/null")});
    }
    void listsItsChildren()
    {
        for (const QString& name : childNames())
            std::printf("probe: child %s\n", qPrintable(name));
        std::fflush(stdout);
    }

private:
    void hold(QStringList command)
    {
        command << QCoreApplication::applicationFilePath() << QStringLiteral("--child");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The probe's own watch reads the child; it needs none of its own.
        env.remove(QStringLiteral("ORV_CTEST_TIMEOUT"));
        child.setProcessEnvironment(env);
        child.start(command.takeFirst(), command);
        QVERIFY(child.waitForStarted(orvtest::programStartMs()));
        QByteArray said;
        while (!said.contains("ready\n")) {
            QVERIFY(child.waitForReadyRead(orvtest::programStartMs()));
            said += child.readAllStandardOutput();
        }
        std::printf("probe: child %lld\nprobe: holding\n", child.processId());
        std::fflush(stdout);
        hangprobeWaitsOnAPipe();
    }
};

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--child") == 0) {
        std::printf("ready\n");
        std::fflush(stdout);
        hangprobeChildWaits();
        return 0;
    }
    QCoreApplication app(argc, argv);
    tst_HangProbe probe;
    return QTest::qExec(&probe, argc, argv);
}

#include "hangprobe.moc"
