#include "auth/authcommandline.h"
#include "auth/authtask.h"
#include "core/commandline.h"
#include "core/logging.h"
#include "core/programsetup.h"
#include "core/qtsingleapplication.h"
#include "core/rootplaces.h"
#include "core/version.h"
#include "resources/images.h"
#include "resources/resources.h"
#ifdef ORV_TEST_CONTROL
#include "ui/testcontrol.h"
#endif

#include <QCommandLineParser>
#include <QIcon>
#include <QLoggingCategory>
#include <QTimer>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr char kApplicationName[] = "orvane-auth";
// The restart re-executes the tool where it is installed (test builds: the
// build tree's).
constexpr char kInstalledPath[] = ORV_INSTALLED_AUTH_PATH;

} // namespace

int main(int argc, char** argv)
{
    // Before Qt or any library reads where to write.
    orv::settleProcessPlaces();
    // The argument vector as given, for the restart: Qt takes its own
    // options out of argv.
    const std::vector<std::string> restartArgs(argv, argv + argc);

    orv::initResources();
    ::setenv("QT_PLUGIN_PATH", "", 1);

    if (!std::getenv("DISPLAY")) {
        std::cout << "Cannot connect to X server" << std::endl;
        return 1;
    }

    // The palette controller of the programs' application object; no other
    // instance is looked for: any number may run.
    // Qt's options settled as root; the tool reads its own from Qt's list.
    orv::QtArguments qtArgs(argc, argv, orv::QtArguments::Part::Whole);
    QtSingleApplication app(qtArgs.argc(), qtArgs.argv());
    app.setOrganizationName(QString::fromLatin1(orv::kOrganisationName));
    app.setApplicationName(QString::fromLatin1(kApplicationName));
    app.setApplicationVersion(QString::fromLatin1(orv::kVersionText));
    app.setWindowIcon(orv::loadIcon(QStringLiteral(":/images/i48_orvane_gray.png")));

    orv::installMessageHandling();

    orv::installTranslations(&app, QStringLiteral("orvane-unix-auth_"), lcAuth);

    QCommandLineParser parser;
    const AuthCommandLine commandLine = parseAuthCommandLine(parser);
    switch (commandLine.status) {
    case AuthCommandLine::Status::Error:
        qCDebug(lcAuth) << "Parse command line error occured:" << commandLine.errorText;
        return 1;
    case AuthCommandLine::Status::Version:
        parser.showVersion();
    case AuthCommandLine::Status::Help:
        parser.showHelp(0);
    case AuthCommandLine::Status::Run:
        break;
    }

    auto* task = new AuthTask(commandLine.authType, commandLine.text, &app);
    QObject::connect(task, &AuthTask::finished, &app, &QCoreApplication::quit);
    QTimer::singleShot(0, task, &AuthTask::run);

    orv::installSignalReactions(&app, QStringLiteral("Orvane Authentication form"), lcAuth);

#ifdef ORV_TEST_CONTROL
    orv::startTestControl(&app, "ORV_AUTH_TEST_CONTROL", lcAuth);
#endif

    const int code = app.exec();
    // The dialog and the connection go before a restart replaces the image.
    delete task;
    if (code == orv::kRestartExitCode) {
        orv::restartProcess(kInstalledPath, restartArgs);
        return 0;
    }
    return code;
}
