#pragma once

#include "scan/globalitem.h"
#include "threats/threathistoryrecord.h"

#include "action.pb.h"

#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

// What the threat database says about one threat, shared by its item, every
// copy of it and all its archive members: a change of operation, pending
// action, state or latest record made through one is seen through all.
struct ThreatInfo
{
    qint64 threatId = 0;
    QString owner;
    ov::ThreatOp op = ov::THREAT_OP_REPORT;                // configured neutralising operation
    ov::FileAction pendingAction = ov::FILE_ACTION_REPORT; // last action the user asked for
    int state = 0;                                         // ThreatItem::State
    ThreatHistoryRecord detection;                         // its latest detection (event 1)
    ThreatHistoryRecord latest;                            // the event that gives its present state
};

// One detected threat as the program shows it: the scanned object (from the
// detection record's report) with the threat's shared info and, for an
// infected archive, its infected members as child items. Built on the
// database reader's thread or by a scan model, then read and changed on the
// GUI thread only. Copies share the info record and the children.
class ThreatItem : public GlobalItem
{
public:
    enum State {
        Idle = 0,        // nothing asked, or the latest event is a detection
        Busy = 1,        // an action is asked and not answered
        Failed = 2,      // the latest action did not neutralise it
        Neutralized = 3, // the latest record says so
    };

    // Used by the meta-type system only: an empty item with its own info.
    ThreatItem();
    // A top-level threat (parent null) or a row of the database: the item is
    // built from `detection`'s report, the state from `latest`; an archive
    // gets its infected members as children.
    ThreatItem(qlonglong threatId, const QString& owner, const ThreatHistoryRecord& detection,
               const ThreatHistoryRecord& latest, ThreatItem* parent = nullptr);
    // An archive member: `parentPath`/object, sharing `parent`'s info.
    ThreatItem(const ov::ScanReport& report, const QString& parentPath, ThreatItem* parent);
    ~ThreatItem() override;

    ThreatItem(const ThreatItem&) = default;
    ThreatItem& operator=(const ThreatItem&) = default;

    qint64 threatId() const { return m_info->threatId; }
    // Owner of the infected file (the database's owner_user).
    const QString& owner() const { return m_info->owner; }
    // The operation a neutralisation applies; set by the threat model from
    // the configuration (Quarantine for archives).
    ov::ThreatOp op() const { return m_info->op; }
    void setOp(ov::ThreatOp op) { m_info->op = op; }
    ov::FileAction pendingAction() const { return m_info->pendingAction; }
    void setPendingAction(ov::FileAction action) { m_info->pendingAction = action; }
    // State; archive members share their threat's.
    State state() const { return State(m_info->state); }
    void setState(State state) { m_info->state = state; }

    // The archive item holding this member; null for a top-level threat.
    ThreatItem* parent() const { return m_parent; }
    // Infected members (and archives holding some), in report order.
    const QList<QSharedPointer<ThreatItem>>& children() const { return m_children; }

    // History id of the detection record.
    qint64 detectionId() const { return m_info->detection.historyId(); }
    // Detecting component (ov::Application; 200 when unknown).
    int origin() const { return m_info->detection.origin(); }
    // Component of the latest event.
    int lastOrigin() const { return m_info->latest.origin(); }
    // The detection belongs to a scan task.
    bool hasTaskId() const { return m_info->detection.hasTaskId(); }
    quint32 taskId() const { return m_info->detection.taskId(); }
    // Detection time in the system locale's short date and time format.
    QString detectionTimeText() const;
    // The detected object's size in bytes; 0 when unknown.
    quint64 objectSize() const;
    bool lastEventIsDetection() const { return m_info->latest.event() == ThreatDetected; }
    // The latest record says neutralised (a missing value counts as not).
    bool isNeutralized() const { return m_info->latest.hasNeutralized() && m_info->latest.neutralized(); }
    int lastErrorCode() const { return m_info->latest.errorCode(); }
    QString lastErrorText() const { return m_info->latest.errorWhat(); }
    // The action of the latest event; 0 (no action) for events other than 1-5.
    ov::FileAction lastFileAction() const;
    const ThreatHistoryRecord& detectionRecord() const { return m_info->detection; }
    const ThreatHistoryRecord& latestRecord() const { return m_info->latest; }
    // Takes `record` as the latest event; the state follows it: Idle for a
    // detection, Neutralized when it says so, Failed otherwise (Busy ends).
    void setLatestRecord(const ThreatHistoryRecord& record);
    // The state the latest record gives, again: an action asked for came to
    // nothing, and the item is busy no more.
    void restoreState();

    // "Scanner", "Corvel Guard", … for the detecting component; empty when
    // unknown.
    QString originName() const;
    // Whether the threat list may offer `action`: no quarantine or deletion
    // of a boot record, no cure of an archive or member, no ignoring known
    // viruses and their modifications, no cure of a modification.
    bool isActionAllowed(ov::FileAction action) const;
    // The Action cell: the short operation text when idle, the progress text
    // when busy, "%1 (Failed - %2)" or "%1 (Success)" after an action.
    QString lastActionText() const;

    // The action a history event stands for; 0 for events other than 1-5.
    static ov::FileAction fileActionOfEvent(int event);

private:
    void addChild(const ov::ScanReport& report, const QString& parentPath);

    ThreatItem* m_parent = nullptr;
    QSharedPointer<ThreatInfo> m_info;
    QList<QSharedPointer<ThreatItem>> m_children;
};

using ThreatPtr = QSharedPointer<ThreatItem>;
using ThreatsList = QList<ThreatPtr>;

Q_DECLARE_METATYPE(ThreatItem)
Q_DECLARE_METATYPE(ThreatPtr)
Q_DECLARE_METATYPE(ThreatsList)

namespace orv {
// Registers "ThreatItem", "ThreatPtr", "ThreatsList", "ov::ThreatOp" and
// "ov::FileAction" for queued signals and item data. Idempotent.
void registerThreatMetaTypes();
} // namespace orv
