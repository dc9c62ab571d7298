/*
 * Fits the shared monitor page to the file monitor by giving it the images, texts and help anchor
 * prefix, the threat figures and the error code. The base class draws the page and follows the
 * state and scan rate signals; only the threat counters are connected here.
 */
#include "components/pages/corvelguardwidget.h"

#include "components/corvelmodel.h"
#include "ipc/inventory/modelinventory.h"

CorvelGuardWidget::CorvelGuardWidget(ModelInventory* inventory, QWidget* parent)
    : MonitorPage(inventory, inventory->corvelModel(), QStringLiteral("i28_guard.png"),
                  QStringLiteral("i28_guard_alert.png"),
                  Texts{tr("Corvel Guard"),
                        tr("Checks files on their creation or modification and blocks malicious programs."),
                        {tr("Average scan speed (files per sec.)"), tr("Threats"), tr("Neutralized")}},
                  QStringLiteral("guard_"), parent)
    , m_model(inventory->corvelModel())
{
    connect(m_model, &CorvelModel::threatsCountersChanged, this, &CorvelGuardWidget::updateCounters);
    // Called here because virtual calls in the base constructor would not reach this class's
    // errorCode().
    updateState();
    // A page made again shows what the model holds now, not the defaults.
    updateCounters();
}

void CorvelGuardWidget::updateCounters()
{
    showFigures(quint64(m_model->threatsCount()), quint64(m_model->neutralizedCount()));
}

int CorvelGuardWidget::errorCode() const
{
    return m_model->lastError();
}
