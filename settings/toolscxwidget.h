#pragma once

#include <QMap>
#include <QWidget>

class ClickableExpandLabel;
class CustomComboBox;
class CustomInteractionLabel;
class CustomLabel;
class ModelInventory;
class QCheckBox;
class QLabel;
class QTextEdit;

// The "Mode" settings page: central protection on or off, the agent's
// connection with its server (state, the latest attempts, server, station,
// certificates) and how long server messages are kept. Switching on runs the
// authentication tool, switching off asks first (ToolsCXDisconnectDialog);
// the page learns the outcome from the central-protection model alone.
class ToolsCXWidget : public QWidget
{
    Q_OBJECT

public:
    // The newest log entries shown while connecting.
    static constexpr int kLogLimit = 5;

    ToolsCXWidget(ModelInventory* inventory, QWidget* parent);

    // The storage time's exact words for a time that is no entry of the
    // combo box ("%n weeks", "One msec", ...).
    static QString durationText(quint64 ms);

    QCheckBox* enableCheckBox() const { return m_enable; }
    QWidget* storageRow() const { return m_storageRow; }
    CustomComboBox* storageCombo() const { return m_storage; }
    QWidget* statusBlock() const { return m_status; }
    CustomLabel* stateIcon() const { return m_stateIcon; }
    CustomLabel* stateText() const { return m_stateText; }
    QTextEdit* logView() const { return m_log; }
    CustomInteractionLabel* serverValue() const { return m_server; }
    CustomInteractionLabel* stationValue() const { return m_station; }
    CustomInteractionLabel* certificatesValue() const { return m_certificates; }
    ClickableExpandLabel* otherToggle() const { return m_other; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onCxStateChenged();
    void onEnableCxModeClicked(bool on);
    void onCxAgentConfigChanged();

private:
    void onStorageActivated(const QString& text);
    void setDetailsShown(bool shown);
    void fillLog();
    void fitLogHeight();
    void setValues();

    ModelInventory* const m_inventory;
    // Milliseconds to words, in the combo's order.
    QMap<quint64, QString> m_storageTimes;
    QCheckBox* m_enable = nullptr;
    QWidget* m_storageRow = nullptr;
    CustomComboBox* m_storage = nullptr;
    QWidget* m_status = nullptr;
    CustomLabel* m_stateIcon = nullptr;
    CustomLabel* m_stateText = nullptr;
    QTextEdit* m_log = nullptr;
    CustomInteractionLabel* m_server = nullptr;
    ClickableExpandLabel* m_other = nullptr;
    QLabel* m_stationLabel = nullptr;
    CustomInteractionLabel* m_station = nullptr;
    QLabel* m_certificatesLabel = nullptr;
    CustomInteractionLabel* m_certificates = nullptr;
};
