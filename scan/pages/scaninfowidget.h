#pragma once

#include "scan/model/scanningmodel.h"

#include <QWidget>

class CustomLabel;
class ElidedLabel;
class LineWidget;
class ModelInventory;
class QLabel;
class QPushButton;
class QTimer;
class ScanBadge;
class ScannerView;

// One scan on the scans page: the state strip, the kind's icon with the
// status line, who started it and when, the object being scanned, the
// counters and the buttons that fit the scan's state (Stop or Cancel,
// Neutralize, Close, Details) with the link to its report. Refreshes every
// 3 s while the scan runs and the card is shown. Holds its model: the model
// lives until the card is gone.
class ScanInfoWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRefreshMs = 3000;
    // Between the title and who started the scan.
    static constexpr int kHeaderGap = 16;

    ScanInfoWidget(ModelInventory* inventory, ScanningModelPtr model, QWidget* parent = nullptr);
    ~ScanInfoWidget() override;

    const ScanningModelPtr& model() const { return m_model; }

    ScanBadge* badge() const { return m_badge; }
    ScannerView* scannerView() const { return m_scannerView; }
    ElidedLabel* statusLabel() const { return m_statusLabel; }
    QLabel* initiatorLabel() const { return m_initiatorLabel; }
    QLabel* startTimeLabel() const { return m_startTimeLabel; }
    QLabel* iconLabel() const { return m_iconLabel; }
    ElidedLabel* currentObjectLabel() const { return m_currentObjectLabel; }
    LineWidget* separatorLine() const { return m_separatorLine; }
    CustomLabel* reportLink() const { return m_reportLink; }
    QPushButton* stopButton() const { return m_stopButton; }
    QPushButton* neutralizeButton() const { return m_neutralizeButton; }
    QPushButton* closeButton() const { return m_closeButton; }
    QPushButton* detailsButton() const { return m_detailsButton; }
    QTimer* refreshTimer() const { return m_refreshTimer; }

signals:
    void goToThreats();
    // The low 32 bits of the task id: the page takes the card away.
    void closeScanWidget(uint taskId);

public slots:
    void onScanInfoUpdated();
    void onScanStateChanged();
    void onStopButtonClicked();
    void onCloseButtonClicked();
    void onJournalButtonClicked();
    void onDetailsButtonClicked();
    void updateScanResultGrid();
    void onNeutralizeButtonClicked();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateStyle();
    // Confirmed threats of the scan that are not neutralised and have no
    // action.
    int threatsWithoutAction() const;

    ModelInventory* m_inventory = nullptr;
    ScannerView* m_scannerView = nullptr;
    ScanningModelPtr m_model;
    QTimer* m_refreshTimer = nullptr;
    ScanBadge* m_badge = nullptr;
    ElidedLabel* m_statusLabel = nullptr;
    QLabel* m_initiatorLabel = nullptr;
    QLabel* m_startTimeLabel = nullptr;
    QLabel* m_iconLabel = nullptr;
    QString m_iconName;
    LineWidget* m_separatorLine = nullptr;
    ElidedLabel* m_currentObjectLabel = nullptr;
    CustomLabel* m_reportLink = nullptr;
    QPushButton* m_stopButton = nullptr;
    QPushButton* m_neutralizeButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_detailsButton = nullptr;
    // Once asked to stop, the scan is not asked again, whatever state the
    // daemon reports before it stops.
    bool m_interruptRequested = false;
};
