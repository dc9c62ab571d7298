#include "threats/model/dbreader.h"

#include "core/boundedwait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QSqlDriver>
#include <QThread>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A reader still in one call into SQLite this long after it was asked to
// stop waits on a file that does not answer (a hung disk or network share, a
// FIFO): a statement at work is interrupted at the stop (see
// DbReader::openDb) and comes back within a moment, so what is left waits in
// the kernel. The end leaves such a reader there; everything else a reader
// does is waited for.
constexpr std::chrono::seconds kLeftInACallAfter{5};

// SQLite asks whether to go on every so many steps of its machine (some
// microseconds): a statement of a reader asked to stop is interrupted there,
// within its first step too (the list's grouping, built before its first
// row, takes seconds on a long list).
constexpr int kStopLookEverySteps = 1000;

int stopAsked(void* thread)
{
    return static_cast<QThread*>(thread)->isInterruptionRequested() ? 1 : 0;
}

// The readers' threads from their start, and whether each waits on its file.
// Never destroyed: the exit handler and the readers use it while the statics
// made later are destroyed.
struct ReaderThreads
{
    struct Thread
    {
        bool waitingOnFile = false;
        Clock::time_point since;
        // Left on its file by an end: it never comes back from that call.
        bool left = false;
    };

    std::mutex mutex;
    std::condition_variable changed;
    std::map<QThread*, Thread> threads;
    // Set at exit: from then on no reader touches Qt Sql. A reader coming
    // back from its file waits here for the process to end.
    bool closed = false;
    std::thread::id closedBy;
};

ReaderThreads& readerThreads()
{
    static auto* const threads = new ReaderThreads;
    return *threads;
}

// What every end does with the readers' threads in `asked` (see
// orv::stopReaderThreads): each reader's loop is asked to end; each then ends
// after the call at hand, its connection released while Qt Sql is whole.
// The wait ends when every thread has ended or waits on its file in one call
// for longer than kLeftInACallAfter; those are left there, closed off from Qt
// Sql, and said so. A thread left by an earlier end is not waited for again.
// With `close` (at exit) no reader touches Qt Sql from then on. Answers the
// threads left there, now or before.
std::vector<QThread*> stopThreads(const std::vector<QThread*>& asked, bool close)
{
    ReaderThreads& watched = readerThreads();
    QThread* const current = QThread::currentThread();
    std::vector<QThread*> threads;
    std::vector<QThread*> left;
    {
        const std::lock_guard<std::mutex> lock(watched.mutex);
        for (QThread* thread : asked) {
            if (thread == current)
                continue;
            const auto found = watched.threads.find(thread);
            if (found != watched.threads.end() && found->second.left)
                left.push_back(thread);
            else
                threads.push_back(thread);
        }
    }
    for (QThread* thread : threads) {
        thread->requestInterruption();
        thread->quit();
    }
    // The bound runs from the stop: a reader long in a step before it is
    // interrupted now and comes back. At the program's end it is what is
    // left of the end's budget, when that is less.
    const Clock::time_point stoppedAt = Clock::now();
    const auto leftAfter = std::chrono::milliseconds(
        orv::EndBudget::boundMs(std::chrono::duration_cast<std::chrono::milliseconds>(kLeftInACallAfter).count()));
    // What is left waits on its file past that; the rest comes back from
    // its step, a little later on a loaded machine.
    const orv::BoundedWait bounded(leftAfter.count() + 1000);
    std::unique_lock<std::mutex> lock(watched.mutex);
    std::vector<QThread*> leftNow;
    for (;;) {
        leftNow.clear();
        bool waiting = false;
        for (QThread* thread : threads) {
            // Not isFinished(), which is true while the thread's end still
            // deletes its reader (and releases the connection).
            if (thread->wait(QDeadlineTimer(0)))
                continue;
            const auto found = watched.threads.find(thread);
            const bool stuck = found != watched.threads.end() && found->second.waitingOnFile
                               && Clock::now() - std::max(found->second.since, stoppedAt) >= leftAfter;
            if (stuck)
                leftNow.push_back(thread);
            else
                waiting = true;
        }
        if (!waiting)
            break;
        // Woken by a reader entering or leaving its file; a thread's end has
        // no signal that reaches here, so it is looked at now and then too.
        watched.changed.wait_for(lock, std::chrono::milliseconds(10));
    }
    // Marked while the lock is held since the reader was seen on its file:
    // one that has just come back waits for the lock, then for good.
    for (QThread* thread : leftNow)
        watched.threads[thread].left = true;
    if (close) {
        watched.closed = true;
        watched.closedBy = std::this_thread::get_id();
    }
    lock.unlock();
    for (QThread* thread : leftNow)
        std::fprintf(stderr,
                     "The database reader's thread %s still waited on its file at the program's end; left there\n",
                     qPrintable(thread->objectName()));
    left.insert(left.end(), leftNow.begin(), leftNow.end());
    return left;
}

// Every reader's thread (stopThreads passes over the caller's own).
std::vector<QThread*> everyReaderThread()
{
    ReaderThreads& watched = readerThreads();
    const std::lock_guard<std::mutex> lock(watched.mutex);
    std::vector<QThread*> threads;
    for (const auto& entry : watched.threads)
        threads.push_back(entry.first);
    return threads;
}

// Runs at exit() (see startReaderThread), before Qt's statics are
// destroyed, with the end's budget begun: the wait for the readers is the
// first of the end, and its bound the budget's as any other's.
void stopReaderThreadsAtExit()
{
    {
        ReaderThreads& watched = readerThreads();
        const std::lock_guard<std::mutex> lock(watched.mutex);
        if (watched.closed)
            return;
    }
    stopThreads(everyReaderThread(), true);
}

} // namespace

void orv::prepareDatabaseReaders()
{
    (void)QSqlDatabase::drivers();
    // What else of Qt Sql a reader uses is made now too, the registry of
    // connections and the null driver of a query: made before any reader
    // starts, they are destroyed after the readers' exit handler has run.
    (void)QSqlDatabase::contains(QString());
    (void)QSqlQuery();
    (void)readerThreads();
    // Every end by the event loop (a signal, the window's close, the agent's
    // end) comes through here before the readers' owners go.
    static QPointer<QCoreApplication> watchedApp;
    QCoreApplication* const app = QCoreApplication::instance();
    if (app && watchedApp != app) {
        watchedApp = app;
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, &orv::stopReaderThreads);
    }
}

void orv::stopReaderThreads()
{
    stopThreads(everyReaderThread(), false);
}

bool orv::stopReaderThread(QThread* thread)
{
    if (stopThreads({thread}, false).empty())
        return true;
    // Its owner's children go now; a thread still running must not.
    thread->setParent(nullptr);
    return false;
}

void orv::startReaderThread(QThread* thread)
{
    ReaderThreads& watched = readerThreads();
    {
        const std::lock_guard<std::mutex> lock(watched.mutex);
        watched.threads.emplace(thread, ReaderThreads::Thread());
    }
    // The QThread object outlives its thread; it leaves the record when it
    // goes (on the thread that deletes it).
    QObject::connect(thread, &QObject::destroyed, [thread] {
        ReaderThreads& watched = readerThreads();
        const std::lock_guard<std::mutex> lock(watched.mutex);
        watched.threads.erase(thread);
    });
    // exit() on the main thread (the X11 plugin's is on the GUI thread)
    // runs that thread's thread-local destructors first, before any handler
    // of exit() and any static destructor: the readers stop before anything
    // of Qt goes, also what a reader makes later (Qt's store of contended
    // locks, made at a first contention). The main thread ends only so.
    const QCoreApplication* const app = QCoreApplication::instance();
    if (app && app->thread() == QThread::currentThread())
        orv::atThreadExit<&stopReaderThreadsAtExit>();
    // exit() on another thread runs its handlers, made last first, before
    // the statics made earlier are destroyed: registered again for each
    // reader.
    orv::atExit<&stopReaderThreadsAtExit>();
    thread->start();
}

DbReader::FileWait::FileWait()
{
    ReaderThreads& watched = readerThreads();
    const std::lock_guard<std::mutex> lock(watched.mutex);
    const auto found = watched.threads.find(QThread::currentThread());
    if (found == watched.threads.end())
        return;
    found->second.waitingOnFile = true;
    found->second.since = Clock::now();
    watched.changed.notify_all();
}

DbReader::FileWait::~FileWait()
{
    ReaderThreads& watched = readerThreads();
    std::unique_lock<std::mutex> lock(watched.mutex);
    const auto found = watched.threads.find(QThread::currentThread());
    // Left by an end: its owner is gone, or Qt Sql is being destroyed;
    // nothing of it may be touched again. The process's end takes this
    // thread.
    watched.changed.wait(lock, [&] {
        return (!watched.closed || watched.closedBy == std::this_thread::get_id())
               && (found == watched.threads.end() || !found->second.left);
    });
    if (found == watched.threads.end())
        return;
    found->second.waitingOnFile = false;
    watched.changed.notify_all();
}

bool DbReader::ending()
{
    return QThread::currentThread()->isInterruptionRequested();
}

DbReader::Setup DbReader::ownName(Setup setup)
{
    // A reader left on its file keeps its connection for good: a reader made
    // later under the same name would have Qt close it under the one left.
    static std::atomic<quint64> readers{0};
    setup.connectionName += QStringLiteral("-%1").arg(++readers);
    return setup;
}

DbReader::DbReader(const Setup& setup, QObject* parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
    , m_listTimer(new QTimer(this))
    , m_setup(ownName(setup))
{
    m_timer->setSingleShot(true);
    m_listTimer->setSingleShot(true);
}

DbReader::~DbReader()
{
    // Nobody listens any more; the connection belongs to this thread.
    releaseConnection();
}

bool DbReader::openDb(const QString& path)
{
    m_lastError = QSqlError();
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_setup.connectionName);
    if (!m_db.isValid()) {
        m_lastError = m_db.lastError();
        qCWarning(m_setup.category).noquote()
            << "No SQLite driver for the" << m_setup.what << "database:" << m_lastError.text();
        setState(Error);
        return false;
    }
    m_db.setDatabaseName(path);
    m_db.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(m_setup.busyTimeoutMs));
    if (!waitOnFile([&] { return m_db.open(); })) {
        const QSqlError error = m_db.lastError();
        releaseConnection();
        m_lastError = error;
        qCWarning(m_setup.category).noquote()
            << "Cannot open the" << m_setup.what << "database" << path << ":" << error.text();
        setState(Error);
        return false;
    }
    // The connection is this thread's only: SQLite asks on this thread too.
    const QVariant handle = m_db.driver()->handle();
    sqlite3* const connection = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                                    ? *static_cast<sqlite3* const*>(handle.constData())
                                    : nullptr;
    if (connection)
        sqlite3_progress_handler(connection, kStopLookEverySteps, &stopAsked, QThread::currentThread());
    else
        qCWarning(m_setup.category).noquote()
            << "The" << m_setup.what << "database's driver gives no SQLite connection: a stop waits for its statements";
    m_listAttempts = 0;
    return true;
}

void DbReader::releaseConnection()
{
    m_timer->stop();
    m_listTimer->stop();
    m_listAttempts = 0;
    if (m_db.isOpen())
        waitOnFile([&] { m_db.close(); });
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_setup.connectionName))
        QSqlDatabase::removeDatabase(m_setup.connectionName);
}

void DbReader::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    switch (state) {
    case Connected:
        emit dbConnected();
        break;
    case Disconnected:
        emit dbDisconnected();
        break;
    case Error:
        emit dbError(m_lastError);
        break;
    }
}

void DbReader::fail(const QSqlError& error)
{
    // An error at the end is the stop's own (an interrupted statement), and
    // nobody's to hear.
    if (ending())
        return;
    QString what = m_setup.what;
    if (!what.isEmpty())
        what[0] = what.at(0).toUpper();
    qCWarning(m_setup.category).noquote() << what << "database" << m_db.databaseName() << "failed:" << error.text();
    m_timer->stop();
    m_listTimer->stop();
    m_lastError = error;
    setState(Error);
}

void DbReader::firstRowRead()
{
    qCDebug(m_setup.category).noquote() << "The" << m_setup.what << "list's first row is read";
}

bool DbReader::retryBusy(QTimer* timer, int* attempts)
{
    const auto delay = m_setup.busy.delay(++*attempts);
    if (!delay)
        return false;
    timer->start(*delay);
    return true;
}

std::optional<QSqlQuery> DbReader::startFullRead()
{
    if (m_state != Connected)
        return std::nullopt;
    m_listTimer->stop();
    std::optional<QSqlQuery> query(std::in_place, m_db);
    query->setForwardOnly(true);
    return query;
}

bool DbReader::finishFullRead(QSqlQuery* query, bool ok)
{
    const QSqlError error = query->lastError();
    query->finish();
    if (ok && !error.isValid()) {
        m_listAttempts = 0;
        return true;
    }
    if (!DbBackoff::isBusy(error) || !retryBusy(m_listTimer, &m_listAttempts))
        fail(error);
    return false;
}
