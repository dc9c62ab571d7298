/*
 * Gathers stateless helpers for the custom widgets: font and length scaling, the focus frame,
 * style sheets and tool tips. Sizes are read through QFontInfo, which reports both points and
 * pixels however the font was specified, whereas QFont gives -1 for the unit not used.
 */
#include "ui/widgethelpers.h"

#include "core/colorcontrast.h"
#include "ui/custompalette.h"

#include <QFont>
#include <QFontInfo>
#include <QPainter>
#include <QPalette>

bool isActivationKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

namespace {

// The least contrast of a focus indication with what it is drawn on.
constexpr double kFocusFrameContrast = 3.0;

} // namespace

namespace orv {

double pointsPerPixel(const QFont& font)
{
    const QFontInfo info(font);
    if (info.pixelSize() <= 0)
        return 72.0 / 96.0;
    return info.pointSizeF() / info.pixelSize();
}

QFont resizedFont(const QFont& font, int pixels, const QFont& reference)
{
    QFont resized = font;
    // With a reference of 10.5 points at 14 pixels, one pixel is 0.75 points, so a 10.5 point font
    // made one pixel larger gets 11.25. A result of 0 or less leaves the font unchanged.
    const double size = QFontInfo(font).pointSizeF() + pixels * pointsPerPixel(reference);
    if (size > 0)
        resized.setPointSizeF(size);
    return resized;
}

int scaledLength(const QFont& font, double length)
{
    // A length of 10 becomes 15 for a 21 pixel font and 9 (from 9.28) for a 13 pixel one.
    return int(QFontInfo(font).pixelSize() / 14.0 * length);
}

void drawFocusFrame(QPainter& painter, const CustomPalette& palette, const QRect& rect, const QColor& background)
{
    QPen pen = palette.focusPen();
    if (background.isValid() && contrastRatio(pen.color(), background) < kFocusFrameContrast) {
        const QColor text = palette.palette().color(QPalette::WindowText);
        const QColor window = palette.palette().color(QPalette::Window);
        // A tie goes to the text colour.
        pen.setColor(contrastRatio(text, background) >= contrastRatio(window, background) ? text : window);
    }
    const int w = pen.width();
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // drawRect with a 1 pixel pen paints one pixel beyond the rectangle's width and height, hence
    // the -1. For a 20 by 20 rect at the origin the lines run from 1 to 18, leaving one pixel free
    // on each side.
    painter.drawRect(QRect(QPoint(rect.left() + w, rect.top() + w), QPoint(rect.right() - w, rect.bottom() - w))
                         .adjusted(0, 0, -1, -1));
    painter.restore();
}

QString selectedItemStyleSheet(const QString& view, const QPalette& palette)
{
    return QStringLiteral("%1::item:selected{background-color: %2; color: %3;};")
        .arg(view, palette.color(QPalette::Highlight).name(), palette.color(QPalette::HighlightedText).name());
}

QString headerHoverStyleSheet(const QPalette& palette)
{
    return QStringLiteral("QHeaderView::section:hover{background-color: %1; color: %2;};")
        .arg(palette.color(QPalette::Dark).name(), palette.color(QPalette::Light).name());
}

QString plainTextToolTip(const QString& text)
{
    // The span makes Qt treat the tip as rich text, which it wraps. Only the text is escaped, not
    // the span around it.
    return QStringLiteral("<span>") + text.toHtmlEscaped() + QStringLiteral("</span>");
}

} // namespace orv
