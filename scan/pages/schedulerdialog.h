#pragma once

#include <QDialog>

class CustomChooseWidget;
class ModelInventory;
class ScanObjectsModel;

// The dialog in which the user picks what a scheduled custom scan looks at:
// the standard options and the files and directories of a ScanObjectsModel.
// It edits the model in place while it is open; exec() tells whether the
// user kept the edits (OK) or not (Cancel), and on Cancel the caller refills
// the model from where it came.
class SchedulerDialog : public QDialog
{
    Q_OBJECT
public:
    // `model` is not owned and must outlive the dialog.
    SchedulerDialog(ModelInventory* inventory, ScanObjectsModel* model, QWidget* parent = nullptr);

    CustomChooseWidget* chooser() const { return m_chooser; }

private:
    void chooseObjects();

    ModelInventory* const m_inventory;
    CustomChooseWidget* m_chooser = nullptr;
};
