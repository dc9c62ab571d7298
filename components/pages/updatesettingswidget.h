#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class CustomComboBox;
class ModelInventory;
class QPushButton;

// The row of the general settings page that sets how often the virus
// databases are updated and opens the proxy dialog. It shows the interval in
// force (the configuration cache's) and sends a chosen one as a change of the
// update configuration. Usable only with administrator rights and while
// central protection is off.
class UpdateSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    UpdateSettingsWidget(ModelInventory* inventory, QWidget* parent = nullptr);

    // The text that names an interval of `ms` milliseconds by its largest
    // whole unit ("Every 2 hours", "Every 90 sec").
    static QString intervalText(quint64 ms);
    // The preset nearest to `ms`; the smaller one on a tie.
    static quint64 nearestPreset(quint64 ms);

    CustomComboBox* intervalCombo() const { return m_intervalCombo; }
    QPushButton* proxyButton() const { return m_proxyButton; }

public slots:
    // Sends the preset named `newValue` as the update interval.
    void onChangeUpdaterInterval(const QString& newValue);
    // Shows the interval in force.
    void ontIntervalChanged();
    // The administrator token came or went.
    void onRootPrivilegiesChanged(bool root);
    // Central protection was switched on or off.
    void onCXModeChanged(bool cxMode);
    // Runs the proxy dialog.
    void onProxyButtonClicked();

private:
    void updateEnabled();

    ModelInventory* m_inventory;
    CustomComboBox* m_intervalCombo = nullptr;
    QPushButton* m_proxyButton = nullptr;
    QMap<quint64, QString> m_intervals;
    bool m_cxMode = false;
};
