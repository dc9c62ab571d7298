// The wildcard path dialog: splitting the typed paths, the absolute-path
// check on OK, and Browse through the object chooser.
#include "core/settings.h"
#include "tests/ui/chooser/choosertestutil.h"
#include "tests/ui/chooser/filecheckdaemon.h"
#include "ui/customlabel.h"
#include "ui/chooser/filesystemmodel.h"
#include "ui/chooser/objectchoosedialog.h"
#include "ui/chooser/objectchoosewildcarddialog.h"

#include <QAbstractItemView>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using choosertest::FileCheckDaemon;
using choosertest::ModalHandler;
using choosertest::paths;
using choosertest::ThemedWindow;

namespace {

// The dialog together with what it depends on. The member initialisers run before the constructor
// body, so the daemon, settings and themed window are ready when the dialog is built from them.
struct Wildcard
{
    Wildcard()
    {
        dialog = new ObjectChooseWildcardDialog({&daemon.link, &daemon.privileges, &settings}, &themed.window);
        // Buttons are picked by their visible text, so a changed caption leaves the pointer null.
        // startsEmpty() checks all four pointers; the other tests use them unchecked.
        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
            if (b->text() == QLatin1String("OK"))
                ok = b;
            else if (b->text() == QStringLiteral("Browse…"))
                browse = b;
        }
        // The labels are told apart by state: kind 1 is the error message, and a disabled label of
        // another kind is the path counter. If several labels matched, the last one found would
        // win.
        for (CustomLabel* l : dialog->findChildren<CustomLabel*>()) {
            if (l->kind() == 1)
                error = l;
            else if (!l->isEnabled())
                count = l;
        }
    }
    // The destructor body runs before the members are destroyed, so the dialog goes while the
    // link, privileges and settings it was given pointers to still exist.
    ~Wildcard() { delete dialog; }

    // Replaces the whole text through key events, as a user would: the first character typed
    // overwrites the selection. An empty text produces no key events, so Delete has to remove the
    // selection instead.
    void type(const QString& text)
    {
        dialog->pathField()->selectAll();
        QTest::keyClicks(dialog->pathField(), text);
        if (text.isEmpty())
            QTest::keyClick(dialog->pathField(), Qt::Key_Delete);
    }

    FileCheckDaemon daemon;
    Settings settings;
    ThemedWindow themed;
    ObjectChooseWildcardDialog* dialog = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* browse = nullptr;
    CustomLabel* count = nullptr;
    CustomLabel* error = nullptr;
};

} // namespace

class tst_ObjectChooseWildcardDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // browseReplacesPaths() selects every row of the home directory and expects exactly these
        // two entries. mkpath() also succeeds when the directory already exists.
        QDir(QDir::homePath()).mkpath(QStringLiteral("a"));
        QDir(QDir::homePath()).mkpath(QStringLiteral("b"));
    }

    void startsEmpty()
    {
        Wildcard w;
        QVERIFY(w.ok && w.browse && w.count && w.error);
        QCOMPARE(w.dialog->windowTitle(), QStringLiteral("Select files and directories"));
        QCOMPARE(w.count->text(), QStringLiteral("Paths specified: 0"));
        QVERIFY(!w.ok->isEnabled());
        // isHidden() reads the label's own flag. A check with isVisible() would also pass merely
        // because the window is not on screen.
        QVERIFY(w.error->isHidden());
    }

    void parsing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("paths");

        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("separators and blanks") << " ; ;;  ; " << QStringList{};
        QTest::newRow("one") << "/etc/hosts" << QStringList{"/etc/hosts"};
        // Splitting at the semicolons gives three pieces; the empty middle one is dropped and the
        // last loses its trailing blanks, which leaves two paths.
        QTest::newRow("double separator, trailing blanks") << "/a/*.log;;/b/c?   "
                                                           << QStringList{"/a/*.log", "/b/c?"};
        QTest::newRow("blanks around separators") << "  /x  ;\t/y ; /z" << QStringList{"/x", "/y", "/z"};
        QTest::newRow("blank inside a path") << "/my docs/a b;/c" << QStringList{"/my docs/a b", "/c"};
        // Splitting does not judge a path: the relative one is listed and counted, and OK stays
        // enabled. It is refused only when OK is clicked.
        QTest::newRow("relative kept") << "/a;rel/x" << QStringList{"/a", "rel/x"};
    }

    void parsing()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, paths);
        Wildcard w;
        // Starting from one path makes the empty rows test a real change from 1 to 0, not just the
        // state of a new dialog.
        w.type(QStringLiteral("/seed"));
        w.type(typed);
        // The local variable paths hides the helper function of that name, hence the leading
        // colons.
        QCOMPARE(::paths(w.dialog->paths()), paths);
        QCOMPARE(w.count->text(), QStringLiteral("Paths specified: %1").arg(paths.size()));
        QCOMPARE(w.ok->isEnabled(), !paths.isEmpty());
    }

    void absolutePathCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error"); // empty: accepted

        QTest::newRow("all absolute") << "/a/*.log; /b?" << "";
        // Numbering starts at 1 and only the first offender is named: "rel/x" is #2, and "other",
        // though relative too, is not mentioned.
        QTest::newRow("second relative")
            << "/var/*.log; rel/x; other"
            << "Only absolute paths are allowed. The path #2 is invalid: \"rel/x\".";
        // A tilde is not expanded to the home directory, so the path counts as relative.
        QTest::newRow("tilde") << "~/x" << "Only absolute paths are allowed. The path #1 is invalid: \"~/x\".";
        QTest::newRow("markup stays text") << "/a;<b>x</b>"
                                           << "Only absolute paths are allowed. The path #2 is invalid: \"<b>x</b>\".";
    }

    void absolutePathCheck()
    {
        QFETCH(QString, typed);
        QFETCH(QString, error);
        Wildcard w;
        w.type(typed);
        w.ok->click();
        if (error.isEmpty()) {
            QCOMPARE(w.dialog->result(), int(QDialog::Accepted));
            QVERIFY(w.error->isHidden());
            return;
        }
        // 0 is QDialog::Rejected and also the result of a dialog that has not finished, so OK did
        // not accept.
        QCOMPARE(w.dialog->result(), 0);
        QVERIFY(!w.error->isHidden());
        QCOMPARE(w.error->text(), error);
        QCOMPARE(w.error->textFormat(), Qt::PlainText);
        // The next edit takes the message away.
        w.type(QStringLiteral("/fine"));
        QVERIFY(w.error->isHidden());
    }

    void browseReplacesPaths()
    {
        Wildcard w;
        w.type(QStringLiteral("/typed/one; /typed/two"));
        // The handler has to exist before the click, since it is what drives and closes the modal
        // chooser. A failed check inside the lambda leaves only the lambda, not the test.
        ModalHandler handler([](QWidget* modal) {
            auto* chooser = qobject_cast<ObjectChooseDialog*>(modal);
            QVERIFY(chooser);
            QCOMPARE(chooser->windowTitle(), QStringLiteral("Select objects"));
            FileSystemModel* model = chooser->directoryModel();
            // The listing comes from the daemon over a socket, so the event loop must run until
            // the model has reached the home directory.
            QTRY_COMPARE(QString::fromLocal8Bit(model->currentDir().path.c_str()), QDir::homePath());
            QItemSelectionModel* selection = nullptr;
            // The chooser may hold several item views; the one showing the directory model has the
            // selection that matters here.
            for (QAbstractItemView* v : chooser->findChildren<QAbstractItemView*>())
                if (v->model() == model)
                    selection = v->selectionModel();
            selection->clearSelection();
            for (int row = 0; row < model->rowCount(); ++row)
                selection->select(model->index(row), QItemSelectionModel::Select);
            chooser->accept();
        });
        w.browse->click();
        QVERIFY(handler.done());
        const QString h = QDir::homePath();
        QCOMPARE(paths(w.dialog->paths()), QStringList({h + "/a", h + "/b"}));
        // The chosen paths are written back into the field joined by "; ", a form the splitter can
        // read again.
        QCOMPARE(w.dialog->pathField()->text(), h + "/a; " + h + "/b");
        QCOMPARE(w.count->text(), QStringLiteral("Paths specified: 2"));
        QVERIFY(w.ok->isEnabled());
        // The chooser's entries are directories as the daemon saw them.
        QVERIFY(w.dialog->paths().at(0).isDir);

        // An edit rebuilds the paths from the text.
        QTest::keyClick(w.dialog->pathField(), Qt::Key_End);
        QTest::keyClicks(w.dialog->pathField(), "; /c");
        QCOMPARE(paths(w.dialog->paths()), QStringList({h + "/a", h + "/b", "/c"}));
    }

    void browseCancelledChangesNothing()
    {
        Wildcard w;
        w.type(QStringLiteral("/typed/one; rel"));
        ModalHandler handler([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        w.browse->click();
        QVERIFY(handler.done());
        QCOMPARE(w.dialog->pathField()->text(), QStringLiteral("/typed/one; rel"));
        // After a cancel even the relative path is still there, so neither the text nor the parsed
        // list was touched.
        QCOMPARE(paths(w.dialog->paths()), QStringList({"/typed/one", "rel"}));
    }
};

QTEST_MAIN(tst_ObjectChooseWildcardDialog)
#include "tst_objectchoosewildcarddialog.moc"
