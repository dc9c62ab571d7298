/*
 * Paints a rounded click area whose hint and picture follow the scanner's availability, and emits
 * one signal for mouse release and activation keys alike. A change of the palette record reloads
 * the pictures, which painting then takes from the members. Without a record nothing is drawn.
 * Kind 2 stacks emblem, hint and picture, and other kinds put picture and hint side by side.
 */
#include "ui/dropindicator.h"

#include "resources/images.h"
#include "ui/custompalette.h"
#include "ui/widgethelpers.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace {

// The layout distances are based on a font of 14 pixels: that size gives 1.0, and 21 pixels give
// 1.5.
double scaleOf(const QFont& font)
{
    return QFontInfo(font).pixelSize() / 14.0;
}

} // namespace

DropIndicator::DropIndicator(int kind, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_notAvailableText(tr("Scanner is not available"))
    , m_dragText(tr("Drag files here or click to select"))
{
    setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::StrongFocus);
    setProperty("FontScale", -1);
    updateStyle();
}

void DropIndicator::setScannerAvailable(bool available)
{
    m_scannerAvailable = available;
    update();
}

QString DropIndicator::text() const
{
    return m_scannerAvailable ? m_dragText : m_notAvailableText;
}

QPixmap DropIndicator::currentPixmap() const
{
    return m_scannerAvailable ? m_availablePixmap : m_unavailablePixmap;
}

// The pictures are kept until the next restyle, so a new record takes effect only through this
// method. With no record the old ones stay.
void DropIndicator::updateStyle()
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    setPalette(record->palette());
    m_availablePixmap = orv::loadPixmap(record->imagePath().arg(QStringLiteral("img_add-file_s.png")));
    m_unavailablePixmap = orv::loadPixmap(record->imagePath().arg(QStringLiteral("img_add-file_sx.png")));
    m_picture = orv::loadPixmap(record->imagePath().arg(QStringLiteral("img_corvel.png")));
}

bool DropIndicator::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        updateStyle();
    return QWidget::event(event);
}

QSize DropIndicator::minimumSizeHint() const
{
    if (m_kind == 1) {
        const QFontMetrics fm(orv::resizedFont(QFont(), -1, font()));
        return QSize(fm.horizontalAdvance(text()) + 48, qMax(fm.height(), 100));
    }
    const double s = scaleOf(font());
    // Only part of the height grows with the font. At scale 1.0 the size is 154 x 284, at 1.5 it
    // is 231 x 368.
    return QSize(int(154 * s), int(168 * s + 116));
}

void DropIndicator::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    emit clicked();
}

void DropIndicator::keyPressEvent(QKeyEvent* event)
{
    if (hasFocus() && isActivationKey(event->key())) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DropIndicator::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    const int w = width(), h = height();
    const double s = scaleOf(font());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QBrush(record->colors().value(2), Qt::SolidPattern));
    p.setPen(record->colors().value(3));
    p.drawRoundedRect(QRectF(0, 0, w, h), 8, 8, Qt::AbsoluteSize);
    if (m_kind == 2)
        p.drawPixmap((w - 1) / 2 - 47, int(28 * s), m_picture);

    // A default QFont is the application's font, not the one set on this widget.
    const QFont font;
    p.setPen(record->palette().color(QPalette::Disabled, QPalette::WindowText));
    p.setFont(font);
    const QString hint = text();
    if (m_kind == 2) {
        const QRect r(QPoint(1, 0), QPoint(w - 12, h - 2));
        const QRect b = QFontMetrics(font).boundingRect(r, Qt::AlignHCenter | Qt::TextWordWrap, hint);
        // The measured hint is centred by hand: with a width of 301 and a hint 100 wide, it starts
        // at 150 - 50 = 100.
        const QRect textRect((w - 1) / 2 - b.width() / 2, int(56 * s + 76), b.width(), b.height());
        style()->drawItemText(&p, textRect, Qt::AlignHCenter | Qt::TextWordWrap, record->palette(), true, hint,
                              QPalette::NoRole);
        // Placed from the bottom edge: at scale 1.0 and a height of 284 the picture's top is at
        // 205.
        p.drawPixmap((w - 1) / 2 - 16, int(h - 39 * s - 40), currentPixmap());
    } else {
        const int tw = QFontMetrics(font).horizontalAdvance(hint);
        // Centres picture and hint as one group. With a width of 400 and a hint of 200, x is (399
        // - 200 - 47) / 2 = 76, and the hint runs from 124 up to 324, which leaves 76 on the right
        // as well.
        const int x = ((w - 1) - tw - 47) / 2;
        const int y = ((h - 1) - 39) / 2;
        p.drawPixmap(x, y, currentPixmap());
        p.drawText(QRect(x + 48, 0, tw, h), Qt::AlignVCenter, hint);
    }

    if (hasFocus()) {
        const QPen pen = record->focusPen();
        const int pw = pen.width();
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The frame is inset by the pen's width, so a wider pen still draws inside the widget.
        const QRect frame(pw, pw, w - 2 * pw, h - 2 * pw);
        p.drawRects(&frame, 1);
    }
}
