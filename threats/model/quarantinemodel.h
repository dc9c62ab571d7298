#pragma once

#include "threats/itemstore.h"
#include "threats/model/quarantinedbworker.h"
#include "threats/quarantineitem.h"

#include "action.pb.h"
#include "error.pb.h"
#include "fcheck_client_ipc.pb.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QMap>

#include <string>

class QThread;

// The quarantine list: one row per entry of the file-check daemon's
// quarantine database (infected archive members under it), columns File,
// Action, Threat, Path, Isolation Time. It follows the quarantine
// subscription: the daemon names the database, the reader (on
// "QuarantineThread", owned here) reads it whole, and every notification has
// the named entries read again, so rows are added, updated or removed in
// batches. The user's actions go out as actionRequest; the row is busy until
// the daemon answers with an error or the changed entry comes back.
//
// Every index carries its QuarantineItem. Display, decoration (icon file
// name in column 0), foreground (palette colour number), UserRole (the action
// cell of a top-level row) and SortRole as the list's delegate and sorting
// proxy read them.
class QuarantineModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum ModelState {
        Disconnected = 0, // no database (at start, after an alarm or link loss)
        Error = 1,        // the database failed; listed rows stay
        Connected = 3,    // the list is read or shown
    };
    enum Column {
        FileColumn = 0,
        ActionColumn = 1,
        ThreatColumn = 2,
        PathColumn = 3,
        IsolationTimeColumn = 4,
        ColumnCount = 5,
    };
    // The sort value of each column, for the page's proxy.
    static constexpr int SortRole = Qt::UserRole + 1;

    using RepeatedQEntryIds = google::protobuf::RepeatedPtrField<fc::QEntryId>;

    explicit QuarantineModel(QObject* parent = nullptr,
                             const QuarantineDBWorker::Options& readerOptions = QuarantineDBWorker::Options());
    // Stops the reader's thread as every end of the program does
    // (orv::stopReaderThread) and frees the rows.
    ~QuarantineModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The item an index shows; null for an invalid index.
    QuarantineItem* item(const QModelIndex& index) const;
    // The file id of a listed key; -1 when not listed.
    qint64 fileIdOf(const QByteArray& key) const { return m_fileIds.value(key, -1); }

    bool isEmpty() const { return m_store.isEmpty(); }
    ModelState state() const { return m_state; }

    // The user asked for `action` (delete 1, restore 2, rescan 4) on the entry
    // of `key`; `restorePath` is the chosen directory of a restore elsewhere
    // in the file system's bytes, else empty. Marks the row busy and emits
    // actionRequest. Nothing for a key that is not listed.
    void requestAction(ov::QEntryAction action, const QByteArray& key, const QByteArray& restorePath = QByteArray());

public slots:
    // Asks the reader to close the database; the rows go when it has.
    void closeDb();
    // The subscription is confirmed: open `dbpath` (UTF-8) and read it whole.
    void onQuarantineSubscribed(const std::string& dbpath);
    // The daemon ended the subscription (or the link went).
    void onQuarantineAlarm(ov::ErrorCode ec);
    // Changed entries: read them again.
    void onQuarantineNotification(const RepeatedQEntryIds& entryIds);
    // The daemon's answer to an operation: only an error changes the row.
    void onOpResponse(qlonglong fileId, ov::ErrorCode ec);

signals:
    void stateChanged();
    // The database failed (state Error): the subscription manager drops the
    // subscription.
    void error();
    // State Disconnected or Error.
    void disconnected();
    // Ask the daemon for `action` on the entry; `restorePath` is a directory.
    void actionRequest(ov::QEntryAction action, qlonglong fileId, const QByteArray& restorePath);
    // The list became empty (true) or no longer empty (false).
    void becomeEmpty(bool isEmpty);
    // A busy animation should run in / leave the cell `index` (the Threat
    // cell of a row being rescanned).
    void animationRequest(const QModelIndex& index);
    void stopAnimation(const QModelIndex& index);

    // Requests to the reader (queued to its thread).
    void connectDb(const QString& dbpath);
    void disconnectDb();
    void loadEntries();
    void loadEntriesInfo(const EntriesIds& fileIds);

private:
    void onDbConnected();
    void onDbDisconnected();
    void onDbError(const QSqlError& error);
    void onEntriesLoaded(const EntriesMap& entries, const EntriesIds& removed);

    void setState(ModelState state);
    void clear();
    void updateEntry(qint64 id, const ov::QEntry& entry);
    void removeEntries(const EntriesIds& ids);
    int rowOf(qint64 id) const;
    int rowOf(const QuarantineItem* item) const;
    void rowChanged(int row, int lastColumn = ColumnCount - 1);

    ItemStore<QuarantineItem> m_store;
    QMap<QByteArray, qint64> m_fileIds; // item key -> file id
    // Rows of the top-level items; rebuilt after a removal, kept on appends.
    mutable QHash<const QuarantineItem*, int> m_rows;
    mutable bool m_rowsStale = false;
    ModelState m_state = Disconnected;
    QThread* m_thread;
    QuarantineDBWorker* m_worker;
};
