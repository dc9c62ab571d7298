#pragma once

#include "agent/model/agentthreatsdbworker.h"
#include "agent/model/agentmetatypes.h"
#include "core/threateventtype.h"

#include "error.pb.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <string>

class QThread;
class QTimer;

// What the tray agent learns from the file-check daemon's threat history: a
// threat was detected (object path, threat name), or an action on one ended
// (which action, its error code, object path, threat name). Each notified
// history row is read by the reader on "AgentThreatsThread"; the model also
// counts the distinct threats seen detected, neutralised and failing since
// the database was last connected, for the notices' summary. Lives on the
// GUI thread and owns the reader and its thread.
//
// The agent wires the file-check link's threat signals to the on… slots and
// error() to the threat subscription's manager, which drops the subscription
// (a new one reconnects the database).
class AgentThreatsModel : public QObject
{
    Q_OBJECT

public:
    enum ModelState {
        Disconnected = 0, // at start, after an alarm or a lost link
        Error = 1,        // the database failed
        Connected = 3,
    };

    explicit AgentThreatsModel(QObject* parent = nullptr,
                               const ThreatsDBWorker::Options& readerOptions = ThreatsDBWorker::Options());
    // Stops the reader's thread as every end of the program does
    // (orv::stopReaderThread); queued reads are dropped.
    ~AgentThreatsModel() override;

    ModelState state() const { return m_state; }
    // Distinct threats with a history row read since the database connected.
    int detectedCount() const { return m_detectedIds.size(); }
    // Of those, the threats an action neutralised.
    int neutralizedCount() const { return m_neutralizedIds.size(); }
    // Of those, the threats whose latest action failed and none succeeded
    // since.
    int failedCount() const { return m_failedIds.size(); }

public slots:
    // Asks the reader to close the database (an alarm, a lost link).
    void closeDb();
    // The daemon confirmed the threats subscription: open `dbpath` (UTF-8).
    // `historyId` is only logged; the agent reads notified rows only.
    void onThreatsSubscribed(const std::string& dbpath, qlonglong historyId);
    // The daemon ended the subscription.
    void onThreatsAlarm(ov::ErrorCode ec);
    // A new history row: read it.
    void onThreatsNotification(qlonglong historyId);

signals:
    void stateChanged();
    // The database failed (state Error).
    void error();
    void threatDetected(const QString& object, const QString& threat);
    // An action on a threat ended: `ec` 0 it succeeded, else it failed.
    void threatNeutralized(ThreatEventType action, ov::ErrorCode ec, const QString& object, const QString& threat);

    // Requests to the reader (queued to its thread).
    void connectDb(const QString& dbpath, qlonglong historyId);
    void disconnectDb();
    // The ids notified in one turn of the event loop, in order.
    void loadThreatInfos(const QList<qlonglong>& historyIds);

private:
    // GUI-thread work per turn of the event loop while a burst of rows is
    // told, so that the agent stays responsive.
    static constexpr int kTellBudgetMs = 4;

    void onDbConnected();
    void onDbDisconnected();
    void onDbError(const QSqlError& error);
    void onThreatInfoLoaded(qlonglong historyId, const ThreatPtr& threat);
    void requestNotified();
    // Tells the rows read so far: within the budget, or all of them.
    void tellLoaded(bool all = false);
    void tell(const ThreatPtr& threat);
    void setState(ModelState state);

    ModelState m_state = Disconnected;
    QSet<qlonglong> m_detectedIds;
    QSet<qlonglong> m_neutralizedIds;
    QSet<qlonglong> m_failedIds;
    QList<qlonglong> m_notified; // notified, not yet handed to the reader
    QList<ThreatPtr> m_loaded;   // read, not yet told
    QTimer* m_notifyTimer;
    QTimer* m_tellTimer;
    QThread* m_workerThread;
    AgentThreatsDBWorker* m_worker;
};
