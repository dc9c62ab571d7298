#pragma once

#include "components/monitormodel.h"

#include "application.pb.h"
#include "error.pb.h"

#include <QSet>

// The program's picture of the file monitor: its state worked out from the
// monitor's latest status report and the configured start flag, the error
// of the last start or stop request, the scan rate and two threat counters
// (threats the monitor detected, and how many of them were neutralised).
// The inventory feeds the slots and sends the request signals.
class CorvelModel : public MonitorModel
{
    Q_OBJECT

public:
    explicit CorvelModel(QObject* parent = nullptr);

    // The error to show in state Error: the last request's code, else the
    // report's exit code, else EC_OK.
    ov::ErrorCode lastError() const;
    // Threats the file monitor detected (distinct ids since the last reset).
    int threatsCount() const { return m_detected.size(); }
    // Successful neutralisations reported for those threats.
    int neutralizedCount() const { return m_neutralized; }
    // The configured start flag as the configuration cache last gave it.
    bool startFlag() const { return m_start; }

    // Takes the configured start flag and recomputes the state.
    void setStart(bool start);
    // For a lost daemon: counters and rate cleared silently, state Stopped
    // (stateChanged when it was not), then the start flag and the report
    // forgotten.
    void reset();

    // The state that a start flag and a status report give.
    static int computeState(bool start, const ov::AppInfo& report);

signals:
    // The threat counters changed or were reset.
    void threatsCountersChanged(int threats, int neutralized);

public slots:
    // The file monitor's status report; replaces the previous one whole.
    void appInfoReceived(const ov::AppInfo& info);
    // Both threat counters to 0, announced.
    void resetCounters();
    // A threat the file monitor detected; a known id changes nothing.
    void onThreatDetected(qlonglong threatId);
    // A neutralisation report; counts only EC_OK for a detected id.
    void onThreatNeutralized(qlonglong threatId, ov::ErrorCode ec);

protected:
    bool hasExited() const override;

private:
    int m_neutralized = 0;
    QSet<qlonglong> m_detected;
    bool m_start = false;
    ov::AppInfo m_report;
};
