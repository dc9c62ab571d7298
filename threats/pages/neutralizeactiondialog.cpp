/*
 * Lays out a question, a combo box of operations and two buttons, and leaves the work to the
 * caller. Each operation travels as the data of its combo box entry, so the translated text is
 * never read back. The question gets its text only from setThreatsCount(), which therefore has to
 * be called before the dialog is run.
 */
#include "threats/pages/neutralizeactiondialog.h"

#include "core/productnamemanager.h"
#include "ipc/inventory/modelinventory.h"
#include "threats/threataction.h"
#include "ui/colormanager.h"
#include "ui/customlabel.h"
#include "ui/textmanager.h"
#include "ui/thememodel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

NeutralizeActionDialog::NeutralizeActionDialog(ModelInventory* inventory, ThemeModel* theme, QWidget* parent)
    : QDialog(parent)
{
    ThreatAction::registerMetaTypes();
    setWindowTitle(inventory->productNameManager()->productName());
    setModal(true);
    theme->colorManager()->registerWidget(this, ColorManager::kCustomKind);

    m_questionLabel = new CustomLabel(0, this);
    m_questionLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    auto* chooseLabel = new CustomLabel(0, this);
    chooseLabel->setText(tr("Choose the action:"));
    chooseLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    m_opCombo = new QComboBox(this);
    m_opCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Report is not offered: every answer changes the threats.
    const ov::ThreatOp ops[] = {ov::THREAT_OP_CURE, ov::THREAT_OP_QUARANTINE, ov::THREAT_OP_DELETE,
                                ov::THREAT_OP_IGNORE};
    // The value is stored under Qt::UserRole, insertItem()'s role for user data, which is where
    // selectedOp() looks for it.
    for (const ov::ThreatOp op : ops)
        m_opCombo->insertItem(m_opCombo->count(), QIcon(), ThreatAction::threatOpShortText(op), QVariant::fromValue(op));
    // Counts in the order of the array above, where index 1 is Quarantine; a reordered array would
    // preselect another operation.
    m_opCombo->setCurrentIndex(1);

    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(60, 60, QIcon::Normal, QIcon::Off));

    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    QPushButton* cancel = buttons->addButton(TextManager::buttonText(QDialogButtonBox::Cancel), QDialogButtonBox::RejectRole);
    QPushButton* neutralize = buttons->addButton(TextManager::customButtonText(TextManager::Neutralize),
                                                 QDialogButtonBox::AcceptRole);
    buttons->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    // The buttons are tied to accept() and reject() themselves; the button box's own accepted and
    // rejected signals are not connected, so a further button would need its own connection.
    connect(neutralize, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_questionLabel);
    column->addSpacing(20);
    column->addWidget(chooseLabel);
    column->addSpacing(8);
    column->addWidget(m_opCombo);
    column->addSpacing(28);
    column->addWidget(buttons, 0, Qt::AlignRight);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 12);
    layout->setSpacing(10);
    layout->addWidget(iconLabel, 0, Qt::AlignTop);
    layout->addLayout(column);
}

void NeutralizeActionDialog::setThreatsCount(int count)
{
    // Exactly one has a sentence of its own; any other number takes the
    // language's plural forms.
    m_questionLabel->setText(count == 1 ? tr("There is a threat with no neutralize action specified.")
                                        : tr("There are %n threats with no neutralize action specified.", "", count));
}

// An entry without a convertible value, or no current entry at all, gives the operation with value
// 0. With the four entries of the constructor and one of them current, the stored operation is
// returned.
ov::ThreatOp NeutralizeActionDialog::selectedOp() const
{
    const QVariant data = m_opCombo->currentData(Qt::UserRole);
    return data.canConvert<ov::ThreatOp>() ? data.value<ov::ThreatOp>() : ov::ThreatOp(0);
}
