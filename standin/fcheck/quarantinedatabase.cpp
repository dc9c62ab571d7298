/*
 * Keeps quarantine entries both as encoded rows and decoded in m_entries, and answers lookups from
 * the map alone. A change is checked against the map, run by write() as one transaction, and put
 * in the map only once that succeeds. A rollback or a failed commit reloads the map from the
 * table. The store must be open before the first change, since write() needs the connection.
 */
#include "standin/fcheck/quarantinedatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace orv {

namespace {

QByteArray encoded(const ov::QEntry& entry)
{
    const std::string bytes = entry.SerializeAsString();
    return QByteArray(bytes.data(), int(bytes.size()));
}

} // namespace

QuarantineDatabase::QuarantineDatabase(QObject* parent)
    : SqliteStore(QStringLiteral("quarantine"), parent)
{
}

QStringList QuarantineDatabase::schema() const
{
    // AUTOINCREMENT: a file id that a notification named never comes back for
    // another entry, also when the newest entry was deleted.
    return {QStringLiteral(
        "CREATE TABLE IF NOT EXISTS file(file_id INTEGER PRIMARY KEY AUTOINCREMENT, entry BLOB NOT NULL)")};
}

bool QuarantineDatabase::load()
{
    m_entries.clear();
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT file_id, entry FROM file")))
        return fail(QStringLiteral("load entries"), query.lastError().text());
    while (query.next()) {
        const QByteArray blob = query.value(1).toByteArray();
        ov::QEntry entry;
        // Partial parsing accepts a row that lacks required fields, so its id stays known and
        // remove() can still delete it.
        entry.ParsePartialFromArray(blob.constData(), blob.size());
        m_entries.insert(query.value(0).toLongLong(), entry);
    }
    return true;
}

// Runs one statement in a transaction, or in a savepoint during a hold. True can mean that the
// commit is still pending; if that fails later, the store reloads the map.
bool QuarantineDatabase::write(const QString& statement, const QVariantList& values, qint64* insertedId)
{
    if (!begin())
        return false;
    QSqlQuery query(database());
    query.prepare(statement);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        fail(statement, query.lastError().text());
        rollback();
        return false;
    }
    if (insertedId)
        *insertedId = query.lastInsertId().toLongLong();
    return commit();
}

qint64 QuarantineDatabase::insert(const ov::QEntry& entry)
{
    if (!entry.IsInitialized()) {
        fail(QStringLiteral("insert entry"), QString::fromStdString(entry.InitializationErrorString()));
        return 0;
    }
    // The ids sit inside the encoded blob, where the table cannot enforce that the pair is unique,
    // so the map is searched.
    for (const ov::QEntry& known : qAsConst(m_entries)) {
        if (known.entry_id() == entry.entry_id() && known.chunk_id() == entry.chunk_id()) {
            fail(QStringLiteral("insert entry"), QStringLiteral("entry id taken"));
            return 0;
        }
    }
    qint64 fileId = 0;
    if (!write(QStringLiteral("INSERT INTO file(entry) VALUES(?)"), {encoded(entry)}, &fileId))
        return 0;
    m_entries.insert(fileId, entry);
    return fileId;
}

bool QuarantineDatabase::update(qint64 fileId, const ov::QEntry& entry)
{
    // An UPDATE that matches no row is no error in SQLite, so an unknown id has to be caught here.
    if (!m_entries.contains(fileId) || !entry.IsInitialized())
        return fail(QStringLiteral("update entry"), QStringLiteral("no complete entry %1").arg(fileId));
    if (!write(QStringLiteral("UPDATE file SET entry = ? WHERE file_id = ?"), {encoded(entry), fileId}))
        return false;
    m_entries.insert(fileId, entry);
    return true;
}

bool QuarantineDatabase::remove(qint64 fileId)
{
    if (!m_entries.contains(fileId))
        return fail(QStringLiteral("remove entry"), QStringLiteral("no entry %1").arg(fileId));
    if (!write(QStringLiteral("DELETE FROM file WHERE file_id = ?"), {fileId}))
        return false;
    m_entries.remove(fileId);
    return true;
}

// The pointer leads into m_entries and dies when that id is removed or load() runs, which a failed
// write can trigger. Copy the entry to keep it longer.
const ov::QEntry* QuarantineDatabase::entry(qint64 fileId) const
{
    auto it = m_entries.constFind(fileId);
    return it == m_entries.constEnd() ? nullptr : &*it;
}

} // namespace orv
