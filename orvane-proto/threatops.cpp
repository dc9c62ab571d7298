/*
 * Translates between threat operations and configured file actions, as single values and as the
 * pair of options stored for known viruses. The single mapping loses detail: CURE_OR_DELETE
 * becomes CURE, which maps back to plain CURE. The pair functions keep the second step and use the
 * single mappings for everything else.
 */
#include "orvane-proto/threatops.h"

namespace orv {

ov::FileAction fileActionForThreatOp(ov::ThreatOp op)
{
    // Without a default label, a compiler that checks switches can point out an enumerator added
    // later.
    switch (op) {
    case ov::THREAT_OP_CURE:
    case ov::THREAT_OP_CURE_OR_QUARANTINE:
    case ov::THREAT_OP_CURE_OR_DELETE:
        return ov::FILE_ACTION_CURE;
    case ov::THREAT_OP_QUARANTINE:
        return ov::FILE_ACTION_QUARANTINE;
    case ov::THREAT_OP_DELETE:
        return ov::FILE_ACTION_DELETE;
    case ov::THREAT_OP_REPORT:
        return ov::FILE_ACTION_REPORT;
    case ov::THREAT_OP_IGNORE:
        return ov::FILE_ACTION_IGNORE;
    }
    // Not a declared value: touch nothing.
    return ov::FILE_ACTION_REPORT;
}

ov::ThreatOp threatOpForFileAction(ov::FileAction action)
{
    switch (action) {
    case ov::FILE_ACTION_CURE:
        return ov::THREAT_OP_CURE;
    case ov::FILE_ACTION_QUARANTINE:
        return ov::THREAT_OP_QUARANTINE;
    case ov::FILE_ACTION_DELETE:
        return ov::THREAT_OP_DELETE;
    case ov::FILE_ACTION_REPORT:
        return ov::THREAT_OP_REPORT;
    case ov::FILE_ACTION_IGNORE:
        return ov::THREAT_OP_IGNORE;
    }
    // An undeclared value falls back to reporting, as in the opposite direction.
    return ov::THREAT_OP_REPORT;
}

KnownVirusActions knownVirusActionsForThreatOp(ov::ThreatOp op)
{
    switch (op) {
    case ov::THREAT_OP_CURE_OR_QUARANTINE:
        return {ov::FILE_ACTION_CURE, ov::FILE_ACTION_QUARANTINE};
    case ov::THREAT_OP_CURE_OR_DELETE:
        return {ov::FILE_ACTION_CURE, ov::FILE_ACTION_DELETE};
    default:
        // No second option: the caller gets an empty `onIncurable`, not a default action.
        return {fileActionForThreatOp(op), std::nullopt};
    }
}

ov::ThreatOp threatOpForKnownVirus(ov::FileAction onKnownVirus, ov::FileAction onIncurable)
{
    // The second option counts only after a cure: (QUARANTINE, DELETE) gives QUARANTINE, and
    // (CURE, REPORT) gives plain CURE.
    if (onKnownVirus == ov::FILE_ACTION_CURE) {
        if (onIncurable == ov::FILE_ACTION_QUARANTINE)
            return ov::THREAT_OP_CURE_OR_QUARANTINE;
        if (onIncurable == ov::FILE_ACTION_DELETE)
            return ov::THREAT_OP_CURE_OR_DELETE;
    }
    return threatOpForFileAction(onKnownVirus);
}

} // namespace orv
