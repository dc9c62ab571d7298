// The home dashboard in the main window, against the configuration-daemon
// stand-in and a scripted file-check daemon on real local sockets: tiles and
// their separator lines, the scanner tile and the drop zone following the
// file-check connection, the tile texts of every component state, and drag
// and drop of files.
#include "core/scantask.h"
#include "mainwindow/deskwidget.h"
#include "tests/mainwindow/windowfixture.h"
#include "ui/controlbutton.h"
#include "ui/dropindicator.h"
#include "ui/dropwidget.h"
#include "ui/linewidget.h"

#include "linux_gui_ipc.pb.h"

#include <QLayout>
#include <QLocale>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

using orvtest::Program;

// Lets a data column hold QList<QUrl>. It has to stand at global scope and ahead of the first
// addColumn() or QFETCH that uses the type.
Q_DECLARE_METATYPE(QList<QUrl>)

namespace {

// The start message shared by the tests that connect: the tag alone, with no other field set.
GuiApplicationMessage appNotification()
{
    GuiApplicationMessage message;
    message.set_tag(GuiApplicationMessage::APP_NOTIFICATION);
    return message;
}

// The separator lines of the tiles column that are not hidden.
int visibleLines(DeskWidget* desk)
{
    int count = 0;
    for (LineWidget* line : desk->findChildren<LineWidget*>()) {
        // isHidden() tells only whether the line itself was hidden. isVisible() would be false for
        // every line as long as the window is not shown, as in the tests that never connect.
        if (!line->isHidden())
            ++count;
    }
    return count;
}

// Whether the line right above `tile` in the column is not hidden.
bool lineAboveShown(DeskWidget* desk, QWidget* tile)
{
    // The column is found through the tile: of all the layouts under the desk, it is the one that
    // directly holds it.
    for (QLayout* layout : desk->findChildren<QLayout*>()) {
        const int index = layout->indexOf(tile);
        // indexOf() gives -1 in a layout without the tile, and 0 means that nothing stands above
        // it. In both cases the search goes on, and ends in false when no layout fits.
        if (index > 0)
            return !layout->itemAt(index - 1)->widget()->isHidden();
    }
    return false;
}

} // namespace

class tst_DeskWidget : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy copies signal arguments through the meta-type system; without this registration
    // the task carried by dataReceived could not be recorded in dragAndDrop().
    void initTestCase() { qRegisterMetaType<QSharedPointer<ScanTask>>(); }
    void init();

    void nothingInstalled();
    void scannerTileFollowsTheFileCheckConnection();
    void everyVisibilityUpdateIsAnnounced();
    void monitorTexts_data();
    void monitorTexts();
    void runningWebMonitorShowsItsTileWithoutItsLine();
    void updaterTexts_data();
    void updaterTexts();
    void dragAndDrop_data();
    void dragAndDrop();
    void tileClicksAreForwarded();

private:
    // The window on the home page, connected to the daemon.
    void connectWindow();

    std::unique_ptr<Program> m_program;
    DeskWidget* desk() const { return m_program->window->deskPage(); }
};

void tst_DeskWidget::init()
{
    // The old Program goes first: the assignment alone would build the new one while the old one
    // still lived. There is no cleanup(), so the last one goes with the test object, before the
    // application does.
    m_program.reset();
    m_program = std::make_unique<Program>(Program::Away);
}

void tst_DeskWidget::connectWindow()
{
    // The daemon has to listen before the window starts, so that the first attempt to connect can
    // succeed.
    QVERIFY(m_program->listen());
    m_program->window->start(appNotification());
    QVERIFY(m_program->waitConnected());
    QTRY_VERIFY(m_program->window->isConfigDaemonConnected());
    // dragAndDrop() checks isVisible(), which is true only for children of a window that is really
    // shown.
    QVERIFY(QTest::qWaitForWindowExposed(m_program->window.get()));
}

void tst_DeskWidget::nothingInstalled()
{
    m_program->configd.setInstalledApps({});
    // At program start nothing is reported: no tile, only the trailing line.
    for (ControlButton* tile : {desk()->corvelTile(), desk()->gateTile(), desk()->scannerTile(), desk()->updateTile()})
        QVERIFY(tile->isHidden());
    QCOMPARE(visibleLines(desk()), 1);
    QVERIFY(!desk()->dropIndicator()->isScannerAvailable());
    QVERIFY(!desk()->dropIndicator()->isEnabled());
    QCOMPARE(desk()->dropIndicator()->text(), QStringLiteral("Scanner is not available"));
    QVERIFY(!desk()->scannerTile()->isEnabled());
    QVERIFY(!desk()->updateTile()->isEnabled());
    QVERIFY(desk()->dropOverlay()->isHidden());

    // Connected, still nothing installed: the same, with the tiles enabled.
    QSignalSpy changed(desk(), &DeskWidget::componentsSetChanged);
    QVERIFY(m_program->listen());
    m_program->window->start(appNotification());
    QVERIFY(m_program->waitConnected());
    // At least one and not an exact number: how often the set is announced while connecting is no
    // part of the rule.
    QVERIFY(changed.count() >= 1);
    QCOMPARE(visibleLines(desk()), 1);
    // Being enabled follows the daemon's connection and being shown follows the installed set, so
    // a tile can be enabled and hidden at the same time.
    QVERIFY(desk()->scannerTile()->isEnabled());
    QVERIFY(desk()->updateTile()->isEnabled());
    // The connection to the configuration daemon does not open the drop zone; that takes the
    // file-check connection, as the next test shows.
    QVERIFY(!desk()->dropIndicator()->isEnabled());
}

void tst_DeskWidget::scannerTileFollowsTheFileCheckConnection()
{
    m_program->configd.setInstalledApps({ov::APP_FILE_CHECK});
    QVERIFY(m_program->listen());
    m_program->window->start(appNotification());
    QVERIFY(m_program->waitConnected());

    // Installed, but the daemon names no file-check socket: alert, no drops.
    DeskWidget* d = desk();
    QTRY_VERIFY(!d->scannerTile()->isHidden());
    QVERIFY(lineAboveShown(d, d->scannerTile()));
    // The scanner's own line and the trailing one, which stays even with no tile: 1 + 1 = 2.
    QCOMPARE(visibleLines(d), 2);
    // Waits for the failure to be recorded before looking for the alert, so a failing run shows
    // which of the two steps is missing.
    QTRY_VERIFY(m_program->connections()->fileCheckError() != 0);
    QTRY_VERIFY(d->scannerTile()->isAlert());
    QVERIFY(!d->dropIndicator()->isScannerAvailable());
    QVERIFY(!d->dropIndicator()->isEnabled());
    // The scanner tile has neither status text nor another title.
    QCOMPARE(d->scannerTile()->title(), QStringLiteral("Scanner"));
    QVERIFY(d->scannerTile()->statusText().isEmpty());

    // The file-check daemon comes: the alert goes, drops are taken.
    QVERIFY(m_program->serveFileCheck());
    QTRY_VERIFY(m_program->connections()->isFileCheckConnected());
    QTRY_VERIFY(!d->scannerTile()->isAlert());
    QVERIFY(d->dropIndicator()->isScannerAvailable());
    QVERIFY(d->dropIndicator()->isEnabled());

    // It goes away again.
    m_program->fcheck.stopListening();
    // Closed only after listening has stopped: in the other order the window could connect again
    // in between and the alert might not come.
    m_program->fcheck.closeClient();
    QTRY_VERIFY(d->scannerTile()->isAlert());
    // A lost connection has to give exactly this code, while the missing socket above only has to
    // give some error.
    QCOMPARE(m_program->connections()->fileCheckError(), 125);
    QVERIFY(!d->dropIndicator()->isEnabled());

    // The component is uninstalled: tile and line go.
    m_program->configd.setInstalledApps({});
    // The new set travels over the connection that is still open, so the tile has to go without a
    // restart of the window.
    QTRY_VERIFY(d->scannerTile()->isHidden());
    QCOMPARE(visibleLines(d), 1);
}

void tst_DeskWidget::everyVisibilityUpdateIsAnnounced()
{
    QSignalSpy changed(desk(), &DeskWidget::componentsSetChanged);
    // The scanner tile is already hidden, yet both calls have to be announced: the signal stands
    // for an update, not for a change.
    desk()->setTileVisible(desk()->scannerTile(), false);
    desk()->setTileVisible(desk()->scannerTile(), false);
    QCOMPARE(changed.count(), 2);
    desk()->setTileVisible(desk()->gateTile(), true);
    QCOMPARE(changed.count(), 3);
    QVERIFY(!desk()->gateTile()->isHidden());
    // Showing a tile this way brings its line along, unlike showGatedState(), which shows the tile
    // alone.
    QVERIFY(lineAboveShown(desk(), desk()->gateTile()));
}

void tst_DeskWidget::monitorTexts_data()
{
    QTest::addColumn<bool>("web");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("alert");
    // Each row starts from "Stopping…" with the alert on.
    for (const bool web : {false, true}) {
        // States 0 to 4 and -1 mean the same for both monitors, so one loop makes their rows, six
        // for each monitor.
        const char* monitor = web ? "web monitor" : "file monitor";
        QTest::addRow("%s running", monitor) << web << 0 << "Running" << false;
        QTest::addRow("%s stopped", monitor) << web << 1 << "Not running" << true;
        QTest::addRow("%s error", monitor) << web << 2 << "Error" << true;
        QTest::addRow("%s starting", monitor) << web << 3 << "Starting…" << true;
        QTest::addRow("%s stopping", monitor) << web << 4 << "Stopping…" << true;
        QTest::addRow("%s negative leaves it", monitor) << web << -1 << "Stopping…" << true;
    }
    // From 5 on the monitors differ. The file monitor ignores 5 and 6 and keeps its previous text,
    // while the web monitor has a text of its own for 5 and shows an empty status with the alert
    // above it.
    QTest::newRow("file monitor 5 leaves it") << false << 5 << "Stopping…" << true;
    QTest::newRow("file monitor 6 leaves it") << false << 6 << "Stopping…" << true;
    QTest::newRow("web monitor custom settings") << true << 5 << "Custom settings" << false;
    QTest::newRow("web monitor above 5") << true << 6 << "" << true;
}

void tst_DeskWidget::monitorTexts()
{
    QFETCH(bool, web);
    QFETCH(int, state);
    QFETCH(QString, status);
    QFETCH(bool, alert);
    ControlButton* tile = web ? desk()->gateTile() : desk()->corvelTile();
    // Enabled from the start, showing its model's state.
    QVERIFY(tile->isEnabledTo(desk()));
    QCOMPARE(tile->statusText(), QStringLiteral("Not running"));
    const auto show = [this, web](int s) { web ? desk()->showGatedState(s) : desk()->showCorvelState(s); };
    // Sets a text and an alert that differ from the initial "Not running". An ignored state then
    // shows as "Stopping…" left in place, and state 0 has to clear an alert that is really on.
    show(4);
    show(state);
    QVERIFY(tile->isEnabledTo(desk()));
    // The title names the component and stays the same in every state; only the status and the
    // alert change.
    QCOMPARE(tile->title(), web ? QStringLiteral("Corvel Gate") : QStringLiteral("Corvel Guard"));
    QCOMPARE(tile->statusText(), status);
    QCOMPARE(tile->isAlert(), alert);
}

void tst_DeskWidget::runningWebMonitorShowsItsTileWithoutItsLine()
{
    QSignalSpy changed(desk(), &DeskWidget::componentsSetChanged);
    // "Not running" leaves the hidden tile hidden. State 5, next, has to show it although no
    // component list has arrived.
    desk()->showGatedState(1);
    QVERIFY(desk()->gateTile()->isHidden());
    desk()->showGatedState(5);
    QVERIFY(!desk()->gateTile()->isHidden());
    QVERIFY(!lineAboveShown(desk(), desk()->gateTile()));
    // The state function shows the tile without going through setTileVisible(), which announces
    // each call; hence no signal and no line.
    QCOMPARE(changed.count(), 0);
}

void tst_DeskWidget::updaterTexts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("progress");
    QTest::addColumn<QDateTime>("lastSuccess");
    QTest::addColumn<QDateTime>("release");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("alert");

    const QDateTime last(QDate(2026, 2, 20), QTime(9, 30));
    const QDateTime release(QDate(2026, 2, 19), QTime(23, 5));
    // Formatted here with the system locale, as the tile does it, so the rows pass under any
    // locale.
    const QString lastText = QLocale::system().toString(last, QLocale::ShortFormat);
    const QString releaseText = QLocale::system().toString(release, QLocale::ShortFormat);
    // While updating, the progress takes the place of the dates: 37 gives "37%" although both
    // moments are known.
    QTest::newRow("updating") << 0 << 37 << last << release << "Updating…" << "37%" << false;
    // A failed or required update is told by the title alone. The status is empty even when dates
    // are known, and the alert is on.
    QTest::newRow("failed") << 2 << 0 << last << release << "Update failed!" << "" << true;
    QTest::newRow("6 counts as failed") << 6 << 0 << last << release << "Update failed!" << "" << true;
    QTest::newRow("outdated") << 3 << 0 << last << release << "Update is required!" << "" << true;
    QTest::newRow("outdated, not global") << 7 << 0 << last << release << "Update is required!" << "" << true;
    QTest::newRow("no information yet") << 8 << 0 << QDateTime() << QDateTime() << "Update is required!" << ""
                                        << true;
    // The remaining states fall back in order: the last success, then the release time, then "not
    // available", all without an alert.
    QTest::newRow("up to date") << 1 << 0 << last << release << "Last update" << lastText << false;
    QTest::newRow("up to date, not global") << 4 << 0 << last << QDateTime() << "Last update" << lastText << false;
    // The progress of 50 is not shown here: state 5 is treated like the up-to-date ones, and with
    // no last success the release time is used.
    QTest::newRow("updating, not global") << 5 << 50 << QDateTime() << release << "Virus databases release time"
                                          << releaseText << false;
    QTest::newRow("nothing known") << 1 << 0 << QDateTime() << QDateTime() << "Virus databases" << "not available"
                                   << false;
    QTest::newRow("unknown state") << 42 << 0 << QDateTime() << QDateTime() << "Virus databases" << "not available"
                                   << false;
}

void tst_DeskWidget::updaterTexts()
{
    QFETCH(int, state);
    QFETCH(int, progress);
    QFETCH(QDateTime, lastSuccess);
    QFETCH(QDateTime, release);
    QFETCH(QString, title);
    QFETCH(QString, status);
    QFETCH(bool, alert);

    ControlButton* tile = desk()->updateTile();
    // The title before any report; the first call of showUpdaterState() replaces it.
    QCOMPARE(tile->title(), QStringLiteral("Update"));
    desk()->showUpdaterState(state, progress, lastSuccess, release);
    QCOMPARE(tile->title(), title);
    QCOMPARE(tile->statusText(), status);
    QCOMPARE(tile->isAlert(), alert);
}

void tst_DeskWidget::dragAndDrop_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("paths");

    // The markup characters and the space are part of the file's name and have to reach the task
    // unchanged.
    const QUrl local = QUrl::fromLocalFile(QStringLiteral("/tmp/a <b>b</b>.txt"));
    // Percent-encoded UTF-8: %D0%B4 and %D0%B0 are the two Cyrillic letters and %20 is the space,
    // so the path becomes "/tmp/да x".
    const QUrl encoded = QUrl(QStringLiteral("file:///tmp/%D0%B4%D0%B0%20x"));
    const QUrl remote(QStringLiteral("https://example.org/file.exe"));
    QTest::newRow("local files") << QList<QUrl>{local, encoded} << true
                                 << QStringList{"/tmp/a <b>b</b>.txt", QString::fromUtf8("/tmp/да x")};
    QTest::newRow("remote only") << QList<QUrl>{remote} << false << QStringList{};
    // Two remote addresses around a local one: the drag is accepted for the sake of the local
    // file, and the remote ones are dropped from the task.
    QTest::newRow("mixed: local ones only") << QList<QUrl>{remote, local, remote} << true
                                            << QStringList{"/tmp/a <b>b</b>.txt"};
    QTest::newRow("nothing") << QList<QUrl>{} << false << QStringList{};
}

void tst_DeskWidget::dragAndDrop()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(bool, accepted);
    QFETCH(QStringList, paths);

    connectWindow();
    DeskWidget* d = desk();
    QSignalSpy received(d, &DeskWidget::dataReceived);
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint at = d->rect().center();

    // The events are built by hand and sent straight to the desk, so no pointer or drag of the
    // platform is needed and each result can be read right after sendEvent().
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    QCOMPARE(d->dropOverlay()->isVisible(), accepted);
    // The overlay and the content change places: exactly one of them is visible. A refused drag
    // leaves the content where it was, and the row ends there.
    QCOMPARE(d->contentWidget()->isVisible(), !accepted);
    if (!accepted)
        return;

    // Leaving restores the content; a second drag ends in a drop.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(d, &leave);
    QVERIFY(d->contentWidget()->isVisible());
    QVERIFY(d->dropOverlay()->isHidden());
    // The same event object serves again; its accepted flag was checked the first time and is not
    // read from here on.
    QCoreApplication::sendEvent(d, &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d, &drop);
    QVERIFY(d->contentWidget()->isVisible());
    QVERIFY(d->dropOverlay()->isHidden());

    // One custom scan of exactly the local paths, taken also while the drop
    // zone says that the scanner is not available.
    QVERIFY(!d->dropIndicator()->isScannerAvailable());
    // The drag that was left has to send nothing, so the single signal belongs to the drop.
    QCOMPARE(received.count(), 1);
    const auto task = received.at(0).at(0).value<QSharedPointer<ScanTask>>();
    QVERIFY(task);
    QCOMPARE(task->type, ScanTask::CustomScan);
    QVERIFY(!task->scanBoot);
    QVERIFY(!task->scanProcesses);
    QStringList got;
    // The task holds its paths as byte strings in the local 8-bit encoding, so they are converted
    // back before the comparison with the expected QStrings.
    for (const File& file : task->objects)
        got << QString::fromLocal8Bit(file.path.c_str());
    // Compares the order as well as the contents: the paths have to follow the order of the
    // dragged addresses.
    QCOMPARE(got, paths);
}

void tst_DeskWidget::tileClicksAreForwarded()
{
    DeskWidget* d = desk();
    QVERIFY(!d->scannerTile()->isEnabledTo(d));
    QSignalSpy scanner(d, &DeskWidget::scannerButtonClicked);
    QSignalSpy corvel(d, &DeskWidget::corvelButtonClicked);
    QSignalSpy gate(d, &DeskWidget::gatedButtonClicked);
    QSignalSpy update(d, &DeskWidget::updaterButtonClicked);
    QSignalSpy zone(d, &DeskWidget::dropIndicatorClicked);
    // Disabled until the daemon is reached.
    d->scannerTile()->click();
    QCOMPARE(scanner.count(), 0);
    connectWindow();
    d->scannerTile()->click();
    d->updateTile()->click();
    d->showCorvelState(0);
    d->corvelTile()->click();
    d->showGatedState(0);
    d->gateTile()->click();
    // The drop zone's own signal is emitted directly; what is tested is the desk passing it on,
    // not the mouse handling.
    emit d->dropIndicator()->clicked();
    // One and not two: the click on the disabled tile was dropped, not kept for later. With a spy
    // for each signal, a tile wired to the wrong one shows up as a count of 0 or 2.
    QCOMPARE(scanner.count(), 1);
    QCOMPARE(update.count(), 1);
    QCOMPARE(corvel.count(), 1);
    QCOMPARE(gate.count(), 1);
    QCOMPARE(zone.count(), 1);
}

QTEST_MAIN(tst_DeskWidget)
#include "tst_deskwidget.moc"
