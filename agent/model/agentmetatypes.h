#pragma once

#include "cxscan_comment.pb.h"
#include "error.pb.h"

#include <QMetaType>

// The schema enumerations that the agent's model signals carry, for queued
// connections, QVariant and signal spies. (ThreatEventType is core's.)
Q_DECLARE_METATYPE(ov::ErrorCode)
Q_DECLARE_METATYPE(ov::CxscanType)
