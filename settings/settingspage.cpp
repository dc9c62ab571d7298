/*
 * Stateless helpers that give settings pages and their dialogs the same margins, theme
 * registration, button row and silent checkbox updates.
 */
#include "settings/settingspage.h"

#include "ipc/inventory/modelinventory.h"
#include "ui/colormanager.h"
#include "ui/fontmanager.h"
#include "ui/textmanager.h"
#include "ui/thememodel.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace SettingsPage {

QVBoxLayout* createTopLayout(QWidget* page)
{
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(32, 24, 32, 0);
    box->setSizeConstraint(QLayout::SetMinimumSize);
    return box;
}

// Makes the whole distance between two neighbours `pixels`, as the layout still adds its own
// spacing: for 20 with a spacing of 6 it inserts 14, and with -1 the full 20.
void addGap(QBoxLayout* box, int pixels)
{
    // A style that leaves spacing to each pair of controls answers -1.
    box->addSpacing(pixels - qMax(0, box->spacing()));
}

void themeDialog(QDialog* dialog, ModelInventory* inventory)
{
    ThemeModel* theme = inventory->themeModel();
    theme->fontManager()->registerWidget(dialog);
    theme->colorManager()->registerWidget(dialog, 0);
}

QDialogButtonBox* createOkCancel(QDialog* dialog, QPushButton** accept)
{
    auto* buttons = new QDialogButtonBox(Qt::Horizontal, dialog);
    // The role, not the text, decides whether a click emits accepted() or rejected().
    QPushButton* ok = buttons->addButton(TextManager::buttonText(QDialogButtonBox::Ok), QDialogButtonBox::AcceptRole);
    buttons->addButton(TextManager::buttonText(QDialogButtonBox::Cancel), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    if (accept)
        *accept = ok;
    return buttons;
}

void showChecked(QAbstractButton* box, bool on)
{
    // With signals blocked, showing a stored value does not run the handlers meant for a user's
    // click. The blocker restores the previous state on return.
    const QSignalBlocker quiet(box);
    box->setChecked(on);
}

} // namespace SettingsPage
