// A restart (SIGUSR1) runs the program again with Qt's own options as they
// were given, each with its value, on the xcb platform, where Qt takes the
// most: the new image takes them as the first one did and comes up, instead of
// refusing a bare option word ("Unknown options: s, t, y, l, e.") or scanning
// a value. The options are those Qt 5.15 takes out of argv: its core, GUI and
// widget applications' and the xcb plugin's.
#include "tests/mainwindow/guiprocess.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>

class tst_QtOptionRestart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QFileInfo(QStringLiteral(ORV_INSTALLED_GUI_PATH)).canonicalFilePath()
            != QFileInfo(orvtest::programPath(QStringLiteral("orvane-gui"))).canonicalFilePath())
            QSKIP("a restart runs " ORV_INSTALLED_GUI_PATH ", not this build's program (a test build's does)");
    }

    // Qt's application classes' options. Before "--"; the program is given
    // "-- x" after them (x a file of the working folder, DIR that folder),
    // and x is gone before the restart: a scan path is never restarted. So
    // is the style sheet: a file named by Qt's option is Qt's to miss. Each
    // start of the program costs seconds on a loaded machine, so options that
    // go together share a row.
    void restartKeepsQtOptionsWithTheirValues_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("kept");
        row("the style, in each form", {"-style", "fusion", "--style", "fusion", "-style=fusion"});
        row("the platform", {"-platform", "xcb", "-platformpluginpath", "DIR", "-platformtheme", "orvane-none",
                             "-plugin", "orvane-none"});
        row("the window and the session",
            {"-stylesheet", "DIR/look.qss", "-qwindowgeometry", "640x480+10+10", "-qwindowtitle", "Orvane under test",
             "-qwindowicon", "DIR/missing.png", "-session", "orvane_1", "-qmljsdebugger", "port:3768"});
        // A value that looks like an option, of Qt's or of the program's.
        row("value like an option", {"-qwindowtitle", "-reverse", "-style", "--ExpressScan"});
    }
    void restartKeepsQtOptionsWithTheirValues() { restartKeeps(); }

    // The xcb platform's, the same way. Not -visual: the program's first pass
    // reads it as -v, its version option, and the program prints its version
    // instead of starting.
    void restartKeepsXcbOptionsWithTheirValues_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("kept");
        row("the xcb platform's", {"-geometry", "640x480", "-title", "Orvane", "-icon", "orvane", "-display",
                                   qEnvironmentVariable("DISPLAY"), "-name", "orvane-test"});
        QTest::newRow("with a path and an option without value")
            << QStringList{"-name", "n", "x", "-reverse", "-title", "t"}
            << QStringList{"-name", "n", "-reverse", "-title", "t"};
    }
    void restartKeepsXcbOptionsWithTheirValues() { restartKeeps(); }

private:
    static void row(const char* name, const QStringList& given) { QTest::newRow(name) << given << given; }

    // Starts the program with the row's arguments, restarts it and checks
    // that the new image got the kept ones and runs.
    void restartKeeps()
    {
        QFETCH(QStringList, given);
        QFETCH(QStringList, kept);
        orvtest::TempDir dir;
        dir.write(QStringLiteral("x"), "x");
        dir.write(QStringLiteral("look.qss"), "QWidget { }");
        for (QString& arg : given)
            arg.replace(QLatin1String("DIR"), dir.path());
        for (QString& arg : kept)
            arg.replace(QLatin1String("DIR"), dir.path());

        const QString program = orvtest::programPath(QStringLiteral("orvane-gui"));
        QProcess copy;
        copy.setWorkingDirectory(dir.path());
        // This suite's own X server and platform.
        copy.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        QByteArray err;
        connect(&copy, &QProcess::readyReadStandardError, this, [&] { err += copy.readAllStandardError(); });
        copy.start(program, given + QStringList{"--", "x"});
        QVERIFY2(orvtest::waitGuiServing(), err.constData());

        QByteArray restarted = QFile::encodeName(program) + '\0';
        for (const QString& arg : kept)
            restarted += arg.toUtf8() + '\0';
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("x"))));
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("look.qss"))));
        QString why;
        QVERIFY2(orvtest::sendSignal(copy, SIGUSR1, &why), qPrintable(why));
        // The new image's command line, or the end of the process.
        QTest::qWaitFor(
            [&] {
                return copy.state() == QProcess::NotRunning || orvtest::processCmdline(copy.processId()) == restarted;
            },
            orvtest::programStartMs());
        QVERIFY2(copy.state() == QProcess::Running, err.constData());
        QCOMPARE(orvtest::processCmdline(copy.processId()), restarted);
        // Written before the exec; its bytes may still wait in the pipe.
        QTRY_VERIFY2(err.contains("SIGUSR1 received, Orvane for Linux will be restarted\n"), err.constData());
        // It has taken the arguments and runs.
        QVERIFY2(orvtest::waitGuiServing(), err.constData());
        QVERIFY2(copy.state() == QProcess::Running, err.constData());

        QString error;
        QVERIFY2(orvtest::endWithSignal(copy, &error), qPrintable(error + '\n' + QString::fromLocal8Bit(err)));
    }
};

QTEST_GUILESS_MAIN(tst_QtOptionRestart)
#include "tst_qtoptionrestart.moc"
