// The objects dialog of the scheduled custom scan over the main program's
// inventory: it edits the model in place, OK and Cancel come back from
// exec(), the caller's refill drops cancelled edits, the plus button opens
// the object chooser on the dialog. Screenshots, normal and high contrast,
// when ORV_SCREENSHOT_DIR names a directory.
#include "core/productnamemanager.h"
#include "core/settings.h"
#include "ipc/inventory/modelinventory.h"
#include "scan/pages/schedulerdialog.h"
#include "scan/scanobjectsmodel.h"
#include "scan/schedulemodel.h"
#include "ui/chooser/customchoosewidget.h"
#include "ui/chooser/objectchoosedialog.h"
#include "ui/colormanager.h"
#include "ui/custompalette.h"
#include "ui/fontmanager.h"
#include "ui/thememodel.h"
#include "ui/toolbutton.h"

#include "tests/ui/chooser/choosertestutil.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using choosertest::ModalHandler;

namespace {

// Takes a C string, as the paths here are literals. The first flag marks the directory: the plain
// file in screenshots() has false there.
File dirAt(const char* path)
{
    return File(std::string(path), true, true);
}

// The main program's inventory and a themed window, as the settings page
// that opens the dialog has them.
struct Page
{
    // Declared before the window, so it is destroyed after it, and the theme managers outlive the
    // widget registered with them.
    ModelInventory inventory;
    QWidget window;

    Page()
    {
        // Done before the theme model is used on the next lines.
        inventory.init(false);
        inventory.themeModel()->colorManager()->registerWidget(&window, 1);
        inventory.themeModel()->fontManager()->registerWidget(&window);
        new QVBoxLayout(&window);
        window.resize(640, 400);
    }

    // Can be called before or after a dialog is made: layout() switches with the dialog already
    // built and expects its palette to follow.
    void setHighContrast(bool on) { orvtest::setDesktopHighContrast(inventory.themeModel()->colorManager(), on); }
};

// Compares the whole visible text and returns null if no button has it. layout() checks for null;
// the other tests click the result at once and so depend on these exact labels.
QPushButton* buttonNamed(QDialog& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Runs the dialog; `act` runs once it is the modal window.
int execWith(SchedulerDialog& dialog, std::function<void(SchedulerDialog&)> act)
{
    // Set up before exec(), which blocks until the dialog is closed. `act` runs inside that call
    // and has to close the dialog by a button or reject(), or exec() would not return.
    ModalHandler handler([&](QWidget*) { act(dialog); });
    return dialog.exec();
}

} // namespace

class tst_SchedulerDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout();
    void okKeepsTheEdits();
    void cancelIsUndoneByTheCallersRefill();
    void plusOpensTheChooser();
    void screenshots();
};

void tst_SchedulerDialog::initTestCase()
{
    // Set before the first inventory is made, so that its settings go under a name of this test's
    // own. The tests here share that one name.
    QCoreApplication::setOrganizationName(QStringLiteral("orvane-schedulerdialog"));
}

void tst_SchedulerDialog::layout()
{
    Page page;
    ScanObjectsModel model;
    SchedulerDialog dialog(&page.inventory, &model, &page.window);
    QCOMPARE(dialog.windowTitle(), page.inventory.productNameManager()->productName());
    QCOMPARE(dialog.minimumSize(), QSize(540, 320));
    // Themed as a window of its own, as the settings window is.
    QVERIFY(customPalette(&dialog));
    QCOMPARE(dialog.palette().color(QPalette::Window), customPalette(&dialog)->palette().color(QPalette::Window));
    page.setHighContrast(true);
    // The expected window color of the high contrast look. The dialog was built in the normal
    // look, so this also shows that an open dialog takes on a later change.
    QCOMPARE(dialog.palette().color(QPalette::Window), QColor(0xf9, 0xf8, 0xf3));
    QVERIFY(customPalette(dialog.chooser()));
    QLabel* label = dialog.findChild<QLabel*>();
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Select or drag and drop here objects for scheduled scan."));
    QVERIFY(label->wordWrap());
    QCOMPARE(dialog.chooser()->view()->model(), static_cast<QAbstractItemModel*>(&model));
    QVERIFY(dialog.chooser()->view()->horizontalHeader()->isHidden());
    // OK and Cancel sit in the chooser's button row.
    auto* box = dialog.chooser()->findChild<QDialogButtonBox*>();
    QVERIFY(box);
    QCOMPARE(box->buttons().size(), 2);
    QVERIFY(buttonNamed(dialog, QStringLiteral("OK")));
    QVERIFY(buttonNamed(dialog, QStringLiteral("Cancel")));
}

void tst_SchedulerDialog::okKeepsTheEdits()
{
    Page page;
    ScanObjectsModel model;
    SchedulerDialog dialog(&page.inventory, &model, &page.window);
    const int result = execWith(dialog, [](SchedulerDialog& d) {
        // Dropped or chosen files reach the model while the dialog is open.
        d.chooser()->addItems({dirAt("/srv"), dirAt("/home")});
        // Four option rows and the two added directories. The edit shows in the model before OK is
        // clicked.
        QCOMPARE(d.chooser()->view()->model()->rowCount(), 6);
        buttonNamed(d, QStringLiteral("OK"))->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // Read after exec() has returned: OK leaves the edits in the caller's model, in the order they
    // were added and checked.
    QCOMPARE(model.scanObjects(), (ScanObjects{{dirAt("/srv"), true}, {dirAt("/home"), true}}));
}

void tst_SchedulerDialog::cancelIsUndoneByTheCallersRefill()
{
    Page page;
    ScheduleModel* schedule = page.inventory.scheduleModel();
    // The schedule model holds the saved choice, one option and one directory. The dialog never
    // gets it; it works on the separate ScanObjectsModel filled from it below.
    schedule->setOptions({{ScanBoot, true}, {ScanSystemFiles, false}, {ScanUserFiles, false}, {ScanRunningProcesses, false}});
    schedule->setObjects({{dirAt("/srv"), true}});
    ScanObjectsModel model;
    model.setItems(schedule->scanOptions(), schedule->scanObjects());
    SchedulerDialog dialog(&page.inventory, &model, &page.window);
    const int result = execWith(dialog, [&model](SchedulerDialog& d) {
        d.chooser()->addItems({dirAt("/home")});
        // Row 0 is the boot option, checked by the fill above, so the test edits an option as well
        // as the object list.
        QVERIFY(model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
        buttonNamed(d, QStringLiteral("Cancel"))->click();
    });
    QCOMPARE(result, int(QDialog::Rejected));
    // Both /srv and /home are still there: Cancel closes the dialog but does not roll back the
    // model. That is left to the caller, which fills it again from the schedule.
    QCOMPARE(model.scanObjects().size(), 2);
    model.setItems(schedule->scanOptions(), schedule->scanObjects());
    QCOMPARE(model.scanObjects(), (ScanObjects{{dirAt("/srv"), true}}));
    // The boot option and /srv. With /home gone from the list, a count of two means that the
    // unchecked option is back as well.
    QCOMPARE(model.checkedCount(), 2);
}

void tst_SchedulerDialog::plusOpensTheChooser()
{
    Page page;
    ScanObjectsModel model;
    SchedulerDialog dialog(&page.inventory, &model, &page.window);
    QString title;
    QWidget* parent = nullptr;
    const int result = execWith(dialog, [&](SchedulerDialog& d) {
        // The chooser's modal loop runs inside the click; it is closed from
        // there (after any notice that the daemon cannot list).
        QTimer closer;
        // A local timer is enough, because click() below blocks until the chooser is closed and
        // the timer stays alive for all of that time. The two modal loops are nested: the
        // chooser's runs inside the dialog's.
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                box->close();
            } else if (auto* chooser = qobject_cast<ObjectChooseDialog*>(modal)) {
                // Title and parent are copied out while the chooser is open and compared only
                // after both loops have ended.
                title = chooser->windowTitle();
                parent = chooser->parentWidget();
                chooser->reject();
            }
        });
        closer.start();
        d.chooser()->plusButton()->click();
        // Reached once the chooser is closed. The dialog itself is still open and has to be ended
        // too, for exec() to return.
        d.reject();
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(title, QStringLiteral("Select objects"));
    // With the dialog as its parent the chooser stands over it, and not over the page window
    // behind.
    QCOMPARE(parent, static_cast<QWidget*>(&dialog));
    // Only the four options: a chooser that is rejected adds no objects.
    QCOMPARE(model.rowCount(), 4);
}

void tst_SchedulerDialog::screenshots()
{
    const QString dir = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("ORV_SCREENSHOT_DIR names no directory");
    for (const bool contrast : {false, true}) {
        Page page;
        // Set before the dialog is built, so it appears in the wanted look from the start.
        page.setHighContrast(contrast);
        ScanObjectsModel model;
        // Mixes checked and unchecked rows, and a directory with a file, so that one picture shows
        // each state. Neither path has to exist, as they are only listed.
        model.setItems({{ScanBoot, true}, {ScanSystemFiles, false}, {ScanUserFiles, true}, {ScanRunningProcesses, false}},
                       {{dirAt("/home/anna/Documents"), true},
                        {File(std::string("/home/anna/Downloads/setup.run"), false, true), false}});
        page.window.show();
        SchedulerDialog dialog(&page.inventory, &model, &page.window);
        // show() and not exec(), which would block here and leave no chance to take the picture.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCoreApplication::processEvents();
        QVERIFY(dialog.grab().save(
            QDir(dir).filePath(QStringLiteral("scheduler-dialog-%1.png").arg(contrast ? "contrast" : "normal"))));
    }
}

QTEST_MAIN(tst_SchedulerDialog)
#include "tst_schedulerdialog.moc"
