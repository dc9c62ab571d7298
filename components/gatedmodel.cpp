/*
 * Works out the web monitor's state from four stored inputs: the manual flag, the output divert
 * switch and the latest reports of the firewall and the traffic checker. Each setter stores its
 * input and calls recompute(), which hands all four to the static computeState() and the result to
 * the base class. The counters run beside this and do not affect the state.
 */
#include "components/gatedmodel.h"

#include "core/logging.h"
#include "orvane-proto/redact.h"

#include "gated_appinfo.pb.h"
#include "linux_firewall_appinfo.pb.h"

namespace {

// A component's own exit code when it reported a failing one.
ov::ErrorCode failedExit(const ov::AppInfo& report)
{
    return report.has_exit_code() ? report.exit_code() : ov::EC_OK;
}

bool isFailure(ov::ErrorCode code)
{
    // Applies to the checker's parts only; an exit code of EC_UNKNOWN_STATE still counts as an
    // error in computeState().
    return code != ov::EC_OK && code != ov::EC_UNKNOWN_STATE;
}

} // namespace

GateDModel::GateDModel(QObject* parent)
    : MonitorModel(&lcGated, "GateD", parent)
{
}

ov::ErrorCode GateDModel::gatedError(const ov::AppInfo& gated)
{
    if (!gated.HasExtension(ov::gated_info))
        return ov::EC_OK;
    const ov::GateDAppInfo& parts = gated.GetExtension(ov::gated_info);
    // The order decides which code is shown when several parts fail: the scan state comes first.
    for (const ov::ErrorCode code : {parts.scan_state(), parts.ovs_state(), parts.maild_state()}) {
        if (isFailure(code))
            return code;
    }
    return ov::EC_OK;
}

ov::ErrorCode GateDModel::firewallError(const ov::AppInfo& firewall)
{
    if (!firewall.HasExtension(ov::firewall_info))
        return ov::EC_OK;
    const ov::ErrorCode code = firewall.GetExtension(ov::firewall_info).gated_state();
    return code == ov::EC_UNKNOWN_STATE ? ov::EC_OK : code;
}

int GateDModel::computeState(bool manual, bool outputDivert, const ov::AppInfo& firewall, const ov::AppInfo& gated)
{
    // The tests run in order of precedence, so manual mode hides errors and exits alike.
    if (manual)
        return CustomSettings;
    // Stands before the error test, so a monitor that is switched off and has ended is Stopped
    // even with a failing exit code. With the switch still on, the same reports give Error.
    if (!outputDivert && firewall.has_exit_time() && gated.has_exit_time())
        return Stopped;
    if (failedExit(gated) != ov::EC_OK || failedExit(firewall) != ov::EC_OK || firewallError(firewall) != ov::EC_OK
        || gatedError(gated) != ov::EC_OK)
        return Error;
    // Both reports need a configuration revision to count as up. With the switch on, one of two
    // gives Starting and both give Running; with it off, both give Stopping and one gives Stopped.
    if (firewall.has_config_revision() && gated.has_config_revision())
        return outputDivert ? Running : Stopping;
    return outputDivert ? Starting : Stopped;
}

ov::ErrorCode GateDModel::errorCode() const
{
    for (const ov::ErrorCode code :
         {lastRequestError(), failedExit(m_gatedReport), failedExit(m_firewallReport), firewallError(m_firewallReport)}) {
        if (code != ov::EC_OK)
            return code;
    }
    return gatedError(m_gatedReport);
}

void GateDModel::addBlocked(quint64 count)
{
    m_blocked += count;
    emit countersChanged();
}

void GateDModel::setOutputDivertEnable(bool enable)
{
    qCDebug(lcGated) << "GateD config received OutputDrive: outputDivertEnable = " << enable;
    m_outputDivert = enable;
    recompute();
}

void GateDModel::setManualState(bool manual)
{
    qCDebug(lcGated) << "GateD config received: manual state: " << manual;
    m_manual = manual;
    recompute();
}

void GateDModel::reset()
{
    m_checked = 0;
    m_blocked = 0;
    // Observers of the state change still see the old flags and reports.
    resetState();
    // No recompute() is needed after clearing: empty reports and false flags also give Stopped,
    // which resetState() has already set.
    m_manual = false;
    m_outputDivert = false;
    m_firewallReport.Clear();
    m_gatedReport.Clear();
}

bool GateDModel::hasExited() const
{
    // While either exit time is missing, a refused stop stays in Error instead of moving on to
    // Stopped.
    return m_firewallReport.has_exit_time() && m_gatedReport.has_exit_time();
}

void GateDModel::firewallInfoReceived(const ov::AppInfo& info)
{
    qCDebug(lcGated) << "Firewall AppInfo received: " << QString::fromStdString(orv::redactedText(info));
    m_firewallReport = info;
    recompute();
}

void GateDModel::gatedInfoReceived(const ov::AppInfo& info)
{
    qCDebug(lcGated) << "GateD AppInfo received: " << QString::fromStdString(orv::redactedText(info));
    m_gatedReport = info;
    recompute();
}

void GateDModel::threatAdded()
{
    addBlocked(1);
}

void GateDModel::addCount(quint64 count)
{
    m_checked += count;
    emit countersChanged();
}

void GateDModel::onCertificateReceived(const QByteArray& certificate, ov::ErrorCode code)
{
    qCDebug(lcGated) << "Certificate received: " << int(code);
    emit certificateReceived(certificate, code);
}

void GateDModel::recompute()
{
    // Also ends an Error that came from a refused request as soon as an input gives another state,
    // and setState() then drops the request's code.
    setState(computeState(m_manual, m_outputDivert, m_firewallReport, m_gatedReport));
}

