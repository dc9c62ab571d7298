#pragma once

#include <QObject>

class CXModel;
class ScanModelManager;
class ScheduleModel;

// Runs the scheduled scan when the schedule model finds one due: it records
// the run, and unless central protection is on (the server then schedules
// the station's scans) hands the scheduled task to the scan model manager, or
// reports that the scanner is not available. A run that falls due before the
// file-check link has reported its state once waits for that report, so that
// a start-up catch-up is neither refused nor lost while the link is still
// connecting.
class ScheduleManager : public QObject
{
    Q_OBJECT
public:
    // None of the three is owned; all must outlive the manager.
    ScheduleManager(ScheduleModel* schedule, ScanModelManager* scans, const CXModel* cx,
                    QObject* parent = nullptr);

    bool isRunPending() const { return m_runPending; }

public slots:
    void onCurTimeInSchedule();
    void onFileCheckConnected();
    void onFileCheckDisconnected();

signals:
    // A due run found the file-check link down.
    void scheduleScanError();

private:
    ScheduleModel* const m_schedule;
    ScanModelManager* const m_scans;
    const CXModel* const m_cx;
    bool m_fileCheckConnected = false;
    bool m_fileCheckStateUnknown = true;
    bool m_runPending = false;
};
