/*
 * Checks what the themed labels hand over to QLabel and paint: text, escaped links, pictures,
 * movies, style sheets and elided text. A CustomLabel gets its palette record from the themed
 * window it belongs to, so a test builds that window, puts the label into it and reads the result
 * through QLabel's own functions or from grabbed pixels. Tests that click, move the focus or
 * measure a layout show the window first. The tests share nothing but the reference font, and
 * ElidedLabel is tested without a theme.
 */
#include "tests/support/expectnothing.h"
#include "tests/support/imagecompare.h"
#include "tests/support/themefixture.h"
#include "ui/customlabel.h"
#include "ui/customwarninglabel.h"
#include "ui/elidedlabel.h"

#include <QSignalSpy>
#include <QTest>

#include <QLineEdit>
#include <QMovie>
#include <QVBoxLayout>

using orvtest::ThemedWindow;

namespace {

const QColor linkColor("#42a5f5");

// Where the link of a label is painted (the first pixel of its colour).
QPoint linkPosition(QWidget* label)
{
    // Reads one pixel at a time, row by row from the top, so the result is the leftmost match in
    // the topmost row that has one. Callers use the pixel as a position inside the label, which
    // holds while one image pixel equals one widget unit.
    const QImage image = orvtest::grabImage(label);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (orvtest::countColor(image, linkColor, QRect(x, y, 1, 1), 40))
                return QPoint(x, y);
        }
    }
    return QPoint(-1, -1);
}

} // namespace

class tst_CustomLabel : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests, because text widths, wrapping and pixel counts in them depend on
    // the font.
    void initTestCase() { orvtest::useReferenceFont(); }

    // A label shows its content only once it carries a palette record.
    void contentWaitsForTheRecord()
    {
        ThemedWindow themed;
        auto* label = new CustomLabel(0);
        label->setText(QStringLiteral("hello"));
        // The qualified call asks the base class what it holds for display, which is still nothing
        // despite the setText() above.
        QCOMPARE(label->QLabel::text(), QString());
        // No event loop runs between this call and the checks, so the record and the withheld text
        // have to arrive within setParent() itself.
        label->setParent(&themed.window);
        QCOMPARE(label->QLabel::text(), QStringLiteral("hello"));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor("#676767"));
    }

    void styleSheets_data()
    {
        // Kind 1 has one sheet per contrast setting. Kind 9 is a number without a style of its own
        // and expects an empty sheet.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("contrast");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("plain") << 0 << false << "padding: 0px;";
        QTest::newRow("notice")
            << 1 << false << "color: #676767; border: 1px solid #fdd035; background-color: #fffeea; padding: 8px;";
        QTest::newRow("notice, high contrast")
            << 1 << true << "color: #000000; border: 2px solid #6a6765; background-color: #ffffff; padding: 8px;";
        QTest::newRow("second notice")
            << 2 << false << "color: #676767; border: 1px solid #e6c000; background-color: #fff7cc; padding: 8px;";
        QTest::newRow("coloured text") << 3 << false << "color: #c59c71; background-color: transparent;";
        QTest::newRow("other kind") << 9 << false << "";
    }

    void styleSheets()
    {
        QFETCH(int, kind);
        QFETCH(bool, contrast);
        QFETCH(QString, sheet);
        ThemedWindow themed;
        themed.setHighContrast(contrast);
        auto* label = new CustomLabel(kind, &themed.window);
        QCOMPARE(label->styleSheet(), sheet);
        // Kind 0 alone leaves its background unfilled; kind 9 fills it too, although its sheet is
        // empty.
        QCOMPARE(label->autoFillBackground(), kind != 0);
        QCOMPARE(label->wordWrap(), true);
        QCOMPARE(label->sizePolicy().controlType(), QSizePolicy::Label);
    }

    void noticePixels_data()
    {
        QTest::addColumn<bool>("contrast");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::newRow("custom") << false << QColor("#fdd035") << QColor("#fffeea") << QColor("#676767");
        QTest::newRow("high contrast") << true << QColor("#6a6765") << QColor("#ffffff") << QColor("#000000");
    }

    void noticePixels()
    {
        QFETCH(bool, contrast);
        QFETCH(QColor, border);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        ThemedWindow themed;
        themed.setHighContrast(contrast);
        auto* layout = new QVBoxLayout(&themed.window);
        auto* label = new CustomLabel(1, &themed.window);
        label->setText(QStringLiteral("Notice about something"));
        layout->addWidget(label);
        themed.window.resize(300, 100);
        themed.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&themed.window));
        const QImage image = orvtest::grabImage(label);
        const int width = contrast ? 2 : 1;
        // Walks in from the left edge at half height, away from the corners: columns 0 and 1 for
        // the 2px border of high contrast, otherwise column 0.
        for (int i = 0; i < width; ++i)
            QCOMPARE(orvtest::rgbAt(image, i, image.height() / 2), border);
        // The first pixel inside the border at the lower left. With a 1px border this is x = 1 and
        // y = height - 2, which lies in the 8px padding, where no letter can cover the background.
        QCOMPARE(orvtest::rgbAt(image, width, image.height() - 1 - width), background);
        ORV_VERIFY_OP(orvtest::countColor(image, text, image.rect(), 30), >, 10);
    }

    void linkText()
    {
        ThemedWindow themed;
        auto* layout = new QVBoxLayout(&themed.window);
        auto* label = new CustomLabel(0, &themed.window);
        layout->addWidget(label);
        label->setLinkText(QStringLiteral("Read the "), QStringLiteral("help"), QStringLiteral("topic"));
        QCOMPARE(label->QLabel::text(), QStringLiteral("Read the <a href=\"topic\" style=\"color: #42a5f5\">help</a>"));
        QCOMPARE(label->textFormat(), Qt::RichText);
        // 13 is Qt::TextBrowserInteraction: 1 for selecting by mouse, 4 for links by mouse and 8
        // for links by keyboard. Without the 4 the click below would activate nothing.
        QCOMPARE(int(label->textInteractionFlags()), 13);

        QSignalSpy activated(label, &QLabel::linkActivated);
        QVERIFY(orvtest::showActive(&themed.window));
        const QPoint at = linkPosition(label);
        QVERIFY(at.x() >= 0);
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.at(0).at(0).toString(), QStringLiteral("topic"));
    }

    // File names and daemon texts are shown as they are, never as markup.
    void outsideTextIsLiteral_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("bold tags") << "/home/user/<b>report</b>.txt";
        QTest::newRow("an image") << "/tmp/<img src=\"x.png\">";
        QTest::newRow("an entity") << "/tmp/a&amp;b";
        QTest::newRow("placeholders") << "/tmp/%1 %2";
    }

    void outsideTextIsLiteral()
    {
        QFETCH(QString, text);
        ThemedWindow themed;
        auto* label = new CustomLabel(0, &themed.window);
        label->setText(text);
        // Under QLabel's default, Qt::AutoText, a text that looks like HTML would be rendered and
        // lose its tags.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->QLabel::text(), text);
        // All of the text takes room: none of it became markup.
        label->setWordWrap(false);
        QVERIFY(label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(text));
    }

    // Every piece of a link label is escaped on its own; "%1" in a piece is
    // no placeholder.
    void linkPiecesAreEscaped()
    {
        ThemedWindow themed;
        auto* layout = new QVBoxLayout(&themed.window);
        auto* label = new CustomLabel(0, &themed.window);
        layout->addWidget(label);
        // Holds characters that could end the attribute or the tag early, and a %1 besides. The
        // click at the end shows that the target still comes back unchanged.
        const QString href = QStringLiteral("file:///tmp/%1\"x'<y>&z");
        label->setLinkText(QStringLiteral("<i>%1</i> "), QStringLiteral("%1 <b>help</b>"), href);
        const QString html = label->QLabel::text();
        QVERIFY(html.startsWith(QStringLiteral("&lt;i&gt;%1&lt;/i&gt; <a href=")));
        QVERIFY(html.contains(QStringLiteral(">%1 &lt;b&gt;help&lt;/b&gt;</a>")));
        // A piece containing %1 could take in the anchor if it went through a second substitution.
        // Finding the style just once shows that the anchor was not copied.
        QCOMPARE(html.count(QStringLiteral("color: #42a5f5")), 1);
        // A line break in the prefix breaks the line; text and link replace
        // each other.
        label->setText(QStringLiteral("plain"));
        QCOMPARE(label->QLabel::text(), QStringLiteral("plain"));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        label->setLinkText(QStringLiteral("Error x22.\n<b>"), QStringLiteral("Details"), QStringLiteral("guard_22"));
        // The line feed has to turn into a real br tag while the b tag next to it stays escaped,
        // so the escaping must not run over the inserted tag.
        QVERIFY(label->QLabel::text().startsWith(QStringLiteral("Error x22.<br>&lt;b&gt;<a href=")));
        label->setLinkText(QStringLiteral("<i>%1</i> "), QStringLiteral("%1 <b>help</b>"), href);

        QSignalSpy activated(label, &QLabel::linkActivated);
        QVERIFY(orvtest::showActive(&themed.window));
        const QPoint at = linkPosition(label);
        QVERIFY(at.x() >= 0);
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.at(0).at(0).toString(), href);
    }

    void imagesAndMovies()
    {
        ThemedWindow themed;
        auto* label = new CustomLabel(0, &themed.window);
        label->setMovieName(QStringLiteral("model_preloader.gif"));
        // A QPointer turns null when its object is deleted, so the test can watch the old movie go
        // without a dangling pointer.
        QPointer<QMovie> movie = label->movie();
        QVERIFY(movie);
        QVERIFY(movie->isValid());
        QCOMPARE(label->QLabel::movie(), movie.data());
        label->setMovieName(QStringLiteral("model_preloader.gif"));
        QCOMPARE(label->movie(), movie.data());

        label->setImageName(QStringLiteral("i22_ready.png"));
        // The movie has to be gone when setImageName() returns: no event loop runs in between, so
        // deleteLater() would not be enough.
        QVERIFY(movie.isNull());
        QVERIFY(!label->QLabel::movie());
        QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(22, 22));

        // A missing image shows nothing and reports nothing.
        label->setImageName(QStringLiteral("no-such-image.png"));
        QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
    }

    void movieFollowsVisibility()
    {
        ThemedWindow themed;
        auto* label = new CustomLabel(0, &themed.window);
        label->setMovieName(QStringLiteral("model_preloader.gif"));
        QCOMPARE(label->movie()->state(), QMovie::NotRunning);
        themed.window.show();
        QCOMPARE(label->movie()->state(), QMovie::Running);
        label->hide();
        QCOMPARE(label->movie()->state(), QMovie::NotRunning);
        label->show();
        QCOMPARE(label->movie()->state(), QMovie::Running);
    }

    // Theme switches replace the movie instead of piling up new ones.
    void restylesKeepOneMovie()
    {
        ThemedWindow themed;
        auto* label = new CustomLabel(0, &themed.window);
        label->setMovieName(QStringLiteral("model_preloader.gif"));
        for (int i = 0; i < 6; ++i)
            themed.setHighContrast(i % 2 == 0);
        // Counts the movies that are children of the label. One merely scheduled for deletion
        // would still be found, because no event loop runs between the switches.
        QCOMPARE(label->findChildren<QMovie*>().size(), 1);
        QVERIFY(label->movie()->isValid());
    }

    // The label is exactly as high as its text wrapped to its width, and
    // the height settles without resizing on and on.
    void heightFollowsWrappedText()
    {
        ThemedWindow themed;
        auto* layout = new QVBoxLayout(&themed.window);
        auto* label = new CustomLabel(0, &themed.window);
        label->setText(QStringLiteral("one two three four five six seven eight nine ten"));
        layout->addWidget(label);
        layout->addStretch();
        orvtest::ResizeCounter resizes;
        label->installEventFilter(&resizes);
        const int lineSpacing = label->fontMetrics().lineSpacing();

        // Too narrow for the ten words, so they wrap onto at least two lines; at 1000 pixels they
        // fit on one. The comparisons with 2 * lineSpacing tell the two cases apart.
        themed.window.resize(120, 300);
        themed.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&themed.window));
        QTRY_COMPARE(label->height(), label->heightForWidth(label->width()));
        // Equal limits mean that the label fixes its own height, so both have to move when the
        // width changes.
        QCOMPARE(label->minimumHeight(), label->height());
        QCOMPARE(label->maximumHeight(), label->height());
        QVERIFY(label->height() >= 2 * lineSpacing);
        const int narrow = label->height();

        themed.window.resize(1000, 300);
        QTRY_VERIFY2(label->height() < narrow, qPrintable(QStringLiteral("%1x%2 hfw %3")
                                                              .arg(label->width())
                                                              .arg(label->height())
                                                              .arg(label->heightForWidth(label->width()))));
        QCOMPARE(label->height(), label->heightForWidth(label->width()));
        QVERIFY(label->height() < 2 * lineSpacing);

        // Handles what is still queued from the last resize before the counter is cleared. If
        // height and layout kept changing each other, the counter would go on rising after that.
        QCoreApplication::processEvents();
        resizes.count = 0;
        QVERIFY(orvtest::expectNothingFor(100, [&] { return resizes.count != 0; }));
    }

    void passesTheFocusOn()
    {
        QWidget window;
        ThemeModel theme;
        theme.colorManager()->registerWidget(&window, 1);
        auto* layout = new QVBoxLayout(&window);
        // Qt's tab order follows the order in which the children are created: before, label,
        // after. The label would therefore be the next stop if it did not pass the focus on.
        auto* before = new QLineEdit(&window);
        auto* label = new CustomLabel(0, &window);
        // Links that can be reached by keyboard make a QLabel accept the focus; with plain text
        // there would be nothing to pass on.
        label->setLinkText(QString(), QStringLiteral("link"), QStringLiteral("x"));
        auto* after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(label);
        layout->addWidget(after);
        QVERIFY(orvtest::showActive(&window));
        before->setFocus();
        QTRY_VERIFY(before->hasFocus());
        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_VERIFY(after->hasFocus());
    }

    void sizePolicySurvivesRestyles()
    {
        ThemedWindow themed;
        auto* label = new CustomLabel(0, &themed.window);
        // In QWidget, setting the two policies builds a new QSizePolicy with the default control
        // type. The Label type expected at the end therefore has to be restored by the label,
        // without touching the caller's policies.
        label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        label->setImageName(QStringLiteral("i22_ready.png"));
        themed.setHighContrast(true);
        QCOMPARE(label->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(label->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(label->sizePolicy().controlType(), QSizePolicy::Label);
    }

    void warningLabel()
    {
        ThemedWindow themed;
        auto* warning = new CustomWarningLabel(&themed.window);
        QCOMPARE(warning->label()->kind(), 1);
        warning->setText(QStringLiteral("<b>not bold</b>"));
        QCOMPARE(warning->label()->QLabel::text(), QStringLiteral("<b>not bold</b>"));
        QCOMPARE(warning->label()->textFormat(), Qt::PlainText);

        auto* linked = new CustomWarningLabel(&themed.window);
        linked->setLinkText(QStringLiteral("See "), QStringLiteral("details"), QStringLiteral("topic"));
        QVERIFY(linked->label()->QLabel::text().contains(QStringLiteral("href=\"topic\"")));
        QSignalSpy activated(warning, &CustomWarningLabel::linkActivated);
        QSignalSpy hovered(warning, &CustomWarningLabel::linkHovered);
        // Emitting the inner label's signals directly tests the forwarding without a painted link
        // to click.
        emit warning->label()->linkActivated(QStringLiteral("topic"));
        emit warning->label()->linkHovered(QStringLiteral("topic"));
        // value() yields a default when nothing was recorded, so a missing signal fails the
        // comparison instead of reading past the end.
        QCOMPARE(activated.value(0).value(0).toString(), QStringLiteral("topic"));
        QCOMPARE(hovered.value(0).value(0).toString(), QStringLiteral("topic"));
    }

    // ---- elided label -------------------------------------------------------

    void elidedLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::newRow("right") << "/home/user/Documents/a rather long file name.txt" << int(Qt::ElideRight);
        QTest::newRow("middle") << "/home/user/Documents/a rather long file name.txt" << int(Qt::ElideMiddle);
        QTest::newRow("markup in a file name") << "/tmp/<b>bold</b>/<img src=\"x\">&amp;.txt" << int(Qt::ElideRight);
    }

    void elidedLabel()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        ElidedLabel label(text, Qt::TextElideMode(mode));
        // A hidden widget gets its resize event only once it is shown. Shown first, the label
        // handles the resize() calls below at once and can be checked without waiting.
        label.show();
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QCOMPARE(label.sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        label.resize(2000, 30);
        QCOMPARE(label.elidedText(), text);
        QCOMPARE(label.toolTip(), QString());

        label.resize(80, 30);
        QVERIFY(label.elidedText().contains(QChar(0x2026)));
        QVERIFY(label.fontMetrics().horizontalAdvance(label.elidedText()) <= 80);
        // The span makes Qt read the tip as rich text, in which the escaped characters appear as
        // typed. Passed raw, tags in a file name would be rendered.
        QCOMPARE(label.toolTip(), QStringLiteral("<span>") + text.toHtmlEscaped() + QStringLiteral("</span>"));

        label.resize(2000, 30);
        QCOMPARE(label.toolTip(), QString());
    }

    void elidedLabelTextChanges()
    {
        ElidedLabel label;
        label.show();
        label.resize(60, 30);
        label.setText(QStringLiteral("a text much wider than sixty pixels"));
        QVERIFY(label.elidedText().endsWith(QChar(0x2026)));
        QCOMPARE(label.sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);

        // Through QLabel the width update is bypassed until the next resize.
        static_cast<QLabel&>(label).setText(QStringLiteral("ok"));
        QVERIFY(label.elidedText().endsWith(QChar(0x2026)));
        // Resizing to the same size sends no event, so one pixel more is needed to make the label
        // measure the new text.
        label.resize(61, 30);
        QCOMPARE(label.elidedText(), QStringLiteral("ok"));

        // A larger font measures anew at the same width.
        label.setText(QStringLiteral("fits in sixty"));
        label.resize(label.fontMetrics().horizontalAdvance(label.text()) + 2, 30);
        QCOMPARE(label.elidedText(), label.text());
        QFont larger = label.font();
        // pixelSize() is -1 for a font whose size is set in points; 28 is used then.
        larger.setPixelSize(larger.pixelSize() > 0 ? larger.pixelSize() * 2 : 28);
        label.setFont(larger);
        QVERIFY(label.elidedText().endsWith(QChar(0x2026)));
        QVERIFY(!label.toolTip().isEmpty());
    }

    void elideNonePaintsLikeALabel()
    {
        const QString text = QStringLiteral("plain words");
        ElidedLabel elided(text, Qt::ElideNone);
        QLabel plain(text);
        plain.setTextFormat(Qt::PlainText);
        elided.resize(40, 30);
        plain.resize(40, 30);
        ORV_COMPARE_IMAGES_WITHIN(orvtest::grabImage(&elided), orvtest::grabImage(&plain), 0);
    }
};

QTEST_MAIN(tst_CustomLabel)
#include "tst_customlabel.moc"
