#pragma once

#include "components/centralprotectionstate.h"
#include "core/scanstate.h"
#include "core/settings.h"
#include "mainwindow/mainwindowtool.h"
#include "scan/model/scanningmodel.h"

#include <QMainWindow>
#include <QPointer>

class AboutDialog;
class CmdScanRequestManager;
class DeskWidget;
class GuiApplicationMessage;
class MainWindowToolButton;
class MainWindowToolController;
class MainWindowWidget;
class ModelInventory;
class ToolsWidget;
class QAction;
class QTimer;

// The one top-level window of the main program: the navigation bar with its
// stack of pages, the home dashboard, the help menu and the About dialog.
// It follows the configuration daemon's connection (everything but help is
// disabled while the daemon is away), carries out the start command and the
// commands of later copies of the program, and keeps its geometry in the
// settings store.
//
// Pages are made by createPage(), each with its button's image from the
// tools table; the home page and the settings and help buttons exist for the
// window's whole life, the others come and go (see showTool and the tool
// controller).
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(ModelInventory* inventory, QWidget* parent = nullptr);

    // Carries out the start command at the first connection outcome of the
    // configuration daemon (connected or not), then starts connecting.
    void start(const GuiApplicationMessage& message);
    // A command of a later copy of the program, as the single-instance
    // channel carries it.
    void onMessageReceived(const QString& text);
    void handleMessage(const GuiApplicationMessage& message);

    void showTool(MainWindowTool::Tool tool);
    void openScanner();
    void openCorvelGuard();
    void openGate();
    void openUpdater();
    void openThreats();
    // Shows the scans page (made at the first scan) with a card for `model`.
    void openScanning(const ScanningModelPtr& model);

    void onHelpAction();
    void onForumAction();
    void onSupportAction();
    void onAboutAction();
    void onSettingsAction();

    void updateTitle();
    void onConfigDaemonConnected();
    void onConfigDaemonDisconnected();

    // What the window's geometry and state are, as one change of the settings.
    QList<Settings::Change> windowGeometry() const;
    void restoreWindowGeometry();
    void onComponentsSetChanged();

    // Asks whether the program may end although `text` says what is still
    // going on; true for "Exit the program".
    bool confirmClose(const QString& text);

    MainWindowWidget* navigation() const { return m_navigation; }
    MainWindowToolController* toolController() const { return m_toolController; }
    // Made at the first use: most starts never show it. Null once the
    // window has closed.
    AboutDialog* aboutDialog();
    // Null until the first Settings action.
    ToolsWidget* settingsWindow() const { return m_settingsWindow; }
    DeskWidget* deskPage() const;
    bool isMinimumHeight() const { return m_minimumHeight; }
    bool isConfigDaemonConnected() const { return m_configDaemonConnected; }
    // The help menu's entries: Help, Forum, Technical support, About.
    QList<QAction*> helpActions() const;

    // The topic of the help page of a tool; empty for tools without a page.
    static QString helpTopic(MainWindowTool::Tool tool);
    // The window title for the product name and the central-protection state.
    static QString titleFor(const QString& productName, CentralProtectionState state);
    // The scans button: the ready image until the first scan-state change,
    // then the image of each state; a value outside the enumeration leaves
    // the image as it is.
    static void prepareScanningButton(MainWindowToolButton* button);
    static void showScanState(MainWindowToolButton* button, ScanState state);

signals:
    void closeApplication();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* createPage(MainWindowTool::Tool tool);
    MainWindowToolButton* addPage(MainWindowTool::Tool tool);
    void openPage(MainWindowTool::Tool tool);
    void addDeskPage();
    void addQuarantinePage();
    // The server-messages page, unless it is there; not shown.
    void addSrvMessagesPage();
    void addSettingsTool();
    void addHelpTool();
    void onEnableAction(MainWindowAction::Action action, bool enabled);
    void onShowAction(MainWindowAction::Action action, bool visible);
    QAction* helpMenuAction(MainWindowAction::Action action) const;
    void openHelp(const QString& topic);
    void openErrorHelp(const QString& anchor);
    void openScannerCustomView();
    // A command-line request whose scanner is connected: carried out.
    void onCmdScanRequestReady(CmdScanRequestManager* request);
    // "Cannot start scanning: " and `reason`, a sentence with its own full
    // stop, once the caller's work is done.
    void showScanStartError(const QString& reason);
    // "Cannot start the scheduled scan: …".
    void showScheduledScanError();
    QString productName() const;
    void fitToMinimumHeight();
    // Lays out now what changed in the window's content.
    void settleLayouts();

    ModelInventory* m_inventory = nullptr;
    MainWindowWidget* m_navigation = nullptr;
    MainWindowToolController* m_toolController = nullptr;
    QPointer<AboutDialog> m_aboutDialog;
    bool m_closed = false;
    ToolsWidget* m_settingsWindow = nullptr;
    QTimer* m_fitTimer = nullptr;
    // A change of the components asks for a fit until the window stands at
    // its content's minimum height.
    bool m_fitPending = false;
    bool m_minimumHeight = true;
    bool m_configDaemonConnected = true;

    QAction* m_helpAction = nullptr;
    QAction* m_forumAction = nullptr;
    QAction* m_supportAction = nullptr;
    QAction* m_aboutAction = nullptr;
};
