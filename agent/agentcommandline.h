#pragma once

#include <QStringList>

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace orv {

inline constexpr const char kAgentApplicationName[] = "orvane-gui-agent";

// First pass, before any Qt object exists: help, version, dump-app-info.
// The exit code when the process is to end, else nothing.
std::optional<int> parseAgentProgramOptions(int argc, char** argv, std::ostream& out);

// What a restart passes on: the program name, what Qt took out of its part of
// argv (`qtArgc`, `qtArgv`: the arguments before "--" as Qt left them), each
// option with its value, and every other argument that begins with "-".
std::vector<std::string> agentRestartArguments(int argc, char** argv, int qtArgc, char** qtArgv);

// Second pass, over the application's arguments: the tray options of older
// releases are accepted and have no effect (the settings choose the tray);
// any other option ends the program with 1, the parser's text on `err`.
std::optional<int> parseTrayOptions(const QStringList& arguments, std::ostream& err);

} // namespace orv
