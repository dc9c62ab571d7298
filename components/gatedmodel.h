#pragma once

#include "application.pb.h"
#include "error.pb.h"

#include <QByteArray>
#include <QObject>

// The program's picture of the web monitor, which is the traffic checker
// (GateD) and the firewall that diverts connections to it: one state number
// worked out from the latest status report of each and from the firewall's
// divert switches, the error of the last start or stop request, the counts
// of checked requests and blocked objects, the scan rate, and the relay of
// the traffic-checking certificate. Start and stop wishes leave as request
// signals that the inventory connects to the configuration-daemon link.
// Plain QObject on the GUI thread.
class GateDModel : public QObject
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
        // The firewall diverts input or forwarded traffic by a server's or a
        // hand-made configuration.
        CustomSettings = 5,
    };

    explicit GateDModel(QObject* parent = nullptr);

    // The current state number (Stopped until the first input).
    int state() const { return m_state; }
    // Requests checked since the daemon connected (the traffic checker's and
    // the mail daemon's reports added up, 64 bits so long sessions cannot
    // wrap).
    quint64 checkedCount() const { return m_checked; }
    // Network objects blocked since the daemon connected.
    quint64 blockedCount() const { return m_blocked; }
    // Files scanned per second over the last minute; negative: no figure.
    double loadAverage() const { return m_loadAverage; }
    // The code of the last start or stop answer (EC_OK unless in Error).
    ov::ErrorCode lastRequestError() const { return m_requestError; }
    // The error to show in state Error: the request's, either report's exit
    // code, the firewall's view of the checker, then the checker's own parts.
    ov::ErrorCode errorCode() const;
    // Manual (custom) divert mode as the firewall configuration last gave it.
    bool isManual() const { return m_manual; }
    // The firewall's output divert switch as last given.
    bool outputDivertEnabled() const { return m_outputDivert; }

    // Adds to the blocked count and announces it (also for 0).
    void addBlocked(quint64 count);
    // Takes the output divert switch and recomputes the state.
    void setOutputDivertEnable(bool enable);
    // Takes the manual (input or forward divert) flag and recomputes the state.
    void setManualState(bool manual);
    // Emits onRequest() (on) or offRequest() (off); the state is not touched.
    void requestSwitch(bool on);
    // Back to the state after construction, for a lost daemon: counters and
    // rate cleared silently, state Stopped (stateChanged when it was not),
    // then flags and reports forgotten.
    void reset();

    // The state that the flags and the two reports give.
    static int computeState(bool manual, bool outputDivert, const ov::AppInfo& firewall, const ov::AppInfo& gated);
    // The first failing part that the traffic checker reports, else EC_OK;
    // EC_UNKNOWN_STATE is not a failure.
    static ov::ErrorCode gatedError(const ov::AppInfo& gated);
    // The firewall's view of the traffic checker, EC_UNKNOWN_STATE as EC_OK.
    static ov::ErrorCode firewallError(const ov::AppInfo& firewall);

signals:
    // The state number changed.
    void stateChanged();
    // A start or stop answer arrived, whether or not the state moved, so that
    // pages re-enable what a click disabled.
    void requestAnswered();
    // A counter was added to (also by 0).
    void countersChanged();
    // A scan rate arrived (also when unchanged).
    void loadAverageChanged(double speed);
    // The answer to the certificate request, relayed unchanged.
    void certificateReceived(const QByteArray& certificate, ov::ErrorCode code);
    // The user asked to start the web monitor.
    void onRequest();
    // The user asked to stop the web monitor.
    void offRequest();

public slots:
    // The firewall's status report; replaces the previous one whole.
    void firewallInfoReceived(const ov::AppInfo& info);
    // The traffic checker's status report; replaces the previous one whole.
    void gatedInfoReceived(const ov::AppInfo& info);
    // The answer to a start request; a failure puts the model in state Error.
    void startResponse(ov::ErrorCode code);
    // The answer to a stop request; a failure gives Error, both components
    // exited then Stopped.
    void stopResponse(ov::ErrorCode code);
    // One more blocked object.
    void threatAdded();
    // Adds checked requests of one statistics report.
    void addCount(quint64 count);
    // The web monitor's scan rate; negative for no figure.
    void onLoadAverageReceived(double loadAverage);
    // Relays the certificate answer as certificateReceived.
    void onCertificateReceived(const QByteArray& certificate, ov::ErrorCode code);

private:
    void setState(int state);
    void recompute();

    quint64 m_checked = 0;
    quint64 m_blocked = 0;
    double m_loadAverage = -1.0;
    bool m_manual = false;
    bool m_outputDivert = false;
    ov::AppInfo m_firewallReport;
    ov::AppInfo m_gatedReport;
    ov::ErrorCode m_requestError = ov::EC_OK;
    int m_state = Stopped;
};
