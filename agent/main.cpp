#include "agent/agent.h"
#include "agent/agentcommandline.h"
#include "agent/agentsetup.h"
#include "agent/tray/dbusnotificationmanager.h"
#include "core/commandline.h"
#include "core/logging.h"
#include "core/programsetup.h"
#include "core/qtsingleapplication.h"
#include "core/rootplaces.h"
#include "core/startupmarks.h"
#include "core/version.h"
#include "resources/resources.h"
#include "threats/model/dbreader.h"
#ifdef ORV_TEST_CONTROL
#include "ui/testcontrol.h"
#endif

#include <QLoggingCategory>

#include <cstdlib>
#include <iostream>

namespace {

constexpr int kHandOffTimeoutMs = 5000;
const char kAlreadyRunning[] = "GUI Agent is already running";

// The first of the program's own static initialisers: every library it
// loads is loaded, relocated and initialised by then.
__attribute__((constructor(101))) void markLibrariesLoaded()
{
    orv::markStartup("libraries");
}

} // namespace

int main(int argc, char** argv)
{
    // Before Qt or any library reads where to write.
    orv::settleProcessPlaces();
    orv::markStartup("main");
    orv::initResources();
    // Children inherit a clean plugin search.
    ::setenv("QT_PLUGIN_PATH", "", 1);

    if (const auto code = orv::parseAgentProgramOptions(argc, argv, std::cout))
        return *code;

    if (!std::getenv("DISPLAY")) {
        std::cout << "Cannot connect to X server" << std::endl;
        return 1;
    }

    orv::QtArguments qtArgs(argc, argv);
    QtSingleApplication app(qtArgs.argc(), qtArgs.argv());
    const std::vector<std::string> restartArgs = orv::agentRestartArguments(argc, argv, qtArgs.argc(), qtArgs.argv());
    app.setApplicationVersion(QString::fromLatin1(orv::kVersionText));
    app.setOrganizationName(QString::fromLatin1(orv::kOrganisationName));
    app.setApplicationName(QString::fromLatin1(orv::kAgentApplicationName));
    orv::markStartup("application");

    orv::installMessageHandling();

    if (const auto code = orv::parseTrayOptions(app.arguments(), std::cerr))
        return *code;

    if (!orv::componentExtensionsRegistered(lcGui))
        return 1;
    orv::markStartup("schemas");

    // A copy on its way out is waited for.
    const QtLocalPeer::Start start = app.startOrHandOff(QString::fromLatin1(kAlreadyRunning), kHandOffTimeoutMs);
    if (start != QtLocalPeer::Start::First) {
        std::cout << kAlreadyRunning << std::endl;
        return start == QtLocalPeer::Start::HandedOff ? 0 : 1;
    }

    orv::markStartup("single-instance");
    orv::installSignalReactions(&app, QStringLiteral("GUI Agent"));
    orv::installTranslations(&app, QStringLiteral("orvane-unix-gui-agent_"), lcGui);

    // Before any database reader's thread exists (one today): readers that
    // first connect at the same moment race on Qt Sql's registry, and the
    // program could spin at exit.
    orv::prepareDatabaseReaders();
    orv::markStartup("translations");
    int code = 0;
    {
        // Builds and wires the object graph and makes the first connection attempt.
        Agent agent;
        orv::markStartup("agent");
        app.setQuitOnLastWindowClosed(false);
#ifdef ORV_TEST_CONTROL
        orv::startTestControl(&app, "ORV_AGENT_TEST_CONTROL", lcGui);
#endif
        code = app.exec();
    }
    // The agent has withdrawn its status notice; a Notify still unanswered
    // needs its answer before the notice can be closed, a moment at most.
    DBusNotificationManager::finishWithdrawals();
    if (code == orv::kRestartExitCode) {
        // Only returns when the program could not be executed.
        orv::restartProcess(AgentSetup::installedAgentProgram().toLocal8Bit().constData(), restartArgs);
        return 0;
    }
    return code;
}
