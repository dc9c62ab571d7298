/*
 * Draws a flat tool button of fixed size from two pixmaps, with the style's button frame only
 * under the mouse. The image names are kept apart from the loaded pixmaps, so updateIcons() can
 * load them again when either the names or the palette record change.
 */
#include "ui/customhoverbutton.h"

#include "resources/images.h"
#include "ui/custompalette.h"
#include "ui/widgethelpers.h"

#include <QPainter>
#include <QStyleOptionToolButton>

CustomHoverButton::CustomHoverButton(QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setFixedSize(36, 36);
    updateIcons();
}

void CustomHoverButton::setIcons(const QString& normalImage, const QString& pressedImage)
{
    m_normalImage = normalImage;
    m_pressedImage = pressedImage;
    updateIcons();
}

void CustomHoverButton::updateIcons()
{
    const CustomPalettePointer record = customPalette(this);
    // Names set before a record is attached are not lost: the change event runs this method again.
    if (!record)
        return;
    setPalette(record->palette());
    m_normalPixmap = orv::loadPixmap(record->imagePath().arg(m_normalImage));
    m_pressedPixmap = orv::loadPixmap(record->imagePath().arg(m_pressedImage));
    update();
}

bool CustomHoverButton::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        updateIcons();
    return QToolButton::event(event);
}

void CustomHoverButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QStyleOptionToolButton option;
    initStyleOption(&option);
    QRect imageRect = option.rect;
    if (option.state & QStyle::State_Sunken) {
        imageRect.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                            style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    // The full state is saved first, because the hover, pressed and focus tests below need it
    // after the focus flag is cleared for the style.
    const QStyle::State state = option.state;
    option.state &= ~QStyle::State_HasFocus;

    QPainter p(this);
    if (state & QStyle::State_MouseOver)
        style()->drawComplexControl(QStyle::CC_ToolButton, &option, &p, this);
    // A checked button shows the pressed image too, even when it is not held down.
    const bool pressed = state & (QStyle::State_Sunken | QStyle::State_On);
    style()->drawItemPixmap(&p, imageRect, Qt::AlignCenter, pressed ? m_pressedPixmap : m_normalPixmap);

    const CustomPalettePointer record = customPalette(this);
    if ((state & QStyle::State_HasFocus) && record)
        orv::drawFocusFrame(p, *record, imageRect);
}
