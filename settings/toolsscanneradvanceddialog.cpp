#include "settings/toolsscanneradvanceddialog.h"

#include "components/appconfigmodel.h"
#include "ipc/inventory/modelinventory.h"
#include "settings/settingspage.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kMaxScanSeconds = 100000;
// What the spin box offers while no limit is set.
constexpr int kScannerProposedSeconds = 60;

} // namespace

ToolsScannerAdvancedDialog::ToolsScannerAdvancedDialog(ModelInventory* inventory, QWidget* parent)
    : QDialog(parent)
    , m_cache(inventory->appConfigModel())
{
    setWindowTitle(tr("Advanced settings"));
    m_archives = new QCheckBox(tr("Archives (zip, rar, etc.)"), this);
    m_emails = new QCheckBox(tr("Email files (pst, tbb, etc.)"), this);
    m_limit = new QCheckBox(tr("Limit maximum time for scan one file to"), this);
    m_spinBox = new QSpinBox(this);
    m_spinBox->setRange(1, kMaxScanSeconds);
    m_secLabel = new QLabel(tr("sec."), this);

    auto* box = new QVBoxLayout(this);
    box->setSizeConstraint(QLayout::SetFixedSize);
    box->setSpacing(1);
    box->addWidget(new QLabel(tr("Scan contents of:"), this));
    box->addWidget(m_archives);
    box->addWidget(m_emails);
    box->addSpacing(15);
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(m_limit);
    limitRow->addWidget(m_spinBox);
    limitRow->addWidget(m_secLabel);
    box->addLayout(limitRow);
    box->addSpacing(15);
    box->addWidget(SettingsPage::createOkCancel(this, &m_acceptButton));

    connect(m_limit, &QCheckBox::clicked, m_spinBox, &QSpinBox::setEnabled);
    connect(m_cache, &AppConfigModel::linuxGUIConfigChanged, this, &ToolsScannerAdvancedDialog::onLinuxGUIConfigChanged);
    connect(this, &QDialog::accepted, this, &ToolsScannerAdvancedDialog::sendOptions);
    connect(this, &QDialog::rejected, this, &ToolsScannerAdvancedDialog::onLinuxGUIConfigChanged);
    onLinuxGUIConfigChanged();
}

void ToolsScannerAdvancedDialog::sendOptions()
{
    const uint seconds = m_limit->isChecked() ? uint(m_spinBox->value()) : 0;
    m_cache->setLinuxGUIScanOptions(m_emails->isChecked(), m_archives->isChecked(), seconds);
}

void ToolsScannerAdvancedDialog::onLinuxGUIConfigChanged()
{
    const int seconds = m_cache->linuxGUIScanTimeout();
    m_archives->setChecked(m_cache->linuxGUICheckArchives());
    m_emails->setChecked(m_cache->linuxGUICheckEmails());
    m_limit->setChecked(seconds != 0);
    // The spin box clamps what it cannot show.
    m_spinBox->setValue(seconds != 0 ? seconds : kScannerProposedSeconds);
    m_spinBox->setEnabled(seconds != 0);
}

void ToolsScannerAdvancedDialog::onRightsChanged(bool rights)
{
    for (QWidget* widget : {static_cast<QWidget*>(m_archives), static_cast<QWidget*>(m_emails),
                            static_cast<QWidget*>(m_limit), static_cast<QWidget*>(m_secLabel),
                            static_cast<QWidget*>(m_acceptButton)})
        widget->setEnabled(rights);
    m_spinBox->setEnabled(rights && m_cache->linuxGUIScanTimeout() != 0);
}
