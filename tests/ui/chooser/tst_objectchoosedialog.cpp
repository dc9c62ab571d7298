// The object chooser dialog end to end against the file-check stand-in over
// a real socket, listing the real (private) home directory: opening at home,
// what Select returns, files-only mode, the "//" guard, refusals with their
// message box, Back after a refusal, a directory only an administrator token
// opens, the keyboard, the view modes and the places box.
#include "core/file.h"
#include "core/scantask.h"
#include "core/settings.h"
#include "tests/support/expectnothing.h"
#include "tests/support/tempdir.h"
#include "tests/ui/chooser/choosertestutil.h"
#include "tests/ui/chooser/filecheckdaemon.h"
#include "ui/customcombobox.h"
#include "ui/chooser/filedialoglineedit.h"
#include "ui/chooser/filedialogviews.h"
#include "ui/chooser/filehistorymodel.h"
#include "ui/chooser/filesystemmodel.h"
#include "ui/chooser/objectchoosedialog.h"
#include "ui/toolbutton.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using choosertest::FileCheckDaemon;
using choosertest::ModalHandler;
using choosertest::paths;
using choosertest::ThemedWindow;

namespace {

QString home()
{
    return QDir::homePath();
}

template <typename T>
T* child(QWidget* parent)
{
    for (QObject* o : parent->findChildren<QObject*>())
        if (auto* t = dynamic_cast<T*>(o))
            return t;
    return nullptr;
}

// A chooser under a themed window, on its own daemon connection.
struct Chooser
{
    explicit Chooser(FileCheckDaemon& d)
        : daemon(d)
    {
        dialog = new ObjectChooseDialog({&daemon.link, &daemon.privileges, &settings}, &themed.window);
        model = dialog->directoryModel();
        list = child<FileDialogListView>(dialog);
        tree = child<FileDialogTreeView>(dialog);
        nameEdit = dialog->findChild<FileDialogLineEdit*>();
        places = dialog->findChild<CustomComboBox*>();
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == QLatin1String("Select"))
                select = b;
        for (ToolButton* b : dialog->findChildren<ToolButton*>())
            tools.insert(b->toolTip(), b);
    }
    ~Chooser() { delete dialog; }

    QString current() const { return QString::fromLocal8Bit(model->currentDir().path.c_str()); }
    bool waitFor(const QString& dir)
    {
        if (!QTest::qWaitFor([&] { return current() == dir; }, 5000)) {
            qWarning() << "current directory" << current() << "expected" << dir;
            return false;
        }
        return true;
    }
    bool waitForHome() { return waitFor(home()); }

    QModelIndex rowOf(const QString& name) const
    {
        const QModelIndexList found = model->match(model->index(0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        return found.value(0);
    }
    QItemSelectionModel* selection() const { return list->selectionModel(); }
    void selectOnly(const QStringList& names)
    {
        selection()->clearSelection();
        for (const QString& n : names)
            selection()->select(rowOf(n), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList selectedNames() const
    {
        QStringList out;
        for (const QModelIndex& i : selection()->selectedRows())
            out << i.data().toString();
        return out;
    }
    void open(const QString& name)
    {
        dialog->onItemDoubleClicked(rowOf(name));
    }

    FileCheckDaemon& daemon;
    Settings settings;
    ThemedWindow themed;
    ObjectChooseDialog* dialog = nullptr;
    FileSystemModel* model = nullptr;
    FileDialogListView* list = nullptr;
    FileDialogTreeView* tree = nullptr;
    FileDialogLineEdit* nameEdit = nullptr;
    CustomComboBox* places = nullptr;
    QPushButton* select = nullptr;
    QHash<QString, ToolButton*> tools;
};

void makeHomeTree()
{
    QDir h(home());
    h.mkpath(QStringLiteral("docs/deeper"));
    h.mkpath(QStringLiteral("sub/inner"));
    h.mkpath(QStringLiteral("locked/in-locked"));
    for (const char* name : {"report.txt", "b.txt", ".hidden", "docs/in-docs.txt"}) {
        QFile f(h.filePath(QLatin1String(name)));
        f.open(QIODevice::WriteOnly);
    }
    // The daemon lists it for nobody (the permission bits decide, also for root).
    QFile::setPermissions(h.filePath(QStringLiteral("locked")), QFileDevice::Permissions());
}

} // namespace

class tst_ObjectChooseDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        makeHomeTree();
    }

    void init()
    {
        Settings().setValue(QVariant(), Settings::FileDialogHistory, Settings::General);
    }

    void opensAtHome()
    {
        FileCheckDaemon d;
        Chooser c(d);
        QCOMPARE(c.dialog->windowTitle(), QStringLiteral("Select objects"));
        QVERIFY(c.list && c.tree && c.nameEdit && c.places && c.select);
        // Nothing shown before the listing comes.
        QCOMPARE(c.model->rowCount(), 0);
        QVERIFY(c.waitForHome());
        QCOMPARE(d.listedPaths().value(0), QFile::encodeName(home()));

        // Directories first, hidden entries left out; the first entry selected.
        QStringList names;
        for (int row = 0; row < c.model->rowCount(); ++row)
            names << c.model->index(row).data().toString();
        QCOMPARE(names, QStringList({"docs", "locked", "sub", "b.txt", "report.txt"}));
        QCOMPARE(c.selectedNames(), QStringList({"docs"}));
        QVERIFY(!c.nameEdit->isEnabled());
        QCOMPARE(c.nameEdit->text(), QStringLiteral("1 objects are selected"));
        QVERIFY(c.select->isEnabled());

        QCOMPARE(c.places->currentText(), home());
        QCOMPARE(c.places->count(), c.dialog->history()->chain().size());
        QVERIFY(!c.tools.value("Back")->isEnabled());
        QVERIFY(!c.tools.value("Forward")->isEnabled());
        QVERIFY(c.tools.value("Parent directory")->isEnabled());
        // The views share one selection.
        QCOMPARE(c.tree->selectionModel(), c.list->selectionModel());
        QCOMPARE(c.tree->model(), c.list->model());
    }

    void acceptRules_data()
    {
        QTest::addColumn<QStringList>("select"); // entries to select ("-" keeps the first entry selected)
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("result");
        QTest::addColumn<QStringList>("recent");

        const QString h = home();
        QTest::newRow("first entry") << QStringList{"-"} << "" << QStringList{h + "/docs"}
                                     << QStringList{h + "/docs"};
        QTest::newRow("nothing selected, no name") << QStringList{} << "" << QStringList{h} << QStringList{h};
        QTest::newRow("several, name ignored") << QStringList{"sub", "b.txt", "report.txt"} << ""
                                               << QStringList{h + "/sub", h + "/b.txt", h + "/report.txt"}
                                               << QStringList{h + "/sub"};
        QTest::newRow("typed name") << QStringList{} << "report.txt" << QStringList{h + "/report.txt"}
                                    << QStringList{};
        QTest::newRow("typed absolute path") << QStringList{} << "/etc/hosts" << QStringList{"/etc/hosts"}
                                             << QStringList{};
        QTest::newRow("typed relative path") << QStringList{} << "../x" << QStringList{h + "/../x"} << QStringList{};
        QTest::newRow("typed directory") << QStringList{} << "docs" << QStringList{h + "/docs"}
                                         << QStringList{h + "/docs"};
    }

    void acceptRules()
    {
        QFETCH(QStringList, select);
        QFETCH(QString, typed);
        QFETCH(QStringList, result);
        QFETCH(QStringList, recent);

        FileCheckDaemon d;
        Chooser c(d);
        QVERIFY(c.waitForHome());
        if (select != QStringList{"-"})
            c.selectOnly(select);
        if (!typed.isEmpty()) {
            QVERIFY(c.nameEdit->isEnabled());
            QTest::keyClicks(c.nameEdit, typed);
        }
        QVERIFY(c.select->isEnabled());
        c.select->click();
        QCOMPARE(c.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(paths(c.dialog->files()), result);
        QCOMPARE(paths(Settings().value(Settings::FileDialogHistory, Settings::General).value<FileList>()), recent);
    }

    void typedNameBelowAFolderThatIsNotUtf8()
    {
        // The folder's shown name has lost its bytes; the path must not.
        const QByteArray folder = QFile::encodeName(home()) + "/odd\xff";
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        const auto removeFolder = qScopeGuard([&] { ::rmdir(folder.constData()); });
        FileCheckDaemon d;
        Chooser c(d);
        QVERIFY(c.waitForHome());
        c.open(QString::fromLocal8Bit("odd\xff"));
        QTRY_COMPARE(QByteArray::fromStdString(c.model->currentDir().path), folder);
        QTest::keyClicks(c.nameEdit, "new.txt");
        c.select->click();
        QCOMPARE(c.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(c.dialog->files().size(), 1);
        QCOMPARE(QByteArray::fromStdString(c.dialog->files().first().path), folder + "/new.txt");
    }

    // A typed path reaches the scan as the kernel will follow it: ".." after
    // a link goes up from where the link leads, so it is never tidied away
    // on paper; only "." parts and extra slashes go. LA leads to real/sub/A;
    // the threat is real/sub/B/f, the clean look-alike B/f beside LA.
    void typedPathKeepsDotDotForTheKernel_data()
    {
        QTest::addColumn<QByteArray>("typed");    // ROOT: the chooser's folder
        QTest::addColumn<QByteArray>("expected"); // below ROOT
        QTest::addColumn<QByteArray>("opens");    // what the kernel opens, below ROOT
        QTest::newRow("absolute, up after a link")
            << QByteArray("ROOT/LA/../B/f") << QByteArray("LA/../B/f") << QByteArray("real/sub/B/f");
        QTest::newRow("relative, up after a link")
            << QByteArray("LA/../B/f") << QByteArray("LA/../B/f") << QByteArray("real/sub/B/f");
        QTest::newRow("dots and a trailing slash go, \"..\" stays")
            << QByteArray("./LA/./../B/./f/") << QByteArray("LA/../B/f") << QByteArray("real/sub/B/f");
        QTest::newRow("up twice after a link")
            << QByteArray("ROOT/LA/../../B/f") << QByteArray("LA/../../B/f") << QByteArray("real/B/f");
        QTest::newRow("a folder up after a link") << QByteArray("LA/..") << QByteArray("LA/..") << QByteArray("real/sub");
        QTest::newRow("no link: the same file") << QByteArray("B/../B/f") << QByteArray("B/../B/f") << QByteArray("B/f");
    }
    void typedPathKeepsDotDotForTheKernel()
    {
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, expected);
        QFETCH(QByteArray, opens);
        const orvtest::TempDir dir;
        const QByteArray root = QFile::encodeName(QDir(dir.path()).canonicalPath());
        dir.mkdir(QStringLiteral("real/sub/A"));
        for (const char* file : {"real/sub/B/f", "real/B/f", "B/f"})
            dir.write(QLatin1String(file), file);
        QCOMPARE(::symlink("real/sub/A", (root + "/LA").constData()), 0);

        FileCheckDaemon d;
        Chooser c(d);
        QVERIFY(c.waitForHome());
        c.model->setDir(File::fromDirPath(root.toStdString()));
        QTRY_COMPARE(QByteArray::fromStdString(c.model->currentDir().path), root);
        c.selection()->clearSelection();
        QVERIFY(c.nameEdit->isEnabled());
        QTest::keyClicks(c.nameEdit, QFile::decodeName(typed.replace("ROOT", root)));
        QVERIFY(c.select->isEnabled());
        c.select->click();
        QCOMPARE(c.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(c.dialog->files().size(), 1);
        const File chosen = c.dialog->files().first();
        QCOMPARE(QByteArray::fromStdString(chosen.path), root + '/' + expected);
        // The custom scan sends it as it is: it is no link to resolve.
        const QSharedPointer<ScanTask> task = ScanTask::customScanTask({}, {{chosen, true}});
        QCOMPARE(task->objects.size(), 1);
        QCOMPARE(QByteArray::fromStdString(task->objects.first().path), root + '/' + expected);
        struct stat got {}, meant {};
        QCOMPARE(::stat(chosen.path.c_str(), &got), 0);
        QCOMPARE(::stat((root + '/' + opens).constData(), &meant), 0);
        QCOMPARE(got.st_ino, meant.st_ino);
        QCOMPARE(chosen.isDir, S_ISDIR(meant.st_mode));
    }

    void selectionShowsCountInNameField()
    {
        FileCheckDaemon d;
        Chooser c(d);
        QVERIFY(c.waitForHome());
        c.selectOnly({"docs", "sub", "b.txt"});
        QVERIFY(!c.nameEdit->isEnabled());
        QCOMPARE(c.nameEdit->text(), QStringLiteral("3 objects are selected"));
        c.selection()->clearSelection();
        QVERIFY(c.nameEdit->isEnabled());
        QVERIFY(c.nameEdit->text().isEmpty());
    }

    void filesOnlyMode()
    {
        FileCheckDaemon d;
        Chooser c(d);
        c.dialog->setDirectoriesAllowed(false);
        QVERIFY(c.waitForHome());
        // The first entry, a directory, is selected.
        QVERIFY(!c.select->isEnabled());
        c.selectOnly({"b.txt", "report.txt"});
        QVERIFY(c.select->isEnabled());
        c.selectOnly({"b.txt", "sub"});
        QVERIFY(!c.select->isEnabled());
        c.selection()->clearSelection();
        QVERIFY(!c.select->isEnabled());
        QTest::keyClicks(c.nameEdit, "x");
        QVERIFY(c.select->isEnabled());
        c.nameEdit->clear();
        QVERIFY(!c.select->isEnabled());

        // Back to files and directories: Select is free again.
        c.selectOnly({"sub"});
        c.dialog->setDirectoriesAllowed(true);
        QVERIFY(c.select->isEnabled());
        c.selection()->clearSelection();
        QVERIFY(c.select->isEnabled());
    }

    void doubleSlashDisablesSelect()
    {
        FileCheckDaemon d;
        Chooser c(d);
        QVERIFY(c.waitForHome());
        c.selection()->clearSelection();
        QTest::keyClicks(c.nameEdit, "/tmp//x");
        QVERIFY(!c.select->isEnabled());
        QTest::keyClick(c.nameEdit, Qt::Key_Left);
        QTest::keyClick(c.nameEdit, Qt::Key_Backspace);
        QCOMPARE(c.nameEdit->text(), QStringLiteral("/tmp/x"));
        QVERIFY(c.select->isEnabled());
    }

    // A path the daemon refuses is named literally: markup in a file name is
    // text, not formatting.
    void refusalShowsPathLiterally_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("injected"); // an error the daemon answers with, else 0
        QTest::newRow("missing") << home() + "/<b>not</b> here" << 0;
        QTest::newRow("not a directory") << home() + "/report.txt" << 0;
        QTest::newRow("permission denied") << home() + "/locked" << 0;
        QTest::newRow("refused by the daemon") << home() + "/docs" << int(ov::EC_IO_ERROR);
    }

    void refusalShowsPathLiterally()
    {
        QFETCH(QString, path);
        QFETCH(int, injected);
        FileCheckDaemon d;
        Chooser c(d);
        QVERIFY(c.waitForHome());
        const int rows = c.model->rowCount();
        if (injected)
            d.refuseNext(ov::ErrorCode(injected));

        QString title, text;
        int format = -1;
        ModalHandler handler([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            format = box->textFormat();
            box->accept();
        });
        c.model->setDir(File(path));
        QTRY_VERIFY(handler.done());
        QCOMPARE(title, QStringLiteral("Open"));
        QCOMPARE(format, int(Qt::PlainText));
        QCOMPARE(text, path + "\nDirectory cannot be opened.\nPlease verify that the specified name is correct.");
        QCOMPARE(QString::fromLocal8Bit(c.model->currentDir().path.c_str()), home());
        QCOMPARE(c.model->rowCount(), rows);
        QVERIFY(c.dialog->isEnabled());
    }

    void backAndForward()
    {
        FileCheckDaemon d;
        Chooser c(d);
        QVERIFY(c.waitForHome());
        c.open("docs");
        QVERIFY(c.waitFor(home() + "/docs"));
        QVERIFY(c.tools.value("Back")->isEnabled());
        c.tools.value("Back")->click();
        QVERIFY(c.waitForHome());
        QVERIFY(!c.tools.value("Back")->isEnabled());
        QVERIFY(c.tools.value("Forward")->isEnabled());
        c.tools.value("Forward")->click();
        QVERIFY(c.waitFor(home() + "/docs"));
        QVERIFY(!c.tools.value("Forward")->isEnabled());
    }

    // Going back to a directory that has become unreadable: the message, and
    // the whole back stack is gone; the forward stack stays.
    void backToRefusedDirectory()
    {
        FileCheckDaemon d;
        Chooser c(d);
        QVERIFY(c.waitForHome());
        c.open("docs");
        QVERIFY(c.waitFor(home() + "/docs"));
        c.open("deeper");
        QVERIFY(c.waitFor(home() + "/docs/deeper"));
        c.tools.value("Back")->click();
        QVERIFY(c.waitFor(home() + "/docs"));
        QVERIFY(c.tools.value("Forward")->isEnabled());

        d.refuseNext(ov::EC_PERMISSION_DENIED);
        ModalHandler handler([](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); });
        c.tools.value("Back")->click();
        QTRY_VERIFY(handler.done());
        QTRY_VERIFY(!c.tools.value("Back")->isEnabled());
        QVERIFY(c.dialog->history()->backStack().isEmpty());
        QVERIFY(c.tools.value("Forward")->isEnabled());
        QCOMPARE(c.dialog->history()->forwardStack().size(), 1);
        QCOMPARE(QString::fromLocal8Bit(c.model->currentDir().path.c_str()), home() + "/docs");
    }

    // Without the daemon nothing is answered and nothing is shown; a Back
    // step waiting when the connection went is forgotten, not refused.
    void daemonGoneQuietly()
    {
        FileCheckDaemon d;
        Chooser c(d);
        QVERIFY(c.waitForHome());
        c.open("docs");
        QVERIFY(c.waitFor(home() + "/docs"));
        d.answerNothing();
        c.tools.value("Back")->click();
        QTRY_COMPARE(d.listedPaths().size(), 3);
        ModalHandler handler([](QWidget* modal) { modal->close(); });
        d.dropConnection();
        QTRY_COMPARE(c.model->pendingCount(), 0);
        c.tools.value("Parent directory")->click(); // fails at once: not connected
        QVERIFY(orvtest::expectNothingFor(100, [&] { return handler.done(); }));
        QCOMPARE(QString::fromLocal8Bit(c.model->currentDir().path.c_str()), home() + "/docs");
        QVERIFY(c.tools.value("Back")->isEnabled());
        QCOMPARE(c.dialog->history()->backStack().size(), 1);
    }

    // A directory the user may not read is marked and does not open; with an
    // administrator token it is asked for (and the daemon decides).
    void unreadableDirectory()
    {
        FileCheckDaemon d;
        Chooser c(d);
        QVERIFY(c.waitForHome());
        const QModelIndex locked = c.rowOf(QStringLiteral("locked"));
        QVERIFY(!locked.data(FileSystemModel::AccessibleRole).toBool());
        QVERIFY(c.rowOf(QStringLiteral("docs")).data(FileSystemModel::AccessibleRole).toBool());
        const int asked = d.listedPaths().size();
        c.dialog->onItemDoubleClicked(locked);
        QVERIFY(orvtest::expectNothingFor(50, [&] { return d.listedPaths().size() != asked; }));

        d.privileges.setToken(std::string("token"));
        QVERIFY(locked.data(FileSystemModel::AccessibleRole).toBool());
        ModalHandler handler([](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); });
        c.dialog->onItemDoubleClicked(locked);
        QTRY_COMPARE(d.listedPaths().size(), asked + 1);
        QCOMPARE(d.listedPaths().last(), QFile::encodeName(home() + "/locked"));
        QVERIFY(d.service.requests(QStringLiteral("LIST_DIR_REQUEST")).last().hasToken);
        QTRY_VERIFY(handler.done());
        QCOMPARE(c.current(), home());
    }

    void keyboardOpensDirectory()
    {
        FileCheckDaemon d;
        Chooser c(d);
        QVERIFY(c.waitForHome());
        c.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(c.dialog));
        c.dialog->activateWindow();
        c.list->setFocus();
        QTRY_VERIFY(c.list->hasFocus());
        QCOMPARE(c.list->currentIndex().data().toString(), QStringLiteral("docs"));

        QTest::keyClick(c.list, Qt::Key_Return);
        QVERIFY(c.waitFor(home() + "/docs"));
        QVERIFY(c.dialog->isVisible());
        QCOMPARE(c.dialog->result(), 0);

        // A file: nothing opens, nothing is chosen.
        c.list->setCurrentIndex(c.rowOf("in-docs.txt"));
        const int asked = d.listedPaths().size();
        QTest::keyClick(c.list, Qt::Key_Space);
        QTest::keyClick(c.list, Qt::Key_Enter);
        QVERIFY(orvtest::expectNothingFor(50, [&] { return d.listedPaths().size() != asked; }));
        QVERIFY(c.dialog->isVisible());
    }

    void focusSelectsFirstEntry()
    {
        FileCheckDaemon d;
        Chooser c(d);
        QVERIFY(c.waitForHome());
        c.selection()->clearSelection();
        c.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(c.dialog));
        c.dialog->activateWindow();
        c.places->setFocus();
        QTRY_VERIFY(c.places->hasFocus());
        c.list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(c.list->hasFocus());
        QCOMPARE(c.selectedNames(), QStringList({"docs"}));
    }

    void viewModes()
    {
        FileCheckDaemon d;
        Chooser c(d);
        auto* stack = c.dialog->findChild<QStackedWidget*>();
        ToolButton* listMode = c.tools.value("List View");
        ToolButton* detailMode = c.tools.value("Detail View");
        listMode->click(); // the active one: stays active
        QVERIFY(listMode->isChecked());
        QVERIFY(!detailMode->isChecked());
        QCOMPARE(stack->currentIndex(), 0);
        detailMode->click();
        QVERIFY(detailMode->isChecked());
        QVERIFY(!listMode->isChecked());
        QCOMPARE(stack->currentIndex(), 1);
        detailMode->click();
        QVERIFY(detailMode->isChecked());
        QCOMPARE(stack->currentIndex(), 1);
        listMode->click();
        QCOMPARE(stack->currentIndex(), 0);
        QVERIFY(!detailMode->isChecked());
    }

    void showHidden()
    {
        FileCheckDaemon d;
        Chooser c(d);
        QVERIFY(c.waitForHome());
        QVERIFY(!c.rowOf(".hidden").isValid());
        c.tools.value("Show hidden")->click();
        QTRY_VERIFY(c.rowOf(".hidden").isValid());
        // Listing the same directory again is no Back step.
        QVERIFY(!c.tools.value("Back")->isEnabled());
    }

    void placesBox()
    {
        Settings().setValue(QVariant::fromValue(FileList{File::fromDirPath("/")}), Settings::FileDialogHistory,
                            Settings::General);
        FileCheckDaemon d;
        Chooser c(d);
        QVERIFY(c.waitForHome());
        c.open("sub");
        QVERIFY(c.waitFor(home() + "/sub"));
        c.open("inner");
        QVERIFY(c.waitFor(home() + "/sub/inner"));
        const int chain = c.dialog->history()->chain().size();
        QCOMPARE(c.places->count(), chain + 2);
        QCOMPARE(c.places->currentIndex(), 0);
        QCOMPARE(c.places->itemText(1), home() + "/sub");

        // The header row chooses nothing.
        const int asked = d.listedPaths().size();
        c.places->setCurrentIndex(chain);
        QVERIFY(orvtest::expectNothingFor(20, [&] { return d.listedPaths().size() != asked; }));

        c.places->setCurrentIndex(2);
        QVERIFY(c.waitForHome());
        QCOMPARE(c.places->currentIndex(), 0);
        QCOMPARE(c.places->currentText(), home());

        // The recent place "/" (after the header): the root, no parent button.
        c.places->setCurrentIndex(c.places->count() - 1);
        QVERIFY(c.waitFor("/"));
        QVERIFY(!c.tools.value("Parent directory")->isEnabled());
        c.tools.value("Back")->click();
        QVERIFY(c.waitForHome());
        QVERIFY(c.tools.value("Parent directory")->isEnabled());
        c.tools.value("Parent directory")->click();
        QVERIFY(c.waitFor(QFileInfo(home()).absolutePath()));
    }

    // Two choosers open at once on one link: each sees only its own answers.
    void twoChoosers()
    {
        FileCheckDaemon d;
        Chooser first(d);
        Chooser second(d);
        QVERIFY(first.waitForHome());
        QVERIFY(second.waitForHome());
        first.open("docs");
        second.open("sub");
        QVERIFY(first.waitFor(home() + "/docs"));
        QVERIFY(second.waitFor(home() + "/sub"));
        QVERIFY(first.rowOf("deeper").isValid());
        QVERIFY(!first.rowOf("inner").isValid());
        QVERIFY(second.rowOf("inner").isValid());
        QCOMPARE(first.dialog->history()->backStack().size(), 1);
        QCOMPARE(second.dialog->history()->backStack().size(), 1);
    }
};

QTEST_MAIN(tst_ObjectChooseDialog)
#include "tst_objectchoosedialog.moc"
