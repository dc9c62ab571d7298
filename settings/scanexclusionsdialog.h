#pragma once

#include "core/file.h"

#include <QDialog>

class CustomChooseWidget;
class ExclusionModel;
class ModelInventory;
class QPushButton;

// The files and directories that the scanner and the file monitor skip: the
// remembered exclusion rows with a tick per component. The ticks follow the
// configuration cache; the exclusions page sends them when the dialog is
// accepted. A component that is not installed has its column hidden, but
// its ticks are kept and sent all the same.
class ScanExclusionsDialog : public QDialog
{
    Q_OBJECT

public:
    ScanExclusionsDialog(ModelInventory* inventory, QWidget* parent);

    FileList scannerExclusions() const;
    FileList corvelExclusions() const;

    ExclusionModel* model() const { return m_model; }
    CustomChooseWidget* chooser() const { return m_chooser; }
    QPushButton* acceptButton() const { return m_ok; }

public slots:
    // The ticks of one column back to the cached configuration.
    void onLinuxGuiConfigChanged();
    void onLinuxCorvelConfigChanged();
    // Paths typed or picked in the wildcard dialog, ticked in both columns.
    void onAddButtonClicked();

private:
    void updateColumns();

    ModelInventory* const m_inventory;
    ExclusionModel* m_model = nullptr;
    CustomChooseWidget* m_chooser = nullptr;
    QPushButton* m_ok = nullptr;
};
