#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QTimer;

namespace orv {

// One SQLite database that a stand-in service writes and the programs read
// read-only: rollback journal, one short write transaction per event. A held
// transaction (an injected fault) keeps the database locked for a while;
// writes made meanwhile join it and become visible together when it ends.
class SqliteStore : public QObject
{
    Q_OBJECT
public:
    explicit SqliteStore(const QString& kind, QObject* parent = nullptr);
    ~SqliteStore() override;

    // Opens or creates the database at `path` with its tables. False, with the
    // reason in `error`, when the file cannot be opened or is no database.
    bool open(const QString& path, QString* error = nullptr);
    void close();
    bool isOpen() const;
    QString path() const { return m_path; }
    QString lastError() const { return m_lastError; }

    // Brackets one write; inside a held transaction both only count.
    bool begin();
    bool commit();
    void rollback();

    // Takes the database's exclusive lock (readers then wait or fail with
    // "database is locked") and keeps it for `ms`.
    bool holdExclusive(int ms);
    // Commits the next write only after `ms`: the write stays invisible while
    // the caller already announces it.
    void deferNextCommit(int ms);
    bool isHolding() const { return m_holding; }

    // Overwrites the start of the file so that every reader, and this
    // writer's next transaction, finds no database there.
    bool corrupt();

signals:
    // A held transaction ended (committed, or rolled back when that failed).
    void holdEnded();

protected:
    QSqlDatabase database() const;
    // Statements that create the tables and indexes when missing.
    virtual QStringList schema() const = 0;
    // Reads what the subclass keeps in memory; called after every open and
    // after a rollback.
    virtual bool load() { return true; }
    bool fail(const QString& what, const QString& detail);
    bool exec(const QString& statement);

private:
    void endHold();

    const QString m_connection;
    QString m_path;
    QString m_lastError;
    QTimer* m_holdTimer = nullptr;
    bool m_holding = false;
    int m_deferNextMs = -1;
    int m_writeDepth = 0;
};

} // namespace orv
