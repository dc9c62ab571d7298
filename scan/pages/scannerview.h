#pragma once

#include <QWidget>

class QLabel;
class ScanningModel;

// The counters of a scan card: threats, neutralised, skipped and scanned
// objects, captions above values, closer together when the card is narrow.
class ScannerView : public QWidget
{
    Q_OBJECT

public:
    // The room between two counters, and the least of it.
    static constexpr int kGap = 40;
    static constexpr int kLeastGap = 12;

    explicit ScannerView(const ScanningModel* model, QWidget* parent = nullptr);

    QLabel* threatsValue() const { return m_threatsValue; }
    QLabel* neutralizedValue() const { return m_neutralizedValue; }
    QLabel* skippedValue() const { return m_skippedValue; }
    QLabel* totalValue() const { return m_totalValue; }

public slots:
    void scanInfoUpdated(const ScanningModel* model);

private:
    QLabel* m_threatsValue = nullptr;
    QLabel* m_neutralizedValue = nullptr;
    QLabel* m_skippedValue = nullptr;
    QLabel* m_totalValue = nullptr;
};
