#pragma once

#include "threats/model/dbreader.h"

#include "quarantine.pb.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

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
    // Name in Qt's connection registry; each reader adds a number of its own.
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
class QuarantineDBWorker : public DbReader
{
    Q_OBJECT

public:
    using Options = QuarantineDBOptions;

    explicit QuarantineDBWorker(QObject* parent = nullptr, const Options& options = Options());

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
    // One read: the entries found, by file id, and the asked ids that have no
    // row (in the order asked, each once; always empty after a full read).
    void entriesLoaded(const EntriesMap& threats, const EntriesIds& removed);

private:
    void serveEntriesInfo();

    const Options m_options;
    QList<EntriesIds> m_pending;
    bool m_loaded = false;
    int m_busyAttempts = 0;
};
