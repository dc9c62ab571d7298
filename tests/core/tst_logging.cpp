#include "core/logging.h"

#include "tests/support/tempdir.h"

#include <QRegularExpression>
#include <QTest>

#include <fcntl.h>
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

QTEST_GUILESS_MAIN(tst_Logging)
#include "tst_logging.moc"
