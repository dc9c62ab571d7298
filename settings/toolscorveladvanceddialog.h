#pragma once

#include <QDialog>

class AppConfigModel;
class ModelInventory;
class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The file monitor page's "Advanced settings": whether the monitor looks
// into archives and mail files and the longest time one file may take (a
// limit that cannot be switched off here). OK sends the three values in one
// change; every other way out shows the configuration in force again.
class ToolsCorvelAdvancedDialog : public QDialog
{
    Q_OBJECT

public:
    ToolsCorvelAdvancedDialog(ModelInventory* inventory, QWidget* parent);

    QCheckBox* archivesCheckBox() const { return m_archives; }
    QCheckBox* mailCheckBox() const { return m_mail; }
    QSpinBox* spinBox() const { return m_spinBox; }
    QPushButton* acceptButton() const { return m_acceptButton; }

public slots:
    void onLinuxCorvelConfigChanged();
    void onRightsChanged(bool rights);

private:
    void sendOptions();

    AppConfigModel* m_cache = nullptr;
    QCheckBox* m_archives = nullptr;
    QCheckBox* m_mail = nullptr;
    QLabel* m_limitLabel = nullptr;
    QSpinBox* m_spinBox = nullptr;
    QLabel* m_secLabel = nullptr;
    QPushButton* m_acceptButton = nullptr;
};
