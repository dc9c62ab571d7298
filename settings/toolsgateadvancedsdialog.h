#pragma once

#include <QDialog>
#include <QVector>

class AppConfigModel;
class ModelInventory;
class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The web monitor page's "File checking options": which kinds of downloaded
// objects are blocked and the longest time one file may take. OK sends the
// seven choices and the limit in one change; every other way out shows the
// configuration in force again. The page tells it when that changes.
class ToolsGateAdvancedsDialog : public QDialog
{
    Q_OBJECT

public:
    ToolsGateAdvancedsDialog(ModelInventory* inventory, QWidget* parent);

    // The object check boxes in index order: block on checking error,
    // suspicious, adware, dialers, jokes, hacktools, riskware.
    const QVector<QCheckBox*>& objectCheckBoxes() const { return m_objects; }
    QSpinBox* spinBox() const { return m_spinBox; }
    QPushButton* acceptButton() const { return m_acceptButton; }

public slots:
    void onLinuxFirewallConfigChanged();
    void onRightsChanged(bool rights);

private:
    void sendOptions();

    AppConfigModel* m_cache = nullptr;
    QVector<QCheckBox*> m_objects;
    QLabel* m_limitLabel = nullptr;
    QSpinBox* m_spinBox = nullptr;
    QLabel* m_secLabel = nullptr;
    QPushButton* m_acceptButton = nullptr;
};
