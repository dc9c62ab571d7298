/*
 * Shows the schedule model in the page's controls and writes each choice back to it at once,
 * except the scan objects. Those are edited in a separate objects model, which is copied to the
 * schedule model when the dialog is accepted and refilled from it otherwise. refresh and showDays
 * carry values from the model to the controls; the connections made in the constructor carry them
 * the other way. The central protection state lies over both and can lock the page whatever the
 * schedule says.
 */
#include "settings/toolsschedulerwidget.h"

#include "components/cxmodel.h"
#include "core/scantask.h"
#include "desktop/agentnotifier.h"
#include "ipc/inventory/modelinventory.h"
#include "scan/pages/schedulerdialog.h"
#include "scan/scanobjectsmodel.h"
#include "scan/schedulemodel.h"
#include "settings/settingspage.h"
#include "settings/toolstab.h"
#include "ui/button.h"
#include "ui/customcombobox.h"
#include "ui/customwarninglabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The names are only marked for translation here; tr() in the constructor looks them up, so the
// context given must be the class name. Index 0 is day 1, Monday.
const char* const kDayNames[7] = {
    QT_TRANSLATE_NOOP("ToolsSchedulerWidget", "Mo"), QT_TRANSLATE_NOOP("ToolsSchedulerWidget", "Tu"),
    QT_TRANSLATE_NOOP("ToolsSchedulerWidget", "We"), QT_TRANSLATE_NOOP("ToolsSchedulerWidget", "Th"),
    QT_TRANSLATE_NOOP("ToolsSchedulerWidget", "Fr"), QT_TRANSLATE_NOOP("ToolsSchedulerWidget", "Sa"),
    QT_TRANSLATE_NOOP("ToolsSchedulerWidget", "Su"),
};

bool centralProtectionInUse(const CXModel* cx)
{
    // An ended agent (state 4) still belongs to the server's mode.
    return cx->state() != CentralProtectionState::None;
}

} // namespace

ToolsSchedulerWidget::ToolsSchedulerWidget(ModelInventory* inventory, QWidget* parent)
    : QWidget(parent)
    , m_inventory(inventory)
    , m_schedule(inventory->scheduleModel())
{
    setObjectName(ToolsTab::helpTopic(ToolsTab::SCHEDULER));
    // A working copy of the options and objects to scan, which the dialog may change without
    // touching the stored schedule.
    m_objectsModel = new ScanObjectsModel(this);

    m_notice = new CustomWarningLabel(this);
    m_notice->setText(tr("Scheduled scan is not allowed for central protection mode."));
    m_notice->setContentsMargins(0, 0, 0, 16);
    m_run = new QCheckBox(tr("Run a scheduled scanning"), this);
    m_run->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    // Parent of the day boxes, the time, the type, the objects button and their labels, so one
    // setEnabled call locks them together. The run box stays outside, or it could not be ticked
    // again once the block is locked.
    m_block = new QWidget(this);

    auto* days = new QHBoxLayout;
    days->setContentsMargins(0, 0, 0, 0);
    days->setSpacing(12);
    // The day boxes line up with the run box's text.
    days->addSpacing(style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_run) +
                     style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, m_run));
    // Days count from 1 as in the schedule model, while m_days counts from 0: Wednesday is day 3
    // and sits at index 2.
    for (int day = 1; day <= 7; ++day) {
        auto* box = new QCheckBox(tr(kDayNames[day - 1]), m_block);
        m_days.append(box);
        days->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this, day](bool on) { onDayClicked(day, on); });
    }
    days->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Maximum));

    m_time = new QTimeEdit(m_schedule->time(), m_block);
    m_time->setDisplayFormat(QStringLiteral("hh:mm"));
    m_time->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    m_type = new CustomComboBox(m_block);
    m_type->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // Each item carries the type's untranslated string as its data. That string is what is stored
    // and what refresh searches for, so the visible text may change with the language.
    m_type->addItem(tr("Express scan"), ScanTask::scanTypeToString(ScanTask::ExpressScan));
    m_type->addItem(tr("Full scan"), ScanTask::scanTypeToString(ScanTask::FullScan));
    m_type->addItem(tr("Custom scan"), ScanTask::scanTypeToString(ScanTask::CustomScan));
    m_objects = new Button(m_block);
    m_objects->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    m_objects->setAutoDefault(true);

    const auto label = [this](const QString& text) {
        auto* l = new QLabel(text, m_block);
        l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
        return l;
    };
    // Takes up the spare width, so the time and type fields stay next to their labels.
    auto* filler = new QWidget(m_block);
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    grid->addWidget(label(tr("Time")), 0, 0);
    grid->addWidget(m_time, 0, 1);
    grid->addWidget(label(tr("Scanning type")), 1, 0);
    grid->addWidget(m_type, 1, 1);
    grid->addWidget(filler, 1, 2);
    grid->addWidget(m_objects, 4, 1);

    auto* blockBox = new QVBoxLayout(m_block);
    blockBox->setContentsMargins(0, 0, 0, 0);
    blockBox->setSpacing(20);
    blockBox->addLayout(days);
    blockBox->addLayout(grid);

    QVBoxLayout* box = SettingsPage::createTopLayout(this);
    box->addWidget(m_notice);
    box->addWidget(m_run);
    box->addWidget(m_block);
    box->addStretch();

    // Unticking locks the block but leaves its values in place, so they are still there when the
    // box is ticked again.
    connect(m_run, &QCheckBox::toggled, this, [this](bool on) {
        m_block->setEnabled(on);
        m_schedule->setHasSchedule(on);
    });
    // The days need a connection of their own because refresh does not draw them. Being connected
    // first, this slot runs before the one below that calls refresh and notifies the agent.
    connect(m_schedule, &ScheduleModel::settingsReloaded, this, &ToolsSchedulerWidget::showDays);
    connect(m_time, &QTimeEdit::timeChanged, m_schedule, &ScheduleModel::setTime);
    // refresh follows the store so that the objects button appears for a custom scan and goes for
    // the other types.
    connect(m_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        m_schedule->setScanType(m_type->itemData(index).toString());
        refresh();
    });
    connect(m_objects, &Button::clicked, this, &ToolsSchedulerWidget::onSelectScanObjectsClicked);
    connect(inventory->cxModel(), &CXModel::cxStateChanged, this, &ToolsSchedulerWidget::applyCentralProtection);
    // The store was read again (restore defaults): the agent keeps a copy.
    connect(m_schedule, &ScheduleModel::settingsReloaded, this, [this] {
        refresh();
        m_inventory->agentNotifier()->onSettingsChanged();
    });

    m_objectsModel->setItems(m_schedule->scanOptions(), m_schedule->scanObjects());
    showDays();
    applyCentralProtection();
    refresh();
}

void ToolsSchedulerWidget::onDayClicked(int day, bool on)
{
    // The last remaining day stays: a schedule without days never runs.
    if (!on && m_schedule->days().size() == 1 && m_schedule->days().contains(day)) {
        // With Friday (5) as the single day, unticking it puts the tick back and leaves the model
        // as it was. With days 1 and 5, unticking Friday goes on to setDay(5, false).
        SettingsPage::showChecked(m_days.at(day - 1), true);
        return;
    }
    m_schedule->setDay(day, on);
}

void ToolsSchedulerWidget::showDays()
{
    for (int day = 1; day <= 7; ++day)
        SettingsPage::showChecked(m_days.at(day - 1), m_schedule->days().contains(day));
}

void ToolsSchedulerWidget::applyCentralProtection()
{
    const bool central = centralProtectionInUse(m_inventory->cxModel());
    m_notice->setVisible(central);
    m_run->setEnabled(!central);
    // Both conditions are needed: when central protection ends, the block must stay locked if no
    // scan is scheduled.
    m_block->setEnabled(!central && m_schedule->hasSchedule());
}

void ToolsSchedulerWidget::refresh()
{
    SettingsPage::showChecked(m_run, m_schedule->hasSchedule());
    {
        // Shown, not chosen: writing it back would only call the agent again.
        const QSignalBlocker quiet(m_time);
        m_time->setTime(m_schedule->time());
    }
    const QString type = m_schedule->scanType();
    // Stays -1 when the stored type matches no item, and the combo box then shows no selection
    // rather than a wrong type.
    int current = -1;
    for (int i = 0; i < m_type->count(); ++i) {
        if (m_type->itemData(i).toString() == type)
            current = i;
    }
    if (m_type->currentIndex() != current) {
        // Shown, not chosen: the store holds it already.
        const QSignalBlocker quiet(m_type);
        m_type->setCurrentIndex(current);
    }
    // Replaces the working copy with the stored values. It must come before showObjectCount, which
    // counts the ticked objects of that copy.
    m_objectsModel->setItems(m_schedule->scanOptions(), m_schedule->scanObjects());
    showObjectCount();
    m_objects->setVisible(type == ScanTask::scanTypeToString(ScanTask::CustomScan));
    // Comes last, so the central protection state has the final say on what is usable after the
    // values were shown.
    applyCentralProtection();
}

void ToolsSchedulerWidget::showObjectCount()
{
    m_objects->setText(tr("Objects to scan (%1)…").arg(m_objectsModel->checkedCount()));
}

void ToolsSchedulerWidget::onSelectScanObjectsClicked()
{
    // On the heap: the page may go while the dialog runs.
    QPointer<ToolsSchedulerWidget> self(this);
    QPointer<SchedulerDialog> dialog = new SchedulerDialog(m_inventory, m_objectsModel, this);
    const int result = dialog->exec();
    // The dialog is a child of the page: if the page was destroyed during exec, the dialog went
    // with it, and no member may be touched any more.
    if (!self)
        return;
    // The QPointer is null if the dialog has already gone, and deleting null does nothing.
    delete dialog;
    if (result == QDialog::Accepted) {
        showObjectCount();
        // The one place where edited objects leave the working copy for the stored schedule.
        m_schedule->setOptions(m_objectsModel->scanOptions());
        m_schedule->setObjects(m_objectsModel->scanObjects());
    } else {
        // The dialog worked on the copy directly, so a cancelled edit is undone by reading the
        // stored values again. The button text still holds, as it was not changed.
        m_objectsModel->setItems(m_schedule->scanOptions(), m_schedule->scanObjects());
    }
}
