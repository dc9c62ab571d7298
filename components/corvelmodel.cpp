#include "components/corvelmodel.h"

#include "core/logging.h"
#include "orvane-proto/redact.h"

#include "linux_corvel_appinfo.pb.h"

CorvelModel::CorvelModel(QObject* parent)
    : QObject(parent)
{
}

ov::ErrorCode CorvelModel::lastError() const
{
    if (m_requestError != ov::EC_OK)
        return m_requestError;
    return m_report.has_exit_code() ? m_report.exit_code() : ov::EC_OK;
}

int CorvelModel::computeState(bool start, const ov::AppInfo& report)
{
    // Loaded means a state past loading; an extension without it is not.
    if (report.HasExtension(ov::linux_corvel_info)) {
        const ov::LinuxCorvelAppInfo& corvel = report.GetExtension(ov::linux_corvel_info);
        if (corvel.has_state() && corvel.state() != ov::LCS_LOADING)
            return start ? Running : Stopping;
    }
    if (start) {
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

void CorvelModel::requestSwitch(bool on)
{
    if (on) {
        qCDebug(lcCorvel) << "Start request";
        emit onRequest();
    } else {
        qCDebug(lcCorvel) << "Stop request";
        emit offRequest();
    }
}

void CorvelModel::reset()
{
    m_neutralized = 0;
    m_detected.clear();
    m_loadAverage = -1.0;
    // Observers of this change still see the old flag and report.
    setState(Stopped);
    m_requestError = ov::EC_OK;
    m_start = false;
    m_report.Clear();
}

void CorvelModel::appInfoReceived(const ov::AppInfo& info)
{
    qCDebug(lcCorvel) << "Corvel AppInfo received: " << QString::fromStdString(orv::redactedText(info));
    m_report = info;
    setState(computeState(m_start, m_report));
}

void CorvelModel::startResponse(ov::ErrorCode code)
{
    qCDebug(lcCorvel) << "Start response received:" << int(code);
    m_requestError = code;
    if (code != ov::EC_OK)
        setState(Error);
    emit requestAnswered();
}

void CorvelModel::stopResponse(ov::ErrorCode code)
{
    qCDebug(lcCorvel) << "Stop response received:" << int(code);
    m_requestError = code;
    if (code != ov::EC_OK)
        setState(Error);
    if (m_report.has_exit_time())
        setState(Stopped);
    emit requestAnswered();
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
    if (ec != ov::EC_OK || !m_detected.contains(threatId))
        return;
    ++m_neutralized;
    emit threatsCountersChanged(threatsCount(), m_neutralized);
}

void CorvelModel::onLoadAverageReceived(double loadAverage)
{
    m_loadAverage = loadAverage;
    emit loadAverageChanged(loadAverage);
}

void CorvelModel::setState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    qCDebug(lcCorvel) << "Corvel model state changed:" << state;
    if (state != Error)
        m_requestError = ov::EC_OK;
    emit stateChanged();
}
