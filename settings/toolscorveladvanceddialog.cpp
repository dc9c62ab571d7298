/*
 * Edits three scan options as one set: the widgets are filled from the configuration cache and
 * written back only when the dialog is accepted. A rejection and a change of the configuration
 * both run the same refill, which replaces whatever the widgets held. The limit row, the buttons
 * and the spin box come from LimitDialog.
 */
#include "settings/toolscorveladvanceddialog.h"

#include "components/appconfigmodel.h"
#include "ui/customlabel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// One hour, handed to LimitDialog as the upper bound.
constexpr int kMaxMonitorSeconds = 3600;
// What the spin box offers while the stored limit is 0.
constexpr int kMonitorProposedSeconds = 60;

} // namespace

ToolsCorvelAdvancedDialog::ToolsCorvelAdvancedDialog(ModelInventory* inventory, QWidget* parent)
    : LimitDialog(inventory, kMaxMonitorSeconds, parent)
{
    setWindowTitle(tr("Advanced settings"));
    m_archives = new QCheckBox(tr("Archives (zip, rar, etc.)"), this);
    m_mail = new QCheckBox(tr("Email files (pst, tbb, etc.)"), this);
    m_limitLabel = new QLabel(tr("Limit maximum time for scan one file to"), this);
    auto* notice = new CustomLabel(1, this);
    notice->setText(tr("Changing of these settings may slow down your computer."));

    auto* box = new QVBoxLayout(this);
    // The window follows its contents' size hint and cannot be resized by hand.
    box->setSizeConstraint(QLayout::SetFixedSize);
    box->setSpacing(1);
    box->addWidget(new QLabel(tr("Scan contents of:"), this));
    box->addWidget(m_archives);
    box->addWidget(m_mail);
    box->addSpacing(15);
    box->addLayout(createLimitRow(m_limitLabel, tr("sec.")));
    box->addSpacing(15);
    box->addWidget(notice);
    box->addSpacing(15);
    box->addWidget(createButtons());

    connect(m_cache, &AppConfigModel::linuxCorvelConfigChanged, this,
            &ToolsCorvelAdvancedDialog::onLinuxCorvelConfigChanged);
    connect(this, &QDialog::accepted, this, &ToolsCorvelAdvancedDialog::sendOptions);
    // The owning page keeps one dialog and opens it again and again, so abandoned edits would
    // still be there the next time without this refill.
    connect(this, &QDialog::rejected, this, &ToolsCorvelAdvancedDialog::onLinuxCorvelConfigChanged);
    onLinuxCorvelConfigChanged();
}

void ToolsCorvelAdvancedDialog::sendOptions()
{
    // Mail goes before archives here, the reverse of their order on screen. Both are bool, so the
    // compiler would not notice a swap.
    m_cache->setLinuxCorvelScanOptions(m_mail->isChecked(), m_archives->isChecked(), uint(m_spinBox->value()));
}

void ToolsCorvelAdvancedDialog::onLinuxCorvelConfigChanged()
{
    m_archives->setChecked(m_cache->linuxCorvelCheckArchives());
    m_mail->setChecked(m_cache->linuxCorvelCheckMail());
    // A stored 0 is shown as 60, and OK then sends 60; a stored 120 is shown as it is.
    const int seconds = m_cache->linuxCorvelScanTimeout();
    // The spin box clamps what it cannot show.
    m_spinBox->setValue(seconds != 0 ? seconds : kMonitorProposedSeconds);
}

void ToolsCorvelAdvancedDialog::onRightsChanged(bool rights)
{
    m_archives->setEnabled(rights);
    m_mail->setEnabled(rights);
    m_limitLabel->setEnabled(rights);
    setLimitRights(rights, true);
}
