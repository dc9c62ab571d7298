#include "core/logging.h"

#include "tests/support/immutable.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/userfolders.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>
#include <vector>

namespace {

// Sends standard error to a file while alive.
class StderrToFile
{
public:
    explicit StderrToFile(const QString& path)
    {
        fflush(stderr);
        m_saved = ::dup(2);
        const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StderrToFile()
    {
        fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
    }

private:
    int m_saved = -1;
};

// A log context that names only its category.
struct Context : QMessageLogContext
{
    explicit Context(const char* name) { category = name; }
};

// What keeps the log from being opened at the first message.
enum class Block {
    Nothing,
    // Read-only to the program's user (root's program cannot be kept out
    // so: the program runs as another user then).
    ReadOnly,
    // The immutable flag: not even root may write it.
    Immutable,
    // A named pipe at its name, nobody reading it.
    Pipe,
};

// orv-loghelper, its log in `data`, its answers read as they come.
class LogHelper
{
public:
    LogHelper(const QString& data, uid_t user)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), data);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args;
        if (user != ::geteuid())
            args << QStringLiteral("--user") << QString::number(user);
        m_process.start(orvtest::programPath(QStringLiteral("orv-loghelper")), args);
    }
    ~LogHelper() { orvtest::endProcess(m_process); }

    // Whether `line` came on its output within the time a start may take.
    bool said(const QByteArray& line)
    {
        return QTest::qWaitFor(
                   [&] {
                       m_out += m_process.readAllStandardOutput();
                       return m_out.split('\n').contains(line) || m_process.state() == QProcess::NotRunning;
                   },
                   orvtest::programStartMs())
               && m_out.split('\n').contains(line);
    }
    // A warning with `text`, handled.
    bool warn(const QByteArray& text) { return m_process.write(text + '\n') > 0 && said("logged " + text); }
    // Its input ended: it ends, with 0.
    bool end()
    {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(orvtest::programStartMs()) && m_process.exitStatus() == QProcess::NormalExit
               && m_process.exitCode() == 0;
    }
    QByteArray out() const { return m_out; }

private:
    QProcess m_process;
    QByteArray m_out;
};

// The texts of the warnings in the log at `path`, in order.
QByteArrayList warnings(const QString& path)
{
    QByteArrayList texts;
    for (const QByteArray& line : orvtest::readAll(path).split('\n')) {
        const int at = line.indexOf(" WARNING: ");
        if (at >= 0)
            texts << line.mid(at + 10);
    }
    return texts;
}

} // namespace

class tst_Logging : public QObject
{
    Q_OBJECT

private slots:
    void lineFormat_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("debug names its category") << int(QtDebugMsg) << "abc" << QByteArray("05/03/24 14:07:09 DEBUG (IPC): abc\n");
        QTest::newRow("warning") << int(QtWarningMsg) << "abc" << QByteArray("05/03/24 14:07:09 WARNING: abc\n");
        QTest::newRow("critical") << int(QtCriticalMsg) << "abc" << QByteArray("05/03/24 14:07:09 CRITICAL: abc\n");
        QTest::newRow("fatal") << int(QtFatalMsg) << "abc" << QByteArray("05/03/24 14:07:09 FATAL: abc\n");
        QTest::newRow("info") << int(QtInfoMsg) << "abc" << QByteArray("05/03/24 14:07:09 INFO: abc\n");
        QTest::newRow("empty debug text") << int(QtDebugMsg) << "" << QByteArray("05/03/24 14:07:09 DEBUG (IPC): \n");
        // The largest value a QtMsgType can hold; no message type has it.
        QTest::newRow("unknown type writes nothing") << 7 << "abc" << QByteArray();
    }
    void lineFormat()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QByteArray, line);
        const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
        QCOMPARE(orv::formatLogLine(QtMsgType(type), "IPC", text, when), line);
    }

    void categoriesAndDefaultFilter()
    {
        const std::vector<std::pair<const QLoggingCategory* , const char*>> table = {
            {&lcIpc(), "IPC"}, {&lcDebugIpc(), "DEBUG_IPC"}, {&lcConnection(), "CONNECTION"},
            {&lcScanner(), "SCANNER"}, {&lcConfigBank(), "CONFIG_BANK"}, {&lcGui(), "GUI"},
            {&lcAuth(), "AUTH"}, {&lcGated(), "GATED"}, {&lcCx(), "CX"}, {&lcCorvel(), "CORVEL"},
            {&lcQuarantine(), "QUARANTINE"}, {&lcThreats(), "THREATS"}, {&lcUpdate(), "UPDATE"},
            {&lcHelp(), "HELP"}, {&lcConfigd(), "CONFIGD"}, {&lcSrvMessages(), "SRV_MESSAGES"},
            {&lcSchedule(), "SCHEDULE"}};
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
        for (const auto& [category, name] : table) {
            QCOMPARE(category->categoryName(), name);
            QVERIFY(!category->isDebugEnabled());
            QVERIFY(category->isWarningEnabled());
            QVERIFY(category->isInfoEnabled());
        }
        QLoggingCategory::setFilterRules(QString());
    }

    void consoleHandlerWritesOneLine()
    {
        orvtest::TempDir dir;
        const QString capture = dir.filePath("stderr");
        {
            StderrToFile redirect(capture);
            consoleMessageHandler(QtWarningMsg, Context("IPC"), QStringLiteral("disk full"));
            consoleMessageHandler(QtDebugMsg, Context("CONNECTION"), QStringLiteral("hello"));
        }
        const QList<QByteArray> lines = orvtest::readAll(capture).split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY(QRegularExpression("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d WARNING: disk full$").match(QString::fromLatin1(lines[0])).hasMatch());
        QVERIFY(lines[1].endsWith(" DEBUG (CONNECTION): hello"));
    }

    void openTriedAgainAtEachMessage_data();
    void openTriedAgainAtEachMessage();

    // One test for the file handler: its stream is opened once per process.
    void fileHandler()
    {
        QCoreApplication::setApplicationName(QStringLiteral("tst_logging"));
        QVERIFY(!logFileExists()); // the data directory is created, the file is not
        const QString path = logFilePath();
        QVERIFY(path.endsWith(QLatin1String("/tst_logging/tst_logging.log")));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("content of an earlier run\n");
        old.close();
        QVERIFY(logFileExists());

        orvtest::TempDir dir;
        const QString capture = dir.filePath("stderr");
        {
            StderrToFile redirect(capture);
            fileMessageHandler(QtWarningMsg, Context("GUI"), QStringLiteral("first"));
            fileMessageHandler(QtInfoMsg, Context("GUI"), QStringLiteral("to the console"));

            // Several threads at once: every line must arrive whole.
            const int threads = 8, perThread = 300;
            const QString payload(200, QLatin1Char('p'));
            std::vector<std::thread> workers;
            for (int t = 0; t < threads; ++t) {
                workers.emplace_back([t, payload] {
                    for (int i = 0; i < perThread; ++i)
                        fileMessageHandler(QtDebugMsg, Context("THREATS"),
                                           QStringLiteral("t%1 i%2 %3").arg(t).arg(i).arg(payload));
                });
            }
            for (auto& w : workers)
                w.join();
        }

        const QList<QByteArray> lines = orvtest::readAll(path).split('\n');
        QCOMPARE(lines.size(), 1 + 8 * 300 + 1);
        QVERIFY(lines[0].endsWith(" WARNING: first"));
        const QRegularExpression whole("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d DEBUG \\(THREATS\\): t\\d i\\d+ p{200}$");
        for (int i = 1; i < lines.size() - 1; ++i)
            QVERIFY2(whole.match(QString::fromLatin1(lines[i])).hasMatch(), lines[i].constData());
        QVERIFY(!orvtest::readAll(path).contains("earlier run"));
        const QByteArray console = orvtest::readAll(capture);
        QVERIFY(console.endsWith(" INFO: to the console\n"));
        QVERIFY(!orvtest::readAll(path).contains("to the console"));
    }
};

void tst_Logging::openTriedAgainAtEachMessage_data()
{
    QTest::addColumn<int>("block");
    // The log's name is the user's own link to the file beside it.
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("control: writable from the start") << int(Block::Nothing) << false;
    QTest::newRow("read-only at the first message") << int(Block::ReadOnly) << false;
    QTest::newRow("immutable at the first message") << int(Block::Immutable) << false;
    QTest::newRow("a named pipe at its name at the first message") << int(Block::Pipe) << false;
    QTest::newRow("the user's link to a file read-only at the first message") << int(Block::ReadOnly) << true;
    QTest::newRow("control: the user's link to a file writable from the start") << int(Block::Nothing) << true;
}

// The log is there at the start, but cannot be opened at the first
// message; it can be later. Each further message tries the open again: the
// warnings from then on are in the log, which the run emptied; those before
// are lost, and nothing waits on what stands at its name meanwhile.
void tst_Logging::openTriedAgainAtEachMessage()
{
    QFETCH(int, block);
    QFETCH(bool, throughLink);
    const auto how = Block(block);
    orvtest::TempDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString folder = data + QStringLiteral("/orv-loghelper");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString log = folder + QStringLiteral("/orv-loghelper.log");
    const QString file = throughLink ? folder + QStringLiteral("/kept.log") : log;
    dir.write(QStringLiteral("data/orv-loghelper/") + QFileInfo(file).fileName(), "an earlier run\n");
    if (throughLink)
        QVERIFY(QFile::link(QStringLiteral("kept.log"), log));
    // Root's program writes a read-only file all the same: that row runs
    // the program as another user, whose are the folder and the file.
    const uid_t user = how == Block::ReadOnly && ::geteuid() == 0 ? orvtest::kNobody : ::geteuid();
    if (user != ::geteuid()) {
        for (const QString& path : {data, folder, file, log})
            QCOMPARE(::lchown(QFile::encodeName(path).constData(), user, user), 0);
    }
    const QByteArray nativeFile = QFile::encodeName(file);
    std::unique_ptr<orvtest::Immutable> immutable;
    if (how == Block::ReadOnly)
        QCOMPARE(::chmod(nativeFile.constData(), 0400), 0);
    if (how == Block::Immutable) {
        immutable = std::make_unique<orvtest::Immutable>(file);
        if (!immutable->isSet())
            QSKIP("the file system here keeps no immutable flag, or this user may not set it");
    }

    LogHelper helper(data, user);
    QVERIFY2(helper.said("file"), helper.out().constData());
    if (how == Block::Pipe) {
        QVERIFY(QFile::remove(file));
        QCOMPARE(::mkfifo(nativeFile.constData(), 0600), 0);
    }
    QVERIFY2(helper.warn("at the first message"), helper.out().constData());
    if (how == Block::Nothing)
        QCOMPARE(warnings(file), QByteArrayList{"at the first message"});
    else if (how != Block::Pipe)
        QCOMPARE(orvtest::readAll(file), QByteArray("an earlier run\n"));

    // It can be opened now.
    if (how == Block::ReadOnly)
        QCOMPARE(::chmod(nativeFile.constData(), 0600), 0);
    if (immutable)
        immutable->lift();
    if (how == Block::Pipe) {
        QVERIFY(QFile::remove(file));
        dir.write(QStringLiteral("data/orv-loghelper/") + QFileInfo(file).fileName(), "an earlier run\n");
    }
    QVERIFY2(helper.warn("later"), helper.out().constData());
    QVERIFY2(helper.warn("later still"), helper.out().constData());
    QVERIFY2(helper.end(), helper.out().constData());

    QByteArrayList expected{"later", "later still"};
    if (how == Block::Nothing)
        expected.prepend("at the first message");
    QCOMPARE(warnings(file), expected);
    QVERIFY(!orvtest::readAll(file).contains("an earlier run"));
    QVERIFY(QFileInfo(log).isSymLink() == throughLink);
}

QTEST_GUILESS_MAIN(tst_Logging)
#include "tst_logging.moc"
