/*
 * Turns quarantine records into a tree of rows and works out the texts and the progress shown for
 * them. The constructor for an entry copies its fields, then addChild() walks the nested scan
 * reports and keeps the branches that lead to a detected virus. State, action and last operation
 * are pushed from a row down to its descendants, and the column texts are computed from these
 * three on each call. For a user action, the action must be set before onOperationFailed() runs,
 * because that method takes the failed action from the row itself.
 */
#include "threats/quarantineitem.h"

#include "core/useraccount.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QObject>

namespace {

// Kept in UTC: made by the thousand when a big quarantine is read, while
// only shown rows need the local time of their text.
QDateTime timeOf(quint64 secondsSinceEpoch)
{
    // Narrowing to 32 bits keeps the result between 1970 and 2106 whatever number arrives.
    return QDateTime::fromSecsSinceEpoch(qint64(quint32(secondsSinceEpoch)), Qt::UTC);
}

QString shortTimeText(const QDateTime& time)
{
    // A field that the entry lacked leaves its QDateTime invalid, which ends here as an empty
    // text.
    return time.isValid() ? QLocale::system().toString(time.toLocalTime(), QLocale::ShortFormat) : QString();
}

} // namespace

QuarantineItem::QuarantineItem()
    : m_action(ov::QENTRY_ACTION_DELETE)
{
}

QuarantineItem::QuarantineItem(const ov::QEntry& entry, QuarantineItem* parent)
    : GlobalItem(entry.report(), QString())
    , m_entryId(QByteArray::fromStdString(entry.entry_id()))
    , m_parent(parent)
{
    if (entry.has_quarantine_dir())
        m_userQuarantine = isUnderHome(QString::fromUtf8(QByteArray::fromStdString(entry.quarantine_dir())),
                                       QDir::homePath());
    const ov::FileStat& stat = entry.stat();
    if (stat.has_size())
        m_size = stat.size();
    if (entry.has_chunk_id())
        m_chunkId = QByteArray::fromStdString(entry.chunk_id());
    // Both ids must be set by now. An entry without a chunk id has its entry id alone as key.
    m_key = m_chunkId + m_entryId;
    if (entry.has_creation_time())
        m_isolationTime = timeOf(entry.creation_time());
    if (stat.has_ctime())
        m_changeTime = timeOf(stat.ctime());
    if (stat.has_mtime())
        m_modificationTime = timeOf(stat.mtime());
    if (stat.has_uid())
        m_uid = stat.uid();
    // Members copy ids, key, owner, size and quarantine type from this item as they are built, so
    // those fields have to be filled before this step.
    if (isArchive()) {
        // Members are named below the archive's file name, not its full path.
        for (const ov::ScanReport& member : entry.report().item())
            addChild(this, member, name());
    }
    // The children exist now, so these calls reach them too. The history is read last: its newest
    // result may turn the row to Failed, which a later setState(Idle) would wipe out.
    setState(Idle);
    setAction(ov::QENTRY_ACTION_RESCAN);
    updateFromEntry(entry);
}

QuarantineItem::QuarantineItem(const ov::ScanReport& report, const QString& parentPath, QuarantineItem* parent)
    : GlobalItem(report, parentPath)
    , m_parent(parent)
{
    // Without a parent the member keeps the defaults of the class: empty key, size 0, state Idle.
    if (!parent)
        return;
    m_entryId = parent->m_entryId;
    m_chunkId = parent->m_chunkId;
    m_key = parent->m_key;
    m_userQuarantine = parent->m_userQuarantine;
    m_uid = parent->m_uid;
    m_action = parent->m_action;
    m_size = parent->m_size;
    setState(parent->m_state);
    if (parent->m_lastOperation)
        setLastOperation(*parent->m_lastOperation);
}

QuarantineItem::~QuarantineItem()
{
    qDeleteAll(m_children);
}

// Works depth first: a nested archive is filled before it is decided whether it stays. With a
// clean file and an inner archive holding one infected file, the clean file is deleted and the
// inner archive is kept with its single child.
void QuarantineItem::addChild(QuarantineItem* parent, const ov::ScanReport& report, const QString& parentPath)
{
    auto* member = new QuarantineItem(report, parentPath, parent);
    bool keep = false;
    if (member->isArchive()) {
        for (const ov::ScanReport& sub : report.item())
            addChild(member, sub, member->name());
        // For an archive only surviving members count, not viruses reported on the archive itself.
        keep = !member->m_children.isEmpty();
    } else {
        keep = !member->viruses().isEmpty();
    }
    // Ownership passes to the parent's list here, whose destructor frees it; a rejected member has
    // no other owner.
    if (keep)
        parent->m_children.append(member);
    else
        delete member;
}

QString QuarantineItem::busyText(int action)
{
    switch (action) {
    case ov::QENTRY_ACTION_DELETE:
        return QObject::tr("Deleting…");
    case ov::QENTRY_ACTION_RESTORE:
        return QObject::tr("Restoring…");
    case ov::QENTRY_ACTION_CURE:
        return QObject::tr("Rescanning…");
    default:
        return QStringLiteral("…");
    }
}

QString QuarantineItem::failureText(int action)
{
    switch (action) {
    case ov::QENTRY_ACTION_DELETE:
        return QObject::tr("Deleting failed");
    case ov::QENTRY_ACTION_RESTORE:
        return QObject::tr("Restoring failed");
    default:
        return QStringLiteral("Unknown action failed");
    }
}

bool QuarantineItem::isUnderHome(const QString& dir, const QString& home)
{
    // A prefix of the name is not enough: /home/al is not /home/alice.
    if (dir.isEmpty() || home.isEmpty())
        return false;
    if (dir == home)
        return true;
    // The added slash makes the match end at a directory name: "/home/al" becomes "/home/al/",
    // which "/home/al/q" starts with. A home of "/" is left alone, since "//" would match no
    // ordinary path.
    const QString below = home.endsWith(QLatin1Char('/')) ? home : home + QLatin1Char('/');
    return dir.startsWith(below);
}

QString QuarantineItem::actionColumnText() const
{
    switch (m_state) {
    case Idle:
        return QObject::tr("Delete");
    case Busy:
        return busyText(m_action);
    case Failed:
        // Failed can be set without any recorded operation, and then there is no action to name.
        return m_lastOperation ? failureText(m_lastOperation->action()) : QString();
    default:
        return QString();
    }
}

QString QuarantineItem::threatText() const
{
    if (m_state == Busy && m_action == ov::QENTRY_ACTION_CURE)
        return QString();
    // Tested before the name is returned, because the scan report still holds the threat found
    // earlier, even after a rescan that found nothing.
    if (isNotThreat())
        return QObject::tr("Not a threat");
    return threatName();
}

bool QuarantineItem::isNotThreat() const
{
    return m_lastOperation && m_lastOperation->action() == ov::QENTRY_ACTION_CURE
           && m_lastOperation->result() == ov::EC_OK;
}

QString QuarantineItem::ownerText() const
{
    // The login name comes as bytes in the system's file name encoding, hence decodeName().
    if (const auto account = orv::lookupUserAccount(uid_t(m_uid)))
        return QFile::decodeName(account->name);
    return QStringLiteral("%1 (UID %2)").arg(QObject::tr("unknown")).arg(m_uid);
}

QString QuarantineItem::isolationTimeText() const
{
    return shortTimeText(m_isolationTime);
}

QString QuarantineItem::modificationTimeText() const
{
    return shortTimeText(m_modificationTime);
}

QString QuarantineItem::changeTimeText() const
{
    return shortTimeText(m_changeTime);
}

int QuarantineItem::rowInParent() const
{
    // The cast only satisfies indexOf(), which takes the list's non-const pointer type; nothing is
    // changed. The search is linear in the number of siblings.
    return m_parent ? m_parent->m_children.indexOf(const_cast<QuarantineItem*>(this)) : -1;
}

void QuarantineItem::setState(int state)
{
    m_state = state;
    for (QuarantineItem* child : qAsConst(m_children))
        child->setState(state);
}

void QuarantineItem::setAction(int action)
{
    m_action = action;
    for (QuarantineItem* child : qAsConst(m_children))
        child->setAction(action);
}

void QuarantineItem::setLastOperation(const ov::QEntryOperation& op)
{
    // A rescan that failed leaves the last kept outcome as it was.
    if (op.action() == ov::QENTRY_ACTION_CURE && op.result() != ov::EC_OK)
        return;
    m_lastOperation = op;
    for (QuarantineItem* child : qAsConst(m_children))
        child->setLastOperation(op);
}

void QuarantineItem::updateFromEntry(const ov::QEntry& entry)
{
    // With no history there is nothing to judge by, so state and last operation stay as they are.
    if (entry.history_size() == 0)
        return;
    // Relies on the history being ordered from oldest to newest.
    const ov::QEntryOperation& newest = entry.history(entry.history_size() - 1);
    setLastOperation(newest);
    setState(newest.result() != ov::EC_OK ? Failed : Idle);
}

void QuarantineItem::onOperationFailed(int errorCode)
{
    if (m_action == ov::QENTRY_ACTION_CURE) {
        // A rescan that could not run: the entry is as it was.
        setState(Idle);
        return;
    }
    ov::QEntryOperation op;
    // The action is a plain int here, so a number the enum does not know is left out of the
    // message.
    if (ov::QEntryAction_IsValid(m_action))
        op.set_action(ov::QEntryAction(m_action));
    op.set_action_time(quint64(QDateTime::currentMSecsSinceEpoch()));
    if (ov::ErrorCode_IsValid(errorCode))
        op.set_result(ov::ErrorCode(errorCode));
    else
        op.set_result(ov::EC_UNEXPECTED_ERROR);
    // Rescans have returned above, so for a delete or a restore setLastOperation() keeps this
    // record, and actionColumnText() finds in it which action failed.
    setLastOperation(op);
    setState(Failed);
}
