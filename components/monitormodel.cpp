/*
 * Holds a monitor's state number, request error and scan rate, and announces their changes.
 * Derived models pass in states worked out from reports, while a failed start or stop answer sets
 * Error from here.
 */
#include "components/monitormodel.h"

MonitorModel::MonitorModel(Category category, const char* name, QObject* parent)
    : QObject(parent)
    , m_category(category)
    , m_name(name)
{
}

void MonitorModel::requestSwitch(bool on)
{
    if (on) {
        qCDebug(m_category) << "Start request";
        emit onRequest();
    } else {
        qCDebug(m_category) << "Stop request";
        emit offRequest();
    }
}

void MonitorModel::startResponse(ov::ErrorCode code)
{
    qCDebug(m_category) << "Start response received:" << int(code);
    // Set before setState(Error), which keeps the code; a success leaves the state for the reports
    // to move.
    m_requestError = code;
    if (code != ov::EC_OK)
        setState(Error);
    emit requestAnswered();
}

void MonitorModel::stopResponse(ov::ErrorCode code)
{
    qCDebug(m_category) << "Stop response received:" << int(code);
    m_requestError = code;
    // A refusal for a monitor that has ended anyway passes through Error.
    if (code != ov::EC_OK)
        setState(Error);
    if (hasExited())
        setState(Stopped);
    emit requestAnswered();
}

void MonitorModel::onLoadAverageReceived(double loadAverage)
{
    m_loadAverage = loadAverage;
    emit loadAverageChanged(loadAverage);
}

void MonitorModel::setState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    qCDebug(m_category) << m_name << "model state changed:" << state;
    // Cleared before stateChanged(), so observers do not read an old code with the new state.
    if (state != Error)
        m_requestError = ov::EC_OK;
    emit stateChanged();
}

void MonitorModel::resetState()
{
    m_loadAverage = -1.0;
    setState(Stopped);
    // setState() clears the error only on a real change, so it is cleared here in either case.
    m_requestError = ov::EC_OK;
}
