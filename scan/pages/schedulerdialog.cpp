#include "scan/pages/schedulerdialog.h"

#include "core/productnamemanager.h"
#include "ipc/inventory/modelinventory.h"
#include "scan/scanobjectsmodel.h"
#include "ui/chooser/customchoosedelegate.h"
#include "ui/chooser/customchoosewidget.h"
#include "ui/chooser/objectchoosedialog.h"
#include "ui/colormanager.h"
#include "ui/fontmanager.h"
#include "ui/textmanager.h"
#include "ui/thememodel.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

SchedulerDialog::SchedulerDialog(ModelInventory* inventory, ScanObjectsModel* model, QWidget* parent)
    : QDialog(parent)
    , m_inventory(inventory)
{
    setWindowTitle(inventory->productNameManager()->productName());
    setMinimumSize(540, 320);
    // A window of its own: the settings window's look, taken before any
    // child exists so that every child gets font and palette.
    ThemeModel* theme = inventory->themeModel();
    theme->fontManager()->registerWidget(this);
    theme->colorManager()->registerWidget(this, 0);
    auto* layout = new QVBoxLayout(this);

    auto* label = new QLabel(tr("Select or drag and drop here objects for scheduled scan."), this);
    label->setWordWrap(true);
    layout->addWidget(label);

    m_chooser = new CustomChooseWidget(model, this);
    m_chooser->view()->horizontalHeader()->hide();
    // The same rows as the scanner page's custom scan, drawn the same way.
    m_chooser->view()->setItemDelegateForColumn(0, new CustomChooseDelegate(m_chooser));
    layout->addWidget(m_chooser);

    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    QPushButton* ok = buttons->addButton(TextManager::buttonText(QDialogButtonBox::Ok), QDialogButtonBox::AcceptRole);
    QPushButton* cancel =
        buttons->addButton(TextManager::buttonText(QDialogButtonBox::Cancel), QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_chooser->buttonsLayout()->addWidget(buttons);

    connect(m_chooser, &CustomChooseWidget::addButtonClicked, this, &SchedulerDialog::chooseObjects);
}

void SchedulerDialog::chooseObjects()
{
    ObjectChooseDialog chooser(m_inventory->objectChooserContext(), this);
    chooser.setWindowTitle(tr("Select objects"));
    if (chooser.exec() == QDialog::Accepted)
        m_chooser->addItems(chooser.files());
}
