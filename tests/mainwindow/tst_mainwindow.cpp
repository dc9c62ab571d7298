// The main window against the configuration-daemon stand-in over a real
// local socket: the start command and the connection states, the title,
// the help menu, the settings window, second-instance messages, the scans
// button, closing, and the window's geometry.
#include "components/corvelmodel.h"
#include "components/cxmodel.h"
#include "components/gatedmodel.h"
#include "components/pages/corvelguardwidget.h"
#include "components/pages/gatedwidget.h"
#include "components/pages/monitorpage.h"
#include "components/pages/updaterwidget.h"
#include "components/updatermodel.h"
#include "core/boundedwait.h"
#include "core/productnamemanager.h"
#include "core/startmessage.h"
#include "ipc/inventory/installedappsmodel.h"
#include "mainwindow/aboutdialog.h"
#include "mainwindow/deskwidget.h"
#include "mainwindow/mainwindowtoolbar.h"
#include "mainwindow/mainwindowtoolbutton.h"
#include "mainwindow/mainwindowwidget.h"
#include "scan/model/scanmodelmanager.h"
#include "scan/pages/multiscanwidget.h"
#include "scan/pages/scaninfowidget.h"
#include "scan/pages/scanwidget.h"
#include "scan/scanobjectsmodel.h"
#include "scan/schedulemodel.h"
#include "settings/toolstabwidget.h"
#include "settings/toolswidget.h"
#include "tests/mainwindow/windowfixture.h"
#include "tests/support/expectnothing.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/imagecompare.h"
#include "tests/support/logcapture.h"
#include "tests/support/stalelock.h"
#include "tests/support/subprocess.h"
#include "tests/support/themefixture.h"
#include "tests/support/urlrecorder.h"
#include "tests/threats/threatfixture.h"
#include "threats/model/threatsmodel.h"
#include "threats/pages/detectedthreatswidget.h"
#include "ui/button.h"
#include "ui/colormanager.h"
#include "ui/controlbutton.h"
#include "ui/dropindicator.h"
#include "ui/scanbutton.h"
#include "ui/thememodel.h"

#include "linux_gui_ipc.pb.h"

#include <google/protobuf/text_format.h>

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QMovie>
#include <QNetworkProxy>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <memory>

using orvtest::Program;
using Tool = MainWindowTool::Tool;

namespace {

const QString kMessageLine = QStringLiteral("Orvane for Linux -> Message");

GuiApplicationMessage appNotification()
{
    GuiApplicationMessage message;
    message.set_tag(GuiApplicationMessage::APP_NOTIFICATION);
    message.set_msg("Orvane for Linux is already running");
    return message;
}

GuiApplicationMessage pathsRequest(const QList<QByteArray>& paths)
{
    GuiApplicationMessage message;
    message.set_tag(GuiApplicationMessage::START_SCAN_REQUEST);
    message.set_type(GuiApplicationMessage::USER);
    for (const QByteArray& path : paths)
        message.add_path(path.toStdString());
    return message;
}

int messagesCarriedOut(const orvtest::LogCapture& log)
{
    int count = 0;
    for (const orvtest::LogEntry& entry : log.entries()) {
        if (entry.text.startsWith(kMessageLine))
            ++count;
    }
    return count;
}

// Tools whose button is enabled, in bar order.
QStringList enabledTools(MainWindow* window)
{
    QStringList out;
    const QMetaEnum tools = QMetaEnum::fromType<Tool>();
    for (const Tool tool : window->navigation()->toolBar()->tools()) {
        MainWindowToolButton* button = window->navigation()->button(tool);
        if (button && button->isEnabled())
            out << QString::fromLatin1(tools.valueToKey(tool));
    }
    return out;
}

// Answers the next modal box with a function of the box.
void answerNextBox(std::function<void(QMessageBox*)> answer)
{
    QTimer::singleShot(0, [answer] {
        QMessageBox* box = nullptr;
        const bool shown = QTest::qWaitFor([&box] {
            box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box && box->isVisible();
        });
        QVERIFY(shown);
        QVERIFY(box);
        answer(box);
    });
}

// True while the window has a fit to its content pending: its one timer of
// its own, started when the set of components changes.
bool fitPending(MainWindow* window)
{
    const auto timers = window->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    return std::any_of(timers.begin(), timers.end(), [](const QTimer* timer) { return timer->isActive(); });
}

// Holds the layout requests of one widget for a while, as a busy machine
// may: the content's new size reaches the window only after that. Sees them
// before the widget's layout does (an application-wide filter).
class LayoutRequestHold : public QObject
{
public:
    LayoutRequestHold(QWidget* target, int ms)
        : m_target(target)
    {
        m_release.setSingleShot(true);
        m_release.setInterval(ms);
        connect(&m_release, &QTimer::timeout, this, [this] {
            m_passing = true;
            QCoreApplication::postEvent(m_target, new QEvent(QEvent::LayoutRequest));
        });
        qApp->installEventFilter(this);
    }
    ~LayoutRequestHold() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_target || event->type() != QEvent::LayoutRequest)
            return false;
        if (m_passing) {
            m_passing = false;
            return false;
        }
        if (!m_release.isActive())
            m_release.start();
        return true;
    }

private:
    QWidget* m_target;
    QTimer m_release;
    bool m_passing = false;
};

QPalette highContrastDesktop()
{
    QPalette desktop = QGuiApplication::palette();
    desktop.setColor(QPalette::Window, Qt::white);
    desktop.setColor(QPalette::WindowText, Qt::black);
    return desktop;
}

} // namespace

class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void startWithoutDaemonThenDaemonComesAndGoes();
    void startWithDaemon();
    void secondInstanceMessages_data();
    void secondInstanceMessages();
    void unreadableMessageOnlyRaises();
    void title_data();
    void title();
    void scansButton_data();
    void scansButton();
    void helpMenu();
    void barButtonsAreNamed_data();
    void barButtonsAreNamed();
    void settingsWindow();

    void closingWithoutPendingWork();
    void closeConfirmation_data();
    void closeConfirmation();
    void threatsPageAndClosing();
    void settingsOnAFullDisk();
    void closingWithAStoppedLockHolder();
    void scansPage();

    void restoredGeometry_data();
    void restoredGeometry();
    void geometryRoundTrip();
    void minimumHeightFollowsTheHomePage_data();
    void minimumHeightFollowsTheHomePage();
    void componentTilesOpenTransientPages();
    void scannerPage();
    void monitorsThroughTheStandin_data();
    void monitorsThroughTheStandin();
    void updateThroughTheStandin();
    void centralProtectionThroughTheStandin();

    void screenshots();
};

void tst_MainWindow::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("11.1.17.2602261603"));
}

void tst_MainWindow::init()
{
    orvtest::clearWindowSettings();
    // A window closed before began the end's budget, which this process
    // outlives.
    orv::EndBudget::resetForTests();
}

void tst_MainWindow::startWithoutDaemonThenDaemonComesAndGoes()
{
    orvtest::LogCapture log(QStringLiteral("IPC.debug=true"));
    Program program(Program::Away);
    MainWindow* window = program.window.get();
    QSignalSpy disconnected(program.connections(), &ConnectionManager::configDDisconnected);
    QVERIFY(!window->isVisible());
    window->start(appNotification());
    // Hidden until the first outcome of the connection, here the refused
    // first attempt.
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(messagesCarriedOut(log), 1);

    // Disconnected: the home page, everything but help disabled.
    const QString name = program.inventory->productNameManager()->productName();
    QCOMPARE(window->windowTitle(), name);
    QVERIFY(!window->isConfigDaemonConnected());
    QCOMPARE(window->navigation()->currentTool(), MainWindowTool::DESK);
    QCOMPARE(enabledTools(window), QStringList{"HELP"});
    QVERIFY(!window->deskPage()->isEnabled());
    for (QAction* action : window->helpActions())
        QVERIFY(action->isEnabled());

    // Failed attempts repeat; the start command does not.
    QTRY_VERIFY(disconnected.count() >= 3);
    QCOMPARE(messagesCarriedOut(log), 1);

    // The daemon comes up: everything is enabled (the quarantine page with
    // the file-check component), the title refreshed.
    QVERIFY(program.listen());
    QVERIFY(program.waitConnected());
    QTRY_VERIFY(window->isConfigDaemonConnected());
    QTRY_COMPARE(enabledTools(window), (QStringList{"DESK", "QUARANTINE", "SETTINGS", "HELP"}));
    QVERIFY(window->deskPage()->isEnabled());
    QCOMPARE(window->windowTitle(), name);
    QCOMPARE(messagesCarriedOut(log), 1);

    // The About dialog, the settings window and any other window are open
    // when the daemon goes.
    window->onAboutAction();
    QTRY_VERIFY(window->aboutDialog()->isVisible());
    window->onSettingsAction();
    QTRY_VERIFY(window->settingsWindow()->isVisible());
    QWidget other;
    other.show();
    QTRY_VERIFY(other.isVisible());

    program.dropDaemon();
    QTRY_VERIFY(!window->isConfigDaemonConnected());
    QVERIFY(!window->aboutDialog()->isVisible());
    QVERIFY(!window->settingsWindow()->isVisible());
    QVERIFY(!other.isVisible());
    QVERIFY(window->isVisible());
    QCOMPARE(window->navigation()->currentTool(), MainWindowTool::DESK);
    QCOMPARE(enabledTools(window), QStringList{"HELP"});
    for (QAction* action : window->helpActions())
        QVERIFY(action->isEnabled());

    // And comes back.
    QVERIFY(program.listen());
    QTRY_VERIFY(window->isConfigDaemonConnected());
    QTRY_COMPARE(enabledTools(window), (QStringList{"DESK", "QUARANTINE", "SETTINGS", "HELP"}));
    QCOMPARE(messagesCarriedOut(log), 1);
}

void tst_MainWindow::startWithDaemon()
{
    orvtest::LogCapture log(QStringLiteral("IPC.debug=true"));
    Program program;
    MainWindow* window = program.window.get();
    QSignalSpy disconnected(program.connections(), &ConnectionManager::configDDisconnected);
    window->start(appNotification());
    QTRY_VERIFY(window->isVisible());
    QVERIFY(window->isConfigDaemonConnected());
    QTRY_COMPARE(enabledTools(window), (QStringList{"DESK", "QUARANTINE", "SETTINGS", "HELP"}));
    QCOMPARE(disconnected.count(), 0);
    QCOMPARE(messagesCarriedOut(log), 1);
    // The program announced itself to the daemon once.
    QTRY_COMPARE(program.configd.requestCount(QStringLiteral("MY_APPINFO_NOTIFICATION")), 1);
}

void tst_MainWindow::secondInstanceMessages_data()
{
    QTest::addColumn<QByteArray>("wire");

    QTest::newRow("show the window") << QByteArray::fromStdString(appNotification().SerializeAsString());
    GuiApplicationMessage full;
    full.set_tag(GuiApplicationMessage::START_SCAN_REQUEST);
    full.set_type(GuiApplicationMessage::FULL);
    QTest::newRow("full scan") << QByteArray::fromStdString(full.SerializeAsString());
    // Over 200 bytes, beyond ASCII and with markup: the bytes travel as they are.
    const QByteArray longPath = "/home/user/" + QByteArray(190, 'd') + "/<b>x</b> \xd0\xb4\xd0\xb0 \xf0\x9f\x94\x8d.txt";
    QTest::newRow("paths") << QByteArray::fromStdString(pathsRequest({longPath, "/tmp/a b"}).SerializeAsString());
}

void tst_MainWindow::secondInstanceMessages()
{
    QFETCH(QByteArray, wire);
    GuiApplicationMessage sent;
    QVERIFY(sent.ParseFromArray(wire.constData(), wire.size()));

    Program program;
    program.window->start(appNotification());
    QTRY_VERIFY(program.window->isVisible());

    orvtest::LogCapture log(QStringLiteral("IPC.debug=true"));
    program.window->onMessageReceived(orv::encodeStartMessage(sent));
    QCOMPARE(messagesCarriedOut(log), 1);
    // The dump is the message itself.
    QString dump;
    for (const orvtest::LogEntry& entry : log.entries()) {
        if (entry.text.startsWith(kMessageLine))
            dump = entry.text.mid(kMessageLine.size() + 1);
    }
    GuiApplicationMessage carried;
    QVERIFY(google::protobuf::TextFormat::ParseFromString(dump.toStdString(), &carried));
    QCOMPARE(carried.SerializeAsString(), sent.SerializeAsString());
}

void tst_MainWindow::unreadableMessageOnlyRaises()
{
    Program program;
    MainWindow* window = program.window.get();
    window->start(appNotification());
    QTRY_VERIFY(window->isVisible());
    window->setWindowState(window->windowState() | Qt::WindowMinimized);

    orvtest::LogCapture log(QStringLiteral("IPC.debug=true"));
    // The raw wire bytes of a scan request (not their base64 form), and text
    // that is no message at all.
    const GuiApplicationMessage scan = pathsRequest({"/tmp"});
    window->onMessageReceived(QString::fromLatin1(QByteArray::fromStdString(scan.SerializeAsString())));
    window->onMessageReceived(QStringLiteral("not a message"));
    window->onMessageReceived(QString());
    QCOMPARE(messagesCarriedOut(log), 0);
    QVERIFY(log.contains(QStringLiteral("unreadable message")));
    QVERIFY(!(window->windowState() & Qt::WindowMinimized));
}

void tst_MainWindow::title_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("title");
    QTest::newRow("none") << 0 << "Orvane for Linux";
    QTest::newRow("accepted by a server") << 1 << "Orvane for Linux - central protection mode";
    QTest::newRow("connecting") << 2 << "Orvane for Linux - central protection mode";
    QTest::newRow("pending") << 3 << "Orvane for Linux - central protection mode";
    QTest::newRow("error") << 4 << "Orvane for Linux";
}

void tst_MainWindow::title()
{
    QFETCH(int, state);
    QFETCH(QString, title);
    QCOMPARE(MainWindow::titleFor(QStringLiteral("Orvane for Linux"), CentralProtectionState(state)), title);
}

void tst_MainWindow::scansButton_data()
{
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QString>("image");
    QTest::addColumn<bool>("animated");

    QTest::newRow("new: ready, not blank") << QList<int>{} << "i22_ready.png" << false;
    QTest::newRow("running") << QList<int>{0} << "i22_ready.png" << true;
    QTest::newRow("threats") << QList<int>{0, 1} << "i22_threat.png" << false;
    QTest::newRow("failed") << QList<int>{0, 2} << "i22_warning.png" << false;
    QTest::newRow("done") << QList<int>{1, 3} << "i22_ready.png" << false;
    QTest::newRow("unknown state keeps the image") << QList<int>{2, 9} << "i22_warning.png" << false;
}

void tst_MainWindow::scansButton()
{
    QFETCH(QList<int>, states);
    QFETCH(QString, image);
    QFETCH(bool, animated);

    Program program;
    MainWindowToolButton* button =
        program.window->navigation()->addTool(MainWindowTool::SCANNING, new QWidget);
    MainWindow::prepareScanningButton(button);
    for (const int state : states)
        MainWindow::showScanState(button, ScanState(state));
    QCOMPARE(button->inactiveImageFile(), image);
    QCOMPARE(button->activeImageFile(), image);
    QVERIFY(!button->inactiveImage().isNull());
    QCOMPARE(bool(button->movie()), animated);
    // Something is drawn on the button besides its background.
    const QImage painted = orvtest::paintedImage(button);
    const QColor background = customPalette(button)->colors().value(19);
    ORV_VERIFY_OP(orvtest::countColor(painted, background, painted.rect(), 0), <, 40 * 40 - 20);
}

void tst_MainWindow::helpMenu()
{
    Program program;
    MainWindow* window = program.window.get();
    MainWindowToolButton* help = window->navigation()->button(MainWindowTool::HELP);
    QVERIFY(help->menu());
    QCOMPARE(help->popupMode(), QToolButton::InstantPopup);
    QVERIFY(!help->isCheckable());
    QStringList texts;
    for (QAction* action : help->menu()->actions())
        texts << action->text();
    QCOMPARE(texts, (QStringList{"Help", "Forum", "Technical support", "About"}));

    // The About entry opens the dialog; it stays one dialog.
    AboutDialog* about = window->aboutDialog();
    help->menu()->actions().last()->trigger();
    QTRY_VERIFY(about->isVisible());
    about->hide();
    window->onAboutAction();
    QTRY_VERIFY(about->isVisible());
    QCOMPARE(window->aboutDialog(), about);
    QCOMPARE(window->findChildren<AboutDialog*>().size(), 1);

    // Help opens the page of the tool on show. No local pages here, so the
    // online page follows the probe, which the proxy refuses at once and the
    // recorder takes instead of a browser.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), 1));
    const auto noProxy = qScopeGuard([] { QNetworkProxy::setApplicationProxy(QNetworkProxy::DefaultProxy); });
    orvtest::UrlRecorder recorder;
    orvtest::LogCapture log(QStringLiteral("HELP.debug=true"));
    help->menu()->actions().first()->trigger();
    QVERIFY(log.contains(QStringLiteral("Open help: ov_8_gui_controldesk")));
    QTRY_COMPARE(recorder.urls.size(), 1);
    QCOMPARE(recorder.urls.first().scheme(), QStringLiteral("https"));
}

// Each button of the bar says which page it shows: to a screen reader (its
// accessible name) and as its tool tip.
void tst_MainWindow::barButtonsAreNamed_data()
{
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<QString>("name");
    QTest::newRow("home") << MainWindowTool::DESK << "Home";
    QTest::newRow("quarantine") << MainWindowTool::QUARANTINE << "Quarantine";
    QTest::newRow("scanner") << MainWindowTool::SCANNER << "Scanner";
    QTest::newRow("file monitor") << MainWindowTool::CORVEL << "Corvel Guard";
    QTest::newRow("web monitor") << MainWindowTool::GATED << "Corvel Gate";
    QTest::newRow("threats") << MainWindowTool::THREAT << "Threat List";
    QTest::newRow("update") << MainWindowTool::UPDATER << "Update";
    QTest::newRow("settings") << MainWindowTool::SETTINGS << "Settings";
    QTest::newRow("help") << MainWindowTool::HELP << "Help";
}

void tst_MainWindow::barButtonsAreNamed()
{
    QFETCH(Tool, tool);
    QFETCH(QString, name);
    Program program;
    MainWindow* window = program.window.get();
    window->start(appNotification());
    QVERIFY(program.waitConnected());
    switch (tool) {
    case MainWindowTool::SCANNER:
        window->openScanner();
        break;
    case MainWindowTool::CORVEL:
        window->openCorvelGuard();
        break;
    case MainWindowTool::GATED:
        window->openGate();
        break;
    case MainWindowTool::THREAT:
        window->openThreats();
        break;
    case MainWindowTool::UPDATER:
        window->openUpdater();
        break;
    default:
        break;
    }
    MainWindowToolButton* button = window->navigation()->button(tool);
    QVERIFY(button);
    QCOMPARE(button->accessibleName(), name);
    QCOMPARE(button->toolTip(), name);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void tst_MainWindow::settingsWindow()
{
    Program program;
    MainWindow* window = program.window.get();
    window->start(appNotification());
    QTRY_VERIFY(window->isConfigDaemonConnected());
    // The stand-in's desktop installation: all but the cloud component.
    QTRY_VERIFY(program.inventory->installedAppsModel()->isGatedInstalled());
    QVERIFY(!window->settingsWindow());

    // Made on the first Settings action, on the window, with the tabs of the
    // components the daemon reports.
    window->navigation()->button(MainWindowTool::SETTINGS)->click();
    ToolsWidget* tools = window->settingsWindow();
    QVERIFY(tools);
    QCOMPARE(tools->parentWidget(), window);
    QTRY_VERIFY(tools->isVisible());
    QTRY_VERIFY(tools->tabWidget()->tabBar()->hasFocus());
    QCOMPARE(tools->tabWidget()->tabKinds(),
             (QVector<ToolsTab::Tab>{ToolsTab::MAIN, ToolsTab::SCANNER, ToolsTab::GUARD, ToolsTab::GATE,
                                     ToolsTab::EXCLUSIONS, ToolsTab::SCHEDULER, ToolsTab::NETWORK, ToolsTab::MODE}));

    // Closing only hides it; the next action shows the same window on the
    // same page.
    tools->tabWidget()->setCurrentIndex(tools->tabWidget()->count() - 1);
    const ToolsTab::Tab page = tools->tabWidget()->currentTab();
    tools->close();
    QVERIFY(!tools->isVisible());
    window->onSettingsAction();
    QTRY_VERIFY(tools->isVisible());
    QCOMPARE(window->settingsWindow(), tools);
    QCOMPARE(window->findChildren<ToolsWidget*>().size(), 1);
    QCOMPARE(tools->tabWidget()->currentTab(), page);

    // Losing the daemon hides it with every other window of the program.
    program.dropDaemon();
    QTRY_VERIFY(!window->isConfigDaemonConnected());
    QVERIFY(!tools->isVisible());
}

void tst_MainWindow::closingWithoutPendingWork()
{
    Program program;
    // A reachable file-check daemon: no retries that re-fit the window.
    QVERIFY(program.serveFileCheck());
    MainWindow* window = program.window.get();
    window->start(appNotification());
    QTRY_VERIFY(window->isVisible());
    QTRY_VERIFY(program.connections()->isFileCheckConnected());
    // Settled before the user's resize: the content in, the window fitted.
    QTRY_VERIFY(window->deskPage()->dropIndicator()->isScannerAvailable());
    QTRY_VERIFY(!fitPending(window));
    QTRY_COMPARE(window->height(), window->minimumSizeHint().height());
    window->resize(window->width() + 30, window->height() + 40);
    QTRY_VERIFY(!window->isMinimumHeight());
    QSignalSpy closing(window, &MainWindow::closeApplication);
    QPointer<AboutDialog> about = window->aboutDialog();
    // The end begins with the close, the window already gone from the
    // screen: before the close's own write, and before the end's waits.
    QList<bool> atTheEnd;
    connect(window, &MainWindow::closeApplication, this, [&] {
        atTheEnd = {window->isVisible(), orv::EndBudget::hasBegun()};
    });

    // No question: the window closes at once.
    QVERIFY(window->close());
    QCOMPARE(closing.count(), 1);
    QCOMPARE(atTheEnd, (QList<bool>{false, true}));
    QTRY_VERIFY(about.isNull());
    Settings settings;
    QCOMPARE(settings.value(Settings::WindowGeometry, Settings::General).toRect(), window->normalGeometry());
    QCOMPARE(settings.value(Settings::WindowMinimumHeight, Settings::General).toBool(), false);
    QCOMPARE(settings.value(Settings::WindowMaximized, Settings::General).toUInt(), 0u);
}

void tst_MainWindow::closeConfirmation_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("exit");
    QTest::newRow("exit the program") << "exit" << true;
    QTest::newRow("no") << "no" << false;
    QTest::newRow("escape") << "escape" << false;
    QTest::newRow("closed") << "close" << false;
    QTest::newRow("return takes the default") << "return" << false;
}

void tst_MainWindow::closeConfirmation()
{
    QFETCH(QString, answer);
    QFETCH(bool, exit);

    Program program;
    MainWindow* window = program.window.get();
    window->start(appNotification());
    QTRY_VERIFY(window->isVisible());

    QString title, text, informative, exitText, keepText;
    bool iconsCleared = false, noIsDefault = false;
    answerNextBox([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        informative = box->informativeText();
        QAbstractButton* exitButton = box->button(QMessageBox::Ok);
        QAbstractButton* keepButton = box->button(QMessageBox::Cancel);
        exitText = exitButton->text();
        keepText = keepButton->text();
        iconsCleared = exitButton->icon().isNull() && keepButton->icon().isNull();
        noIsDefault = box->defaultButton() == keepButton;
        if (answer == QLatin1String("exit"))
            exitButton->click();
        else if (answer == QLatin1String("no"))
            keepButton->click();
        else if (answer == QLatin1String("escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (answer == QLatin1String("return"))
            QTest::keyClick(box, Qt::Key_Return);
        else
            box->close();
    });
    QCOMPARE(window->confirmClose(QStringLiteral("All the active scan tasks will be terminated.")), exit);
    QCOMPARE(title, program.inventory->productNameManager()->productName());
    QCOMPARE(text, QStringLiteral("All the active scan tasks will be terminated."));
    QCOMPARE(informative, QStringLiteral("Are you sure you want to exit?"));
    QCOMPARE(exitText, QStringLiteral("Exit the program"));
    QCOMPARE(keepText, QStringLiteral("No"));
    QVERIFY(iconsCleared);
    QVERIFY(noIsDefault);
}

// The disk fills up (a file-size limit here) while the window runs: a
// setting that cannot be written is said to the user once, with its cause.
void tst_MainWindow::settingsOnAFullDisk()
{
    Program program;
    MainWindow* window = program.window.get();
    window->start(appNotification());
    QTRY_VERIFY(window->isVisible());
    Settings* settings = program.inventory->settings();

    {
        const orvtest::FileSizeLimit full(1024);
        settings->setValue(QStringLiteral("proxy.example.org"), Settings::Host, Settings::Proxy);
        settings->setValue(8080, Settings::Port, Settings::Proxy);
    }

    QString text;
    answerNextBox([&](QMessageBox* box) {
        text = box->text();
        box->accept();
    });
    QTRY_VERIFY(!text.isEmpty());
    // The cause it met: the file-size limit, which is no full disk.
    QVERIFY2(text.contains(settings->fileName()) && text.contains(qt_error_string(EFBIG))
                 && !text.contains(QStringLiteral("disk")),
             qPrintable(text));
    QVERIFY(orvtest::expectNothingFor(300, [] { return QApplication::activeModalWidget() != nullptr; }));
}

// Another program stopped under the settings' lock in its start (a
// debugger, SIGSTOP, a frozen session): closing the window, which writes
// its values one by one, waits for it once, and a later write not at all.
void tst_MainWindow::closingWithAStoppedLockHolder()
{
    Program program;
    MainWindow* window = program.window.get();
    window->start(appNotification());
    QTRY_VERIFY(window->isVisible());
    QProcess holder;
    holder.setProcessChannelMode(QProcess::ForwardedChannels);
    holder.start(orvtest::programPath(QStringLiteral("orv-settingsholder")),
                 {QCoreApplication::organizationName(), QCoreApplication::applicationVersion(), "General", "PlaySound",
                  "false", "--stop-at-start"});
    const auto ended = qScopeGuard([&holder] {
        orvtest::sendSignal(holder, SIGCONT);
        orvtest::endProcess(holder);
    });
    QTRY_COMPARE_WITH_TIMEOUT(orvtest::processState(holder.processId()), 'T', orvtest::programStartMs());

    orvtest::LogCapture log;
    QVERIFY(window->close());
    const int passedAtClose = log.joined().count(QStringLiteral("which a wait has run out on before"));
    Settings* settings = program.inventory->settings();
    settings->setValue(false, Settings::PlaySound, Settings::General);
    QVERIFY(settings->isWritten());
    // One wait, of its 2 s, against one for each of the window's values (the
    // wait itself is timed, not the closing work around it, which a loaded
    // machine stretches); the later write passes the holder without one.
    QVERIFY2(log.joined().count(QStringLiteral("still held")) == 1, qPrintable(log.joined()));
    const qint64 waitedMs = orvtest::lockWaitMs(log.joined());
    QVERIFY2(waitedMs >= 1900 && waitedMs < 5000, qPrintable(log.joined()));
    QVERIFY2(log.joined().count(QStringLiteral("which a wait has run out on before")) > passedAtClose,
             qPrintable(log.joined()));
}

void tst_MainWindow::threatsPageAndClosing()
{
    Program program;
    QVERIFY(program.serveFileCheck());
    MainWindow* window = program.window.get();
    window->start(appNotification());
    QTRY_VERIFY(window->isVisible());
    QTRY_VERIFY(program.connections()->isFileCheckConnected());
    QVERIFY(!window->navigation()->hasTool(MainWindowTool::THREAT));

    // The first threats open the list, with the count on its button.
    orvtest::ThreatFixture db;
    const auto first = db.detect(orvtest::Report("/data/one").virus(ov::SE_KNOWN_VIRUS, "V.1"));
    db.detect(orvtest::Report("/data/two").virus(ov::SE_ADWARE, "Ad.2"));
    ThreatsModel* threats = program.inventory->threatsModel();
    threats->onThreatsSubscribed(db.path().toStdString(), db.maxHistoryId());
    QTRY_COMPARE(window->navigation()->currentTool(), MainWindowTool::THREAT);
    QVERIFY(qobject_cast<DetectedThreatsWidget*>(window->navigation()->page(MainWindowTool::THREAT)));
    MainWindowToolButton* button = window->navigation()->button(MainWindowTool::THREAT);
    QTRY_COMPARE(button->badgeText(), QStringLiteral("2"));
    threats->onThreatsNotification(db.event(first.threatId, orv::ThreatEvent::Cured, true));
    QTRY_COMPARE(button->badgeText(), QStringLiteral("1"));

    // Closing with a threat left asks first; "No" keeps the window on the
    // list.
    window->showTool(MainWindowTool::DESK);
    QSignalSpy closing(window, &MainWindow::closeApplication);
    QString asked;
    answerNextBox([&asked](QMessageBox* box) {
        asked = box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    QVERIFY(!window->close());
    QCOMPARE(asked, QStringLiteral("Some of the threats are not neutralized."));
    QCOMPARE(closing.count(), 0);
    QCOMPARE(window->navigation()->currentTool(), MainWindowTool::THREAT);

    answerNextBox([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
    QVERIFY(window->close());
    QCOMPARE(closing.count(), 1);
}

void tst_MainWindow::scansPage()
{
    Program program;
    MainWindow* window = program.window.get();
    window->start(appNotification());
    QTRY_VERIFY(window->isVisible());
    ScanModelManager* scans = program.inventory->scanModelManager();
    QVERIFY(!window->navigation()->hasTool(MainWindowTool::SCANNING));

    // Each new scan shows the page, made at the first, with its card on top.
    const auto first = ScanningModelPtr::create(7);
    const auto second = ScanningModelPtr::create(8);
    emit scans->newScan(first);
    QCOMPARE(window->navigation()->currentTool(), MainWindowTool::SCANNING);
    auto* page = qobject_cast<MultiScanWidget*>(window->navigation()->page(MainWindowTool::SCANNING));
    QVERIFY(page);
    window->showTool(MainWindowTool::DESK);
    emit scans->newScan(second);
    QCOMPARE(window->navigation()->currentTool(), MainWindowTool::SCANNING);
    QCOMPARE(window->navigation()->page(MainWindowTool::SCANNING), page);
    QCOMPARE(page->cards(), (QList<ScanInfoWidget*>{page->card(8), page->card(7)}));

    // The button follows the state of all scans.
    MainWindowToolButton* button = window->navigation()->button(MainWindowTool::SCANNING);
    emit scans->stateChanged(ScanState::ThreatsFound);
    QCOMPARE(button->inactiveImageFile(), QStringLiteral("i22_threat.png"));

    // A renamed task keeps its card; the card's Details shows the threats.
    emit scans->scanIdChanged(8, 4294967295);
    QVERIFY(page->card(4294967295));
    emit page->card(7)->goToThreats();
    QCOMPARE(window->navigation()->currentTool(), MainWindowTool::THREAT);

    // The last card closed takes the page away.
    page->onScanClosed(7);
    QVERIFY(window->navigation()->hasTool(MainWindowTool::SCANNING));
    page->onScanClosed(4294967295);
    QVERIFY(!window->navigation()->hasTool(MainWindowTool::SCANNING));
}

void tst_MainWindow::restoredGeometry_data()
{
    QTest::addColumn<QVariant>("rect");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QRect>("expected");

    // The offscreen desktop: one screen whose available area is at (0, 0).
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(area.topLeft() == QPoint(0, 0));
    const int w = 500, h = 400;
    QTest::newRow("inside") << QVariant(QRect(50, 60, w, h)) << 0 << QRect(50, 60, w, h);
    QTest::newRow("unknown screen 3") << QVariant(QRect(50, 60, w, h)) << 3 << QRect(50, 60, w, h);
    QTest::newRow("no screen") << QVariant(QRect(50, 60, w, h)) << -1 << QRect(50, 60, w, h);
    QTest::newRow("left of the area") << QVariant(QRect(-30, 60, w, h)) << 0 << QRect(0, 60, w, h);
    QTest::newRow("right of the area") << QVariant(QRect(area.right() - 100, 60, w, h)) << 0
                                       << QRect(area.right() - w + 1, 60, w, h);
    QTest::newRow("below the area") << QVariant(QRect(50, area.bottom() - 10, w, h)) << 0
                                    << QRect(50, area.bottom() - h + 1, w, h);
    QTest::newRow("under the top margin") << QVariant(QRect(50, 5, w, h)) << 0 << QRect(50, 20, w, h);
    QTest::newRow("higher than the area: the top wins")
        << QVariant(QRect(50, 60, w, area.height() + 100)) << 0 << QRect(50, 20, w, area.height() + 100);
    QTest::newRow("wider than the area: the right edge wins")
        << QVariant(QRect(0, 60, area.width() + 200, h)) << 0 << QRect(-200, 60, area.width() + 200, h);
}

void tst_MainWindow::restoredGeometry()
{
    QFETCH(QVariant, rect);
    QFETCH(int, screen);
    QFETCH(QRect, expected);
    {
        Settings settings;
        settings.setValue(rect, Settings::WindowGeometry, Settings::General);
        settings.setValue(uint(screen), Settings::WindowScreenNumber, Settings::General);
        settings.setValue(false, Settings::WindowMinimumHeight, Settings::General);
    }
    Program program;
    QCOMPARE(program.window->geometry(), expected);
    QVERIFY(!program.window->isMaximized());
    QVERIFY(!program.window->isFullScreen());
}

void tst_MainWindow::geometryRoundTrip()
{
    {
        // First start: the minimum size, placed 20 pixels below the top.
        Program program;
        MainWindow* window = program.window.get();
        QCOMPARE(window->geometry().topLeft(), QPoint(0, 20));
        QVERIFY(window->isMinimumHeight());
        QVERIFY(!window->isMaximized());
        window->start(appNotification());
        QTRY_VERIFY(window->isVisible());
        // Wider than the dashboard with all its tiles needs.
        window->setGeometry(70, 80, 700, 450);
        QTRY_COMPARE(window->geometry(), QRect(70, 80, 700, 450));
        window->setWindowState(Qt::WindowMaximized);
        QVERIFY(window->close());
    }
    Program program;
    MainWindow* window = program.window.get();
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    QVERIFY(!(window->windowState() & Qt::WindowFullScreen));
    QVERIFY(!window->isMinimumHeight());
    // The stored rectangle is the one the window returns to.
    window->setWindowState(Qt::WindowNoState);
    QCOMPARE(window->geometry(), QRect(70, 80, 700, 450));
}

void tst_MainWindow::minimumHeightFollowsTheHomePage_data()
{
    // How long the home page's layout request is held when content goes:
    // longer than the fit's delay, the window must wait for it.
    QTest::addColumn<int>("layoutHeldMs");
    QTest::newRow("layout at once") << 0;
    QTest::newRow("layout held past the delay") << 200;
}

void tst_MainWindow::minimumHeightFollowsTheHomePage()
{
    QFETCH(int, layoutHeldMs);
    Program program(Program::Away);
    program.configd.setInstalledApps({});
    // A file-check daemon to reach once installed: then no retries that
    // announce changes.
    QVERIFY(program.serveFileCheck());
    QVERIFY(program.listen());
    MainWindow* window = program.window.get();
    window->start(appNotification());
    QTRY_VERIFY(window->isVisible());
    QVERIFY(program.waitConnected());
    QTRY_COMPARE(window->height(), window->minimumSizeHint().height());
    QVERIFY(window->isMinimumHeight());

    // A component appears: its tile joins the home page and the window keeps
    // fitting it.
    DeskWidget* desk = window->deskPage();
    QSignalSpy componentsChanged(desk, &DeskWidget::componentsSetChanged);
    program.configd.setInstalledApps({ov::APP_FILE_CHECK});
    QTRY_VERIFY(desk->scannerTile()->isVisible());
    QVERIFY(componentsChanged.count() >= 1);
    QTRY_VERIFY(program.connections()->isFileCheckConnected());
    QTRY_COMPARE(window->height(), window->minimumSizeHint().height());
    QVERIFY(window->isMinimumHeight());

    // More content comes and goes: the window grows with it and shrinks back
    // about 100 ms after the change is announced.
    auto* tall = new QWidget(desk);
    tall->setFixedHeight(60);
    desk->layout()->addWidget(tall);
    const int before = window->height();
    tall->show();
    emit desk->componentsSetChanged();
    QTRY_VERIFY(window->height() >= before + 60);
    QTRY_COMPARE(window->height(), window->minimumSizeHint().height());
    const int grown = window->height();
    {
        std::unique_ptr<LayoutRequestHold> hold;
        if (layoutHeldMs > 0)
            hold = std::make_unique<LayoutRequestHold>(desk, layoutHeldMs);
        tall->hide();
        emit desk->componentsSetChanged();
        QCOMPARE(window->height(), grown);
        QTRY_VERIFY(window->height() < grown);
    }
    QCOMPARE(window->height(), window->minimumSizeHint().height());
    QVERIFY(window->isMinimumHeight());

    // A window the user made taller keeps its height.
    tall->show();
    emit desk->componentsSetChanged();
    QTRY_COMPARE(window->height(), grown);
    QTRY_VERIFY(!fitPending(window));
    window->resize(window->width(), grown + 120);
    QTRY_VERIFY(!window->isMinimumHeight());
    tall->hide();
    emit desk->componentsSetChanged();
    QVERIFY(orvtest::expectNothingFor(300, [&] { return window->height() != grown + 120; }));
}

void tst_MainWindow::componentTilesOpenTransientPages()
{
    Program program;
    MainWindow* window = program.window.get();
    MainWindowWidget* navigation = window->navigation();
    window->start(appNotification());
    QVERIFY(program.waitConnected());
    DeskWidget* desk = window->deskPage();
    // The stand-in's report names the three components: their tiles show.
    QTRY_VERIFY(desk->corvelTile()->isVisibleTo(desk));
    QVERIFY(desk->gateTile()->isVisibleTo(desk));
    QVERIFY(desk->updateTile()->isVisibleTo(desk));

    // Each tile opens its page; showing another tool withdraws it, and the
    // next visit makes a new one.
    desk->corvelTile()->click();
    QCOMPARE(navigation->currentTool(), MainWindowTool::CORVEL);
    QPointer<QWidget> corvel = navigation->page(MainWindowTool::CORVEL);
    QVERIFY(qobject_cast<CorvelGuardWidget*>(corvel));
    window->showTool(MainWindowTool::DESK);
    QVERIFY(!navigation->hasTool(MainWindowTool::CORVEL));
    QTRY_VERIFY(!corvel);
    desk->corvelTile()->click();
    QVERIFY(qobject_cast<CorvelGuardWidget*>(navigation->page(MainWindowTool::CORVEL)));
    // At most one of them exists, the one shown.
    desk->gateTile()->click();
    QVERIFY(qobject_cast<GateDWidget*>(navigation->page(MainWindowTool::GATED)));
    QVERIFY(!navigation->hasTool(MainWindowTool::CORVEL));

    // Losing the daemon brings back the home page alone.
    desk->updateTile()->click();
    QVERIFY(qobject_cast<UpdaterWidget*>(navigation->page(MainWindowTool::UPDATER)));
    program.dropDaemon();
    QTRY_VERIFY(!window->isConfigDaemonConnected());
    QCOMPARE(navigation->currentTool(), MainWindowTool::DESK);
    for (const Tool tool : {MainWindowTool::CORVEL, MainWindowTool::GATED, MainWindowTool::UPDATER})
        QVERIFY(!navigation->hasTool(tool));
    QVERIFY(program.listen());
    QTRY_VERIFY(window->isConfigDaemonConnected());

    // A component that goes takes its tile and its page.
    desk->gateTile()->click();
    QVERIFY(navigation->hasTool(MainWindowTool::GATED));
    program.configd.setInstalledApps({ov::APP_FILE_CHECK, ov::APP_UPDATE, ov::APP_LINUX_CORVEL});
    QTRY_VERIFY(!navigation->hasTool(MainWindowTool::GATED));
    QVERIFY(!desk->gateTile()->isVisibleTo(desk));
    QVERIFY(desk->corvelTile()->isVisibleTo(desk));
}

// The scanner tile opens the scanner page, the drop zone its custom view; the
// page goes with the file-check daemon; a scheduled scan that finds the
// scanner away says so.
void tst_MainWindow::scannerPage()
{
    Program program;
    QVERIFY(program.serveFileCheck());
    MainWindow* window = program.window.get();
    MainWindowWidget* navigation = window->navigation();
    window->start(appNotification());
    QVERIFY(program.waitConnected());
    QTRY_VERIFY(program.connections()->isFileCheckConnected());
    DeskWidget* desk = window->deskPage();
    QTRY_VERIFY(desk->dropIndicator()->isEnabled());

    desk->scannerTile()->click();
    QCOMPARE(navigation->currentTool(), MainWindowTool::SCANNER);
    auto* scanner = qobject_cast<ScanWidget*>(navigation->page(MainWindowTool::SCANNER));
    QVERIFY(scanner);
    QCOMPARE(scanner->currentView(), ScanWidget::MainView);
    QVERIFY(scanner->expressButton()->isEnabled());
    window->showTool(MainWindowTool::DESK);

    emit desk->dropIndicator()->clicked();
    QCOMPARE(navigation->currentTool(), MainWindowTool::SCANNER);
    scanner = qobject_cast<ScanWidget*>(navigation->page(MainWindowTool::SCANNER));
    QVERIFY(scanner);
    QCOMPARE(scanner->currentView(), ScanWidget::CustomView);

    // The scanner's requests reach the daemon.
    scanner->objectsModel()->setData(scanner->objectsModel()->index(3), Qt::Checked, Qt::CheckStateRole);
    QTRY_VERIFY(!program.fcheck.received().isEmpty());
    program.fcheck.clearReceived();
    scanner->scanButton()->click();
    QTRY_VERIFY(!program.fcheck.received().isEmpty());

    // The daemon goes: so does the page (and the unanswered start fails,
    // which says so); a scheduled run then warns.
    QStringList boxes;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, [&boxes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->accept();
        }
    });
    closer.start();
    program.fcheck.stopListening();
    program.fcheck.closeClient();
    QTRY_VERIFY(!navigation->hasTool(MainWindowTool::SCANNER));
    ScheduleModel* schedule = program.inventory->scheduleModel();
    for (int day = 1; day <= 7; ++day)
        schedule->setDay(day, true);
    schedule->setTime(QTime(0, 0));
    schedule->setLastScan(QDateTime::currentDateTime().addDays(-2));
    schedule->checkSchedule();
    QTRY_VERIFY(boxes.contains(QStringLiteral("Cannot start the scheduled scan: Scanner is not available.")));
}

void tst_MainWindow::monitorsThroughTheStandin_data()
{
    QTest::addColumn<bool>("web");
    QTest::newRow("file monitor") << false;
    QTest::newRow("web monitor") << true;
}

void tst_MainWindow::monitorsThroughTheStandin()
{
    QFETCH(bool, web);
    Program program;
    program.configd.setMonitorStep(30);
    MainWindow* window = program.window.get();
    window->start(appNotification());
    QVERIFY(program.waitConnected());
    MonitorModel* model = web ? static_cast<MonitorModel*>(program.inventory->gateDModel())
                              : static_cast<MonitorModel*>(program.inventory->corvelModel());
    const QString start = web ? QStringLiteral("START_GATE_REQUEST") : QStringLiteral("START_CORVEL_REQUEST");
    const QString stop = web ? QStringLiteral("STOP_GATE_REQUEST") : QStringLiteral("STOP_CORVEL_REQUEST");
    DeskWidget* desk = window->deskPage();
    ControlButton* tile = web ? desk->gateTile() : desk->corvelTile();
    // The stand-in's monitors run from the start (their configurations say
    // so): the dashboard and the page show it.
    QTRY_COMPARE(model->state(), int(MonitorModel::Running));
    QCOMPARE(tile->statusText(), QStringLiteral("Running"));
    tile->click();
    auto* page = qobject_cast<MonitorPage*>(window->navigation()->page(web ? MainWindowTool::GATED
                                                                          : MainWindowTool::CORVEL));
    QVERIFY(page);
    // Stopping takes the administrator's token.
    QVERIFY(!page->disableButton()->isEnabled());
    program.connections()->onPrivilegesReceived(program.context.tokens().issue());
    QTRY_VERIFY(page->disableButton()->isEnabled());

    QList<int> states;
    connect(model, &MonitorModel::stateChanged, page, [&] { states << model->state(); });
    page->disableButton()->click();
    QTRY_COMPARE(model->state(), int(MonitorModel::Stopped));
    QCOMPARE(states.first(), int(MonitorModel::Stopping));
    QCOMPARE(program.configd.requestCount(stop), 1);
    QVERIFY(program.configd.requests(stop).constFirst().hasToken);
    QTRY_VERIFY(page->enableButton()->isVisible() && page->enableButton()->isEnabled());
    QCOMPARE(tile->statusText(), QStringLiteral("Not running"));

    // Starting does not.
    states.clear();
    program.connections()->onPrivilegesReceived(QByteArray());
    page->enableButton()->click();
    QTRY_COMPARE(model->state(), int(MonitorModel::Running));
    QCOMPARE(states.first(), int(MonitorModel::Starting));
    QCOMPARE(program.configd.requestCount(start), 1);
    QVERIFY(!program.configd.requests(start).constFirst().hasToken);
    QCOMPARE(tile->statusText(), QStringLiteral("Running"));
}

void tst_MainWindow::updateThroughTheStandin()
{
    Program program;
    program.configd.setUpdateStepInterval(40);
    MainWindow* window = program.window.get();
    window->start(appNotification());
    QVERIFY(program.waitConnected());
    UpdaterModel* model = program.inventory->updaterModel();
    QTRY_VERIFY(model->extendedState() != UpdaterModel::NoInformation);
    window->deskPage()->updateTile()->click();
    auto* page = qobject_cast<UpdaterWidget*>(window->navigation()->page(MainWindowTool::UPDATER));
    QVERIFY(page);

    // Started from the page, through its stages, then interrupted.
    QList<int> stages;
    connect(model, &UpdaterModel::stateChanged, page, [&] {
        if (model->extendedState() == UpdaterModel::Running && !stages.contains(model->stage()))
            stages << model->stage();
    });
    QTRY_VERIFY(page->actionButton()->isEnabled());
    page->actionButton()->click();
    QTRY_COMPARE(program.configd.requestCount(QStringLiteral("START_UPDATE_REQUEST")), 1);
    QTRY_VERIFY(stages.size() >= 2);
    QTRY_VERIFY(page->actionButton()->isEnabled());
    page->actionButton()->click();
    QTRY_COMPARE(program.configd.requestCount(QStringLiteral("STOP_UPDATE_REQUEST")), 1);
    QTRY_VERIFY(model->extendedState() != UpdaterModel::Running);
    QCOMPARE(int(model->errorCode()), int(ov::EC_INTERRUPTED_BY_USER));
    const QString basesBefore = window->aboutDialog()->basesText();
    QVERIFY(basesBefore != QStringLiteral("not available"));

    // Once more to the end: the tile, the page and the About dialog show the
    // bases' date.
    stages.clear();
    QTRY_VERIFY(page->actionButton()->isEnabled());
    page->actionButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(model->extendedState() == UpdaterModel::UpToDate, 10000);
    QVERIFY(std::is_sorted(stages.cbegin(), stages.cend()));
    QVERIFY(model->lastSuccessTime().isValid());
    QTRY_VERIFY(window->aboutDialog()->basesText() != basesBefore);
    QVERIFY(!window->deskPage()->updateTile()->statusText().isEmpty());
}

void tst_MainWindow::centralProtectionThroughTheStandin()
{
    Program program;
    QVERIFY(program.serveCxAgent());
    MainWindow* window = program.window.get();
    window->start(appNotification());
    QVERIFY(program.waitConnected());
    const QString name = program.inventory->productNameManager()->productName();
    QCOMPARE(window->windowTitle(), name);
    QCOMPARE(program.configd.requestCount(QStringLiteral("GET_CXAGENT_REQUEST")), 0);

    // Connecting puts the station under central protection: the title says
    // so, and the agent's link connects and subscribes.
    program.connections()->onPrivilegesReceived(program.context.tokens().issue());
    CXModel* cx = program.inventory->cxModel();
    QSignalSpy agentConnected(program.connections(), &ConnectionManager::cxAgentConnected);
    ov::CXConnection connection;
    connection.set_server("cx.example.org:2193");
    cx->connectToCx(connection);
    QTRY_COMPARE(int(cx->state()), int(CentralProtectionState::Accepted));
    QCOMPARE(window->windowTitle(), name + QStringLiteral(" - central protection mode"));
    QTRY_COMPARE(agentConnected.count(), 1);
    QTRY_COMPARE(program.cxagent.requestCount(QStringLiteral("SUBSCRIBE_TO_SHOW_NOTIFICATIONS")), 1);

    // Leaving it drops the agent's link.
    QSignalSpy agentLost(program.connections(), &ConnectionManager::cxAgentDisconnected);
    cx->disconnectFromCx();
    QTRY_COMPARE(int(cx->state()), int(CentralProtectionState::None));
    QCOMPARE(window->windowTitle(), name);
    QTRY_COMPARE(agentLost.count(), 1);
}

void tst_MainWindow::screenshots()
{
    Program program;
    // Every component, so that the dashboard shows all its tiles.
    program.configd.setInstalledApps({ov::APP_FILE_CHECK, ov::APP_UPDATE, ov::APP_SCAN_ENGINE, ov::APP_LINUX_CORVEL,
                                      ov::APP_GATED, ov::APP_LINUX_FIREWALL});
    QVERIFY(program.serveFileCheck());
    MainWindow* window = program.window.get();
    window->start(appNotification());
    QTRY_VERIFY(window->isVisible());
    QTRY_VERIFY(window->deskPage()->dropIndicator()->isScannerAvailable());
    QTRY_COMPARE(window->deskPage()->corvelTile()->statusText(), QStringLiteral("Running"));
    QTRY_COMPARE(window->deskPage()->gateTile()->statusText(), QStringLiteral("Running"));
    QTRY_COMPARE(window->height(), window->minimumSizeHint().height());
    // Every tile gets the width its state needs, and the window grows to
    // hold it (the window's own resize may come a moment later).
    for (ControlButton* tile : {window->deskPage()->corvelTile(), window->deskPage()->gateTile(),
                                window->deskPage()->updateTile()}) {
        QTRY_VERIFY(tile->width() >= tile->minimumSizeHint().width());
        QTRY_VERIFY(tile->mapTo(window, QPoint(tile->width(), 0)).x() <= window->width());
    }

    const QString dir = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    ColorManager* colors = program.inventory->themeModel()->colorManager();
    for (const bool contrast : {false, true}) {
        colors->onThemeChanged(contrast ? highContrastDesktop() : QGuiApplication::palette(), false);
        // Active again after the About dialog of the previous round, so that
        // the home button shows its focus frame.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_VERIFY(window->navigation()->toolBar()->button(MainWindowTool::DESK)->hasFocus());
        const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const CustomPalettePointer record = customPalette(window);
        QCOMPARE(record->name(), contrast ? QStringLiteral("Contrast") : QStringLiteral("Custom"));
        // The bar's spacer paints colour 19 of the record in use.
        const QWidget* bar = window->navigation()->toolBar();
        const QPoint inSpacer = bar->mapTo(window, QPoint(10, bar->height() / 2));
        QCOMPARE(orvtest::rgbAt(shot, inSpacer.x(), inSpacer.y()), record->colors().value(19));
        // The separator line right above the scanner tile stands out from the page.
        const QWidget* tile = window->deskPage()->scannerTile();
        const QPoint onLine = tile->mapTo(window, QPoint(tile->width() / 2, -1));
        const QColor page = record->palette().color(QPalette::Window);
        QCOMPARE(orvtest::rgbAt(shot, onLine.x(), onLine.y() - 3), page);
        ORV_VERIFY_OP(orvtest::rgbAt(shot, onLine.x(), onLine.y()), !=, page);
        // So does the focus frame of the checked home button, along its top.
        const QWidget* home = window->navigation()->toolBar()->button(MainWindowTool::DESK);
        QVERIFY(home->hasFocus());
        const QPoint corner = home->mapTo(window, QPoint(0, 0));
        const int inset = record->focusPen().width();
        const QRect frameTop(corner.x() + inset + 2, corner.y() + inset, 16, 1);
        QCOMPARE(orvtest::rgbAt(shot, corner.x(), corner.y()), record->colors().value(20));
        ORV_VERIFY_OP(orvtest::countColor(shot, record->colors().value(20), frameTop, 10), <=, frameTop.width() - 3);
        if (!dir.isEmpty()) {
            const QString file = QDir(dir).filePath(contrast ? QStringLiteral("mainwindow-contrast.png")
                                                             : QStringLiteral("mainwindow-normal.png"));
            QVERIFY(shot.save(file));
            window->onAboutAction();
            QVERIFY(QTest::qWaitForWindowExposed(window->aboutDialog()));
            QVERIFY(window->aboutDialog()->grab().save(
                QDir(dir).filePath(contrast ? QStringLiteral("about-contrast.png") : QStringLiteral("about-normal.png"))));
            window->aboutDialog()->hide();
        }
    }
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
