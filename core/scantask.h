#pragma once

#include <QString>

// One scan of the scanner; for now only its kinds and their texts.
class ScanTask
{
public:
    enum ScanType {
        ExpressScan = 0,
        FullScan = 1,
        CustomScan = 2,
        ScheduledScan = 3,
        UnknownScan = 4,
    };

    // "ExpressScan", "FullScan", ...; "UnknownScan" for any other value.
    static QString scanTypeToString(ScanType type);
};
