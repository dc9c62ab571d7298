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
    QPainter p(this);
    p.fillRect(rect(), record->palette().brush(m_role));
}
