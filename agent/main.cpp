#include "agent/agent.h"
#include "agent/agentcommandline.h"
#include "agent/agentsetup.h"
#include "core/commandline.h"
#include "core/logging.h"
#include "core/qtsingleapplication.h"
#include "core/unixsignalhandler.h"
#include "core/version.h"
#include "orvane-proto/schemacheck.h"
#include "resources/resources.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

constexpr int kHandOffTimeoutMs = 5000;
const char kAlreadyRunning[] = "GUI Agent is already running";

void announce(const char* line)
{
    std::fputs(line, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace

int main(int argc, char** argv)
{
    orv::initResources();
    // Children inherit a clean plugin search.
    ::setenv("QT_PLUGIN_PATH", "", 1);

    if (const auto code = orv::parseAgentProgramOptions(argc, argv, std::cout))
        return *code;
    // Taken before Qt strips its own options from argv.
    const std::vector<std::string> restartArgs = orv::agentRestartArguments(argc, argv);

    if (!std::getenv("DISPLAY")) {
        std::cout << "Cannot connect to X server" << std::endl;
        return 1;
    }

    QtSingleApplication app(argc, argv);
    app.setApplicationVersion(QString::fromLatin1(orv::kVersionText));
    app.setOrganizationName(QString::fromLatin1(orv::kOrganisationName));
    app.setApplicationName(QString::fromLatin1(orv::kAgentApplicationName));

    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    qInstallMessageHandler(logFileExists() ? fileMessageHandler : consoleMessageHandler);

    if (const auto code = orv::parseTrayOptions(app.arguments(), std::cerr))
        return *code;

    // A schema library linked without its extension registrations would
    // silently drop every component's status and configuration.
    const std::vector<std::string> unregistered = orv::unregisteredComponentExtensions();
    for (const std::string& line : unregistered)
        qCCritical(lcGui).noquote() << "Schema extension not registered:" << QString::fromStdString(line);
    if (!unregistered.empty())
        return 1;

    if (app.isRunning()) {
        std::cout << kAlreadyRunning << std::endl;
        return app.sendMessage(QString::fromLatin1(kAlreadyRunning), kHandOffTimeoutMs) ? 0 : 1;
    }

    UnixSignalHandler* bridge = UnixSignalHandler::instance();
    QObject::connect(bridge, &UnixSignalHandler::sigIntReceipt, bridge, [] {
        announce("SIGINT received, GUI Agent will be terminated");
        QCoreApplication::quit();
    });
    QObject::connect(bridge, &UnixSignalHandler::sigTermReceipt, bridge, [] {
        announce("SIGTERM received, GUI Agent will be terminated");
        QCoreApplication::quit();
    });
    QObject::connect(bridge, &UnixSignalHandler::sigUsr1Receipt, bridge, [] {
        announce("SIGUSR1 received, GUI Agent will be restarted");
        QCoreApplication::exit(orv::kRestartExitCode);
    });
    bridge->install();

    const QString locale = QLocale::system().name();
    QTranslator qtTranslator;
    qtTranslator.load(QStringLiteral("qt_") + locale, QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    app.installTranslator(&qtTranslator);
    QTranslator agentTranslator;
    const QString agentTranslation = QStringLiteral("orvane-unix-gui-agent_") + locale;
    const bool agentLoaded = agentTranslator.load(agentTranslation, QStringLiteral(":/"));
    qCDebug(lcGui) << agentTranslation << ":" << agentLoaded;
    app.installTranslator(&agentTranslator);

    // Builds and wires the object graph and makes the first connection attempt.
    Agent agent;
    app.setQuitOnLastWindowClosed(false);
    const int code = app.exec();
    if (code == orv::kRestartExitCode) {
        // Only returns when the program could not be executed.
        orv::restartProcess(AgentSetup::installedAgentProgram().toLocal8Bit().constData(), restartArgs);
        return 0;
    }
    return code;
}
