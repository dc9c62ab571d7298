/*
 * Turns a due moment into at most one scan request. While the link state is unknown, a due call
 * only leaves a flag, and the first connect or disconnect report replays it through the same slot.
 * The checks there run in a fixed order: link state, central protection, connection, then the task
 * itself.
 */
#include "scan/model/schedulemanager.h"

#include "components/cxmodel.h"
#include "core/logging.h"
#include "core/scantask.h"
#include "scan/model/scanmodelmanager.h"
#include "scan/schedulemodel.h"

ScheduleManager::ScheduleManager(ScheduleModel* schedule, ScanModelManager* scans, const CXModel* cx,
                                 QObject* parent)
    : QObject(parent)
    , m_schedule(schedule)
    , m_scans(scans)
    , m_cx(cx)
{
}

void ScheduleManager::onCurTimeInSchedule()
{
    if (m_fileCheckStateUnknown) {
        qCDebug(lcSchedule) << "Scheduled scan waits for the file-check link";
        m_runPending = true;
        return;
    }
    // Cleared before the run, so later link reports do not repeat it. Several due moments during
    // the wait share this one flag and give one run.
    m_runPending = false;
    // Recorded first: whatever follows, this due moment has had its run.
    m_schedule->setLastScan(m_schedule->now());
    if (m_cx->centralProtectionOn()) {
        qCDebug(lcSchedule) << "Scheduled scan skipped: central protection is on";
        return;
    }
    if (!m_fileCheckConnected) {
        emit scheduleScanError();
        return;
    }
    const QSharedPointer<ScanTask> task = m_schedule->scheduledTask();
    if (task)
        m_scans->onNewScanRequest(task);
}

void ScheduleManager::onFileCheckConnected()
{
    m_fileCheckStateUnknown = false;
    m_fileCheckConnected = true;
    if (m_runPending)
        onCurTimeInSchedule();
}

void ScheduleManager::onFileCheckDisconnected()
{
    m_fileCheckStateUnknown = false;
    m_fileCheckConnected = false;
    if (m_runPending)
        onCurTimeInSchedule();
}
