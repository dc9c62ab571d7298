#pragma once

#include <QImage>
#include <QString>
#include <QTest>

namespace orvtest {

// Levels a channel may differ by between two pictures of one file that came
// by different paths: Qt converts between plain and premultiplied alpha
// with SIMD code chosen for the CPU, whose rounding differs by one level
// from one CPU to another, and a scaling path may round once more.
constexpr int kImageTolerance = 2;

// Empty when `actual` and `expected` have one size and format and every
// channel of every pixel lies within `tolerance` levels of the other's, both
// taken premultiplied (what a pixel adds to what is painted under it: a level
// of a nearly transparent pixel's colour, divided by its alpha, would be many
// levels apart). Otherwise what differs: the sizes or the formats, or the
// first pixel that differs by more, with both values, and how many do.
QString imageDifference(const QImage& actual, const QImage& expected, int tolerance = kImageTolerance);

} // namespace orvtest

// QCOMPARE for pictures: within the tolerance (0 where both sides took one
// path), and on failure it says what differs.
#define ORV_COMPARE_IMAGES_WITHIN(actual, expected, tolerance)                                                         \
    do {                                                                                                               \
        const QString orvImageDifference = orvtest::imageDifference((actual), (expected), (tolerance));                \
        QVERIFY2(orvImageDifference.isEmpty(),                                                                         \
                 qPrintable(QStringLiteral(#actual " against " #expected ": ") + orvImageDifference));                 \
    } while (false)
#define ORV_COMPARE_IMAGES(actual, expected) ORV_COMPARE_IMAGES_WITHIN(actual, expected, orvtest::kImageTolerance)
