// orvane-gui-agent as a process on a private session bus with a named pipe
// at the place of one of its own files (an open of it would wait for a
// writer for good): the administrator messages' store, the log, the
// settings file and its two locks, the single-instance channel's lock. It
// starts and serves, says in one line what is at that place, leaves the
// pipe as it was, and SIGTERM ends it at once.
#include "core/unixsignalhandler.h"

#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

namespace {

const QString kService = QStringLiteral("orvanix.LinuxGuiAgent");

uint nameOwnerPid()
{
    const QDBusReply<uint> pid = QDBusConnection::sessionBus().interface()->servicePid(kService);
    return pid.isValid() ? pid.value() : 0;
}

// "At once" against "never": the agent takes the signal (or is ended
// within UnixSignalHandler::kTakeMs) and ends; the rest is the margin of a
// sanitizer build's end on a loaded machine.
int atOnceMs()
{
    return UnixSignalHandler::kTakeMs + orvtest::scaledMs(4000);
}

// The lines of `output` that say what is at `place`.
int linesSayingWhatIsAt(const QByteArray& output, const QString& place)
{
    int count = 0;
    for (const QByteArray& line : output.split('\n'))
        count += line.contains(QFile::encodeName(place) + " is ") ? 1 : 0;
    return count;
}

struct Agent
{
    explicit Agent(const QProcessEnvironment& env)
    {
        process.setProcessEnvironment(env);
        QObject::connect(&process, &QProcess::readyReadStandardError, [this] { err += process.readAllStandardError(); });
        process.start(orvtest::programPath(QStringLiteral("orvane-gui-agent")), QStringList());
    }
    ~Agent() { orvtest::endProcess(process); }
    bool waitServing()
    {
        return QTest::qWaitFor([this] { return nameOwnerPid() == uint(process.processId()); },
                               orvtest::programStartMs());
    }

    QProcess process;
    QByteArray err;
};

} // namespace

class tst_OwnFilePipes : public QObject
{
    Q_OBJECT
public:
    explicit tst_OwnFilePipes(const QString& busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void initTestCase()
    {
        if (m_busAddress.isEmpty())
            QSKIP("no dbus-daemon");
    }

    void pipeAtAnOwnFile_data()
    {
        // Where the pipe is, below the agent's folders ("config", "data",
        // "run"); "*" stands for the single-instance channel's name.
        QTest::addColumn<QString>("place");
        QTest::newRow("the administrator messages' store") << "data/orvane/orvane-gui-agent/admin_messages";
        QTest::newRow("the log") << "data/orvane/orvane-gui-agent/orvane-gui-agent.log";
        QTest::newRow("the settings file") << "config/orvane/orvane-gui.conf";
        QTest::newRow("the settings' start lock") << "config/orvane/orvane-gui.conf.start.lock";
        QTest::newRow("the settings' write lock") << "config/orvane/orvane-gui.conf.lock";
        QTest::newRow("the single-instance lock") << "run/*-lockfile";
    }
    void pipeAtAnOwnFile()
    {
        QFETCH(QString, place);
        orvtest::TempDir dir;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The time measured is the agent's own end: a sanitizer's leak
        // check at the exit takes seconds more on a loaded machine, and the
        // other suites have it.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99"));
        env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), dir.filePath(QStringLiteral("no-daemon")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("run"))));
        QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QString path = dir.filePath(place);
        if (place.contains(QLatin1Char('*'))) {
            // The channel's name, as a first run made it.
            {
                Agent first(env);
                QVERIFY2(first.waitServing(), first.err.constData());
                QString error;
                QVERIFY2(orvtest::endWithSignal(first.process, &error), qPrintable(error));
            }
            const QFileInfoList made =
                QDir(dir.filePath(QStringLiteral("run"))).entryInfoList({place.mid(4)}, QDir::Files | QDir::System);
            QCOMPARE(made.size(), 1);
            path = made.first().filePath();
            QVERIFY(QFile::remove(path));
        }
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

        Agent agent(env);
        // It says what is there, and goes on to serve.
        const bool said = QTest::qWaitFor([&] { return linesSayingWhatIsAt(agent.err, path) > 0; },
                                          orvtest::programStartMs());
        const bool serving = said && agent.waitServing();
        QElapsedTimer clock;
        clock.start();
        QString error;
        QVERIFY2(orvtest::sendSignal(agent.process, SIGTERM, &error), qPrintable(error));
        const bool ended = agent.process.waitForFinished(atOnceMs());
        const qint64 took = clock.elapsed();
        qInfo("The agent ended %lld ms after SIGTERM", ended ? took : -1);
        if (!ended && agent.process.waitForFinished(UnixSignalHandler::kEndMs))
            qInfo("The agent ended %lld ms after SIGTERM, past the bound", clock.elapsed());
        agent.err += agent.process.readAllStandardError();
        QVERIFY2(said, qPrintable(QStringLiteral("nothing said about %1:\n%2").arg(path, QString::fromLocal8Bit(agent.err))));
        QVERIFY2(serving, agent.err.constData());
        QVERIFY2(ended, qPrintable(QStringLiteral("still ran %1 ms after SIGTERM").arg(took)));
        QCOMPARE(agent.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(agent.process.exitCode(), 0);
        QVERIFY2(linesSayingWhatIsAt(agent.err, path) == 1, agent.err.constData());
        QVERIFY2(agent.err.contains(QFile::encodeName(path) + " is a named pipe (FIFO)"), agent.err.constData());
        struct stat there = {};
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &there), 0);
        QVERIFY(S_ISFIFO(there.st_mode));
    }

private:
    QString m_busAddress;
};

ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_OwnFilePipes)
#include "tst_ownfilepipes.moc"
