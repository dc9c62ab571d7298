#pragma once

#include <QMetaType>

// What happened to a detected threat: one event of its history, as the
// threat database records it and as the threat signals carry it.
enum ThreatEventType {
    ThreatDetected = 1, // detected and reported; no action taken
    ThreatCured = 2,
    ThreatQuarantined = 3, // moved to quarantine
    ThreatDeleted = 4,
    ThreatIgnored = 5,
    ThreatOtherEvent = 6,
};

Q_DECLARE_METATYPE(ThreatEventType)
