#pragma once

#include "scan/model/scanningmodel.h"

#include <QWidget>

class CustomLabel;

// The coloured strip on a scan card's left edge: its colour and picture say
// how the scan stands (running, threats, success, warning, aborted).
class ScanBadge : public QWidget
{
    Q_OBJECT

public:
    enum Kind { Progress = 0, Threat = 1, Success = 2, Warning = 3, Aborted = 4 };

    explicit ScanBadge(QWidget* parent = nullptr);

    int kind() const { return m_kind; }
    CustomLabel* iconLabel() const { return m_iconLabel; }

public slots:
    void updateView(ScanningModel::ModelState newState);

protected:
    bool event(QEvent* event) override;

private:
    void updateStyle();

    CustomLabel* m_iconLabel = nullptr;
    int m_kind = Progress;
};
