#include "threats/model/threatsdbworker.h"

#include "core/errortranslator.h"
#include "core/logging.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTimer>

#include <algorithm>

namespace {

// Both queries give the same 22 columns: the threat, its newest detection
// (h1) and the row that gives it its state (h2).
const char kColumns[] =
    "SELECT t.threat_id, t.owner_user, h1.threat_id, h1.history_id, h1.moment, h1.origin, h1.task_id, h1.event, "
    "h1.scanreport, h1.neutralized, h1.error_code, h1.error_what, h2.threat_id, h2.history_id, h2.moment, "
    "h2.origin, h2.task_id, h2.event, h2.scanreport, ";

// Threats not neutralised up to the subscription's history id. Each
// sub-select keeps, per threat, the row with the greatest history_id (SQLite
// takes a grouped row's other columns from the row holding the maximum).
const QString kListSql =
    QLatin1String(kColumns)
    + QLatin1String(
        "IFNULL(h2.neutralized, 0) as is_neutralized, h2.error_code, h2.error_what FROM threat t, "
        "(SELECT *, MAX(history_id) FROM history WHERE event = 1 AND history_id <= :historyId GROUP BY threat_id ) h1, "
        "(SELECT *, MAX(history_id) FROM history WHERE event <> 6 AND history_id <= :historyId GROUP BY threat_id ) h2 "
        "WHERE h1.threat_id = t.threat_id AND h2.threat_id = t.threat_id AND is_neutralized = 0;");

// History row :historyId with the newest detection of its threat at or
// before it.
const QString kInfoSql =
    QLatin1String(kColumns)
    + QLatin1String(
        "h2.neutralized, h2.error_code, h2.error_what FROM history h2 JOIN history h1 ON (h2.threat_id = h1.threat_id "
        "AND h1.event = 1) JOIN threat t ON (h2.threat_id = t.threat_id) WHERE h1.history_id <= :historyId AND "
        "h2.history_id = :historyId ORDER BY h1.moment DESC LIMIT 1;");

// The newest row of threat :threatId other than a re-detection, with the
// newest detection at or before it.
const QString kStateSql =
    QLatin1String(kColumns)
    + QLatin1String(
        "h2.neutralized, h2.error_code, h2.error_what FROM history h2 JOIN history h1 ON (h2.threat_id = h1.threat_id "
        "AND h1.event = 1 AND h1.history_id <= h2.history_id) JOIN threat t ON (h2.threat_id = t.threat_id) WHERE "
        "h2.threat_id = :threatId AND h2.event <> 6 ORDER BY h2.history_id DESC, h1.history_id DESC LIMIT 1;");

const QString kHistoryId = QStringLiteral(":historyId");
const QString kThreatId = QStringLiteral(":threatId");

// Skipped ids kept for another read; beyond it the oldest go.
constexpr int kMaxSkippedIds = 256;

} // namespace

ThreatsDBWorker::ThreatsDBWorker(ErrorTranslator* errorTranslator, QObject* parent, const Options& options)
    : DbReader({options.connectionName, options.busyTimeoutMs,
                DbBackoff{options.busyFirstDelay, options.busyMaxDelay, options.busyAttempts}, lcThreats,
                QStringLiteral("threats")},
               parent)
    , m_errorTranslator(errorTranslator)
    , m_options(options)
    , m_missingRowWait{options.missingRowDelay, options.missingRowMaxDelay, options.missingRowAttempts}
{
    connect(m_timer, &QTimer::timeout, this, &ThreatsDBWorker::serve);
    connect(m_listTimer, &QTimer::timeout, this, &ThreatsDBWorker::loadThreats);
}

// Out of line: the info query's type is complete here.
ThreatsDBWorker::~ThreatsDBWorker() = default;

void ThreatsDBWorker::connectDb(const QString& dbpath, qlonglong historyId)
{
    if (state() != Disconnected)
        disconnectDb();
    if (!openDb(dbpath))
        return;
    m_historyId = historyId;
    m_loaded = !m_options.listFirst;
    m_missingAttempts = m_busyAttempts = 0;
    prepareInfoQuery();
    setState(Connected);
    // Ids notified before the connection are served now.
    if (state() == Connected && m_loaded && !m_pendingIds.isEmpty() && !m_timer->isActive())
        m_timer->start(0);
}

void ThreatsDBWorker::disconnectDb()
{
    // The prepared queries go before their connection.
    m_infoQuery.reset();
    m_infoPrepared = false;
    m_stateQuery.reset();
    releaseConnection();
    m_pendingIds.clear();
    m_stateReads.clear();
    m_skippedIds.clear();
    m_againIds.clear();
    m_lastError = QSqlError();
    m_historyId = 0;
    m_loaded = false;
    m_missingAttempts = m_busyAttempts = 0;
    setState(Disconnected);
}

bool ThreatsDBWorker::prepareInfoQuery()
{
    // Prepared once per connection and reused for every notification. A
    // preparation that failed (a locked schema) is tried again when needed.
    m_infoQuery = std::make_unique<QSqlQuery>(m_db);
    m_infoQuery->setForwardOnly(true);
    m_infoPrepared = waitOnFile([&] { return m_infoQuery->prepare(kInfoSql); });
    return m_infoPrepared;
}

void ThreatsDBWorker::loadThreats()
{
    std::optional<QSqlQuery> query = startFullRead();
    if (!query)
        return;
    bool ok = waitOnFile([&] { return query->prepare(kListSql); });
    if (ok) {
        // Bound as an integer: compared as a number whatever the column's
        // declared type.
        query->bindValue(kHistoryId, m_historyId);
        ok = waitOnFile([&] { return query->exec(); });
    }
    ThreatsList threats;
    while (ok && !ending() && waitOnFile([&] { return query->next(); })) {
        if (threats.isEmpty())
            firstRowRead();
        threats.append(threatFromRow(*query));
    }
    // A list cut short by the program's end is nobody's.
    if (ending() || !finishFullRead(&*query, ok))
        return;
    emit threatsLoaded(threats);
    m_loaded = true;
    if (!m_pendingIds.isEmpty() && !m_timer->isActive())
        m_timer->start(0);
}

void ThreatsDBWorker::loadThreatInfo(qlonglong historyId)
{
    loadThreatInfos({historyId});
}

void ThreatsDBWorker::loadThreatInfos(const QList<qlonglong>& historyIds)
{
    m_pendingIds += historyIds;
    readSkippedAgain();
    // Served once the list is there; loadThreats starts the timer then.
    if (state() == Connected && m_loaded && !m_timer->isActive())
        m_timer->start(0);
}

void ThreatsDBWorker::loadThreatState(qlonglong threatId)
{
    m_stateReads.append(threatId);
    readSkippedAgain();
    if (state() == Connected && m_loaded && !m_timer->isActive())
        m_timer->start(0);
}

void ThreatsDBWorker::readSkippedAgain()
{
    for (const qlonglong historyId : qAsConst(m_skippedIds)) {
        if (!m_againIds.contains(historyId))
            m_againIds.append(historyId);
    }
}

void ThreatsDBWorker::serve()
{
    if (state() != Connected || !m_loaded || (m_pendingIds.isEmpty() && m_stateReads.isEmpty() && m_againIds.isEmpty()))
        return;
    // One read transaction per turn: the file is locked and checked once for
    // all the rows of the turn, and released before the turn ends, so the
    // daemon's writes wait at most one turn.
    const bool transaction = waitOnFile([&] { return m_db.transaction(); });
    serveTurn();
    if (transaction && m_db.isOpen())
        waitOnFile([&] { return m_db.rollback(); });
}

void ThreatsDBWorker::serveTurn()
{
    // A time box per turn: a burst of notifications is served quickly without
    // holding the thread, and disconnectDb gets its turn.
    QElapsedTimer clock;
    clock.start();
    int served = 0;
    // The program's end, or the model's, stops the turn at its next row.
    while (!ending() && state() == Connected && m_loaded
           && !(m_pendingIds.isEmpty() && m_stateReads.isEmpty() && m_againIds.isEmpty())) {
        if (served >= m_options.sliceIds || clock.elapsed() >= m_options.sliceBudget.count()) {
            m_timer->start(0);
            return;
        }
        // A threat's state first: someone waits for it. Then the rows read
        // once more, which are older than those notified since.
        const Outcome outcome = !m_stateReads.isEmpty() ? serveState()
                                : !m_againIds.isEmpty() ? serveAgain()
                                                        : serveHead();
        switch (outcome) {
        case Outcome::Served:
            ++served;
            break;
        case Outcome::Missing:
            // Notified before its commit became visible, or never written:
            // asked again with a back-off, then skipped so the rest flows,
            // and kept to be read again at the next news.
            if (const auto delay = m_missingRowWait.delay(++m_missingAttempts)) {
                m_timer->start(*delay);
                return;
            }
            qCWarning(lcThreats) << "Threats database has no history row" << m_pendingIds.first()
                                 << "for its threat; skipped until the next news";
            m_skippedIds.append(m_pendingIds.takeFirst());
            if (m_skippedIds.size() > kMaxSkippedIds)
                qCWarning(lcThreats) << "Threats database: history row" << m_skippedIds.takeFirst()
                                     << "is no longer looked for";
            m_missingAttempts = 0;
            break;
        case Outcome::Busy:
            if (!retryBusy(m_timer, &m_busyAttempts))
                fail(m_lastError);
            return;
        case Outcome::Failed:
            fail(m_lastError);
            return;
        }
    }
}

ThreatsDBWorker::Outcome ThreatsDBWorker::readInfo(qlonglong historyId, ThreatPtr* threat)
{
    if (!m_infoPrepared && !prepareInfoQuery()) {
        m_lastError = m_infoQuery->lastError();
        return DbBackoff::isBusy(m_lastError) ? Outcome::Busy : Outcome::Failed;
    }
    m_infoQuery->bindValue(kHistoryId, historyId);
    return readOne(*m_infoQuery, threat);
}

ThreatsDBWorker::Outcome ThreatsDBWorker::serveHead()
{
    const qlonglong historyId = m_pendingIds.first();
    ThreatPtr threat;
    const Outcome outcome = readInfo(historyId, &threat);
    if (outcome != Outcome::Served)
        return outcome;
    m_pendingIds.removeFirst();
    m_missingAttempts = m_busyAttempts = 0;
    emit threatInfoLoaded(historyId, threat);
    return Outcome::Served;
}

ThreatsDBWorker::Outcome ThreatsDBWorker::serveAgain()
{
    const qlonglong historyId = m_againIds.first();
    ThreatPtr threat;
    const Outcome outcome = readInfo(historyId, &threat);
    if (outcome == Outcome::Busy || outcome == Outcome::Failed)
        return outcome;
    // One read each time: a row still missing waits for the next news.
    m_againIds.removeFirst();
    m_busyAttempts = 0;
    if (outcome == Outcome::Served) {
        qCInfo(lcThreats) << "Threats database has history row" << historyId << "after all";
        m_skippedIds.removeOne(historyId);
        emit threatInfoLoaded(historyId, threat);
    }
    return Outcome::Served;
}

ThreatsDBWorker::Outcome ThreatsDBWorker::serveState()
{
    const qlonglong threatId = m_stateReads.first();
    if (!m_stateQuery) {
        m_stateQuery = std::make_unique<QSqlQuery>(m_db);
        m_stateQuery->setForwardOnly(true);
        if (!waitOnFile([&] { return m_stateQuery->prepare(kStateSql); })) {
            m_lastError = m_stateQuery->lastError();
            m_stateQuery.reset();
            return DbBackoff::isBusy(m_lastError) ? Outcome::Busy : Outcome::Failed;
        }
    }
    m_stateQuery->bindValue(kThreatId, threatId);
    ThreatPtr threat;
    const Outcome outcome = readOne(*m_stateQuery, &threat);
    if (outcome == Outcome::Busy || outcome == Outcome::Failed)
        return outcome;
    m_stateReads.removeFirst();
    m_busyAttempts = 0;
    emit threatStateLoaded(threatId, threat);
    return Outcome::Served;
}

ThreatsDBWorker::Outcome ThreatsDBWorker::readOne(QSqlQuery& query, ThreatPtr* threat)
{
    if (!waitOnFile([&] { return query.exec() && query.first(); })) {
        const QSqlError error = query.lastError();
        query.finish();
        if (!error.isValid())
            return Outcome::Missing;
        m_lastError = error;
        return DbBackoff::isBusy(error) ? Outcome::Busy : Outcome::Failed;
    }
    *threat = threatFromRow(query);
    query.finish();
    return Outcome::Served;
}

ThreatHistoryRecord ThreatsDBWorker::recordFromRow(const QSqlQuery& query, int first) const
{
    ThreatHistoryRecord record(query.value(first), query.value(first + 1), query.value(first + 2),
                               query.value(first + 3), query.value(first + 4), query.value(first + 5),
                               query.value(first + 6), query.value(first + 7), query.value(first + 8));
    if (record.errorCode() != 0) {
        // Our own words for the daemon's code, where we have some.
        const QString text = m_errorTranslator ? m_errorTranslator->errorText(record.errorCode()) : QString();
        if (!text.isEmpty())
            record.setErrorWhat(text);
    }
    return record;
}

ThreatPtr ThreatsDBWorker::threatFromRow(const QSqlQuery& query) const
{
    const qlonglong threatId = query.value(0).toLongLong();
    const QString owner = query.value(1).toString();
    return ThreatPtr::create(threatId, owner, recordFromRow(query, 3), recordFromRow(query, 13));
}
