#pragma once

#include <QPalette>
#include <QWidget>

// A one-pixel horizontal separator in the colour of a palette role of the
// record it carries.
class LineWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LineWidget(const QPalette::ColorRole& role, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPalette::ColorRole m_role;
};
