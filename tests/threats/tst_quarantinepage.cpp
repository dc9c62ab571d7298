// The quarantine page over a real quarantine database (the stand-in's
// writer) read by the program's quarantine model: the overlay by state, the
// column menu, the context menu (blocked by busy rows, opened where the user
// clicked), the requests of each entry (one per entry, a restore into a
// folder naming the folder, by its own bytes or not at all), the delete
// question, the entry report, and the running dots of a rescan through row
// removals and resets.
// Screenshots with ORV_SCREENSHOT_DIR.
#include "ipc/inventory/modelinventory.h"
#include "standin/fcheck/testthreats.h"
#include "tests/support/expectnothing.h"
#include "tests/support/headerink.h"
#include "tests/support/imagecompare.h"
#include "tests/support/menuwatch.h"
#include "tests/support/nextmodal.h"
#include "tests/support/standinprogram.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"
#include "tests/support/themedinventory.h"
#include "tests/support/themefixture.h"
#include "tests/threats/quarantinefixture.h"
#include "threats/model/quarantinemodel.h"
#include "threats/model/threatsmodel.h"
#include "threats/pages/detectedthreatswidget.h"
#include "threats/pages/quarantinewidget.h"
#include "threats/pages/threatdelegate.h"
#include "threats/pages/threatdetailsdialog.h"
#include "threats/quarantineitem.h"
#include "ui/customlabel.h"
#include "ui/dotanimatedlabel.h"
#include "ui/headerview.h"
#include "ui/treeview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <fstream>
#include <iterator>
#include <optional>

#include <cerrno>
#include <ftw.h>
#include <sys/stat.h>

using orvtest::onNextModal;
using orvtest::Report;
using orvtest::rightClick;
using orvtest::watchMenu;

namespace {

// One actionRequest as the page sent it. Different folders can decode to the same restorePath, so
// tests about odd names have to compare restoreBytes.
struct Request
{
    int action;
    qint64 fileId;
    QString restorePath; // as shown
    QByteArray restoreBytes;
};

// The program's inventory (never connected) with a themed window, a
// quarantine database and the page on it. The requests stay here: the test
// is the daemon.
struct QuarantinePage : orvtest::ThemedInventory
{
    orvtest::QuarantineFixture db;
    // Owned by the window, its parent.
    QuarantineWidget* page = nullptr;
    QList<Request> requests;

    QuarantinePage()
        : ThemedInventory(QSize(760, 420))
    {
        // Cuts every receiver of this signal, so no request leaves the program. It has to come
        // before the connection below, which it would remove as well.
        QObject::disconnect(model(), &QuarantineModel::actionRequest, nullptr, nullptr);
        QObject::connect(model(), &QuarantineModel::actionRequest,
                         [this](ov::QEntryAction action, qlonglong fileId, const QByteArray& path) {
                             requests.append({int(action), fileId, QFile::decodeName(path), path});
                         });
        page = new QuarantineWidget(&inventory, &window);
        layout->addWidget(page);
    }

    QuarantineModel* model() { return inventory.quarantineModel(); }

    // Waits for the state and the count together, as the rows may arrive after the state changes.
    // False on a timeout, also when `rows` is not the exact number of top-level entries.
    bool connectDb(int rows)
    {
        model()->onQuarantineSubscribed(db.path().toStdString());
        return QTest::qWaitFor(
            [&] { return model()->state() == QuarantineModel::Connected && model()->rowCount() == rows; });
    }
    // Only the file id is filled in; the model then reads those entries from the database.
    void notify(const QList<qint64>& ids)
    {
        google::protobuf::RepeatedPtrField<fc::QEntryId> records;
        for (const qint64 id : ids)
            records.Add()->set_file_id(id);
        model()->onQuarantineNotification(records);
    }

    // The model's index of the row named `name`.
    QModelIndex row(const QString& name)
    {
        // Searches column 0 through all levels and stops at the first hit, so names must be unique
        // in a test's entries. No hit gives an invalid index.
        return model()
            ->match(model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchRecursive)
            .value(0);
    }
    QuarantineItem* item(const QString& name) { return model()->item(row(name)); }

    // Takes indexes of the model and maps them, because the view shows the sorting proxy. The old
    // selection is dropped first; after that each call adds a whole row.
    void select(const QList<QModelIndex>& rows)
    {
        QItemSelectionModel* selection = page->view()->selectionModel();
        selection->clearSelection();
        for (const QModelIndex& index : rows)
            selection->select(page->proxy()->mapFromSource(index),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Runs the menu's action without opening the menu. When the action opens a dialog, its
    // onNextModal handler has to be set up before this call, which returns only once the dialog is
    // closed.
    void trigger(QuarantineWidget::QuarantineAction action) { page->menuAction(action)->trigger(); }

    // Popups, cell rectangles and isVisible() checks need a window that is really on screen.
    bool showPage()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

// Three files and an archive with an infected member, and `more` entries
// written before.
bool listEntries(QuarantinePage& t, int more = 0)
{
    // File ids follow the order of these calls, which makes it the model's row order too: a.txt,
    // b.exe, c.exe, bundle.zip.
    t.db.add("/data/a.txt");
    t.db.add("/data/b.exe");
    t.db.add("/data/c.exe", ov::SE_ADWARE);
    t.db.add(Report("/data/bundle.zip").archive().item(Report("m.exe").virus(ov::SE_ADWARE, "Ad.M")));
    // Members do not count as rows here. With two entries written before, the wait is for 4 + 2 =
    // 6.
    return t.connectDb(4 + more);
}

// The texts as the context menu shows them; the tests look up each entry's enabled state by them.
const QStringList kEntries = {"Restore", "Restore to…", "Delete", "Rescan", "Details"};

// Makes the folders `paths` (bytes, below `root`) with their parents.
bool makeFolders(const QByteArray& root, const QByteArrayList& paths)
{
    // `root` must exist already. Plain mkdir takes the bytes as they are, where QDir would go
    // through a QString. For "d\xe9/in" it makes "d\xe9" and then "in" inside it.
    for (const QByteArray& path : paths) {
        QByteArray made = root;
        for (const QByteArray& part : path.split('/')) {
            made += '/' + part;
            // A part made for an earlier path is fine: folders may share parents.
            if (::mkdir(made.constData(), 0700) != 0 && errno != EEXIST)
                return false;
        }
    }
    return true;
}

// Removes `path` and all below it, whatever bytes the names hold:
// QTemporaryDir removes only what QString can name.
void removeTree(const QByteArray& path)
{
    ::nftw(
        path.constData(), [](const char* name, const struct stat*, int, FTW*) { return ::remove(name); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

// Opens the file by its bytes, which a QString name might not reproduce. A file that cannot be
// opened reads as empty, so a comparison with non-empty content fails.
QByteArray readBytes(const QByteArray& path)
{
    std::ifstream file(path.toStdString(), std::ios::binary);
    return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(file), {}));
}

// Chooses `path` as the desktop's own file dialog does: it hands back the
// name it shows, the bytes decoded as UTF-8, without looking that name up.
// (Qt's dialog opens no folder that does not exist under its shown name,
// and refuses to choose one: it is typed below the nearest that does.)
void chooseAsTheDesktopDoes(QFileDialog* dialog, const QString& path)
{
    // Qt's dialog does not overwrite its name field while that field has the focus, and selectFile
    // below would then leave it unchanged.
    if (QWidget* focused = dialog->focusWidget())
        focused->clearFocus();
    QString shown = path;
    while (!QFileInfo(shown).isDir())
        shown = QFileInfo(shown).path();
    if (shown == path) {
        dialog->selectFile(path);
    } else {
        dialog->setDirectory(shown);
        dialog->selectFile(QDir(shown).relativeFilePath(path));
    }
    // Makes sure the dialog will hand back exactly the shown name before it is closed.
    QCOMPARE(dialog->selectedFiles(), QStringList{path});
    // The base class's accept, called by name: QFileDialog's own would refuse a folder it cannot
    // find.
    dialog->QDialog::accept();
}

} // namespace

class tst_QuarantinePage : public QObject
{
    Q_OBJECT

private slots:
    // Set before any widget is made, since column widths, size hints and painted titles depend on
    // the font.
    void initTestCase() { orvtest::useReferenceFont(); }

    void overlayFollowsTheModel()
    {
        QuarantinePage t;
        QVERIFY(t.showPage());
        // Before any subscription the page shows the overlay with its animation; connected but
        // empty, it shows the same overlay with another text and no animation.
        QVERIFY(t.page->loadingOverlay()->isVisible());
        QVERIFY(t.page->loadingAnimation()->isVisible());
        QCOMPARE(t.page->loadingText()->text(), QStringLiteral("Updating the list, please wait…"));

        QVERIFY(t.connectDb(0));
        QVERIFY(t.page->loadingOverlay()->isVisible());
        QVERIFY(!t.page->loadingAnimation()->isVisible());
        QCOMPARE(t.page->loadingText()->text(), QStringLiteral("Quarantine is empty"));

        t.notify({t.db.add("/data/a.txt")});
        QTRY_VERIFY(!t.page->loadingOverlay()->isVisible());
        // Entries listed: no overlay, connected or not.
        QVERIFY(t.db.db().corrupt());
        // The damage is noticed by this read. The row listed before it stays, so the overlay must
        // stay away.
        t.notify({1});
        QTRY_COMPARE(t.model()->state(), QuarantineModel::Error);
        QVERIFY(!t.page->loadingOverlay()->isVisible());
    }

    void columnMenu()
    {
        QuarantinePage t;
        QVERIFY(t.showPage());
        TreeView* view = t.page->view();
        // One action per column, in column order, so columns.at(2) switches column 2, the threat.
        const QList<QAction*> columns = t.page->columnMenu()->actions();
        QStringList texts;
        QList<bool> checked;
        for (QAction* action : columns) {
            texts << action->text();
            checked << action->isChecked();
        }
        QCOMPARE(texts, (QStringList{"File", "Action", "Threat", "Path", "Isolation Time"}));
        // Path and Isolation Time start hidden.
        QCOMPARE(checked, (QList<bool>{true, true, true, false, false}));

        columns.at(0)->trigger();
        columns.at(1)->trigger();
        QVERIFY(view->isColumnHidden(0) && view->isColumnHidden(1));
        // The last shown column stays.
        columns.at(2)->trigger();
        // The click is undone in both places: the column stays, and the action's check mark comes
        // back.
        QVERIFY(!view->isColumnHidden(2));
        QVERIFY(columns.at(2)->isChecked());
        // Showing one again shares the width.
        columns.at(4)->trigger();
        QVERIFY(!view->isColumnHidden(4));
        // Columns 2 and 4 are the only ones shown now, so each gets half of the width.
        QCOMPARE(view->columnWidth(2), view->width() / 2);
    }

    // The list's header, made at the page's first show, is styled as the
    // threat page's, whether the look changed before that show or after.
    void headerStyledLikeTheThreatPage_data()
    {
        QTest::addColumn<bool>("changedBeforeShow");
        QTest::newRow("look unchanged before the first show") << false;
        QTest::newRow("look changed before the first show") << true;
    }
    void headerStyledLikeTheThreatPage()
    {
        QFETCH(bool, changedBeforeShow);
        QuarantinePage t;
        // Shares the window and the inventory with the quarantine page, so both get the same
        // change of look.
        auto* threatPage = new DetectedThreatsWidget(&t.inventory, &t.window);
        t.layout->addWidget(threatPage);
        // Done before the first show because the header does not exist until then: it has to pick
        // up a look changed earlier.
        if (changedBeforeShow)
            t.setHighContrast(true);
        QVERIFY(t.showPage());
        // Both headers paint their sections: the fill and the first title's ink.
        const auto look = [](QHeaderView* header) {
            // Reads colours from the painted header, not from its palette or style sheet, so only
            // what is really drawn counts.
            const QImage image = orvtest::headerImage(header);
            return QStringList{orvtest::sectionFill(image, header, 0).name(),
                               orvtest::titleColor(image, header, 0, HeaderView::kTextInset).name()};
        };
        const QStringList first = look(threatPage->view()->header());
        // Guards the comparison: if no title were painted, fill and ink would be equal and two
        // blank headers would match.
        QVERIFY(first.at(0) != first.at(1));
        QCOMPARE(look(t.page->view()->header()), first);

        // Flips whichever look the page was first shown in, so the two rows cover the change in
        // both directions.
        t.setHighContrast(!changedBeforeShow);
        const QStringList second = look(threatPage->view()->header());
        // Without this the next comparison could pass with neither header having changed.
        QVERIFY(second != first);
        QCOMPARE(look(t.page->view()->header()), second);
    }

    void menuEntriesAndWhereItOpens()
    {
        QuarantinePage t;
        QVERIFY(listEntries(t));
        QVERIFY(t.showPage());
        TreeView* view = t.page->view();

        // No selection: no menu.
        QVERIFY(!watchMenu([&] { rightClick(view, QPoint(20, 10)); })->shown);

        t.select({t.row("a.txt")});
        // In viewport coordinates, which is what the click takes; the menu's position is global,
        // hence the mapping in the comparison.
        const QPoint at = view->visualRect(t.page->proxy()->mapFromSource(t.row("a.txt"))).center();
        auto seen = watchMenu([&] { rightClick(view, at); });
        QVERIFY(seen->shown);
        QCOMPARE(seen->pos, view->viewport()->mapToGlobal(at));
        // A missing entry reads as disabled here and, through the default of true, as enabled in
        // the check for busy rows below. So both loops also fail when an entry is absent.
        for (const QString& entry : kEntries)
            QVERIFY2(seen->enabled.value(entry), qPrintable(entry));

        // A busy entry among the selected blocks every entry.
        t.model()->requestAction(ov::QENTRY_ACTION_DELETE, t.item("b.exe")->key());
        t.select({t.row("a.txt"), t.row("b.exe")});
        seen = watchMenu([&] { rightClick(view, at); });
        QVERIFY(seen->shown);
        for (const QString& entry : kEntries)
            QVERIFY2(!seen->enabled.value(entry, true), qPrintable(entry));

        // The arrow of a top-level action cell opens it too, a member's not.
        t.select({t.row("a.txt")});
        // Column 1 is the action cell, and this is a left click, unlike the clicks above.
        const QRect cell = view->visualRect(t.page->proxy()->mapFromSource(t.row("a.txt").siblingAtColumn(1)));
        seen = watchMenu([&] { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center()); });
        QVERIFY(seen->shown);
        // A member below a collapsed archive has no rectangle to click on.
        view->expandAll();
        const QModelIndex member = t.row("m.exe");
        QVERIFY(member.isValid());
        const QRect memberCell = view->visualRect(t.page->proxy()->mapFromSource(member.siblingAtColumn(1)));
        QVERIFY(
            !watchMenu([&] { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, memberCell.center()); })->shown);
    }

    // From the keyboard the menu opens at the current row, on its first
    // entry (which a screen reader names); without a selection, not at all.
    void menuFromTheKeyboard_data()
    {
        QTest::addColumn<bool>("menuKey");
        QTest::newRow("Menu key") << true;
        QTest::newRow("Shift+F10") << false;
    }
    void menuFromTheKeyboard()
    {
        QFETCH(bool, menuKey);
        QuarantinePage t;
        QVERIFY(listEntries(t));
        QVERIFY(t.showPage());
        TreeView* view = t.page->view();
        // The Menu key arrives at a widget as a context menu event with the reason Keyboard, so
        // that event is sent directly. Shift+F10 is sent as the key press itself, which the view
        // has to turn into the menu.
        const auto ask = [&] {
            if (menuKey) {
                QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), view->mapToGlobal(QPoint()));
                QApplication::sendEvent(view, &event);
            } else {
                QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
            }
        };
        QVERIFY(!watchMenu(ask)->shown);

        const QModelIndex row = t.page->proxy()->mapFromSource(t.row("b.exe"));
        // Selecting through select() does not move the current index, and the menu opens at the
        // current row, so both are set.
        view->setCurrentIndex(row);
        t.select({t.row("b.exe")});
        const auto seen = watchMenu(ask);
        QVERIFY(seen->shown);
        QCOMPARE(seen->active, QStringLiteral("Restore"));
        // Not the position carried by the event, which is the view's corner for the Menu key, but
        // the centre of the current row.
        QCOMPARE(seen->pos, view->viewport()->mapToGlobal(view->visualRect(row).center()));
        // A right click opens it as before, on no entry.
        QCOMPARE(watchMenu([&] { rightClick(view, view->visualRect(row).center()); })->active, QString());
    }

    // However narrow the window, the shown columns fit the list (no
    // horizontal scroll bar); given room again, each takes back its width.
    void columnsFitTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 420;
        QTest::newRow("the window's own") << 540;
        QTest::newRow("wide") << 900;
    }
    void columnsFitTheWidth()
    {
        QFETCH(int, width);
        QuarantinePage t;
        QVERIFY(listEntries(t));
        QVERIFY(t.showPage());
        TreeView* view = t.page->view();
        // Taken at the fixture's width of 760, to be compared after the window has been made
        // narrow or wide and then widened again.
        const int fileWidth = view->columnWidth(QuarantineModel::FileColumn);
        const int actionWidth = view->columnWidth(QuarantineModel::ActionColumn);
        t.window.resize(width, t.window.height());
        QTRY_COMPARE(t.window.width(), width);
        // The columns may settle only after the resize has been handled, hence the waiting form.
        QTRY_VERIFY(view->header()->length() <= view->viewport()->width());
        QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
        // The last column keeps room for its label; the others narrow.
        QHeaderView* header = view->header();
        // Threat is the last column shown by default, after File and Action.
        QVERIFY(view->columnWidth(QuarantineModel::ThreatColumn)
                >= header->sectionSizeHint(QuarantineModel::ThreatColumn));
        // Wider than the 760 the widths were taken at, so both remembered widths fit again.
        t.window.resize(1000, t.window.height());
        QTRY_COMPARE(view->columnWidth(QuarantineModel::FileColumn), fileWidth);
        QCOMPARE(view->columnWidth(QuarantineModel::ActionColumn), actionWidth);
    }

    void requestsPerEntry()
    {
        QuarantinePage t;
        QVERIFY(listEntries(t));
        QVERIFY(t.showPage());
        // File ids are read from the model, to be compared with those in the requests.
        const qint64 a = t.model()->fileIdOf(t.item("a.txt")->key());
        const qint64 zip = t.model()->fileIdOf(t.item("bundle.zip")->key());
        t.page->view()->expandAll();

        // An entry and its member selected: one request.
        t.select({t.row("a.txt"), t.row("bundle.zip"), t.row("m.exe")});
        t.trigger(QuarantineWidget::Restore);
        // Three rows are selected, but m.exe belongs to bundle.zip and adds no request of its own.
        QCOMPARE(t.requests.size(), 2);
        QCOMPARE(t.requests.at(0).action, int(ov::QENTRY_ACTION_RESTORE));
        QCOMPARE(t.requests.at(0).fileId, a);
        QCOMPARE(t.requests.at(1).fileId, zip);
        // A plain restore names no folder.
        QVERIFY(t.requests.at(0).restorePath.isEmpty());

        // Restore to a folder: the folder itself, whatever the file's name.
        t.requests.clear();
        t.select({t.row("b.exe"), t.row("c.exe")});
        const orvtest::TempDir target;
        QString title;
        bool dirsOnly = false;
        // Set up before the trigger, because the page waits inside the dialog until the handler
        // has closed it.
        const auto restoreTo = onNextModal<QFileDialog>([&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            dirsOnly = dialog->testOption(QFileDialog::ShowDirsOnly);
            orvtest::chooseFile(dialog, target.path());
        });
        t.trigger(QuarantineWidget::RestoreTo);
        QCOMPARE(title, QStringLiteral("Restore to"));
        QVERIFY(dirsOnly);
        QTRY_COMPARE(t.requests.size(), 2);
        for (const Request& request : qAsConst(t.requests)) {
            QCOMPARE(request.action, int(ov::QENTRY_ACTION_RESTORE));
            QCOMPARE(request.restorePath, target.path());
        }
        // Cancelled: nothing.
        t.requests.clear();
        t.select({t.row("a.txt")});
        const auto cancel = onNextModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        t.trigger(QuarantineWidget::RestoreTo);
        // Without this check the test would also pass if no dialog had opened at all.
        QVERIFY2(orvtest::modalCame(cancel), "no folder dialog came to cancel");
        QVERIFY(t.requests.isEmpty());
    }

    void deleteAsksAndRescanSendsTheCure()
    {
        QuarantinePage t;
        QVERIFY(listEntries(t));
        QVERIFY(t.showPage());

        QString asked;
        t.select({t.row("a.txt")});
        // The handler only answers. Had no question come, `asked` would stay empty and the
        // comparison below would fail.
        const auto no = onNextModal<QMessageBox>([&](QMessageBox* box) {
            asked = box->text();
            box->button(QMessageBox::No)->click();
        });
        t.trigger(QuarantineWidget::Delete);
        QCOMPARE(asked, QStringLiteral("Are you sure you want to delete this file?"));
        QVERIFY(t.requests.isEmpty());

        t.select({t.row("a.txt"), t.row("b.exe")});
        const auto yes = onNextModal<QMessageBox>([&](QMessageBox* box) {
            asked = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        t.trigger(QuarantineWidget::Delete);
        QCOMPARE(asked, QStringLiteral("Are you sure you want to delete these files?"));
        // One question for the whole selection, then one request per entry.
        QCOMPARE(t.requests.size(), 2);
        QCOMPARE(t.requests.at(0).action, int(ov::QENTRY_ACTION_DELETE));

        t.select({t.row("c.exe")});
        // A rescan asks nothing, so its request is there at once as the third.
        t.trigger(QuarantineWidget::Rescan);
        QCOMPARE(t.requests.size(), 3);
        QCOMPARE(t.requests.last().action, int(ov::QENTRY_ACTION_CURE));
    }

    void detailsGiveOneReportPerEntry()
    {
        QuarantinePage t;
        const qint64 zip = t.db.add(Report("/data/bundle.zip")
                                        .archive()
                                        .item(Report("m.exe").virus(ov::SE_ADWARE, "Ad.M"))
                                        .item(Report("n.exe").virus(ov::SE_KNOWN_VIRUS, "V.N")));
        t.db.add("/data/b.exe");
        // A successful rescan written before the page reads the entry. It is the source of "not
        // detected anymore" and of the "Last action" line below.
        QVERIFY(t.db.operate(zip, ov::QENTRY_ACTION_CURE));
        QVERIFY(t.connectDb(2));
        QVERIFY(t.showPage());
        t.page->view()->expandAll();
        // The archive and its member give one report between them, b.exe the second.
        t.select({t.row("bundle.zip"), t.row("m.exe"), t.row("b.exe")});
        QString report;
        QString fileName;
        const auto details = onNextModal<ThreatDetailsDialog>([&](ThreatDetailsDialog* dialog) {
            report = dialog->plainText();
            fileName = dialog->fileName();
            dialog->reject();
        });
        t.trigger(QuarantineWidget::Details);
        // A zero-width non-joiner, invisible in the dialog, which the plain text carries after the
        // threat name. The expected lines need it to match.
        const QChar mark(0x200C);
        const QStringList lines = report.split(QLatin1Char('\n'));
        // The word stands once in each report, so it counts the reports.
        QCOMPARE(report.count(QStringLiteral("Isolated: ")), 2);
        QCOMPARE(lines.at(0), QStringLiteral("Threat: Infected archive (not detected anymore)") + mark);
        QCOMPARE(lines.at(2), QStringLiteral("Quarantine type: System"));
        QCOMPARE(lines.at(3), QStringLiteral("Last action: Scan; Result: No threats"));
        QCOMPARE(lines.at(4), QStringLiteral("Object name: bundle.zip"));
        QCOMPARE(lines.at(7), QStringLiteral("Size: 4.00 KB"));
        QCOMPARE(lines.at(8), QString());
        QCOMPARE(lines.at(9), QStringLiteral("Origin path: "));
        QCOMPARE(lines.at(10), QStringLiteral("/data/bundle.zip"));
        QCOMPARE(lines.at(11), QString());
        QCOMPARE(lines.at(12), QStringLiteral("Detected threats: "));
        QCOMPARE(lines.at(13), QStringLiteral("bundle.zip/m.exe -  Ad.M") + mark + " (not detected anymore)");
        // The next report follows without a blank line; with no operation
        // an empty line stands for the last action.
        QCOMPARE(lines.at(15), QStringLiteral("Threat: Test.b.exe ") + mark);
        QCOMPARE(lines.at(18), QString());
        // Proposed from the first entry of the selection, although the text holds two reports.
        QCOMPARE(fileName, QDir::homePath() + QStringLiteral("/qentry_bundle.zip.txt"));
    }

    void dotsFollowTheirRow()
    {
        QuarantinePage t;
        QVERIFY(listEntries(t));
        QVERIFY(t.showPage());
        QuarantineModel* model = t.model();

        model->requestAction(ov::QENTRY_ACTION_CURE, t.item("c.exe")->key());
        // A persistent index moves with its row: c.exe goes from row 2 to row 1 once a.txt is
        // removed, and the index still names its threat cell.
        const QPersistentModelIndex cCell = t.row("c.exe").siblingAtColumn(2);
        // A QPointer turns null when the label is deleted, so !dots below means deleted, not
        // merely hidden.
        QPointer<DotAnimatedLabel> dots = t.page->animationAt(cCell);
        QVERIFY(dots);
        QCOMPARE(t.page->view()->indexWidget(t.page->proxy()->mapFromSource(cCell)), dots.data());

        // Asked again: one label.
        model->requestAction(ov::QENTRY_ACTION_CURE, t.item("c.exe")->key());
        // The second request replaces the label. The old one is deleted from the event loop, so
        // its end is waited for while the new one is already in place.
        QTRY_VERIFY(!dots);
        dots = t.page->animationAt(cCell);
        QVERIFY(dots);
        QCOMPARE(t.page->runningAnimations(), 1);

        // An earlier row goes: the label stays with its row.
        const qint64 a = model->fileIdOf(t.item("a.txt")->key());
        QVERIFY(t.db.db().remove(a));
        t.notify({a});
        QTRY_COMPARE(model->rowCount(), 3);
        QCOMPARE(cCell.row(), 1);
        QCOMPARE(t.page->animationAt(cCell), dots.data());

        // The answer ends it.
        model->onOpResponse(model->fileIdOf(t.item("c.exe")->key()), ov::EC_IO_ERROR);
        QTRY_VERIFY(!dots);
        QCOMPARE(t.page->runningAnimations(), 0);
        // The failed rescan gives the threat name back to the cell that was blank while the dots
        // ran.
        QCOMPARE(model->index(1, 2).data().toString(), QStringLiteral("Test.c.exe"));

        // Its row removed, or the list reset, while the dots run.
        model->requestAction(ov::QENTRY_ACTION_CURE, t.item("c.exe")->key());
        // Two labels at once, to show that removing one row ends its own label and leaves the
        // other running.
        model->requestAction(ov::QENTRY_ACTION_CURE, t.item("b.exe")->key());
        QCOMPARE(t.page->runningAnimations(), 2);
        QPointer<DotAnimatedLabel> bDots = t.page->animationAt(t.row("b.exe").siblingAtColumn(2));
        const qint64 c = model->fileIdOf(t.item("c.exe")->key());
        QVERIFY(t.db.db().remove(c));
        t.notify({c});
        QTRY_COMPARE(t.page->runningAnimations(), 1);
        QVERIFY(bDots);
        // Closing the database resets the list, which drops the rows without removing them one by
        // one; no label may outlive them.
        model->closeDb();
        QTRY_COMPARE(model->rowCount(), 0);
        QCOMPARE(t.page->runningAnimations(), 0);
        QTRY_VERIFY(!bDots);
    }

    // The demo's way: threats found in the sandbox, quarantined from the
    // threat list, then restored and deleted on the quarantine page.
    void quarantinedFromTheThreatListThenRestoredAndDeleted()
    {
        // Declared before the window, so the pages are destroyed before the inventory they show.
        orvtest::StandinProgram p;
        p.connect();
        const QString adware = p.write(QStringLiteral("Downloads/toolbar-setup.bin"),
                                       orv::testThreatMarker("Orvane.Test.Adware", ov::SE_ADWARE));
        const QString riskware = p.write(QStringLiteral("Documents/remote.sh"),
                                         orv::testThreatMarker("Orvane.Test.Riskware", ov::SE_RISKWARE));
        ThreatsModel* threats = p.inventory->threatsModel();
        QuarantineModel* quarantine = p.inventory->quarantineModel();
        // Both models need their database before the scan, as the rows are expected to arrive
        // through notifications.
        QTRY_COMPARE_WITH_TIMEOUT(threats->state(), ThreatsModel::Connected, orvtest::scaledMs(20000));
        QTRY_COMPARE_WITH_TIMEOUT(quarantine->state(), QuarantineModel::Connected, orvtest::scaledMs(20000));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* threatPage = new DetectedThreatsWidget(p.inventory.get(), &window);
        auto* page = new QuarantineWidget(p.inventory.get(), &window);
        layout->addWidget(threatPage);
        layout->addWidget(page);
        window.resize(760, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        p.scan({p.sandbox});
        QTRY_COMPARE_WITH_TIMEOUT(threats->rowCount(), 2, orvtest::scaledMs(20000));
        threatPage->view()->selectAll();
        QAction* quarantineEntry = nullptr;
        // The action is found by its text, in the menu the threat page itself would show.
        for (QAction* action : threatPage->menu()->actions()) {
            if (action->text() == QStringLiteral("Quarantine"))
                quarantineEntry = action;
        }
        QVERIFY(quarantineEntry);
        quarantineEntry->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(quarantine->rowCount(), 2, orvtest::scaledMs(10000));
        QTRY_VERIFY(!page->loadingOverlay()->isVisible());
        // Quarantining takes the files away from their place, which makes their return below
        // meaningful.
        QVERIFY(!QFile::exists(adware) && !QFile::exists(riskware));

        // Selects by origin path, not by row, since the order of the two entries is not fixed. The
        // Path column is hidden by default, but the proxy still has its data. An unknown path
        // leaves nothing selected.
        const auto selectPath = [&](const QString& path) {
            page->view()->selectionModel()->clearSelection();
            for (int row = 0; row < page->proxy()->rowCount(); ++row) {
                const QModelIndex index = page->proxy()->index(row, QuarantineModel::PathColumn);
                if (index.data().toString() == path)
                    page->view()->selectionModel()->select(index,
                                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        };
        selectPath(adware);
        page->menuAction(QuarantineWidget::Restore)->trigger();
        QTRY_COMPARE(quarantine->rowCount(), 1);
        // The file is back at its old path with the same bytes, not merely present.
        QCOMPARE(orvtest::readAll(adware), orv::testThreatMarker("Orvane.Test.Adware", ov::SE_ADWARE));

        selectPath(riskware);
        const auto yes = onNextModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        page->menuAction(QuarantineWidget::Delete)->trigger();
        QTRY_COMPARE(quarantine->rowCount(), 0);
        QVERIFY(!QFile::exists(riskware));
        // The overlay returns once the last entry is gone.
        QTRY_VERIFY(page->loadingOverlay()->isVisible());
        QCOMPARE(page->loadingText()->text(), QStringLiteral("Quarantine is empty"));
    }

    // "Restore to…" a folder whose name is not UTF-8. The dialog shows every
    // name decoded, and both "to\xe9" and the look-alike "to\xef\xbf\xbd"
    // show as "to\uFFFD": the restore goes into the one folder the choice
    // names, or, when it names more than one or none, nowhere, with a
    // message. Folders and paths in bytes below a folder of the test.
    void restoreToAFolderNamedInOtherBytes_data()
    {
        // Made below the test's folder before the dialog opens; an empty list makes none.
        QTest::addColumn<QByteArrayList>("folders");
        QTest::addColumn<QByteArray>("chosen");  // shown decoded in the dialog
        QTest::addColumn<bool>("desktopDialog"); // else Qt's own
        QTest::addColumn<QByteArray>("sent");    // empty: nothing sent
        QTest::addColumn<QString>("says");       // the message, when nothing is sent

        const QByteArray odd("to\xe9");
        const QByteArray alike("to\xef\xbf\xbd");
        const QString several = QStringLiteral("Several directories are shown under this name");
        QTest::newRow("beside its look-alike, Qt's dialog")
            << QByteArrayList{odd, alike} << odd << false << QByteArray() << several;
        QTest::newRow("beside its look-alike, the desktop's dialog")
            << QByteArrayList{odd, alike} << odd << true << QByteArray() << several;
        QTest::newRow("alone, the desktop's dialog") << QByteArrayList{odd} << odd << true << odd << QString();
        QTest::newRow("the look-alike alone") << QByteArrayList{alike} << alike << false << alike << QString();
        // Here the odd byte sits in a parent folder, so the search for the real name has to cover
        // every level, not only the last.
        QTest::newRow("below a folder not UTF-8")
            << QByteArrayList{"d\xe9/in"} << QByteArray("d\xe9/in") << true << QByteArray("d\xe9/in") << QString();
        // Both parents show as the same name, but only one contains "in". The whole path decides,
        // so the choice is clear and the restore goes ahead.
        QTest::newRow("only one look-alike holds the folder inside")
            << QByteArrayList{odd, alike + "/in"} << alike + "/in" << false << alike + "/in" << QString();
        // The three leading bytes are the UTF-8 byte-order mark. Decoding drops them, so this
        // folder and "bom" show as the same name.
        const QByteArray marked = QByteArray("\xef\xbb\xbf") + "bom";
        QTest::newRow("a byte-order mark vanishes when shown")
            << QByteArrayList{marked, "bom"} << QByteArray("bom") << false << QByteArray() << several;
        // No folder is made, yet the desktop's dialog still hands back the name. The page has to
        // notice by itself that nothing matches.
        QTest::newRow("gone") << QByteArrayList{} << odd << true << QByteArray()
                              << QStringLiteral("The directory cannot be found");
    }
    void restoreToAFolderNamedInOtherBytes()
    {
        QFETCH(QByteArrayList, folders);
        QFETCH(QByteArray, chosen);
        QFETCH(bool, desktopDialog);
        QFETCH(QByteArray, sent);
        QFETCH(QString, says);

        QuarantinePage t;
        QVERIFY(listEntries(t));
        QVERIFY(t.showPage());
        const orvtest::TempDir dir;
        // The canonical path, because the expected bytes are compared exactly and a symbolic link
        // in the temporary path would make them differ.
        const QByteArray root = QFile::encodeName(QDir(dir.path()).canonicalPath()) + "/in";
        QCOMPARE(::mkdir(root.constData(), 0700), 0);
        QVERIFY(makeFolders(root, folders));
        // Declared after `dir`, so it runs before that folder's own removal, which cannot name
        // what lies below.
        const auto cleanUp = qScopeGuard([&] { removeTree(root); });
        const QString shown = QFile::decodeName(root + '/' + chosen);

        t.select({t.row("a.txt"), t.row("b.exe")});
        const auto choice = onNextModal<QFileDialog>([&](QFileDialog* dialog) {
            if (desktopDialog)
                chooseAsTheDesktopDoes(dialog, shown);
            else
                orvtest::chooseFile(dialog, shown);
        });
        // An empty `sent` marks the rows where the restore must be refused.
        if (sent.isEmpty()) {
            QString text;
            // Both handlers are in place before the trigger, which runs through the folder dialog
            // and the message in one call.
            const auto message = onNextModal<QMessageBox>([&](QMessageBox* box) {
                text = box->text();
                box->accept();
            });
            t.trigger(QuarantineWidget::RestoreTo);
            QVERIFY(orvtest::modalCame(choice));
            QVERIFY2(orvtest::modalCame(message), "no message said why nothing was restored");
            // The message opens with the chosen folder as shown, on a line of its own, then gives
            // the reason.
            QVERIFY2(text.startsWith(shown + QLatin1Char('\n')) && text.contains(says)
                         && text.contains(QStringLiteral("Nothing was restored")),
                     qPrintable(text));
            QVERIFY(t.requests.isEmpty());
            return;
        }
        t.trigger(QuarantineWidget::RestoreTo);
        QVERIFY(orvtest::modalCame(choice));
        QTRY_COMPARE(t.requests.size(), 2);
        for (const Request& request : qAsConst(t.requests)) {
            QCOMPARE(request.action, int(ov::QENTRY_ACTION_RESTORE));
            // Compared as bytes: the decoded path would be equal for the look-alike folder too.
            QCOMPARE(request.restoreBytes, root + '/' + sent);
        }
    }

    // The same through the file-check stand-in: where the file lands.
    void restoredIntoAFolderWhoseNameIsNotUtf8()
    {
        orvtest::StandinProgram p;
        p.connect();
        const QByteArray marker = orv::testThreatMarker("Orvane.Test.Adware", ov::SE_ADWARE);
        p.write(QStringLiteral("Downloads/odd.bin"), marker);
        ThreatsModel* threats = p.inventory->threatsModel();
        QuarantineModel* quarantine = p.inventory->quarantineModel();
        QTRY_COMPARE_WITH_TIMEOUT(threats->state(), ThreatsModel::Connected, orvtest::scaledMs(20000));
        QTRY_COMPARE_WITH_TIMEOUT(quarantine->state(), QuarantineModel::Connected, orvtest::scaledMs(20000));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* page = new QuarantineWidget(p.inventory.get(), &window);
        layout->addWidget(page);
        window.resize(760, 420);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        p.scan({p.sandbox});
        QTRY_COMPARE_WITH_TIMEOUT(threats->rowCount(), 1, orvtest::scaledMs(20000));
        // Quarantines through the model, as this test has no threat page.
        threats->neutralize(threats->item(threats->index(0, 0))->threatId(), ov::FILE_ACTION_QUARANTINE);
        QTRY_COMPARE_WITH_TIMEOUT(quarantine->rowCount(), 1, orvtest::scaledMs(10000));

        const QByteArray sandbox = QFile::encodeName(p.sandbox);
        const QByteArray odd = sandbox + "/to\xe9";
        const QByteArray alike = sandbox + "/to\xef\xbf\xbd";
        QVERIFY(makeFolders(sandbox, {"to\xe9", "to\xef\xbf\xbd"}));
        // Covers an early failure. By the normal end `alike` is gone already, and removing it
        // again does nothing.
        const auto cleanUp = qScopeGuard([&] {
            removeTree(odd);
            removeTree(alike);
        });
        const QString shown = QFile::decodeName(odd);
        // The ground for this test: both folders must show under one name, or the first choice
        // would not be ambiguous.
        QCOMPARE(shown, QFile::decodeName(alike));
        // The selection has to last through the refused restore, since the second trigger uses it
        // again.
        page->view()->selectAll();

        // Beside its look-alike: nowhere, and the entry stays.
        const auto besideIt = onNextModal<QFileDialog>(
            [&](QFileDialog* dialog) { orvtest::chooseFile(dialog, shown); });
        const auto message = onNextModal<QMessageBox>([](QMessageBox* box) { box->accept(); });
        page->menuAction(QuarantineWidget::RestoreTo)->trigger();
        QVERIFY(orvtest::modalCame(besideIt));
        QVERIFY(orvtest::modalCame(message));
        // Nothing signals that a restore did not happen, so the count is watched for 300 ms before
        // the folders are checked.
        QVERIFY(orvtest::expectNothingFor(300, [&] { return quarantine->rowCount() != 1; }));
        struct stat st;
        // stat takes the bytes; QFile::exists could not tell the two folders apart.
        QVERIFY(::stat((odd + "/odd.bin").constData(), &st) != 0);
        QVERIFY(::stat((alike + "/odd.bin").constData(), &st) != 0);

        // Alone: into it, under the entry's name.
        removeTree(alike);
        const auto alone = onNextModal<QFileDialog>(
            [&](QFileDialog* dialog) { chooseAsTheDesktopDoes(dialog, shown); });
        page->menuAction(QuarantineWidget::RestoreTo)->trigger();
        QVERIFY(orvtest::modalCame(alone));
        // A restored entry leaves the quarantine, so the empty list tells that the file has been
        // written.
        QTRY_COMPARE_WITH_TIMEOUT(quarantine->rowCount(), 0, orvtest::scaledMs(10000));
        QCOMPARE(readBytes(odd + "/odd.bin"), marker);
    }

    // A desktop of light text on dark from the start: the column titles
    // are the Contrast look's black on its fill, not the desktop's light
    // text, which the header's own palette would give.
    void columnTitlesOnAHighContrastDesktop()
    {
        // Has to exist before the page, whose look is chosen when the program's window is made.
        orvtest::HighContrastDesktop desktop;
        QuarantinePage t;
        // Makes sure the Contrast look is really on, or the titles below would be checked against
        // the wrong one.
        QCOMPARE(customPalette(&t.window)->name(), QStringLiteral("Contrast"));
        QVERIFY(listEntries(t));
        QVERIFY(t.showPage());
        orvtest::verifyColumnTitles(t.page->view()->header(), QColor("#f9f8f3"), HeaderView::kTextInset, 15.0);
    }

    void screenshots()
    {
        const QString dir = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("ORV_SCREENSHOT_DIR names no directory");
        // The high-contrast look switched on under the running program, and
        // a desktop of light text on dark from the start.
        for (const char* const name : {"normal", "contrast", "contrast-desktop"}) {
            const QString look = QString::fromLatin1(name);
            const bool contrast = look == QLatin1String("contrast");
            // Declared before the page, so within each round the page is destroyed first and the
            // desktop's colours are restored after it.
            std::optional<orvtest::HighContrastDesktop> desktop;
            if (look == QLatin1String("contrast-desktop"))
                desktop.emplace();
            QuarantinePage t;
            // Together with listEntries and the two requests below, these give the picture idle,
            // busy, failed and cleared rows.
            const qint64 failed = t.db.add("/home/user/Downloads/locked.bin", ov::SE_RISKWARE);
            const qint64 clean = t.db.add("/home/user/Documents/report.doc");
            QVERIFY(t.db.operate(failed, ov::QENTRY_ACTION_DELETE, ov::EC_PERMISSION_DENIED));
            QVERIFY(t.db.operate(clean, ov::QENTRY_ACTION_CURE));
            // The 2 stands for the entries just written, which the wait has to count.
            QVERIFY(listEntries(t, 2));
            t.model()->requestAction(ov::QENTRY_ACTION_CURE, t.item("c.exe")->key());
            t.model()->requestAction(ov::QENTRY_ACTION_RESTORE, t.item("b.exe")->key());
            t.setHighContrast(contrast);
            QVERIFY(t.showPage());
            t.page->view()->expandAll();
            t.select({t.row("a.txt")});
            QTest::qWait(700); // the rescan's dots have started
            QVERIFY(t.window.grab().save(QDir(dir).filePath("quarantine-" + look + ".png")));
            // The mouse over a title that sorts.
            QHeaderView* header = t.page->view()->header();
            // Sent straight to the header, 20 pixels into the Action title at half height, so the
            // real pointer does not matter.
            QMouseEvent over(QEvent::MouseMove, QPointF(header->sectionViewportPosition(QuarantineModel::ActionColumn) + 20,
                                                        header->height() / 2),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(header->viewport(), &over);
            QVERIFY(header->grab().save(QDir(dir).filePath("quarantine-header-hover-" + look + ".png")));
            // Ends the hover, so that it does not show in the later pictures.
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(header->viewport(), &leave);
            // The width the main window opens with: the columns fit.
            t.window.resize(540, t.window.height());
            QTRY_VERIFY(t.page->view()->header()->length() <= t.page->view()->viewport()->width());
            QVERIFY(t.window.grab().save(QDir(dir).filePath("quarantine-narrow-" + look + ".png")));
            t.select({t.row("report.doc")});
            // Without a type, onNextModal hands over a plain QWidget, hence the cast for reject().
            // The short wait lets the new size be painted before the grab.
            const auto details = onNextModal([dir, look](QWidget* modal) {
                modal->resize(640, 460);
                QTest::qWait(50);
                QVERIFY(modal->grab().save(QDir(dir).filePath("quarantine-details-" + look + ".png")));
                static_cast<QDialog*>(modal)->reject();
            });
            t.trigger(QuarantineWidget::Details);
            QVERIFY2(orvtest::modalCame(details), "no entry report came for the screenshot");

            // "Restore to…" a name two folders show as: the message instead.
            const orvtest::TempDir folders;
            const QByteArray root = QFile::encodeName(QDir(folders.path()).canonicalPath()) + "/in";
            QCOMPARE(::mkdir(root.constData(), 0700), 0);
            QVERIFY(makeFolders(root, {"to\xe9", "to\xef\xbf\xbd"}));
            // Must run before `folders` is destroyed, as in restoreToAFolderNamedInOtherBytes.
            const auto cleanUp = qScopeGuard([&] { removeTree(root); });
            const QString shown = QFile::decodeName(root + "/to\xe9");
            t.select({t.row("a.txt")});
            const auto choice =
                onNextModal<QFileDialog>([&](QFileDialog* dialog) { orvtest::chooseFile(dialog, shown); });
            const auto message = onNextModal<QMessageBox>([dir, look](QMessageBox* box) {
                QTest::qWait(50);
                QVERIFY(box->grab().save(QDir(dir).filePath("quarantine-restore-ambiguous-" + look + ".png")));
                box->accept();
            });
            t.trigger(QuarantineWidget::RestoreTo);
            QVERIFY(orvtest::modalCame(choice));
            QVERIFY2(orvtest::modalCame(message), "no message came for the screenshot");
        }
    }
};

// Runs with a full QApplication, since the tests create widgets; the model's test does without.
QTEST_MAIN(tst_QuarantinePage)
#include "tst_quarantinepage.moc"
