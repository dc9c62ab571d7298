#pragma once

#include "core/file.h"

#include <QDialog>

class CustomChooseWidget;
class GateProcExclusionsModel;
class ModelInventory;
class QPushButton;

// The programs whose network connections the web monitor leaves unchecked.
// The exclusions page fills it from the configuration cache and sends its
// list when it is accepted.
class GateProcExclusionsDialog : public QDialog
{
    Q_OBJECT

public:
    GateProcExclusionsDialog(ModelInventory* inventory, QWidget* parent);

    GateProcExclusionsModel* model() const { return m_model; }
    CustomChooseWidget* chooser() const { return m_chooser; }
    QPushButton* acceptButton() const { return m_ok; }

public slots:
    // The list replaced by `list`, duplicates included.
    void onListChanged(const FileList& list);
    // The current list, in row order.
    FileList getPaths() const;
    // Programs picked with the object chooser (files only).
    void onAddButtonClicked();

private:
    ModelInventory* const m_inventory;
    GateProcExclusionsModel* m_model = nullptr;
    CustomChooseWidget* m_chooser = nullptr;
    QPushButton* m_ok = nullptr;
};
