/*
 * Builds a page of three rows, each a text and a button that opens a modal dialog, and moves the
 * lists between those dialogs and the configuration cache. The constructor creates the dialogs
 * once and fills them; the cache's change signals fill them again. A button runs its dialog with
 * exec(), and the dialog's finished signal, not exec()'s return value, leads to the handler that
 * stores or refills. Installed components decide which rows are visible and the privileged
 * connection decides whether they are enabled, so a row can be visible yet disabled.
 */
#include "settings/toolsexclusionwidget.h"

#include "components/appconfigmodel.h"
#include "core/productnamemanager.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/installedappsmodel.h"
#include "ipc/inventory/modelinventory.h"
#include "settings/gateexclusionsdialog.h"
#include "settings/gateprocexclusionsdialog.h"
#include "settings/scanexclusionsdialog.h"
#include "settings/settingspage.h"
#include "settings/toolstab.h"
#include "ui/button.h"
#include "ui/customlabel.h"

#include <QGridLayout>
#include <QVBoxLayout>

ToolsExclusionWidget::ToolsExclusionWidget(ModelInventory* inventory, QWidget* parent)
    : QWidget(parent)
    , m_inventory(inventory)
{
    setObjectName(ToolsTab::helpTopic(ToolsTab::EXCLUSIONS));
    QVBoxLayout* box = SettingsPage::createTopLayout(this);
    AppConfigModel* cache = inventory->appConfigModel();
    InstalledAppsModel* installed = inventory->installedAppsModel();

    // The dialogs are children of the page and live as long as it does, so the slots below can use
    // them whether they are open or not. Each must exist before its first refill.
    m_gateDialog = new GateExclusionsDialog(inventory->productNameManager()->productName(), this);
    SettingsPage::themeDialog(m_gateDialog, inventory);
    refillGateDialog();
    connect(cache, &AppConfigModel::linuxFirewallConfigChanged, this, &ToolsExclusionWidget::refillGateDialog);
    // The model reports an uninstall while the dialog may be open. reject() then ends exec() with
    // a rejected result, so unsaved edits are dropped and not sent for a component that is gone.
    connect(installed, &InstalledAppsModel::gatedInstalledChanged, m_gateDialog, [this](bool on) {
        if (!on)
            m_gateDialog->reject();
    });

    m_scanDialog = new ScanExclusionsDialog(inventory, this);
    // This dialog takes no lists from the page: its own two slots load them, one for each
    // configuration. They are called directly once because the signals report only later changes.
    m_scanDialog->onLinuxGuiConfigChanged();
    m_scanDialog->onLinuxCorvelConfigChanged();
    connect(cache, &AppConfigModel::linuxGUIConfigChanged, m_scanDialog,
            &ScanExclusionsDialog::onLinuxGuiConfigChanged);
    connect(cache, &AppConfigModel::linuxCorvelConfigChanged, m_scanDialog,
            &ScanExclusionsDialog::onLinuxCorvelConfigChanged);
    // The paths dialog serves both: it closes when neither is left.
    connect(installed, &InstalledAppsModel::corvelInstalledChanged, m_scanDialog, [this, installed](bool on) {
        // The signal speaks for one component, so the other is asked from the model. With both
        // installed, removing Corvel leaves the dialog open; removing fcheck after that closes it.
        if (!on && !installed->isFcheckInstalled())
            m_scanDialog->reject();
    });
    connect(installed, &InstalledAppsModel::fcheckInstalledChanged, m_scanDialog, [this, installed](bool on) {
        if (!on && !installed->isCorvelInstalled())
            m_scanDialog->reject();
    });

    m_gateProcDialog = new GateProcExclusionsDialog(inventory, this);
    refillGateProcDialog();
    connect(cache, &AppConfigModel::linuxFirewallConfigChanged, this, &ToolsExclusionWidget::refillGateProcDialog);
    connect(installed, &InstalledAppsModel::gatedInstalledChanged, m_gateProcDialog, [this](bool on) {
        if (!on)
            m_gateProcDialog->reject();
    });

    // Expanding lets the text take the width the button column leaves. Maximum stops its height at
    // the size hint, so spare height goes to the stretch at the end of the page.
    const auto text = [this](const QString& words) {
        auto* label = new CustomLabel(0, this);
        label->setText(words);
        label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
        return label;
    };
    m_scanText = text(tr("Select files and directories to be excluded from scanning by Scanner or Corvel Guard."));
    m_gateText = text(tr("Add websites to black or white list in order to manage access to them regardless of "
                         "Corvel Gate settings."));
    m_gateProcText = text(tr("Select applications whose network connections must be excluded from scanning by "
                             "Corvel Gate."));
    const auto button = [this](const QString& words) {
        auto* b = new Button(words, this);
        b->setAutoDefault(true);
        return b;
    };
    m_scanButton = button(tr("Files and directories…"));
    m_gateButton = button(tr("Websites…"));
    m_gateProcButton = button(tr("Applications…"));

    // Needs the three texts and three buttons to exist. The direct call sets the first state; the
    // connections keep it current.
    updateVisibility();
    connect(installed, &InstalledAppsModel::fcheckInstalledChanged, this, &ToolsExclusionWidget::updateVisibility);
    connect(installed, &InstalledAppsModel::corvelInstalledChanged, this, &ToolsExclusionWidget::updateVisibility);
    connect(installed, &InstalledAppsModel::gatedInstalledChanged, this, &ToolsExclusionWidget::updateVisibility);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(30);
    grid->setVerticalSpacing(30);
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    grid->addWidget(m_scanText, 0, 0);
    grid->addWidget(m_scanButton, 0, 1);
    grid->addWidget(m_gateText, 1, 0);
    grid->addWidget(m_gateButton, 1, 1);
    grid->addWidget(m_gateProcText, 2, 0);
    grid->addWidget(m_gateProcButton, 2, 1);
    box->addLayout(grid);
    box->addStretch();
    // Each call places its second widget right after its first, so the pairs must be chained in
    // row order.
    setTabOrder(m_scanButton, m_gateButton);
    setTabOrder(m_gateButton, m_gateProcButton);

    connect(m_scanButton, &Button::clicked, this, &ToolsExclusionWidget::onScanButtonClicked);
    connect(m_gateButton, &Button::clicked, this, &ToolsExclusionWidget::onGateButtonClicked);
    connect(m_gateProcButton, &Button::clicked, this, &ToolsExclusionWidget::onGateProcClicked);
    // The dialogs' ends, however they are closed (also by an uninstall).
    connect(m_gateDialog, &QDialog::finished, this, &ToolsExclusionWidget::onGateDialogFinished);
    connect(m_scanDialog, &QDialog::finished, this, &ToolsExclusionWidget::onScanDialogFinished);
    connect(m_gateProcDialog, &QDialog::finished, this, &ToolsExclusionWidget::onGateProcDialogFinished);
    connect(inventory->connectionManager(), &ConnectionManager::rootConnectionChanged, this,
            &ToolsExclusionWidget::onRightsChanged);
    onRightsChanged();
}

// exec() runs a nested event loop, so configuration, uninstall and rights signals are still
// handled while the dialog is open. By the time it returns, onGateDialogFinished() has already
// dealt with the result.
void ToolsExclusionWidget::onGateButtonClicked()
{
    m_gateDialog->exec();
}

void ToolsExclusionWidget::onScanButtonClicked()
{
    m_scanDialog->exec();
}

void ToolsExclusionWidget::onGateProcClicked()
{
    m_gateProcDialog->exec();
}

// The dialog object is used again at the next click, so a rejected one must be overwritten from
// the cache or it would open with the abandoned edits. The black list goes first here and in
// refillGateDialog(); the two orders must agree.
void ToolsExclusionWidget::onGateDialogFinished(int result)
{
    if (result == QDialog::Accepted)
        m_inventory->appConfigModel()->setLinuxFirewallLists(m_gateDialog->blackList(), m_gateDialog->whiteList());
    else
        refillGateDialog();
}

void ToolsExclusionWidget::onScanDialogFinished(int result)
{
    if (result == QDialog::Accepted) {
        // Both lists, the scanner's first, whatever is installed: a hidden
        // column keeps its ticks.
        AppConfigModel* cache = m_inventory->appConfigModel();
        // Two requests, because the scanner and Corvel keep their excluded paths in separate
        // configurations, each with its own change signal.
        cache->setLinuxGUIExcludedPaths(m_scanDialog->scannerExclusions());
        cache->setLinuxCorvelExcludedPaths(m_scanDialog->corvelExclusions());
    } else {
        m_scanDialog->onLinuxGuiConfigChanged();
        m_scanDialog->onLinuxCorvelConfigChanged();
    }
}

void ToolsExclusionWidget::onGateProcDialogFinished(int result)
{
    if (result == QDialog::Accepted)
        m_inventory->appConfigModel()->setLinuxFirewallExcludedProc(m_gateProcDialog->getPaths());
    else
        refillGateProcDialog();
}

// The signal behind this covers the whole firewall configuration, which the Corvel Gate page shows
// too, so it can run although neither list has changed.
void ToolsExclusionWidget::refillGateDialog()
{
    AppConfigModel* cache = m_inventory->appConfigModel();
    m_gateDialog->onListsChanged(cache->linuxFirewallBlacklist(), cache->linuxFirewallWhitelist());
}

void ToolsExclusionWidget::refillGateProcDialog()
{
    m_gateProcDialog->onListChanged(m_inventory->appConfigModel()->linuxFirewallExcludedProc());
}

// Switches texts and buttons together and leaves an open dialog as it is. Runs once from the
// constructor, then whenever the connection's rights change.
void ToolsExclusionWidget::onRightsChanged()
{
    // The token decides; the daemon judges a request sent after it was lost.
    const bool rights = m_inventory->connectionManager()->isPrivileged();
    // The element type is spelled out because labels and buttons have different pointer types,
    // from which no common list type can be deduced.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_scanText, m_gateText, m_gateProcText, m_scanButton,
                                                           m_gateButton, m_gateProcButton})
        widget->setEnabled(rights);
}

// Reads every state from the model and takes no argument, which lets one slot serve three signals.
// With Corvel alone installed, paths is true and gate is false: the first row shows, the other two
// are hidden.
void ToolsExclusionWidget::updateVisibility()
{
    InstalledAppsModel* installed = m_inventory->installedAppsModel();
    const bool paths = installed->isFcheckInstalled() || installed->isCorvelInstalled();
    const bool gate = installed->isGatedInstalled();
    m_scanText->setVisible(paths);
    m_scanButton->setVisible(paths);
    m_gateText->setVisible(gate);
    m_gateButton->setVisible(gate);
    m_gateProcText->setVisible(gate);
    m_gateProcButton->setVisible(gate);
}
