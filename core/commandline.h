#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace orv {

struct AppIdentity
{
    std::string name;    // application name, e.g. "orvane-gui"
    std::string version; // version text
};

// First command-line pass, before any Qt object exists: help, version and the
// hidden executable-information dump. Returns the exit code when the process
// is to end (after printing to `out`), nothing when start-up goes on.
std::optional<int> parseProgramOptions(const AppIdentity& identity, int argc, char** argv,
                                       std::ostream& out);

// What a restart passes to the new image: the program name and every later
// argument that begins with "-", except the three scan options.
std::vector<std::string> restartArguments(int argc, char** argv);

} // namespace orv
