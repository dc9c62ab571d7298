// The modal-answering helpers: a window answered in time passes; a window
// nobody answers, a watched window that never comes (whether its function
// asks for it or not) and a handler that fails each fail their test
// function, with a message, instead of holding the suite in the window's
// event loop or passing without the window; a watch dismissed needs no
// window; a watch kept past its test function answers nothing later; a file
// dialog gets the chosen name also while its name box has the keyboard focus.
// The failing cases run in a copy of this program.
#include "tests/support/expectnothing.h"
#include "tests/support/nextmodal.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QTest>

#include <optional>

namespace {

constexpr char kScenariosVariable[] = "ORV_NEXTMODAL_SCENARIOS";
// Short, so that the copy's failures come quickly.
constexpr int kWaitMs = 300;

int execBox(const QString& title)
{
    QMessageBox box(QMessageBox::Information, title, QStringLiteral("text"), QMessageBox::Ok);
    return box.exec();
}

} // namespace

// What the copy runs; each function's outcome is checked by tst_NextModal.
class tst_NextModalScenarios : public QObject
{
    Q_OBJECT

private slots:
    void answered()
    {
        QString seen;
        const auto watch = orvtest::onNextModal<QMessageBox>(
            [&seen](QMessageBox* box) {
                seen = box->windowTitle();
                box->accept();
            },
            qApp, kWaitMs);
        execBox(QStringLiteral("Answered"));
        QCOMPARE(seen, QStringLiteral("Answered"));
        QVERIFY(orvtest::modalCame(watch, kWaitMs));
    }

    // Its window never comes, and the function needs it.
    void checksThatItsWindowCame()
    {
        const auto watch = orvtest::onNextModal<QMessageBox>([](QMessageBox* box) { box->reject(); }, qApp, kWaitMs);
        QVERIFY2(orvtest::modalCame(watch, kWaitMs), "the box did not come");
    }

    // A cancel whose window never comes: what it should leave behind holds
    // anyway, and the function ends without asking whether the window came.
    void cancelledWindowNeverCame()
    {
        const auto watch = orvtest::onNextModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); }, qApp,
                                                             kWaitMs);
        QVERIFY(QDir(QDir::tempPath()).exists());
    }

    // No window is to come, and the function says so.
    void dismissedWatch()
    {
        auto watch = orvtest::onNextModal<QMessageBox>([](QMessageBox* box) { box->reject(); }, qApp, kWaitMs);
        watch.dismiss();
        QVERIFY(orvtest::expectNothingFor(kWaitMs * 2, [] { return QApplication::activeModalWidget(); }));
    }

    // A watch kept past its function (by a member) ...
    void keepsItsWatch()
    {
        m_kept.emplace(orvtest::onNextModal<QMessageBox>([](QMessageBox* box) { box->reject(); }, qApp, 60000));
    }

    // ... must not take this function's box, nor fail it when it goes.
    void answeredByItsOwnWatcher()
    {
        QString by;
        const auto watch = orvtest::onNextModal<QMessageBox>(
            [&by](QMessageBox* box) {
                by = QStringLiteral("own");
                box->accept();
            },
            qApp, kWaitMs);
        execBox(QStringLiteral("Own"));
        QCOMPARE(by, QStringLiteral("own"));
        m_kept.reset();
    }

    // A handler opens a box (as a file dialog asks before replacing a file)
    // and no watcher was made for it.
    void unansweredInsideAHandler()
    {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Outer"));
        const auto watch = orvtest::onNextModal<QDialog>(
            [](QDialog* outer) {
                execBox(QStringLiteral("Nested"));
                outer->accept();
            },
            qApp, kWaitMs);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    }

    // The code opens a second box after the watcher of the first was done.
    void unansweredAfterTheWatcher()
    {
        const auto watch = orvtest::onNextModal<QMessageBox>([](QMessageBox* box) { box->accept(); }, qApp, kWaitMs);
        execBox(QStringLiteral("First"));
        execBox(QStringLiteral("Second"));
    }

    void windowNeverComes()
    {
        const auto watch = orvtest::onNextModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); }, qApp,
                                                             kWaitMs);
        execBox(QStringLiteral("Instead"));
    }

    void failingHandler()
    {
        const auto watch = orvtest::onNextModal<QMessageBox>(
            [](QMessageBox* box) { QCOMPARE(box->windowTitle(), QString()); }, qApp, kWaitMs);
        execBox(QStringLiteral("Failing"));
    }

private:
    std::optional<orvtest::ModalWatch> m_kept;
};

class tst_NextModal : public QObject
{
    Q_OBJECT

private slots:
    void outcomes_data();
    void outcomes();
    void chooseFileWhileTheNameBoxHasTheFocus();

private:
    // The copy runs once, for the first row.
    std::optional<orvtest::ProcessResult> m_copy;
};

void tst_NextModal::outcomes_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("message"); // a part of the failure's message

    QTest::newRow("answered in time") << "answered" << true << QString();
    QTest::newRow("a watch dismissed: no window needed") << "dismissedWatch" << true << QString();
    QTest::newRow("a watch kept past its function") << "keepsItsWatch" << true << QString();
    QTest::newRow("a watch kept from before answers nothing") << "answeredByItsOwnWatcher" << true << QString();
    QTest::newRow("a watched window never comes, the function does not ask")
        << "cancelledWindowNeverCame" << false
        << "No modal QFileDialog came within 300 ms; open: none (its watch went first: is it kept until the code that "
           "opens the window has run?)";
    QTest::newRow("a window the function needs never comes")
        << "checksThatItsWindowCame" << false << "No modal QMessageBox came within 300 ms; open: none";
    QTest::newRow("a box a handler opened, nobody answers")
        << "unansweredInsideAHandler" << false << "Nobody answered the modal QMessageBox \"Nested\" within 300 ms";
    QTest::newRow("a box after the watcher was done, nobody answers")
        << "unansweredAfterTheWatcher" << false << "Nobody answered the modal QMessageBox \"Second\" within 300 ms";
    QTest::newRow("the window waited for never comes") << "windowNeverComes" << false << "QMessageBox \"Instead\"";
    QTest::newRow("a failing handler") << "failingHandler" << false << "Compared values are not the same";
}

void tst_NextModal::outcomes()
{
    QFETCH(QString, function);
    QFETCH(bool, passes);
    QFETCH(QString, message);
    if (!m_copy) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kScenariosVariable), QStringLiteral("1"));
        // Each window is closed after well under a second: a copy still
        // running after this long is held by one.
        m_copy = orvtest::runProgram(QCoreApplication::applicationFilePath(), {}, env, 30000);
    }
    const orvtest::ProcessResult& copy = *m_copy;
    QVERIFY(copy.started);
    QVERIFY2(copy.finished, ("a window held the copy:\n" + copy.out + copy.err).constData());
    QVERIFY2(!copy.crashed, (copy.out + copy.err).constData());
    const QByteArray name = "tst_NextModalScenarios::" + function.toLatin1() + "()";
    // Its outcomes: one PASS, or one FAIL! line for each failure.
    QByteArrayList lines;
    for (const QByteArray& line : copy.out.split('\n')) {
        if (line.contains(name) && (line.startsWith("PASS") || line.startsWith("FAIL!")))
            lines << line;
    }
    const QByteArray outcome = lines.join('\n');
    QVERIFY2(!lines.isEmpty(), copy.out.constData());
    if (passes) {
        QVERIFY2(lines.size() == 1 && lines.first().startsWith("PASS"), outcome.constData());
    } else {
        QVERIFY2(lines.first().startsWith("FAIL!"), outcome.constData());
        QVERIFY2(outcome.contains(message.toUtf8()), outcome.constData());
    }
}

// The dialog gives its name box the keyboard focus when it is activated,
// which may come before the watcher's turn; the box keeps what it holds
// then, and the dialog would accept the name it was opened with.
void tst_NextModal::chooseFileWhileTheNameBoxHasTheFocus()
{
    const orvtest::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("chosen.txt"));
    QFileDialog dialog(nullptr, QStringLiteral("Save file"), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(QStringLiteral("opened-with.txt"));
    bool focused = false;
    const auto watch = orvtest::onNextModal<QFileDialog>([&](QFileDialog* shown) {
        auto* name = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QApplication::setActiveWindow(shown);
        name->setFocus();
        focused = name->hasFocus();
        orvtest::chooseFile(shown, path);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(focused);
    QCOMPARE(dialog.selectedFiles(), QStringList{path});
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    if (qEnvironmentVariableIsSet(kScenariosVariable)) {
        tst_NextModalScenarios scenarios;
        return QTest::qExec(&scenarios, argc, argv);
    }
    tst_NextModal test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nextmodal.moc"
