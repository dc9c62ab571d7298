// The ends of the two programs while their threat reader works, each program
// a process of its own against the configuration and file-check stand-ins in
// this one:
// - orvane-gui reading the rows of a long list of threats (its reader says
//   so on the debug level), ended by SIGTERM, SIGINT, SIGHUP or the window's
//   close, ends within a bound far below the read's length, its reader
//   working on for a moment only: every end asks the readers to stop, and
//   the list stops at its next row;
// - orvane-gui in the first step of a very long list (the grouping built
//   before the first row, seconds long), ended by SIGTERM: the step is
//   interrupted, the reader's thread ends well before the bound after which
//   a reader is taken for one that waits on its file, and nothing is left;
// - orvane-gui and orvane-gui-agent whose threat database is a FIFO that
//   nobody writes (a file that does not answer: the reader's open waits for
//   good), ended by each kind of end, end within a few seconds of the bound
//   after which such a reader is left there, and say that they left it;
// - a SIGHUP that the program's starter ignored (nohup) stays ignored (with
//   a list of one threat);
// - in this process, each database model destroyed on its own while its
//   reader reads the rows of a long list (threats, quarantine) or waits on
//   the FIFO (threats, quarantine, the agent's threats): its destructor
//   returns as fast, the reader stopping at its next row or left on its
//   file; a model of the same kind made after one left there reads its
//   database, and the reader left keeps its connection.
// The file-check stand-in keeps a database of one threat whose history id is
// the longest list's last; at its name the programs find a link that each
// test points at a list or at the FIFO. Each list is written at its first
// use, so a part of the suite (tests/threats/CMakeLists.txt) writes only
// those its rows read.
//
// ORV_READEREND_THREATS and ORV_READEREND_MEMBERS set the long list's length
// and each threat's infected members (defaults kThreats, kMembers),
// ORV_READEREND_VERY_LONG the very long list's (kVeryLongThreats);
// ORV_READEREND_MEASURE=1 has measurements() say how long the main program
// takes here to read the whole list, and to end by SIGTERM 0 to 3 s after
// its start (with ORV_BIN_DIR naming another build's programs, a release
// build's, say); the long rows of modelDestroyedOnItsOwn() then say how long
// the whole list takes their reader.
#include "agent/model/agentthreatsmodel.h"
#include "core/errortranslator.h"
#include "standin/configd/configdstandin.h"
#include "standin/fcheck/fcheckstandin.h"
#include "standin/fcheck/threatdatabase.h"
#include "standin/standincontext.h"
#include "threats/model/dbreader.h"
#include "threats/model/quarantinemodel.h"
#include "threats/model/threatsmodel.h"

#include "tests/support/privatedbus.h"
#include "tests/support/scanreportbuilder.h"
#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/threats/quarantinefixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The long list: 20 000 threats, each an archive with 48 infected members,
// whose items the reader builds as it reads (the reader's work per byte of
// the file is then about three times that of threats without members), 17
// MB. A sanitizer build reads it in some 17 s of a core (a minute on a loaded
// machine), a release build in 2.5 s: far more than a reader stopped at its
// next row uses, and its first
// step short (each row of the grouping holds its report), which on a machine
// at load 70 takes ten times its processor time.
constexpr int kThreats = 20000;
constexpr int kMembers = 48;
// The long quarantine, for its model alone: entries of as many members,
// which the reader parses as it reads; 40 MB, some 7 s of a core.
constexpr int kEntries = 50000;
// The very long list: threats without a report (its rows are never read),
// 60 MB; its first step, the grouping of the history by threat, takes some
// seconds of a core before the first row.
constexpr int kVeryLongThreats = 1000000;

// How long a reader that waits in one call on its file is waited for at an
// end before it is left there (dbreader.cpp).
constexpr int kLeftAfterMs = 5000;
// How long a program takes to end once its readers have stopped: a sanitizer
// build with its leak check took up to 13 s on a machine at five times
// oversubscription. Scaled.
constexpr int kEndMs = 20000;
// The reader's processor time that shows that it has started its read: its
// connection is made (some milliseconds), the first step under way.
constexpr int kStartedCpuMs = 100;
// The most processor time a reader asked to stop may still use: its next
// row, the release of its connection, the rows it holds freed (a part of the
// quarantine, 2000 entries; the threats read while the test, on a loaded
// machine, took its time to see the first row: 420 ms at load 80). The rest
// of a list takes 7 s or more, the rest of the very long list's first step
// more than 2.5 s.
constexpr int kStoppingCpuMs = 1500;

const QByteArray kLeftThere = "still waited on its file at the program's end; left there";
// What a reader says on the debug level when its full read has its first row.
const QByteArray kFirstRow = "list's first row is read";

// The first rows of this process's readers, from their debug lines (which go
// nowhere else).
std::atomic<int> firstRowsHere{0};
QtMessageHandler earlierHandler = nullptr;

void countFirstRows(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg) {
        if (message.contains(QLatin1String(kFirstRow)))
            ++firstRowsHere;
        return;
    }
    if (earlierHandler)
        earlierHandler(type, context, message);
}

enum class End { SigTerm, SigInt, SigHup, WindowClose };

// The database models, each with its reader's thread.
enum class Model { Threats, Quarantine, AgentThreats };

QString endName(End end)
{
    switch (end) {
    case End::SigTerm:
        return QStringLiteral("SIGTERM");
    case End::SigInt:
        return QStringLiteral("SIGINT");
    case End::SigHup:
        return QStringLiteral("SIGHUP");
    case End::WindowClose:
        return QStringLiteral("the window's close");
    }
    return QString();
}

int signalOf(End end)
{
    switch (end) {
    case End::SigTerm:
        return SIGTERM;
    case End::SigInt:
        return SIGINT;
    case End::SigHup:
        return SIGHUP;
    case End::WindowClose:
        break;
    }
    return 0;
}

int setting(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value >= 0 ? value : fallback;
}

// A program as a session starts it: the end signals at their defaults
// (ctest's shell may have a background job ignore SIGINT), or SIGHUP
// ignored, as nohup starts it.
class SessionProcess : public QProcess
{
public:
    bool hangUpIgnored = false;

protected:
    void setupChildProcess() override
    {
        for (const int number : {SIGTERM, SIGINT, SIGHUP})
            ::signal(number, SIG_DFL);
        if (hangUpIgnored)
            ::signal(SIGHUP, SIG_IGN);
    }
};

// One of the programs, running, with its standard error kept.
struct Program
{
    QString name;          // orvane-gui or orvane-gui-agent
    QByteArray readerName; // its threat reader's thread
    SessionProcess process;
    QByteArray err;

    QByteArray stderrText()
    {
        err += process.readAllStandardError();
        return err;
    }
    qint64 pid() const { return process.processId(); }
};

// The process's thread that Qt named `name` (the object name of its
// QThread, of which the kernel keeps 15 bytes); 0 when there is none.
qint64 threadNamed(qint64 pid, QByteArray name)
{
    name.truncate(15);
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList ids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& id : ids) {
        QFile comm(tasks.filePath(id + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            return id.toLongLong();
    }
    return 0;
}

// The process's threads that Qt named `name`.
QSet<qint64> threadsNamed(qint64 pid, QByteArray name)
{
    name.truncate(15);
    QSet<qint64> found;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList ids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& id : ids) {
        QFile comm(tasks.filePath(id + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            found.insert(id.toLongLong());
    }
    return found;
}

// The thread's processor time in ms; -1 when it is gone.
qint64 threadCpuMs(qint64 pid, qint64 tid)
{
    QFile stat(QStringLiteral("/proc/%1/task/%2/stat").arg(pid).arg(tid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // After the name: the state (field 3), ... utime (14), stime (15).
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const long tick = qMax(1L, ::sysconf(_SC_CLK_TCK));
    return (fields.at(11).toLongLong() + fields.at(12).toLongLong()) * 1000 / tick;
}

// True while the thread waits in a call that opens a file. The kernel tells
// the call only to whoever may trace the process (this one, or its parent):
// `*unknown` says when it did not.
bool waitsInOpen(qint64 pid, qint64 tid, bool* unknown = nullptr)
{
    QFile syscall(QStringLiteral("/proc/%1/task/%2/syscall").arg(pid).arg(tid));
    const bool readable = syscall.open(QIODevice::ReadOnly);
    if (unknown)
        *unknown = !readable && QFileInfo::exists(syscall.fileName());
    if (!readable)
        return false;
    bool ok = false;
    const long number = syscall.readAll().split(' ').value(0).toLong(&ok);
#ifdef SYS_open
    if (ok && number == SYS_open)
        return true;
#endif
    return ok && number == SYS_openat;
}

// Follows a thread's processor time from a thread of its own until the
// thread ends: what it used last, and when it ended.
class CpuWatch
{
public:
    CpuWatch(qint64 pid, qint64 tid)
        : m_last(threadCpuMs(pid, tid))
        , m_watch([this, pid, tid] {
            QElapsedTimer clock;
            clock.start();
            while (!m_done.load()) {
                const qint64 ms = threadCpuMs(pid, tid);
                if (ms < 0) {
                    m_goneAfter.store(clock.elapsed());
                    return;
                }
                m_last.store(ms);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        })
    {
    }
    ~CpuWatch() { finish(); }
    CpuWatch(const CpuWatch&) = delete;
    CpuWatch& operator=(const CpuWatch&) = delete;

    // The thread's processor time when last seen.
    qint64 finish()
    {
        m_done.store(true);
        if (m_watch.joinable())
            m_watch.join();
        return m_last.load();
    }
    // The ms from the watch's start to the thread's end; -1 while it runs
    // (after finish(): when it ran on then).
    qint64 goneAfterMs() const { return m_goneAfter.load(); }

private:
    std::atomic<bool> m_done{false};
    std::atomic<qint64> m_last;
    std::atomic<qint64> m_goneAfter{-1};
    std::thread m_watch;
};

bool sqlExec(QSqlQuery& query, const QString& statement, QString* error)
{
    if (query.exec(statement))
        return true;
    *error = statement + QStringLiteral(": ") + query.lastError().text();
    return false;
}

} // namespace

Q_DECLARE_METATYPE(End)
Q_DECLARE_METATYPE(Model)

class tst_ReaderEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    // The main program ended while its threat reader reads the long list's
    // rows, or is in the very long list's first step: it ends within a bound
    // far below the read's length, its reader stopped at once.
    void longReadStopsAtAnEnd_data();
    void longReadStopsAtAnEnd();
    // Both programs ended while their threat reader waits on a file that
    // does not answer: each ends within a few seconds of the bound, and
    // says it left the reader there.
    void fileThatDoesNotAnswerHoldsNoEnd_data();
    void fileThatDoesNotAnswerHoldsNoEnd();
    // A SIGHUP that the starter ignored is ignored: a SIGTERM after it ends
    // the program, which speaks of no SIGHUP.
    void hangUpIgnoredAtStartStaysIgnored();
    // A model destroyed on its own, in this process, while its reader reads
    // a long list or waits on a file that does not answer: the destructor
    // returns as fast as a program's end.
    void modelDestroyedOnItsOwn_data();
    void modelDestroyedOnItsOwn();
    // Not checks: with ORV_READEREND_MEASURE=1, how long the main program
    // reads the whole list here (the length the bound is far below), and how
    // long it takes to end by SIGTERM 0 to 3 s after its start.
    void measurements();

private:
    // The lists, each written at its first use; false with `*error` when
    // it could not be.
    bool makeLongList(QString* error);
    bool makeVeryLongList(QString* error);
    bool makeLongQuarantine(QString* error);
    // `path`: the seed's threat and `count` - 1 more, each a copy of it with
    // an id of its own, with its report or with an empty one.
    bool writeList(const QString& path, int count, bool reports, QString* error);
    // The threat database the programs find: a list or the FIFO.
    bool pointDatabaseAt(const QString& target);
    // Starts `name` (orvane-gui or orvane-gui-agent) against the stand-ins.
    Program& start(const QString& name, bool hangUpIgnored = false);
    // Waits until the program's threat reader has read its list's first
    // row; false when it did not within a program's start and the first
    // step.
    bool waitRows(Program& program);
    // Waits until the program's threat reader is in its list's first step:
    // kStartedCpuMs of processor time and no row; false when it is not.
    bool waitFirstStep(Program& program);
    // Waits until the program's threat reader waits in the open of its
    // file; false with `*why` when it does not.
    bool waitWaitingInOpen(const Program& program, QString* why);
    // Waits until the main program shows its window.
    bool waitWindowShown();
    // Ends `program` by `end`; false with `*error` when it could not be asked.
    bool endBy(Program& program, End end, QString* error);
    // Waits up to `limitMs` from `clock`'s start for the program's end; the
    // ms it took, or -1 (the program is then killed).
    qint64 waitEnd(Program& program, const QElapsedTimer& clock, int limitMs);

    orvtest::PrivateDBus m_bus;
    orvtest::TempDir m_dir;
    orv::StandinContext m_context;
    orv::ConfigdStandin m_configd{&m_context};
    orv::FcheckStandin m_fcheck{&m_context};
    QString m_publicSocket;
    QString m_control;
    QString m_threatsDb; // the name the stand-in gives
    QString m_seed;      // its threat, with its report, and history id 1
    QString m_longList;
    QString m_veryLongList;
    QString m_fifo;
    QString m_shortList; // one threat
    QString m_shortQuarantine; // one entry
    QString m_longQuarantine;
    bool m_longListMade = false;
    bool m_veryLongListMade = false;
    bool m_longQuarantineMade = false;
    int m_entries = 0;
    ErrorTranslator m_translator;
    int m_threats = 0;
    int m_veryLongThreats = 0;
    int m_members = 0;
    std::vector<std::unique_ptr<Program>> m_programs;
};

void tst_ReaderEnd::initTestCase()
{
    // The models in this process log as the programs do; their readers'
    // debug lines are counted, not printed.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nTHREATS.debug=true\nQUARANTINE.debug=true"));
    earlierHandler = qInstallMessageHandler(&countFirstRows);
    m_threats = qMax(2, setting("ORV_READEREND_THREATS", kThreats));
    m_veryLongThreats = qMax(2, setting("ORV_READEREND_VERY_LONG", kVeryLongThreats));
    m_members = setting("ORV_READEREND_MEMBERS", kMembers);
    m_entries = qMax(2, setting("ORV_READEREND_ENTRIES", kEntries));
    const QString lib = m_dir.mkdir(QStringLiteral("lib"));
    m_threatsDb = lib + QStringLiteral("/threats.db");
    m_seed = m_dir.filePath(QStringLiteral("seed.db"));
    m_longList = m_dir.filePath(QStringLiteral("long-list.db"));
    m_veryLongList = m_dir.filePath(QStringLiteral("very-long-list.db"));
    m_fifo = m_dir.filePath(QStringLiteral("no-answer.db"));
    m_shortList = m_dir.filePath(QStringLiteral("short-list.db"));
    m_longQuarantine = m_dir.filePath(QStringLiteral("long-quarantine.db"));
    QCOMPARE(::mkfifo(QFile::encodeName(m_fifo).constData(), 0600), 0);

    // One threat, written by the stand-in's writer.
    QString error;
    {
        orv::ThreatDatabase seed;
        QVERIFY2(seed.open(m_threatsDb, &error), qPrintable(error));
        orvtest::Report report("/home/alice/Downloads/setup.zip");
        report.virus(ov::SE_KNOWN_VIRUS, "Test.Setup");
        if (m_members > 0) {
            report.archive();
            for (int i = 0; i < m_members; ++i)
                report.item(orvtest::Report("m").virus(ov::SE_KNOWN_VIRUS, "V"));
        }
        orv::HistoryRow row;
        row.moment = 1700000000;
        row.origin = 200;
        row.taskId = 1;
        row.report = report;
        QCOMPARE(seed.addThreat(QStringLiteral("alice"), row).historyId, qint64(1));
    }
    QVERIFY(QFile::copy(m_threatsDb, m_seed));
    QVERIFY(QFile::copy(m_threatsDb, m_shortList));
    m_shortQuarantine = m_dir.filePath(QStringLiteral("short-quarantine.db"));
    {
        orv::QuarantineDatabase quarantine;
        QVERIFY2(quarantine.open(m_shortQuarantine, &error), qPrintable(error));
        const orvtest::Report report("/home/alice/Downloads/setup.zip");
        QCOMPARE(quarantine.insert(orvtest::quarantineEntry(report, "entry-1")), qint64(1));
    }
    {
        // The stand-in's threat is the longest list's last: it gives the
        // programs that history id, up to which they read.
        QSqlDatabase seed = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("readerend-seed"));
        seed.setDatabaseName(m_threatsDb);
        QVERIFY2(seed.open(), qPrintable(seed.lastError().text()));
        QSqlQuery update(seed);
        QVERIFY2(sqlExec(update,
                         QStringLiteral("UPDATE history SET history_id = %1").arg(qMax(m_threats, m_veryLongThreats)),
                         &error),
                 qPrintable(error));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("readerend-seed"));
    orv::prepareDatabaseReaders();

    m_context.setDataDir(lib);
    QVERIFY2(m_fcheck.openDatabases(lib, &error), qPrintable(error));
    QCOMPARE(m_fcheck.threatDatabase()->maxHistoryId(), qint64(qMax(m_threats, m_veryLongThreats)));
    const QString fcheckSocket = m_dir.filePath(QStringLiteral("fcheck.sock"));
    QVERIFY2(m_fcheck.listen(fcheckSocket, &error), qPrintable(error));
    m_context.setPeerSocketPath(QStringLiteral("fcheck"), fcheckSocket);
    m_publicSocket = m_dir.filePath(QStringLiteral(".public"));
    QVERIFY2(m_configd.listen(m_publicSocket, &error), qPrintable(error));
    m_control = m_dir.filePath(QStringLiteral("control.sock"));
}

bool tst_ReaderEnd::writeList(const QString& path, int count, bool reports, QString* error)
{
    QElapsedTimer clock;
    clock.start();
    if (!QFile::copy(m_seed, path)) {
        *error = QStringLiteral("cannot copy the seed to %1").arg(path);
        return false;
    }
    // The seed's threat again and again: two statements in one transaction,
    // no journal (a file of this test's own).
    const QString numbers =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(count);
    const QStringList statements{
        QStringLiteral("PRAGMA journal_mode = OFF"),
        QStringLiteral("PRAGMA synchronous = OFF"),
        QStringLiteral("PRAGMA cache_size = -262144"),
        QStringLiteral("BEGIN"),
        numbers + QStringLiteral("INSERT INTO threat SELECT i, 'alice' FROM n"),
        numbers
            + QStringLiteral("INSERT INTO history SELECT i, i, h.moment + i, h.origin, h.task_id, h.event, %1, "
                             "h.neutralized, h.error_code, h.error_what FROM n, history h WHERE h.history_id = 1")
                  .arg(reports ? QStringLiteral("h.scanreport") : QStringLiteral("x''")),
        QStringLiteral("COMMIT"),
    };
    bool ok = false;
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (!shell.isEmpty()) {
        // SQLite's shell, a program without the sanitizers: SQLite's copies
        // and allocations here go through their checks, which makes a list of
        // a million threats take a minute of a loaded machine instead of
        // seconds.
        QProcess sqlite;
        sqlite.start(shell, {QStringLiteral("-bail"), QStringLiteral("-batch"), path});
        sqlite.write((statements.join(QStringLiteral(";\n")) + QStringLiteral(";\n")).toUtf8());
        sqlite.closeWriteChannel();
        ok = sqlite.waitForFinished(orvtest::scaledMs(300000)) && sqlite.exitStatus() == QProcess::NormalExit
             && sqlite.exitCode() == 0;
        if (!ok)
            *error = QStringLiteral("sqlite3 did not write %1: %2").arg(path, QString::fromLocal8Bit(sqlite.readAllStandardError()));
    } else {
        const QString name = QStringLiteral("readerend-list");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            if (db.open()) {
                QSqlQuery query(db);
                ok = std::all_of(statements.cbegin(), statements.cend(),
                                 [&](const QString& statement) { return sqlExec(query, statement, error); });
            } else {
                *error = db.lastError().text();
            }
        }
        QSqlDatabase::removeDatabase(name);
    }
    if (ok)
        qInfo("A list of %d threats%s, %lld bytes, written in %lld ms%s", count,
              reports ? qPrintable(QStringLiteral(" of %1 infected members each").arg(m_members)) : " without reports",
              QFileInfo(path).size(), clock.elapsed(), shell.isEmpty() ? "" : " by sqlite3");
    return ok;
}

bool tst_ReaderEnd::makeLongList(QString* error)
{
    m_longListMade = m_longListMade || writeList(m_longList, m_threats, true, error);
    return m_longListMade;
}

bool tst_ReaderEnd::makeVeryLongList(QString* error)
{
    m_veryLongListMade = m_veryLongListMade || writeList(m_veryLongList, m_veryLongThreats, false, error);
    return m_veryLongListMade;
}

bool tst_ReaderEnd::makeLongQuarantine(QString* error)
{
    if (m_longQuarantineMade)
        return true;
    // One entry of as many members, again and again.
    {
        orv::QuarantineDatabase quarantine;
        if (!quarantine.open(m_longQuarantine, error))
            return false;
        orvtest::Report report("/home/alice/Downloads/setup.zip");
        report.archive();
        for (int i = 0; i < kMembers; ++i)
            report.item(orvtest::Report("m").virus(ov::SE_KNOWN_VIRUS, "V"));
        if (quarantine.insert(orvtest::quarantineEntry(report, "entry-1")) != 1) {
            *error = QStringLiteral("the quarantine's first entry has another id");
            return false;
        }
    }
    const QString name = QStringLiteral("readerend-quarantine");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_longQuarantine);
        if (!db.open()) {
            *error = db.lastError().text();
        } else {
            QSqlQuery query(db);
            // Each with an id of its own: a later entry_id (field 1) wins.
            ok = sqlExec(query,
                         QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                        "INSERT INTO file SELECT i, CAST(f.entry || x'0a' || char(length('e' || i)) "
                                        "|| 'e' || i AS BLOB) FROM n, file f WHERE f.file_id = 1")
                             .arg(m_entries),
                         error);
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (ok)
        qInfo("The long quarantine: %d entries, %lld bytes", m_entries, QFileInfo(m_longQuarantine).size());
    m_longQuarantineMade = ok;
    return ok;
}

void tst_ReaderEnd::cleanup()
{
    for (const auto& program : m_programs) {
        orvtest::endProcess(program->process);
        if (QTest::currentTestFailed())
            qInfo("%s's standard error:\n%s", qPrintable(program->name), program->stderrText().constData());
    }
    m_programs.clear();
}

bool tst_ReaderEnd::pointDatabaseAt(const QString& target)
{
    // The stand-in keeps its own file open; a new name replaces it at once.
    const QString link = m_threatsDb + QStringLiteral(".link");
    QFile::remove(link);
    return QFile::link(target, link)
           && ::rename(QFile::encodeName(link).constData(), QFile::encodeName(m_threatsDb).constData()) == 0;
}

Program& tst_ReaderEnd::start(const QString& name, bool hangUpIgnored)
{
    m_programs.push_back(std::make_unique<Program>());
    Program& program = *m_programs.back();
    program.name = name;
    program.readerName = name == QLatin1String("orvane-gui") ? "ThreatsThread" : "AgentThreatsThread";
    // Its threat reader says when its list has its first row.
    QProcessEnvironment env = orvtest::guiEnvironment(QStringLiteral("THREATS.debug=true"));
    env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), m_publicSocket);
    // The agent's session bus (without a dbus-daemon, none: it runs all the same).
    if (m_bus.isValid())
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
    env.insert(QStringLiteral("ORV_GUI_TEST_CONTROL"), m_control);
    program.process.setProcessEnvironment(env);
    program.process.hangUpIgnored = hangUpIgnored;
    QObject::connect(&program.process, &QProcess::readyReadStandardError, &program.process,
                     [&program] { program.stderrText(); });
    program.process.start(orvtest::programPath(name), QStringList());
    return program;
}

bool tst_ReaderEnd::waitRows(Program& program)
{
    return QTest::qWaitFor([&program] { return program.stderrText().contains(kFirstRow); },
                           // The start, then the read's first step (a fraction
                           // of a second of a core; at load 70, ten times as
                           // long, and the sanitized start longer).
                           orvtest::programStartMs() + orvtest::scaledMs(60000));
}

bool tst_ReaderEnd::waitFirstStep(Program& program)
{
    return QTest::qWaitFor(
               [&program] {
                   const qint64 tid = threadNamed(program.pid(), program.readerName);
                   return tid && threadCpuMs(program.pid(), tid) >= kStartedCpuMs;
               },
               orvtest::programStartMs())
           && !program.stderrText().contains(kFirstRow);
}

bool tst_ReaderEnd::waitWaitingInOpen(const Program& program, QString* why)
{
    bool unknown = false;
    if (QTest::qWaitFor(
            [&] {
                const qint64 tid = threadNamed(program.pid(), program.readerName);
                return tid && waitsInOpen(program.pid(), tid, &unknown);
            },
            orvtest::programStartMs()))
        return true;
    *why = unknown ? QStringLiteral("this process may not read where %1's threads wait (/proc/PID/task/TID/syscall)")
                         .arg(program.name)
                   : QStringLiteral("%1's threat reader did not open its file").arg(program.name);
    return false;
}

bool tst_ReaderEnd::waitWindowShown()
{
    return QTest::qWaitFor(
        [this] {
            const QJsonArray windows =
                orvtest::standinControl(m_control, {{"cmd", "state"}}).value("windows").toArray();
            for (const QJsonValue& window : windows) {
                if (window.toObject().value("class").toString() == QLatin1String("MainWindow"))
                    return true;
            }
            return false;
        },
        orvtest::programStartMs());
}

bool tst_ReaderEnd::endBy(Program& program, End end, QString* error)
{
    if (end != End::WindowClose)
        return orvtest::sendSignal(program.process, signalOf(end), error);
    const QJsonObject answer = orvtest::standinControl(m_control, {{"cmd", "close"}, {"class", "MainWindow"}});
    if (answer.value("ok").toBool())
        return true;
    *error = QStringLiteral("the main window could not be closed: %1").arg(answer.value("error").toString());
    return false;
}

qint64 tst_ReaderEnd::waitEnd(Program& program, const QElapsedTimer& clock, int limitMs)
{
    // The stand-ins serve the program on its way out.
    if (QTest::qWaitFor([&program] { return program.process.state() == QProcess::NotRunning; },
                        int(qMax<qint64>(0, limitMs - clock.elapsed()))))
        return clock.elapsed();
    const QString stacks = orvtest::threadStacks(program.pid());
    if (!stacks.isEmpty())
        qInfo("%s's threads were at:\n%s", qPrintable(program.name), qPrintable(stacks));
    program.process.kill();
    program.process.waitForFinished(orvtest::scaledMs(5000));
    return -1;
}

void tst_ReaderEnd::longReadStopsAtAnEnd_data()
{
    QTest::addColumn<End>("end");
    QTest::addColumn<bool>("firstStep"); // the very long list's, or the long list's rows
    for (const End end : {End::SigTerm, End::SigInt, End::SigHup, End::WindowClose})
        QTest::newRow(qPrintable(endName(end))) << end << false;
    QTest::newRow("SIGTERM in the first step of a very long list") << End::SigTerm << true;
}

void tst_ReaderEnd::longReadStopsAtAnEnd()
{
    QFETCH(End, end);
    QFETCH(bool, firstStep);
#ifndef ORV_PROGRAMS_HAVE_TEST_CONTROL
    if (end == End::WindowClose)
        QSKIP("the programs of this build have no test control to close the window with");
#endif
    QString error;
    QVERIFY2(firstStep ? makeVeryLongList(&error) : makeLongList(&error), qPrintable(error));
    QVERIFY(pointDatabaseAt(firstStep ? m_veryLongList : m_longList));
    const int threats = firstStep ? m_veryLongThreats : m_threats;
    const QString where = firstStep ? QStringLiteral("in the first step of %1 threats").arg(threats)
                                    : QStringLiteral("in the rows of %1 threats").arg(threats);
    Program& gui = start(QStringLiteral("orvane-gui"));
    if (end == End::WindowClose)
        QVERIFY2(waitWindowShown(), "orvane-gui showed no window");
    if (firstStep)
        QVERIFY2(waitFirstStep(gui), "orvane-gui's threat reader did not start its list's first step, or came to "
                                     "its rows first (a longer list: ORV_READEREND_VERY_LONG)");
    else
        QVERIFY2(waitRows(gui), "orvane-gui's threat reader did not come to its list's rows");
    const qint64 tid = threadNamed(gui.pid(), gui.readerName);
    QVERIFY(tid);
    CpuWatch reader(gui.pid(), tid);
    const qint64 cpuBefore = threadCpuMs(gui.pid(), tid);
    QElapsedTimer clock;
    clock.start();
    QVERIFY2(endBy(gui, end, &error), qPrintable(error));
    const int limitMs = orvtest::scaledMs(kEndMs);
    const qint64 took = waitEnd(gui, clock, limitMs);
    const qint64 cpuAfter = reader.finish() - cpuBefore;
    const qint64 readerGone = reader.goneAfterMs();
    QVERIFY2(took >= 0, qPrintable(QStringLiteral("orvane-gui still ran %1 ms after %2 %3; killed")
                                       .arg(limitMs)
                                       .arg(endName(end), where)));
    qInfo("orvane-gui ended %lld ms after %s %s, its reader's thread after %lld ms, working %lld ms of processor "
          "time meanwhile",
          took, qPrintable(endName(end)), qPrintable(where), readerGone, cpuAfter);
    QCOMPARE(gui.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(gui.process.exitCode(), 0);
    // A reader at work is stopped, never left as if it waited on its file.
    QVERIFY2(!gui.stderrText().contains(kLeftThere), "orvane-gui left a reader that was at work");
    // On a machine however busy: the reader stopped at its next row, or in
    // its step.
    QVERIFY2(cpuAfter < kStoppingCpuMs,
             qPrintable(QStringLiteral("the reader worked on for %1 ms of processor time").arg(cpuAfter)));
    if (firstStep) {
        QVERIFY2(!gui.stderrText().contains(kFirstRow), "the reader came to its rows after the end");
        // Well before a reader in one call is taken for one that waits on
        // its file, which it would never end after.
        QVERIFY2(readerGone >= 0 && readerGone < kLeftAfterMs,
                 qPrintable(QStringLiteral("the reader's thread ended %1 ms after the end").arg(readerGone)));
    }
}

void tst_ReaderEnd::fileThatDoesNotAnswerHoldsNoEnd_data()
{
    // The agent has no window: the window's close ends the main program only.
    QTest::addColumn<End>("end");
    QTest::addColumn<QStringList>("programs");
    const QStringList both{QStringLiteral("orvane-gui"), QStringLiteral("orvane-gui-agent")};
    QTest::newRow("SIGTERM") << End::SigTerm << both;
    QTest::newRow("SIGINT") << End::SigInt << both;
    QTest::newRow("SIGHUP") << End::SigHup << both;
    QTest::newRow("the window's close") << End::WindowClose << QStringList{QStringLiteral("orvane-gui")};
}

void tst_ReaderEnd::fileThatDoesNotAnswerHoldsNoEnd()
{
    QFETCH(End, end);
    QFETCH(QStringList, programs);
#ifndef ORV_PROGRAMS_HAVE_TEST_CONTROL
    if (end == End::WindowClose)
        QSKIP("the programs of this build have no test control to close the window with");
#endif
    QVERIFY(pointDatabaseAt(m_fifo));
    for (const QString& name : programs)
        start(name);
    QString why;
    for (const auto& program : m_programs)
        QVERIFY2(waitWaitingInOpen(*program, &why), qPrintable(why));
    if (end == End::WindowClose)
        QVERIFY2(waitWindowShown(), "orvane-gui showed no window");
    // Both at once, each with the bound of its own end.
    QString error;
    QElapsedTimer clock;
    clock.start();
    for (const auto& program : m_programs)
        QVERIFY2(endBy(*program, end, &error), qPrintable(error));
    const int limitMs = kLeftAfterMs + orvtest::scaledMs(kEndMs);
    for (const auto& program : m_programs) {
        const qint64 took = waitEnd(*program, clock, limitMs);
        QVERIFY2(took >= 0, qPrintable(QStringLiteral("%1 still ran %2 ms after %3 while its threat reader waited on "
                                                      "a file that does not answer; killed")
                                           .arg(program->name)
                                           .arg(limitMs)
                                           .arg(endName(end))));
        qInfo("%s ended %lld ms after %s while its threat reader waited on a file that does not answer",
              qPrintable(program->name), took, qPrintable(endName(end)));
        QCOMPARE(program->process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program->process.exitCode(), 0);
        QVERIFY2(
            program->stderrText().contains("The database reader's thread " + program->readerName + ' ' + kLeftThere),
            qPrintable(program->name + " did not say that it left its threat reader on its file"));
    }
}

void tst_ReaderEnd::hangUpIgnoredAtStartStaysIgnored()
{
    QVERIFY(pointDatabaseAt(m_shortList));
    const QString subscription = QStringLiteral("SUBSCRIBE_TO_THREATS");
    const int subscribed = m_fcheck.requestCount(subscription);
    Program& gui = start(QStringLiteral("orvane-gui"), true);
    // Its signal handling is in place before it connects.
    QVERIFY2(
        QTest::qWaitFor([&] { return m_fcheck.requestCount(subscription) > subscribed; }, orvtest::programStartMs()),
        "orvane-gui did not subscribe to the threats");
    // The program takes its signals in the order they came.
    QString error;
    QVERIFY2(orvtest::sendSignal(gui.process, SIGHUP, &error), qPrintable(error));
    QElapsedTimer clock;
    clock.start();
    QVERIFY2(orvtest::sendSignal(gui.process, SIGTERM, &error), qPrintable(error));
    QVERIFY2(waitEnd(gui, clock, orvtest::scaledMs(kEndMs)) >= 0, "orvane-gui still ran after SIGTERM; killed");
    QCOMPARE(gui.process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(gui.stderrText().contains("SIGTERM received, Orvane for Linux will be terminated"),
             "orvane-gui did not take SIGTERM");
    QVERIFY2(!gui.stderrText().contains("SIGHUP"), "orvane-gui took the SIGHUP it was started to ignore");
}

void tst_ReaderEnd::modelDestroyedOnItsOwn_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<bool>("answers"); // the file: the long list, or the FIFO
    QTest::newRow("the threat list, long") << Model::Threats << true;
    QTest::newRow("the quarantine, long") << Model::Quarantine << true;
    QTest::newRow("the threat database a FIFO") << Model::Threats << false;
    QTest::newRow("the quarantine database a FIFO") << Model::Quarantine << false;
    QTest::newRow("the agent's threat database a FIFO") << Model::AgentThreats << false;
}

void tst_ReaderEnd::modelDestroyedOnItsOwn()
{
    QFETCH(Model, model);
    QFETCH(bool, answers);
    const QByteArray readerName = model == Model::Threats      ? "ThreatsThread"
                                  : model == Model::Quarantine ? "QuarantineThread"
                                                               : "AgentThreatsThread";
    // Readers left on the FIFO by the rows before stay in this process.
    const QSet<qint64> before = threadsNamed(::getpid(), readerName);
    if (answers) {
        QString error;
        QVERIFY2(model == Model::Quarantine ? makeLongQuarantine(&error) : makeLongList(&error), qPrintable(error));
    }
    const int firstRows = firstRowsHere.load();
    std::unique_ptr<QObject> owner;
    switch (model) {
    case Model::Threats: {
        auto* threats = new ThreatsModel(&m_translator);
        owner.reset(threats);
        threats->onThreatsSubscribed(QFile::encodeName(answers ? m_longList : m_fifo).toStdString(), m_threats);
        break;
    }
    case Model::Quarantine: {
        auto* quarantine = new QuarantineModel;
        owner.reset(quarantine);
        quarantine->onQuarantineSubscribed(QFile::encodeName(answers ? m_longQuarantine : m_fifo).toStdString());
        break;
    }
    case Model::AgentThreats: {
        auto* threats = new AgentThreatsModel;
        owner.reset(threats);
        threats->onThreatsSubscribed(QFile::encodeName(m_fifo).toStdString(), m_threats);
        break;
    }
    }
    const qint64 pid = ::getpid();
    qint64 tid = 0;
    // Until the reader has its list's first row (its connection's answer
    // starts the read; its first step short) or waits in its open.
    // The event loop is left alone then: the parts of the list already read
    // wait for the model, which is not kept busy with them when it is to go.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     const QSet<qint64> now = threadsNamed(pid, readerName) - before;
                     tid = now.isEmpty() ? 0 : *now.begin();
                     return tid && (answers ? firstRowsHere.load() > firstRows : waitsInOpen(pid, tid));
                 },
                 orvtest::scaledMs(60000)),
             answers ? "the reader did not come to its list's rows" : "the reader did not open its file");
    if (answers && qEnvironmentVariableIsSet("ORV_READEREND_MEASURE")) {
        // Not a check: how long the whole list takes here.
        QElapsedTimer clock;
        clock.start();
        qint64 cpuMs = 0;
        qint64 grewAt = 0;
        while (clock.elapsed() - grewAt < 2000) {
            QTest::qWait(50);
            const qint64 now = threadCpuMs(pid, tid);
            if (now > cpuMs) {
                cpuMs = now;
                grewAt = clock.elapsed();
            }
        }
        qInfo("The whole list read in %lld ms of its reader's processor time", cpuMs);
        return;
    }

    // What the destructor says goes to a file.
    const QString said = m_dir.filePath(QStringLiteral("said.txt"));
    std::fflush(stderr);
    const int savedErr = ::dup(STDERR_FILENO);
    const int file = ::open(QFile::encodeName(said).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    QVERIFY(savedErr >= 0 && file >= 0);
    ::dup2(file, STDERR_FILENO);
    ::close(file);
    QElapsedTimer clock;
    clock.start();
    CpuWatch reader(pid, tid);
    const qint64 cpuBefore = threadCpuMs(pid, tid);
    owner.reset();
    const qint64 took = clock.elapsed();
    const qint64 cpuAfter = reader.finish() - cpuBefore;
    std::fflush(stderr);
    ::dup2(savedErr, STDERR_FILENO);
    ::close(savedErr);
    const QByteArray text = orvtest::readAll(said);
    qInfo("The model went in %lld ms, its reader working %lld ms of processor time meanwhile", took, cpuAfter);
    if (!text.isEmpty())
        qInfo("It said: %s", text.trimmed().constData());

    const int limitMs = (answers ? 0 : kLeftAfterMs) + orvtest::scaledMs(kEndMs);
    QVERIFY2(took < limitMs, qPrintable(QStringLiteral("the model's destructor took %1 ms").arg(took)));
    // On a machine however busy: the reader stopped at its next row.
    QVERIFY2(cpuAfter < kStoppingCpuMs,
             qPrintable(QStringLiteral("the reader worked on for %1 ms of processor time").arg(cpuAfter)));
    if (!answers) {
        QVERIFY2(text.contains("The database reader's thread " + readerName + ' ' + kLeftThere),
                 "the model did not say that it left its reader on its file");
        // A model of the same kind after it, its reader given the same name,
        // reads a database that answers: the reader left there keeps its
        // connection all the same (closed under it, its open would come back
        // into a freed driver; the sanitizers watch that).
        std::unique_ptr<QObject> next;
        std::function<bool()> nextRead;
        switch (model) {
        case Model::Threats: {
            auto* threats = new ThreatsModel(&m_translator);
            next.reset(threats);
            threats->onThreatsSubscribed(QFile::encodeName(m_shortList).toStdString(), 1);
            nextRead = [threats] { return threats->rowCount() == 1; };
            break;
        }
        case Model::Quarantine: {
            auto* quarantine = new QuarantineModel;
            next.reset(quarantine);
            quarantine->onQuarantineSubscribed(QFile::encodeName(m_shortQuarantine).toStdString());
            nextRead = [quarantine] { return quarantine->rowCount() == 1; };
            break;
        }
        case Model::AgentThreats: {
            auto* threats = new AgentThreatsModel;
            next.reset(threats);
            threats->onThreatsSubscribed(QFile::encodeName(m_shortList).toStdString(), 1);
            nextRead = [threats] { return threats->state() == AgentThreatsModel::Connected; };
            break;
        }
        }
        QVERIFY2(QTest::qWaitFor(nextRead, orvtest::scaledMs(30000)),
                 "a model of the same kind after it did not read its database");
        // The open comes back now; the reader left there is held where it
        // comes back, for good, and touches nothing again (the sanitizers
        // watch the model's objects, gone).
        const int writer = ::open(QFile::encodeName(m_fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(writer >= 0);
        ::close(writer);
        QTRY_VERIFY_WITH_TIMEOUT(!waitsInOpen(pid, tid), orvtest::scaledMs(10000));
        QVERIFY2(threadCpuMs(pid, tid) >= 0, "the reader left there ended");
        QVERIFY2(nextRead(), "the model after it lost what it read");
    }
}

void tst_ReaderEnd::measurements()
{
    if (!qEnvironmentVariableIsSet("ORV_READEREND_MEASURE"))
        QSKIP("measurements, with ORV_READEREND_MEASURE=1");
    QString error;
    QVERIFY2(makeLongList(&error), qPrintable(error));
    QVERIFY(pointDatabaseAt(m_longList));
    // How long the whole list takes: while the reader's processor time grows.
    {
        Program& gui = start(QStringLiteral("orvane-gui"));
        qint64 tid = 0;
        QVERIFY(QTest::qWaitFor(
            [&] {
                tid = threadNamed(gui.pid(), gui.readerName);
                return tid && threadCpuMs(gui.pid(), tid) > 0;
            },
            orvtest::programStartMs()));
        QElapsedTimer clock;
        clock.start();
        qint64 cpuMs = 0;
        qint64 grewAt = 0;
        while (clock.elapsed() - grewAt < 2000) {
            QTest::qWait(50);
            const qint64 now = threadCpuMs(gui.pid(), tid);
            if (now > cpuMs) {
                cpuMs = now;
                grewAt = clock.elapsed();
            }
        }
        qInfo("orvane-gui read %d threats in %lld ms, %lld ms of its reader's processor time", m_threats, grewAt,
              cpuMs);
        cleanup();
    }
    // The end by SIGTERM from the start on, every half second.
    for (int afterMs = 0; afterMs <= 3000; afterMs += 500) {
        Program& gui = start(QStringLiteral("orvane-gui"));
        QVERIFY(gui.process.waitForStarted(orvtest::programStartMs()));
        QTest::qWait(afterMs);
        error.clear();
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(orvtest::sendSignal(gui.process, SIGTERM, &error), qPrintable(error));
        const qint64 took = waitEnd(gui, clock, orvtest::endLimitMs());
        qInfo("SIGTERM %d ms after the start: orvane-gui ended %lld ms later, exit code %d", afterMs, took,
              gui.process.exitCode());
        cleanup();
    }
}

QTEST_GUILESS_MAIN(tst_ReaderEnd)
#include "tst_readerend.moc"
