/*
 * Checks buttons, a badge and a separator mostly by painting them into an image and reading its
 * pixels, and by comparing size hints with sums of margins, picture sizes and font metrics. A
 * typical test creates the widget in a ThemedWindow, sets its state, paints it and hands the image
 * to small helpers that look for dark text, opaque pixels or a dotted line. The reference font is
 * set once before the tests, since text positions and size hints depend on it. Some widgets are
 * also built without a theme record to see what they do then.
 */
#include "tests/support/imagecompare.h"
#include "tests/support/themefixture.h"
#include "ui/button.h"
#include "ui/componentbadge.h"
#include "ui/controlbutton.h"
#include "ui/customhoverbutton.h"
#include "ui/linewidget.h"
#include "ui/scanbutton.h"
#include "ui/toolbutton.h"
#include "ui/widgethelpers.h"

#include <QSignalSpy>
#include <QTest>

#include <QFontInfo>
#include <QHBoxLayout>
#include <QStyle>

using orvtest::ThemedWindow;

namespace {

// Leftmost column holding a dark, opaque pixel (text in the custom look is
// #676767; the pictures are green, grey-brown or light).
int leftmostDark(const QImage& image)
{
    // Columns form the outer loop, so the first hit is the leftmost one. Text in #676767 passes
    // because 0x67 is below 0x80 in each channel, while the high alpha bound skips faint
    // antialiased edges. An image without such a pixel gives -1, which fails the range checks of
    // the callers.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) > 200 && qRed(p) < 0x80 && qGreen(p) < 0x80 && qBlue(p) < 0x80)
                return x;
        }
    }
    return -1;
}

int opaquePixels(const QImage& image, const QRect& area)
{
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
    // inclusive bounds. The area must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += qAlpha(image.pixel(x, y)) > 200 ? 1 : 0;
    }
    return count;
}

// Whether a dotted frame in `color` runs along the row y from x.
bool dottedRow(const QImage& image, int x, int y, const QColor& color)
{
    // A dotted line has gaps, so 3 matching pixels in a strip of 12 are enough; asking for all 12
    // would fail on a correct frame.
    return orvtest::countColor(image, color, QRect(x, y, 12, 1), 10) >= 3;
}

} // namespace

class tst_Buttons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { orvtest::useReferenceFont(); }

    void unthemedPaintNothing()
    {
        QWidget unthemed;
        auto* control = new ControlButton(QStringLiteral("i28_guard.png"), QStringLiteral("i28_guard_alert.png"),
                                          QStringLiteral("Guard"), &unthemed);
        auto* scan = new ScanButton(QStringLiteral("i28_scanner.png"), QStringLiteral("Express"),
                                    QStringLiteral("Quick"), &unthemed);
        auto* line = new LineWidget(QPalette::Midlight, &unthemed);
        // The casts give the braced list a single element type, which the loop needs.
        for (QWidget* widget : {static_cast<QWidget*>(control), static_cast<QWidget*>(scan),
                                static_cast<QWidget*>(line)}) {
            // A real size makes the blank image meaningful; a widget without area would have
            // nothing to paint anyway.
            widget->resize(200, 60);
            QVERIFY(orvtest::isBlank(orvtest::paintedImage(widget)));
        }
    }

    void controlButtonGeometry()
    {
        ThemedWindow themed;
        auto* tile = new ControlButton(QStringLiteral("i28_guard.png"), QStringLiteral("i28_guard_alert.png"),
                                       QStringLiteral("Corvel Guard"), &themed.window);
        QCOMPARE(tile->contentsMargins(), QMargins(4, 0, 4, 0));
        QVERIFY(tile->autoDefault());
        const QFontMetrics fm(tile->font());
        // An empty status text still leaves its 70-pixel allowance.
        QCOMPARE(tile->minimumSizeHint(),
                 QSize(4 + 28 + fm.horizontalAdvance(QStringLiteral("Corvel Guard")) + 70 + 4, qMax(fm.height(), 48)));
        tile->setStatusText(QStringLiteral("Running"));
        // The bound lies 4 pixels above the hint for an empty status: that one is 4 + 28 + 70 + 4
        // = 106 plus the title, this one 4 + 28 + 78 = 110 plus the title. A status text must
        // therefore widen the tile beyond its allowance.
        QVERIFY(tile->minimumSizeHint().width() > 4 + 28 + fm.horizontalAdvance(QStringLiteral("Corvel Guard")) + 78);
    }

    void controlButtonPainting_data()
    {
        QTest::addColumn<bool>("alert");
        QTest::addColumn<QString>("alertImage");
        QTest::addColumn<bool>("imageDrawn");
        QTest::newRow("normal image") << false << "i28_guard_alert.png" << true;
        QTest::newRow("alert image") << true << "i28_guard_alert.png" << true;
        // When the alert picture cannot be loaded the tile draws none at all; it does not fall
        // back to the normal one.
        QTest::newRow("alert image missing") << true << "no-such.png" << false;
    }

    void controlButtonPainting()
    {
        QFETCH(bool, alert);
        QFETCH(QString, alertImage);
        QFETCH(bool, imageDrawn);
        ThemedWindow themed;
        auto* tile = new ControlButton(QStringLiteral("i28_guard.png"), alertImage, QStringLiteral("Guard"),
                                       &themed.window);
        tile->setAlert(alert);
        tile->resize(260, 48);
        const QImage image = orvtest::paintedImage(tile);
        // The title starts after the picture and a 20-pixel gap, or at the
        // left margin when no picture is drawn.
        const int title = leftmostDark(image);
        if (imageDrawn) {
            // Margin 4, picture 28 and gap 20 put the title at 52. The 3 pixels of slack allow for
            // the space before the first glyph and its soft edge, so 52 to 55 passes.
            QVERIFY2(title >= 4 + 48 && title <= 4 + 48 + 3, qPrintable(QString::number(title)));
            // The 28-pixel picture is centred in the 48-pixel height, so it begins at row 24 - 14
            // = 10. Counting opaque pixels there shows that the picture was painted and not merely
            // given room.
            ORV_VERIFY_OP(opaquePixels(image, QRect(4, 24 - 14, 28, 28)), >, 100);
        } else {
            QVERIFY2(title >= 4 && title <= 4 + 3, qPrintable(QString::number(title)));
        }
    }

    // Under the mouse the tile is filled with colour 21 up to one pixel short
    // of its right and bottom edges.
    void controlButtonHover()
    {
        ThemedWindow themed;
        auto* tile = new ControlButton(QStringLiteral("i28_guard.png"), QString(), QStringLiteral("Guard"),
                                       &themed.window);
        tile->resize(200, 48);
        // Setting the attribute directly makes underMouse() true without moving a real pointer.
        tile->setAttribute(Qt::WA_UnderMouse);
        const QImage image = orvtest::paintedImage(tile);
        const QColor fill = themed.record()->colors().value(21);
        QCOMPARE(orvtest::rgbAt(image, 0, 0), fill);
        // In a 200 by 48 image the last pixel is (199, 47), so a fill one pixel short ends at
        // (198, 46). The column and row beyond it must stay fully transparent.
        QCOMPARE(orvtest::rgbAt(image, 198, 46), fill);
        QCOMPARE(qAlpha(image.pixel(199, 47)), 0);
        QCOMPARE(qAlpha(image.pixel(199, 10)), 0);
    }

    void focusFrames_data()
    {
        QTest::addColumn<bool>("contrast");
        QTest::addColumn<int>("inset");
        QTest::addColumn<QColor>("color");
        // The inset equals the pen width, so this column gives both the expected thickness and the
        // row on which the frame is looked for.
        QTest::newRow("custom, one pixel") << false << 1 << QColor("#676767");
        QTest::newRow("high contrast, two pixels") << true << 2 << QColor("#000000");
    }

    // The themed buttons draw the record's focus pen, inset by its width.
    void focusFrames()
    {
        QFETCH(bool, contrast);
        QFETCH(int, inset);
        QFETCH(QColor, color);
        ThemedWindow themed;
        themed.setHighContrast(contrast);
        auto* layout = new QHBoxLayout(&themed.window);
        // Empty picture names and title leave nothing dark on the tile that could be taken for
        // dots of the frame.
        auto* tile = new ControlButton(QString(), QString(), QString(), &themed.window);
        auto* tool = new ToolButton(&themed.window);
        // The fixed size leaves room for the 12-pixel strip that is searched, which begins at
        // column 3 or 4.
        tool->setFixedSize(40, 40);
        layout->addWidget(tile);
        layout->addWidget(tool);
        // A widget gets keyboard focus only in an active window, so the window must be shown and
        // activated before setFocus() can take effect.
        QVERIFY(orvtest::showActive(&themed.window));
        for (QWidget* widget : {static_cast<QWidget*>(tile), static_cast<QWidget*>(tool)}) {
            widget->setFocus();
            QTRY_VERIFY(widget->hasFocus());
            const QImage image = orvtest::paintedImage(widget);
            // A pen of width w drawn w pixels in covers the rows from w/2 in.
            QVERIFY2(dottedRow(image, inset + 2, inset, color), widget->metaObject()->className());
            // Row 0 has to be free of the frame; without this check a frame drawn at the very edge
            // and thick enough to reach the inset would pass too.
            QVERIFY(!dottedRow(image, inset + 2, 0, color));
        }
    }

    void scanButton()
    {
        ThemedWindow themed;
        auto* button = new ScanButton(QStringLiteral("no-such.png"), QStringLiteral("Express scan"),
                                      QStringLiteral("Scan of critical system objects"), &themed.window);
        QCOMPARE(button->contentsMargins(), QMargins(8, 15, 8, 15));
        // At its own size hint the button has room for both texts, so the painted position is not
        // affected by a lack of space.
        button->resize(button->minimumSizeHint());
        // Without a picture the texts still start 48 pixels right of the margin.
        const int text = leftmostDark(orvtest::paintedImage(button));
        QVERIFY2(text >= 8 + 48 && text <= 8 + 48 + 3, qPrintable(QString::number(text)));

        // Title one pixel larger and bold, description one pixel smaller.
        QFont title = orv::resizedFont(QFont(), 1, button->font());
        title.setWeight(QFont::Bold);
        const QFont description = orv::resizedFont(QFont(), -1, button->font());
        // Makes sure the two fonts really differ in size; if both came out alike, the size check
        // below could not tell which text uses which.
        QVERIFY(QFontInfo(title).pixelSize() > QFontInfo(description).pixelSize());
        const QFontMetrics t(title), d(description);
        // The width is the left margin 8, the 48 for picture and gap, the wider of the two texts
        // and the right margin 8. The height is 15 + 15 for the margins plus the larger of the
        // 28-pixel picture and the two lines with 6 pixels between them.
        QCOMPARE(button->minimumSizeHint(),
                 QSize(8 + 48 + qMax(t.horizontalAdvance(QStringLiteral("Express scan")),
                                     d.horizontalAdvance(QStringLiteral("Scan of critical system objects"))) +
                           8,
                       30 + qMax(28, t.height() + 6 + d.height())));
    }

    void plainButtonIsWider()
    {
        Button button(QStringLiteral("Export"));
        QPushButton reference(QStringLiteral("Export"));
        // The expected width takes the style's margin off both sides of an ordinary button and
        // adds 28 instead. With a margin of 6, a reference width of 100 becomes 100 - 12 + 28 =
        // 116. The height stays that of the reference.
        const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
        QCOMPARE(button.minimumSizeHint(),
                 QSize(reference.minimumSizeHint().width() - 2 * margin + 28, reference.minimumSizeHint().height()));
    }

    void componentBadge()
    {
        ThemedWindow themed;
        auto* badge = new ComponentBadge(QStringLiteral("i28_guard.png"), QStringLiteral("i28_guard_alert.png"),
                                         &themed.window);
        QCOMPARE(badge->size(), QSize(28, 28));
        // Equal minimum and maximum sizes keep a layout from stretching the badge.
        QCOMPARE(badge->minimumSize(), badge->maximumSize());
        // Loads the picture straight from the resources as the expected image, and brings it to
        // ARGB32 whatever format the file was stored in.
        const auto file = [](const char* name) {
            return QImage(QStringLiteral(":/images/") + QLatin1String(name)).convertToFormat(QImage::Format_ARGB32);
        };
        ORV_COMPARE_IMAGES(orvtest::paintedImage(badge), file("i28_guard.png"));
        badge->setAlert(true);
        ORV_COMPARE_IMAGES(orvtest::paintedImage(badge), file("i28_guard_alert.png"));

        auto* missing = new ComponentBadge(QStringLiteral("i28_guard.png"), QStringLiteral("no-such.png"),
                                           &themed.window);
        missing->setAlert(true);
        // A missing alert picture leaves the badge blank, although the normal picture is
        // available.
        QVERIFY(orvtest::isBlank(orvtest::paintedImage(missing)));
    }

    // The separator follows the record it carries at every paint.
    void lineWidget()
    {
        ThemedWindow themed;
        auto* line = new LineWidget(QPalette::Midlight, &themed.window);
        QCOMPARE(line->minimumHeight(), 1);
        QCOMPARE(line->maximumHeight(), 1);
        QCOMPARE(line->focusPolicy(), Qt::NoFocus);
        line->resize(50, 1);
        QImage image = orvtest::paintedImage(line);
        QCOMPARE(orvtest::rgbAt(image, 0, 0), QColor("#edece8"));
        // Column 49 is the last of 50, so together with column 0 this shows that the line reaches
        // both ends.
        QCOMPARE(orvtest::rgbAt(image, 49, 0), QColor("#edece8"));
        // The high-contrast Midlight is the window's own colour; the line
        // takes Mid so that it still shows.
        themed.setHighContrast(true);
        // Confirms the premise of the next check: Midlight equals the window colour here, so a
        // line painted in it could not be seen.
        QCOMPARE(themed.record()->palette().color(QPalette::Midlight), line->palette().color(QPalette::Window));
        image = orvtest::paintedImage(line);
        QCOMPARE(orvtest::rgbAt(image, 25, 0), QColor("#6a6765"));
    }

    // The second picture shows while the button is down or toggled on.
    void hoverButton()
    {
        ThemedWindow themed;
        auto* button = new CustomHoverButton(&themed.window);
        QCOMPARE(button->size(), QSize(36, 36));
        QVERIFY(button->autoRaise());
        button->setIcons(QStringLiteral("i22_help_0.png"), QStringLiteral("i22_help_1.png"));
        const QColor grey("#8f8c86"), green("#2f935f");
        // The inner 20 by 20 pixels of the 36-pixel button, 8 in from each side, which keeps
        // anything drawn near the edge out of the count.
        const QRect centre(8, 8, 20, 20);
        QImage image = orvtest::paintedImage(button);
        ORV_VERIFY_OP(orvtest::countColor(image, grey, centre, 4), >, 20);
        QCOMPARE(orvtest::countColor(image, green, centre, 4), 0);

        // Must precede setChecked(), which has no effect on a button that is not checkable.
        button->setCheckable(true);
        button->setChecked(true);
        image = orvtest::paintedImage(button);
        ORV_VERIFY_OP(orvtest::countColor(image, green, image.rect(), 4), >, 20);
        // Unchecking first leaves the down state as the only possible reason for the green
        // picture.
        button->setChecked(false);
        button->setDown(true);
        image = orvtest::paintedImage(button);
        ORV_VERIFY_OP(orvtest::countColor(image, green, image.rect(), 4), >, 20);

        // Without a record the images are not loaded at all.
        CustomHoverButton bare;
        bare.setIcons(QStringLiteral("i22_help_0.png"), QStringLiteral("i22_help_1.png"));
        QCOMPARE(orvtest::countColor(orvtest::paintedImage(&bare), grey, centre, 4), 0);
    }

    void toolButtonKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<int>("clicks");
        QTest::newRow("return") << int(Qt::Key_Return) << false << 1;
        QTest::newRow("enter") << int(Qt::Key_Enter) << false << 1;
        QTest::newRow("space") << int(Qt::Key_Space) << false << 1;
        // Holding Return down must not fire the button again and again, so a repeated press and
        // release count for nothing.
        QTest::newRow("auto-repeated return") << int(Qt::Key_Return) << true << 0;
        QTest::newRow("a letter") << int(Qt::Key_A) << false << 0;
    }

    void toolButtonKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, autoRepeat);
        QFETCH(int, clicks);
        ToolButton button;
        QVERIFY(orvtest::showActive(&button));
        button.setFocus();
        QSignalSpy clicked(&button, &QAbstractButton::clicked);
        // The events are built by hand because QTest::keyClick() cannot mark a key as
        // auto-repeated.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(&button, &press);
        QApplication::sendEvent(&button, &release);
        // Space normally clicks on release, while another key may act on press. Counting after
        // both events covers either case and also catches a key that clicks twice.
        QCOMPARE(clicked.size(), clicks);
    }
};

QTEST_MAIN(tst_Buttons)
#include "tst_buttons.moc"
