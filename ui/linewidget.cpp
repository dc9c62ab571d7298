#include "ui/linewidget.h"

#include "ui/custompalette.h"

#include <QPainter>

LineWidget::LineWidget(const QPalette::ColorRole& role, QWidget* parent)
    : QWidget(parent)
    , m_role(role)
{
    setContentsMargins(0, 0, 0, 0);
    setMinimumHeight(1);
    setMaximumHeight(1);
    setFocusPolicy(Qt::NoFocus);
}

void LineWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    QColor color = record->palette().color(m_role);
    // A line in the colour of what lies behind it does not show (the
    // high-contrast look gives Midlight the Window colour): Mid then.
    if (color == palette().color(backgroundRole()))
        color = record->palette().color(QPalette::Mid);
    QPainter p(this);
    p.fillRect(rect(), color);
}
