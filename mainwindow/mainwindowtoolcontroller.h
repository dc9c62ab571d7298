#pragma once

#include "mainwindow/mainwindowtool.h"

#include <QObject>

class ConnectionManager;
class InstalledAppsModel;

// Turns changes of the installed components and of the daemon connections
// into requests on the main window's navigation: pages of uninstalled
// components or lost daemons are withdrawn, the tool actions follow the
// configuration daemon. Touches no widget itself.
class MainWindowToolController : public QObject
{
    Q_OBJECT

public:
    MainWindowToolController(InstalledAppsModel* apps, ConnectionManager* connections, QObject* parent = nullptr);

    // Withdraws the transient pages (scanner, file monitor, web monitor,
    // updates) except `keep`, so that at most the one being shown exists.
    void removeTransientTools(MainWindowTool::Tool keep);

signals:
    void addTool(MainWindowTool::Tool tool);
    void removeTool(MainWindowTool::Tool tool);
    void showAction(MainWindowAction::Action type, bool visible);
    void enableAction(MainWindowAction::Action type, bool enabled);

private:
    void onFcheckInstalledChanged(bool installed);
    void onConfigDConnected();
    void onConfigDDisconnected();
    void onFileCheckDisconnected();
};
