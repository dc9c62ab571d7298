/*
 * Translates signals of the apps model and the connection manager into addTool, removeTool and
 * enableAction signals. It keeps no record of which pages exist, so it may ask for the removal of
 * a page that isn't there; the receiver has to put up with that, as MainWindowWidget::removeTool()
 * does.
 */
#include "mainwindow/mainwindowtoolcontroller.h"

#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/installedappsmodel.h"

namespace {

// Picks out the actions that onConfigDDisconnected() leaves enabled.
bool isHelpMenuAction(MainWindowAction::Action action)
{
    return action == MainWindowAction::ABOUT || action == MainWindowAction::HELP || action == MainWindowAction::FORUM
           || action == MainWindowAction::SUPPORT;
}

} // namespace

MainWindowToolController::MainWindowToolController(InstalledAppsModel* apps, ConnectionManager* connections,
                                                   QObject* parent)
    : QObject(parent)
{
    // The controller as context: the model outlives the window.
    connect(apps, &InstalledAppsModel::fcheckInstalledChanged, this,
            [this](bool installed) { onFcheckInstalledChanged(installed); });
    // Only the removal is handled: installing the component adds no page here. The same goes for
    // the next two.
    connect(apps, &InstalledAppsModel::gatedInstalledChanged, this, [this](bool installed) {
        if (!installed)
            emit removeTool(MainWindowTool::GATED);
    });
    connect(apps, &InstalledAppsModel::corvelInstalledChanged, this, [this](bool installed) {
        if (!installed)
            emit removeTool(MainWindowTool::CORVEL);
    });
    connect(apps, &InstalledAppsModel::updateInstalledChanged, this, [this](bool installed) {
        if (!installed)
            emit removeTool(MainWindowTool::UPDATER);
    });

    connect(connections, &ConnectionManager::configDConnected, this, &MainWindowToolController::onConfigDConnected);
    connect(connections, &ConnectionManager::configDDisconnected, this,
            &MainWindowToolController::onConfigDDisconnected);
    connect(connections, &ConnectionManager::fileCheckDisconnected, this,
            &MainWindowToolController::onFileCheckDisconnected);
}

void MainWindowToolController::removeTransientTools(MainWindowTool::Tool keep)
{
    for (const MainWindowTool::Tool tool :
         {MainWindowTool::SCANNER, MainWindowTool::CORVEL, MainWindowTool::GATED, MainWindowTool::UPDATER}) {
        // With keep set to CORVEL, requests go out for SCANNER, GATED and UPDATER; a keep outside
        // these four withdraws them all.
        if (tool != keep)
            emit removeTool(tool);
    }
}

void MainWindowToolController::onFcheckInstalledChanged(bool installed)
{
    if (installed) {
        // Of the four tools withdrawn below, only QUARANTINE is added again on installation.
        emit addTool(MainWindowTool::QUARANTINE);
        return;
    }
    for (const MainWindowTool::Tool tool :
         {MainWindowTool::SCANNING, MainWindowTool::QUARANTINE, MainWindowTool::SCANNER, MainWindowTool::THREAT})
        emit removeTool(tool);
}

void MainWindowToolController::onConfigDConnected()
{
    // Covers the help actions too, although onConfigDDisconnected() leaves those alone.
    for (const MainWindowAction::Action action : MainWindowAction::all())
        emit enableAction(action, true);
}

void MainWindowToolController::onConfigDDisconnected()
{
    // THREAT is withdrawn here and in onFileCheckDisconnected(), so losing either connection is
    // enough.
    for (const MainWindowTool::Tool tool :
         {MainWindowTool::CORVEL, MainWindowTool::THREAT, MainWindowTool::UPDATER, MainWindowTool::SRV_MESSAGES})
        emit removeTool(tool);
    for (const MainWindowAction::Action action : MainWindowAction::all()) {
        if (!isHelpMenuAction(action))
            emit enableAction(action, false);
    }
}

void MainWindowToolController::onFileCheckDisconnected()
{
    emit removeTool(MainWindowTool::SCANNER);
    emit removeTool(MainWindowTool::THREAT);
}
