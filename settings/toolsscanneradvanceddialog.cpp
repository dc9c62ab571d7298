/*
 * Edits three scan options as a draft held in the widgets themselves. The draft is filled from the
 * configuration cache, OK sends it back in one call, and a rejected dialog is filled from the
 * cache again. The time limit is a single number in the cache, where 0 means no limit, but takes
 * two widgets here: a box for whether and a spin box for how long. Rights come from outside
 * through onRightsChanged and lock the widgets.
 */
#include "settings/toolsscanneradvanceddialog.h"

#include "components/appconfigmodel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kMaxScanSeconds = 100000;
// What the spin box offers while no limit is set.
constexpr int kScannerProposedSeconds = 60;

} // namespace

ToolsScannerAdvancedDialog::ToolsScannerAdvancedDialog(ModelInventory* inventory, QWidget* parent)
    : LimitDialog(inventory, kMaxScanSeconds, parent)
{
    setWindowTitle(tr("Advanced settings"));
    m_archives = new QCheckBox(tr("Archives (zip, rar, etc.)"), this);
    m_emails = new QCheckBox(tr("Email files (pst, tbb, etc.)"), this);
    m_limit = new QCheckBox(tr("Limit maximum time for scan one file to"), this);

    auto* box = new QVBoxLayout(this);
    // The dialog keeps the size its layout asks for and cannot be resized by the user.
    box->setSizeConstraint(QLayout::SetFixedSize);
    box->setSpacing(1);
    box->addWidget(new QLabel(tr("Scan contents of:"), this));
    box->addWidget(m_archives);
    box->addWidget(m_emails);
    box->addSpacing(15);
    box->addLayout(createLimitRow(m_limit, tr("sec.")));
    box->addSpacing(15);
    box->addWidget(createButtons());

    connect(m_limit, &QCheckBox::toggled, this, &ToolsScannerAdvancedDialog::followLimitBox);
    // This also acts while the dialog is open: a new configuration then replaces choices not yet
    // confirmed.
    connect(m_cache, &AppConfigModel::linuxGUIConfigChanged, this,
            &ToolsScannerAdvancedDialog::onLinuxGUIConfigChanged);
    connect(this, &QDialog::accepted, this, &ToolsScannerAdvancedDialog::sendOptions);
    connect(this, &QDialog::rejected, this, &ToolsScannerAdvancedDialog::onLinuxGUIConfigChanged);
    // m_rights is still false here, so the spin box starts locked until onRightsChanged(true) is
    // called.
    onLinuxGUIConfigChanged();
}

void ToolsScannerAdvancedDialog::sendOptions()
{
    // A ticked box with 90 in the spin box sends 90; an unticked one sends 0 whatever the spin box
    // shows.
    const uint seconds = m_limit->isChecked() ? uint(m_spinBox->value()) : 0;
    m_cache->setLinuxGUIScanOptions(m_emails->isChecked(), m_archives->isChecked(), seconds);
}

void ToolsScannerAdvancedDialog::onLinuxGUIConfigChanged()
{
    const int seconds = m_cache->linuxGUIScanTimeout();
    m_archives->setChecked(m_cache->linuxGUICheckArchives());
    m_emails->setChecked(m_cache->linuxGUICheckEmails());
    // A stored 300 ticks the box and shows 300; a stored 0 unticks it and shows the proposed 60,
    // locked.
    m_limit->setChecked(seconds != 0);
    // The spin box clamps what it cannot show.
    m_spinBox->setValue(seconds != 0 ? seconds : kScannerProposedSeconds);
    // setChecked emits toggled only when the state changes, so the spin box is brought in line
    // here for the other case.
    followLimitBox();
}

void ToolsScannerAdvancedDialog::followLimitBox()
{
    m_spinBox->setEnabled(m_rights && m_limit->isChecked());
}

void ToolsScannerAdvancedDialog::onRightsChanged(bool rights)
{
    // Kept for followLimitBox, which needs the rights again each time the limit box is toggled
    // later.
    m_rights = rights;
    m_archives->setEnabled(rights);
    m_emails->setEnabled(rights);
    m_limit->setEnabled(rights);
    // The stored limit decides, not the box the user may have ticked.
    setLimitRights(rights, m_cache->linuxGUIScanTimeout() != 0);
}
