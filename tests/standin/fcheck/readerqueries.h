/*
 * Holds the SQL of the readers and small functions that run it over a read-only connection and
 * turn rows into plain structs. A test opens a ReadOnlyDb on a database file, then passes it to
 * listThreats, threatInfo, agentThreatInfo or quarantineEntries. The structs are filled by column
 * position, so a change to a SELECT list has to be matched where its rows are read. Queries work
 * on the connection that ReadOnlyDb registers by name, so they must be gone before that object is
 * destroyed.
 */
#pragma once

// The programs' readers of the file-check databases, reduced to their
// statements: opened read-only and queried exactly as they do, so that the
// stand-in's databases are checked against what the readers will meet.

#include "quarantine.pb.h"
#include "scan_report.pb.h"

#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QVariant>

namespace readers {

// The threat list: threats not neutralised up to `historyId`.
inline QString threatListSql(qint64 historyId)
{
    const QString id = QString::number(historyId);
    // With MAX, SQLite fills the other columns of a group from the row that holds the maximum, so
    // h1 is the newest detection (event 1) and h2 the newest row that is not event 6. A NULL
    // neutralized counts as 0. Say a threat has row 1 with event 1 and NULL, and row 4 with event
    // 3 and neutralized 1: for historyId 3 h2 is row 1 and the threat is listed, for 4 it is row 4
    // and the threat drops out.
    return QStringLiteral(
               "SELECT t.threat_id, t.owner_user, h1.threat_id, h1.history_id, h1.moment, h1.origin, h1.task_id, "
               "h1.event, h1.scanreport, h1.neutralized, h1.error_code, h1.error_what, h2.threat_id, "
               "h2.history_id, h2.moment, h2.origin, h2.task_id, h2.event, h2.scanreport, IFNULL(h2.neutralized, "
               "0) as is_neutralized, h2.error_code, h2.error_what FROM threat t, (SELECT *, MAX(history_id) FROM "
               "history WHERE event = 1 AND history_id <= ")
           + id
           + QStringLiteral(" GROUP BY threat_id ) h1, (SELECT *, MAX(history_id) FROM history WHERE event <> 6 AND "
                            "history_id <= ")
           + id
           + QStringLiteral(" GROUP BY threat_id ) h2 WHERE h1.threat_id = t.threat_id AND h2.threat_id = "
                            "t.threat_id AND is_neutralized = 0;");
}

// One notified history row with the newest detection of its threat.
inline const char* threatInfoSql()
{
    // h2 is pinned to the given id, while h1 may be any detection of the same threat up to it,
    // even the same row; the latest moment wins, not the highest id. The columns stand in the
    // order of threatListSql, so threatRowOf can read both.
    return "SELECT t.threat_id, t.owner_user, h1.threat_id, h1.history_id, h1.moment, h1.origin, h1.task_id, "
           "h1.event, h1.scanreport, h1.neutralized, h1.error_code, h1.error_what, h2.threat_id, h2.history_id, "
           "h2.moment, h2.origin, h2.task_id, h2.event, h2.scanreport, h2.neutralized, h2.error_code, "
           "h2.error_what FROM history h2 JOIN history h1 ON (h2.threat_id = h1.threat_id AND h1.event = 1) JOIN "
           "threat t ON (h2.threat_id = t.threat_id) WHERE h1.history_id <= :historyId AND h2.history_id = "
           ":historyId ORDER BY h1.moment DESC LIMIT 1;";
}

// The tray agent's reading of one notified row.
inline const char* agentThreatInfoSql()
{
    // The joins are those of threatInfoSql with fewer columns, so positions differ: the report is
    // column 3 here, not 8.
    return "SELECT t.threat_id, h1.threat_id, h1.history_id, h1.scanreport, h2.threat_id, h2.history_id, "
           "h2.event, h2.error_code FROM history h2 JOIN history h1 ON (h2.threat_id = h1.threat_id AND h1.event "
           "= 1) JOIN threat t ON (h2.threat_id = t.threat_id) WHERE h1.history_id <= :historyId AND "
           "h2.history_id = :historyId ORDER BY h1.moment DESC LIMIT 1;";
}

inline QString quarantineAllSql()
{
    return QStringLiteral("SELECT file_id, entry FROM file;");
}

inline QString quarantineIdsSql(const QList<qint64>& ids)
{
    // Ids 3 and 7 give "IN (3, 7)". An empty list gives "IN ()", which SQLite accepts and which
    // matches no row.
    QStringList texts;
    for (qint64 id : ids)
        texts.append(QString::number(id));
    return QStringLiteral("SELECT file_id, entry FROM file WHERE file_id IN (") + texts.join(QStringLiteral(", "))
           + QStringLiteral(");");
}

// A read-only connection of its own, as each reader opens one.
class ReadOnlyDb
{
public:
    // The random name lets several readers be open side by side; reusing a name would replace the
    // earlier connection.
    explicit ReadOnlyDb(const QString& path, int busyTimeoutMs = 5000)
        : m_name(QStringLiteral("reader-") + QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        // Opened read-only, SQLite does not create a missing file, so open fails instead. The
        // timeout is how long a statement waits for a lock held by a writer.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
        m_open = db.open();
        m_error = db.lastError().text();
    }
    ~ReadOnlyDb()
    {
        {
            // The inner block ends the life of this handle before removeDatabase, which needs the
            // connection to be out of use. The false keeps the lookup from opening it again.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    bool isOpen() const { return m_open; }
    QString error() const { return m_error; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    bool m_open = false;
    QString m_error;
};

// A row of the list or info query, in the readers' terms.
struct ThreatRow
{
    qint64 threatId = 0;
    QString owner;
    qint64 detectionId = 0;
    // Kept as a QVariant so that a NULL in the database stays distinct from 0 or an empty text.
    QVariant detectionTaskId;
    int detectionOrigin = 0;
    ov::ScanReport detectionReport;
    qint64 latestId = 0;
    int latestEvent = 0;
    QVariant latestTaskId;
    QVariant latestNeutralized;
    int latestErrorCode = 0;
    QVariant latestErrorWhat;
};

inline ThreatRow threatRowOf(const QSqlQuery& query)
{
    ThreatRow row;
    // Columns 0 and 1 come from the threat, 2 to 11 from the detection h1 and 12 to 21 from the
    // later row h2.
    row.threatId = query.value(0).toLongLong();
    row.owner = query.value(1).toString();
    row.detectionId = query.value(3).toLongLong();
    row.detectionOrigin = query.value(5).toInt();
    row.detectionTaskId = query.value(6);
    const QByteArray blob = query.value(8).toByteArray();
    // Missing required fields are tolerated, and the result of the parse is not passed on to the
    // caller.
    row.detectionReport.ParsePartialFromArray(blob.constData(), blob.size());
    row.latestId = query.value(13).toLongLong();
    row.latestTaskId = query.value(16);
    row.latestEvent = query.value(17).toInt();
    // The list query has already turned NULL into 0 here, while the info query hands NULL through.
    row.latestNeutralized = query.value(19);
    row.latestErrorCode = query.value(20).toInt();
    row.latestErrorWhat = query.value(21);
    return row;
}

// The threat list as the main program loads it; `ok` false when it failed.
inline QList<ThreatRow> listThreats(const ReadOnlyDb& db, qint64 historyId, bool* ok = nullptr)
{
    QList<ThreatRow> rows;
    QSqlQuery query(db.db());
    // A failed prepare skips exec, and the loop below is then not entered, so the list comes back
    // empty; ok tells that apart from a query without rows.
    const bool done = query.prepare(threatListSql(historyId)) && query.exec();
    if (ok)
        *ok = done;
    while (done && query.next())
        rows.append(threatRowOf(query));
    return rows;
}

// The info query for one notified history id; `found` false for no row.
inline ThreatRow threatInfo(const ReadOnlyDb& db, qint64 historyId, bool* found)
{
    QSqlQuery query(db.db());
    query.prepare(QString::fromLatin1(threatInfoSql()));
    // Bound as decimal text, as the reader does.
    query.bindValue(QStringLiteral(":historyId"), QString::number(historyId));
    *found = query.exec() && query.first();
    // Without a row the ids are all 0, so look at found before using the result.
    return *found ? threatRowOf(query) : ThreatRow();
}

struct AgentRow
{
    qint64 threatId = 0;
    ov::ScanReport detectionReport;
    int event = 0;
    int errorCode = 0;
};

inline AgentRow agentThreatInfo(const ReadOnlyDb& db, qint64 historyId, bool* found)
{
    QSqlQuery query(db.db());
    query.prepare(QString::fromLatin1(agentThreatInfoSql()));
    query.bindValue(QStringLiteral(":historyId"), QString::number(historyId));
    *found = query.exec() && query.first();
    // Stays at its zero defaults when there is no row or the query failed.
    AgentRow row;
    if (*found) {
        row.threatId = query.value(0).toLongLong();
        const QByteArray blob = query.value(3).toByteArray();
        row.detectionReport.ParsePartialFromArray(blob.constData(), blob.size());
        row.event = query.value(6).toInt();
        row.errorCode = query.value(7).toInt();
    }
    return row;
}

// Entries by file id, as the quarantine reader collects them.
inline QMap<qint64, ov::QEntry> quarantineEntries(const ReadOnlyDb& db, const QString& sql, bool* ok = nullptr)
{
    QMap<qint64, ov::QEntry> entries;
    QSqlQuery query(db.db());
    const bool done = query.prepare(sql) && query.exec();
    if (ok)
        *ok = done;
    while (done && query.next()) {
        const QByteArray blob = query.value(1).toByteArray();
        ov::QEntry entry;
        entry.ParsePartialFromArray(blob.constData(), blob.size());
        // The map sorts by file id, and a repeated id would replace the entry before it.
        entries.insert(query.value(0).toLongLong(), entry);
    }
    return entries;
}

} // namespace readers
