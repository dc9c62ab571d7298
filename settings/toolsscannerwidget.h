#pragma once

#include <QWidget>

class ModelInventory;
class QCheckBox;
class QPushButton;
class ToolsScannerAdvancedDialog;
class VirusActionsWidget;

// The "Scanner" settings page: what the program's own scans do with each
// kind of threat, whether they do it by themselves, and the advanced dialog.
// It shows the configuration cache's copy of the program's configuration and
// sends each choice at once; only administrators may change it.
class ToolsScannerWidget : public QWidget
{
    Q_OBJECT

public:
    ToolsScannerWidget(ModelInventory* inventory, QWidget* parent);

    VirusActionsWidget* virusActions() const { return m_virusActions; }
    QCheckBox* autoApplyCheckBox() const { return m_autoApply; }
    QPushButton* advancedButton() const { return m_advancedButton; }
    ToolsScannerAdvancedDialog* advancedDialog() const { return m_dialog; }

private slots:
    void onLinuxGUIConfigChanged();
    void onRightsChanged();
    void onAdvancedButtonClicked();

private:
    ModelInventory* m_inventory = nullptr;
    ToolsScannerAdvancedDialog* m_dialog = nullptr;
    VirusActionsWidget* m_virusActions = nullptr;
    QCheckBox* m_autoApply = nullptr;
    QPushButton* m_advancedButton = nullptr;
};
