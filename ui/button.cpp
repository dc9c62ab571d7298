/*
 * Replaces the style's margins in the minimum width with 28 pixels: width 80 with margin 6 gives
 * 96.
 */
#include "ui/button.h"

#include <QStyle>

Button::Button(QWidget* parent)
    : QPushButton(parent)
{
}

Button::Button(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
}

QSize Button::minimumSizeHint() const
{
    const QSize base = QPushButton::minimumSizeHint();
    return QSize(base.width() - 2 * style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this) + 28, base.height());
}
