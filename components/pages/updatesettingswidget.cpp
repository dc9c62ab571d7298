/*
 * Offers the update interval as a list of presets, next to a button that opens the proxy dialog.
 * Intervals are in milliseconds: the model's value reaches the combo box through
 * ontIntervalChanged(), and the user's pick goes back through onChangeUpdaterInterval(). An
 * interval that is not a preset keeps its exact text, while the nearest preset is the selected
 * entry. Privileges and central protection mode together decide whether the whole widget is
 * enabled.
 */
#include "components/pages/updatesettingswidget.h"

#include "components/appconfigmodel.h"
#include "components/cxmodel.h"
#include "components/pages/proxydialog.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "ui/customcombobox.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

#include <climits>

namespace {

constexpr quint64 kSecond = 1000;
constexpr quint64 kMinute = 60 * kSecond;
constexpr quint64 kHour = 60 * kMinute;
constexpr quint64 kDay = 24 * kHour;

// These values also have to be keys of m_intervals: ontIntervalChanged() looks the nearest preset
// up there, and a missing key would give an empty text.
constexpr quint64 kPresets[] = {30 * kMinute, kHour, 4 * kHour, 8 * kHour, kDay};

// Subtracts the smaller from the larger, as an unsigned difference below zero would wrap round to
// a huge number.
quint64 distance(quint64 a, quint64 b)
{
    return a > b ? a - b : b - a;
}

} // namespace

UpdateSettingsWidget::UpdateSettingsWidget(ModelInventory* inventory, QWidget* parent)
    : QWidget(parent)
    , m_inventory(inventory)
    , m_cxMode(inventory->cxModel()->centralProtectionOn())
{
    m_intervals.insert(30 * kMinute, tr("Every 30 minutes"));
    m_intervals.insert(kHour, tr("Every hour"));
    m_intervals.insert(4 * kHour, tr("Every 4 hours"));
    m_intervals.insert(8 * kHour, tr("Every 8 hours"));
    m_intervals.insert(kDay, tr("Every day"));

    m_intervalCombo = new CustomComboBox(this);
    m_proxyButton = new QPushButton(tr("Proxy server…"), this);
    m_proxyButton->setAutoDefault(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(tr("Download updates"), this));
    layout->addWidget(m_intervalCombo);
    layout->addWidget(m_proxyButton);
    layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_intervalCombo->setMinimumWidth(
        QFontMetrics(font()).horizontalAdvance(tr("Every 31104000000 msec", "longest string")) + 4);

    for (const QString& text : qAsConst(m_intervals))
        m_intervalCombo->addItem(text);
    // Gives 30 minutes, line, 1, 4 and 8 hours, line, day; index 5 already counts the first
    // separator. The positions rely on m_intervals yielding its entries in ascending order.
    m_intervalCombo->insertSeparator(1);
    m_intervalCombo->insertSeparator(5);

    CXModel* cx = inventory->cxModel();
    connect(m_proxyButton, &QPushButton::clicked, this, &UpdateSettingsWidget::onProxyButtonClicked);
    connect(inventory->connectionManager(), &ConnectionManager::rootConnectionChanged, this,
            &UpdateSettingsWidget::onRootPrivilegiesChanged);
    connect(cx, &CXModel::cxStateChanged, this, [this, cx] { onCXModeChanged(cx->centralProtectionOn()); });
    // textActivated reports the user's choice only, so setCurrentText() in ontIntervalChanged()
    // does not write the interval back to the model.
    connect(m_intervalCombo, &QComboBox::textActivated, this, &UpdateSettingsWidget::onChangeUpdaterInterval);
    connect(inventory->appConfigModel(), &AppConfigModel::updateConfigChanged, this,
            &UpdateSettingsWidget::ontIntervalChanged);
    updateEnabled();
    ontIntervalChanged();
}

// Uses the largest unit that divides the interval without a remainder. 5400000 is whole in minutes
// but not in hours, so it gives "Every 90 min"; 1500 gives "Every 1500 msec". Zero passes all the
// checks and is counted in days.
QString UpdateSettingsWidget::intervalText(quint64 ms)
{
    // "%n" takes an int: a larger count gets the plural form of the largest
    // int, with the whole number written in.
    const auto counted = [](const char* text, quint64 n) {
        const int clamped = int(qMin<quint64>(n, quint64(INT_MAX)));
        QString translated = tr(text, nullptr, clamped);
        return n > quint64(INT_MAX) ? translated.replace(QString::number(clamped), QString::number(n)) : translated;
    };
    if (ms % kSecond != 0)
        return ms == 1 ? tr("Every msec") : counted(QT_TR_N_NOOP("Every %n msec"), ms);
    if (ms % kMinute != 0)
        return ms / kSecond == 1 ? tr("Every sec") : counted(QT_TR_N_NOOP("Every %n sec"), ms / kSecond);
    if (ms % kHour != 0)
        return ms / kMinute == 1 ? tr("Every min") : counted(QT_TR_N_NOOP("Every %n min"), ms / kMinute);
    if (ms % kDay != 0)
        return ms / kHour == 1 ? tr("Every hour") : counted(QT_TR_N_NOOP("Every %n hours"), ms / kHour);
    return ms / kDay == 1 ? tr("Every day") : counted(QT_TR_N_NOOP("Every %n days"), ms / kDay);
}

// The strict comparison keeps the earlier preset on a tie: 6 hours is 2 hours away from both 4 and
// 8, and gives 4.
quint64 UpdateSettingsWidget::nearestPreset(quint64 ms)
{
    quint64 nearest = kPresets[0];
    for (const quint64 preset : kPresets) {
        if (distance(preset, ms) < distance(nearest, ms))
            nearest = preset;
    }
    return nearest;
}

// Finds the interval by its translated text, so the entries need distinct texts. A text without a
// match leaves the model unchanged.
void UpdateSettingsWidget::onChangeUpdaterInterval(const QString& newValue)
{
    for (auto it = m_intervals.cbegin(); it != m_intervals.cend(); ++it) {
        if (it.value() == newValue) {
            m_inventory->appConfigModel()->setUpdateInterval(it.key());
            return;
        }
    }
}

void UpdateSettingsWidget::ontIntervalChanged()
{
    const quint64 ms = m_inventory->appConfigModel()->updateInterval();
    if (m_intervals.contains(ms)) {
        m_intervalCombo->setCurrentText(m_intervals.value(ms));
        m_intervalCombo->setDisplayText(m_intervals.value(ms));
        return;
    }
    m_intervalCombo->setCurrentText(m_intervals.value(nearestPreset(ms)));
    m_intervalCombo->setDisplayText(intervalText(ms));
}

// The argument is ignored; updateEnabled() asks the connection manager for the current privileges.
void UpdateSettingsWidget::onRootPrivilegiesChanged(bool)
{
    updateEnabled();
}

void UpdateSettingsWidget::onCXModeChanged(bool cxMode)
{
    m_cxMode = cxMode;
    updateEnabled();
}

void UpdateSettingsWidget::onProxyButtonClicked()
{
    ProxyDialog dialog(m_inventory, this);
    dialog.exec();
}

void UpdateSettingsWidget::updateEnabled()
{
    // One rule at construction and at every change: in autonomous mode the
    // program is privileged without a token.
    setEnabled(m_inventory->connectionManager()->isPrivileged() && !m_cxMode);
}
