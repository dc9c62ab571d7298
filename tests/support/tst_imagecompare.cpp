// The picture comparison of the suites: a level of rounding passes, a
// difference one can see fails and says where (the first pixel and the
// worst) and by how much, and so do a size or a format that differ.
#include "tests/support/imagecompare.h"

#include <QTest>

namespace {

QImage filled(const QColor& color, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(8, 6, format);
    image.fill(color);
    return image;
}

} // namespace

class tst_ImageCompare : public QObject
{
    Q_OBJECT

private slots:
    void within_data()
    {
        QTest::addColumn<QImage>("actual");
        QTest::addColumn<QImage>("expected");
        QTest::addColumn<int>("tolerance");
        QTest::addColumn<QString>("difference"); // empty: they match

        // The pixel of a picture that two paths gave a level apart on one CPU.
        const QImage base = filled(QColor(103, 103, 103, 170));
        QImage oneLevel = base;
        oneLevel.setPixelColor(3, 2, QColor(104, 104, 104, 170));
        const QImage opaque = filled(QColor(103, 103, 103));
        QImage opaqueLevel = opaque;
        opaqueLevel.setPixelColor(3, 2, QColor(104, 103, 103));
        QImage visible = base;
        visible.setPixelColor(5, 1, QColor(140, 103, 103, 170));
        visible.setPixelColor(6, 4, QColor(103, 103, 103, 255));
        // Premultiplied, a level of colour of a pixel almost transparent is
        // many levels apart plain; one sees neither.
        const QImage faint = filled(QColor(10, 10, 10, 3));
        QImage faintOther = faint;
        faintOther.setPixelColor(0, 0, QColor(90, 10, 10, 3));

        QTest::newRow("same") << base << base << 2 << QString();
        QTest::newRow("a level apart, two allowed") << oneLevel << base << 2 << QString();
        QTest::newRow("a level apart, exact")
            << opaqueLevel << opaque << 0
            << "1 of 48 pixels differ by more than 0 levels (at most 1); the first and worst at (3,2): "
               "actual (104,103,103,255), expected (103,103,103,255) (premultiplied (104,103,103,255) and "
               "(103,103,103,255))";
        QTest::newRow("visibly apart")
            << visible << base << 2
            << "2 of 48 pixels differ by more than 2 levels (at most 85); the first at (5,1): "
               "actual (140,103,103,170), expected (103,103,103,170) (premultiplied (93,69,69,170) and "
               "(69,69,69,170)); the worst at (6,4): actual (103,103,103,255), expected (103,103,103,170) "
               "(premultiplied (103,103,103,255) and (69,69,69,170))";
        QTest::newRow("faint colour") << faintOther << faint << 2 << QString();
        QTest::newRow("size") << base.copy(0, 0, 8, 5) << base << 2 << "sizes differ: actual 8x5, expected 8x6";
        QTest::newRow("format") << base.convertToFormat(QImage::Format_ARGB32_Premultiplied) << base << 2
                                << "formats differ: actual QImage::Format 6, expected 5";
        QTest::newRow("null") << QImage() << base << 2 << "a picture is null (actual null, expected not null)";
    }

    void within()
    {
        QFETCH(QImage, actual);
        QFETCH(QImage, expected);
        QFETCH(int, tolerance);
        QFETCH(QString, difference);
        QCOMPARE(orvtest::imageDifference(actual, expected, tolerance), difference);
    }
};

QTEST_GUILESS_MAIN(tst_ImageCompare)
#include "tst_imagecompare.moc"
