/*
 * Shows the exclusion model in a chooser widget, with a checkbox column for each of two
 * components. Ticks flow from the cached configuration into the model through the two config
 * slots, and are read back through scannerExclusions() and corvelExclusions(). New paths come from
 * a modal wildcard dialog and go straight into the model. Which tick columns are visible follows
 * the installed-applications model.
 */
#include "settings/scanexclusionsdialog.h"

#include "components/appconfigmodel.h"
#include "ipc/inventory/installedappsmodel.h"
#include "ipc/inventory/modelinventory.h"
#include "settings/checkboxdelegate.h"
#include "settings/exclusionmodel.h"
#include "settings/settingspage.h"
#include "ui/chooser/customchoosewidget.h"
#include "ui/chooser/objectchoosewildcarddialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

ScanExclusionsDialog::ScanExclusionsDialog(ModelInventory* inventory, QWidget* parent)
    : QDialog(parent)
    , m_inventory(inventory)
{
    SettingsPage::themeDialog(this, inventory);
    setWindowTitle(tr("Files and directories"));
    // Constructing the model reads the remembered rows and makes it the writer for this settings
    // store, so a second dialog on the same store takes the writing over from the first.
    m_model = new ExclusionModel(inventory->settings(), this);
    m_chooser = new CustomChooseWidget(m_model, this);
    m_chooser->setMinimumWidth(600);
    QTableView* view = m_chooser->view();
    // A view does not take ownership of its delegates; the dialog is their parent and deletes
    // them.
    view->setItemDelegateForColumn(ExclusionModel::CorvelColumn, new CheckboxDelegate(this));
    view->setItemDelegateForColumn(ExclusionModel::ScannerColumn, new CheckboxDelegate(this));
    view->horizontalHeader()->setSectionResizeMode(ExclusionModel::CorvelColumn, QHeaderView::ResizeToContents);
    view->horizontalHeader()->setSectionResizeMode(ExclusionModel::ScannerColumn, QHeaderView::ResizeToContents);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);

    InstalledAppsModel* installed = inventory->installedAppsModel();
    // Sets the starting visibility, as the signals connected below report later changes only. It
    // needs m_chooser to exist already.
    updateColumns();
    connect(installed, &InstalledAppsModel::corvelInstalledChanged, this, &ScanExclusionsDialog::updateColumns);
    connect(installed, &InstalledAppsModel::fcheckInstalledChanged, this, &ScanExclusionsDialog::updateColumns);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(32, 24, 32, 16);
    box->setSizeConstraint(QLayout::SetFixedSize);
    box->addWidget(new QLabel(tr("Select files and directories to be excluded from scanning"), this));
    box->addWidget(m_chooser);
    box->addWidget(SettingsPage::createOkCancel(this, &m_ok));

    connect(m_chooser, &CustomChooseWidget::addButtonClicked, this, &ScanExclusionsDialog::onAddButtonClicked);
}

FileList ScanExclusionsDialog::scannerExclusions() const
{
    return m_model->scannerExclusions();
}

FileList ScanExclusionsDialog::corvelExclusions() const
{
    return m_model->corvelExclusions();
}

void ScanExclusionsDialog::onLinuxGuiConfigChanged()
{
    // Only the scanner's ticks are replaced. Paths without a row are appended, and a row missing
    // from the configuration stays, merely unticked in this column.
    m_model->setScannerExclusions(m_inventory->appConfigModel()->linuxGUIExcludedPaths());
}

void ScanExclusionsDialog::onLinuxCorvelConfigChanged()
{
    m_model->setCorvelExclusions(m_inventory->appConfigModel()->linuxCorvelExcludedPaths());
}

void ScanExclusionsDialog::onAddButtonClicked()
{
    // On the heap: the dialog may go while the chooser runs.
    QPointer<ObjectChooseWildcardDialog> chooser =
        new ObjectChooseWildcardDialog(m_inventory->objectChooserContext(), this);
    const int result = chooser->exec();
    // Null when the dialog was destroyed while exec() ran, taking its child with it; m_model must
    // not be used then.
    if (!chooser)
        return;
    // A picked path that already has a row gains no second one but is ticked in both columns,
    // including a column that is hidden at the moment.
    if (result == QDialog::Accepted)
        m_model->addItems(chooser->paths());
    delete chooser;
}

void ScanExclusionsDialog::updateColumns()
{
    InstalledAppsModel* installed = m_inventory->installedAppsModel();
    QTableView* view = m_chooser->view();
    // Both states are read afresh on each call, so this one slot can serve either signal.
    view->setColumnHidden(ExclusionModel::CorvelColumn, !installed->isCorvelInstalled());
    view->setColumnHidden(ExclusionModel::ScannerColumn, !installed->isFcheckInstalled());
}
