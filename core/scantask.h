#pragma once

#include "core/file.h"
#include "core/scanoptions.h"

#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

// What one scan looks at: its kind, the objects in the order they were
// chosen, and whether boot records and running processes are scanned too.
// Built on the heap by one of the builders below and shared read-only; every
// scan the program starts (scanner page, drops, command line, schedule)
// begins as one of these.
class ScanTask
{
    Q_GADGET

public:
    enum ScanType {
        ExpressScan = 0,   // system and user paths, boot records, processes
        FullScan = 1,      // everything from "/", boot records, processes
        CustomScan = 2,    // chosen paths and options, or given paths
        ScheduledScan = 3, // any scan the scheduler starts
        UnknownScan = 4,   // unset, or a name that is not recognised
    };
    Q_ENUM(ScanType)

    // "ExpressScan", "FullScan", "CustomScan", "ScheduledScan"; "UnknownScan"
    // for any other value. The names are stored in the settings and travel
    // as a scan request's comment.
    static QString scanTypeToString(ScanType type);
    // The type whose name is exactly `name` (case-sensitive); UnknownScan for
    // anything else, "UnknownScan" itself included.
    static ScanType scanTypeFromString(const QString& name);

    // The fixed system directories followed by the absolute entries of PATH,
    // each once, first occurrence kept. Nothing is checked on disk.
    static QStringList systemObjects();
    // The home directory, "/var/mail", "/tmp", "/var/tmp".
    static QStringList userObjects();
    // `files` with every symbolic link replaced by a File of its target (one
    // level: a link to a link gives the inner link); the rest unchanged.
    static FileList resolveSymLinks(const FileList& files);

    // System then user paths, with boot records and processes.
    static QSharedPointer<ScanTask> expressScanTask();
    // "/" with boot records and processes.
    static QSharedPointer<ScanTask> fullScanTask();
    // The selected options in their order (boot, system paths, user paths,
    // processes), then the selected objects with their links resolved.
    static QSharedPointer<ScanTask> customScanTask(const ScanOptions& options, const ScanObjects& objects);
    // A custom scan of exactly these objects (links not resolved), without
    // boot records and processes: drops and command-line paths.
    static QSharedPointer<ScanTask> pathsScanTask(const FileList& files);
    // The scheduler's twins of the three builders: type ScheduledScan.
    static QSharedPointer<ScanTask> scheduledExpressScanTask();
    static QSharedPointer<ScanTask> scheduledFullScanTask();
    static QSharedPointer<ScanTask> scheduledCustomScanTask(const ScanOptions& options, const ScanObjects& objects);

    ScanType type = UnknownScan;
    FileList objects;           // each path becomes one included path of the request
    bool scanBoot = false;      // scan the boot records
    bool scanProcesses = false; // scan the running processes
};

Q_DECLARE_METATYPE(QSharedPointer<ScanTask>)
