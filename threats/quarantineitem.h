#pragma once

#include "scan/globalitem.h"

#include "quarantine.pb.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One row of the quarantine list: a file that the file-check daemon keeps in
// quarantine, with the infected members of an archive as child rows. Built
// from the daemon's QEntry; keeps what the list, its menu and the entry
// report need, and the progress of the action the user started on it.
//
// Actions are ov::QEntryAction values: 1 delete, 2 restore, 4 the list's
// rescan (sent as the cure request; a successful 4 means "no threat found").
//
// An item owns its children; every change of state, action or last operation
// reaches all descendants, so a member row always shows its entry's state.
// Made and used on the GUI thread.
class QuarantineItem : public GlobalItem
{
public:
    enum State {
        Idle = 0,
        Busy = 1,   // an action runs
        Failed = 2, // the last action or operation failed
    };

    // Empty item: state idle, action delete, no report.
    QuarantineItem();
    // A top-level item from an entry of the quarantine database.
    explicit QuarantineItem(const ov::QEntry& entry, QuarantineItem* parent = nullptr);
    // An archive member; takes the entry's key, owner, size, quarantine type,
    // state, action and last operation from `parent` when given.
    QuarantineItem(const ov::ScanReport& report, const QString& parentPath, QuarantineItem* parent);
    ~QuarantineItem() override;

    QuarantineItem(const QuarantineItem&) = delete;
    QuarantineItem& operator=(const QuarantineItem&) = delete;

    // Builds a member of `parent` from `report` and keeps it when it is worth
    // showing: a member with viruses, or an archive with such members.
    static void addChild(QuarantineItem* parent, const ov::ScanReport& report, const QString& parentPath);

    // "Deleting…", "Restoring…", "Rescanning…"; "…" for any other action.
    static QString busyText(int action);
    // "Deleting failed", "Restoring failed"; "Unknown action failed" else.
    static QString failureText(int action);
    // Whether `dir` is the user's own quarantine: `home` itself or below it.
    static bool isUnderHome(const QString& dir, const QString& home);

    // The Action column: "Delete" when idle (the drop-down's label), the busy
    // text while busy, the failure text of the last operation when failed.
    QString actionColumnText() const;
    // The Threat column: empty during a rescan, "Not a threat" after a clean
    // one, else the threat's name.
    QString threatText() const;
    // The last operation was a rescan that found nothing.
    bool isNotThreat() const;
    // The kept last operation; null when there is none.
    const ov::QEntryOperation* lastOperation() const { return m_lastOperation ? &*m_lastOperation : nullptr; }
    // The owner's login name, else "unknown (UID n)".
    QString ownerText() const;
    // Local short date and time; empty for an unknown time.
    QString isolationTimeText() const;
    QString modificationTimeText() const;
    QString changeTimeText() const;
    const QDateTime& isolationTime() const { return m_isolationTime; }

    int childCount() const { return m_children.size(); }
    const QList<QuarantineItem*>& children() const { return m_children; }
    QuarantineItem* parent() const { return m_parent; }
    // The position among the parent's children; -1 for a top-level item.
    int rowInParent() const;
    // Chunk id followed by entry id: the entry's identity, shared by its
    // members.
    const QByteArray& key() const { return m_key; }
    const QByteArray& entryId() const { return m_entryId; }
    const QByteArray& chunkId() const { return m_chunkId; }
    quint64 size() const { return m_size; }
    uint uid() const { return m_uid; }
    bool userQuarantine() const { return m_userQuarantine; }
    int state() const { return m_state; }
    int action() const { return m_action; }

    void setState(int state);
    void setAction(int action);
    // Keeps `op` as the last operation, except a failed rescan.
    void setLastOperation(const ov::QEntryOperation& op);
    // The entry was read again: its newest operation decides the state.
    void updateFromEntry(const ov::QEntry& entry);
    // The daemon refused the running action with `errorCode`.
    void onOperationFailed(int errorCode);

private:
    QList<QuarantineItem*> m_children;
    std::optional<ov::QEntryOperation> m_lastOperation;
    QByteArray m_key;
    QByteArray m_entryId;
    QByteArray m_chunkId;
    QDateTime m_changeTime;
    QDateTime m_modificationTime;
    QDateTime m_isolationTime;
    QuarantineItem* m_parent = nullptr;
    quint64 m_size = 0;
    uint m_uid = 0;
    bool m_userQuarantine = false;
    int m_state = Idle;
    int m_action = ov::QENTRY_ACTION_RESCAN;
};
