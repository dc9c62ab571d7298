#pragma once

#include "threats/model/dbreader.h"
#include "threats/threatitem.h"

#include <QList>
#include <QString>

#include <chrono>
#include <memory>

class ErrorTranslator;
class QSqlQuery;

// How patient the reader is. Tests shorten the waits.
struct ThreatsDBOptions
{
    // Name in Qt's connection registry; each reader adds a number of its own.
    QString connectionName = QStringLiteral("threats");
    // SQLite's own wait for a lock, per statement. Short, so that closing
    // and quitting stay prompt.
    int busyTimeoutMs = 200;
    // A locked database: first delay, doubled per attempt up to the cap,
    // and the attempts before the error state.
    std::chrono::milliseconds busyFirstDelay{10};
    std::chrono::milliseconds busyMaxDelay{1000};
    int busyAttempts = 20;
    // A notified row that is not there (yet): the first pause, doubled per
    // try up to the cap, and the tries before it is skipped. About 30 s in
    // all: a daemon may notify a row well before a slow disk commits it. A
    // skipped row is read once more at each later piece of news.
    std::chrono::milliseconds missingRowDelay{10};
    std::chrono::milliseconds missingRowMaxDelay{2000};
    int missingRowAttempts = 23;
    // Notified ids served back to back in one turn of the thread's loop.
    std::chrono::milliseconds sliceBudget{10};
    int sliceIds = 200;
    // Notified ids wait for the list of threats (the main program's threat
    // list); without it they are served from the connection on (the agent,
    // which lists nothing).
    bool listFirst = true;
};

// Reads the file-check daemon's threat database, read-only, for the threat
// model: opens it, lists the threats not neutralised up to the subscription's
// history id, and turns each notified history id into one threat item. Lives
// on a thread of its own ("ThreatsThread") and talks to its model only
// through queued signals; the items it emits are not touched here afterwards.
//
// A database that the daemon holds locked is waited for (bounded back-off), a
// notified row that is not there yet is asked for again with a back-off for
// about half a minute and then skipped, and anything else wrong with the
// database ends in the error state at once, so a damaged file neither spins
// nor stops the user's scans. A skipped row is not lost: it is read once
// more whenever news comes (a later notification, a threat's state asked
// for), so a late commit still reaches the model.
class ThreatsDBWorker : public DbReader
{
    Q_OBJECT

public:
    using Options = ThreatsDBOptions;

    explicit ThreatsDBWorker(ErrorTranslator* errorTranslator, QObject* parent = nullptr,
                             const Options& options = Options());
    ~ThreatsDBWorker() override;

    // Notified ids not served yet.
    int pendingCount() const { return m_pendingIds.size(); }
    // The wait for a notified row that is not there yet; tests shorten it.
    // On the reader's thread.
    void setMissingRowWait(const DbBackoff& wait) { m_missingRowWait = wait; }

public slots:
    // Opens the database at `dbpath` read-only for the subscription whose
    // newest history id is `historyId`. From another state it disconnects
    // first (and drops the queued ids).
    void connectDb(const QString& dbpath, qlonglong historyId);
    // Closes the database and forgets everything queued.
    void disconnectDb();
    // Lists the threats not neutralised up to the history id; emits
    // threatsLoaded once (an empty list too). Nothing unless connected.
    void loadThreats();
    // Queues one notified history id; served in order once the list has
    // loaded. A duplicate is served twice.
    void loadThreatInfo(qlonglong historyId);
    // The same for several ids, in order.
    void loadThreatInfos(const QList<qlonglong>& historyIds);
    // What the database holds for threat `threatId` now: answered by
    // threatStateLoaded before the notified ids still queued, also when it
    // holds nothing of it.
    void loadThreatState(qlonglong threatId);

signals:
    // One item per listed threat, in row order.
    void threatsLoaded(const ThreatsList& threats);
    // The threat of history row `historyId`, that row being its latest record.
    void threatInfoLoaded(qlonglong historyId, const ThreatPtr& threat);
    // Threat `threatId` with its newest row other than a re-detection
    // (event 6) as latest record; null when the database has no such row.
    void threatStateLoaded(qlonglong threatId, const ThreatPtr& threat);

private:
    enum class Outcome { Served, Missing, Busy, Failed };

    bool prepareInfoQuery();
    // The skipped ids go to be read once more.
    void readSkippedAgain();
    void serve();
    void serveTurn();
    Outcome serveHead();
    Outcome serveState();
    Outcome serveAgain();
    // Runs a prepared query of one row: Served with *threat, Missing when
    // it gives none.
    Outcome readOne(QSqlQuery& query, ThreatPtr* threat);
    // readOne of the history row `historyId`, the info query prepared first.
    Outcome readInfo(qlonglong historyId, ThreatPtr* threat);
    ThreatPtr threatFromRow(const QSqlQuery& query) const;
    ThreatHistoryRecord recordFromRow(const QSqlQuery& query, int first) const;

    ErrorTranslator* const m_errorTranslator;
    const Options m_options;
    QList<qlonglong> m_pendingIds;
    QList<qlonglong> m_stateReads; // threat ids
    QList<qlonglong> m_skippedIds; // notified rows given up on, oldest first
    QList<qlonglong> m_againIds;   // skipped ids to be read once more
    qlonglong m_historyId = 0;
    bool m_loaded = false;
    std::unique_ptr<QSqlQuery> m_infoQuery;
    bool m_infoPrepared = false;
    std::unique_ptr<QSqlQuery> m_stateQuery;
    DbBackoff m_missingRowWait;
    int m_missingAttempts = 0;
    int m_busyAttempts = 0;
};
