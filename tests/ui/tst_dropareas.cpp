/*
 * Checks the two drop areas by painting them into images and looking for known colours in the rows
 * and rectangles where panel, picture and text belong. Both stay blank until a themed parent gives
 * them a record, so a test either builds them inside a ThemedWindow or moves them there. The
 * expected positions are computed from the widget size, which is why a test sets the size before
 * it paints. For the DropIndicator, input, focus and the scanner's availability are tested as
 * well, with the window shown and active where keys or the focus matter.
 */
#include "tests/support/imagecompare.h"
#include "tests/support/themefixture.h"
#include "ui/dropindicator.h"
#include "ui/dropwidget.h"
#include "ui/widgethelpers.h"

#include <QSignalSpy>
#include <QTest>

#include <QVBoxLayout>

using orvtest::ThemedWindow;

namespace {

const QColor panelFill("#f9f8f3");
const QColor greyedText("#9f9c9a");

QImage resourceImage(const char* name)
{
    // Callers convert the pixmap on the other side to ARGB32 too, so that both images are compared
    // in one pixel format.
    return QImage(QStringLiteral(":/images/") + QLatin1String(name)).convertToFormat(QImage::Format_ARGB32);
}

bool rowHas(const QImage& image, const QColor& color, int top, int bottom)
{
    // Both bounds belong to the range, hence the + 1: top 150 and bottom 169 give a strip of 20
    // rows across the full width.
    return orvtest::countColor(image, color, QRect(0, top, image.width(), bottom - top + 1), 30) > 0;
}

} // namespace

class tst_DropAreas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { orvtest::useReferenceFont(); }

    // Nothing is painted until the record arrives; then the panel, the
    // picture at y 68 and the greyed prompt from y 170.
    void dropWidget()
    {
        auto* page = new DropWidget(QStringLiteral("Drop files here"));
        QCOMPARE(page->focusPolicy(), Qt::StrongFocus);
        QVERIFY(!page->acceptDrops());
        page->resize(300, 260);
        QVERIFY(page->pixmap().isNull());
        QVERIFY(orvtest::isBlank(orvtest::paintedImage(page)));

        ThemedWindow themed;
        page->setParent(&themed.window);
        QCOMPARE(page->pixmap().size(), QSize(64, 80));
        const QImage image = orvtest::paintedImage(page);
        QCOMPARE(orvtest::rgbAt(image, 20, 20), panelFill);
        // The antialiased outline half covers the first row: between outline and fill.
        const QColor edge = orvtest::rgbAt(image, 150, 0);
        // Together the two checks admit red values from 228 to 248: darker than the fill's 249,
        // but no darker than 0xe5 (229) with a little slack for rounding.
        ORV_VERIFY_OP(edge.red(), <, panelFill.red());
        ORV_VERIFY_OP(edge.red(), >, 0xe5 - 2);
        // Half of the 64 pixel wide picture lies left of the middle. 299 / 2 is 149 in whole
        // numbers, so the picture starts at x = 117 and the pixel read next is (147, 78).
        const int left = 299 / 2 - 32;
        QCOMPARE(orvtest::rgbAt(image, left + 30, 68 + 10), QColor(Qt::white)); // the page of the picture
        // The 80 pixel high picture that starts at row 68 ends at row 147, so this strip is the
        // gap above the prompt and must stay free of its colour.
        QVERIFY(!rowHas(image, greyedText, 150, 169));
        QVERIFY(rowHas(image, greyedText, 170, 200));
    }

    // A prompt wider than the panel wraps onto further lines below y 170.
    void dropWidgetWraps()
    {
        ThemedWindow themed;
        auto* page = new DropWidget(QStringLiteral("Drop the files and folders that you want to scan here"),
                                    &themed.window);
        page->resize(160, 300);
        const QImage image = orvtest::paintedImage(page);
        const int line = QFontMetrics(QFont()).height();
        QVERIFY(rowHas(image, greyedText, 170, 170 + line - 1));
        // Starts exactly one line height below the first line. A prompt that was cut off instead
        // of wrapped would leave these rows empty.
        QVERIFY(rowHas(image, greyedText, 170 + line, 170 + 2 * line));
    }

    void indicatorWaitsForTheRecord()
    {
        QWidget unthemed;
        auto* zone = new DropIndicator(2, &unthemed);
        zone->resize(200, 300);
        QVERIFY(zone->currentPixmap().isNull());
        QVERIFY(orvtest::isBlank(orvtest::paintedImage(zone)));
        QCOMPARE(zone->property("FontScale"), QVariant(-1));
        QCOMPARE(zone->focusPolicy(), Qt::StrongFocus);
        QVERIFY(!zone->acceptDrops());

        ThemedWindow themed;
        // The window takes the zone over from its first parent. The zone is painted right
        // afterwards with no event loop in between, so the record has to arrive within this call.
        zone->setParent(&themed.window);
        QVERIFY(!orvtest::isBlank(orvtest::paintedImage(zone)));
    }

    // Availability switches both the hint and the picture: the crossed-out
    // picture while dropping is not possible.
    void availability()
    {
        ThemedWindow themed;
        auto* zone = new DropIndicator(2, &themed.window);
        QVERIFY(zone->isScannerAvailable());
        QCOMPARE(zone->text(), QStringLiteral("Drag files here or click to select"));
        ORV_COMPARE_IMAGES(zone->currentPixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                           resourceImage("img_add-file_s.png"));
        zone->setScannerAvailable(false);
        QCOMPARE(zone->text(), QStringLiteral("Scanner is not available"));
        ORV_COMPARE_IMAGES(zone->currentPixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                           resourceImage("img_add-file_sx.png"));

        // The painted picture is the crossed-out one, at x (W - 1) / 2 - 16
        // and y H - 79 with a 14-pixel font.
        zone->resize(300, 320);
        const QImage image = orvtest::paintedImage(zone);
        const QColor red("#d8433b");
        // In a zone of 300 x 320 this rectangle starts at x = 149 - 16 = 133 and y = 241. The same
        // place is searched for green further down, after the pictures have been switched.
        ORV_VERIFY_OP(orvtest::countColor(image, red, QRect(299 / 2 - 16, 320 - 79, 32, 40), 20), >, 10);
        zone->setScannerAvailable(true);
        QCOMPARE(orvtest::countColor(orvtest::paintedImage(zone), red, zone->rect(), 20), 0);
        ORV_VERIFY_OP(orvtest::countColor(orvtest::paintedImage(zone), QColor("#2f935f"),
                                          QRect(299 / 2 - 16, 320 - 79, 32, 40), 20),
                      >, 10);
    }

    // With a 14-pixel font: at least 154 x 284; emblem at y 28, hint from
    // y 132, small picture at H - 79.
    void largeZoneLayout()
    {
        ThemedWindow themed;
        auto* zone = new DropIndicator(2, &themed.window);
        QCOMPARE(zone->minimumSizeHint(), QSize(154, 284));
        zone->resize(300, 320);
        const QImage image = orvtest::paintedImage(zone);
        const int x = 299 / 2 - 47;
        const QColor green("#2f935f");
        ORV_VERIFY_OP(orvtest::countColor(image, green, QRect(x, 28, 94, 76), 20), >, 100);
        QCOMPARE(orvtest::countColor(image, green, QRect(0, 0, 300, 28), 20), 0);
        // The emblem takes rows 28 to 103. Free rows up to 131 show that the hint starts at 132
        // and not somewhat higher.
        QVERIFY(!rowHas(image, greyedText, 110, 131));
        QVERIFY(rowHas(image, greyedText, 132, 150));
    }

    void compactZone()
    {
        ThemedWindow themed;
        auto* zone = new DropIndicator(1, &themed.window);
        const QFontMetrics fm(orv::resizedFont(QFont(), -1, zone->font()));
        QCOMPARE(zone->minimumSizeHint(), QSize(fm.horizontalAdvance(zone->text()) + 48, 100));
        zone->resize(zone->minimumSizeHint() + QSize(40, 0));
        ORV_VERIFY_OP(orvtest::countColor(orvtest::paintedImage(zone), greyedText, zone->rect(), 30), >, 5);
    }

    void clicks_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<int>("clicks");
        QTest::newRow("space") << "space" << true << 1;
        QTest::newRow("return") << "return" << true << 1;
        QTest::newRow("enter") << "enter" << true << 1;
        QTest::newRow("a letter") << "a" << true << 0;
        // Just a release is sent, with no press before it, so these two rows expect the click on
        // the release itself, and from the right button as well.
        QTest::newRow("right button release") << "right" << false << 1;
        QTest::newRow("left button release") << "left" << false << 1;
    }

    void clicks()
    {
        QFETCH(QString, input);
        QFETCH(bool, focused);
        QFETCH(int, clicks);
        ThemedWindow themed;
        auto* layout = new QVBoxLayout(&themed.window);
        auto* zone = new DropIndicator(2, &themed.window);
        layout->addWidget(zone);
        QVERIFY(orvtest::showActive(&themed.window));
        if (focused) {
            zone->setFocus();
            QTRY_VERIFY(zone->hasFocus());
        }
        QSignalSpy clicked(zone, &DropIndicator::clicked);
        const QMap<QString, Qt::Key> keys = {{"space", Qt::Key_Space}, {"return", Qt::Key_Return},
                                             {"enter", Qt::Key_Enter}, {"a", Qt::Key_A}};
        if (keys.contains(input))
            QTest::keyClick(zone, keys.value(input));
        else
            QTest::mouseRelease(zone, input == QLatin1String("right") ? Qt::RightButton : Qt::LeftButton,
                                Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(clicked.size(), clicks);

        // Disabled, the zone takes no input but still paints its hint.
        zone->setEnabled(false);
        // Drops the clicks counted while the zone was enabled, so that the count below covers the
        // disabled state alone.
        clicked.clear();
        QTest::mouseRelease(zone, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::keyClick(zone, Qt::Key_Space);
        QCOMPARE(clicked.size(), 0);
        QVERIFY(rowHas(orvtest::paintedImage(zone), greyedText, 0, zone->height() - 1));
    }

    void keysNeedTheFocus()
    {
        ThemedWindow themed;
        auto* layout = new QVBoxLayout(&themed.window);
        auto* zone = new DropIndicator(2, &themed.window);
        auto* other = new DropIndicator(1, &themed.window);
        layout->addWidget(zone);
        layout->addWidget(other);
        QVERIFY(orvtest::showActive(&themed.window));
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QSignalSpy clicked(zone, &DropIndicator::clicked);
        // QTest hands the key to the zone directly, whichever widget has the focus. The zone
        // therefore has to check its own focus before it reports a click.
        QTest::keyClick(zone, Qt::Key_Space);
        QCOMPARE(clicked.size(), 0);
    }

    void focusFrame_data()
    {
        QTest::addColumn<bool>("contrast");
        QTest::addColumn<int>("width");
        QTest::newRow("custom") << false << 1;
        QTest::newRow("high contrast") << true << 2;
    }

    // The frame follows the record's focus pen, inset by its width.
    void focusFrame()
    {
        QFETCH(bool, contrast);
        QFETCH(int, width);
        ThemedWindow themed;
        themed.setHighContrast(contrast);
        auto* layout = new QVBoxLayout(&themed.window);
        auto* zone = new DropIndicator(1, &themed.window);
        layout->addWidget(zone);
        QVERIFY(orvtest::showActive(&themed.window));
        zone->setFocus();
        QTRY_VERIFY(zone->hasFocus());
        const QImage image = orvtest::paintedImage(zone);
        // The pen runs along y = width, antialiased: count clearly dark pixels.
        auto dark = [&](int top, int rows) {
            // Looks at 60 columns, from 20 to 79, which keeps the vertical sides of the frame out
            // of the count. Two rows give at most 120 hits.
            int count = 0;
            for (int y = top; y < top + rows; ++y) {
                for (int x = 20; x < 80; ++x)
                    count += qRed(image.pixel(x, y)) < 0xd0 ? 1 : 0;
            }
            return count;
        };
        // Covers rows width - 1 and width, between which antialiasing may spread the line: rows 0
        // and 1 for a width of 1, rows 1 and 2 for a width of 2. The next check starts two rows
        // below the line and proves that the frame is no thicker.
        ORV_VERIFY_OP(dark(width - 1, 2), >=, 10);
        QCOMPARE(dark(width + 2, 3), 0);
    }
};

QTEST_MAIN(tst_DropAreas)
#include "tst_dropareas.moc"
