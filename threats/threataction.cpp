/*
 * Gives display texts for threat categories, threat operations and file actions, lists the
 * operations a user may choose for a category, and converts between the two kinds of action. Each
 * text method owns a constant table that is built on its first call and read through lookUp(). The
 * texts are translated at that moment, so the translator has to be installed before the first
 * call, and a later change of language does not reach a table already built.
 */
#include "threats/threataction.h"

#include "orvane-proto/threatops.h"

#include <QHash>

namespace {

using Table = QHash<int, QString>;

// A key that is not in the table gives an empty string, so a new enum value shows as blank until
// it is added to every table that needs it.
QString lookUp(const Table& table, int key)
{
    // value() never inserts: the tables are shared by every thread.
    return table.value(key);
}

} // namespace

QString ThreatAction::categoryText(ov::VirusType category)
{
    static const Table table = {
        {ov::SE_KNOWN_VIRUS, tr("Infected objects")},
        {ov::SE_VIRUS_MODIFICATION, tr("Incurable objects")},
        {ov::SE_UNKNOWN_VIRUS, tr("Suspicious objects")},
        {ov::SE_ADWARE, tr("Adware")},
        {ov::SE_DIALER, tr("Dialers")},
        {ov::SE_JOKE, tr("Jokes")},
        {ov::SE_RISKWARE, tr("Riskware")},
        {ov::SE_HACKTOOL, tr("Hacktools")},
    };
    return lookUp(table, category);
}

QString ThreatAction::threatOpText(ov::ThreatOp op)
{
    static const Table table = {
        {ov::THREAT_OP_CURE, tr("Cure")},
        {ov::THREAT_OP_CURE_OR_QUARANTINE, tr("Cure; if incurable, quarantine")},
        {ov::THREAT_OP_CURE_OR_DELETE, tr("Cure; if incurable, delete")},
        {ov::THREAT_OP_QUARANTINE, tr("Quarantine")},
        {ov::THREAT_OP_DELETE, tr("Delete")},
        {ov::THREAT_OP_REPORT, tr("Report")},
        {ov::THREAT_OP_IGNORE, tr("Ignore")},
    };
    return lookUp(table, op);
}

// The three cure operations share one label here, so the short text cannot be turned back into an
// operation. Reporting reads "No action", where threatOpText() says "Report".
QString ThreatAction::threatOpShortText(ov::ThreatOp op)
{
    static const Table table = {
        {ov::THREAT_OP_CURE, tr("Cure")},
        {ov::THREAT_OP_CURE_OR_QUARANTINE, tr("Cure")},
        {ov::THREAT_OP_CURE_OR_DELETE, tr("Cure")},
        {ov::THREAT_OP_QUARANTINE, tr("Quarantine")},
        {ov::THREAT_OP_DELETE, tr("Delete")},
        {ov::THREAT_OP_REPORT, tr("No action")},
        {ov::THREAT_OP_IGNORE, tr("Ignore")},
    };
    return lookUp(table, op);
}

QString ThreatAction::fileActionText(ov::FileAction action)
{
    static const Table table = {
        {ov::FILE_ACTION_CURE, tr("Cure")},
        {ov::FILE_ACTION_QUARANTINE, tr("Quarantine")},
        {ov::FILE_ACTION_DELETE, tr("Delete")},
        {ov::FILE_ACTION_REPORT, tr("Report")},
        {ov::FILE_ACTION_IGNORE, tr("Ignore")},
    };
    return lookUp(table, action);
}

// Same keys as fileActionText() and fileActionProgressText(); a new file action needs a row in all
// three.
QString ThreatAction::fileActionPastText(ov::FileAction action)
{
    static const Table table = {
        {ov::FILE_ACTION_CURE, tr("Cured")},
        {ov::FILE_ACTION_QUARANTINE, tr("Quarantined")},
        {ov::FILE_ACTION_DELETE, tr("Deleted")},
        {ov::FILE_ACTION_REPORT, tr("Reported")},
        {ov::FILE_ACTION_IGNORE, tr("Ignored")},
    };
    return lookUp(table, action);
}

QString ThreatAction::fileActionProgressText(ov::FileAction action)
{
    // A deletion moves the file away first, and says so.
    static const Table table = {
        {ov::FILE_ACTION_CURE, tr("Curing…")},
        {ov::FILE_ACTION_QUARANTINE, tr("Moving…")},
        {ov::FILE_ACTION_DELETE, tr("Moving…")},
        {ov::FILE_ACTION_REPORT, tr("Reporting…")},
        {ov::FILE_ACTION_IGNORE, tr("Ignoring…")},
    };
    return lookUp(table, action);
}

// Returns a reference to one of two static lists, which stays valid while the program runs. Plain
// cure and ignore are in neither list.
const QList<ov::ThreatOp>& ThreatAction::allowedThreatOps(ov::VirusType category)
{
    static const QList<ov::ThreatOp> curable = {ov::THREAT_OP_CURE_OR_QUARANTINE, ov::THREAT_OP_CURE_OR_DELETE,
                                                ov::THREAT_OP_QUARANTINE, ov::THREAT_OP_DELETE};
    static const QList<ov::ThreatOp> others = {ov::THREAT_OP_QUARANTINE, ov::THREAT_OP_DELETE,
                                               ov::THREAT_OP_REPORT};
    const bool infected = category == ov::SE_KNOWN_VIRUS || category == ov::SE_VIRUS_MODIFICATION;
    // Any category outside the two infected ones, including a value unknown here, gets the list
    // without cure but with report.
    return infected ? curable : others;
}

ov::FileAction ThreatAction::toFileAction(ov::ThreatOp op)
{
    return orv::fileActionForThreatOp(op);
}

ov::ThreatOp ThreatAction::toThreatOp(ov::FileAction action)
{
    return orv::threatOpForFileAction(action);
}

// Joins a first action and the one to take if it fails into a single operation. Cure with delete
// gives THREAT_OP_CURE_OR_DELETE. Delete wins whatever the fallback is. Any other pair ends as
// quarantine: cure with report, for example, or report with delete.
ov::ThreatOp ThreatAction::combinedThreatOp(ov::FileAction action, ov::FileAction fallback)
{
    if (action == ov::FILE_ACTION_DELETE)
        return ov::THREAT_OP_DELETE;
    if (action == ov::FILE_ACTION_CURE && fallback == ov::FILE_ACTION_QUARANTINE)
        return ov::THREAT_OP_CURE_OR_QUARANTINE;
    if (action == ov::FILE_ACTION_CURE && fallback == ov::FILE_ACTION_DELETE)
        return ov::THREAT_OP_CURE_OR_DELETE;
    // Always one of the operations offered for infected objects.
    return ov::THREAT_OP_QUARANTINE;
}

// Has to run before these types travel through a queued signal, since Qt copies such arguments by
// their registered type. The names carry the namespace so that they match signatures written with
// "ov::".
void ThreatAction::registerMetaTypes()
{
    qRegisterMetaType<ov::ThreatOp>("ov::ThreatOp");
    qRegisterMetaType<ov::FileAction>("ov::FileAction");
}
