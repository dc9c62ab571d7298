#pragma once

#include "threats/itemstore.h"
#include "threats/model/threatsdbworker.h"
#include "threats/threatitem.h"

#include "action.pb.h"
#include "error.pb.h"
#include "scan_report.pb.h"

#include <QAbstractItemModel>
#include <QHash>

#include <functional>
#include <string>

class ErrorTranslator;
class QThread;
class QTimer;

// The program's list of detected threats and the hub of its threat events.
// An item model over the file-check daemon's threat database: one row per
// threat (infected archive members under it), columns Name, Threat, Action,
// Path. It follows the threat subscription (the database path and newest
// history id arrive with it, every later history row as a notification),
// keeps each threat's configured operation, sends neutralising requests and
// records the failures the daemon answers. The daemon's answer to a request
// is not the threat's fate: on an answer the threat's row is read again, and
// what the database holds wins (a request refused because an earlier one
// did the work, its row committed late, leaves the threat neutralised).
// Lives on the GUI thread; its reader runs on "ThreatsThread", owned by the
// model.
//
// The model inventory wires it: the file-check link's threat signals to the
// on… slots, neutralizeRequest to the link, error() to the subscription
// manager, the configuration cache's change signal to reapplyThreatOps(), and
// the threat events to the scans, the file monitor's counters and the dock.
class ThreatsModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum ModelState {
        Disconnected = 0, // no database (at start, after an alarm or link loss)
        Error = 1,        // the database failed; loaded rows stay
        Connected = 3,    // the list is requested or shown
    };
    enum Column { NameColumn = 0, ThreatColumn = 1, ActionColumn = 2, PathColumn = 3, ColumnCount = 4 };

    // The scanner's configured operation for a kind of threat (the
    // configuration cache's linuxGUIThreatOp). Without one every threat's
    // operation is Report.
    using ThreatOpSource = std::function<ov::ThreatOp(ov::VirusType)>;

    explicit ThreatsModel(ErrorTranslator* errorTranslator, ThreatOpSource threatOps = ThreatOpSource(),
                          QObject* parent = nullptr,
                          const ThreatsDBWorker::Options& readerOptions = ThreatsDBWorker::Options());
    // Stops the reader's thread as every end of the program does
    // (orv::stopReaderThread) and frees the rows.
    ~ThreatsModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display: the column's text. Decoration (column 0): the icon's file
    // name ("i13_archive.png", "i13_quarantine.png", empty for members).
    // Foreground: a colour number of the palette record (24 failed, 25 busy
    // or neutralised, 26 top-level, 27 member). UserRole: true on the Action
    // cell of a top-level row (the action menu opens there).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The Action cell of a top-level row is editable (the action menu).
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The item an index shows (a threat or an archive member); null for an
    // invalid index.
    ThreatItem* item(const QModelIndex& index) const;
    // The listed threat with this id; null when not listed.
    ThreatPtr threat(qlonglong threatId) const;

    bool isEmpty() const { return m_store.isEmpty(); }
    ModelState state() const { return m_state; }
    // Listed threats not neutralised: asked before the main window closes.
    bool hasActiveThreats() const { return m_activeThreats > 0; }
    int activeThreatsCount() const { return m_activeThreats; }
    // Listed threats not neutralised whose operation is Report: the page asks
    // the user for an operation when this is not 0.
    int unsetActionCount() const;

    // One threat, from the list's action menu: marks it busy and asks the
    // daemon. Nothing for a threat not listed or neutralised; a busy one is
    // asked again.
    void neutralize(qlonglong threatId, ov::FileAction action);
    // Every listed threat not neutralised, each with its own operation;
    // `defaultOp` stands in for Report (Report itself skips those threats).
    void neutralizeAll(ov::ThreatOp defaultOp);

    // The reader's wait for a notified history row not committed yet;
    // tests shorten it.
    void setMissingRowWait(const DbBackoff& wait);

public slots:
    // The threats of one scan task, by the rule of neutralizeAll.
    void neutralizeThreats(const ThreatsList& threats, ov::ThreatOp defaultOp);
    // Takes every threat's operation from the configuration again.
    void reapplyThreatOps();
    // Asks the reader to close the database; the rows go when it has.
    void closeDb();

    // The subscription is confirmed: open `dbpath` (UTF-8) and list the
    // threats up to `historyId`.
    void onThreatsSubscribed(const std::string& dbpath, qlonglong historyId);
    // The daemon ended the subscription (or the link went, code 6).
    void onThreatsAlarm(ov::ErrorCode ec);
    // A new history row: read it and merge it.
    void onThreatsNotification(qlonglong historyId);
    // The daemon's answer to a neutralising request that carried no
    // operation: a failure with its code, recorded once the database has
    // been read for the threat, unless it says the threat is neutralised. A
    // success shows as a history row. An answer with neither (code 0) means
    // nothing was done: the threat is no longer busy, and no failure is
    // recorded.
    void onThreatOpResponse(qlonglong threatId, ov::ErrorCode ec);
    // The daemon says a request on the threat succeeded: its row is read,
    // also when its notification came before the row was there.
    void onThreatOpDone(qlonglong threatId);

signals:
    // A threat detected by a scan task arrived (not by the file monitor).
    void threatDetected(const ThreatPtr& threat);
    // A listed threat was found again by scan task `taskId`.
    void threatRecaptured(uint taskId, const ThreatPtr& threat);
    // A threat detected by the file monitor arrived.
    void threatDetectedByCorvel(qlonglong threatId);
    // A threat became neutralised (ec 0) or an action on it failed.
    void threatNeutralized(qlonglong threatId, ov::ErrorCode ec);
    // An action asked for on a threat ended with neither: a scan waiting
    // for it waits no more.
    void threatOpWithoutResult(qlonglong threatId);
    // The list went from no threat to at least one.
    void firstThreatDetected();
    void activeThreatsChanged(int count);
    void stateChanged();
    // The database failed (state Error): the subscription manager drops the
    // subscription.
    void error();
    // State Disconnected or Error: the scans are aborted, the file monitor's
    // counters reset.
    void disconnected();
    // Ask the daemon to apply `op` to the threat.
    void neutralizeRequest(qlonglong threatId, ov::ThreatOp op);

    // Requests to the reader (queued to its thread).
    void connectDb(const QString& dbpath, qlonglong historyId);
    void disconnectDb();
    void loadThreats();
    // The notified ids gathered in one turn of the event loop, in order.
    void loadThreatInfos(const QList<qlonglong>& historyIds);
    void loadThreatState(qlonglong threatId);

private:
    // GUI-thread work per turn of the event loop while a burst of
    // notifications is merged, so that the window stays responsive.
    static constexpr int kMergeBudgetMs = 4;

    void onDbConnected();
    void onDbDisconnected();
    void onDbError(const QSqlError& error);
    void onThreatsLoaded(const ThreatsList& threats);
    void onThreatInfoLoaded(qlonglong historyId, const ThreatPtr& threat);
    void onThreatStateLoaded(qlonglong threatId, const ThreatPtr& threat);
    void requestNotified();
    // A failed request shown on the threat's row, and told to the scans.
    void recordFailure(ThreatItem* item, ov::ErrorCode ec);
    void recordWaitingFailures();
    void mergeLoaded();
    void mergeThreat(const ThreatPtr& threat);

    void setState(ModelState state);
    void clear();
    void applyThreatOp(ThreatItem* item) const;
    void addThreat(const ThreatPtr& threat);
    void replaceThreat(const ThreatPtr& threat);
    void updateThreat(ThreatItem* item, bool wasNeutralized);
    void emitDetection(const ThreatPtr& threat);
    void startAction(ThreatItem* item, ov::FileAction action);
    void neutralizeWithDefault(ThreatItem* item, ov::ThreatOp defaultOp);
    void changeActive(int delta);
    void rowChanged(qlonglong threatId);
    int rowOf(const ThreatItem* item) const;

    ErrorTranslator* const m_errorTranslator;
    const ThreatOpSource m_threatOps;
    ItemStore<ThreatItem> m_store;
    ModelState m_state = Disconnected;
    int m_activeThreats = 0;
    QList<qlonglong> m_notified; // notified, not yet handed to the reader
    QList<ThreatPtr> m_loaded;   // read, not yet merged
    // Failures answered, waiting for the database's word on their threat.
    QHash<qlonglong, ov::ErrorCode> m_failures;
    QTimer* m_mergeTimer;
    QThread* m_workerThread;
    ThreatsDBWorker* m_worker;
};
