/*
 * Builds the tree of items for one detected threat and answers what a view asks about it. The
 * database constructor stores both history records in a fresh info record, lets the latest one set
 * the state, then walks an archive's report recursively and keeps the infected members. Members
 * take over their parent's info record, so an operation or state set on one shows on the whole
 * tree. The texts and permissions below are worked out at each call from that record and the
 * scanned object.
 */
#include "threats/threatitem.h"

#include "threats/threataction.h"

#include <QCoreApplication>
#include <QLocale>

ThreatItem::ThreatItem()
    : m_info(QSharedPointer<ThreatInfo>::create())
{
}

ThreatItem::ThreatItem(qlonglong threatId, const QString& owner, const ThreatHistoryRecord& detection,
                       const ThreatHistoryRecord& latest, ThreatItem* parent)
    : GlobalItem(detection.scanReport(), QString())
    , m_parent(parent)
    , m_info(QSharedPointer<ThreatInfo>::create())
{
    m_info->threatId = threatId;
    m_info->owner = owner;
    m_info->detection = detection;
    setLatestRecord(latest);
    if (isArchive()) {
        for (const ov::ScanReport& member : detection.scanReport().item())
            addChild(member, name());
    }
}

// A null parent gets an info record of its own, so m_info is never null here and the accessors can
// use it unchecked.
ThreatItem::ThreatItem(const ov::ScanReport& report, const QString& parentPath, ThreatItem* parent)
    : GlobalItem(report, parentPath)
    , m_parent(parent)
    , m_info(parent ? parent->m_info : QSharedPointer<ThreatInfo>::create())
{
}

ThreatItem::~ThreatItem() = default;

// The child is built before it is known to be wanted, since its members must be added first: an
// inner archive with only clean files ends up with no children and is dropped.
void ThreatItem::addChild(const ov::ScanReport& report, const QString& parentPath)
{
    auto child = QSharedPointer<ThreatItem>::create(report, parentPath, this);
    if (child->isArchive()) {
        for (const ov::ScanReport& member : report.item())
            child->addChild(member, child->name());
        // An archive is listed only for the infected members it holds.
        if (!child->m_children.isEmpty())
            m_children.append(child);
    } else if (!child->viruses().isEmpty()) {
        m_children.append(child);
    }
}

QString ThreatItem::detectionTimeText() const
{
    return QLocale::system().toString(m_info->detection.moment(), QLocale::ShortFormat);
}

quint64 ThreatItem::objectSize() const
{
    const ov::ScanReport& report = m_info->detection.scanReport();
    return report.has_size() ? report.size() : 0;
}

ov::FileAction ThreatItem::fileActionOfEvent(int event)
{
    switch (event) {
    case ThreatDetected:
        return ov::FILE_ACTION_REPORT;
    case ThreatCured:
        return ov::FILE_ACTION_CURE;
    case ThreatQuarantined:
        return ov::FILE_ACTION_QUARANTINE;
    case ThreatDeleted:
        return ov::FILE_ACTION_DELETE;
    case ThreatIgnored:
        return ov::FILE_ACTION_IGNORE;
    default:
        return ov::FileAction(0);
    }
}

ov::FileAction ThreatItem::lastFileAction() const
{
    return fileActionOfEvent(m_info->latest.event());
}

void ThreatItem::setLatestRecord(const ThreatHistoryRecord& record)
{
    m_info->latest = record;
    restoreState();
}

// The detection test comes first, so a detection gives Idle even with its neutralized flag set. A
// quarantine event whose flag is missing gives Failed.
void ThreatItem::restoreState()
{
    if (lastEventIsDetection())
        m_info->state = Idle;
    else if (isNeutralized())
        m_info->state = Neutralized;
    else
        m_info->state = Failed;
}

QString ThreatItem::originName() const
{
    // An origin missing from the record reads as APP_LINUX_GUI, so it shows as "Scanner", not as
    // an empty text.
    switch (origin()) {
    case ov::APP_SMB_CORVEL:
        return QCoreApplication::translate("QObject", "Corvel Guard for SMB");
    case ov::APP_LINUX_GUI:
        return QCoreApplication::translate("QObject", "Scanner");
    case ov::APP_LINUX_CORVEL:
        return QCoreApplication::translate("QObject", "Corvel Guard");
    case ov::APP_LINUX_NSS:
        return QCoreApplication::translate("QObject", "Corvel Guard for NSS");
    case ov::APP_COMMAND_LINE_TOOL:
        return QCoreApplication::translate("QObject", "Command line tool");
    case ov::APP_CXSCAN:
        return QCoreApplication::translate("QObject", "Central protection agent");
    default:
        return QString();
    }
}

// Each test only refuses, so their order is free and the refusals add up: a boot record with a
// virus modification is left with Report alone.
bool ThreatItem::isActionAllowed(ov::FileAction action) const
{
    if (isBoot() && (action == ov::FILE_ACTION_QUARANTINE || action == ov::FILE_ACTION_DELETE))
        return false;
    if ((isArchive() || m_parent) && action == ov::FILE_ACTION_CURE)
        return false;
    const int type = virusType();
    if ((type == ov::SE_KNOWN_VIRUS || type == ov::SE_VIRUS_MODIFICATION) && action == ov::FILE_ACTION_IGNORE)
        return false;
    if (type == ov::SE_VIRUS_MODIFICATION && action == ov::FILE_ACTION_CURE)
        return false;
    return true;
}

QString ThreatItem::lastActionText() const
{
    switch (m_info->state) {
    case Idle:
        return ThreatAction::threatOpShortText(m_info->op);
    case Busy:
        return ThreatAction::fileActionProgressText(m_info->pendingAction);
    case Failed:
        // Both values go into one arg() call, so a "%1" inside the error text is not taken for a
        // placeholder.
        return QCoreApplication::translate("QObject", "%1 (Failed - %2)")
            .arg(ThreatAction::fileActionText(lastFileAction()), lastErrorText());
    case Neutralized:
        return QCoreApplication::translate("QObject", "%1 (Success)")
            .arg(ThreatAction::fileActionText(lastFileAction()));
    default:
        return QString();
    }
}

namespace orv {

// Queued signals find their argument types by the name as written, so the aliases are registered
// under their own names; run this before such a signal is first used.
void registerThreatMetaTypes()
{
    ThreatAction::registerMetaTypes();
    qRegisterMetaType<ThreatItem>("ThreatItem");
    qRegisterMetaType<ThreatPtr>("ThreatPtr");
    qRegisterMetaType<ThreatsList>("ThreatsList");
}

} // namespace orv
