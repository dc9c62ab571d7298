/*
 * Tests the widgets that show a wait, a percentage, an expandable title or a block of read-only
 * text. Table-driven tests take each row from the function of the same name ending in _data, so
 * the columns there and the fetches in the test must agree in name and type. Timing is checked by
 * moving an animation's clock by hand rather than by waiting. Sizes are computed from the widget's
 * own font metrics, and pictures and colours are compared on rendered images. Where a result
 * arrives through the event loop, such as focus or a layout's new height, the test polls for it
 * with the QTRY macros before it checks anything that builds on it.
 */
#include "tests/support/expectnothing.h"
#include "tests/support/imagecompare.h"
#include "tests/support/themefixture.h"
#include "ui/clickableexpandlabel.h"
#include "ui/custominteractionlabel.h"
#include "ui/dotanimatedlabel.h"
#include "ui/dotanimatedwidgetcontainer.h"
#include "ui/updatingwidget.h"

#include <QSignalSpy>
#include <QTest>

#include <QLabel>
#include <QPropertyAnimation>
#include <QStackedLayout>
#include <QTextDocument>
#include <QVBoxLayout>

using orvtest::ThemedWindow;

namespace {

// Loads the expected picture from the resources. It is converted to the same format as the result
// of shownArrow, so that the two can be compared pixel by pixel.
QImage arrow(const char* name)
{
    return QImage(QStringLiteral(":/images/") + QLatin1String(name)).convertToFormat(QImage::Format_ARGB32);
}

QImage shownArrow(ClickableExpandLabel* label)
{
    // The arrow label is the first label of the widget.
    const QList<QLabel*> labels = label->findChildren<QLabel*>();
    // This relies on the order of the children: a label created ahead of the arrow's would be
    // picked up instead.
    return labels.value(0)->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class tst_Progress : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests, so that every text is measured and painted in the same font.
    void initTestCase() { orvtest::useReferenceFont(); }

    void interpolateDots_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<QString>("text");
        // The rows lie on both sides of the steps. Each quarter of the progress adds a dot: 0.249
        // is still in the first quarter and gives none, 0.25 gives one. The end value 1 stays at
        // three dots, as there is no fourth to show.
        QTest::newRow("0") << 0.0 << "";
        QTest::newRow("0.249") << 0.249 << "";
        QTest::newRow("0.25") << 0.25 << ".";
        QTest::newRow("0.5") << 0.5 << "..";
        QTest::newRow("0.75") << 0.75 << "...";
        QTest::newRow("1") << 1.0 << "...";
    }

    void interpolateDots()
    {
        QFETCH(double, progress);
        QFETCH(QString, text);
        // The leading colons are needed: inside the class the plain name means this test slot,
        // which takes no arguments and hides the free function.
        QCOMPARE(::interpolateDots(QString(), QStringLiteral("..."), progress).toString(), text);
    }

    // The dots step every 500 ms and start again after 2000 ms.
    void dotsFollowTheClock_data()
    {
        QTest::addColumn<int>("msecs");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << 0 << "";
        QTest::newRow("499") << 499 << "";
        QTest::newRow("500") << 500 << ".";
        QTest::newRow("1000") << 1000 << "..";
        QTest::newRow("1500") << 1500 << "...";
        QTest::newRow("1999") << 1999 << "...";
        // The clock wraps here. 1999 of 2000 is a progress of 0.9995 and shows three dots, 2000 is
        // the start of the next loop with none, and 2600 is 600 into it, a progress of 0.3, so one
        // dot.
        QTest::newRow("2000, again") << 2000 << "";
        QTest::newRow("2600") << 2600 << ".";
    }

    void dotsFollowTheClock()
    {
        QFETCH(int, msecs);
        QFETCH(QString, text);
        DotAnimatedLabel dots;
        QPropertyAnimation* animation = dots.animation();
        QCOMPARE(animation->duration(), 2000);
        // A loop count of -1 repeats until stopped; with a finite count the times from 2000 on
        // would not wrap in the rows above.
        QCOMPARE(animation->loopCount(), -1);
        QCOMPARE(animation->propertyName(), QByteArray("text"));
        // A property animation writes its property only while not stopped.
        dots.start();
        // Pausing holds the clock, so that only the next line moves it, yet the animation still
        // writes the text.
        animation->pause();
        animation->setCurrentTime(msecs);
        QCOMPARE(dots.text(), text);
    }

    void dotsStartAndStop()
    {
        QWidget window;
        auto* dots = new DotAnimatedLabel(&window);
        // A child is visible only when its window is, so the window has to be shown for the
        // visibility checks below to mean anything.
        window.show();
        dots->start();
        QCOMPARE(dots->animation()->state(), QAbstractAnimation::Running);
        QVERIFY(dots->isVisible());
        QCOMPARE(dots->property("FontFamily"), QVariant(0));
        dots->animation()->setCurrentTime(700);
        dots->start(); // already running: not restarted
        // No event loop runs since the time was set, so the clock cannot have moved on by itself:
        // it reads exactly 700, while a restart would have put it back to 0.
        QCOMPARE(dots->animation()->currentTime(), 700);
        dots->stop();
        QCOMPARE(dots->animation()->state(), QAbstractAnimation::Stopped);
        QVERIFY(!dots->isVisible());
        // A second stop has to be harmless and leave the label hidden.
        dots->stop();
        QVERIFY(!dots->isVisible());
    }

    void container()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* content = new QLabel(QStringLiteral("content"));
        auto* container = new DotAnimatedWidgetContainer(content, &window);
        container->setText(QStringLiteral("Disconnecting"));
        layout->addWidget(container);
        window.show();
        auto* stack = container->findChild<QStackedLayout*>();
        QVERIFY(stack);
        // With StackAll the layout does not hide the layers that are not current; the current one
        // is only raised above the others. That is why the content can stay in view under the two
        // upper layers, and why the visibility of each layer is checked separately.
        QCOMPARE(stack->stackingMode(), QStackedLayout::StackAll);
        QCOMPARE(stack->widget(0), content);
        QVERIFY(!container->isRunning());
        QVERIFY(content->isEnabled());
        QVERIFY(!stack->widget(1)->isVisible());
        QVERIFY(!stack->widget(2)->isVisible());

        container->start();
        QVERIFY(container->isRunning());
        QCOMPARE(stack->currentIndex(), 2);
        // While running, the content is disabled but not hidden: it can be seen and not used.
        QVERIFY(!content->isEnabled());
        QVERIFY(content->isVisible());
        QVERIFY(stack->widget(1)->isVisible());
        QVERIFY(stack->widget(2)->isVisible());
        QCOMPARE(container->dots()->animation()->state(), QAbstractAnimation::Running);
        QVERIFY(stack->widget(2)->findChildren<QLabel*>().contains(container->dots()));

        container->stop();
        QVERIFY(!container->isRunning());
        QVERIFY(content->isEnabled());
        QVERIFY(!stack->widget(1)->isVisible());
        QVERIFY(!stack->widget(2)->isVisible());
        QCOMPARE(container->dots()->animation()->state(), QAbstractAnimation::Stopped);

        container->start();
        // The guarded pointer becomes null when the animation is destroyed, which shows below that
        // deleting a running container takes its animation along.
        QPointer<QPropertyAnimation> animation = container->dots()->animation();
        delete container; // while running
        QVERIFY(animation.isNull());
    }

    void expandLabelClicks_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("button");
        // All rows expect the same result: the whole area of the label reacts, its margin
        // included, and so does the right button.
        QTest::newRow("arrow") << QPoint(14, 12) << int(Qt::LeftButton);
        QTest::newRow("text") << QPoint(40, 12) << int(Qt::LeftButton);
        QTest::newRow("margin") << QPoint(1, 1) << int(Qt::LeftButton);
        QTest::newRow("right button") << QPoint(40, 12) << int(Qt::RightButton);
    }

    void expandLabelClicks()
    {
        QFETCH(QPoint, at);
        QFETCH(int, button);
        ThemedWindow themed;
        auto* label = new ClickableExpandLabel(&themed.window);
        label->setText(QStringLiteral("More settings"));
        label->resize(200, 30);
        QSignalSpy expanded(label, &ClickableExpandLabel::expanded);
        QSignalSpy redused(label, &ClickableExpandLabel::redused);
        // The press alone toggles, without a release. The first press has to open the label and
        // the second, at the same place, to close it, with one signal for each.
        QTest::mousePress(label, Qt::MouseButton(button), Qt::NoModifier, at);
        QVERIFY(label->isExpanded());
        QCOMPARE(expanded.size(), 1);
        QTest::mousePress(label, Qt::MouseButton(button), Qt::NoModifier, at);
        QVERIFY(!label->isExpanded());
        QCOMPARE(redused.size(), 1);
    }

    void expandLabelKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("space") << int(Qt::Key_Space) << true;
        QTest::newRow("return") << int(Qt::Key_Return) << true;
        QTest::newRow("enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("a letter") << int(Qt::Key_A) << false;
    }

    void expandLabelKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, toggles);
        ThemedWindow themed;
        auto* layout = new QVBoxLayout(&themed.window);
        auto* label = new ClickableExpandLabel(&themed.window);
        layout->addWidget(label);
        QCOMPARE(label->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(label->contentsMargins(), QMargins(0, 5, 0, 5));
        // A widget gets the keyboard focus only in an active window, so the window is activated
        // before the focus is set.
        QVERIFY(orvtest::showActive(&themed.window));
        label->setFocus();
        QTRY_VERIFY(label->hasFocus());
        QSignalSpy expanded(label, &ClickableExpandLabel::expanded);
        QTest::keyClick(label, Qt::Key(key));
        QCOMPARE(expanded.size(), toggles ? 1 : 0);
        // A key click is a press and a release. Reacting to both would toggle twice and leave the
        // label closed, so this also shows that one click counts once.
        QCOMPARE(label->isExpanded(), toggles);
    }

    void expandLabelArrows()
    {
        ThemedWindow themed;
        auto* label = new ClickableExpandLabel(&themed.window);
        ORV_COMPARE_IMAGES(shownArrow(label), arrow("ctl-arrow-right.png"));
        label->toggle();
        ORV_COMPARE_IMAGES(shownArrow(label), arrow("ctl-arrow-down.png"));
        // A theme change reloads the arrows and keeps the state's arrow.
        themed.setHighContrast(true);
        ORV_COMPARE_IMAGES(shownArrow(label), arrow("ctl-arrow-down.png"));
    }

    // Three lines: three line spacings plus one pixel, plus twice the
    // document margin and the vertical margins; no scroll bars.
    void interactionLabel()
    {
        CustomInteractionLabel label;
        label.resize(300, 200);
        label.setText(QStringLiteral("first\nsecond\nthird"));
        // The second text has to replace the first, not be appended to it.
        label.setText(QStringLiteral("one\ntwo\nthree"));
        QCOMPARE(label.toPlainText(), QStringLiteral("one\ntwo\nthree"));
        QVERIFY(label.isReadOnly());
        QCOMPARE(label.frameStyle(), 0);
        QCOMPARE(label.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(label.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(label.textInteractionFlags(), Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        const QMargins m = label.contentsMargins();
        const double margin = label.document()->documentMargin();
        // The height of this document is counted in lines, not pixels, hence 3.0 for three short
        // lines that do not wrap.
        QCOMPARE(label.document()->size().height(), 3.0);
        // For example, a line spacing of 17, a document margin of 4 and no contents margins give
        // 52 + 8 = 60. The two parts are cut to whole pixels separately, as here, before they are
        // added.
        QCOMPARE(label.minimumSizeHint().height(),
                 int(label.fontMetrics().lineSpacing() * 3.0 + 1.0) + int(2.0 * margin + m.top() + m.bottom()));
    }

    // ---- progress text ------------------------------------------------------

    void updatingWidgetHeight()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* widget = new UpdatingWidget(QStringLiteral("Downloading the virus databases from the server"), 45,
                                          &window);
        // The expected sizes below come from these margins: 3 + 4 = 7 pixels of height and 2 + 2 =
        // 4 of width.
        widget->setContentsMargins(2, 3, 2, 4);
        layout->addWidget(widget);
        // The stretch takes the spare height of the window, so that the widget gets no more than
        // it asks for.
        layout->addStretch();
        QCOMPARE(widget->percentText(), QStringLiteral("45%"));
        QVERIFY(!widget->isPercentVisible());
        const QFontMetrics fm(widget->font());
        window.resize(800, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(widget->height(), fm.height() + 7);

        // Now too narrow for one line: the text wraps and the widget has to grow to the height it
        // reports for its new width.
        window.resize(160, 300);
        QTRY_VERIFY(widget->height() > fm.height() + 7);
        QCOMPARE(widget->height(), widget->heightForWidth(widget->width()));

        // The percentage takes its box (15 pixels plus its text) from the text.
        const int width = widget->width();
        const int before = widget->heightForWidth(width);
        widget->setPercentVisible(true);
        QTRY_COMPARE(widget->height(), widget->heightForWidth(width));
        const int box = fm.horizontalAdvance(QStringLiteral("45%")) + 15;
        // For example, with a width of 140 and a percentage 25 pixels wide the box is 40, which
        // leaves 140 - 40 - 4 = 96 for the text to wrap in. The 2000 is only a height with ample
        // room.
        QCOMPARE(widget->heightForWidth(width),
                 fm.boundingRect(QRect(0, 0, width - box - 4, 2000), Qt::TextWordWrap, widget->text()).height() + 7);
        QVERIFY(widget->heightForWidth(width) >= before);

        // Settled: no further resizing.
        orvtest::ResizeCounter resizes;
        widget->installEventFilter(&resizes);
        QCoreApplication::processEvents();
        // Events still pending from the layout are handled first and not counted; only a resize
        // after this point fails the test.
        resizes.count = 0;
        QVERIFY(orvtest::expectNothingFor(100, [&] { return resizes.count != 0; }));
    }

    void updatingWidgetTooNarrow()
    {
        UpdatingWidget widget(QStringLiteral("text"), 45);
        widget.setPercentVisible(true);
        const int box = widget.fontMetrics().horizontalAdvance(QStringLiteral("45%")) + 15;
        // One pixel less than the box leaves no room for text, and -1 is Qt's value for no
        // preferred height. Once shown at that width, the widget shrinks to a height of 0.
        QCOMPARE(widget.heightForWidth(box - 1), -1);
        widget.show();
        widget.resize(box - 1, 40);
        QTRY_COMPARE(widget.height(), 0);
    }

    // The percentage sits 5 pixels after the widest line, centred in its box
    // over the full height, in the disabled text colour.
    void updatingWidgetPainting()
    {
        ThemedWindow themed;
        auto* widget = new UpdatingWidget(QStringLiteral("Updating"), 0, &themed.window);
        widget->setPalette(themed.record()->palette());
        // Replaces the 0 from the constructor, so the painted text and the box measured below are
        // those of 45%.
        widget->setPercent(45);
        widget->setPercentVisible(true);
        themed.window.show();
        widget->resize(300, 40);
        QTRY_VERIFY(widget->height() > 0);
        const QFontMetrics fm(widget->font());
        const int textWidth = fm.boundingRect(QRect(0, 0, 300, 40), Qt::TextWordWrap, QStringLiteral("Updating")).width();
        const int box = fm.horizontalAdvance(QStringLiteral("45%")) + 15;
        const QImage image = orvtest::paintedImage(widget);
        const QColor active("#676767"), disabled("#9f9c9a");
        const int h = widget->height();
        ORV_VERIFY_OP(orvtest::countColor(image, active, QRect(0, 0, textWidth, h), 30), >, 5);
        ORV_VERIFY_OP(orvtest::countColor(image, disabled, QRect(textWidth + 5, 0, box, h), 30), >, 5);
        QCOMPARE(orvtest::countColor(image, disabled, QRect(0, 0, textWidth, h), 10), 0);
        // Centred: the box's first 7 pixels (half of the 15 spare) stay empty.
        QCOMPARE(orvtest::countColor(image, disabled, QRect(textWidth + 5, 0, 6, h), 10), 0);
    }
};

// Supplies the main function with the application object that widgets need. The include after it
// is required because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_Progress)
#include "tst_progress.moc"
