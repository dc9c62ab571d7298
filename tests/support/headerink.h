#pragma once

// What a header section looks like as painted: its fill, and how far its
// title stands out from it.
#include "core/colorcontrast.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QTest>

namespace orvtest {

inline QImage headerImage(QHeaderView* header)
{
    return header->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The fill of a section, at its top left.
inline QColor sectionFill(const QImage& image, QHeaderView* header, int logicalIndex)
{
    return QColor(image.pixel(header->sectionViewportPosition(logicalIndex) + 1, 1));
}

// How far the inkiest pixel of `area` stands out from `fill`: 1 when none
// can be told from it.
inline double inkIn(const QImage& image, const QRect& area, const QColor& fill)
{
    double most = 1;
    for (int y = qMax(area.top(), 0); y <= area.bottom() && y < image.height(); ++y) {
        for (int x = qMax(area.left(), 0); x <= area.right() && x < image.width(); ++x)
            most = qMax(most, contrastRatio(QColor(image.pixel(x, y)), fill));
    }
    return most;
}

// The inkiest pixel where the section's title is drawn (`inset` from the
// section's left edge, as wide as the title): the one that stands out most
// from the fill, the title's own colour where a stem covers a whole pixel.
inline QColor titleColor(const QImage& image, QHeaderView* header, int logicalIndex, int inset)
{
    const QColor fill = sectionFill(image, header, logicalIndex);
    const QString title = header->model()->headerData(logicalIndex, header->orientation()).toString();
    const int left = header->sectionViewportPosition(logicalIndex) + inset;
    const int right = qMin(left + header->fontMetrics().horizontalAdvance(title),
                           header->sectionViewportPosition(logicalIndex) + header->sectionSize(logicalIndex) - 2);
    QColor inkiest = fill;
    double most = 1;
    for (int y = 0; y < header->height() - 1; ++y) {
        for (int x = left; x <= right && x < image.width(); ++x) {
            const QColor pixel(image.pixel(x, y));
            const double contrast = contrastRatio(pixel, fill);
            if (contrast > most) {
                most = contrast;
                inkiest = pixel;
            }
        }
    }
    return inkiest;
}

// How far the title stands out from the fill: 1 when it cannot be told
// from it.
inline double titleInk(const QImage& image, QHeaderView* header, int logicalIndex, int inset)
{
    return contrastRatio(titleColor(image, header, logicalIndex, inset), sectionFill(image, header, logicalIndex));
}

// Every shown column title of `header` painted on `fill` and standing out
// from it by at least `least`; at least two of them. A QtTest check: the
// caller returns when QTest::currentTestFailed().
inline void verifyColumnTitles(QHeaderView* header, const QColor& fill, int inset, double least)
{
    const QImage image = headerImage(header);
    int titles = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        ++titles;
        QCOMPARE(sectionFill(image, header, column), fill);
        const double ink = titleInk(image, header, column, inset);
        QVERIFY2(ink >= least, qPrintable(QStringLiteral("column %1: %2 against %3").arg(column).arg(ink).arg(least)));
    }
    QVERIFY(titles >= 2);
}

} // namespace orvtest
