#include "components/pages/corvelguardwidget.h"

#include "components/corvelmodel.h"
#include "ipc/connectionmanager.h"
#include "ipc/modelinventory.h"

CorvelGuardWidget::CorvelGuardWidget(ModelInventory* inventory, QWidget* parent)
    : MonitorPage(inventory, QStringLiteral("i28_guard.png"), QStringLiteral("i28_guard_alert.png"),
                  Texts{tr("Corvel Guard"),
                        tr("Checks files on their creation or modification and blocks malicious programs."),
                        {tr("Average scan speed (files per sec.)"), tr("Threats"), tr("Neutralized")},
                        tr("Enable"),
                        tr("Disable"),
                        tr("Starting…"),
                        tr("Stopping…"),
                        tr("Your computer is not fully protected. It is recommended to enable the component."),
                        tr("Details")},
                  QStringLiteral("guard_"), parent)
    , m_model(inventory->corvelModel())
{
    connect(m_model, &CorvelModel::stateChanged, this, &CorvelGuardWidget::updateState);
    // An answer that moves no state still gives the clicked button back.
    connect(m_model, &CorvelModel::requestAnswered, this, &CorvelGuardWidget::updateState);
    connect(inventory->connectionManager(), &ConnectionManager::rootConnectionChanged, this,
            &CorvelGuardWidget::updateState);
    connect(m_model, &CorvelModel::loadAverageChanged, this, &CorvelGuardWidget::updateCounters);
    connect(m_model, &CorvelModel::threatsCountersChanged, this, &CorvelGuardWidget::updateCounters);
    updateState();
    // A page made again shows what the model holds now, not the defaults.
    updateCounters();
}

void CorvelGuardWidget::updateState()
{
    Look look;
    if (standardLook(m_model->state(), &look))
        showLook(look, m_model->lastError());
}

void CorvelGuardWidget::updateCounters()
{
    showFigures(m_model->loadAverage(), quint64(m_model->threatsCount()), quint64(m_model->neutralizedCount()));
}

void CorvelGuardWidget::requestSwitch(bool on)
{
    m_model->requestSwitch(on);
}
