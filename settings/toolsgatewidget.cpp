/*
 * Shows the firewall's traffic and category options as check boxes and sends each toggle at once,
 * with no OK button. The data runs in a circle: a toggle goes through the cache as a request, and
 * linuxFirewallConfigChanged makes the page show the cached state again. Traffic boxes have a
 * cache setter each, while category boxes share one handler and a table of getters and setters.
 * The file checking dialog depends on the page to pass on configuration and rights changes.
 */
#include "settings/toolsgatewidget.h"

#include "components/appconfigmodel.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "settings/settingspage.h"
#include "settings/toolsgateadvancedsdialog.h"
#include "settings/toolstab.h"
#include "ui/button.h"
#include "ui/clickableexpandlabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using FirewallConfig = ov::LinuxFirewallConfig;

// A category's check box text and the option that blocks it.
struct CategoryOption
{
    const char* text;
    // Both pointers of an entry must name the same option: get decides what the box shows, set
    // what a click sends.
    bool (FirewallConfig::*get)() const;
    void (FirewallConfig::*set)(bool);
};

// Indexed by ToolsGateWidget::UrlCategory.
const CategoryOption kCategoryOptions[ToolsGateWidget::kCategoryCount] = {
    {QT_TRANSLATE_NOOP("ToolsGateWidget", "Block URLs listed due to a notice from copyright owner"),
     &FirewallConfig::block_due_to_copyright_notice, &FirewallConfig::set_block_due_to_copyright_notice},
    {QT_TRANSLATE_NOOP("ToolsGateWidget", "Block non-recommended websites"), &FirewallConfig::block_not_recommended,
     &FirewallConfig::set_block_not_recommended},
    {QT_TRANSLATE_NOOP("ToolsGateWidget", "Adult content"), &FirewallConfig::block_adult_content,
     &FirewallConfig::set_block_adult_content},
    {QT_TRANSLATE_NOOP("ToolsGateWidget", "Violence"), &FirewallConfig::block_violence,
     &FirewallConfig::set_block_violence},
    {QT_TRANSLATE_NOOP("ToolsGateWidget", "Weapons"), &FirewallConfig::block_weapons,
     &FirewallConfig::set_block_weapons},
    {QT_TRANSLATE_NOOP("ToolsGateWidget", "Gambling"), &FirewallConfig::block_gambling,
     &FirewallConfig::set_block_gambling},
    {QT_TRANSLATE_NOOP("ToolsGateWidget", "Drugs"), &FirewallConfig::block_drugs, &FirewallConfig::set_block_drugs},
    {QT_TRANSLATE_NOOP("ToolsGateWidget", "Online games"), &FirewallConfig::block_online_games,
     &FirewallConfig::set_block_online_games},
    {QT_TRANSLATE_NOOP("ToolsGateWidget", "Cryptocurrency mining pools"),
     &FirewallConfig::block_cryptocurrency_mining_pools, &FirewallConfig::set_block_cryptocurrency_mining_pools},
    {QT_TRANSLATE_NOOP("ToolsGateWidget", "Terrorism"), &FirewallConfig::block_terrorism,
     &FirewallConfig::set_block_terrorism},
    {QT_TRANSLATE_NOOP("ToolsGateWidget", "Obscene language"), &FirewallConfig::block_obscene_language,
     &FirewallConfig::set_block_obscene_language},
    {QT_TRANSLATE_NOOP("ToolsGateWidget", "Chats"), &FirewallConfig::block_chats, &FirewallConfig::set_block_chats},
    {QT_TRANSLATE_NOOP("ToolsGateWidget", "Email"), &FirewallConfig::block_free_email,
     &FirewallConfig::set_block_free_email},
    {QT_TRANSLATE_NOOP("ToolsGateWidget", "Social networks"), &FirewallConfig::block_social_networks,
     &FirewallConfig::set_block_social_networks},
    {QT_TRANSLATE_NOOP("ToolsGateWidget", "Anonymizers"), &FirewallConfig::block_anonymizers,
     &FirewallConfig::set_block_anonymizers},
    {QT_TRANSLATE_NOOP("ToolsGateWidget", "Jobs"), &FirewallConfig::block_jobs, &FirewallConfig::set_block_jobs},
};

// Rows of the folded grid; categories 2.. fill column 0, then column 1.
constexpr int kGridRows = 7;

} // namespace

// The dialog is created first because the two slots called at the end pass their state on to it.
// Those calls need every box in place, so they must stay last.
ToolsGateWidget::ToolsGateWidget(ModelInventory* inventory, QWidget* parent)
    : QWidget(parent)
    , m_inventory(inventory)
{
    setObjectName(ToolsTab::helpTopic(ToolsTab::GATE));
    m_dialog = new ToolsGateAdvancedsDialog(inventory, this);
    AppConfigModel* cache = inventory->appConfigModel();

    // Each traffic box with the setter its change calls.
    const std::pair<QString, void (AppConfigModel::*)(bool)> traffic[] = {
        {tr("Check web traffic"), &AppConfigModel::setLinuxFirewallInspectHttp},
        {tr("Check FTP traffic"), &AppConfigModel::setLinuxFirewallInspectFtp},
        {tr("Check incoming emails for threats and spam"), &AppConfigModel::setLinuxFirewallInspectPop3AndImap},
        {tr("Check outgoing emails for threats and spam"), &AppConfigModel::setLinuxFirewallInspectSmtp},
    };
    // A box gets the same index in m_traffic as its entry in traffic. The connections below and
    // onLinuxFirewallConfigChanged() rely on that order.
    for (const auto& entry : traffic)
        m_traffic << new QCheckBox(entry.first, this);

    m_categories.reserve(kCategoryCount);
    createCategoryBox(CopyrightNotice);
    createCategoryBox(NotRecommended);
    m_expander = new ClickableExpandLabel(this);
    m_expander->setText(tr("Block other website categories"));
    // Carries on at index 2, after the two boxes that stay outside the fold, so that the boxes are
    // created in enum order.
    for (int category = AdultContent; category < kCategoryCount; ++category)
        createCategoryBox(category);

    m_container = new QWidget(this);
    auto* grid = new QGridLayout(m_container);
    grid->setContentsMargins(0, 0, 0, 0);
    // 16 categories less the two above the expander leave 14, which fill 7 rows of 2 columns. Row
    // 0 pairs AdultContent (2) with Terrorism (9), and row 6 pairs index 8 with Jobs (15). Adding
    // the boxes to this layout also makes them children of m_container, so hiding it folds them
    // all.
    for (int i = 0; i < kGridRows; ++i) {
        grid->addWidget(m_categories[AdultContent + i], i, 0);
        grid->addWidget(m_categories[Terrorism + i], i, 1);
    }
    // An explicit hide() keeps the container folded when the page itself is shown.
    m_container->hide();

    m_optionsButton = new Button(tr("File checking options…"), this);
    m_optionsButton->setAutoDefault(true);

    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(8, 0, 0, 0);
    inner->addWidget(new QLabel(tr("Network activity monitoring:"), this));
    for (QCheckBox* box : qAsConst(m_traffic))
        inner->addWidget(box);
    inner->addSpacing(10);
    inner->addWidget(new QLabel(tr("Access blocking options:"), this));
    inner->addWidget(m_categories[CopyrightNotice]);
    inner->addWidget(m_categories[NotRecommended]);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_optionsButton);
    buttonRow->addStretch(1);

    QVBoxLayout* box = SettingsPage::createTopLayout(this);
    box->addLayout(inner);
    box->addSpacing(10);
    box->addWidget(m_expander);
    box->addWidget(m_container);
    box->addSpacing(10);
    box->addLayout(buttonRow);
    box->addStretch();

    for (int i = 0; i < m_traffic.size(); ++i) {
        // The setter is copied into the lambda because traffic is a local array that ends with the
        // constructor.
        const auto setter = traffic[i].second;
        connect(m_traffic[i], &QCheckBox::toggled, cache, [cache, setter](bool on) { (cache->*setter)(on); });
    }
    connect(m_expander, &ClickableExpandLabel::expanded, m_container, &QWidget::show);
    connect(m_expander, &ClickableExpandLabel::redused, m_container, &QWidget::hide);
    connect(m_optionsButton, &QPushButton::clicked, this, &ToolsGateWidget::onMoreButtonClicked);
    connect(cache, &AppConfigModel::linuxFirewallConfigChanged, this, &ToolsGateWidget::onLinuxFirewallConfigChanged);
    connect(inventory->connectionManager(), &ConnectionManager::rootConnectionChanged, this,
            &ToolsGateWidget::onRightsChanged);
    onLinuxFirewallConfigChanged();
    onRightsChanged();
}

// Appends a box, so that its position in m_categories is its category. Call it once for each
// category in ascending order; the assertion checks this only in builds that keep assertions.
void ToolsGateWidget::createCategoryBox(int category)
{
    auto* box = new QCheckBox(this);
    Q_ASSERT(m_categories.size() == category);
    m_categories << box;
    connect(box, &QCheckBox::toggled, this,
            [this, category](bool block) { onCatagoryBlocked(UrlCategory(category), block); });
    box->setText(tr(kCategoryOptions[category].text));
}

// Turns one toggle into a partial configuration. Ticking Weapons gives index 4, which picks
// set_block_weapons, and the message then holds the application and that one option set to true.
// An index outside 0 to 15 is ignored, as it would read past the table.
void ToolsGateWidget::onCatagoryBlocked(UrlCategory category, bool block)
{
    const int index = int(category);
    if (index < 0 || index >= kCategoryCount)
        return;
    // Only the one option: the daemon keeps every other as it is.
    ov::AppConfig change;
    // MutableExtension() creates the extension inside the message, and the setter marks its field
    // as present even for false. Clearing a box is therefore sent as a change and not left out.
    change.set_app(ov::APP_LINUX_FIREWALL);
    (change.MutableExtension(ov::linux_firewall_config)->*kCategoryOptions[index].set)(block);
    m_inventory->appConfigModel()->applyConfig(change);
}

// The result is not needed here: the dialog sends or restores its own values. While it is open,
// its event loop still lets this page pass changes on to it.
void ToolsGateWidget::onMoreButtonClicked()
{
    m_dialog->exec();
}

// The boxes' toggled signals are already connected when this first runs. A plain setChecked()
// would emit toggled for every box it changes and send the value straight back as a request, so
// the display goes through showChecked().
void ToolsGateWidget::onLinuxFirewallConfigChanged()
{
    AppConfigModel* cache = m_inventory->appConfigModel();
    SettingsPage::showChecked(m_traffic[0], cache->linuxFirewallInspectHttp());
    SettingsPage::showChecked(m_traffic[1], cache->linuxFirewallInspectFtp());
    SettingsPage::showChecked(m_traffic[2], cache->linuxFirewallInspectPop3AndImap());
    SettingsPage::showChecked(m_traffic[3], cache->linuxFirewallInspectSmtp());
    // One copy serves all category boxes, so they show the same state of the configuration.
    const ov::LinuxFirewallConfig config = cache->linuxFirewallConfig();
    for (int i = 0; i < kCategoryCount; ++i)
        SettingsPage::showChecked(m_categories[i], (config.*kCategoryOptions[i].get)());
    m_dialog->onLinuxFirewallConfigChanged();
}

// The expander stays enabled, so the folded categories can be looked at without rights although
// their boxes cannot be changed.
void ToolsGateWidget::onRightsChanged()
{
    const bool privileged = m_inventory->connectionManager()->isPrivileged();
    for (QCheckBox* box : qAsConst(m_traffic))
        box->setEnabled(privileged);
    for (QCheckBox* box : qAsConst(m_categories))
        box->setEnabled(privileged);
    m_optionsButton->setEnabled(privileged);
    m_dialog->onRightsChanged(privileged);
}
