#include "core/commandline.h"
#include "core/logging.h"
#include "core/programsetup.h"
#include "core/qtsingleapplication.h"
#include "core/rootplaces.h"
#include "core/startmessage.h"
#include "core/startupmarks.h"
#include "core/version.h"
#include "ipc/inventory/modelinventory.h"
#include "mainwindow/mainwindow.h"
#include "resources/images.h"
#include "resources/resources.h"
#include "threats/model/dbreader.h"
#ifdef ORV_TEST_CONTROL
#include "ui/testcontrol.h"
#endif

#include "linux_gui_ipc.pb.h"

#include <QIcon>
#include <QLoggingCategory>

#include <cstdlib>
#include <iostream>
#include <vector>

namespace {

constexpr char kApplicationName[] = "orvane-gui";
constexpr char kInstalledPath[] = ORV_INSTALLED_GUI_PATH;
constexpr int kHandOffTimeoutMs = 5000;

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
    // Children inherit a clean plugin and library search.
    ::setenv("QT_PLUGIN_PATH", "", 1);
    ::unsetenv("LD_LIBRARY_PATH");

    const orv::AppIdentity identity{kApplicationName, orv::kVersionText};
    if (const auto code = orv::parseProgramOptions(identity, argc, argv, std::cout))
        return *code;

    if (!std::getenv("DISPLAY")) {
        std::cout << "Cannot connect to X server" << std::endl;
        return 1;
    }

    // Every argument after "--" stays a path of this program's.
    orv::QtArguments qtArgs(argc, argv);
    QtSingleApplication app(qtArgs.argc(), qtArgs.argv());
    // For a restart: what Qt took as its own, each option with its value, and
    // the program's other options but the scan options; no path.
    const std::vector<std::string> restartArgs = orv::restartArguments(argc, argv, qtArgs.argc(), qtArgs.argv());
    app.setOrganizationName(QString::fromLatin1(orv::kOrganisationName));
    app.setApplicationName(QString::fromLatin1(kApplicationName));
    app.setApplicationVersion(QString::fromLatin1(orv::kVersionText));
    orv::initResources();
    app.setWindowIcon(orv::loadIcon(QStringLiteral(":/images/i48_orvane_gray.png")));
    orv::markStartup("application");

    GuiApplicationMessage startMessage;
    bool autonomous = false;
    // argv as Qt left it (its own options taken out), then "--" and what
    // follows it untouched: the scan paths keep the file system's bytes,
    // which app.arguments() would decode.
    const int qtCount = orv::argumentsBeforeDoubleDash(argc, argv);
    const QByteArrayList arguments = orv::argumentList(qtArgs.argc(), qtArgs.argv())
                                     + orv::argumentList(argc - qtCount, argv + qtCount);
    if (const auto code = orv::parseCommandLine(arguments, startMessage, autonomous, std::cout, std::cerr))
        return *code;

    orv::installMessageHandling();

    if (!orv::componentExtensionsRegistered(lcGui))
        return 1;
    orv::markStartup("schemas");

    // A copy on its way out is waited for: its paths would be lost there.
    const QtLocalPeer::Start start = app.startOrHandOff(orv::encodeStartMessage(startMessage), kHandOffTimeoutMs);
    if (start != QtLocalPeer::Start::First) {
        std::cout << "Orvane for Linux is already running" << std::endl;
        return start == QtLocalPeer::Start::HandedOff ? 0 : 1;
    }

    orv::markStartup("single-instance");
    orv::installTranslations(&app, QStringLiteral("orvane-unix-gui_"), lcGui);

    // Before the threat and quarantine readers' threads exist: their first
    // connections would otherwise race on Qt Sql's registry, and the program
    // could spin at exit.
    orv::prepareDatabaseReaders();
    orv::markStartup("translations");

    // The object graph: the connector of the chosen mode, the links and the
    // models, wired; nothing connects yet.
    auto* inventory = new ModelInventory;
    inventory->init(autonomous);
    orv::markStartup("models");

    auto* window = new MainWindow(inventory);
    orv::markStartup("window");
    app.setActivationWindow(window, true);

    // The window first: it uses the inventory. The inventory's destructor
    // revokes the administrator token while the daemon link still exists.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater, Qt::DirectConnection);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, inventory, &QObject::deleteLater, Qt::DirectConnection);
    orv::installSignalReactions(&app, QStringLiteral("Orvane for Linux"));
    // The end begins with the close: a start from then on gets a window of its own.
    QObject::connect(window, &MainWindow::closeApplication, &app, &QtSingleApplication::endBegins);
    QObject::connect(window, &MainWindow::closeApplication, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(&app, &QtSingleApplication::messageReceived, window, &MainWindow::onMessageReceived);

    // Shown, and the command carried out, at the first connection outcome;
    // this also makes the first connection attempt.
    window->start(startMessage);
    orv::markStartup("connecting");
#ifdef ORV_TEST_CONTROL
    orv::startTestControl(&app, "ORV_GUI_TEST_CONTROL", lcGui);
#endif
    const int code = app.exec();
    if (code == orv::kRestartExitCode)
        return orv::restartProcess(kInstalledPath, restartArgs);
    return code;
}
