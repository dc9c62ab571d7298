/*
 * Stores the configured start flag and the latest status report separately and reruns computeState
 * over both when either arrives, so the computed state does not depend on which came last.
 * Detected threat ids are kept in a set, which both counters rely on. A detection therefore has to
 * arrive before its neutralisation for the latter to count.
 */
#include "components/corvelmodel.h"

#include "core/logging.h"
#include "orvane-proto/redact.h"

#include "linux_corvel_appinfo.pb.h"

CorvelModel::CorvelModel(QObject* parent)
    : MonitorModel(&lcCorvel, "Corvel", parent)
{
}

ov::ErrorCode CorvelModel::lastError() const
{
    if (lastRequestError() != ov::EC_OK)
        return lastRequestError();
    return m_report.has_exit_code() ? m_report.exit_code() : ov::EC_OK;
}

int CorvelModel::computeState(bool start, const ov::AppInfo& report)
{
    // Loaded means a state past loading; an extension without it is not.
    if (report.HasExtension(ov::linux_corvel_info)) {
        const ov::LinuxCorvelAppInfo& corvel = report.GetExtension(ov::linux_corvel_info);
        // Tested before the exit fields, so a loaded state reported together with a failing exit
        // code still gives Running or Stopping, not Error.
        if (corvel.has_state() && corvel.state() != ov::LCS_LOADING)
            return start ? Running : Stopping;
    }
    if (start) {
        // The exit time is not consulted while start is set: a report with an exit time and EC_OK
        // gives Starting here, but Stopped when start is off.
        if (report.has_exit_code() && report.exit_code() != ov::EC_OK)
            return Error;
        return Starting;
    }
    // A monitor that has ended is stopped, whatever its code said.
    if (report.has_exit_time())
        return Stopped;
    if (report.has_exit_code() && report.exit_code() != ov::EC_OK)
        return Error;
    return Stopped;
}

void CorvelModel::setStart(bool start)
{
    qCDebug(lcConfigBank) << "Corvel config: start: " << start;
    m_start = start;
    setState(computeState(m_start, m_report));
}

void CorvelModel::reset()
{
    m_neutralized = 0;
    m_detected.clear();
    // Observers of the state change still see the old flag and report.
    resetState();
    m_start = false;
    m_report.Clear();
}

bool CorvelModel::hasExited() const
{
    return m_report.has_exit_time();
}

void CorvelModel::appInfoReceived(const ov::AppInfo& info)
{
    qCDebug(lcCorvel) << "Corvel AppInfo received: " << QString::fromStdString(orv::redactedText(info));
    m_report = info;
    setState(computeState(m_start, m_report));
}

void CorvelModel::resetCounters()
{
    m_neutralized = 0;
    m_detected.clear();
    emit threatsCountersChanged(0, 0);
}

void CorvelModel::onThreatDetected(qlonglong threatId)
{
    if (m_detected.contains(threatId))
        return;
    m_detected.insert(threatId);
    emit threatsCountersChanged(threatsCount(), m_neutralized);
}

void CorvelModel::onThreatNeutralized(qlonglong threatId, ov::ErrorCode ec)
{
    // Ids detected before the last reset are no longer in the set, so their late neutralisations
    // are ignored.
    if (ec != ov::EC_OK || !m_detected.contains(threatId))
        return;
    ++m_neutralized;
    emit threatsCountersChanged(threatsCount(), m_neutralized);
}
