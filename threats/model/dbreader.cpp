#include "threats/model/dbreader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <vector>

namespace {

// The threads a reader has opened a database on, while they run. Never
// destroyed: the exit handler reads it after the statics made later are gone.
struct ReaderThreads
{
    std::mutex mutex;
    std::set<QThread*> running;
};

ReaderThreads& readerThreads()
{
    static auto* const threads = new ReaderThreads;
    return *threads;
}

void stopReaderThreadsAtExit();

// A reader's thread is asked to stop at exit until it has finished.
void watchReaderThread(QThread* thread)
{
    ReaderThreads& threads = readerThreads();
    const std::lock_guard<std::mutex> lock(threads.mutex);
    if (!threads.running.insert(thread).second)
        return;
    // Registered again for each new thread: exit() runs the handlers made
    // last first, before the statics made earlier are destroyed.
    std::atexit(&stopReaderThreadsAtExit);
    QObject::connect(thread, &QThread::finished, [thread] {
        ReaderThreads& threads = readerThreads();
        const std::lock_guard<std::mutex> lock(threads.mutex);
        threads.running.erase(thread);
    });
}

// Runs at exit(), before the destruction of Qt Sql's connection registry
// (made before this was registered). Each reader leaves its loop after the
// read at hand, and its connection is released while the registry is there.
// Bounded: a reader that does not stop in time is left as it is.
void stopReaderThreadsAtExit()
{
    std::vector<QThread*> threads;
    {
        ReaderThreads& watched = readerThreads();
        const std::lock_guard<std::mutex> lock(watched.mutex);
        threads.assign(watched.running.begin(), watched.running.end());
    }
    QThread* const current = QThread::currentThread();
    for (QThread* thread : threads)
        if (thread != current)
            thread->quit();
    const QDeadlineTimer deadline(2000);
    for (QThread* thread : threads)
        if (thread != current && !thread->wait(deadline))
            std::fprintf(stderr, "The database reader's thread %s did not stop at the program's end\n",
                         qPrintable(thread->objectName()));
}

} // namespace

void orv::prepareDatabaseReaders()
{
    (void)QSqlDatabase::drivers();
    // What else of Qt Sql a reader uses is made now too, the registry of
    // connections and the null driver of a query: their destruction is then
    // registered before the readers' exit handler, which exit() runs first.
    (void)QSqlDatabase::contains(QString());
    (void)QSqlQuery();
    (void)readerThreads();
}

DbReader::DbReader(const Setup& setup, QObject* parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
    , m_listTimer(new QTimer(this))
    , m_setup(setup)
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
    const bool opened = m_db.open();
    // After the first open, so that what the driver made at its first use
    // outlives the handler registered here.
    const QCoreApplication* const app = QCoreApplication::instance();
    if (QThread* const thread = QThread::currentThread(); app && thread != app->thread())
        watchReaderThread(thread);
    if (!opened) {
        const QSqlError error = m_db.lastError();
        releaseConnection();
        m_lastError = error;
        qCWarning(m_setup.category).noquote()
            << "Cannot open the" << m_setup.what << "database" << path << ":" << error.text();
        setState(Error);
        return false;
    }
    m_listAttempts = 0;
    return true;
}

void DbReader::releaseConnection()
{
    m_timer->stop();
    m_listTimer->stop();
    m_listAttempts = 0;
    if (m_db.isOpen())
        m_db.close();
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
    QString what = m_setup.what;
    if (!what.isEmpty())
        what[0] = what.at(0).toUpper();
    qCWarning(m_setup.category).noquote() << what << "database" << m_db.databaseName() << "failed:" << error.text();
    m_timer->stop();
    m_listTimer->stop();
    m_lastError = error;
    setState(Error);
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
