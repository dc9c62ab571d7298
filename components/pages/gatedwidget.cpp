#include "components/pages/gatedwidget.h"

#include "components/gatedmodel.h"
#include "ipc/connectionmanager.h"
#include "ipc/modelinventory.h"

GateDWidget::GateDWidget(ModelInventory* inventory, QWidget* parent)
    : MonitorPage(inventory, QStringLiteral("i28_gate.png"), QStringLiteral("i28_gate_alert.png"),
                  Texts{tr("Corvel Gate"),
                        tr("Controls network connections and blocks transferring of malicious objects."),
                        {tr("Average scan speed (files per sec.)"), tr("Checked"), tr("Blocked")},
                        tr("Enable"),
                        tr("Disable"),
                        tr("Starting…"),
                        tr("Stopping…"),
                        tr("Your computer is not fully protected. It is recommended to enable the component."),
                        tr("Details")},
                  QStringLiteral("gate_"), parent)
    , m_model(inventory->gateDModel())
    , m_customText(tr("Corvel Gate is running with server or manual settings"))
{
    connect(m_model, &GateDModel::stateChanged, this, &GateDWidget::updateState);
    // An answer that moves no state still gives the clicked button back.
    connect(m_model, &GateDModel::requestAnswered, this, &GateDWidget::updateState);
    connect(inventory->connectionManager(), &ConnectionManager::rootConnectionChanged, this,
            &GateDWidget::updateState);
    connect(m_model, &GateDModel::countersChanged, this, &GateDWidget::updateCounters);
    connect(m_model, &GateDModel::loadAverageChanged, this, &GateDWidget::updateCounters);
    updateState();
    updateCounters();
}

void GateDWidget::updateState()
{
    Look look;
    if (m_model->state() == GateDModel::CustomSettings) {
        look.notice = Notice::Text;
        look.noticeText = m_customText;
    } else if (!standardLook(m_model->state(), &look)) {
        return;
    }
    showLook(look, m_model->errorCode());
}

void GateDWidget::updateCounters()
{
    showFigures(m_model->loadAverage(), m_model->checkedCount(), m_model->blockedCount());
}

void GateDWidget::requestSwitch(bool on)
{
    m_model->requestSwitch(on);
}
