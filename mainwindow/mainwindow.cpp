#include "mainwindow/mainwindow.h"

#include "components/cxmodel.h"
#include "components/pages/corvelguardwidget.h"
#include "components/pages/gatedwidget.h"
#include "components/pages/srvmessageswidget.h"
#include "components/pages/updaterwidget.h"
#include "components/srvmessagesmodel.h"
#include "core/boundedwait.h"
#include "core/errortranslator.h"
#include "core/logging.h"
#include "core/productnamemanager.h"
#include "core/scantask.h"
#include "core/settings.h"
#include "core/startmessage.h"
#include "core/startupmarks.h"
#include "desktop/helpmanager.h"
#include "ipc/configdipclink.h"
#include "ipc/cxipclink.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "mainwindow/aboutdialog.h"
#include "mainwindow/cmdscanrequestmanager.h"
#include "mainwindow/deskwidget.h"
#include "mainwindow/mainwindowtoolbutton.h"
#include "mainwindow/mainwindowtoolcontroller.h"
#include "mainwindow/mainwindowwidget.h"
#include "orvane-proto/redact.h"
#include "scan/model/scanmodelmanager.h"
#include "scan/model/schedulemanager.h"
#include "scan/pages/multiscanwidget.h"
#include "scan/pages/scanwidget.h"
#include "settings/toolswidget.h"
#include "threats/model/threatsmodel.h"
#include "threats/pages/detectedthreatswidget.h"
#include "threats/pages/quarantinewidget.h"
#include "ui/colormanager.h"
#include "ui/fontmanager.h"
#include "ui/textmanager.h"
#include "ui/thememodel.h"

#include "linux_gui_ipc.pb.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

constexpr int kResizeDelayMs = 100;

// Says when the window first painted (a GUI debug line, which the start-up
// benchmark waits for), then goes. Watches the whole application: the
// window's own area is all covered by its children, which paint instead.
class FirstPaintLogger : public QObject
{
public:
    explicit FirstPaintLogger(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == m_window) {
            orv::markStartup("painted");
            qCDebug(lcGui) << "Main window painted";
            orv::logStartupMarks();
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_window;
};
// The window's top edge keeps this distance below the available area's top.
constexpr int kTopMargin = 20;

const QUrl kForumUrl(QStringLiteral("https://forum.orvanix.com/"));
const QUrl kSupportUrl(QStringLiteral("https://support.orvanix.com/"));

// The tools of the window: the image of each button, the help topic of each
// page, and the button's name (what a screen reader announces, and its tool
// tip): the page's own title where it has one, in the context that
// translates it. The scans button shows state images instead.
struct ToolEntry
{
    MainWindowTool::Tool tool;
    const char* imageName;
    const char* helpTopic;
    const char* nameContext;
    const char* name;
};

constexpr ToolEntry kToolTable[] = {
    {MainWindowTool::DESK, "i22_home", "ov_8_gui_controldesk", "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Home")},
    {MainWindowTool::QUARANTINE, "i22_quarantine", "ov_8_gui_quarantine", "QuarantineWidget",
     QT_TRANSLATE_NOOP("QuarantineWidget", "Quarantine")},
    {MainWindowTool::SCANNER, "i22_scanner", "ov_8_gui_scan", "DeskWidget", QT_TRANSLATE_NOOP("DeskWidget", "Scanner")},
    {MainWindowTool::SCANNING, "", "ov_8_gui_scantasks", "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Scans")},
    {MainWindowTool::CORVEL, "i22_guard", "ov_8_gui_corvelguard", "DeskWidget",
     QT_TRANSLATE_NOOP("DeskWidget", "Corvel Guard")},
    {MainWindowTool::GATED, "i22_gate", "ov_8_gui_corvelgate", "DeskWidget",
     QT_TRANSLATE_NOOP("DeskWidget", "Corvel Gate")},
    {MainWindowTool::THREAT, "i22_threat", "ov_8_gui_threatsview", "DetectedThreatsWidget",
     QT_TRANSLATE_NOOP("DetectedThreatsWidget", "Threat List")},
    {MainWindowTool::UPDATER, "i22_update", "ov_8_gui_update", "DeskWidget", QT_TRANSLATE_NOOP("DeskWidget", "Update")},
    {MainWindowTool::SRV_MESSAGES, "i22_srv_messages", "ov_8_gui_cx_messages", "SrvMessagesWidget",
     QT_TRANSLATE_NOOP("SrvMessagesWidget", "Server Messages")},
    {MainWindowTool::SETTINGS, "i22_settings", "", "ToolsWidget", QT_TRANSLATE_NOOP("ToolsWidget", "Settings")},
    {MainWindowTool::HELP, "i22_help", "", "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Help")},
};

const ToolEntry* toolEntry(MainWindowTool::Tool tool)
{
    for (const ToolEntry& entry : kToolTable) {
        if (entry.tool == tool)
            return &entry;
    }
    return nullptr;
}

QString imageName(MainWindowTool::Tool tool)
{
    const ToolEntry* entry = toolEntry(tool);
    return entry ? QString::fromLatin1(entry->imageName) : QString();
}

// The button says which page it shows, to a screen reader and as its tool tip.
void nameButton(MainWindowToolButton* button, MainWindowTool::Tool tool)
{
    const ToolEntry* entry = toolEntry(tool);
    if (!entry)
        return;
    const QString name = QCoreApplication::translate(entry->nameContext, entry->name);
    button->setAccessibleName(name);
    button->setToolTip(name);
}

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

} // namespace

MainWindow::MainWindow(ModelInventory* inventory, QWidget* parent)
    : QMainWindow(parent)
    , m_inventory(inventory)
{
    updateTitle();
    layout()->setSizeConstraint(QLayout::SetMinimumSize);

    ThemeModel* theme = m_inventory->themeModel();
    theme->fontManager()->registerWidget(this);
    theme->colorManager()->registerWidget(this, ColorManager::kCustomKind);

    // One pending fit for any number of changes in a row.
    m_fitTimer = new QTimer(this);
    m_fitTimer->setSingleShot(true);
    m_fitTimer->setInterval(kResizeDelayMs);
    connect(m_fitTimer, &QTimer::timeout, this, &MainWindow::fitToMinimumHeight);

    m_navigation = new MainWindowWidget(this);
    setCentralWidget(m_navigation);

    m_toolController = new MainWindowToolController(m_inventory->installedAppsModel(),
                                                    m_inventory->connectionManager(), this);
    connect(m_toolController, &MainWindowToolController::removeTool, m_navigation, &MainWindowWidget::removeTool);
    // The file-check component came back: its quarantine page with it.
    connect(m_toolController, &MainWindowToolController::addTool, this, [this](MainWindowTool::Tool tool) {
        if (!m_navigation->hasTool(tool))
            addPage(tool);
    });

    // Said once the event loop runs: a box here would hold up the first
    // connection, and a SIGTERM (a logout) would meet no handler yet.
    Settings* settings = m_inventory->settings();
    const QString failure = settings->writeFailure();
    if (!failure.isEmpty())
        QTimer::singleShot(0, this, [this, failure] { TextManager::warning(this, productName(), failure); });
    // A full disk (or a file grown too large) later on. Queued: the store
    // reports from inside the change that failed.
    connect(
        settings, &Settings::writeFailed, this,
        [this](const QString& message) { TextManager::warning(this, productName(), message); }, Qt::QueuedConnection);

    restoreWindowGeometry();

    addDeskPage();
    addQuarantinePage();
    addSettingsTool();
    addHelpTool();

    ConnectionManager* connections = m_inventory->connectionManager();
    connect(connections, &ConnectionManager::configDConnected, this, &MainWindow::onConfigDaemonConnected);
    connect(connections, &ConnectionManager::configDDisconnected, this, &MainWindow::onConfigDaemonDisconnected);
    connect(m_inventory->cxModel(), &CXModel::cxStateChanged, this, &MainWindow::updateTitle);
    // The agent's wish for the server-messages page.
    SrvMessagesModel* srvMessages = m_inventory->srvMessagesModel();
    if (srvMessages->showNotifications())
        addSrvMessagesPage();
    connect(srvMessages, &SrvMessagesModel::showNotificationsChanged, this, [this](bool show) {
        if (show)
            addSrvMessagesPage();
        else
            m_navigation->removeTool(MainWindowTool::SRV_MESSAGES);
    });
    connect(m_inventory->threatsModel(), &ThreatsModel::firstThreatDetected, this, &MainWindow::openThreats);
    connect(m_inventory->scanModelManager(), &ScanModelManager::newScan, this, &MainWindow::openScanning);
    // A scan the daemon refused, or that could not be sent, says why.
    connect(m_inventory->scanModelManager(), &ScanModelManager::scanRequestError, this,
            [this](ov::ErrorCode ec) { showScanStartError(m_inventory->errorTranslator()->errorTextOrCode(ec)); });
    // Queued: the manager reports from inside the connection manager's or
    // the check timer's emission, and the box runs an event loop of its own.
    connect(m_inventory->scheduleManager(), &ScheduleManager::scheduleScanError, this,
            &MainWindow::showScheduledScanError, Qt::QueuedConnection);

    onConfigDaemonDisconnected();
    showTool(MainWindowTool::DESK);
}

QString MainWindow::productName() const
{
    return m_inventory->productNameManager()->productName();
}

AboutDialog* MainWindow::aboutDialog()
{
    if (!m_aboutDialog && !m_closed)
        m_aboutDialog = new AboutDialog(m_inventory, this);
    return m_aboutDialog;
}

DeskWidget* MainWindow::deskPage() const
{
    return qobject_cast<DeskWidget*>(m_navigation->page(MainWindowTool::DESK));
}

// --- pages and tools

QWidget* MainWindow::createPage(MainWindowTool::Tool tool)
{
    switch (tool) {
    case MainWindowTool::DESK: {
        auto* desk = new DeskWidget(m_inventory, this);
        connect(desk, &DeskWidget::gatedButtonClicked, this, &MainWindow::openGate);
        connect(desk, &DeskWidget::corvelButtonClicked, this, &MainWindow::openCorvelGuard);
        connect(desk, &DeskWidget::scannerButtonClicked, this, &MainWindow::openScanner);
        connect(desk, &DeskWidget::updaterButtonClicked, this, &MainWindow::openUpdater);
        connect(desk, &DeskWidget::dropIndicatorClicked, desk, [this] { openScannerCustomView(); });
        connect(desk, &DeskWidget::componentsSetChanged, this, &MainWindow::onComponentsSetChanged);
        // A drop starts its scan at once.
        connect(desk, &DeskWidget::dataReceived, m_inventory->scanModelManager(),
                &ScanModelManager::onNewScanRequest);
        return desk;
    }
    case MainWindowTool::CORVEL:
        return new CorvelGuardWidget(m_inventory, this);
    case MainWindowTool::GATED:
        return new GateDWidget(m_inventory, this);
    case MainWindowTool::UPDATER: {
        auto* updater = new UpdaterWidget(m_inventory, this);
        ConfigdIPCLink* configd = m_inventory->connectionManager()->configdLink();
        connect(updater, &UpdaterWidget::startUpdate, configd, &ConfigdIPCLink::sendStartUpdateRequest);
        connect(updater, &UpdaterWidget::stopUpdate, configd, &ConfigdIPCLink::sendStopUpdateRequest);
        return updater;
    }
    case MainWindowTool::THREAT:
        return new DetectedThreatsWidget(m_inventory, this);
    case MainWindowTool::SCANNING: {
        auto* scans = new MultiScanWidget(m_inventory, this);
        connect(scans, &MultiScanWidget::closeScanWidget, m_navigation,
                [this] { m_navigation->removeTool(MainWindowTool::SCANNING); });
        connect(scans, &MultiScanWidget::goToThreats, this, &MainWindow::openThreats);
        connect(m_inventory->scanModelManager(), &ScanModelManager::scanIdChanged, scans,
                &MultiScanWidget::onScanIdChanged);
        return scans;
    }
    case MainWindowTool::SCANNER: {
        auto* scanner = new ScanWidget(m_inventory, this);
        connect(scanner, &ScanWidget::scanRequest, m_inventory->scanModelManager(),
                &ScanModelManager::onNewScanRequest);
        return scanner;
    }
    case MainWindowTool::QUARANTINE:
        return new QuarantineWidget(m_inventory, this);
    default:
        return nullptr;
    }
}

MainWindowToolButton* MainWindow::addPage(MainWindowTool::Tool tool)
{
    QWidget* page = createPage(tool);
    if (!page)
        return nullptr;
    MainWindowToolButton* button = m_navigation->addTool(tool, page);
    nameButton(button, tool);
    if (tool == MainWindowTool::SCANNING) {
        prepareScanningButton(button);
        connect(m_inventory->scanModelManager(), &ScanModelManager::stateChanged, button,
                [button](ScanState state) { showScanState(button, state); });
    } else
        button->setIconName(imageName(tool));
    if (tool == MainWindowTool::THREAT) {
        // The badge counts the threats not yet neutralised.
        ThreatsModel* threats = m_inventory->threatsModel();
        connect(threats, &ThreatsModel::activeThreatsChanged, button,
                [button](int count) { button->setBadge(uint(qMax(count, 0))); });
        button->setBadge(uint(threats->activeThreatsCount()));
    }
    connect(button, &QAbstractButton::clicked, this, [this, tool] { showTool(tool); });
    return button;
}

void MainWindow::openPage(MainWindowTool::Tool tool)
{
    if (!m_navigation->hasTool(tool))
        addPage(tool);
    showTool(tool);
}

void MainWindow::addDeskPage()
{
    addPage(MainWindowTool::DESK);
}

void MainWindow::addQuarantinePage()
{
    addPage(MainWindowTool::QUARANTINE);
}

void MainWindow::addSrvMessagesPage()
{
    if (m_navigation->hasTool(MainWindowTool::SRV_MESSAGES))
        return;
    SrvMessagesModel* model = m_inventory->srvMessagesModel();
    auto* page = new SrvMessagesWidget(model, this);
    MainWindowToolButton* button = m_navigation->addTool(MainWindowTool::SRV_MESSAGES, page);
    nameButton(button, MainWindowTool::SRV_MESSAGES);
    page->onProductNameUpdated(productName());
    button->setIconName(imageName(MainWindowTool::SRV_MESSAGES));
    connect(model, &SrvMessagesModel::unreadCountChanged, button, &MainWindowToolButton::setBadge);
    button->setBadge(model->unreadCount());
    CxIPCLink* cx = m_inventory->connectionManager()->cxLink();
    connect(page, &SrvMessagesWidget::getServersList, cx, &CxIPCLink::sendGetServersList);
    connect(page, &SrvMessagesWidget::getStationsList, cx, &CxIPCLink::sendGetStationsList);
    connect(cx, &CxIPCLink::serversList, page, &SrvMessagesWidget::onServersList);
    connect(cx, &CxIPCLink::stationsList, page, &SrvMessagesWidget::onStationsList);
    cx->sendGetServersList(0);
    cx->sendGetStationsList(0);
    connect(button, &QAbstractButton::clicked, this, [this] { showTool(MainWindowTool::SRV_MESSAGES); });
}

void MainWindow::addSettingsTool()
{
    MainWindowToolButton* button = m_navigation->addTool(MainWindowTool::SETTINGS);
    nameButton(button, MainWindowTool::SETTINGS);
    button->setIconName(imageName(MainWindowTool::SETTINGS));
    connect(button, &QAbstractButton::clicked, this, &MainWindow::onSettingsAction);
}

void MainWindow::addHelpTool()
{
    MainWindowToolButton* button = m_navigation->addTool(MainWindowTool::HELP);
    nameButton(button, MainWindowTool::HELP);
    button->setIconName(imageName(MainWindowTool::HELP));
    button->setCheckable(false);

    m_helpAction = new QAction(tr("Help"), this);
    m_forumAction = new QAction(tr("Forum"), this);
    m_supportAction = new QAction(tr("Technical support"), this);
    m_aboutAction = new QAction(tr("About"), this);
    connect(m_helpAction, &QAction::triggered, this, &MainWindow::onHelpAction);
    connect(m_forumAction, &QAction::triggered, this, &MainWindow::onForumAction);
    connect(m_supportAction, &QAction::triggered, this, &MainWindow::onSupportAction);
    connect(m_aboutAction, &QAction::triggered, this, &MainWindow::onAboutAction);

    connect(m_toolController, &MainWindowToolController::enableAction, this, &MainWindow::onEnableAction);
    connect(m_toolController, &MainWindowToolController::showAction, this, &MainWindow::onShowAction);

    auto* menu = new QMenu(this);
    menu->addActions(helpActions());
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
}

QList<QAction*> MainWindow::helpActions() const
{
    return {m_helpAction, m_forumAction, m_supportAction, m_aboutAction};
}

QAction* MainWindow::helpMenuAction(MainWindowAction::Action action) const
{
    switch (action) {
    case MainWindowAction::ABOUT:
        return m_aboutAction;
    case MainWindowAction::HELP:
        return m_helpAction;
    case MainWindowAction::FORUM:
        return m_forumAction;
    case MainWindowAction::SUPPORT:
        return m_supportAction;
    default:
        return nullptr;
    }
}

void MainWindow::onEnableAction(MainWindowAction::Action action, bool enabled)
{
    if (QAction* entry = helpMenuAction(action))
        entry->setEnabled(enabled);
}

void MainWindow::onShowAction(MainWindowAction::Action action, bool visible)
{
    if (QAction* entry = helpMenuAction(action))
        entry->setVisible(visible);
}

void MainWindow::showTool(MainWindowTool::Tool tool)
{
    m_toolController->removeTransientTools(tool);
    m_navigation->setCurrentTool(tool);
}

void MainWindow::openScanner()
{
    openPage(MainWindowTool::SCANNER);
}

void MainWindow::openCorvelGuard()
{
    openPage(MainWindowTool::CORVEL);
}

void MainWindow::openGate()
{
    openPage(MainWindowTool::GATED);
}

void MainWindow::openUpdater()
{
    openPage(MainWindowTool::UPDATER);
}

void MainWindow::openThreats()
{
    openPage(MainWindowTool::THREAT);
}

void MainWindow::openScanning(const ScanningModelPtr& model)
{
    if (!m_navigation->hasTool(MainWindowTool::SCANNING))
        addPage(MainWindowTool::SCANNING);
    showTool(MainWindowTool::SCANNING);
    if (auto* scans = qobject_cast<MultiScanWidget*>(m_navigation->page(MainWindowTool::SCANNING)))
        scans->onScanStatrted(model);
}

void MainWindow::openScannerCustomView()
{
    openScanner();
    if (auto* scanner = qobject_cast<ScanWidget*>(m_navigation->page(MainWindowTool::SCANNER)))
        scanner->goToCustomView();
}

void MainWindow::showScheduledScanError()
{
    TextManager::warning(this, productName(), tr("Cannot start the scheduled scan: Scanner is not available."));
}

QString MainWindow::helpTopic(MainWindowTool::Tool tool)
{
    const ToolEntry* entry = toolEntry(tool);
    return entry ? QString::fromLatin1(entry->helpTopic) : QString();
}

void MainWindow::prepareScanningButton(MainWindowToolButton* button)
{
    button->setMovie(QStringLiteral("scanner_loader.gif"));
    // One image for both looks: the button has no pair of ready images.
    button->setIconFile(QStringLiteral("i22_ready.png"));
}

void MainWindow::showScanState(MainWindowToolButton* button, ScanState state)
{
    switch (state) {
    case ScanState::InProgress:
        button->setMovie(QStringLiteral("scanner_loader.gif"));
        break;
    case ScanState::ThreatsFound:
        button->setIconFile(QStringLiteral("i22_threat.png"));
        break;
    case ScanState::FailedOrAborted:
        button->setIconFile(QStringLiteral("i22_warning.png"));
        break;
    case ScanState::Idle:
        button->setIconFile(QStringLiteral("i22_ready.png"));
        break;
    }
}

// --- help menu and settings

void MainWindow::onHelpAction()
{
    qCDebug(lcGui) << "onHelpAction";
    // While the window is disabled (the authentication tool runs) the error
    // page says why; otherwise the page of the tool on show.
    if (!m_navigation->isEnabled())
        openErrorHelp(QStringLiteral("unavail_configd"));
    else
        openHelp(helpTopic(m_navigation->currentTool()));
}

void MainWindow::openHelp(const QString& topic)
{
    m_inventory->helpManager()->openHelp(topic);
}

void MainWindow::openErrorHelp(const QString& anchor)
{
    m_inventory->helpManager()->openErrorHelp(anchor);
}

void MainWindow::onForumAction()
{
    qCDebug(lcGui) << "onForumAction";
    QDesktopServices::openUrl(kForumUrl);
}

void MainWindow::onSupportAction()
{
    qCDebug(lcGui) << "onSupportAction";
    QDesktopServices::openUrl(kSupportUrl);
}

void MainWindow::onAboutAction()
{
    qCDebug(lcGui) << "onAboutAction";
    AboutDialog* about = aboutDialog();
    if (!about)
        return;
    about->showAbout();
    about->activateWindow();
    about->raise();
}

void MainWindow::onSettingsAction()
{
    qCDebug(lcGui) << "onSettingsAction";
    // Made on first use and kept: closing it only hides it.
    if (!m_settingsWindow)
        m_settingsWindow = new ToolsWidget(m_inventory, this);
    m_settingsWindow->focusTabBar();
    m_settingsWindow->show();
    m_settingsWindow->activateWindow();
    m_settingsWindow->raise();
}

// --- title and connection states

QString MainWindow::titleFor(const QString& productName, CentralProtectionState state)
{
    const bool centralProtection = state == CentralProtectionState::Accepted
        || state == CentralProtectionState::Connecting || state == CentralProtectionState::Pending;
    return centralProtection ? tr("%1 - central protection mode").arg(productName) : productName;
}

void MainWindow::updateTitle()
{
    setWindowTitle(titleFor(productName(), m_inventory->cxModel()->state()));
}

void MainWindow::onConfigDaemonConnected()
{
    if (!m_configDaemonConnected) {
        m_configDaemonConnected = true;
        for (const MainWindowTool::Tool tool : MainWindowTool::all())
            m_navigation->setToolEnabled(tool, true);
    }
    updateTitle();
}

void MainWindow::onConfigDaemonDisconnected()
{
    if (!m_configDaemonConnected)
        return;
    m_configDaemonConnected = false;
    showTool(MainWindowTool::DESK);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window != this)
            window->hide();
    }
    for (const MainWindowTool::Tool tool : MainWindowTool::all()) {
        if (tool != MainWindowTool::HELP)
            m_navigation->setToolEnabled(tool, false);
    }
}

// --- start command and later copies

void MainWindow::start(const GuiApplicationMessage& message)
{
    ConnectionManager* connections = m_inventory->connectionManager();
    auto first = std::make_shared<QMetaObject::Connection>();
    auto second = std::make_shared<QMetaObject::Connection>();
    const auto carryOut = [this, first, second, message] {
        disconnect(*first);
        disconnect(*second);
        orv::markStartup("connected");
        if (lcGui().isDebugEnabled() || lcStartup().isDebugEnabled())
            new FirstPaintLogger(this);
        show();
        handleMessage(message);
    };
    *first = connect(connections, &ConnectionManager::configDConnected, this, carryOut);
    *second = connect(connections, &ConnectionManager::configDDisconnected, this, carryOut);
    connections->connectToConfigd();
}

void MainWindow::onMessageReceived(const QString& text)
{
    GuiApplicationMessage message;
    if (!orv::decodeStartMessage(text, message)) {
        // Only brought to the front: a command that cannot be read never
        // starts anything.
        qCWarning(lcIpc, "Orvane for Linux -> unreadable message of %d characters", int(text.size()));
        setWindowState(windowState() & ~Qt::WindowMinimized);
        activateWindow();
        raise();
        return;
    }
    handleMessage(message);
}

void MainWindow::handleMessage(const GuiApplicationMessage& message)
{
    if (message.tag() == GuiApplicationMessage::START_SCAN_REQUEST) {
        // Kept until the file-check daemon can take it; each request acts on
        // its own. The window's child, so that one still waiting when the
        // window goes neither outlives it nor calls it.
        auto* request = new CmdScanRequestManager(message, m_inventory->connectionManager(), this);
        connect(request, &CmdScanRequestManager::ready, this, [this, request] { onCmdScanRequestReady(request); });
        // The request has no code: it never reached a scanner.
        connect(request, &CmdScanRequestManager::error, this, [this, request] {
            showScanStartError(m_inventory->errorTranslator()->errorText(ov::EC_NO_FILE_CHECK));
            request->deleteLater();
        });
        request->start();
    }
    activateWindow();
    raise();
    qCDebug(lcIpc).noquote() << "Orvane for Linux -> Message\n" + QString::fromStdString(orv::redactedText(message));
}

void MainWindow::onCmdScanRequestReady(CmdScanRequestManager* request)
{
    ScanModelManager* scans = m_inventory->scanModelManager();
    switch (request->scanType()) {
    case GuiApplicationMessage::EXPRESS:
        scans->onNewScanRequest(ScanTask::expressScanTask());
        break;
    case GuiApplicationMessage::FULL:
        scans->onNewScanRequest(ScanTask::fullScanTask());
        break;
    case GuiApplicationMessage::CUSTOM:
        // The user picks the objects there; nothing starts by itself.
        openScannerCustomView();
        break;
    case GuiApplicationMessage::USER:
        // The paths as the file system's bytes, exactly as they came.
        scans->onNewScanRequest(ScanTask::pathsScanTask(request->files()));
        break;
    default:
        qCWarning(lcDefault) << "Cmd scan task: Unrecognized scan type";
        break;
    }
    request->deleteLater();
}

void MainWindow::showScanStartError(const QString& reason)
{
    const QString text = tr("Cannot start scanning: %1").arg(reason);
    // From the event loop, not from inside the link's or the connection
    // manager's emission: the box runs an event loop of its own.
    QMetaObject::invokeMethod(
        this, [this, text] { TextManager::critical(this, productName(), text); }, Qt::QueuedConnection);
}

// --- closing

bool MainWindow::confirmClose(const QString& text)
{
    QMessageBox box(QMessageBox::Question, productName(), text, QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(tr("Are you sure you want to exit?"));
    box.setWindowModality(Qt::WindowModal);
    QAbstractButton* exitButton = box.button(QMessageBox::Ok);
    exitButton->setText(tr("Exit the program"));
    exitButton->setIcon(QIcon());
    QAbstractButton* keepButton = box.button(QMessageBox::Cancel);
    keepButton->setText(TextManager::buttonText(QMessageBox::No));
    keepButton->setIcon(QIcon());
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    return box.clickedButton() == exitButton;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    qCDebug(lcGui) << "onCloseEvent";
    const ScanModelManager* scans = m_inventory->scanModelManager();
    if (scans->hasRunningScans() && !confirmClose(tr("All the active scan tasks will be terminated."))) {
        // The scans may have ended while the question was open.
        if (scans->hasRunningScans() && m_navigation->hasTool(MainWindowTool::SCANNING))
            showTool(MainWindowTool::SCANNING);
        event->ignore();
        return;
    }
    ThreatsModel* threats = m_inventory->threatsModel();
    if (threats->hasActiveThreats() && !confirmClose(tr("Some of the threats are not neutralized."))) {
        // The list may have emptied while the question was open.
        if (threats->hasActiveThreats())
            openThreats();
        event->ignore();
        return;
    }
    // The end begins here, before anything of it waits: every wait from
    // now on (the geometry's write below, the readers, the settings' last
    // write) takes its bound from the end's one budget. The window goes at
    // once, not when the waits are over.
    orv::EndBudget::begin();
    const QList<Settings::Change> geometry = windowGeometry();
    hide();
    m_closed = true;
    if (m_aboutDialog) {
        m_aboutDialog->deleteLater();
        m_aboutDialog = nullptr;
    }
    // A start from now on waits for this copy's end and shows a window of
    // its own.
    emit closeApplication();
    qCDebug(lcGui) << "Save window geometry";
    // One write: a geometry of one window state with the flags of another
    // would restore neither.
    m_inventory->settings()->setValues(geometry);
    event->accept();
}

// --- geometry

QList<Settings::Change> MainWindow::windowGeometry() const
{
    const int screenNumber = QGuiApplication::screens().indexOf(screen());
    return {
        {Settings::WindowGeometry, Settings::General, normalGeometry()},
        {Settings::WindowScreenNumber, Settings::General, uint(qMax(screenNumber, 0))},
        {Settings::WindowFullScreen, Settings::General, uint(windowState().testFlag(Qt::WindowFullScreen))},
        {Settings::WindowMaximized, Settings::General, uint(windowState().testFlag(Qt::WindowMaximized))},
        {Settings::WindowMinimumHeight, Settings::General, m_minimumHeight},
    };
}

void MainWindow::restoreWindowGeometry()
{
    qCDebug(lcGui) << "Restore window geometry";
    Settings* settings = m_inventory->settings();
    QRect rect = settings->value(Settings::WindowGeometry, Settings::General).toRect();
    const int storedScreen = settings->value(Settings::WindowScreenNumber, Settings::General).toInt();
    const bool fullScreen = settings->value(Settings::WindowFullScreen, Settings::General).toUInt() != 0;
    const bool maximized = settings->value(Settings::WindowMaximized, Settings::General).toUInt() != 0;
    m_minimumHeight = settings->value(Settings::WindowMinimumHeight, Settings::General).toBool();

    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* target = QGuiApplication::primaryScreen();
    int screenNumber = screens.indexOf(target);
    if (storedScreen >= 0 && storedScreen < screens.size() && rect.isValid()) {
        target = screens.at(storedScreen);
        screenNumber = storedScreen;
    }
    if (!rect.isValid())
        rect = QRect(QPoint(0, kTopMargin), minimumSizeHint());

    if (target) {
        const QRect area = target->availableGeometry();
        if (rect.left() < area.left())
            rect.moveLeft(area.left());
        if (rect.right() > area.right())
            rect.moveRight(area.right());
        if (rect.bottom() > area.bottom())
            rect.moveBottom(area.bottom());
        if (rect.top() < area.top() + kTopMargin)
            rect.moveTop(area.top() + kTopMargin);
    }
    setGeometry(rect);

    Qt::WindowStates state = windowState();
    state.setFlag(Qt::WindowMaximized, maximized);
    state.setFlag(Qt::WindowFullScreen, fullScreen);
    setWindowState(state);

    qCDebug(lcGui).nospace() << "Restore window settings: RestoredNormalGeometry = " << rect
                             << ", RestoredScreenNumber = " << screenNumber
                             << ", Maximized = " << boolText(maximized) << ", FullScreen = " << boolText(fullScreen)
                             << ", isMinimumHeight = " << boolText(m_minimumHeight);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    m_minimumHeight = event->size().height() == minimumSizeHint().height();
    qCDebug(lcGui).nospace() << "onResizeevent: New size = " << event->size()
                             << ", isMinimumHeight = " << boolText(m_minimumHeight);
    QMainWindow::resizeEvent(event);
}

bool MainWindow::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    // The layout has activated by now (it sees the request before the
    // window): a fit that the old minimum size held back is tried again.
    if (event->type() == QEvent::LayoutRequest && m_fitPending && !m_fitTimer->isActive())
        fitToMinimumHeight();
    return handled;
}

void MainWindow::onComponentsSetChanged()
{
    if (!m_minimumHeight)
        return;
    qCDebug(lcGui) << "Components set changed: resize main window";
    m_fitPending = true;
    m_fitTimer->start();
}

void MainWindow::settleLayouts()
{
    // Innermost first, as their pending layout requests would: each passes
    // its new size up to the next. Only those of changed content do work.
    QVector<QPair<int, QLayout*>> layouts;
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (!widget->layout() || !widget->isVisible() || widget->window() != this)
            continue;
        int depth = 0;
        for (const QWidget* up = widget; up != this; up = up->parentWidget())
            ++depth;
        layouts.append({depth, widget->layout()});
    }
    std::stable_sort(layouts.begin(), layouts.end(),
                     [](const QPair<int, QLayout*>& a, const QPair<int, QLayout*>& b) { return a.first > b.first; });
    for (const QPair<int, QLayout*>& entry : qAsConst(layouts))
        entry.second->activate();
    layout()->activate();
}

void MainWindow::fitToMinimumHeight()
{
    // The user may have made the window taller since the change.
    if (!m_minimumHeight) {
        m_fitPending = false;
        return;
    }
    // Not on the guess that the layout requests have all been handled by
    // now (on a busy machine they may not have): the content is laid out
    // first, so the size hint and the window's minimum size (which holds a
    // resize back) tell the content as it is.
    settleLayouts();
    const int target = minimumSizeHint().height();
    resize(width(), target);
    m_fitPending = height() != target;
}
