#pragma once

#include "action.pb.h"

#include <QDialog>

class CustomLabel;
class ModelInventory;
class QComboBox;
class ThemeModel;

// Asks once which action to apply to the threats that have none configured
// (their operation is Report): Cure, Quarantine (preselected), Delete or
// Ignore, then Neutralize or Cancel. The caller counts those threats, builds
// the dialog on its stack, runs exec() and reads selectedOp() on Accepted.
class NeutralizeActionDialog : public QDialog
{
    Q_OBJECT

public:
    NeutralizeActionDialog(ModelInventory* inventory, ThemeModel* theme, QWidget* parent = nullptr);

    // The question for `count` threats.
    void setThreatsCount(int count);
    // The chosen operation; never Report.
    ov::ThreatOp selectedOp() const;

    QComboBox* opCombo() const { return m_opCombo; }
    CustomLabel* questionLabel() const { return m_questionLabel; }

private:
    QComboBox* m_opCombo = nullptr;
    CustomLabel* m_questionLabel = nullptr;
};
