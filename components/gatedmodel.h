#pragma once

#include "components/monitormodel.h"

#include "application.pb.h"
#include "error.pb.h"

#include <QByteArray>

// The program's picture of the web monitor, which is the traffic checker
// (GateD) and the firewall that diverts connections to it: its state worked
// out from the latest status report of each and from the firewall's divert
// switches, the error of the last start or stop request, the counts of
// checked requests and blocked objects, the scan rate, and the relay of the
// traffic-checking certificate. The inventory feeds the slots and sends the
// request signals.
class GateDModel : public MonitorModel
{
    Q_OBJECT

public:
    // The web monitor's own state besides the shared ones: the firewall
    // diverts input or forwarded traffic by a server's or a hand-made
    // configuration.
    static constexpr int CustomSettings = 5;

    explicit GateDModel(QObject* parent = nullptr);

    // Requests checked since the daemon connected (the traffic checker's and
    // the mail daemon's reports added up, 64 bits so long sessions cannot
    // wrap).
    quint64 checkedCount() const { return m_checked; }
    // Network objects blocked since the daemon connected.
    quint64 blockedCount() const { return m_blocked; }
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
    // For a lost daemon: counters and rate cleared silently, state Stopped
    // (stateChanged when it was not), then flags and reports forgotten.
    void reset();

    // The state that the flags and the two reports give.
    static int computeState(bool manual, bool outputDivert, const ov::AppInfo& firewall, const ov::AppInfo& gated);
    // The first failing part that the traffic checker reports, else EC_OK;
    // EC_UNKNOWN_STATE is not a failure.
    static ov::ErrorCode gatedError(const ov::AppInfo& gated);
    // The firewall's view of the traffic checker, EC_UNKNOWN_STATE as EC_OK.
    static ov::ErrorCode firewallError(const ov::AppInfo& firewall);

signals:
    // A counter was added to (also by 0).
    void countersChanged();
    // The answer to the certificate request, relayed unchanged.
    void certificateReceived(const QByteArray& certificate, ov::ErrorCode code);

public slots:
    // The firewall's status report; replaces the previous one whole.
    void firewallInfoReceived(const ov::AppInfo& info);
    // The traffic checker's status report; replaces the previous one whole.
    void gatedInfoReceived(const ov::AppInfo& info);
    // One more blocked object.
    void threatAdded();
    // Adds checked requests of one statistics report.
    void addCount(quint64 count);
    // Relays the certificate answer as certificateReceived.
    void onCertificateReceived(const QByteArray& certificate, ov::ErrorCode code);

protected:
    // Both components have ended.
    bool hasExited() const override;

private:
    void recompute();

    quint64 m_checked = 0;
    quint64 m_blocked = 0;
    bool m_manual = false;
    bool m_outputDivert = false;
    ov::AppInfo m_firewallReport;
    ov::AppInfo m_gatedReport;
};
