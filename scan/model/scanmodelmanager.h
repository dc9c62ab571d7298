#pragma once

#include "core/scanstate.h"
#include "core/scantask.h"
#include "scan/model/scanningmodel.h"
#include "threats/threatitem.h"

#include "action.pb.h"
#include "error.pb.h"
#include "fcheck_client_ipc.pb.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QSharedPointer>

class AppConfigModel;
class ErrorTranslator;

// The one object of the main program that starts scans and follows them: it
// turns a scan task into a file-check scan request, gives every task the
// daemon accepts its ScanningModel and announces it (newScan), routes the
// daemon's scan information and the threat list's events to the model of
// their task, relays the models' requests, and keeps the state of all scans
// together (stateChanged), which the scans button shows.
//
// When the file-check daemon is lost, or the threat list disconnects (its
// database failed), every scan not aborted yet is aborted and re-keyed with a
// replacement id counting down from 4294967295, so that a new task of the
// daemon with the old id cannot be taken for it. For the same reason no
// interrupt is kept while the link is down: a restarted daemon numbers its
// tasks anew, and a kept one could stop another's task.
//
// It neither holds the link nor the threat model: the model inventory
// connects its request signals to the file-check link and the threat model,
// and their signals to its slots. Everything runs on the GUI thread.
class ScanModelManager : public QObject
{
    Q_OBJECT

public:
    using ScanState = ::ScanState;

    // `config` gives the scanner's configured limits and operations,
    // `errors` the texts of refusals in the log; neither is owned.
    ScanModelManager(const AppConfigModel* config, const ErrorTranslator* errors, QObject* parent = nullptr);
    ~ScanModelManager() override;

    // Some task has not finished yet: asked before the window closes.
    bool hasRunningScans() const { return !m_runningTasks.isEmpty(); }
    // Some running task was started with the administrator token: the token
    // is not given up while one runs.
    bool hasRootScans() const { return !m_rootTasks.isEmpty(); }
    ScanState scanState() const;

    // The model of a task; null when none is held under that id.
    ScanningModelPtr model(qlonglong taskId) const { return m_models.value(taskId); }
    QList<qlonglong> taskIds() const { return m_models.keys(); }

    // The scan request for `task` with the configured limits: origin, pid,
    // paths, boot records, processes, time-out, archive and mail levels,
    // excluded paths, the type's name as comment.
    static fc::ScanRequest scanRequest(const ScanTask& task, const AppConfigModel& config);

public slots:
    void onNewScanRequest(const QSharedPointer<ScanTask>& task);
    // A start request went out with the administrator token.
    void onRootScanRequestSent(uint serial);
    void onAbortAllScans();
    void onScanRemoved(qlonglong taskId);
    void onScanStateChanged(qlonglong taskId);
    void onScanInfoNotification(const fc::ScanInfo& scanInfo);
    // The daemon's answer to a start request (or the link's failure of it).
    void onNewScanningStarted(uint serial, uint taskId, ov::ErrorCode ec);
    void onThreatDetected(const ThreatPtr& threat);
    void onThreatRecaptured(uint taskId, const ThreatPtr& threat);
    // The report request of threat `threatId`, found by task `taskId`,
    // failed.
    void onThreatDetectOpError(uint taskId, qlonglong threatId, ov::ErrorCode ec);
    void onThreatNeutralized(qlonglong threatId, ov::ErrorCode ec);
    // An action on a threat ended without a result: the scan neutralising
    // it waits no more.
    void onThreatOpWithoutResult(qlonglong threatId);

    // The file-check link's state. Its loss aborts every scan; while it is
    // down an interrupt is dropped, not kept for its return (the task id may
    // by then be another task's); a start answer that cannot come any more
    // is no longer waited for.
    void onFileCheckConnected();
    void onFileCheckDisconnected();

signals:
    void newScan(const ScanningModelPtr& model);
    void stateChanged(ScanModelManager::ScanState state);
    void scanIdChanged(qlonglong taskId, qlonglong newTaskId);
    void taskNeutralizeRequest(const ThreatsList& threats, ov::ThreatOp defaultOp);
    void scanInterruptRequest(uint taskId);
    void detectThreatOpRequest(uint taskId, qlonglong threatId, ov::ThreatOp op);
    // The daemon refused a start request, or the link failed it.
    void scanRequestError(ov::ErrorCode ec);
    // Ask the file-check link to start a scan; `userScan` sends it without
    // the administrator token. Connected directly: a token-carrying request
    // is announced (onRootScanRequestSent) before the emission returns.
    void startScanRequest(const fc::ScanRequest& request, bool userScan);

private:
    void onReportThreat(uint taskId, const ThreatPtr& threat);
    void onInterruptRequest(uint taskId);
    void announceState();
    static void replaceId(QSet<qlonglong>& set, qlonglong oldId, qlonglong newId);

    const AppConfigModel* const m_config;
    const ErrorTranslator* const m_errors;
    QMap<qlonglong, ScanningModelPtr> m_models;
    QSet<qlonglong> m_runningTasks;
    QSet<qlonglong> m_threatTasks;
    QSet<qlonglong> m_failedTasks;
    QSet<qlonglong> m_abortedTasks;
    QSet<qlonglong> m_rootTasks;
    QSet<uint> m_rootSerials;
    ScanState m_lastState = ScanState::Idle;
    quint32 m_abortCounter = 1;
    bool m_linkUp = false;
};

Q_DECLARE_METATYPE(ScanModelManager::ScanState)
