/*
 * Shows seven object check boxes and a time limit and moves their values to and from the
 * configuration cache. A table of texts and getters drives both the creation and the display of
 * the boxes, while sendOptions() passes them on by position. Accepting sends everything in one
 * call; rejecting shows the cached values again, as does a configuration change that the page
 * passes on.
 */
#include "settings/toolsgateadvancedsdialog.h"

#include "components/appconfigmodel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The upper bound given to LimitDialog, in seconds: one hour.
constexpr int kMaxGateSeconds = 3600;

// One object check box: its text and the option it shows.
struct ObjectOption
{
    const char* text;
    // A getter only: the values are sent together through one cache call, so no setter is needed
    // for each option.
    bool (ov::LinuxFirewallConfig::*field)() const;
};

// In index order.
const ObjectOption kObjectOptions[] = {
    {QT_TRANSLATE_NOOP("ToolsGateAdvancedsDialog", "Block transferring data due to checking error"),
     &ov::LinuxFirewallConfig::block_unchecked},
    {QT_TRANSLATE_NOOP("ToolsGateAdvancedsDialog", "Suspicious"), &ov::LinuxFirewallConfig::block_suspicious},
    {QT_TRANSLATE_NOOP("ToolsGateAdvancedsDialog", "Adware"), &ov::LinuxFirewallConfig::block_adware},
    {QT_TRANSLATE_NOOP("ToolsGateAdvancedsDialog", "Dialers"), &ov::LinuxFirewallConfig::block_dialers},
    {QT_TRANSLATE_NOOP("ToolsGateAdvancedsDialog", "Jokes"), &ov::LinuxFirewallConfig::block_jokes},
    {QT_TRANSLATE_NOOP("ToolsGateAdvancedsDialog", "Hacktools"), &ov::LinuxFirewallConfig::block_hacktools},
    {QT_TRANSLATE_NOOP("ToolsGateAdvancedsDialog", "Riskware"), &ov::LinuxFirewallConfig::block_riskware},
};

} // namespace

ToolsGateAdvancedsDialog::ToolsGateAdvancedsDialog(ModelInventory* inventory, QWidget* parent)
    : LimitDialog(inventory, kMaxGateSeconds, parent)
{
    setWindowTitle(tr("File checking options"));
    // QT_TRANSLATE_NOOP only marks the texts for extraction; the translation itself happens here,
    // at run time.
    for (const ObjectOption& option : kObjectOptions)
        m_objects << new QCheckBox(tr(option.text), this);
    m_limitLabel = new QLabel(tr("Limit maximum time to scan one file to"), this);

    auto* box = new QVBoxLayout(this);
    box->setSizeConstraint(QLayout::SetFixedSize);
    box->addWidget(m_objects[0]);
    box->addSpacing(15);
    box->addWidget(new QLabel(tr("Block transferring the following objects:"), this));
    // Box 0 stands above the heading, so the loop starts at 1.
    for (int i = 1; i < m_objects.size(); ++i)
        box->addWidget(m_objects[i]);
    box->addSpacing(15);
    box->addWidget(new QLabel(tr("Scanning optimization:"), this));
    box->addLayout(createLimitRow(m_limitLabel, tr("sec.")));
    box->addSpacing(10);
    box->addWidget(createButtons());

    connect(this, &QDialog::accepted, this, &ToolsGateAdvancedsDialog::sendOptions);
    connect(this, &QDialog::rejected, this, &ToolsGateAdvancedsDialog::onLinuxFirewallConfigChanged);
    onLinuxFirewallConfigChanged();
}

// Each index is a position in kObjectOptions, 0 for checking errors up to 6 for riskware.
// Reordering the table without changing this call would send a choice under another option.
void ToolsGateAdvancedsDialog::sendOptions()
{
    const auto on = [this](int i) { return m_objects[i]->isChecked(); };
    m_cache->setLinuxFirewallBlockOptions(on(0), on(1), on(2), on(3), on(4), on(5), on(6), uint(m_spinBox->value()));
}

// Plain setChecked() is enough, since this class connects nothing to the boxes' toggled signal and
// sends only on acceptance.
void ToolsGateAdvancedsDialog::onLinuxFirewallConfigChanged()
{
    const ov::LinuxFirewallConfig config = m_cache->linuxFirewallConfig();
    for (int i = 0; i < m_objects.size(); ++i)
        m_objects[i]->setChecked((config.*kObjectOptions[i].field)());
    // The spin box clamps what it cannot show: a stored 0 reads as 1.
    m_spinBox->setValue(m_cache->linuxFirewallScanTimeout());
}

void ToolsGateAdvancedsDialog::onRightsChanged(bool rights)
{
    for (QCheckBox* box : qAsConst(m_objects))
        box->setEnabled(rights);
    m_limitLabel->setEnabled(rights);
    setLimitRights(rights, true);
}
