// Qt takes its own options (-reverse, -style x, -name x, -platform x, ...) out
// of the command line wherever they stand, and "--" does not stop it. After
// "--" every argument is the program's, a path: on the xcb platform, where
// Qt takes the most, the program names the first path that is missing here
// and ends before it shows a window.
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QTest>

class tst_QtOptionPaths : public QObject
{
    Q_OBJECT

private slots:
    void pathsAfterDoubleDash_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("existing"); // files made in the working folder
        QTest::addColumn<QByteArray>("missing");    // the path the program says is missing, in the working folder

        QTest::newRow("-reverse") << QStringList{"--", "-reverse"} << QStringList{} << QByteArray("-reverse");
        QTest::newRow("-style x") << QStringList{"--", "-style", "x"} << QStringList{"-style"} << QByteArray("x");
        QTest::newRow("-name n") << QStringList{"--", "-name", "n"} << QStringList{"-name"} << QByteArray("n");
        QTest::newRow("-platform x") << QStringList{"--", "-platform", "x"} << QStringList{"-platform"}
                                     << QByteArray("x");
        QTest::newRow("-display d") << QStringList{"--", "-display", "d"} << QStringList{"-display"}
                                    << QByteArray("d");
        // Before "--" Qt's options stay Qt's: the program would not know it.
        QTest::newRow("Qt's own before --") << QStringList{"-reverse", "--", "-reverse"} << QStringList{}
                                            << QByteArray("-reverse");
    }
    void pathsAfterDoubleDash()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, existing);
        QFETCH(QByteArray, missing);
        orvtest::TempDir dir;
        for (const QString& name : existing)
            dir.write(name, "x");
        // This test's own X server and platform, not the usual fake display.
        const orvtest::ProcessResult result =
            orvtest::runProgram(orvtest::programPath(QStringLiteral("orvane-gui")), args,
                                QProcessEnvironment::systemEnvironment(), 30000, {}, dir.path());
        QVERIFY2(result.finished, "the program took its paths for Qt's options and started");
        const QByteArray working = QFile::encodeName(QDir(dir.path()).canonicalPath());
        QCOMPARE(result.out, "Scan error: path " + working + '/' + missing + " does not exist\n");
        QCOMPARE(result.exitCode, 1);
    }
};

QTEST_GUILESS_MAIN(tst_QtOptionPaths)
#include "tst_qtoptionpaths.moc"
