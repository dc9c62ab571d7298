#include "core/peerframereader.h"
#include "core/startmessage.h"

#include "tests/mainwindow/guiprocess.h"
#include "tests/support/expectnothing.h"
#include "tests/support/steadyvalue.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/unixclient.h"

#include "linux_gui_ipc.pb.h"

#include <google/protobuf/text_format.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <csignal>
#include <unistd.h>
#include <memory>

namespace {

const QByteArray kMessageMarker = "Orvane for Linux -> Message\n";

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

// The environment of every copy: the channel's debug lines switched on, so
// that each message a copy carries out shows up on its standard error, the
// window's, which say when it first painted, and the start-up marks.
QProcessEnvironment guiEnvironment()
{
    return orvtest::guiEnvironment(QStringLiteral("IPC.debug=true;GUI.debug=true;STARTUP.debug=true"));
}

// A running first copy of orvane-gui with its standard error collected.
class FirstCopy
{
public:
    explicit FirstCopy(const QStringList& args = {}, const QProcessEnvironment& env = guiEnvironment(),
                       const QString& workingDirectory = {})
    {
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(workingDirectory);
        QObject::connect(&m_process, &QProcess::readyReadStandardError,
                         [this] { m_err += m_process.readAllStandardError(); });
        m_process.start(orvtest::programPath(QStringLiteral("orvane-gui")), args);
    }
    ~FirstCopy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(orvtest::scaledMs(5000));
        }
    }

    QProcess& process() { return m_process; }
    qint64 pid() const { return m_process.processId(); }
    QByteArray err()
    {
        m_err += m_process.readAllStandardError();
        return m_err;
    }

    // True once the copy answers on its channel (its event loop runs).
    bool waitServing() { return orvtest::waitGuiServing(); }

    // The messages this copy carried out, from its debug lines.
    QList<GuiApplicationMessage> messages()
    {
        QList<GuiApplicationMessage> result;
        const QByteArray all = err();
        for (int at = all.indexOf(kMessageMarker); at >= 0; at = all.indexOf(kMessageMarker, at + 1)) {
            const int start = at + kMessageMarker.size();
            const int end = all.indexOf("\n\n", start);
            if (end < 0)
                break;
            GuiApplicationMessage message;
            if (!google::protobuf::TextFormat::ParseFromString(all.mid(start, end - start + 1).toStdString(), &message))
                qWarning("unparsable debug dump: %s", all.mid(start, end - start).constData());
            result << message;
        }
        return result;
    }

private:
    QProcess m_process;
    QByteArray m_err;
};

// A second copy run to its end: started, its message handed over (or its
// start refused) and ended, within the wait for a program's start.
orvtest::ProcessResult runSecondCopy(const QStringList& args, const QProcessEnvironment& env = guiEnvironment(),
                                     const QString& workingDirectory = {})
{
    return orvtest::runProgram(orvtest::programPath("orvane-gui"), args, env, orvtest::kProgramStartMs, {},
                               workingDirectory);
}

// What went wrong with a second copy, the limit that ran out first, and what
// it wrote to standard error.
QByteArray failure(const orvtest::ProcessResult& copy, int exitCode = 0)
{
    return copy.problem(exitCode).toLocal8Bit() + '\n' + copy.err;
}

// How long the first copy may take to carry out a message it was handed (it
// writes its debug lines at once).
int carriedOutMs()
{
    return orvtest::scaledMs(5000);
}

GuiApplicationMessage message(GuiApplicationMessage::MessageTag tag, int type = 0, const QList<QByteArray>& paths = {})
{
    GuiApplicationMessage result;
    result.set_tag(tag);
    if (type)
        result.set_type(GuiApplicationMessage::ScanType(type));
    if (tag == GuiApplicationMessage::APP_NOTIFICATION)
        result.set_msg("Orvane for Linux is already running");
    for (const QByteArray& path : paths)
        result.add_path(path.toStdString());
    return result;
}

} // namespace

Q_DECLARE_METATYPE(GuiApplicationMessage)

class tst_Startup : public QObject
{
    Q_OBJECT

    std::unique_ptr<FirstCopy> m_first;
    orvtest::TempDir m_dir;
    QString m_longPath;

private slots:
    void initTestCase()
    {
        // Over 200 bytes, with two-byte and four-byte characters.
        const QString dir = m_dir.mkdir(QString::fromUtf8("Überprüfung données/") + QString(120, 'd')
                                        + QString::fromUtf8("/данные 測試 \xf0\x9f\x94\x8d"));
        m_longPath = m_dir.write(dir.mid(m_dir.path().size() + 1) + QString::fromUtf8("/ファイル.txt"), "x");
        QVERIFY(QFile::encodeName(m_longPath).size() > 200);
        m_dir.write("relative file", "x");
        m_dir.write("-dash", "x");

        m_first = std::make_unique<FirstCopy>();
        QVERIFY2(m_first->waitServing(), m_first->err().constData());
        // The first copy carried out its own start message.
        QTRY_COMPARE_WITH_TIMEOUT(m_first->messages().size(), 1, carriedOutMs());
        QCOMPARE(m_first->messages().at(0).SerializeAsString(),
                 message(GuiApplicationMessage::APP_NOTIFICATION).SerializeAsString());
    }
    void cleanupTestCase() { m_first.reset(); }
    // A second copy stopped at its limit may have handed its message over:
    // the first copy carries it out before the next function counts.
    void cleanup()
    {
        if (QTest::currentTestFailed() && m_first)
            (void)orvtest::steadyValue([this] { return m_first->messages().size(); }, carriedOutMs(),
                                       orvtest::programStartMs());
    }

    // Up to its first window the program loads no image plugin: its pictures
    // are read as the format they are, and none on show is a GIF or an SVG.
    void firstWindowLoadsNoImagePlugin()
    {
        QTRY_VERIFY_WITH_TIMEOUT(m_first->err().contains("Main window painted"), orvtest::programStartMs());
        QFile maps(QStringLiteral("/proc/%1/maps").arg(m_first->pid()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QByteArrayList plugins;
        for (const QByteArray& line : maps.readAll().split('\n')) {
            const QByteArray name = line.mid(line.lastIndexOf('/') + 1);
            if ((line.contains("/imageformats/") || line.contains("/iconengines/")) && !plugins.contains(name))
                plugins << name;
        }
        QVERIFY2(plugins.isEmpty(), plugins.join(' ').constData());
    }

    // The start-up benchmark's breakdown: once painted, the program writes
    // one mark per phase, each once, in the order of the clock, from the
    // libraries loaded to the first paint.
    void startUpMarksEveryPhase()
    {
        const QByteArray marker = "Start-up marks:";
        QTRY_VERIFY_WITH_TIMEOUT(m_first->err().contains(marker), orvtest::scaledMs(20000));
        const QByteArray all = m_first->err();
        const int at = all.indexOf(marker) + marker.size();
        const QByteArrayList marks = all.mid(at, all.indexOf('\n', at) - at).simplified().split(' ');
        QByteArrayList names;
        qint64 previous = 0;
        for (const QByteArray& mark : marks) {
            const QByteArrayList parts = mark.split('=');
            QCOMPARE(parts.size(), 2);
            bool ok = false;
            const qint64 us = parts.at(1).toLongLong(&ok);
            QVERIFY2(ok && us >= previous, mark.constData());
            previous = us;
            names << parts.at(0);
        }
        // The first connection outcome may come within the attempt.
        QByteArrayList sorted = names;
        std::sort(sorted.begin(), sorted.end());
        QByteArrayList expected{"libraries", "main",   "application", "schemas",    "single-instance", "translations",
                                "models",    "window", "connecting",  "connected", "painted"};
        QCOMPARE(names.first(), expected.first());
        QCOMPARE(names.last(), expected.last());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(sorted, expected);
    }

    void secondCopyHandsOver_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<GuiApplicationMessage>("expected");
        using M = GuiApplicationMessage;
        QTest::newRow("no arguments") << QStringList{} << message(M::APP_NOTIFICATION);
        QTest::newRow("full scan") << QStringList{"--FullScan"} << message(M::START_SCAN_REQUEST, M::FULL);
        QTest::newRow("express wins, paths ignored") << QStringList{"--FullScan", "/no/such", "--ExpressScan"}
                                                     << message(M::START_SCAN_REQUEST, M::EXPRESS);
        QTest::newRow("custom, autonomous") << QStringList{"-a", "--CustomScan"}
                                            << message(M::START_SCAN_REQUEST, M::CUSTOM);
        const QByteArray dir = QFile::encodeName(QDir(m_dir.path()).canonicalPath());
        QTest::newRow("paths byte for byte")
            << QStringList{"relative file", m_longPath, "--", "-dash"}
            << message(M::START_SCAN_REQUEST, M::USER,
                       {dir + "/relative file", QFile::encodeName(m_longPath), dir + "/-dash"});
    }
    void secondCopyHandsOver()
    {
        QFETCH(QStringList, args);
        QFETCH(GuiApplicationMessage, expected);
        const int before = m_first->messages().size();
        const auto second = runSecondCopy(args, guiEnvironment(), QDir(m_dir.path()).canonicalPath());
        QVERIFY2(second.problem().isEmpty(), failure(second).constData());
        QCOMPARE(second.out, QByteArray("Orvane for Linux is already running\n"));
        QTRY_COMPARE_WITH_TIMEOUT(m_first->messages().size(), before + 1, carriedOutMs());
        const GuiApplicationMessage got = m_first->messages().last();
        QCOMPARE(QString::fromStdString(got.DebugString()), QString::fromStdString(expected.DebugString()));
        QCOMPARE(got.SerializeAsString(), expected.SerializeAsString());
    }

    void refusedStartsReachNobody_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("display");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("no display") << QStringList{} << false << QByteArray("Cannot connect to X server\n")
                                    << QByteArray();
        QTest::newRow("missing path") << QStringList{"/no/such/path"} << true
                                      << QByteArray("Scan error: path /no/such/path does not exist\n") << QByteArray();
        QTest::newRow("lower-case option") << QStringList{"--fullscan"} << true << QByteArray()
                                           << QByteArray("orvane-gui: Unknown option 'fullscan'.\n");
    }
    void refusedStartsReachNobody()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, display);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QProcessEnvironment env = guiEnvironment();
        if (!display)
            env.remove(QStringLiteral("DISPLAY"));
        const int before = m_first->messages().size();
        const auto second = runSecondCopy(args, env);
        QVERIFY2(second.problem(1).isEmpty(), failure(second, 1).constData());
        QCOMPARE(second.out, out);
        if (!err.isEmpty())
            QVERIFY2(second.err.startsWith(err), second.err.constData());
        QVERIFY(orvtest::expectNothingFor(100, [&] { return m_first->messages().size() != before; }));
    }

    void hostileClientsLeaveTheFirstCopyResponsive()
    {
        const int before = m_first->messages().size();
        std::vector<std::unique_ptr<orvtest::UnixClient>> clients;
        for (const QByteArray& bytes : {QByteArray(), bigEndian(0x7fffffffu), bigEndian(100) + "half"}) {
            clients.push_back(std::make_unique<orvtest::UnixClient>());
            QVERIFY(clients.back()->connectTo(orvtest::guiSocketPath()));
            if (!bytes.isEmpty())
                QVERIFY(clients.back()->send(bytes));
        }
        clients.back()->close(); // gone mid-frame

        // While the silent client hangs on, others are served at once: a raw
        // sender within a fraction of the deadline, and a second copy.
        orvtest::UnixClient good;
        QVERIFY(good.connectTo(orvtest::guiSocketPath()));
        QVERIFY(good.send(orv::PeerFrameReader::frame(
            orv::encodeStartMessage(message(GuiApplicationMessage::START_SCAN_REQUEST, GuiApplicationMessage::CUSTOM))
                .toLatin1())));
        good.waitFor(3, orvtest::scaledMs(3000));
        QCOMPARE(good.received(), QByteArray("ack"));
        clients[0]->readAvailable();
        QVERIFY(!clients[0]->atEnd()); // still held open, not yet at its deadline
        const auto second = runSecondCopy({"--FullScan"});
        QVERIFY2(second.problem().isEmpty(), failure(second).constData());
        QTRY_COMPARE_WITH_TIMEOUT(m_first->messages().size(), before + 2, carriedOutMs());
        QCOMPARE(m_first->messages().at(before).type(), GuiApplicationMessage::CUSTOM);
        QCOMPARE(m_first->messages().last().type(), GuiApplicationMessage::FULL);

        // The oversized one is dropped at once, the silent one at the deadline; no "ack".
        clients[1]->waitFor(3, orvtest::scaledMs(3000));
        QVERIFY(clients[1]->atEnd());
        clients[0]->waitFor(3, orvtest::scaledMs(10000));
        QVERIFY(clients[0]->atEnd());
        QCOMPARE(clients[0]->received() + clients[1]->received(), QByteArray());
        QCOMPARE(m_first->messages().size(), before + 2);
    }

    void unreadablePayloadOnlyRaises()
    {
        const int before = m_first->messages().size();
        orvtest::UnixClient client;
        QVERIFY(client.connectTo(orvtest::guiSocketPath()));
        // The raw wire bytes of a scan request, not their base64 form.
        QVERIFY(client.send(orv::PeerFrameReader::frame(
            QByteArray::fromStdString(message(GuiApplicationMessage::START_SCAN_REQUEST, 2).SerializeAsString()))));
        client.waitFor(3, orvtest::scaledMs(5000));
        QCOMPARE(client.received(), QByteArray("ack"));
        // The probes' and this one.
        QTRY_VERIFY_WITH_TIMEOUT(m_first->err().count("unreadable message") >= 2, carriedOutMs());
        QCOMPARE(m_first->messages().size(), before);
    }

    void staleLockAndSocketAreTakenOver()
    {
        FirstCopy* first = m_first.get();
        QString why;
        QVERIFY2(orvtest::sendSignal(first->process(), SIGKILL, &why), qPrintable(why));
        QVERIFY(first->process().waitForFinished(orvtest::scaledMs(5000)));
        QVERIFY(QFileInfo::exists(orvtest::guiSocketPath())); // left behind
        m_first = std::make_unique<FirstCopy>();
        QVERIFY(m_first->waitServing());
        const auto second = runSecondCopy({});
        QVERIFY2(second.problem().isEmpty(), failure(second).constData());
        QTRY_COMPARE_WITH_TIMEOUT(m_first->messages().size(), 2, carriedOutMs());
    }

    void terminatingSignals_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("SIGINT") << int(SIGINT) << QByteArray("SIGINT received, Orvane for Linux will be terminated\n");
        QTest::newRow("SIGTERM") << int(SIGTERM)
                                 << QByteArray("SIGTERM received, Orvane for Linux will be terminated\n");
    }
    void terminatingSignals()
    {
        QFETCH(int, signalNumber);
        QFETCH(QByteArray, line);
        m_first.reset();
        FirstCopy copy({}, orvtest::withSqlCleanUpWatch(guiEnvironment()));
        QVERIFY(copy.waitServing());
        QString error;
        QVERIFY2(orvtest::endWithSignal(copy.process(), &error, signalNumber), qPrintable(error));
        QVERIFY2(copy.err().contains(line), copy.err().constData());
        QVERIFY(!QFileInfo::exists(orvtest::guiSocketPath())); // closed on the way out
        // Qt Sql was prepared on the main thread at the start, before any
        // database reader: its clean-up at the end is registered once.
        QVERIFY2(copy.err().contains(orvtest::kSqlCleanUpOnMain) && !copy.err().contains(orvtest::kSqlCleanUpOnThread),
                 copy.err().constData());
    }

    void sigusr1Restarts()
    {
        m_first.reset();
        const QString program = orvtest::programPath("orvane-gui");
        if (QFileInfo(QStringLiteral(ORV_INSTALLED_GUI_PATH)).canonicalFilePath()
            != QFileInfo(program).canonicalFilePath())
            QSKIP("a restart runs " ORV_INSTALLED_GUI_PATH ", not this build's program (a test build's does)");
        FirstCopy copy({"-a", "--ExpressScan", m_longPath, "--Autonomous"});
        QVERIFY(copy.waitServing());
        QTRY_COMPARE_WITH_TIMEOUT(copy.messages().size(), 1, carriedOutMs());
        QCOMPARE(copy.messages().at(0).type(), GuiApplicationMessage::EXPRESS);
        const QByteArray before = orvtest::processCmdline(copy.pid());
        QVERIFY(before.contains("--ExpressScan"));

        QString why;
        QVERIFY2(orvtest::sendSignal(copy.process(), SIGUSR1, &why), qPrintable(why));
        // The same process, now the restarted image with the dash options only.
        const QByteArray restarted = QFile::encodeName(program) + '\0' + "-a" + '\0' + "--Autonomous" + '\0';
        QTRY_COMPARE_WITH_TIMEOUT(orvtest::processCmdline(copy.pid()), restarted, orvtest::programStartMs());
        QVERIFY(copy.err().contains("SIGUSR1 received, Orvane for Linux will be restarted\n"));
        // It takes over the lock and the socket, and carries out its own start message.
        QVERIFY(copy.waitServing());
        QTRY_COMPARE_WITH_TIMEOUT(copy.messages().size(), 2, carriedOutMs());
        QCOMPARE(copy.messages().at(1).SerializeAsString(),
                 message(GuiApplicationMessage::APP_NOTIFICATION).SerializeAsString());

        QString error;
        QVERIFY2(orvtest::endWithSignal(copy.process(), &error), qPrintable(error));
    }

    // A restart passes on no path, not even one that looks like an option:
    // a folder gone by then does not end the new image.
    void restartForgetsPaths_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("a dash name after --") << QStringList{"-a", "--", "-z"} << "-z" << QStringList{"-a"};
        QTest::newRow("a lone dash") << QStringList{"-"} << "-" << QStringList{};
    }
    void restartForgetsPaths()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, folder);
        QFETCH(QStringList, kept);
        m_first.reset();
        const QString program = orvtest::programPath("orvane-gui");
        if (QFileInfo(QStringLiteral(ORV_INSTALLED_GUI_PATH)).canonicalFilePath()
            != QFileInfo(program).canonicalFilePath())
            QSKIP("a restart runs " ORV_INSTALLED_GUI_PATH ", not this build's program (a test build's does)");
        orvtest::TempDir dir;
        const QDir work(QDir(dir.path()).canonicalPath());
        QVERIFY(work.mkdir(folder));
        FirstCopy copy(args, guiEnvironment(), work.path());
        QVERIFY2(copy.waitServing(), copy.err().constData());
        QTRY_COMPARE_WITH_TIMEOUT(copy.messages().size(), 1, carriedOutMs());
        QCOMPARE(copy.messages().at(0).SerializeAsString(),
                 message(GuiApplicationMessage::START_SCAN_REQUEST, GuiApplicationMessage::USER,
                         {QFile::encodeName(work.filePath(folder))})
                     .SerializeAsString());

        QVERIFY(work.rmdir(folder));
        QString why;
        QVERIFY2(orvtest::sendSignal(copy.process(), SIGUSR1, &why), qPrintable(why));
        QByteArray restarted = QFile::encodeName(program) + '\0';
        for (const QString& arg : kept)
            restarted += arg.toUtf8() + '\0';
        // The new image's command line, or the end of the process.
        QByteArray out;
        QTest::qWaitFor(
            [&] {
                out += copy.process().readAllStandardOutput();
                return copy.process().state() == QProcess::NotRunning
                       || orvtest::processCmdline(copy.pid()) == restarted;
            },
            orvtest::programStartMs());
        out += copy.process().readAllStandardOutput();
        QVERIFY2(copy.process().state() == QProcess::Running, out.constData());
        QCOMPARE(orvtest::processCmdline(copy.pid()), restarted);
        QVERIFY2(copy.waitServing(), copy.err().constData());
        QTRY_COMPARE_WITH_TIMEOUT(copy.messages().size(), 2, carriedOutMs());
        QCOMPARE(copy.messages().at(1).SerializeAsString(),
                 message(GuiApplicationMessage::APP_NOTIFICATION).SerializeAsString());
        out += copy.process().readAllStandardOutput();
        QVERIFY2(copy.process().state() == QProcess::Running, out.constData());

        QString error;
        QVERIFY2(orvtest::endWithSignal(copy.process(), &error), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(tst_Startup)
#include "tst_startup.moc"
