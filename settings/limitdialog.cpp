/*
 * Creates the widgets that derived dialogs place in their own layouts. Only the spin box exists
 * after construction; the label comes from createLimitRow() and the OK button from
 * createButtons(), so both must have run before setLimitRights(), which uses them unchecked.
 */
#include "settings/limitdialog.h"

#include "ipc/inventory/modelinventory.h"
#include "settings/settingspage.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

LimitDialog::LimitDialog(ModelInventory* inventory, int maxSeconds, QWidget* parent)
    : QDialog(parent)
    , m_cache(inventory->appConfigModel())
{
    // A window of its own: the program's palette and font do not reach it
    // from the page.
    SettingsPage::themeDialog(this, inventory);
    m_spinBox = new QSpinBox(this);
    // The lower bound is 1, so zero cannot be entered, and QSpinBox clamps values set from code to
    // this range.
    m_spinBox->setRange(1, maxSeconds);
}

QHBoxLayout* LimitDialog::createLimitRow(QWidget* lead, const QString& secText)
{
    m_secLabel = new QLabel(secText, this);
    auto* row = new QHBoxLayout;
    row->addWidget(lead);
    row->addWidget(m_spinBox);
    row->addWidget(m_secLabel);
    return row;
}

QWidget* LimitDialog::createButtons()
{
    return SettingsPage::createOkCancel(this, &m_acceptButton);
}

void LimitDialog::setLimitRights(bool rights, bool spinAllowed)
{
    m_secLabel->setEnabled(rights);
    m_acceptButton->setEnabled(rights);
    m_spinBox->setEnabled(rights && spinAllowed);
}
