/*
 * Keeps threats and their event history in SQLite, together with a map in memory of each threat's
 * current state. load() rebuilds the map by replaying the history rows through apply(), and later
 * writes go through the same apply() once their transaction has committed, so the map follows what
 * the tables hold. Lookups read the map alone and run no query.
 */
#include "standin/fcheck/threatdatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace orv {

ThreatDatabase::ThreatDatabase(QObject* parent)
    : SqliteStore(QStringLiteral("threats"), parent)
{
}

QStringList ThreatDatabase::schema() const
{
    // history_id is an INTEGER PRIMARY KEY: the readers bind it as text and
    // rely on integer affinity to compare it as a number.
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS threat(threat_id INTEGER PRIMARY KEY, owner_user TEXT)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS history(history_id INTEGER PRIMARY KEY, "
                       "threat_id INTEGER NOT NULL, moment INTEGER NOT NULL, origin INTEGER, task_id INTEGER, "
                       "event INTEGER NOT NULL, scanreport BLOB, neutralized INTEGER, error_code INTEGER, "
                       "error_what TEXT)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS history_threat_event ON history(threat_id, event, history_id)"),
    };
}

bool ThreatDatabase::load()
{
    // Threats are read before the history, because apply() drops a row whose threat is not in the
    // map yet. Clearing first keeps a repeated load from mixing old state into the new.
    m_threats.clear();
    m_maxHistoryId = 0;
    QSqlQuery threats(database());
    threats.setForwardOnly(true);
    if (!threats.exec(QStringLiteral("SELECT threat_id, owner_user FROM threat")))
        return fail(QStringLiteral("load threats"), threats.lastError().text());
    while (threats.next()) {
        Threat threat;
        threat.id = threats.value(0).toLongLong();
        threat.owner = threats.value(1).toString();
        m_threats.insert(threat.id, threat);
    }
    QSqlQuery history(database());
    history.setForwardOnly(true);
    // The order decides the result, since each row overwrites what the earlier ones set. A
    // detection in row 1 and a cure in row 2 leave the threat neutralised; replayed the other way
    // round it would count as active again.
    if (!history.exec(QStringLiteral("SELECT threat_id, history_id, origin, event, scanreport, neutralized "
                                     "FROM history ORDER BY history_id")))
        return fail(QStringLiteral("load history"), history.lastError().text());
    while (history.next()) {
        HistoryRow row;
        row.threatId = history.value(0).toLongLong();
        // Taken before apply(), so a row whose threat is unknown still counts towards the highest
        // id.
        m_maxHistoryId = qMax(m_maxHistoryId, history.value(1).toLongLong());
        row.origin = history.value(2).toInt();
        row.event = ThreatEvent(history.value(3).toInt());
        const QByteArray blob = history.value(4).toByteArray();
        row.report.ParseFromArray(blob.constData(), blob.size());
        row.neutralized = history.value(5).toInt() != 0;
        apply(row);
    }
    return true;
}

// Carries one history row over into the state of its threat. A detection replaces report, origin
// and flag, while a cure, quarantine, deletion or ignore changes the flag alone.
void ThreatDatabase::apply(const HistoryRow& row)
{
    auto it = m_threats.find(row.threatId);
    if (it == m_threats.end())
        return;
    switch (row.event) {
    case ThreatEvent::Detected:
        it->detectionReport = row.report;
        it->detectionOrigin = row.origin;
        it->neutralized = row.neutralized;
        break;
    // A renewed detection stays in the history only: the stored report and the flag must not
    // change.
    case ThreatEvent::Other:
        break;
    default:
        it->neutralized = row.neutralized;
        break;
    }
}

// Returns the new row's id, or 0 on failure. It opens no transaction itself: the caller has to
// begin one before and commit or roll back afterwards.
qint64 ThreatDatabase::insertHistory(const HistoryRow& row)
{
    QSqlQuery insert(database());
    insert.prepare(QStringLiteral("INSERT INTO history(threat_id, moment, origin, task_id, event, scanreport, "
                                  "neutralized, error_code, error_what) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    insert.addBindValue(row.threatId);
    insert.addBindValue(row.moment);
    insert.addBindValue(row.origin);
    // A missing task is stored as NULL, which keeps it apart from a task numbered 0.
    insert.addBindValue(row.taskId ? QVariant(qlonglong(*row.taskId)) : QVariant(QVariant::LongLong));
    insert.addBindValue(int(row.event));
    // The partial form does not insist on required fields, so an incomplete report is written as
    // well.
    const std::string report = row.report.SerializePartialAsString();
    insert.addBindValue(QByteArray(report.data(), int(report.size())));
    insert.addBindValue(row.neutralized ? 1 : 0);
    insert.addBindValue(row.errorCode);
    insert.addBindValue(row.errorWhat.isEmpty() ? QVariant(QVariant::String) : QVariant(row.errorWhat));
    if (!insert.exec()) {
        fail(QStringLiteral("insert history"), insert.lastError().text());
        return 0;
    }
    return insert.lastInsertId().toLongLong();
}

// Writes the threat and its first history row in one transaction, so neither exists without the
// other. The threat id and event in `detection` are ignored and set on a copy.
ThreatDatabase::Written ThreatDatabase::addThreat(const QString& owner, const HistoryRow& detection)
{
    if (!begin())
        return {};
    QSqlQuery insert(database());
    insert.prepare(QStringLiteral("INSERT INTO threat(owner_user) VALUES(?)"));
    insert.addBindValue(owner);
    if (!insert.exec()) {
        fail(QStringLiteral("insert threat"), insert.lastError().text());
        rollback();
        return {};
    }
    Written written;
    written.threatId = insert.lastInsertId().toLongLong();
    HistoryRow row = detection;
    row.threatId = written.threatId;
    row.event = ThreatEvent::Detected;
    written.historyId = insertHistory(row);
    // A zero id skips the commit, so the transaction is still open only when the insert failed.
    if (written.historyId == 0 || !commit()) {
        if (written.historyId != 0)
            return {}; // commit failed and rolled back already
        rollback();
        return {};
    }
    Threat threat;
    threat.id = written.threatId;
    threat.owner = owner;
    // The map changes only after the commit, and the entry must be there before apply() looks for
    // it.
    m_threats.insert(threat.id, threat);
    apply(row);
    m_maxHistoryId = qMax(m_maxHistoryId, written.historyId);
    return written;
}

qint64 ThreatDatabase::addHistory(const HistoryRow& row)
{
    // The history table declares no foreign key, so the threat's existence is checked here against
    // the map.
    if (!m_threats.contains(row.threatId)) {
        fail(QStringLiteral("insert history"), QStringLiteral("no threat %1").arg(row.threatId));
        return 0;
    }
    if (!begin())
        return 0;
    const qint64 historyId = insertHistory(row);
    if (historyId == 0) {
        rollback();
        return 0;
    }
    if (!commit())
        return 0;
    apply(row);
    m_maxHistoryId = qMax(m_maxHistoryId, historyId);
    return historyId;
}

// The pointer leads into the map, so it must not be kept across load(), which clears it.
const ThreatDatabase::Threat* ThreatDatabase::threat(qint64 threatId) const
{
    auto it = m_threats.constFind(threatId);
    return it == m_threats.constEnd() ? nullptr : &*it;
}

qint64 ThreatDatabase::activeThreatFor(const QByteArray& object) const
{
    // Newest first: a file detected again after a neutralisation is a new threat.
    const std::string key = object.toStdString();
    // Keys ascend, so stepping back from the end visits the highest id first. The step comes
    // before the access because the end position holds no entry; an empty map skips the loop.
    for (auto it = m_threats.constEnd(); it != m_threats.constBegin();) {
        --it;
        if (!it->neutralized && it->detectionReport.object() == key)
            return it->id;
    }
    return 0;
}

} // namespace orv
