/*
 * Paints a push button entirely from the palette record: hover fill, icon, title, status text and
 * focus frame. The setters store a value and request both a repaint and a new layout, since
 * minimumSizeHint() measures the title and the status. Icons are reloaded in updateStyle()
 * whenever the record changes, while colours are read from the record at each paint.
 */
#include "ui/controlbutton.h"

#include "resources/images.h"
#include "ui/custompalette.h"
#include "ui/widgethelpers.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {

const int textGap = 20;

} // namespace

ControlButton::ControlButton(const QString& image, const QString& alertImage, const QString& title, QWidget* parent)
    : QPushButton(parent)
    , m_image(image)
    , m_alertImage(alertImage)
    , m_title(title)
{
    const int side = orv::scaledLength(font(), 4);
    setContentsMargins(side, 0, side, 0);
    // In a dialog, an auto-default button is pressed by Return or Enter while it has the focus.
    setAutoDefault(true);
    updateStyle();
}

void ControlButton::setTitle(const QString& title)
{
    m_title = title;
    update();
    updateGeometry();
}

void ControlButton::setStatusText(const QString& text)
{
    m_statusText = text;
    update();
    updateGeometry();
}

void ControlButton::setAlert(bool alert)
{
    m_alert = alert;
    update();
    updateGeometry();
}

void ControlButton::updateStyle()
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    setPalette(record->palette());
    m_icon = orv::loadIcon(record->imagePath().arg(m_image));
    m_alertIcon = orv::loadIcon(record->imagePath().arg(m_alertImage));
}

bool ControlButton::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        updateStyle();
    return QPushButton::event(event);
}

// Both minimumSizeHint() and paintEvent() take the font from here, so the status is measured as it
// is drawn.
QFont ControlButton::statusFont() const
{
    return orv::resizedFont(QFont(), -1, font());
}

QSize ControlButton::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    const QFontMetrics fm(font());
    // Measured for this widget's device, as the text is painted: a screen of
    // another resolution would otherwise clip its last letters.
    const int statusWidth = QFontMetrics(statusFont(), this).horizontalAdvance(m_statusText);
    // The 70 covers the gap of 20 after the icon and the space between the texts. With margins of
    // 4, a title of 100 and a status of 50, the width is 4 + 28 + 100 + 70 + 50 + 4 = 256; the
    // title then ends before x = 152 and the status starts at 201.
    const int width = m.left() + m_iconSize.width() + fm.horizontalAdvance(m_title) + 70 + statusWidth + m.right();
    const int height = qMax(m.top() + fm.height() + m.bottom(), orv::scaledLength(font(), 48));
    return QSize(width, height);
}

void ControlButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    QPainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const bool hover = option.state & QStyle::State_MouseOver;
    const int w = width(), h = height();
    const QMargins m = contentsMargins();

    if (hover) {
        const QColor c = record->colors().value(21);
        p.setPen(c);
        p.setBrush(QBrush(c, Qt::SolidPattern));
        // The outline of drawRect() reaches one pixel beyond the rectangle's size. For w = 100 the
        // rectangle is 98 wide and the fill covers columns 0 to 98, leaving the last one free.
        p.drawRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)).adjusted(0, 0, -1, -1));
    }

    const QIcon& icon = m_alert ? m_alertIcon : m_icon;
    int offset = 0;
    if (!icon.isNull()) {
        const QPixmap pixmap = icon.pixmap(m_iconSize, isEnabled() ? QIcon::Normal : QIcon::Disabled,
                                           isChecked() ? QIcon::On : QIcon::Off);
        p.drawPixmap(m.left(), h / 2 - m_iconSize.height() / 2, pixmap);
        offset = m_iconSize.width() + textGap;
    }

    const QPalette& palette = record->palette();
    const QFontMetrics fm(font());
    const QRect titleRect(m.left() + offset, h / 2 - fm.height() / 2, fm.horizontalAdvance(m_title), fm.height());
    p.setPen(palette.color(hover ? QPalette::HighlightedText : QPalette::ButtonText));
    p.setFont(QFont());
    // NoRole makes the style keep the pen set above instead of choosing a palette colour.
    style()->drawItemText(&p, titleRect, Qt::AlignVCenter, palette, true, m_title, QPalette::NoRole);

    const QFont small = statusFont();
    const QFontMetrics sfm(small, this);
    const int statusWidth = sfm.horizontalAdvance(m_statusText);
    // The right edge lands on w - 2 - m.right(): with w = 256, a margin of 4 and a status of 50,
    // the text takes columns 201 to 250.
    const QRect statusRect(w - 2 - m.right() - statusWidth + 1, h / 2 - sfm.height() / 2, statusWidth, sfm.height());
    // The status uses the disabled text colour even on an enabled button, which sets it off from
    // the title where the two colours differ.
    p.setPen(palette.color(QPalette::Disabled, QPalette::ButtonText));
    p.setFont(small);
    style()->drawItemText(&p, statusRect, Qt::AlignVCenter, palette, true, m_statusText, QPalette::NoRole);

    if (option.state & QStyle::State_HasFocus)
        orv::drawFocusFrame(p, *record, rect());
}
