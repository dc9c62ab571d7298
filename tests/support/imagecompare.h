#pragma once

#include <QImage>
#include <QString>
#include <QTest>
#include <QtTest/qtest_gui.h>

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
// levels apart). Otherwise what differs: the sizes or the formats, or how
// many pixels differ by more, and the first and the worst of them (the
// first one may be off by a level of rounding where the worst is the fault),
// each with both values.
QString imageDifference(const QImage& actual, const QImage& expected, int tolerance = kImageTolerance);

// A value as QtTest prints it (a count, a colour).
template <typename T>
QString testValue(const T& value)
{
    char* text = QTest::toString(value);
    const QString written = QString::fromUtf8(text);
    delete[] text;
    return written;
}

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

// QVERIFY(left op right) for what is read off a picture (a count of pixels of
// a colour, a colour, a column), which prints both sides when it fails.
#define ORV_VERIFY_OP(left, op, right)                                                                                 \
    do {                                                                                                               \
        const auto orvLeft = (left);                                                                                   \
        const auto orvRight = (right);                                                                                 \
        QVERIFY2(orvLeft op orvRight,                                                                                  \
                 qPrintable(QStringLiteral(#left " " #op " " #right ": %1 against %2")                                 \
                                .arg(orvtest::testValue(orvLeft), orvtest::testValue(orvRight))));                     \
    } while (false)
