#include "threats/model/dbreader.h"

#include <QLoggingCategory>
#include <QTimer>

void orv::prepareDatabaseReaders()
{
    (void)QSqlDatabase::drivers();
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
    if (!m_db.open()) {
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
