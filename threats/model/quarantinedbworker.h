#pragma once

#include "threats/model/dbbackoff.h"
#include "threats/model/sqlerrormetatype.h"

#include "quarantine.pb.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

class QTimer;

// One quarantine entry, the entries of one read by file id (ascending), and
// a list of file ids: what the reader hands to the quarantine model.
// Only the entry is declared: the map and the list are Qt's own container
// types (declaring the aliases would rename QList<qlonglong> for the whole
// program); the model registers the alias names for the queued signals.
using EntryType = ov::QEntry;
using EntriesMap = QMap<qint64, EntryType>;
using EntriesIds = QList<qint64>;
Q_DECLARE_METATYPE(EntryType)

struct QuarantineDBOptions
{
    // Name in Qt's connection registry; one reader per name and process.
    QString connectionName = QStringLiteral("quarantine");
    // SQLite's own wait for a lock, per statement; short, so that closing
    // and quitting stay prompt.
    int busyTimeoutMs = 200;
    // A locked database is read again after these pauses, then given up.
    DbBackoff busy;
    // The wait that gathers the first notifications of a burst.
    std::chrono::milliseconds gatherDelay{10};
    // Entries of a full read handed over at a time.
    int fullReadPart = 2000;
};

// Reads the file-check daemon's quarantine database, read-only, for the
// quarantine model: every entry at once, or the entries that notifications
// name. Lives on a thread of its own ("QuarantineThread") and talks to the
// model only through queued signals; it never writes to the database.
//
// Notified id lists wait in order until the full read has succeeded, and
// each is then read in one read transaction. A database that the daemon
// holds locked is waited for (bounded back-off); anything else wrong with it
// ends in the error state at once.
class QuarantineDBWorker : public QObject
{
    Q_OBJECT

public:
    enum State {
        Connected = 0,
        Disconnected = 1,
        Error = 2,
    };

    using Options = QuarantineDBOptions;

    explicit QuarantineDBWorker(QObject* parent = nullptr, const Options& options = Options());
    // Closes the database on the worker's own thread, without signals.
    ~QuarantineDBWorker() override;

    State state() const { return m_state; }
    int pendingCount() const { return m_pending.size(); }

public slots:
    // Opens `dbpath` read-only. From another state it disconnects first (and
    // drops the queued lists); from the disconnected state queued lists stay.
    void connectDb(const QString& dbpath);
    // Closes the database and forgets every queued list.
    void disconnectDb();
    // Reads every entry: entriesLoaded once, or in parts for a big
    // quarantine (the last part may be empty). Nothing unless connected.
    void loadEntries();
    // Queues a read of these file ids; each list is read by itself.
    void loadEntriesInfo(const EntriesIds& fileIds);

signals:
    void dbConnected();
    void dbDisconnected();
    void dbError(const QSqlError& error);
    // One read: the entries found, by file id, and the asked ids that have no
    // row (in the order asked, each once; always empty after a full read).
    void entriesLoaded(const EntriesMap& threats, const EntriesIds& removed);

private:
    void setState(State state);
    void fail(const QSqlError& error);
    void releaseConnection();
    void serveEntriesInfo();
    // Retries after the back-off of a locked database; false when used up.
    bool retryBusy(QTimer* timer, int* attempts);

    const Options m_options;
    QList<EntriesIds> m_pending;
    QTimer* m_timer;     // serves the queued lists
    QTimer* m_listTimer; // retries the full read of a locked database
    QSqlDatabase m_db;
    QSqlError m_lastError;
    State m_state = Disconnected;
    bool m_loaded = false;
    int m_busyAttempts = 0;
    int m_listAttempts = 0;
};
