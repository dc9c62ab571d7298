#pragma once

#include <QWidget>

class Button;
class CustomLabel;
class GateExclusionsDialog;
class GateProcExclusionsDialog;
class ModelInventory;
class ScanExclusionsDialog;

// The "Exclusions" settings page: a row each for the paths that the scanner
// and the file monitor skip, the web monitor's lists of websites and the
// programs whose connections the web monitor leaves alone. Each row opens
// its dialog; an accepted dialog sends its lists, a rejected one is refilled
// from the configuration cache. Rows follow the installed components, their
// use the administrator rights.
class ToolsExclusionWidget : public QWidget
{
    Q_OBJECT

public:
    ToolsExclusionWidget(ModelInventory* inventory, QWidget* parent);

    GateExclusionsDialog* gateDialog() const { return m_gateDialog; }
    ScanExclusionsDialog* scanDialog() const { return m_scanDialog; }
    GateProcExclusionsDialog* gateProcDialog() const { return m_gateProcDialog; }
    Button* scanButton() const { return m_scanButton; }
    Button* gateButton() const { return m_gateButton; }
    Button* gateProcButton() const { return m_gateProcButton; }

public slots:
    void onGateButtonClicked();
    void onScanButtonClicked();
    void onGateProcClicked();
    void onRightsChanged();

private:
    // What a closed dialog leaves: its lists sent (accepted) or the dialog
    // refilled from the cache.
    void onGateDialogFinished(int result);
    void onScanDialogFinished(int result);
    void onGateProcDialogFinished(int result);
    void refillGateDialog();
    void refillGateProcDialog();
    void updateVisibility();

    ModelInventory* const m_inventory;
    GateExclusionsDialog* m_gateDialog = nullptr;
    ScanExclusionsDialog* m_scanDialog = nullptr;
    GateProcExclusionsDialog* m_gateProcDialog = nullptr;
    CustomLabel* m_scanText = nullptr;
    CustomLabel* m_gateText = nullptr;
    CustomLabel* m_gateProcText = nullptr;
    Button* m_scanButton = nullptr;
    Button* m_gateButton = nullptr;
    Button* m_gateProcButton = nullptr;
};
