/*
 * Runs one SQLite connection, with writes bracketed by begin() and then commit() or rollback(). A
 * hold keeps a transaction open until a timer calls endHold(); it starts in holdExclusive() or in
 * a commit() that was told to defer. Writes made during a hold become savepoints in that
 * transaction. When a write or the final commit is undone, load() brings the subclass's memory
 * back in line with the database. The timer needs a running event loop.
 */
#include "standin/fcheck/sqlitestore.h"

#include "standin/standinlog.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

namespace orv {

// The object's address in the connection name keeps two stores of the same kind apart, as Qt would
// replace a connection of the same name.
SqliteStore::SqliteStore(const QString& kind, QObject* parent)
    : QObject(parent)
    , m_connection(QStringLiteral("standin-%1-%2").arg(kind).arg(quintptr(this), 0, 16))
    , m_holdTimer(new QTimer(this))
{
    m_holdTimer->setSingleShot(true);
    connect(m_holdTimer, &QTimer::timeout, this, &SqliteStore::endHold);
}

SqliteStore::~SqliteStore()
{
    close();
}

QSqlDatabase SqliteStore::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

bool SqliteStore::isOpen() const
{
    return QSqlDatabase::contains(m_connection) && database().isOpen();
}

bool SqliteStore::fail(const QString& what, const QString& detail)
{
    m_lastError = detail.isEmpty() ? what : QStringLiteral("%1: %2").arg(what, detail);
    qCWarning(lcStandin()).noquote() << m_path << m_lastError;
    return false;
}

bool SqliteStore::exec(const QString& statement)
{
    QSqlQuery query(database());
    if (!query.exec(statement))
        return fail(statement, query.lastError().text());
    return true;
}

bool SqliteStore::open(const QString& path, QString* error)
{
    close();
    m_path = path;
    m_lastError.clear();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(path);
        // Readers hold their shared lock only while they read a few rows.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        bool ok = db.isValid() && db.open();
        if (!ok)
            fail(QStringLiteral("cannot open"), db.lastError().text());
        // The programs read with the rollback journal; a write-ahead log would
        // need write access to the directory on their side.
        ok = ok && exec(QStringLiteral("PRAGMA journal_mode=DELETE")) && exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        const QStringList statements = schema();
        for (int i = 0; ok && i < statements.size(); ++i)
            ok = exec(statements.at(i));
        // load() reads the tables that the statements above create, so it comes last.
        ok = ok && load();
        if (!ok) {
            if (error)
                *error = m_lastError;
            const QString reason = m_lastError;
            close();
            m_lastError = reason;
            return false;
        }
    }
    return true;
}

// A transaction still held is not committed: SQLite drops its writes when the connection closes,
// and holdEnded() is not emitted.
void SqliteStore::close()
{
    m_holdTimer->stop();
    m_holding = false;
    m_deferNextMs = -1;
    m_writeDepth = 0;
    // The inner block ends the handle first, because removeDatabase() must not run while one is in
    // use.
    if (QSqlDatabase::contains(m_connection)) {
        {
            QSqlDatabase db = database();
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
}

bool SqliteStore::begin()
{
    if (!isOpen())
        return fail(QStringLiteral("write"), QStringLiteral("database is not open"));
    // Inside a held transaction a savepoint keeps one event's rollback local.
    const bool ok = exec(m_holding ? QStringLiteral("SAVEPOINT event") : QStringLiteral("BEGIN IMMEDIATE"));
    if (ok)
        ++m_writeDepth;
    return ok;
}

bool SqliteStore::commit()
{
    if (m_writeDepth == 0)
        return fail(QStringLiteral("commit"), QStringLiteral("no write in progress"));
    --m_writeDepth;
    if (m_holding)
        return exec(QStringLiteral("RELEASE event"));
    // The transaction stays open and becomes a hold. After deferNextCommit(200) the next commit()
    // returns true at once, and COMMIT runs about 200 ms later. Resetting to -1 limits this to one
    // write, since 0 is a valid delay.
    if (m_deferNextMs >= 0) {
        m_holding = true;
        m_holdTimer->start(m_deferNextMs);
        m_deferNextMs = -1;
        return true;
    }
    if (exec(QStringLiteral("COMMIT")))
        return true;
    // A COMMIT that fails because a reader kept its lock past the timeout leaves the transaction
    // open, so it has to be ended here.
    exec(QStringLiteral("ROLLBACK"));
    load();
    return false;
}

void SqliteStore::rollback()
{
    if (m_writeDepth == 0)
        return;
    --m_writeDepth;
    if (m_holding) {
        // ROLLBACK TO undoes the changes but keeps the savepoint, so RELEASE has to follow.
        // Earlier writes of the same hold survive.
        exec(QStringLiteral("ROLLBACK TO event"));
        exec(QStringLiteral("RELEASE event"));
    } else {
        exec(QStringLiteral("ROLLBACK"));
    }
    load();
}

bool SqliteStore::holdExclusive(int ms)
{
    if (!isOpen())
        return fail(QStringLiteral("hold"), QStringLiteral("database is not open"));
    if (m_holding)
        return fail(QStringLiteral("hold"), QStringLiteral("a transaction is held already"));
    if (!exec(QStringLiteral("BEGIN EXCLUSIVE")))
        return false;
    m_holding = true;
    m_holdTimer->start(qMax(0, ms));
    return true;
}

void SqliteStore::deferNextCommit(int ms)
{
    m_deferNextMs = qMax(0, ms);
}

void SqliteStore::endHold()
{
    if (!m_holding)
        return;
    // Cleared before the signal, so that a slot can begin an ordinary transaction.
    m_holding = false;
    if (!exec(QStringLiteral("COMMIT"))) {
        exec(QStringLiteral("ROLLBACK"));
        load();
    }
    emit holdEnded();
}

bool SqliteStore::corrupt()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite))
        return fail(QStringLiteral("corrupt"), file.errorString());
    // 20 bytes times 200 overwrite the first 4000, including the header by which SQLite knows its
    // files. A longer file keeps its tail, as the open does not truncate.
    const QByteArray junk = QByteArray("this is no database\n").repeated(200);
    const bool ok = file.write(junk) == junk.size() && file.flush();
    return ok || fail(QStringLiteral("corrupt"), file.errorString());
}

} // namespace orv
