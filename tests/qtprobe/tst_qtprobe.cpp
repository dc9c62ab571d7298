// qtprobe as a program: the version of the Qt core library the loader finds,
// the stand-ins for that library put in front of it with LD_LIBRARY_PATH, and
// the suite's library directory on its run-time search path.
#include "tests/support/subprocess.h"

#include <QTest>

namespace {

QString qtprobe()
{
    return orvtest::programPath(QStringLiteral("qtprobe"));
}

QProcessEnvironment environmentWith(const QString& libraryPath)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    if (!libraryPath.isEmpty())
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), libraryPath);
    return env;
}

} // namespace

class tst_QtProbe : public QObject
{
    Q_OBJECT

private slots:
    void probe_data();
    void probe();
    void searchesTheSuiteLibraryDirectory();
};

void tst_QtProbe::probe_data()
{
    QTest::addColumn<QString>("libraryPath");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");

    const QByteArray systemVersion = QByteArray(qVersion()) + '\n';
    QTest::newRow("system library") << QString() << QStringList() << 0 << systemVersion;
    QTest::newRow("arguments ignored") << QString() << QStringList{"--help", "-v", "x"} << 0 << systemVersion;
    QTest::newRow("library path first") << QStringLiteral(QTCORE_VERSIONED_DIR) << QStringList() << 0
                                        << QByteArray("5.99.9-stub\n");
    QTest::newRow("no version function") << QStringLiteral(QTCORE_NOVERSION_DIR) << QStringList() << 1 << QByteArray();
    QTest::newRow("cannot be loaded") << QStringLiteral(QTCORE_UNLOADABLE_DIR) << QStringList() << 1 << QByteArray();
}

void tst_QtProbe::probe()
{
    QFETCH(QString, libraryPath);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);

    const orvtest::ProcessResult result = orvtest::runProgram(qtprobe(), args, environmentWith(libraryPath));
    QVERIFY2(result.finished && !result.crashed, result.err.constData());
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, out);
    QCOMPARE(result.err, QByteArray());
}

// The loader's own account of where it looked for the library: the program's
// RUNPATH is the suite's directory for this architecture and nothing else.
void tst_QtProbe::searchesTheSuiteLibraryDirectory()
{
    QProcessEnvironment env = environmentWith({});
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    const orvtest::ProcessResult result = orvtest::runProgram(qtprobe(), {}, env);
    QCOMPARE(result.exitCode, 0);

    const QString expected = QStringLiteral(QTPROBE_RUNPATH);
    QVERIFY2(expected.startsWith(QLatin1String("/opt/orvanix/lib/")) && !expected.endsWith(QLatin1Char('/')),
             qPrintable(expected));
    QStringList runpaths;
    for (const QByteArray& line : result.err.split('\n')) {
        if (line.contains("(RUNPATH from file") && line.contains("search path="))
            runpaths << QString::fromLocal8Bit(line.trimmed());
    }
    QVERIFY2(!runpaths.isEmpty(), result.err.constData());
    for (const QString& line : qAsConst(runpaths)) {
        const QString list = line.section(QLatin1String("search path="), 1).section(QLatin1Char('\t'), 0, 0).trimmed();
        const QStringList dirs = list.split(QLatin1Char(':'));
        // The loader lists its hardware-capability subdirectories too.
        QVERIFY2(dirs.contains(expected), qPrintable(line));
        for (const QString& dir : dirs) {
            QVERIFY2(dir == expected || dir.startsWith(expected + QLatin1Char('/')), qPrintable(line));
            QVERIFY2(!dir.contains(QLatin1String("qt5")), qPrintable(line));
        }
    }
}

QTEST_GUILESS_MAIN(tst_QtProbe)
#include "tst_qtprobe.moc"
