#pragma once

#include "standin/controlregistry.h"
#include "standin/fcheck/accessidentity.h"
#include "standin/fcheck/quarantinedatabase.h"
#include "standin/fcheck/sandbox.h"
#include "standin/standinservice.h"
#include "standin/fcheck/threatdatabase.h"

#include "fcheck_client_ipc.pb.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>

#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace orv {

class FcheckScanTask;
struct TestThreatVerdict;

// The file-check daemon's stand-in: runs scan tasks over real paths, finds the
// test threats in real files, keeps the threat and quarantine databases that
// the programs read, lists directories, and neutralises threats inside its
// sandbox. Every client has its own scan-information options and
// subscriptions; a task's user is its requester's, taken from the socket.
//
// Ordering it keeps for the programs: a database row is committed before any
// message names it; a threat report goes out after its rows and before the
// threats notification; history ids are notified once each, ascending, above
// the id a subscriber was given. Everything sent waits while a database
// transaction is held (an injected fault), so that the order survives it.
class FcheckStandin : public StandinService
{
    Q_OBJECT
public:
    explicit FcheckStandin(StandinContext* context, QObject* parent = nullptr);
    ~FcheckStandin() override;

    const google::protobuf::Message& incomingPrototype() const override;
    const google::protobuf::Message& outgoingPrototype() const override;
    bool applyScenario(const QJsonObject& section, const Scenario& scenario, QString* error) override;
    void registerCommands(ControlRegistry& registry) override;
    // "key: help" for each key of section "fcheck".
    static QStringList scenarioHelp();

    // The two databases ("threats.db", "quarantine.db") in `dir`; the
    // context's data directory when none is set before the first client.
    bool openDatabases(const QString& dir, QString* error = nullptr);
    QString threatDatabasePath() const { return m_threats->path(); }
    QString quarantineDatabasePath() const { return m_quarantine->path(); }
    ThreatDatabase* threatDatabase() const { return m_threats; }
    QuarantineDatabase* quarantineDatabase() const { return m_quarantine; }

    // Where files may be changed (nowhere without one).
    void setSandboxRoot(const QString& root) { m_sandbox = Sandbox(root); }
    QString sandboxRoot() const { return QString::fromLocal8Bit(m_sandbox.root()); }
    // Where quarantined files of user `uid` are kept; by default
    // ".orvane-standin/quarantine" in that user's home.
    QString quarantineDirFor(uid_t uid) const;
    void setQuarantineDir(const QString& dir) { m_quarantineDirOverride = dir; }
    // Milliseconds between two scanned files of every task.
    void setScanPace(int ms);

    enum class RescanVerdict { ByContent, Clean, Infected };
    void setRescanVerdict(RescanVerdict verdict) { m_rescanVerdict = verdict; }

    // Faults and events on demand.
    // The subscription ends for every subscriber with this reason.
    void alarmThreats(ov::ErrorCode code);
    void alarmQuarantine(ov::ErrorCode code);
    // The next history row is notified before it is committed; the commit
    // follows after `commitDelayMs`.
    void notifyNextBeforeCommit(int commitDelayMs);
    bool holdWriteLock(bool threats, int ms);
    bool corruptDatabase(bool threats);
    // A detection by the file monitor (origin 201, no task): the file is
    // scanned when it exists, else a report with `name` is made up.
    ThreatDatabase::Written injectFileMonitorDetection(const QByteArray& path, const QString& name,
                                                       QString* error = nullptr);
    // An event 6 row: threat `threatId` found again by task `taskId`.
    qint64 injectRecapture(qint64 threatId, quint32 taskId, QString* error = nullptr);
    // `count` made-up file-monitor detections in a row; the number written.
    int burstThreats(int count);
    // A task that the central protection server started (origin 400), whose
    // comment is the JSON form of its type (CXSCAN_FAST ... CXSCAN_SCHEDULED).
    quint32 startForeignTask(const QList<QByteArray>& paths, int cxscanType);

    FcheckScanTask* task(quint32 id) const { return m_tasks.value(id); }
    QList<quint32> taskIds() const { return m_tasks.keys(); }

protected:
    void handleFrame(StandinConnection* connection, const QByteArray& body) override;
    void connectionOpened(StandinConnection* connection) override;
    void connectionClosed(int id) override;

private:
    struct Client
    {
        int id = 0;
        AccessIdentity identity;
        bool scanInfo = false;
        fc::ScanInfoOptions options;
        std::unique_ptr<QTimer> progressTimer;
        QMap<quint32, QList<fc::ScanInfoReport>> pendingReports; // by task
        bool threats = false;
        qint64 notifiedHistoryId = 0;
        bool quarantine = false;
    };
    struct Outcome
    {
        ov::ErrorCode code = ov::EC_OK;
        QString what;
        ThreatEvent event = ThreatEvent::Detected;
        ov::ScanReport report;
        qint64 fileId = 0; // a quarantine entry made by the operation
        bool ok() const { return code == ov::EC_OK; }
    };

    bool ensureDatabases();
    Client* client(int id) const;

    // Sending: everything goes through the gate, which holds it back while a
    // database transaction is held.
    void post(std::function<void()> send);
    void flushGate();
    void sendTo(int connectionId, const fc::ServerMessage& message);

    void onStartScan(Client* client, StandinConnection* connection, const fc::ClientMessage& request);
    void onInterruptScan(Client* client, const fc::ClientMessage& request);
    void onSubscribeToScanInfo(Client* client, const fc::ClientMessage& request);
    void onListDir(Client* client, const fc::ClientMessage& request);
    // Threats or quarantine: confirmed, or refused by an alarm.
    void onSubscribe(Client* client, bool threats);
    void onThreatOp(Client* client, const fc::ClientMessage& request);
    void onQuarantineOp(Client* client, const fc::ClientMessage& request);

    FcheckScanTask* createTask(const fc::ScanRequest& request, uid_t uid, const AccessIdentity& who);
    // Announces the task as pending and starts it.
    void launch(FcheckScanTask* task);
    void onTaskState(FcheckScanTask* task);
    void onObjectScanned(FcheckScanTask* task, const TestThreatVerdict& verdict, const QByteArray& linkedPath);
    fc::ScanInfo scanInfo(const FcheckScanTask* task, fc::ScanState state) const;
    // One record about `task` to `client`, with the reports waiting for it.
    void sendTaskRecord(Client* client, const FcheckScanTask* task, fc::ScanState state, bool withResult = false);
    void sendProgress(Client* client);

    // Notifies a committed history row to every threat subscriber.
    void notifyHistory(qint64 historyId);
    // The same at once, past the gate.
    void sendHistory(qint64 historyId);
    void notifyQuarantine(const QList<fc::QEntryId>& ids);
    qint64 writeHistory(const HistoryRow& row, bool newThreat, const QString& owner, qint64* threatId);

    Outcome performThreatOp(const ThreatDatabase::Threat& threat, ov::ThreatOp op, const AccessIdentity& who);
    // The file an action on `threat` changes: the one scanned in the place of
    // an included link, else the object as reported.
    QByteArray actedPath(const ThreatDatabase::Threat& threat) const;
    Outcome quarantineFile(const ThreatDatabase::Threat& threat, const QByteArray& path, const AccessIdentity& who);
    // Records a quarantine store by its device and inode, when it exists.
    void noteStore(const QString& dir);
    void sendAlarm(fc::ServerMessage::ServerMessageTag tag, ov::ErrorCode code, bool threats);

    // The scenario's keys and the control commands: one table each
    // (fcheckcontrol.cpp), whose entries name these functions.
    static const ScenarioKey<FcheckStandin> kScenarioKeys[];
    static const ControlCommand<FcheckStandin> kCommands[];
    bool applySandbox(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool applyQuarantineDir(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool applyPace(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool applyRescan(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool applyDatabaseDir(const QJsonValue& value, const Scenario& scenario, QString* error);
    // A fault rule on the answer `tag` from a command's "error" and "times".
    bool addErrorRule(fc::ServerMessage::ServerMessageTag tag, const QJsonObject& args, int fallback, QString& error);
    bool commandRefuseStart(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandFailThreatOp(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandFailQuarantineOp(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandRescanResult(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandAlarmThreats(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandAlarmQuarantine(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandSendMalformed(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandNotifyBeforeCommit(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandHoldWriteLock(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandCorruptDatabase(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandInjectDetection(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandInjectRecapture(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandStartForeignTask(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandSetPace(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandState(const QJsonObject& args, QJsonObject& reply, QString& error);
    // fcheck.burstThreats: written a slice at a time from the event loop, so
    // that a long burst leaves the control socket and the signals answered;
    // `answer` gets the count once all are written.
    void burstInSlices(int count, int written, ControlAnswer answer);

    ThreatDatabase* const m_threats;
    QuarantineDatabase* const m_quarantine;
    Sandbox m_sandbox;
    QString m_quarantineDirOverride;
    // The quarantine stores seen, by device and inode: scans pass them over.
    QSet<QPair<quint64, quint64>> m_stores;
    std::map<int, std::unique_ptr<Client>> m_clients; // by connection
    QMap<quint32, FcheckScanTask*> m_tasks;
    // By threat id: the file scanned for a threat found through an included
    // link, resolved. Kept in memory only: after a restart an action on such
    // a threat meets the link, which is never acted on.
    QHash<qint64, QByteArray> m_linkedPaths;
    quint32 m_lastTaskId = 0;
    int m_pace = 0;
    RescanVerdict m_rescanVerdict = RescanVerdict::ByContent;
    int m_notifyEarlyMs = -1;
    QList<std::function<void()>> m_gate;
    bool m_flushing = false;
};

} // namespace orv
