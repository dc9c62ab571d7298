#pragma once

#include "settings/limitdialog.h"

class QCheckBox;

// The scanner page's "Advanced settings": whether archives and mail files
// are scanned and the longest time one file may take (or no limit). OK sends
// the three values in one change; every other way out shows the
// configuration in force again.
class ToolsScannerAdvancedDialog : public LimitDialog
{
    Q_OBJECT

public:
    ToolsScannerAdvancedDialog(ModelInventory* inventory, QWidget* parent);

    QCheckBox* archivesCheckBox() const { return m_archives; }
    QCheckBox* emailsCheckBox() const { return m_emails; }
    QCheckBox* limitCheckBox() const { return m_limit; }

public slots:
    void onLinuxGUIConfigChanged();
    void onRightsChanged(bool rights);

private:
    void sendOptions();
    // The spin box is usable with rights and a ticked limit box only.
    void followLimitBox();

    bool m_rights = false;
    QCheckBox* m_archives = nullptr;
    QCheckBox* m_emails = nullptr;
    QCheckBox* m_limit = nullptr;
};
