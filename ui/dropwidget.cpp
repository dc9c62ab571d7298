/*
 * Draws a static panel from the palette record: background, picture and wrapped prompt. The
 * picture is loaded when the record changes and reused by each paint, and without a record the
 * panel stays blank.
 */
#include "ui/dropwidget.h"

#include "resources/images.h"
#include "ui/custompalette.h"

#include <QPainter>
#include <QStyle>

DropWidget::DropWidget(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
{
    setFocusPolicy(Qt::StrongFocus);
    updateStyle();
}

void DropWidget::updateStyle()
{
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    setPalette(record->palette());
    m_pixmap = orv::loadPixmap(record->imagePath().arg(QStringLiteral("img_add-file_b.png")));
}

bool DropWidget::event(QEvent* event)
{
    if (isCustomPaletteChangeEvent(event))
        updateStyle();
    return QWidget::event(event);
}

void DropWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    const CustomPalettePointer record = customPalette(this);
    if (!record)
        return;
    const int w = width(), h = height();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(record->colors().value(3), 1));
    p.setBrush(QBrush(record->colors().value(2), Qt::SolidPattern));
    // One pixel less in each direction keeps the outline's right and bottom edges inside the
    // widget.
    p.drawRoundedRect(QRectF(0, 0, w - 1, h - 1), 8, 8, Qt::AbsoluteSize);
    // The picture starts 32 pixels left of the centre, so a width of 401 puts it at 168.
    p.drawPixmap((w - 1) / 2 - 32, 68, m_pixmap);

    const QRect r(QPoint(1, 0), QPoint(w - 4, h - 4));
    const QFont font;
    // Only the size of these bounds is used; the position is worked out below. At a width of 404,
    // r is 400 wide, and a prompt of 120 starts at 200 - 60 = 140.
    const QRect bounds = QFontMetrics(font).boundingRect(r, Qt::AlignHCenter | Qt::TextWordWrap, m_text);
    p.setPen(record->palette().color(QPalette::Disabled, QPalette::WindowText));
    p.setFont(font);
    const QRect textRect(r.width() / 2 - bounds.width() / 2, 170, bounds.width(), bounds.height());
    style()->drawItemText(&p, textRect, Qt::AlignHCenter | Qt::TextWordWrap, palette(), true, m_text,
                          QPalette::NoRole);
}
