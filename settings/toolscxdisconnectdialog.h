#pragma once

#include <QDialog>

class DotAnimatedWidgetContainer;
class ModelInventory;
class QPushButton;

// The question before central protection is switched off. "Yes" sends the
// request and shows progress until the daemon confirms, which closes the
// dialog; a refusal or the daemon's loss ends the progress and gives the
// buttons back, so that the user may try again or keep the mode.
class ToolsCXDisconnectDialog : public QDialog
{
    Q_OBJECT

public:
    ToolsCXDisconnectDialog(ModelInventory* inventory, QWidget* parent);

    QPushButton* yesButton() const { return m_yes; }
    QPushButton* noButton() const { return m_no; }
    bool isBusy() const;

public slots:
    void onDisconnectButtonClicked();
    void onStatusChanged();

private:
    void leaveBusy();

    ModelInventory* const m_inventory;
    DotAnimatedWidgetContainer* m_container = nullptr;
    QPushButton* m_yes = nullptr;
    QPushButton* m_no = nullptr;
};
