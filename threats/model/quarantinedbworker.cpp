#include "threats/model/quarantinedbworker.h"

#include "core/logging.h"

#include <QSet>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>

namespace {

// Parsed in place into `entry`. A blob that does not parse, or lacks
// required fields, still gives what was read of it: the list shows such an
// entry with defaults.
void readEntry(const QSqlQuery& query, ov::QEntry* entry)
{
    const QByteArray blob = query.value(1).toByteArray();
    entry->Clear();
    entry->ParsePartialFromArray(blob.constData(), blob.size());
}

} // namespace

QuarantineDBWorker::QuarantineDBWorker(QObject* parent, const Options& options)
    : DbReader({options.connectionName, options.busyTimeoutMs, options.busy, lcQuarantine, QStringLiteral("quarantine")},
               parent)
    , m_options(options)
{
    connect(m_timer, &QTimer::timeout, this, &QuarantineDBWorker::serveEntriesInfo);
    connect(m_listTimer, &QTimer::timeout, this, &QuarantineDBWorker::loadEntries);
}

void QuarantineDBWorker::connectDb(const QString& dbpath)
{
    if (state() != Disconnected)
        disconnectDb();
    if (!openDb(dbpath))
        return;
    m_loaded = false;
    m_busyAttempts = 0;
    setState(Connected);
}

void QuarantineDBWorker::disconnectDb()
{
    releaseConnection();
    m_pending.clear();
    m_lastError = QSqlError();
    m_loaded = false;
    m_busyAttempts = 0;
    setState(Disconnected);
}

void QuarantineDBWorker::loadEntries()
{
    std::optional<QSqlQuery> query = startFullRead();
    if (!query)
        return;
    const bool ok = waitOnFile(
        [&] { return query->prepare(QStringLiteral("SELECT file_id, entry FROM file;")) && query->exec(); });
    EntriesMap entries;
    bool first = true;
    while (ok && !ending() && waitOnFile([&] { return query->next(); })) {
        if (first)
            firstRowRead();
        first = false;
        readEntry(*query, &entries[query->value(0).toLongLong()]);
        // A big quarantine goes over in parts: the model lists the first
        // rows while the rest are read.
        if (entries.size() >= m_options.fullReadPart) {
            emit entriesLoaded(entries, EntriesIds());
            entries.clear();
        }
    }
    // A list cut short by the program's end is nobody's.
    if (ending() || !finishFullRead(&*query, ok))
        return;
    emit entriesLoaded(entries, EntriesIds());
    m_loaded = true;
    // Lists queued during the read are served now.
    if (!m_pending.isEmpty() && !m_timer->isActive())
        m_timer->start(0);
}

void QuarantineDBWorker::loadEntriesInfo(const EntriesIds& fileIds)
{
    m_pending.append(fileIds);
    // A burst of notifications is gathered for a moment; before the full
    // read, loadEntries starts the timer.
    if (state() == Connected && m_loaded && !m_timer->isActive())
        m_timer->start(m_options.gatherDelay);
}

void QuarantineDBWorker::serveEntriesInfo()
{
    if (state() != Connected || !m_loaded || m_pending.isEmpty())
        return;
    const EntriesIds& request = m_pending.first();
    // One read transaction: the rows of one list are one snapshot, and the
    // file is released before the turn ends.
    const bool transaction = waitOnFile([&] { return m_db.transaction(); });
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    bool ok = waitOnFile(
        [&] { return query.prepare(QStringLiteral("SELECT file_id, entry FROM file WHERE file_id = ?;")); });
    EntriesMap entries;
    EntriesIds removed;
    QSet<qint64> asked;
    for (int i = 0; ok && !ending() && i < request.size(); ++i) {
        const qint64 id = request.at(i);
        // An id asked twice is read once: a row that is there is never also
        // reported as gone.
        if (asked.contains(id))
            continue;
        asked.insert(id);
        query.bindValue(0, id);
        ok = waitOnFile([&] { return query.exec(); });
        if (!ok)
            break;
        if (waitOnFile([&] { return query.next(); }))
            readEntry(query, &entries[id]);
        else if (query.lastError().isValid())
            ok = false;
        else
            removed.append(id);
        query.finish();
    }
    const QSqlError error = query.lastError();
    query.finish();
    if (transaction && m_db.isOpen())
        waitOnFile([&] { return m_db.rollback(); });
    // A list cut short by the end is nobody's.
    if (ending())
        return;
    if (!ok) {
        // The list stays first in the queue.
        if (DbBackoff::isBusy(error) && retryBusy(m_timer, &m_busyAttempts))
            return;
        fail(error);
        return;
    }
    m_busyAttempts = 0;
    m_pending.removeFirst();
    emit entriesLoaded(entries, removed);
    if (!m_pending.isEmpty())
        m_timer->start(0);
}
