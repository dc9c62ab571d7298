/*
 * Shows a list of programs in a chooser widget and extends it with files picked in a second, modal
 * dialog. The model holds the list: onListChanged() refills it, getPaths() reads it, and picked
 * files reach it by way of the chooser widget.
 */
#include "settings/gateprocexclusionsdialog.h"

#include "ipc/inventory/modelinventory.h"
#include "settings/gateprocexclusionsmodel.h"
#include "settings/settingspage.h"
#include "ui/chooser/customchoosewidget.h"
#include "ui/chooser/objectchoosedialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

GateProcExclusionsDialog::GateProcExclusionsDialog(ModelInventory* inventory, QWidget* parent)
    : QDialog(parent)
    , m_inventory(inventory)
{
    SettingsPage::themeDialog(this, inventory);
    setWindowTitle(tr("Applications"));
    m_model = new GateProcExclusionsModel(this);
    m_chooser = new CustomChooseWidget(m_model, this);
    m_chooser->setMinimumWidth(600);
    m_chooser->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(32, 24, 32, 16);
    box->addWidget(new QLabel(tr("Select applications whose network connections to be excluded from scanning"), this));
    box->addWidget(m_chooser);
    box->addWidget(SettingsPage::createOkCancel(this, &m_ok));

    connect(m_chooser, &CustomChooseWidget::addButtonClicked, this, &GateProcExclusionsDialog::onAddButtonClicked);
}

void GateProcExclusionsDialog::onListChanged(const FileList& list)
{
    // Emptied first because addItems() skips paths that already have a row: against no rows, a
    // list of a, a gives two rows.
    m_model->clear();
    m_model->addItems(list);
}

FileList GateProcExclusionsDialog::getPaths() const
{
    return m_model->files();
}

void GateProcExclusionsDialog::onAddButtonClicked()
{
    // On the heap: the dialog may go while the chooser runs.
    QPointer<ObjectChooseDialog> chooser = new ObjectChooseDialog(m_inventory->objectChooserContext(), this);
    chooser->setWindowTitle(tr("Select objects"));
    chooser->setDirectoriesAllowed(false);
    const int result = chooser->exec();
    // exec() runs its own event loop. If this dialog is destroyed in it, the chooser goes as its
    // child and the pointer turns null; no member may be touched after that.
    if (!chooser)
        return;
    if (result == QDialog::Accepted)
        m_chooser->addItems(chooser->files());
    delete chooser;
}
