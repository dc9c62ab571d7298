#include "core/scantask.h"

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

QSharedPointer<ScanTask> ScanTask::pathsScanTask(const FileList& files)
{
    auto task = QSharedPointer<ScanTask>::create();
    task->type = CustomScan;
    task->objects = files;
    return task;
}
