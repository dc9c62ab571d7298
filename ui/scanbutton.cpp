/*
 * Paints a push button entirely by itself: an icon at the left, a bold title beside it and a
 * description below the title. updateStyle() takes palette and icon from the palette record, at
 * construction and on each custom palette change event. minimumSizeHint() and paintEvent() compute
 * the same layout separately, so a change to margins, gaps or fonts has to suit both.
 */
#include "ui/scanbutton.h"

#include "resources/images.h"
#include "ui/custompalette.h"
#include "ui/widgethelpers.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {

// Plain pixels, unlike the margins, which are scaled for the button's font.
const int textGap = 20;
const int lineGap = 6;

} // namespace

ScanButton::ScanButton(const QString& image, const QString& title, const QString& description, QWidget* parent)
    : QPushButton(parent)
    , m_image(image)
    , m_title(title)
    , m_description(description)
{
    const int side = orv::scaledLength(font(), 8);
    const int top = orv::scaledLength(font(), 15);
    setContentsMargins(side, top, side, top);
    updateStyle();
}

void ScanButton::updateStyle()
{
    const CustomPalettePointer record = customPalette(this);
    // Without a record the icon stays as it was, null at first, and paintEvent() draws nothing.
    if (!record)
        return;
    setPalette(record->palette());
    // The path pattern belongs to the record, so a new record means loading the image again.
    m_icon = orv::loadIcon(record->imagePath().arg(m_image));
}

bool ScanButton::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        updateStyle();
    return QPushButton::event(event);
}

QFont ScanButton::titleFont() const
{
    QFont font = orv::resizedFont(QFont(), 1, this->font());
    font.setWeight(QFont::Bold);
    return font;
}

QFont ScanButton::descriptionFont() const
{
    QFont font = orv::resizedFont(QFont(), -1, this->font());
    font.setWeight(QFont::Normal);
    return font;
}

QSize ScanButton::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    const QFontMetrics title(titleFont()), description(descriptionFont());
    const int textWidth = qMax(title.horizontalAdvance(m_title), description.horizontalAdvance(m_description));
    return QSize(m.left() + m_iconSize.width() + textGap + textWidth + m.right(),
                 m.top() + m.bottom() + qMax(m_iconSize.height(), title.height() + lineGap + description.height()));
}

void ScanButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    const QPalette& palette = record->palette();
    const bool hover = option.state & QStyle::State_MouseOver;
    const QMargins m = contentsMargins();

    if (hover) {
        const QColor c = palette.color(QPalette::Highlight);
        p.setPen(c);
        p.setBrush(QBrush(c, Qt::SolidPattern));
        // A one-pixel pen makes drawRect() cover one pixel more than the rectangle each way, so
        // taking off 2 leaves the last column and row unpainted. The fill comes first because icon
        // and text go on top.
        p.drawRect(option.rect.adjusted(0, 0, -2, -2));
    }
    if (!m_icon.isNull()) {
        p.drawPixmap(m.left(), m.top(),
                     m_icon.pixmap(m_iconSize, isEnabled() ? QIcon::Normal : QIcon::Disabled,
                                   isChecked() ? QIcon::On : QIcon::Off));
    }
    const int x = m.left() + m_iconSize.width() + textGap;

    // Measured as the painter draws: it resolves the font against the
    // widget's own, which a bare QFontMetrics of the font does not.
    p.setFont(titleFont());
    const QFontMetrics tfm = p.fontMetrics();
    p.setPen(hover ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Active, QPalette::ButtonText));
    // NoRole makes the style keep the pen set above instead of taking a colour from the palette
    // passed in.
    style()->drawItemText(&p, QRect(x, m.top(), tfm.horizontalAdvance(m_title), tfm.height()), Qt::AlignVCenter,
                          this->palette(), true, m_title, QPalette::NoRole);

    p.setFont(descriptionFont());
    const QFontMetrics dfm = p.fontMetrics();
    // The Disabled colour sets the description apart from the title even while the button is
    // enabled.
    p.setPen(hover ? palette.color(QPalette::HighlightedText)
                   : palette.color(QPalette::Disabled, QPalette::ButtonText));
    style()->drawItemText(&p,
                          QRect(x, m.top() + tfm.height() + lineGap, dfm.horizontalAdvance(m_description),
                                dfm.height()),
                          Qt::AlignVCenter, this->palette(), true, m_description, QPalette::NoRole);

    // Drawn last, so that the hover fill does not cover the frame.
    if (option.state & QStyle::State_HasFocus)
        orv::drawFocusFrame(p, *record, option.rect);
}
