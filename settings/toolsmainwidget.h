#pragma once

#include "core/settings.h"

#include <QWidget>

#include <functional>

class ModelInventory;
class QCheckBox;
class QPushButton;
class UpdateSettingsWidget;

// The "Main" settings page: the user's own alert options, which the tray
// agent reads from the shared settings store (sound alerts, popup
// notifications and, on GNOME, the notification-status tray icon), the
// update settings block while the updater is installed, and "Restore
// defaults", which resets the daemon's configuration of the program, the
// monitors and the updater and then the settings store.
class ToolsMainWidget : public QWidget
{
    Q_OBJECT

public:
    // Whether sound can be played now; called off the GUI thread, since
    // opening a sound stream may take its time.
    using SoundCheck = std::function<bool()>;

    ToolsMainWidget(ModelInventory* inventory, QWidget* parent);

    // Whether the session is a GNOME desktop (XDG_CURRENT_DESKTOP, else
    // GNOME_DESKTOP_SESSION_ID, else DESKTOP_SESSION).
    static bool isGnomeDesktop();
    // Replaces the sound check of the pages made from now on (tests).
    static void setSoundCheck(SoundCheck check);

    QCheckBox* soundCheckBox() const { return m_soundCheck; }
    QCheckBox* popupCheckBox() const { return m_popupCheck; }
    QCheckBox* notificationStatusCheckBox() const { return m_gnomeCheck; }
    UpdateSettingsWidget* updateSettings() const { return m_updateSettings; }
    QPushButton* restoreButton() const { return m_restoreButton; }

public slots:
    // Shows the alert options of the settings store.
    void onConfigChanged();
    // The restore button follows the administrator rights.
    void onRightsChanged();
    void onSoundCheckboxClicked(bool on);
    void onNotifyCheckboxClicked(bool on);
    void onGnomeIconCheckboxClicked(bool on);
    // Asks, then restores the defaults.
    void onRestoreButtonClicked();

private:
    void storeAgentOption(bool on, Settings::Key key, Settings::Section section);
    void checkSound();
    void showSound();

    ModelInventory* m_inventory = nullptr;
    QCheckBox* m_soundCheck = nullptr;
    QCheckBox* m_popupCheck = nullptr;
    QCheckBox* m_gnomeCheck = nullptr;
    UpdateSettingsWidget* m_updateSettings = nullptr;
    QPushButton* m_restoreButton = nullptr;
    // The last answer of the sound check; no sound until one came.
    bool m_canPlay = false;
};
