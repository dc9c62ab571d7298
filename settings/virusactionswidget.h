#pragma once

#include "threats/threataction.h"

#include <QMap>
#include <QVector>
#include <QWidget>

class ClickableExpandLabel;
class QComboBox;
class QGridLayout;
class QLabel;

// The grid of threat kinds and the action chosen for each, shared by the
// scanner and file monitor pages: "Infected objects" and "Suspicious
// objects" always, the five lesser kinds under the "Other" expander. A
// choice is announced as it is made; setting a row from the configuration
// announces nothing. Rows keep their settings while folded away.
class VirusActionsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VirusActionsWidget(QWidget* parent = nullptr);

    // The kinds that have a row, from the top.
    static const QVector<ov::VirusType>& kinds();

    // Puts `widget` into a new last row, under the action column.
    void addWidget(QWidget* widget);
    // Makes "Report" the last entry of the "Infected objects" row (once).
    void addReportAction();

    // The row of a kind; null for a kind without a row (2 and unknown ones).
    QComboBox* comboBox(ov::VirusType type) const { return m_combos.value(int(type)); }
    ClickableExpandLabel* expander() const { return m_expander; }

signals:
    // The user picked `op` for `type` (also when it was already selected).
    void virusActionChanged(ov::VirusType type, ov::ThreatOp op);

public slots:
    // Selects the entry of `op` in the row of `type`; a row that does not
    // offer `op` keeps its selection. Emits nothing.
    void setVirusAction(ov::VirusType type, ov::ThreatOp op);
    // Enables or disables everything in the grid but the expander.
    void onRightsChanged(bool rights);

private:
    void addRow(ov::VirusType type, bool folded);

    QGridLayout* m_grid = nullptr;
    int m_labelWidth = 0;
    ClickableExpandLabel* m_expander = nullptr;
    QMap<int, QComboBox*> m_combos;
};
