#pragma once

#include <QWidget>

class ModelInventory;
class QCheckBox;

// The "Orvane Cloud" settings page: whether the anti-virus components may
// use the cloud service of real-time threat information. One check box, sent
// as soon as it is clicked; only administrators may change it.
class ToolsCloudWidget : public QWidget
{
    Q_OBJECT

public:
    ToolsCloudWidget(ModelInventory* inventory, QWidget* parent);

    QCheckBox* cloudCheckBox() const { return m_checkBox; }

private slots:
    void onUseCloudClicked();
    void onRootConfigChanged();
    void onRightsChanged();

private:
    ModelInventory* m_inventory = nullptr;
    QCheckBox* m_checkBox = nullptr;
};
