/*
 * Fits the shared option parser and restart helper to this agent by supplying its name, version,
 * help heading and accepted options. In the two parsing functions a returned number is the exit
 * code to end with, and nothing means the start goes on.
 */
#include "agent/agentcommandline.h"

#include "core/commandline.h"
#include "core/version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <ostream>

namespace orv {

std::optional<int> parseAgentProgramOptions(int argc, char** argv, std::ostream& out)
{
    return parseProgramOptions({kAgentApplicationName, kVersionText},
                               "Using: orvane-gui-agent [options]\nAvailable options", {}, argc, argv, out);
}

std::vector<std::string> agentRestartArguments(int argc, char** argv, int qtArgc, char** qtArgv)
{
    return restartArguments(argc, argv, qtArgc, qtArgv, {});
}

std::optional<int> parseTrayOptions(const QStringList& arguments, std::ostream& err)
{
    QCommandLineParser parser;
    parser.addOptions({QCommandLineOption(QStringLiteral("QtTrayIcon")),
                       QCommandLineOption(QStringLiteral("AppIndicatorTrayIcon")),
                       QCommandLineOption(QStringLiteral("GtkTrayIcon"))});
    // parse() only reports a failure, where process() would end the program itself, so the message
    // and the exit code stay with this function.
    if (parser.parse(arguments))
        return std::nullopt;
    // Without an application object the name is taken from the first argument; value(0) gives an
    // empty string for an empty list.
    const QString name = QCoreApplication::instance() ? QCoreApplication::applicationName()
                                                      : QFileInfo(arguments.value(0)).fileName();
    err << (name + QLatin1String(": ") + parser.errorText()).toLocal8Bit().constData() << '\n';
    err.flush();
    return 1;
}

} // namespace orv
