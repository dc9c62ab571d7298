/*
 * Checks the button labels and message boxes of TextManager. A slot ending in _data fills a table,
 * and the slot it is named after runs once for each row. The message box calls do not return until
 * the box is answered, so each box test first hands orvtest::onNextModal a callback that inspects
 * and answers the box, and opens the box afterwards. A flag set in the callback shows at the end
 * that a box appeared at all.
 */
#include "resources/resources.h"
#include "tests/support/nextmodal.h"
#include "ui/textmanager.h"

#include <QTest>
#include <QTimer>

#include <QLabel>
#include <QPushButton>
#include <QTranslator>

#include <functional>

namespace {

// Sorting makes the result independent of the order in which the box holds its buttons, so callers
// compare with an alphabetical list.
QStringList buttonTexts(QMessageBox* box)
{
    QStringList texts;
    for (QAbstractButton* button : box->buttons())
        texts << button->text();
    texts.sort();
    return texts;
}

} // namespace

class tst_TextManager : public QObject
{
    Q_OBJECT

private slots:
    void standardButtons_data()
    {
        // The button travels as a plain int so that the test can cast one row to both button
        // enums.
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("ok") << int(QMessageBox::Ok) << "OK";
        QTest::newRow("save") << int(QMessageBox::Save) << "Save";
        QTest::newRow("yes") << int(QMessageBox::Yes) << "Yes";
        QTest::newRow("no") << int(QMessageBox::No) << "No";
        QTest::newRow("close") << int(QMessageBox::Close) << "Close";
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << "Cancel";
        QTest::newRow("help") << int(QMessageBox::Help) << "Help";
        // A button without a label gives an empty string, not a fallback text; the same holds for
        // NoButton, whose value is 0.
        QTest::newRow("apply has none") << int(QMessageBox::Apply) << "";
        QTest::newRow("no button") << int(QMessageBox::NoButton) << "";
    }

    void standardButtons()
    {
        QFETCH(int, button);
        QFETCH(QString, text);
        QCOMPARE(TextManager::buttonText(QMessageBox::StandardButton(button)), text);
        // Qt gives both enums the same numeric values, so one number must lead to the same label
        // through either overload.
        QCOMPARE(TextManager::buttonText(QDialogButtonBox::StandardButton(button)), text);
    }

    void customButtons_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("connect") << int(TextManager::Connect) << "Connect";
        QTest::newRow("select") << int(TextManager::Select) << "Select";
        // The label ends in the single character U+2026, not in three full stops. Building it from
        // a QChar keeps the comparison independent of the source file's encoding.
        QTest::newRow("export") << int(TextManager::Export) << QStringLiteral("Export") + QChar(0x2026);
        QTest::newRow("next") << int(TextManager::Next) << "Next";
        QTest::newRow("back") << int(TextManager::Back) << "Back";
        QTest::newRow("retry") << int(TextManager::Retry) << "Retry";
        QTest::newRow("finish") << int(TextManager::Finish) << "Finish";
        QTest::newRow("neutralize") << int(TextManager::Neutralize) << "Neutralize";
        // An id has to match as a whole: two flags joined by OR are no button, and neither label
        // may come back.
        QTest::newRow("two bits at once") << int(TextManager::Connect | TextManager::Select) << "";
        QTest::newRow("a standard button") << int(QMessageBox::Ok) << "";
    }

    void customButtons()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QCOMPARE(TextManager::customButtonText(id), text);
    }

    // The program's own catalogue translates the buttons in its own context.
    void translated()
    {
        // Has to precede the load below, which reads the catalogue from the resource root.
        orv::initResources();
        QTranslator german;
        QVERIFY(german.load(QStringLiteral("orvane-unix-gui_de"), QStringLiteral(":/")));
        // If a comparison below fails, the slot returns early; the destructor of QTranslator then
        // takes it off the application, so later tests do not run in German.
        QCoreApplication::installTranslator(&german);
        QCOMPARE(TextManager::buttonText(QDialogButtonBox::Cancel), QStringLiteral("Abbrechen"));
        QCOMPARE(TextManager::customButtonText(TextManager::Export), QStringLiteral("Exportieren") + QChar(0x2026));
        // Looks the entry up without going through TextManager, which ties the label above to this
        // context and source text.
        QCOMPARE(QCoreApplication::translate("TextManager", "Cancel"), QStringLiteral("Abbrechen"));
        QCoreApplication::removeTranslator(&german);
        // Labels are looked up at each call and not cached, so the English text is back as soon as
        // the translator is gone.
        QCOMPARE(TextManager::buttonText(QDialogButtonBox::Cancel), QStringLiteral("Cancel"));
    }

    void question_data()
    {
        QTest::addColumn<bool>("information");
        QTest::addColumn<QString>("answer"); // "escape", "enter", "yes", "no", "close"
        QTest::addColumn<bool>("result");
        // Four answers for each of the two kinds of box make eight rows. Escape and the close
        // button count as a refusal, like No.
        for (bool information : {false, true}) {
            const char* kind = information ? "information question, " : "question, ";
            QTest::addRow("%sescape", kind) << information << "escape" << false;
            QTest::addRow("%sclose button", kind) << information << "close" << false;
            QTest::addRow("%sno", kind) << information << "no" << false;
            QTest::addRow("%syes", kind) << information << "yes" << true;
        }
        // Enter presses the default button. A default of No is checked for the plain question
        // alone, so this row has no counterpart for the information kind.
        QTest::newRow("question, enter answers no") << false << "enter" << false;
    }

    void question()
    {
        QFETCH(bool, information);
        QFETCH(QString, answer);
        QFETCH(bool, result);
        bool checked = false;
        const auto watch = orvtest::onNextModal<QMessageBox>([&](QMessageBox* box) {
            // The checks may return early; the box is answered in any case.
            [&] {
                // Set before the first comparison, so that a failed check can be told apart from a
                // box that never opened.
                checked = true;
                QCOMPARE(box->windowTitle(), QStringLiteral("Title"));
                QCOMPARE(box->text(), QStringLiteral("Remove <b>/tmp/x</b>?"));
                // With Qt's automatic format detection the <b> tags would be taken for markup and
                // vanish from the displayed path.
                QCOMPARE(box->textFormat(), Qt::PlainText);
                QCOMPARE(box->icon(), information ? QMessageBox::Information : QMessageBox::Question);
                QCOMPARE(buttonTexts(box), QStringList({"No", "Yes"}));
                if (!information)
                    QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
            }();
            if (answer == QLatin1String("escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else if (answer == QLatin1String("enter"))
                QTest::keyClick(box, Qt::Key_Return);
            else if (answer == QLatin1String("close"))
                box->close();
            else
                box->button(answer == QLatin1String("yes") ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        const bool answered = information
                                  ? TextManager::informationQuestion(nullptr, QStringLiteral("Title"),
                                                                     QStringLiteral("Remove <b>/tmp/x</b>?"))
                                  : TextManager::question(nullptr, QStringLiteral("Title"),
                                                          QStringLiteral("Remove <b>/tmp/x</b>?"));
        QVERIFY(checked);
        QCOMPARE(answered, result);
    }

    void warningAndCritical_data()
    {
        QTest::addColumn<bool>("critical");
        QTest::newRow("warning") << false;
        QTest::newRow("critical") << true;
    }

    // One OK button; a path with markup in the text stays literal.
    void warningAndCritical()
    {
        QFETCH(bool, critical);
        // Holds a tag and an entity: shown as rich text, the <i> would disappear and &amp; would
        // turn into a bare ampersand.
        const QString text = QStringLiteral("Cannot open /home/u/<i>x</i>&amp;.txt");
        bool checked = false;
        const auto watch = orvtest::onNextModal<QMessageBox>([&](QMessageBox* box) {
            // Null if the box has no buttons or the first is not a QPushButton; the answering code
            // below then falls back to close().
            QPushButton* ok = qobject_cast<QPushButton*>(box->buttons().value(0));
            // A failing check returns from this inner lambda alone. The code after it still
            // answers the box, without which the blocking call would not come back.
            [&] {
                checked = true;
                QCOMPARE(box->icon(), critical ? QMessageBox::Critical : QMessageBox::Warning);
                QCOMPARE(box->textFormat(), Qt::PlainText);
                QCOMPARE(box->text(), text);
                QCOMPARE(buttonTexts(box), QStringList({"OK"}));
                QVERIFY(ok);
                QCOMPARE(box->buttonRole(ok), QMessageBox::AcceptRole);
                if (critical)
                    QCOMPARE(box->defaultButton(), ok);
            }();
            // Return closes this box through its default button, which the check above expects to
            // be OK.
            if (critical)
                QTest::keyClick(box, Qt::Key_Return); // the default button
            else if (ok)
                ok->click();
            else
                box->close();
        });
        if (critical)
            TextManager::critical(nullptr, QStringLiteral("Title"), text);
        else
            TextManager::warning(nullptr, QStringLiteral("Title"), text);
        QVERIFY(checked);
    }
};

// Supplies the application object that widgets need. The moc file is included below because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(tst_TextManager)
#include "tst_textmanager.moc"
