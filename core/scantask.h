#pragma once

#include "core/file.h"

#include <QMetaType>
#include <QSharedPointer>
#include <QString>

// What one scan looks at: its kind, the objects in the order they were
// chosen, and whether boot records and running processes are scanned too.
// Built on the heap by a builder and shared read-only.
class ScanTask
{
    Q_GADGET

public:
    enum ScanType {
        ExpressScan = 0,
        FullScan = 1,
        CustomScan = 2,
        ScheduledScan = 3,
        UnknownScan = 4,
    };
    Q_ENUM(ScanType)

    // "ExpressScan", "FullScan", ...; "UnknownScan" for any other value.
    static QString scanTypeToString(ScanType type);

    // A custom scan of exactly these objects (links not resolved), without
    // boot records and processes.
    static QSharedPointer<ScanTask> pathsScanTask(const FileList& files);

    ScanType type = UnknownScan;
    FileList objects;
    bool scanBoot = false;
    bool scanProcesses = false;
};

Q_DECLARE_METATYPE(QSharedPointer<ScanTask>)
