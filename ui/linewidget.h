#pragma once

#include <QPalette>
#include <QWidget>

// A one-pixel horizontal separator in the colour of a palette role of the
// record it carries, or in the record's Mid colour where that role's colour
// is the one of its background.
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
