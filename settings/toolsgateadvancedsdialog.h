#pragma once

#include "settings/limitdialog.h"

#include <QVector>

class QCheckBox;
class QLabel;

// The web monitor page's "File checking options": which kinds of downloaded
// objects are blocked and the longest time one file may take. OK sends the
// seven choices and the limit in one change; every other way out shows the
// configuration in force again. The page tells it when that changes.
class ToolsGateAdvancedsDialog : public LimitDialog
{
    Q_OBJECT

public:
    ToolsGateAdvancedsDialog(ModelInventory* inventory, QWidget* parent);

    // The object check boxes in index order: block on checking error,
    // suspicious, adware, dialers, jokes, hacktools, riskware.
    const QVector<QCheckBox*>& objectCheckBoxes() const { return m_objects; }

public slots:
    void onLinuxFirewallConfigChanged();
    void onRightsChanged(bool rights);

private:
    void sendOptions();

    QVector<QCheckBox*> m_objects;
    QLabel* m_limitLabel = nullptr;
};
