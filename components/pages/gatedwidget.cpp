/*
 * Fits the shared monitor page to the web monitor and adds the one state that the shared page does
 * not know, CustomSettings. The other states go to the base class, which asks back for the error
 * code.
 */
#include "components/pages/gatedwidget.h"

#include "components/gatedmodel.h"
#include "ipc/inventory/modelinventory.h"

GateDWidget::GateDWidget(ModelInventory* inventory, QWidget* parent)
    : MonitorPage(inventory, inventory->gateDModel(), QStringLiteral("i28_gate.png"),
                  QStringLiteral("i28_gate_alert.png"),
                  Texts{tr("Corvel Gate"),
                        tr("Controls network connections and blocks transferring of malicious objects."),
                        {tr("Average scan speed (files per sec.)"), tr("Checked"), tr("Blocked")}},
                  QStringLiteral("gate_"), parent)
    , m_model(inventory->gateDModel())
    , m_customText(tr("Corvel Gate is running with server or manual settings"))
{
    connect(m_model, &GateDModel::countersChanged, this, &GateDWidget::updateCounters);
    updateState();
    updateCounters();
}

void GateDWidget::updateState()
{
    // The base class finds no look for CustomSettings (5) and would leave the previous state's
    // button and notice standing.
    if (m_model->state() != GateDModel::CustomSettings) {
        MonitorPage::updateState();
        return;
    }
    // The fields not set below keep the defaults of Look.
    Look look;
    look.notice = Notice::Text;
    look.noticeText = m_customText;
    showLook(look);
}

void GateDWidget::updateCounters()
{
    showFigures(m_model->checkedCount(), m_model->blockedCount());
}

int GateDWidget::errorCode() const
{
    return m_model->errorCode();
}
