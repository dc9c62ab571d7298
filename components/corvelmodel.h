#pragma once

#include "application.pb.h"
#include "error.pb.h"

#include <QObject>
#include <QSet>

// The program's picture of the file monitor: one state number worked out from
// the monitor's latest status report and the configured start flag, the
// error of the last start or stop request, the scan rate and two threat
// counters. It turns the user's start and stop wishes into request signals;
// the inventory connects those to the configuration-daemon link and feeds
// the slots. Plain QObject on the GUI thread, no timers, nothing sent itself.
class CorvelModel : public QObject
{
    Q_OBJECT

public:
    // The state numbers; the pages and the home tile compare state() with them.
    enum State {
        Running = 0,
        Stopped = 1,
        Error = 2,
        Starting = 3,
        Stopping = 4,
    };

    explicit CorvelModel(QObject* parent = nullptr);

    // The current state number (Stopped until the first input).
    int state() const { return m_state; }
    // The error to show in state Error: the last request's code, else the
    // report's exit code, else EC_OK.
    ov::ErrorCode lastError() const;
    // Files scanned per second over the last minute; negative: no figure.
    double loadAverage() const { return m_loadAverage; }
    // Threats the file monitor detected (distinct ids since the last reset).
    int threatsCount() const { return m_detected.size(); }
    // Successful neutralisations reported for those threats.
    int neutralizedCount() const { return m_neutralized; }
    // The configured start flag as the configuration cache last gave it.
    bool startFlag() const { return m_start; }

    // Takes the configured start flag and recomputes the state.
    void setStart(bool start);
    // Emits onRequest() (on) or offRequest() (off); the state is not touched.
    void requestSwitch(bool on);
    // Back to the state after construction, for a lost daemon: counters and
    // rate cleared silently, state Stopped (stateChanged when it was not),
    // then the start flag and the report forgotten.
    void reset();

    // The state that a start flag and a status report give.
    static int computeState(bool start, const ov::AppInfo& report);

signals:
    // The state number changed.
    void stateChanged();
    // A start or stop answer arrived, whether or not the state moved, so that
    // pages re-enable what a click disabled.
    void requestAnswered();
    // A scan rate arrived (also when unchanged).
    void loadAverageChanged(double speed);
    // The threat counters changed or were reset.
    void threatsCountersChanged(int threats, int neutralized);
    // The user asked to start the file monitor.
    void onRequest();
    // The user asked to stop the file monitor.
    void offRequest();

public slots:
    // The file monitor's status report; replaces the previous one whole.
    void appInfoReceived(const ov::AppInfo& info);
    // The answer to a start request; a failure puts the model in state Error.
    void startResponse(ov::ErrorCode code);
    // The answer to a stop request; a failure gives Error, an exited monitor
    // then Stopped.
    void stopResponse(ov::ErrorCode code);
    // Both threat counters to 0, announced.
    void resetCounters();
    // A threat the file monitor detected; a known id changes nothing.
    void onThreatDetected(qlonglong threatId);
    // A neutralisation report; counts only EC_OK for a detected id.
    void onThreatNeutralized(qlonglong threatId, ov::ErrorCode ec);
    // The file monitor's scan rate; negative for no figure.
    void onLoadAverageReceived(double loadAverage);

private:
    void setState(int state);

    int m_neutralized = 0;
    QSet<qlonglong> m_detected;
    double m_loadAverage = -1.0;
    bool m_start = false;
    ov::AppInfo m_report;
    ov::ErrorCode m_requestError = ov::EC_OK;
    int m_state = Stopped;
};
