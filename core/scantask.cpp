/*
 * Assembles scan tasks from fixed directories, the environment and the user's choices, and
 * converts scan types to and from their names. Each builder ends in newTask, directly or through
 * customTask; a scheduled builder differs from its twin only in the type it passes. PATH, the home
 * directory and links are read while a task is built, so later changes to them do not reach it.
 */
#include "core/scantask.h"

#include <QDir>

#include <climits>
#include <cstddef>

#include <unistd.h>

namespace {

// One flag sets both scanBoot and scanProcesses: express and full scans want the two, given paths
// neither. customTask passes false and switches each on by its own option.
QSharedPointer<ScanTask> newTask(ScanTask::ScanType type, FileList objects, bool bootAndProcesses)
{
    auto task = QSharedPointer<ScanTask>::create();
    task->type = type;
    task->objects = std::move(objects);
    task->scanBoot = bootAndProcesses;
    task->scanProcesses = bootAndProcesses;
    return task;
}

QSharedPointer<ScanTask> customTask(ScanTask::ScanType type, const ScanOptions& options, const ScanObjects& objects)
{
    auto task = newTask(type, FileList(), false);
    for (const auto& option : options) {
        if (!option.second)
            continue;
        // Without a default label, a compiler that checks enum switches can point out a new option
        // that is not handled here.
        switch (option.first) {
        case ScanBoot:
            task->scanBoot = true;
            break;
        case ScanSystemFiles:
            task->objects += fileListFromPaths(ScanTask::systemObjects());
            break;
        case ScanUserFiles:
            task->objects += fileListFromPaths(ScanTask::userObjects());
            break;
        case ScanRunningProcesses:
            task->scanProcesses = true;
            break;
        }
    }
    FileList chosen;
    for (const auto& object : objects) {
        if (object.second)
            chosen.append(object.first);
    }
    // Only the objects the user picked have their links resolved; the system and user directories
    // above go in under their listed names. Nothing removes repeats between the two groups.
    task->objects += ScanTask::resolveSymLinks(chosen);
    return task;
}

FileList expressObjects()
{
    // systemObjects() drops its own repeats, but not those across the two lists: a PATH that holds
    // "/tmp" puts it into the joined list twice.
    return fileListFromPaths(ScanTask::systemObjects() + ScanTask::userObjects());
}

FileList rootObject()
{
    return fileListFromPaths({QStringLiteral("/")});
}

} // namespace

QString ScanTask::scanTypeToString(ScanType type)
{
    switch (type) {
    case ExpressScan:
        return QStringLiteral("ExpressScan");
    case FullScan:
        return QStringLiteral("FullScan");
    case CustomScan:
        return QStringLiteral("CustomScan");
    case ScheduledScan:
        return QStringLiteral("ScheduledScan");
    case UnknownScan:
        break;
    }
    return QStringLiteral("UnknownScan");
}

ScanTask::ScanType ScanTask::scanTypeFromString(const QString& name)
{
    // A new scan type has to be added to this list too, or its stored name would read back as
    // UnknownScan.
    for (ScanType type : {ExpressScan, FullScan, CustomScan, ScheduledScan}) {
        if (name == scanTypeToString(type))
            return type;
    }
    return UnknownScan;
}

QStringList ScanTask::systemObjects()
{
    QStringList paths = {
        QStringLiteral("/bin"),           QStringLiteral("/sbin"),           QStringLiteral("/usr/bin"),
        QStringLiteral("/usr/sbin"),      QStringLiteral("/usr/local/bin"),  QStringLiteral("/usr/local/sbin"),
        QStringLiteral("/lib"),           QStringLiteral("/usr/lib"),        QStringLiteral("/usr/local/lib"),
        QStringLiteral("/opt"),           QStringLiteral("/boot"),           QStringLiteral("/lib32"),
        QStringLiteral("/lib64"),         QStringLiteral("/usr/lib32"),      QStringLiteral("/usr/lib64"),
        QStringLiteral("/usr/local/lib32"), QStringLiteral("/usr/local/lib64"),
    };
    // Relative and empty entries of PATH name nothing a daemon could scan.
    const QStringList entries = qEnvironmentVariable("PATH").split(QLatin1Char(':'));
    for (const QString& entry : entries) {
        if (entry.startsWith(QLatin1Char('/')))
            paths.append(entry);
    }
    // PATH usually names some of the fixed directories again. The comparison is by text:
    // "/usr/bin" and "/usr/bin/" both stay.
    paths.removeDuplicates();
    return paths;
}

QStringList ScanTask::userObjects()
{
    // With HOME unset, Qt gives "/" as the home directory.
    return {QDir(QDir::homePath()).absolutePath(), QStringLiteral("/var/mail"), QStringLiteral("/tmp"),
            QStringLiteral("/var/tmp")};
}

FileList ScanTask::resolveSymLinks(const FileList& files)
{
    FileList resolved;
    resolved.reserve(files.size());
    for (const File& file : files) {
        // The link read on its own bytes, not through QString, which would
        // lose a name (the link's or its target's) that is not UTF-8.
        const QByteArray path = QByteArray::fromStdString(file.path);
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        // readlink adds no terminating zero and cuts a long target without an error. A result that
        // fills the buffer may therefore be incomplete, and the check below keeps the original
        // file for it, as for a failure (-1).
        const ssize_t size = ::readlink(path.constData(), target.data(), std::size_t(target.size()));
        // Not a link (EINVAL), or one no path could follow: as it is.
        if (size <= 0 || size >= target.size()) {
            resolved.append(file);
            continue;
        }
        target.truncate(int(size));
        // Read once, not walked along a chain; a relative target lies in the
        // link's folder, by the path the link was reached through.
        if (!target.startsWith('/')) {
            // For a link "/home/u/docs" to "../data", the part up to and including the last slash
            // is "/home/u/", and the joined target is "/home/u/../data" before its dot parts are
            // dealt with.
            const QByteArray absolute = absolutePathBytes(path);
            target.prepend(absolute.left(absolute.lastIndexOf('/') + 1));
        }
        resolved.append(File::atPath(withoutDotParts(target)));
    }
    return resolved;
}

QSharedPointer<ScanTask> ScanTask::expressScanTask()
{
    return newTask(ExpressScan, expressObjects(), true);
}

QSharedPointer<ScanTask> ScanTask::fullScanTask()
{
    // "/" already takes in the system and user paths, so they are not listed again.
    return newTask(FullScan, rootObject(), true);
}

QSharedPointer<ScanTask> ScanTask::customScanTask(const ScanOptions& options, const ScanObjects& objects)
{
    return customTask(CustomScan, options, objects);
}

QSharedPointer<ScanTask> ScanTask::pathsScanTask(const FileList& files)
{
    return newTask(CustomScan, files, false);
}

// The type says only that the scheduler started the scan; whether it is express, full or custom
// shows in the objects and flags alone.
QSharedPointer<ScanTask> ScanTask::scheduledExpressScanTask()
{
    return newTask(ScheduledScan, expressObjects(), true);
}

QSharedPointer<ScanTask> ScanTask::scheduledFullScanTask()
{
    return newTask(ScheduledScan, rootObject(), true);
}

QSharedPointer<ScanTask> ScanTask::scheduledCustomScanTask(const ScanOptions& options, const ScanObjects& objects)
{
    return customTask(ScheduledScan, options, objects);
}
