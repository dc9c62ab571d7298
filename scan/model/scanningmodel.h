#pragma once

#include "core/scanprogress.h"
#include "scan/skippeditem.h"
#include "threats/threatitem.h"

#include "action.pb.h"
#include "error.pb.h"
#include "fcheck_client_ipc.pb.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <chrono>

class QTimer;

// What the program knows about one scan task of the file-check daemon: its
// kind, who started it and when, its progress and counters, the threats it
// found and the objects it skipped, its state and a status line. Fed by the
// scan model manager (the daemon's scan information, the threat list's
// events for the task); shown by the scan cards, the task report and the
// dock's progress. It never talks to a daemon: what it wants done leaves as a
// signal that the manager turns into a request.
//
// The scan keeps what it knows of its threats by threat id: reported by
// this scan, confirmed by the threat list, its report request failed, its
// fate (open, action failed, neutralised). Every counter and the state are
// worked out from that set at each change, so any order or repetition of
// the events ends in the same figures, and a threat found twice by one scan
// counts once. A confirmation may come before its report and waits for it
// until the daemon says the scan is finished; after that a confirmation of
// a threat the scan never reported is not this scan's. A finished scan
// never goes back to summarizing; reports left unconfirmed for
// confirmationWait() after the last news end the scan without them, and so
// does a neutralisation whose results do not come: the threats still
// awaited count as not neutralised until a late result says otherwise.
//
// Created without parent and shared; lives on the GUI thread.
class ScanningModel : public QObject, public ScanProgress
{
    Q_OBJECT

public:
    enum ModelState {
        Waiting = 0,              // the daemon has queued the task
        Running = 1,              // the daemon scans
        Summarizing = 2,          // finishing, or threat reports not yet confirmed
        FinishedWithThreats = 3,  // threats remain, neither neutralised nor failed
        Completed = 4,            // every threat neutralised, or none
        Neutralizing = 5,         // neutralising actions under way
        NeutralizationFailed = 6, // some threats were not neutralised
        Aborted = 7,              // cut off from its task; final
        Failed = 8,               // ended with an error, or skipped everything
    };
    Q_ENUM(ModelState)

    explicit ScanningModel(qlonglong taskId, QObject* parent = nullptr);
    ~ScanningModel() override;

    bool isWaiting() const { return m_state == Waiting; }
    bool isRunning() const { return m_state == Running; }
    bool isSummarizing() const { return m_state == Summarizing; }
    bool isAborted() const { return m_state == Aborted; }
    // States 3 to 8.
    bool isFinished() const override;
    // percent(), kept within 0 to 100.
    int progress() const override;

    ModelState state() const { return m_state; }
    // The state the counters and the daemon's latest state give.
    ModelState computeState() const;

    qlonglong taskId() const { return m_taskId; }
    // Files scanned × 100 / files to scan once the walk is done, else 0; not
    // capped (the daemon may count on after its estimate).
    int percent() const { return m_percent; }
    // Threat ids this scan reported, each once, whatever became of them.
    int threatsCount() const { return m_threatsCount; }
    // Report entries received, repeats included.
    int threatReportsCount() const { return m_threatReportsCount; }
    int scannedCount() const { return m_scannedCount; }
    int skippedCount() const { return m_skippedCount; }
    // Reported threats whose report request failed and that the threat
    // list has not confirmed.
    int failedReportsCount() const { return m_failedReportsCount; }
    int neutralizedCount() const { return m_neutralizedCount; }
    int failedNeutralizationsCount() const { return m_failedNeutralizationsCount; }
    const QString& currentObject() const { return m_currentObject; }
    const QString& statusText() const { return m_statusText; }
    // "Initiated by <user>" once the daemon named who started it.
    const QString& initiatorText() const { return m_initiatorText; }
    const QString& iconName() const { return m_iconName; }
    const QString& typeText() const { return m_typeText; }
    ov::ErrorCode finalStatus() const { return m_finalStatus; }
    fc::ScanState daemonState() const { return m_daemonState; }
    uint initiatorUid() const { return m_initiatorUid; }
    // The user name of initiatorUid().
    QString initiator() const;
    // The reported threats in the order of their first report: the threat
    // list's item once confirmed, else the one made from the report.
    const ThreatsList& threats() const { return m_threats; }
    // The confirmed threats not neutralised: what Neutralize acts on.
    ThreatsList actionableThreats() const;

    // How long a finished scan waits for the threat list after its last
    // news before it ends without the reports still unconfirmed, or, while
    // neutralising, without the results still awaited: longer than the
    // threat list's own wait for a history row not committed yet.
    static constexpr std::chrono::milliseconds kConfirmationWait{40000};
    std::chrono::milliseconds confirmationWait() const;
    void setConfirmationWait(std::chrono::milliseconds wait);
    const QList<QSharedPointer<SkippedItem>>& skippedItems() const { return m_skippedItems; }
    const QDateTime& startTime() const { return m_startTime; }
    const QDateTime& endTime() const { return m_endTime; }
    // Local short date and time; empty while unknown.
    QString startTimeText() const;
    QString endTimeText() const;
    // "hh:mm:ss" from start to end; empty before the end and from 24 hours.
    QString elapsedTimeText() const;

    // The login name of `uid` (Latin-1), or "unknown (UID n)". Looked up
    // once per uid and process.
    static QString userName(uint uid);

public slots:
    // The card's Neutralize: in a finished state with threats, asks for each
    // threat's own operation (`defaultOp` where that is Report).
    void onNeutralizeScanRequest(ov::ThreatOp defaultOp);
    // The card's Stop.
    void onInterruptScanRequest();
    // The card's Close.
    void onCloseScanRequest();

    void onScanInfoNotification(const fc::ScanInfo& info);
    // The threat list confirmed a threat of this task (a detection, or a
    // threat found again). Ignored for a threat this scan never reported
    // once the daemon has said the scan is finished.
    void addThreat(const ThreatPtr& threat);
    // The report request of threat `threatId` failed: it counts unless the
    // threat list confirms the threat, before or after.
    void addFailedReportThreat(qlonglong threatId);
    // A neutralisation result for any threat; ignored unless this scan knows
    // the threat. A success stands against any failure, before or after.
    void addNeutralizedThreat(qlonglong threatId, ov::ErrorCode ec);
    // The action asked for a threat ended with neither success nor failure:
    // while neutralising, the model waits no more for that threat of its
    // own; it stays open, and counts neither as neutralised nor as failed.
    void addThreatWithoutResult(qlonglong threatId);
    // The task is out of reach: the model takes `newTaskId` and stays
    // Aborted for good; its unconfirmed reports stay threats of the task. A
    // scan still waiting or running is asked to stop under its old id.
    void abortScan(qlonglong newTaskId);

signals:
    void scanProgressChanged(qlonglong taskId);
    void scanStateChanged(qlonglong taskId);
    void reportThreatRequest(uint taskId, const ThreatPtr& threat);
    void neutralizeThreatsRequest(const ThreatsList& threats, ov::ThreatOp defaultOp);
    void interruptScanRequest(uint taskId);
    void removeScanRequest(uint taskId);

private:
    enum class Fate { Open, ActionFailed, Neutralized }; // in this order: a later one wins
    struct KnownThreat
    {
        ThreatPtr item;
        int index = -1; // in m_threats, once reported
        bool reported = false;
        bool confirmed = false;
        bool reportFailed = false;
        bool givenUp = false; // never confirmed; the scan ended without it
        Fate fate = Fate::Open;
        bool inRound = false;       // asked for in the present round of neutralising
        bool withoutResult = false; // its action of this round ended without a result
        bool resultGivenUp = false; // its result of this round never came; the round ended without it
        bool settled() const { return confirmed || reportFailed || givenUp; }
    };

    void applyProgress(const fc::ScanProgress& progress);
    void applyDetails(const fc::ScanDetails& details);
    void addThreatReport(const fc::ScanInfoReport& report);
    static void raiseFate(KnownThreat& threat, Fate fate);
    // Changes what is known of `threatId` by `change`, keeping the counters
    // of the set in step.
    template <typename Change>
    void change(qlonglong threatId, Change change);
    void count(const KnownThreat& threat, int sign);
    // The progress signal when a figure changed since the last update, then
    // the state and the wait for confirmations.
    void update();
    bool waitsForConfirmations() const;
    bool waitsForResults() const;
    // The wait after the last news ran out.
    void giveUp();
    void giveUpConfirmations();
    void giveUpResults();
    void setState(ModelState state);
    void updateStatusText();
    bool everythingSkipped() const;

    bool m_traverseDone = false;
    int m_percent = 0;
    int m_threatsCount = 0;
    int m_threatReportsCount = 0;
    int m_scannedCount = 0;
    int m_skippedCount = 0;
    int m_failedReportsCount = 0;
    int m_neutralizedCount = 0;
    int m_failedNeutralizationsCount = 0;
    QString m_currentObject;
    QString m_statusText;
    QString m_initiatorText;
    QString m_iconName;
    QString m_typeText;
    fc::ScanState m_daemonState = fc::SCAN_STATE_PENDING;
    ModelState m_state = Waiting;
    ov::ErrorCode m_finalStatus = ov::EC_OK;
    qlonglong m_taskId;
    uint m_initiatorUid;
    QList<QSharedPointer<SkippedItem>> m_skippedItems;
    // By threat id; confirmations not (yet) reported too.
    QHash<qlonglong, KnownThreat> m_known;
    QList<qlonglong> m_reportOrder; // reported ids, in the order of their first report
    ThreatsList m_threats;
    // Reported threats not settled, waited for in a round of neutralising,
    // confirmed and open, open after a round that gave up on them.
    int m_unsettledCount = 0;
    int m_awaitedCount = 0;
    int m_openCount = 0;
    int m_givenUpResultsCount = 0;
    // The figures as last announced.
    int m_shownFigures[4] = {0, 0, 0, 0};
    QTimer* m_confirmationTimer = nullptr; // the wait for confirmations or results
    QDateTime m_startTime;
    QDateTime m_endTime;
};

using ScanningModelPtr = QSharedPointer<ScanningModel>;

Q_DECLARE_METATYPE(ScanningModelPtr)
