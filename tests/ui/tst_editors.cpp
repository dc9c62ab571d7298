/*
 * Checks the combo box, the date editor with its line edit and calendar, and the validator for
 * proxy hosts. The widgets elide long texts to the field and offer the whole text as a tool tip,
 * so the tests set a width, have the widget painted or shown, and then send a help event. Signals
 * are counted with spies to separate what the user does from what the program sets. The validator
 * needs neither window nor theme and runs through a table of inputs and expected states.
 */
#include "tests/support/imagecompare.h"
#include "tests/support/themefixture.h"
#include "ui/customcalendarwidget.h"
#include "ui/customcombobox.h"
#include "ui/customdatetimeedit.h"
#include "ui/customlineedit.h"
#include "ui/proxyvalidator.h"

#include <QSignalSpy>
#include <QTest>

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPushButton>
#include <QToolTip>

using orvtest::ThemedWindow;

namespace {

void askForToolTip(QWidget* widget)
{
    // Sending the event directly avoids the hover delay of a real mouse. It carries the same point
    // twice, relative to the widget and on the screen, as the constructor asks for both.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(widget, &help);
}

QString escapedTip(const QString& text)
{
    // Has to match the form the widgets build. The span makes Qt treat the tip as rich text, so
    // the escaped tags of a name are shown as typed.
    return QStringLiteral("<span>") + text.toHtmlEscaped() + QStringLiteral("</span>");
}

} // namespace

class tst_Editors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { orvtest::useReferenceFont(); }

    void comboPaintsOnlyWithARecord()
    {
        QWidget unthemed;
        auto* bare = new CustomComboBox(&unthemed);
        bare->addItem(QStringLiteral("one"));
        bare->resize(150, 30);
        QVERIFY(orvtest::isBlank(orvtest::paintedImage(bare)));

        ThemedWindow themed;
        auto* combo = new CustomComboBox(&themed.window);
        combo->addItem(QStringLiteral("one"));
        combo->resize(150, 30);
        QVERIFY(!orvtest::isBlank(orvtest::paintedImage(combo)));
        QCOMPARE(combo->shownText(), QStringLiteral("one"));
    }

    // A display text is painted whatever the current item is, elided to the
    // field, and offered whole (and literally) as tool tip only when elided.
    void comboDisplayTextAndToolTip_data()
    {
        QTest::addColumn<QString>("display");
        QTest::newRow("current item") << "";
        QTest::newRow("display text") << "All servers and stations of the network";
        QTest::newRow("markup in the text") << "/srv/<b>share</b>/<img src=x>&amp; more and more";
    }

    void comboDisplayTextAndToolTip()
    {
        QFETCH(QString, display);
        ThemedWindow themed;
        auto* layout = new QHBoxLayout(&themed.window);
        auto* combo = new CustomComboBox(&themed.window);
        layout->addWidget(combo);
        combo->addItem(QStringLiteral("A rather long item of the server list"));
        combo->setDisplayText(display);
        // An empty display text means that the current item is shown, which is what the first row
        // tests.
        const QString full = display.isEmpty() ? combo->currentText() : display;
        themed.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&themed.window));

        combo->setFixedWidth(90);
        // The image itself is not needed. Painting at the new width comes before shownText() and
        // the tool tip are asked for, so both are checked against that width.
        orvtest::paintedImage(combo);
        QVERIFY(combo->shownText() != full);
        QVERIFY(combo->shownText().endsWith(QChar(0x2026)));
        askForToolTip(combo);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), escapedTip(full));

        combo->setFixedWidth(900);
        orvtest::paintedImage(combo);
        QCOMPARE(combo->shownText(), full);
        askForToolTip(combo);
        // Polled, because QToolTip hides a visible tip after a short delay and not within the
        // call.
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void comboPopupSignals()
    {
        ThemedWindow themed;
        auto* combo = new CustomComboBox(&themed.window);
        combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
        themed.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&themed.window));
        QSignalSpy update(combo, &CustomComboBox::updateModel);
        QSignalSpy finished(combo, &CustomComboBox::userEditFinished);

        // With the popup closed a refresh must neither open it nor emit anything; adding the two
        // counts checks both signals at once.
        combo->refreshPopup();
        QVERIFY(!combo->isPopupShown());
        QCOMPARE(update.size() + finished.size(), 0);

        combo->showPopup();
        QVERIFY(combo->isPopupShown());
        QCOMPARE(update.size(), 1);
        combo->refreshPopup();
        QVERIFY(combo->isPopupShown());
        // The count stays at 1: refreshing an open popup does not ask for the model again, nor
        // does it count as the end of the user's choice.
        QCOMPARE(update.size(), 1);
        QCOMPARE(finished.size(), 0);

        combo->hidePopup();
        QVERIFY(!combo->isPopupShown());
        QCOMPARE(finished.size(), 1);
    }

    void dateEditorStates()
    {
        ThemedWindow themed;
        auto* editor = new CustomDateTimeEdit(&themed.window);
        editor->setEmptyText(QStringLiteral("Not set"));
        editor->setResetButtonText(QStringLiteral("Clear"));
        QVERIFY(editor->calendarPopup());
        QCOMPARE(editor->calendarWidget(), editor->calendar());
        QCOMPARE(editor->calendar()->resetButton()->text(), QStringLiteral("Clear"));
        QVERIFY(editor->isDateSet());
        QVERIFY(editor->value().isValid());

        QSignalSpy set(editor, &CustomDateTimeEdit::dateSetted);
        QSignalSpy reset(editor, &CustomDateTimeEdit::dateResetted);
        QSignalSpy finished(editor, &CustomDateTimeEdit::editingFinished);

        const QDateTime before = QDateTime::currentDateTime();
        editor->resetDateTime();
        // After a reset the editor holds two different things: value() is invalid, while
        // dateTime() has moved to the current time.
        QVERIFY(!editor->value().isValid());
        // One second of slack lets a time pass that was cut to whole seconds. 12:00:05.700 stored
        // as 12:00:05.000 would otherwise lie before the moment taken above.
        QVERIFY(editor->dateTime() >= before.addSecs(-1));
        QVERIFY(!editor->calendar()->resetButton()->isEnabled());
        QVERIFY(editor->customLineEdit()->isEmptyTextVisible());
        QCOMPARE(editor->customLineEdit()->emptyText(), QStringLiteral("Not set"));

        const QDateTime chosen(QDate(2024, 3, 5), QTime(14, 7));
        editor->setDateTimeValue(chosen);
        QCOMPARE(editor->value(), QVariant(chosen));
        QVERIFY(editor->calendar()->resetButton()->isEnabled());
        QVERIFY(!editor->customLineEdit()->isEmptyTextVisible());
        // The editor decides nothing by itself.
        QCOMPARE(set.size() + reset.size() + finished.size(), 0);

        editor->calendar()->resetButton()->click();
        QCOMPARE(reset.size(), 1);
        // Emitting the calendar's signal stands for a click on a day, so the popup need not be
        // opened.
        emit editor->calendar()->clicked(QDate(2024, 3, 6));
        QCOMPARE(set.size(), 1);
        emit editor->customLineEdit()->editingFinished();
        QCOMPARE(finished.size(), 1);
        // The click on the reset button was reported but changed nothing. It is left to the
        // receiver of dateResetted() to call resetDateTime().
        QVERIFY(editor->isDateSet());
    }

    // The empty text is painted in the Text colour, not as a placeholder,
    // elided to the field, with the whole text as tool tip when it is cut.
    void emptyText()
    {
        ThemedWindow themed;
        auto* layout = new QHBoxLayout(&themed.window);
        auto* editor = new CustomDateTimeEdit(&themed.window);
        layout->addWidget(editor);
        const QString text = QStringLiteral("No date: <i>the period is open</i> at its start");
        editor->setEmptyText(text);
        editor->resetDateTime();
        editor->setFixedWidth(120);
        themed.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&themed.window));
        CustomLineEdit* line = editor->customLineEdit();
        const QImage image = orvtest::paintedImage(line);
        ORV_VERIFY_OP(orvtest::countColor(image, QColor("#676767"), image.rect(), 30), >, 5);

        askForToolTip(line);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), escapedTip(text));

        // Short enough for the field, so the tip of the long text has to disappear.
        editor->setEmptyText(QStringLiteral("-"));
        askForToolTip(line);
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void sizes()
    {
        ThemedWindow themed;
        auto* editor = new CustomDateTimeEdit(&themed.window);
        QCOMPARE(editor->sizeHint(), editor->minimumSizeHint());

        CustomCalendarWidget calendar;
        QCalendarWidget plain;
        QPushButton button(QStringLiteral("Reset"));
        QCOMPARE(calendar.sizeHint(), calendar.minimumSizeHint());
        QCOMPARE(calendar.minimumSizeHint().width(), plain.minimumSizeHint().width());
        // Taller by the reset button and its 10-pixel margins.
        QCOMPARE(calendar.minimumSizeHint().height(),
                 plain.minimumSizeHint().height() + button.minimumSizeHint().height() + 20);
    }

    void editorRestylesWithTheTheme()
    {
        ThemedWindow themed;
        auto* editor = new CustomDateTimeEdit(&themed.window);
        editor->resize(160, 30);
        QCOMPARE(editor->palette().color(QPalette::Window), QColor("#fbfbf7"));
        const QImage image = orvtest::paintedImage(editor);
        QVERIFY(!orvtest::isBlank(image));
        themed.setHighContrast(true);
        // Read straight after the switch, so the new palette has to be applied within
        // setHighContrast().
        QCOMPARE(editor->palette().color(QPalette::Window), QColor("#f9f8f3"));
    }

    // ---- proxy host ---------------------------------------------------------

    void proxyValidator_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("state");
        // Converted to int so that the column can hold a plain type; the test converts the
        // validator's result in the same way.
        const int ok = QValidator::Acceptable, unfinished = QValidator::Intermediate, bad = QValidator::Invalid;
        QTest::newRow("three labels") << "proxy.example.org" << ok;
        QTest::newRow("ipv4") << "192.168.1.10" << ok;
        QTest::newRow("one label") << "proxy" << ok;
        QTest::newRow("another script") << QStringLiteral("прокси.пример") << ok;
        QTest::newRow("behind http://") << "http://proxy.example.org" << ok;
        QTest::newRow("ipv4 behind http://") << "http://10.0.0.1" << ok;
        QTest::newRow("final dot") << "proxy.example.org." << ok;
        // Dotted numbers are checked like other labels, with no limit of 255.
        QTest::newRow("numbers above 255") << "999.300.1.1" << ok;
        QTest::newRow("inner hyphen") << "my-proxy.lan" << ok;
        QTest::newRow("empty") << "" << unfinished;
        QTest::newRow("only http://") << "http://" << unfinished;
        QTest::newRow("only http:/") << "http:/" << unfinished;
        QTest::newRow("only http:") << "http:" << unfinished;
        QTest::newRow("label behind http:") << "http:proxy" << unfinished;
        QTest::newRow("trailing hyphen") << "proxy-" << unfinished;
        QTest::newRow("port") << "proxy:3128" << bad;
        QTest::newRow("https") << "https://proxy" << bad;
        QTest::newRow("path") << "proxy/path" << bad;
        QTest::newRow("space") << "pro xy" << bad;
        QTest::newRow("underscore") << "pro_xy" << bad;
        QTest::newRow("leading hyphen") << "-proxy" << bad;
        QTest::newRow("two dots") << "proxy..lan" << bad;
        QTest::newRow("upper case scheme") << "HTTP://proxy" << bad;
    }

    void proxyValidator()
    {
        QFETCH(QString, input);
        QFETCH(int, state);
        ProxyValidator validator;
        QString text = input;
        // validate() takes text and position by reference and could change both. The comparisons
        // at the end require that it leaves them alone, even for the empty input, where position 3
        // lies outside the text.
        int pos = 3;
        QCOMPARE(int(validator.validate(text, pos)), state);
        QCOMPARE(text, input);
        QCOMPARE(pos, 3);
    }
};

QTEST_MAIN(tst_Editors)
#include "tst_editors.moc"
