/*
 * Compares two pictures and returns a text saying how they differ, empty when they match within
 * the tolerance. Null pictures, sizes and formats are settled first, each with an early return, so
 * the pixel loop can index both pictures with the same coordinates. The loop measures
 * premultiplied copies; the originals are kept for the message, which quotes the plain colours
 * too.
 */
#include "tests/support/imagecompare.h"

#include <QColor>

#include <algorithm>
#include <cstdlib>

namespace orvtest {

namespace {

QString describe(const QColor& color)
{
    return QStringLiteral("(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

// Takes the raw channels as stored. Without this overload a QRgb would turn into a QColor, which
// drops its alpha and reports 255.
QString describe(QRgb premultiplied)
{
    return QStringLiteral("(%1,%2,%3,%4)")
        .arg(qRed(premultiplied))
        .arg(qGreen(premultiplied))
        .arg(qBlue(premultiplied))
        .arg(qAlpha(premultiplied));
}

// The largest gap of the four channels, not their sum: (10,20,30,255) against (12,20,25,255) gives
// 5.
int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

} // namespace

QString imageDifference(const QImage& actual, const QImage& expected, int tolerance)
{
    // Two null pictures count as a difference too; they share size and format, so without this
    // they would pass as equal.
    if (actual.isNull() || expected.isNull())
        return QStringLiteral("a picture is null (actual %1, expected %2)")
            .arg(actual.isNull() ? "null" : "not null", expected.isNull() ? "null" : "not null");
    if (actual.size() != expected.size())
        return QStringLiteral("sizes differ: actual %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    // Has to come before the conversion below, which would hide a difference in format.
    if (actual.format() != expected.format())
        return QStringLiteral("formats differ: actual QImage::Format %1, expected %2")
            .arg(actual.format())
            .arg(expected.format());

    // One conversion for both sides: any rounding it does, it does alike.
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int differing = 0;
    int worst = 0;
    QPoint first(-1, -1);
    QPoint worstAt(-1, -1);
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int distance = channelDistance(rowA[x], rowB[x]);
            if (distance <= tolerance)
                continue;
            if (differing++ == 0)
                first = QPoint(x, y);
            // Strictly greater, so among equally bad pixels the earliest in row order is kept.
            // With a tolerance of 0 or more, the first differing pixel always sets worstAt.
            if (distance > worst) {
                worst = distance;
                worstAt = QPoint(x, y);
            }
        }
    }
    if (differing == 0)
        return QString();
    // A pixel with both values, plain and premultiplied.
    const auto pixel = [&](const QPoint& at) {
        return QStringLiteral("(%1,%2): actual %3, expected %4 (premultiplied %5 and %6)")
            .arg(at.x())
            .arg(at.y())
            .arg(describe(actual.pixelColor(at)), describe(expected.pixelColor(at)), describe(a.pixel(at)),
                 describe(b.pixel(at)));
    };
    const QString where = first == worstAt
                              ? QStringLiteral("the first and worst at %1").arg(pixel(first))
                              : QStringLiteral("the first at %1; the worst at %2").arg(pixel(first), pixel(worstAt));
    return QStringLiteral("%1 of %2 pixels differ by more than %3 levels (at most %4); %5")
        .arg(differing)
        .arg(a.width() * a.height())
        .arg(tolerance)
        .arg(worst)
        .arg(where);
}

} // namespace orvtest
