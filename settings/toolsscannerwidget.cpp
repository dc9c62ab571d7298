/*
 * Connects the scanner controls to the configuration cache in both directions. A user's choice
 * goes straight to a setter of the cache, and the cache's change signal redraws the controls from
 * what it now holds. Administrator rights take a separate path: a change of the root connection
 * locks or unlocks the controls and is passed on to the advanced dialog. The constructor runs both
 * paths once to set the first state.
 */
#include "settings/toolsscannerwidget.h"

#include "components/appconfigmodel.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "settings/settingspage.h"
#include "settings/toolsscanneradvanceddialog.h"
#include "settings/toolstab.h"
#include "settings/virusactionswidget.h"
#include "ui/button.h"

#include <QCheckBox>
#include <QVBoxLayout>

ToolsScannerWidget::ToolsScannerWidget(ModelInventory* inventory, QWidget* parent)
    : QWidget(parent)
    , m_inventory(inventory)
{
    setObjectName(ToolsTab::helpTopic(ToolsTab::SCANNER));
    // Made once and kept as a child of the page, so the dialog follows configuration and rights
    // while it is closed. It must exist before the onRightsChanged call at the end of this
    // constructor.
    m_dialog = new ToolsScannerAdvancedDialog(inventory, this);
    m_virusActions = new VirusActionsWidget(this);
    m_autoApply = new QCheckBox(tr("Automatically apply actions to threats"), this);
    m_advancedButton = new Button(tr("Advanced…"), this);
    m_advancedButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_advancedButton->setAutoDefault(true);
    m_virusActions->addWidget(m_autoApply);
    m_virusActions->addWidget(m_advancedButton);

    QVBoxLayout* box = SettingsPage::createTopLayout(this);
    box->addWidget(m_virusActions);
    box->addStretch();

    AppConfigModel* cache = inventory->appConfigModel();
    connect(m_autoApply, &QCheckBox::toggled, cache, &AppConfigModel::setLinuxGUIAutoApplying);
    connect(m_advancedButton, &QPushButton::clicked, this, &ToolsScannerWidget::onAdvancedButtonClicked);
    connect(inventory->connectionManager(), &ConnectionManager::rootConnectionChanged, this,
            &ToolsScannerWidget::onRightsChanged);
    connect(cache, &AppConfigModel::linuxGUIConfigChanged, this, &ToolsScannerWidget::onLinuxGUIConfigChanged);
    connect(m_virusActions, &VirusActionsWidget::virusActionChanged, cache, &AppConfigModel::setLinuxGUIThreatOp);
    // The signals above report later changes only, so the present configuration and rights are
    // fetched by hand.
    onLinuxGUIConfigChanged();
    onRightsChanged();
}

void ToolsScannerWidget::onLinuxGUIConfigChanged()
{
    AppConfigModel* cache = m_inventory->appConfigModel();
    SettingsPage::showChecked(m_autoApply, cache->linuxGUIAutoApplying());
    m_virusActions->addReportAction();
    for (const ov::VirusType type : VirusActionsWidget::kinds())
        m_virusActions->setVirusAction(type, cache->linuxGUIVirusAction(type));
}

void ToolsScannerWidget::onRightsChanged()
{
    // Read once, so that the button, the actions, the box and the dialog get the same answer.
    const bool privileged = m_inventory->connectionManager()->isPrivileged();
    m_virusActions->addReportAction();
    m_advancedButton->setEnabled(privileged);
    m_virusActions->onRightsChanged(privileged);
    m_autoApply->setEnabled(privileged);
    m_dialog->onRightsChanged(privileged);
}

void ToolsScannerWidget::onAdvancedButtonClicked()
{
    // The result is not needed: the dialog sends its values when accepted and restores them when
    // rejected.
    m_dialog->exec();
}
