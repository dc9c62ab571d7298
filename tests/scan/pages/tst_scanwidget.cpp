// The scanner's start page in the main program's object graph against the
// configuration and file-check stand-ins: its two views, the drop rules
// (local files only, on the main view a scan, on the custom view the list),
// availability following the file-check link, the custom choice kept in the
// settings store, the Scan button's one custom task, and a scan started by a
// drop and by a pick in the object chooser that runs against the stand-in.
// Screenshots (main view, custom view, the chooser open over it; normal and
// high contrast) when ORV_SCREENSHOT_DIR names a directory.
#include "core/scantask.h"
#include "core/settings.h"
#include "ipc/inventory/installedappsmodel.h"
#include "pagekit/privilegeswidget.h"
#include "scan/model/scanmodelmanager.h"
#include "scan/pages/scanwidget.h"
#include "scan/scanobjectsmodel.h"
#include "ui/button.h"
#include "ui/chooser/customchoosewidget.h"
#include "ui/chooser/filedialoglineedit.h"
#include "ui/chooser/objectchoosedialog.h"
#include "ui/colormanager.h"
#include "ui/dropindicator.h"
#include "ui/fontmanager.h"
#include "ui/scanbutton.h"
#include "ui/thememodel.h"
#include "ui/toolbutton.h"

#include "tests/support/standinprogram.h"
#include "tests/support/subprocess.h"
#include "tests/support/themefixture.h"
#include "tests/ui/chooser/choosertestutil.h"

#include <QDir>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

using TaskPtr = QSharedPointer<ScanTask>;

// The second argument is what sets a directory apart here: screenshots() builds the plain file
// setup.run with false in that place. Expected objects are compared whole with those of the model,
// so a directory has to be built this way and not just by its path.
File dirAt(const QString& path)
{
    return File(path.toStdString(), true, true);
}

// Keeps the order of task.objects, so a comparison with an expected list checks the order of the
// objects as well as their number and paths.
QStringList taskPaths(const ScanTask& task)
{
    QStringList out;
    for (const File& f : task.objects)
        out << QString::fromStdString(f.path);
    return out;
}

// The program against the stand-ins and the page in a themed window, as the
// main window holds it.
struct Page : orvtest::StandinProgram
{
    // Owns the page as its child widget. Members are destroyed before the base class, so the page
    // goes while the inventory and its settings are still there to take the choice it stores on
    // destruction.
    QWidget window;
    // Not owned through this pointer: the window deletes the page, unless a test deletes it first
    // and then calls makePage() again.
    ScanWidget* page = nullptr;
    // Bound to one page object, so it is replaced together with the page and its count starts
    // again at zero.
    std::unique_ptr<QSignalSpy> requests;

    // The layout has to exist before makePage(), which adds the page through window.layout(), a
    // null pointer until then.
    Page()
    {
        ThemeModel* theme = inventory->themeModel();
        theme->colorManager()->registerWidget(&window, 1);
        theme->fontManager()->registerWidget(&window);
        new QVBoxLayout(&window);
        window.resize(560, 520);
        makePage();
    }

    // Does not remove an earlier page. The caller deletes that one first, or two pages would share
    // the window and the settings store.
    void makePage()
    {
        page = new ScanWidget(inventory.get(), &window);
        window.layout()->addWidget(page);
        requests = std::make_unique<QSignalSpy>(page, &ScanWidget::scanRequest);
    }

    // Destroys the page (which stores the choice) and makes a new one.
    void remakePage()
    {
        // A plain delete, not deleteLater(): the old page has to store its choice before the
        // constructor of the new one reads it. Deleting the widget also takes it out of the
        // window's layout.
        delete page;
        makePage();
    }

    // Starts the connection and runs the event loop until the express button is enabled, which
    // shows that the link's state has reached the page and not only the connection. False means
    // the time ran out.
    bool linkUp()
    {
        connect();
        return QTest::qWaitFor([this] { return page->expressButton()->isEnabled(); }, orvtest::scaledMs(20000));
    }

    // `i` counts from 0 in the order of the signals and must be below requests->count(), so the
    // tests compare the count first. The returned pointer shares ownership of the task.
    TaskPtr request(int i) const { return requests->at(i).at(0).value<TaskPtr>(); }

    // Sends the three drag events of a drag of `urls` that ends in a drop
    // (or, `drop` false, leaves); whether the enter was accepted.
    bool drag(const QList<QUrl>& urls, bool drop = true, bool* dropAreaShown = nullptr)
    {
        // The drag events hold only a pointer to this object, so it has to outlive each event sent
        // below.
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = page->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(page, &enter);
        // Read between enter and drop, the only moment the drop area can be seen: the page hides
        // it again when the drop or the leave arrives.
        if (dropAreaShown)
            *dropAreaShown = page->isDropAreaShown();
        // A widget that refuses the enter event gets no drop from Qt either, so the sequence ends
        // here and the refused drag cannot cause a request.
        if (!enter.isAccepted())
            return false;
        if (drop) {
            QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(page, &event);
        } else {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(page, &leave);
        }
        return true;
    }
};

// Closes a notice of the chooser, if any, and hands the chooser to `act`.
void withChooser(const std::function<void(ObjectChooseDialog*)>& act)
{
    // On the heap because withChooser() returns before the chooser exists. The caller then clicks
    // the plus button, whose click blocks in the chooser's modal loop, and the timer fires inside
    // that loop. `act` may hold references to the caller's locals, since they stay alive during
    // the click.
    auto* closer = new QTimer;
    closer->setInterval(10);
    QObject::connect(closer, &QTimer::timeout, [closer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        // A notice on top of the chooser is the active modal widget and hides the chooser from
        // this check. It is closed in one tick, and a later tick, 10 ms on, finds the chooser.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->close();
        } else if (auto* chooser = qobject_cast<ObjectChooseDialog*>(modal)) {
            // Stopped before `act` runs, because `act` may run the event loop itself, as the wait
            // in screenshots() does, and a further tick would call it a second time.
            closer->stop();
            // Deletion is deferred because this lambda is running inside the timer's own signal.
            closer->deleteLater();
            act(chooser);
        }
    });
    closer->start();
}

} // namespace

class tst_ScanWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Lets the signal spies keep the task pointer in a QVariant, from which Page::request()
        // takes it out again.
        qRegisterMetaType<TaskPtr>();
    }

    void init()
    {
        // init() runs before each test function and each data row, so the names end in 1, 2, 3 and
        // so on. What a page stores on destruction therefore does not turn up as the starting
        // choice of the next test.
        static int stores = 0;
        QCoreApplication::setOrganizationName(QStringLiteral("orvane-scanwidget-%1").arg(++stores));
    }

    void firstStartAndViews()
    {
        Page p;
        QCOMPARE(p.page->currentView(), ScanWidget::MainView);
        QVERIFY(!p.page->isDropAreaShown());
        // Four unchecked options, no objects, Scan disabled until one is checked.
        ScanObjectsModel* model = p.page->objectsModel();
        // The options take rows 0 to 3; added objects follow from row 4. The other tests count on
        // this layout when they address rows by number.
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(p.page->chooser()->view()->model(), static_cast<QAbstractItemModel*>(model));
        QVERIFY(!p.page->scanButton()->isEnabled());
        QVERIFY(model->setData(model->index(3), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(p.page->scanButton()->isEnabled());
        QVERIFY(model->setData(model->index(3), Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(!p.page->scanButton()->isEnabled());

        p.page->goToCustomView();
        QCOMPARE(p.page->currentView(), ScanWidget::CustomView);
        p.page->goToMainView();
        QCOMPARE(p.page->currentView(), ScanWidget::MainView);
        // The drop zone leads to the custom view.
        p.page->goToCustomView();
        // Called while the custom view is showing, so the comparison below proves a switch and not
        // just an unchanged view.
        p.page->onCloseScan();
        QCOMPARE(p.page->currentView(), ScanWidget::MainView);
        QVERIFY(p.page->acceptDrops());
        // The signal is emitted by hand because this test never connects: the drop zone is still
        // disabled, and a disabled widget receives no mouse clicks.
        emit p.page->dropIndicator()->clicked();
        QCOMPARE(p.page->currentView(), ScanWidget::CustomView);
    }

    void availabilityFollowsTheFileCheckLink()
    {
        // linkUp() is held back so that the first checks see the page as it is built.
        Page p;
        // Not connected yet: nothing of the main view starts a scan.
        QVERIFY(!p.page->expressButton()->isEnabled());
        QVERIFY(!p.page->fullButton()->isEnabled());
        QVERIFY(!p.page->dropIndicator()->isEnabled());
        QVERIFY(!p.page->dropIndicator()->isScannerAvailable());
        QCOMPARE(p.page->dropIndicator()->text(), QStringLiteral("Scanner is not available"));
        QVERIFY(p.linkUp());
        QVERIFY(p.page->fullButton()->isEnabled());
        QVERIFY(p.page->dropIndicator()->isEnabled());
        QCOMPARE(p.page->dropIndicator()->text(), QStringLiteral("Drag files here or click to select"));

        // The daemon goes away: unavailable again until it is back.
        p.fcheck.stopListening();
        // Listening ends first, so that a client that reconnects as soon as its connection is
        // closed finds nobody and the page stays unavailable.
        p.fcheck.closeConnections(true);
        // Polled, since the page learns of the lost connection only while the event loop runs.
        QTRY_VERIFY_WITH_TIMEOUT(!p.page->expressButton()->isEnabled(), orvtest::scaledMs(10000));
        QVERIFY(!p.page->dropIndicator()->isScannerAvailable());
        // The custom view does not depend on it.
        QVERIFY(p.page->objectsModel()->setData(p.page->objectsModel()->index(0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(p.page->scanButton()->isEnabled());
    }

    void scanButtons()
    {
        Page p;
        // Needed before the clicks: click() does nothing on a disabled button, and both buttons
        // are disabled until the link is up.
        QVERIFY(p.linkUp());
        p.page->expressButton()->click();
        p.page->fullButton()->click();
        QCOMPARE(p.requests->count(), 2);
        QCOMPARE(p.request(0)->type, ScanTask::ExpressScan);
        QCOMPARE(p.request(1)->type, ScanTask::FullScan);
    }

    void scanBuildsOneCustomTaskOfTheCheckedObjects()
    {
        Page p;
        ScanObjectsModel* model = p.page->objectsModel();
        p.page->goToCustomView();
        // The three directories land in rows 4, 5 and 6, already checked. Unchecking row 5 takes
        // out /srv/b, which leaves /srv/a and /srv/c for the task in list order. Row 3 turns on
        // scanProcesses, and scanBoot stays false as no other option is checked.
        p.page->chooser()->addItems({dirAt("/srv/a"), dirAt("/srv/b"), dirAt("/srv/c")});
        QVERIFY(model->setData(model->index(5), Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(model->setData(model->index(3), Qt::Checked, Qt::CheckStateRole));
        p.page->scanButton()->click();
        // One request for the whole choice: the objects and the option travel in the same task.
        QCOMPARE(p.requests->count(), 1);
        const TaskPtr task = p.request(0);
        QCOMPARE(task->type, ScanTask::CustomScan);
        QCOMPARE(taskPaths(*task), (QStringList{"/srv/a", "/srv/c"}));
        QVERIFY(task->scanProcesses);
        QVERIFY(!task->scanBoot);
    }

    void customChoiceIsKeptInTheStore()
    {
        Page p;
        ScanObjectsModel* model = p.page->objectsModel();
        // Running processes, and a directory.
        QVERIFY(model->setData(model->index(3), Qt::Checked, Qt::CheckStateRole));
        p.page->chooser()->addItems({dirAt("/srv/data")});
        // The old model belongs to the page that is destroyed here, so `model` has to be fetched
        // again below.
        p.remakePage();
        model = p.page->objectsModel();
        QCOMPARE(model->scanObjects(), (ScanObjects{{dirAt("/srv/data"), true}}));
        // The running processes option and the directory: one checked row each.
        QCOMPARE(model->checkedCount(), 2);
        QCOMPARE(model->index(3).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(p.page->scanButton()->isEnabled());

        // A damaged store gives the default choice.
        delete p.page;
        p.page = nullptr;
        // Written only after the page is gone, because its destruction stores the current choice
        // and would overwrite these values. Neither a number nor a bare string is a stored list,
        // so the new page falls back to four unchecked options and no objects.
        p.inventory->settings()->setValue(42, Settings::ScannerOptions, Settings::Scan);
        p.inventory->settings()->setValue(QStringLiteral("x"), Settings::ScannerObjects, Settings::Scan);
        p.makePage();
        QCOMPARE(p.page->objectsModel()->rowCount(), 4);
        QCOMPARE(p.page->objectsModel()->checkedCount(), 0);
    }

    void dropRules_data()
    {
        QTest::addColumn<bool>("customView");
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("scanned");
        QTest::addColumn<QStringList>("listed");

        const QStringList none;
        // One local path is enough for the drag to be accepted; the web link beside it is left out
        // of the task.
        QTest::newRow("directory and web link: the directory is scanned")
            << false << QStringList{"file:///srv/data", "https://example.org/x"} << true << QStringList{"/srv/data"}
            << none;
        QTest::newRow("web links only: no drop") << false << QStringList{"https://example.org/x", "ftp://h/y"} << false
                                                 << none << none;
        // The same URLs as in the first row, so the different result comes from the view alone.
        QTest::newRow("custom view: listed, not scanned")
            << true << QStringList{"file:///srv/data", "https://example.org/x"} << true << none
            << QStringList{"/srv/data"};
    }

    void dropRules()
    {
        QFETCH(bool, customView);
        QFETCH(QStringList, urls);
        QFETCH(bool, accepted);
        QFETCH(QStringList, scanned);
        QFETCH(QStringList, listed);

        // The test does not call linkUp(): unlike the buttons of the main view, a drop makes its
        // request without waiting for the file-check link.
        Page p;
        if (customView)
            p.page->goToCustomView();
        QList<QUrl> list;
        for (const QString& u : urls)
            list << QUrl(u);
        bool dropAreaShown = false;
        QCOMPARE(p.drag(list, true, &dropAreaShown), accepted);
        // True for the first row only. The custom view takes the drop without showing the area,
        // and a refused drag does not show it either.
        QCOMPARE(dropAreaShown, accepted && !customView);
        QVERIFY(!p.page->isDropAreaShown());
        QCOMPARE(p.page->currentView(), customView ? ScanWidget::CustomView : ScanWidget::MainView);
        // At most one request for each drop, however many paths it carries.
        QCOMPARE(p.requests->count(), scanned.isEmpty() ? 0 : 1);
        if (!scanned.isEmpty()) {
            QCOMPARE(p.request(0)->type, ScanTask::CustomScan);
            QCOMPARE(taskPaths(*p.request(0)), scanned);
            QVERIFY(!p.request(0)->scanBoot);
            QVERIFY(!p.request(0)->scanProcesses);
        }
        QStringList objects;
        for (const auto& object : p.page->objectsModel()->scanObjects()) {
            // Objects that are dropped on the list arrive checked, as those added through the
            // chooser do.
            QVERIFY(object.second);
            objects << QString::fromStdString(object.first.path);
        }
        QCOMPARE(objects, listed);

        // A drag that leaves restores the main view.
        if (!customView && accepted) {
            // The same URLs again, this time without a drop. The count stays at the 1 left by the
            // drop above, so entering and leaving makes no request.
            QVERIFY(p.drag(list, false));
            QVERIFY(!p.page->isDropAreaShown());
            QCOMPARE(p.requests->count(), 1);
        }
    }

    // What the main window does with the page's requests: the scan runs.
    void droppedAndPickedFilesAreScannedByTheStandin()
    {
        Page p;
        const QString dropped = p.write("dropped/a.txt", "clean");
        p.write("picked/b.txt", "clean");
        p.write("picked/c.txt", "clean");
        QObject::connect(p.page, &ScanWidget::scanRequest, p.inventory->scanModelManager(),
                         &ScanModelManager::onNewScanRequest);
        // Created before the drop and kept for both scans: entry 0 is the dropped file, entry 1
        // the picked directory.
        QSignalSpy started(p.inventory->scanModelManager(), &ScanModelManager::newScan);
        QVERIFY(p.linkUp());

        QVERIFY(p.drag({QUrl::fromLocalFile(dropped)}));
        // wait() counts only signals emitted after it is called, so newScan is expected from the
        // event loop and not from within the drop event.
        QVERIFY(started.wait(orvtest::scaledMs(10000)));
        ScanningModelPtr model = started.at(0).at(0).value<ScanningModelPtr>();
        QTRY_VERIFY_WITH_TIMEOUT(model->isFinished(), orvtest::scaledMs(20000));
        QCOMPARE(model->scannedCount(), 1);

        // Picked in the chooser on the custom view, then Scan.
        p.window.show();
        emit p.page->dropIndicator()->clicked();
        const QString picked = p.sandbox + QStringLiteral("/picked");
        QString title;
        // Has to come before the click on the plus button, which returns only when the chooser has
        // closed. By then the lambda has run and `title` is filled in.
        withChooser([&](ObjectChooseDialog* chooser) {
            title = chooser->windowTitle();
            auto* name = chooser->findChild<FileDialogLineEdit*>();
            // The path is typed key by key, so the chooser takes it from its name field as it
            // would from a user.
            QTest::keyClicks(name, picked);
            for (QPushButton* b : chooser->findChildren<QPushButton*>())
                if (b->text() == QLatin1String("Select"))
                    b->click();
        });
        p.page->chooser()->plusButton()->click();
        QCOMPARE(title, QStringLiteral("Select objects"));
        QCOMPARE(p.page->objectsModel()->scanObjects(), (ScanObjects{{dirAt(picked), true}}));
        QVERIFY(p.page->scanButton()->isEnabled());
        p.page->scanButton()->click();
        QVERIFY(started.wait(orvtest::scaledMs(10000)));
        model = started.at(1).at(0).value<ScanningModelPtr>();
        QTRY_VERIFY_WITH_TIMEOUT(model->isFinished(), orvtest::scaledMs(20000));
        // The list holds one object, the directory, while the count is 2 for b.txt and c.txt
        // inside it. The file of the first scan does not add to it, as this scan has a model of
        // its own.
        QCOMPARE(model->scannedCount(), 2);
    }

    void screenshots()
    {
        const QString dir = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("ORV_SCREENSHOT_DIR names no directory");
        for (const bool contrast : {false, true}) {
            // A store of its own for each look.
            QCoreApplication::setOrganizationName(QStringLiteral("orvane-scanwidget-shots-%1").arg(contrast));
            // Built after the organization name is set, so that the page starts from the store of
            // this look: the name ends in 0 for normal and in 1 for high contrast.
            Page p;
            orvtest::setDesktopHighContrast(p.inventory->themeModel()->colorManager(), contrast);
            QVERIFY(p.linkUp());
            p.write("Documents/report.txt", "clean");
            const QString suffix = contrast ? QStringLiteral("contrast") : QStringLiteral("normal");
            p.window.show();
            // Waits until the window is really on the screen, then handles the events still
            // pending, so that layout and palette changes are in the picture.
            QVERIFY(QTest::qWaitForWindowExposed(&p.window));
            QCoreApplication::processEvents();
            QVERIFY(p.window.grab().save(QDir(dir).filePath(QStringLiteral("scanner-main-%1.png").arg(suffix))));

            p.page->goToCustomView();
            ScanObjectsModel* model = p.page->objectsModel();
            model->setData(model->index(1), Qt::Checked, Qt::CheckStateRole);
            model->setData(model->index(3), Qt::Checked, Qt::CheckStateRole);
            // Only listed and never scanned, so setup.run does not have to exist. It shows a plain
            // file next to a directory.
            p.page->chooser()->addItems({dirAt(p.sandbox + "/Documents"),
                                         File((p.sandbox + "/setup.run").toStdString(), false, true)});
            QCoreApplication::processEvents();
            QVERIFY(p.window.grab().save(QDir(dir).filePath(QStringLiteral("scanner-custom-%1.png").arg(suffix))));
            // The chooser is pictured in the normal look only; the high contrast pass ends with
            // the custom view.
            if (contrast)
                continue;
            bool saved = false;
            withChooser([&](ObjectChooseDialog* chooser) {
                QVERIFY(QTest::qWaitForWindowExposed(chooser));
                // The listing of the home directory arrives from the daemon.
                QTest::qWait(300);
                saved = chooser->grab().save(QDir(dir).filePath(QStringLiteral("scanner-chooser-%1.png").arg(suffix)));
                // Ends the chooser's modal loop. Without it the click on the plus button below
                // would not return.
                chooser->reject();
            });
            p.page->chooser()->plusButton()->click();
            QVERIFY(saved);
        }
    }
};

QTEST_MAIN(tst_ScanWidget)
#include "tst_scanwidget.moc"
