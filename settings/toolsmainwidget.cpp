/*
 * Shows the notification options, the update settings and a button that restores defaults. A
 * toggled box is written to the settings store and the agent is told to read it again; restoring
 * sends requests for the components' configurations and resets the store as well. The sound box
 * depends on two things, the stored choice and a check that runs on another thread, which
 * showSound() combines whenever either is read anew.
 */
#include "settings/toolsmainwidget.h"

#include "components/appconfigmodel.h"
#include "components/pages/updatesettingswidget.h"
#include "core/offthread.h"
#include "core/productnamemanager.h"
#include "core/settings.h"
#include "desktop/agentnotifier.h"
#include "desktop/soundmanager.h"
#include "ipc/configdipclink.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/installedappsmodel.h"
#include "ipc/inventory/modelinventory.h"
#include "settings/settingspage.h"
#include "settings/toolsschedulerwidget.h"
#include "settings/toolstab.h"
#include "ui/button.h"
#include "ui/customlabel.h"
#include "ui/textmanager.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

bool canPlaySound()
{
    // A stream of its own, freed again at once: the agent plays the sounds.
    // This runs on a thread of its own, which may wait for the server.
    return SoundManager::probe();
}

ToolsMainWidget::SoundCheck& soundCheck()
{
    // Set up at the first call and handed out by reference, so that setSoundCheck() can assign to
    // it.
    static ToolsMainWidget::SoundCheck check = canPlaySound;
    return check;
}

} // namespace

ToolsMainWidget::ToolsMainWidget(ModelInventory* inventory, QWidget* parent)
    : QWidget(parent)
    , m_inventory(inventory)
{
    setObjectName(ToolsTab::helpTopic(ToolsTab::MAIN));
    const auto fixed = [](QWidget* widget) { widget->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum); };
    m_soundCheck = new QCheckBox(tr("Use sound alerts"), this);
    m_popupCheck = new QCheckBox(tr("Show popup notifications"), this);
    m_gnomeCheck = new QCheckBox(tr("Use notification status"), this);
    for (QWidget* box : {m_soundCheck, m_popupCheck, m_gnomeCheck})
        fixed(box);
    // Elsewhere the box is only hidden. It still exists and is filled, so the other methods need
    // not test for the desktop.
    m_gnomeCheck->setVisible(isGnomeDesktop());
    m_updateSettings = new UpdateSettingsWidget(inventory, this);
    m_updateSettings->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    auto* hint = new CustomLabel(0, this);
    hint->setText(
        tr("If you experience issues after changing the application settings, restore the default settings."));
    hint->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_restoreButton = new Button(tr("Restore defaults"), this);
    fixed(m_restoreButton);
    m_restoreButton->setAutoDefault(true);

    QVBoxLayout* box = SettingsPage::createTopLayout(this);
    box->addWidget(m_soundCheck);
    box->addWidget(m_popupCheck);
    box->addWidget(m_gnomeCheck);
    SettingsPage::addGap(box, 28);
    box->addWidget(m_updateSettings);
    SettingsPage::addGap(box, 44);
    box->addWidget(hint);
    box->addWidget(m_restoreButton);
    box->addStretch();
    setTabOrder(m_soundCheck, m_popupCheck);
    setTabOrder(m_popupCheck, m_updateSettings);
    setTabOrder(m_updateSettings, m_restoreButton);

    InstalledAppsModel* installed = inventory->installedAppsModel();
    m_updateSettings->setVisible(installed->isUpdateInstalled());

    connect(m_soundCheck, &QCheckBox::toggled, this, &ToolsMainWidget::onSoundCheckboxClicked);
    connect(m_popupCheck, &QCheckBox::toggled, this, &ToolsMainWidget::onNotifyCheckboxClicked);
    connect(m_gnomeCheck, &QCheckBox::toggled, this, &ToolsMainWidget::onGnomeIconCheckboxClicked);
    connect(inventory->settings(), &Settings::configWasReset, this, &ToolsMainWidget::onConfigChanged);
    connect(inventory->connectionManager(), &ConnectionManager::rootConnectionChanged, this,
            &ToolsMainWidget::onRightsChanged);
    connect(m_restoreButton, &QPushButton::clicked, this, &ToolsMainWidget::onRestoreButtonClicked);
    connect(installed, &InstalledAppsModel::updateInstalledChanged, m_updateSettings, &QWidget::setVisible);
    // Loads the boxes and also starts the first sound check, so it comes after all widgets are
    // created.
    onConfigChanged();
    onRightsChanged();
}

// XDG_CURRENT_DESKTOP is a list split at colons, and whole entries are compared without regard to
// case: "ubuntu:GNOME" gives UBUNTU and GNOME and matches, while "GNOME-Classic" alone does not.
bool ToolsMainWidget::isGnomeDesktop()
{
    const QString desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    if (desktops.toUpper().split(QLatin1Char(':')).contains(QLatin1String("GNOME")))
        return true;
    // The session id counts only when no desktop is named, so it cannot overrule a different one.
    if (desktops.isEmpty() && !qEnvironmentVariable("GNOME_DESKTOP_SESSION_ID").isEmpty())
        return true;
    // The last test compares the whole value: "gnome" matches, "gnome-xorg" does not.
    return qEnvironmentVariable("DESKTOP_SESSION").toUpper() == QLatin1String("GNOME");
}

// The check is shared by all pages. As the constructor already starts one, a replacement must be
// set before a page is created to be used for its first check.
void ToolsMainWidget::setSoundCheck(SoundCheck check)
{
    soundCheck() = std::move(check);
}

// The sound box is shown twice: at once with the last known answer, then again when the new check
// reports.
void ToolsMainWidget::onConfigChanged()
{
    Settings* settings = m_inventory->settings();
    SettingsPage::showChecked(m_popupCheck, settings->value(Settings::ShowNotifications, Settings::General).toBool());
    SettingsPage::showChecked(m_gnomeCheck,
                              settings->value(Settings::UseNotificationStatus, Settings::Agent).toBool());
    showSound();
    checkSound();
}

// The check runs off the page's thread and must not touch widgets; m_canPlay and the box are
// updated in the answer.
void ToolsMainWidget::checkSound()
{
    // An answer for a page that is gone is dropped; a server that does not
    // answer holds neither the page nor the program's end.
    orv::OffThread::program().run("sound check", this, soundCheck(), [this](bool canPlay) {
        m_canPlay = canPlay;
        showSound();
    });
}

// A stored true with no sound output gives an unticked, disabled box; with output it gives a
// ticked, enabled one. The store is read at each call, so a late answer meets the current choice.
void ToolsMainWidget::showSound()
{
    // Without sound output the box says so, whatever the store holds.
    const bool play = m_inventory->settings()->value(Settings::PlaySound, Settings::General).toBool();
    SettingsPage::showChecked(m_soundCheck, play && m_canPlay);
    m_soundCheck->setEnabled(m_canPlay);
}

// The notification boxes stay usable without rights, since they write to the settings store and
// send nothing to the daemon.
void ToolsMainWidget::onRightsChanged()
{
    m_restoreButton->setEnabled(m_inventory->connectionManager()->isPrivileged());
}

// The store must be written first: the notice to the agent carries no value, so the agent would
// otherwise find the old one.
void ToolsMainWidget::storeAgentOption(bool on, Settings::Key key, Settings::Section section)
{
    m_inventory->settings()->setValue(on, key, section);
    m_inventory->agentNotifier()->onSettingsChanged();
}

void ToolsMainWidget::onSoundCheckboxClicked(bool on)
{
    storeAgentOption(on, Settings::PlaySound, Settings::General);
}

void ToolsMainWidget::onNotifyCheckboxClicked(bool on)
{
    storeAgentOption(on, Settings::ShowNotifications, Settings::General);
}

// This option lives in the Agent section, unlike the other two. onConfigChanged() must read it
// from the same place.
void ToolsMainWidget::onGnomeIconCheckboxClicked(bool on)
{
    storeAgentOption(on, Settings::UseNotificationStatus, Settings::Agent);
}

// Nothing is touched unless the question is confirmed. Corvel and the gate each get their defaults
// first and a start request after them; the scanner and the updater get defaults only.
void ToolsMainWidget::onRestoreButtonClicked()
{
    if (!TextManager::question(this, m_inventory->productNameManager()->productName(),
                               tr("Are you sure you want to reset settings to default values?")))
        return;
    // Sent one after the other without waiting: the results come back as
    // configuration notifications.
    AppConfigModel* cache = m_inventory->appConfigModel();
    ConfigdIPCLink* link = m_inventory->connectionManager()->configdLink();
    cache->restoreLinuxGUIDefaults();
    cache->restoreLinuxCorvelDefaults();
    link->sendStartCorvelRequest();
    cache->restoreGateDefaults();
    link->sendStartGateRequest();
    cache->restoreUpdateDefaults();
    // Comes before the agent is told, or it would read the old values again.
    m_inventory->settings()->reset();
    // The scheduler page tells the agent once it has read the store again;
    // without that page (no file check installed) the agent is told here.
    if (!window()->findChild<ToolsSchedulerWidget*>())
        m_inventory->agentNotifier()->onSettingsChanged();
}
