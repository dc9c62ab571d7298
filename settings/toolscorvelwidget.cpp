/*
 * Shows one action for each kind of threat and opens a dialog for the remaining options. Choices
 * travel from VirusActionsWidget directly into AppConfigModel, and the model's change signal
 * refills the whole list. The page also passes the current rights on to both the list and the
 * dialog.
 */
#include "settings/toolscorvelwidget.h"

#include "components/appconfigmodel.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "settings/settingspage.h"
#include "settings/toolscorveladvanceddialog.h"
#include "settings/toolstab.h"
#include "settings/virusactionswidget.h"
#include "ui/button.h"

#include <QVBoxLayout>

ToolsCorvelWidget::ToolsCorvelWidget(ModelInventory* inventory, QWidget* parent)
    : QWidget(parent)
    , m_inventory(inventory)
{
    setObjectName(ToolsTab::helpTopic(ToolsTab::GUARD));
    // Created once and reused for each opening. It must exist before onRightsChanged() runs below,
    // since that slot calls into it.
    m_dialog = new ToolsCorvelAdvancedDialog(inventory, this);
    m_virusActions = new VirusActionsWidget(this);
    m_advancedButton = new Button(tr("Advanced…"), this);
    m_advancedButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // Outside a QDialog a push button is not auto-default; with this set, Enter clicks it while it
    // has the focus.
    m_advancedButton->setAutoDefault(true);
    m_virusActions->addWidget(m_advancedButton);

    QVBoxLayout* box = SettingsPage::createTopLayout(this);
    box->addWidget(m_virusActions);
    box->addStretch();

    AppConfigModel* cache = inventory->appConfigModel();
    connect(m_advancedButton, &QPushButton::clicked, this, &ToolsCorvelWidget::onAdvancedButtonClicked);
    connect(inventory->connectionManager(), &ConnectionManager::rootConnectionChanged, this,
            &ToolsCorvelWidget::onRightsChanged);
    connect(cache, &AppConfigModel::linuxCorvelConfigChanged, this, &ToolsCorvelWidget::onLinuxCorvelConfigChanged);
    connect(m_virusActions, &VirusActionsWidget::virusActionChanged, cache, &AppConfigModel::setLinuxCorvelThreatOp);
    onRightsChanged();
    onLinuxCorvelConfigChanged();
}

void ToolsCorvelWidget::onRightsChanged()
{
    const bool privileged = m_inventory->connectionManager()->isPrivileged();
    m_virusActions->addReportAction();
    m_advancedButton->setEnabled(privileged);
    m_virusActions->onRightsChanged(privileged);
    m_dialog->onRightsChanged(privileged);
}

void ToolsCorvelWidget::onLinuxCorvelConfigChanged()
{
    AppConfigModel* cache = m_inventory->appConfigModel();
    m_virusActions->addReportAction();
    // Every kind is read again, because the signal is handled without asking which one changed.
    for (const ov::VirusType type : VirusActionsWidget::kinds())
        m_virusActions->setVirusAction(type, cache->linuxCorvelThreatOp(type));
}

void ToolsCorvelWidget::onAdvancedButtonClicked()
{
    // Blocks until the dialog closes. The result is not needed: the dialog sends its values itself
    // when accepted.
    m_dialog->exec();
}
