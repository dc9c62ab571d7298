#pragma once

#include <QList>
#include <QWidget>

class Button;
class CustomComboBox;
class CustomWarningLabel;
class ModelInventory;
class QCheckBox;
class QTimeEdit;
class ScanObjectsModel;
class ScheduleModel;

// The "Scheduler" settings page: whether the scheduled scan runs, on which
// weekdays (at least one), at what time, of which type and, for a custom
// scan, on which objects. Everything lives in the user's settings store
// through the schedule model, so no rights are needed; while central
// protection is on the server decides and the page is locked. When the
// store is read again (restore defaults) the page follows and tells the
// tray agent to reload.
class ToolsSchedulerWidget : public QWidget
{
    Q_OBJECT

public:
    ToolsSchedulerWidget(ModelInventory* inventory, QWidget* parent);

    CustomWarningLabel* notice() const { return m_notice; }
    QCheckBox* runCheckBox() const { return m_run; }
    QWidget* scheduleBlock() const { return m_block; }
    // Monday first.
    const QList<QCheckBox*>& dayCheckBoxes() const { return m_days; }
    QTimeEdit* timeEdit() const { return m_time; }
    CustomComboBox* typeCombo() const { return m_type; }
    Button* objectsButton() const { return m_objects; }
    ScanObjectsModel* scanObjectsModel() const { return m_objectsModel; }

public slots:
    void onSelectScanObjectsClicked();

private:
    void onDayClicked(int day, bool on);
    void showDays();
    void applyCentralProtection();
    void refresh();
    void showObjectCount();

    ModelInventory* const m_inventory;
    ScheduleModel* const m_schedule;
    ScanObjectsModel* m_objectsModel = nullptr;
    CustomWarningLabel* m_notice = nullptr;
    QCheckBox* m_run = nullptr;
    QWidget* m_block = nullptr;
    QList<QCheckBox*> m_days;
    QTimeEdit* m_time = nullptr;
    CustomComboBox* m_type = nullptr;
    Button* m_objects = nullptr;
};
