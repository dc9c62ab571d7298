/*
 * Turns Return and Enter into Select key events before the base button sees them, and paints the
 * button in two steps: the style draws it without focus, then the palette record's frame goes on
 * top. Press and release are both translated, since the base class presses the button down on one
 * and clicks on the other.
 */
#include "ui/toolbutton.h"

#include "ui/custompalette.h"
#include "ui/widgethelpers.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionToolButton>

namespace {

bool isReturn(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Return and Enter act as Select, which the button handles like Space.
QKeyEvent asSelect(const QKeyEvent* event)
{
    return QKeyEvent(event->type(), Qt::Key_Select, event->modifiers(), event->text(), event->isAutoRepeat(),
                     ushort(event->count()));
}

} // namespace

ToolButton::ToolButton(QWidget* parent)
    : QToolButton(parent)
{
}

void ToolButton::keyPressEvent(QKeyEvent* event)
{
    if (isReturn(event)) {
        QKeyEvent select = asSelect(event);
        QAbstractButton::keyPressEvent(&select);
        // The base class accepts or ignores the copy, so its verdict is carried back; otherwise a
        // key the button ignored would not go on to the parent.
        event->setAccepted(select.isAccepted());
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ToolButton::keyReleaseEvent(QKeyEvent* event)
{
    if (isReturn(event)) {
        QKeyEvent select = asSelect(event);
        QAbstractButton::keyReleaseEvent(&select);
        event->setAccepted(select.isAccepted());
        return;
    }
    QAbstractButton::keyReleaseEvent(event);
}

void ToolButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const bool focused = option.state & QStyle::State_HasFocus;
    // Focus is remembered above and then hidden from the style, which would otherwise draw its own
    // indication besides the frame.
    option.state &= ~QStyle::State_HasFocus;
    QPainter p(this);
    style()->drawComplexControl(QStyle::CC_ToolButton, &option, &p, this);
    const CustomPalettePointer record = customPalette(this);
    if (focused && record)
        orv::drawFocusFrame(p, *record, option.rect);
}
