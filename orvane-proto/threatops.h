#pragma once

#include "action.pb.h"

#include <optional>

namespace orv {

// The configured action that corresponds to a threat operation. The composite
// operations have no action of their own and map to cure.
ov::FileAction fileActionForThreatOp(ov::ThreatOp op);

// The threat operation that corresponds to a configured action.
ov::ThreatOp threatOpForFileAction(ov::FileAction action);

// How a choice for known viruses is stored in a component configuration: a
// composite operation takes two options, any other one only the first.
struct KnownVirusActions
{
    ov::FileAction onKnownVirus;
    std::optional<ov::FileAction> onIncurable;
};

KnownVirusActions knownVirusActionsForThreatOp(ov::ThreatOp op);

// The operation for known viruses that a stored pair of options stands for
// (pass the values as read, an unset field reading as its default).
ov::ThreatOp threatOpForKnownVirus(ov::FileAction onKnownVirus, ov::FileAction onIncurable);

} // namespace orv
