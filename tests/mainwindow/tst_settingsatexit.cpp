// orvane-gui as a process against the configuration-daemon stand-in: the
// first start's settings, held back by a full disk (a file-size limit of the
// process's own), are written however the session ends the program once
// there is room again, and the next start does not start the monitors again;
// a start lock that nobody holds, in a folder where it cannot be removed,
// does not hold up the start, nor does something other than a file at the
// settings file's name or at its lock.
#include "standin/configd/configdstandin.h"
#include "standin/standincontext.h"

#include "tests/support/configdalone.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/immutable.h"
#include "tests/support/privatexserver.h"
#include "tests/support/stalelock.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kVersion = QStringLiteral("11.1.17.2602261603");

// Starts orvane-gui against the stand-in at `socket`, its settings under
// `config` (XDG_CONFIG_HOME), its standard error collected in `err`.
void startGui(QProcess& gui, QByteArray& err, const QString& socket, const QString& config)
{
    QProcessEnvironment env = orvtest::guiEnvironment(QString());
    env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), socket);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    gui.setProcessEnvironment(env);
    QObject::connect(&gui, &QProcess::readyReadStandardError, [&gui, &err] { err += gui.readAllStandardError(); });
    gui.start(orvtest::programPath(QStringLiteral("orvane-gui")), QStringList());
}

} // namespace

class tst_SettingsAtExit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("STANDIN.debug=false")); }

    void heldBackSettingsWrittenAtTheEnd_data()
    {
        QTest::addColumn<QList<int>>("signalNumbers"); // none: the X server is killed
        QTest::newRow("SIGTERM") << QList<int>{SIGTERM};
        QTest::newRow("SIGINT") << QList<int>{SIGINT};
        // A logout sends both at once.
        QTest::newRow("SIGTERM and SIGHUP") << QList<int>{SIGTERM, SIGHUP};
        QTest::newRow("SIGHUP") << QList<int>{SIGHUP};
        QTest::newRow("the X server killed") << QList<int>{};
    }
    void heldBackSettingsWrittenAtTheEnd()
    {
        QFETCH(QList<int>, signalNumbers);
        orvtest::ConfigdAlone standin;
        QVERIFY2(standin.listen(), qPrintable(standin.error));
        QString error;
        const auto startsSent = [&standin] {
            QStringList tags;
            for (const QString& tag : {QStringLiteral("START_GATE_REQUEST"), QStringLiteral("START_CORVEL_REQUEST")})
                for (int i = standin.configd.requestCount(tag); i > 0; --i)
                    tags << tag;
            return tags;
        };

        QProcessEnvironment env = orvtest::guiEnvironment(QString());
        orvtest::PrivateXServer display;
        if (signalNumbers.isEmpty()) {
            QVERIFY2(display.start(&error), qPrintable(error));
            env = display.programEnvironment(env);
        }
        env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), standin.socket);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), standin.dir.mkdir(QStringLiteral("config")));
        const QString file = standin.dir.filePath(QStringLiteral("config/orvane/orvane-gui.conf"));
        const QString program = orvtest::programPath(QStringLiteral("orvane-gui"));

        // The first start, on a full disk: the monitors are started, and the
        // settings that say so wait for room. The program's warning stays
        // open.
        orvtest::FileSizeLimitedProcess first;
        first.setProcessEnvironment(env);
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Less than the room the store asks for before it writes.
        first.setFileSizeLimit(60000);
        first.start(program, QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(startsSent(), (QStringList{"START_GATE_REQUEST", "START_CORVEL_REQUEST"}), orvtest::scaledMs(60000));
        QTRY_VERIFY(standin.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_INCIDENTS")) >= 1);
        QCOMPARE(QFileInfo(file).size(), 0);

        // Room again; then the session ends the program (before the
        // program's own retry of the write is due).
        QVERIFY(first.liftFileSizeLimit());
        if (signalNumbers.isEmpty()) {
            display.kill();
            QVERIFY2(first.waitForFinished(orvtest::endLimitMs()),
                     qPrintable(QStringLiteral("orvane-gui still ran at the limit of its end, %1 ms, after its X "
                                               "server went")
                                    .arg(orvtest::endLimitMs())));
            QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        } else {
            for (const int number : signalNumbers.mid(0, signalNumbers.size() - 1))
                ::kill(pid_t(first.processId()), number);
            QVERIFY2(orvtest::endWithSignal(first, &error, signalNumbers.last()), qPrintable(error));
        }
        {
            const QSettings saved(file, QSettings::IniFormat);
            QCOMPARE(saved.value(QStringLiteral("Private/Version")).toString(), kVersion);
            QCOMPARE(saved.value(QStringLiteral("General/FirstRun")).toString(), QStringLiteral("false"));
        }
        QCOMPARE(QFileInfo(file).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

        // The next start is no first run.
        standin.configd.clearRequests();
        // The display the first one lost is gone.
        QProcessEnvironment secondEnv = orvtest::guiEnvironment(QString());
        for (const char* name : {"ORV_PUBLIC_SOCKET", "XDG_CONFIG_HOME"})
            secondEnv.insert(QString::fromLatin1(name), env.value(QString::fromLatin1(name)));
        QProcess second;
        second.setProcessEnvironment(secondEnv);
        second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        second.start(program, QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(standin.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_INCIDENTS")) >= 1,
                                 orvtest::scaledMs(60000));
        QCOMPARE(startsSent(), QStringList());
        QVERIFY2(orvtest::endWithSignal(second, &error), qPrintable(error));
    }

    // The start lock of a program that ended without removing it, in a
    // settings folder the user cannot write (read-only; immutable, which
    // stops root too): the program passes it at once, says so, and
    // connects, instead of waiting for it as for a held lock.
    void staleStartLockInAReadOnlyFolder()
    {
        orvtest::ConfigdAlone standin;
        QVERIFY2(standin.listen(), qPrintable(standin.error));
        QString error;

        const QString folder = standin.dir.mkdir(QStringLiteral("config/orvane"));
        const QString file = folder + QStringLiteral("/orvane-gui.conf");
        {
            QSettings earlier(file, QSettings::IniFormat);
            earlier.setValue(QStringLiteral("Private/Version"), kVersion);
            earlier.setValue(QStringLiteral("General/FirstRun"), false);
        }
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        const QString lockName = file + QStringLiteral(".start.lock");
        const pid_t pid = orvtest::leaveStaleLock(lockName);
        QVERIFY(pid > 0);
        std::unique_ptr<orvtest::Immutable> immutable;
        if (::geteuid() == 0) {
            immutable = std::make_unique<orvtest::Immutable>(folder);
            if (!immutable->isSet())
                QSKIP("the file system here keeps no immutable flag");
        } else {
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }

        QProcess gui;
        QByteArray err;
        startGui(gui, err, standin.socket, standin.dir.filePath(QStringLiteral("config")));
        QTRY_VERIFY_WITH_TIMEOUT(standin.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_INCIDENTS")) >= 1,
                                 orvtest::programStartMs());
        const bool ended = orvtest::endWithSignal(gui, &error);
        err += gui.readAllStandardError();
        if (immutable)
            immutable->lift();
        else
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY2(ended, qPrintable(error));
        QVERIFY2(err.contains(QStringLiteral("was left by process %1, which has ended, and cannot be removed").arg(pid).toUtf8()),
                 err.constData());
        QVERIFY2(!err.contains("still held"), err.constData());
        QCOMPARE(standin.configd.requestCount(QStringLiteral("START_GATE_REQUEST")), 0);
    }

    // Something other than a file where the program reads and writes its
    // settings: a named pipe at the file's name (whose open would wait for
    // a writer for good), a link to /dev/zero as the start lock (whose read
    // would never end). The program starts, connects, says why and ends on
    // SIGTERM; without the lock it writes all the same, and the pipe gets
    // nothing.
    void noFileWhereTheSettingsAre_data()
    {
        QTest::addColumn<QString>("at"); // the name's ending
        QTest::addColumn<QString>("said");
        QTest::newRow("a named pipe at the settings file")
            << QString() << QStringLiteral("orvane-gui.conf is a named pipe (FIFO)");
        QTest::newRow("the start lock a link to /dev/zero")
            << QStringLiteral(".start.lock")
            << QStringLiteral("orvane-gui.conf.start.lock is a link to /dev/zero, which is not a regular file");
    }
    void noFileWhereTheSettingsAre()
    {
        QFETCH(QString, at);
        QFETCH(QString, said);
        orvtest::ConfigdAlone standin;
        QVERIFY2(standin.listen(), qPrintable(standin.error));
        QString error;
        const QString file = standin.dir.mkdir(QStringLiteral("config/orvane")) + QStringLiteral("/orvane-gui.conf");
        const QByteArray planted = QFile::encodeName(file + at);
        if (at.isEmpty())
            QCOMPARE(::mkfifo(planted.constData(), 0600), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file + at));

        QProcess gui;
        QByteArray err;
        startGui(gui, err, standin.socket, standin.dir.filePath(QStringLiteral("config")));
        // A first run: the monitors are started, the mark cleared.
        QTRY_VERIFY2_WITH_TIMEOUT(standin.configd.requestCount(QStringLiteral("SUBSCRIBE_TO_INCIDENTS")) >= 1,
                                  err.constData(), orvtest::programStartMs());
        QCOMPARE(standin.configd.requestCount(QStringLiteral("START_GATE_REQUEST")), 1);
        if (!at.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(QSettings(file, QSettings::IniFormat).value(QStringLiteral("General/FirstRun")),
                                      QVariant(QStringLiteral("false")), orvtest::scaledMs(20000));
        }
        QVERIFY2(orvtest::endWithSignal(gui, &error), qPrintable(error));
        err += gui.readAllStandardError();
        QVERIFY2(err.contains(said.toUtf8()), err.constData());
        struct stat there = {};
        QCOMPARE(::lstat(planted.constData(), &there), 0);
        QVERIFY(at.isEmpty() ? S_ISFIFO(there.st_mode) : S_ISLNK(there.st_mode));
    }
};

QTEST_GUILESS_MAIN(tst_SettingsAtExit)
#include "tst_settingsatexit.moc"
