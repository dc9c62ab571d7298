#pragma once

#include <QWidget>

class ModelInventory;
class QPushButton;
class ToolsCorvelAdvancedDialog;
class VirusActionsWidget;

// The "Corvel Guard" settings page: what the file monitor does with each
// kind of threat, and its advanced dialog. It shows the configuration
// cache's copy of the monitor's configuration and sends each choice at once;
// only administrators may change it.
class ToolsCorvelWidget : public QWidget
{
    Q_OBJECT

public:
    ToolsCorvelWidget(ModelInventory* inventory, QWidget* parent);

    VirusActionsWidget* virusActions() const { return m_virusActions; }
    QPushButton* advancedButton() const { return m_advancedButton; }
    ToolsCorvelAdvancedDialog* advancedDialog() const { return m_dialog; }

private slots:
    void onRightsChanged();
    void onLinuxCorvelConfigChanged();
    void onAdvancedButtonClicked();

private:
    ModelInventory* m_inventory = nullptr;
    ToolsCorvelAdvancedDialog* m_dialog = nullptr;
    VirusActionsWidget* m_virusActions = nullptr;
    QPushButton* m_advancedButton = nullptr;
};
