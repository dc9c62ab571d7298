/*
 * Builds a page with a single check box and keeps it in step with the root configuration held by
 * AppConfigModel. A toggle by the user goes straight to the model, and the model's change signal
 * leads back to the box. The connection manager's rights decide only whether the box can be used,
 * not what it shows.
 */
#include "settings/toolscloudwidget.h"

#include "components/appconfigmodel.h"
#include "core/productnamemanager.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "settings/settingspage.h"
#include "settings/toolstab.h"
#include "ui/customlabel.h"

#include <QCheckBox>
#include <QVBoxLayout>

ToolsCloudWidget::ToolsCloudWidget(ModelInventory* inventory, QWidget* parent)
    : QWidget(parent)
    , m_inventory(inventory)
{
    setObjectName(ToolsTab::helpTopic(ToolsTab::CLOUD));
    auto* about = new CustomLabel(0, this);
    about->setText(tr("You can connect to Orvane Cloud service to allow anti-virus components to use real-time "
                      "information on threats. This information is stored and updated on Quillor servers. In turn, "
                      "data about %1 operation on your computer will be automatically sent to Quillor servers.")
                       .arg(inventory->productNameManager()->productName()));
    // The Maximum height keeps each text at its own size, so spare height goes to the stretch at
    // the end.
    about->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* privacy = new CustomLabel(0, this);
    privacy->setText(tr("The information obtained from your computer will not be used for your identification or to "
                        "contact you."));
    privacy->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_checkBox = new QCheckBox(tr("Connect to Orvane Cloud (recommended)"), this);

    QVBoxLayout* box = SettingsPage::createTopLayout(this);
    box->setSpacing(0);
    box->addWidget(about);
    SettingsPage::addGap(box, 12);
    box->addWidget(privacy);
    SettingsPage::addGap(box, 28);
    box->addWidget(m_checkBox);
    box->addStretch();

    AppConfigModel* cache = inventory->appConfigModel();
    // The box is filled before `toggled` is connected. The signals report later changes only, so
    // the starting value and the starting rights are both fetched by hand.
    SettingsPage::showChecked(m_checkBox, cache->rootUseCloud());
    connect(inventory->connectionManager(), &ConnectionManager::rootConnectionChanged, this,
            &ToolsCloudWidget::onRightsChanged);
    connect(cache, &AppConfigModel::rootConfigChanged, this, &ToolsCloudWidget::onRootConfigChanged);
    connect(m_checkBox, &QCheckBox::toggled, this, &ToolsCloudWidget::onUseCloudClicked);
    onRightsChanged();
}

void ToolsCloudWidget::onUseCloudClicked()
{
    // `toggled` comes after the box has changed, so isChecked() is already the user's new choice.
    m_inventory->appConfigModel()->setRootUseCloud(m_checkBox->isChecked());
}

void ToolsCloudWidget::onRootConfigChanged()
{
    const bool useCloud = m_inventory->appConfigModel()->rootUseCloud();
    // After the user's own change the model usually agrees with the box already, and nothing is
    // touched.
    if (m_checkBox->isChecked() != useCloud)
        SettingsPage::showChecked(m_checkBox, useCloud);
}

void ToolsCloudWidget::onRightsChanged()
{
    m_checkBox->setEnabled(m_inventory->connectionManager()->isPrivileged());
}
