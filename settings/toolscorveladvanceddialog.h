#pragma once

#include "settings/limitdialog.h"

class QCheckBox;
class QLabel;

// The file monitor page's "Advanced settings": whether the monitor looks
// into archives and mail files and the longest time one file may take (a
// limit that cannot be switched off here). OK sends the three values in one
// change; every other way out shows the configuration in force again.
class ToolsCorvelAdvancedDialog : public LimitDialog
{
    Q_OBJECT

public:
    ToolsCorvelAdvancedDialog(ModelInventory* inventory, QWidget* parent);

    QCheckBox* archivesCheckBox() const { return m_archives; }
    QCheckBox* mailCheckBox() const { return m_mail; }

public slots:
    void onLinuxCorvelConfigChanged();
    void onRightsChanged(bool rights);

private:
    void sendOptions();

    QCheckBox* m_archives = nullptr;
    QCheckBox* m_mail = nullptr;
    QLabel* m_limitLabel = nullptr;
};
