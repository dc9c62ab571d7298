#pragma once

#include <QByteArrayList>

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class GuiApplicationMessage;

namespace orv {

struct AppIdentity
{
    std::string name;    // application name, e.g. "orvane-gui"
    std::string version; // version text
};

// An option of the first pass that the help lists besides version and help:
// its names as boost takes them ("Autonomous,a") and its description.
struct VisibleOption
{
    const char* names;
    const char* description;
};

// First command-line pass, before any Qt object exists: help, version and the
// hidden executable-information dump. `usage` heads the help, `extra` are the
// program's further options (listed, otherwise left to the second pass).
// Returns the exit code when the process is to end (after printing to `out`),
// nothing when start-up goes on. Parse errors count as no option.
std::optional<int> parseProgramOptions(const AppIdentity& identity, const std::string& usage,
                                       const std::vector<VisibleOption>& extra, int argc, char** argv,
                                       std::ostream& out);
// The main program's first pass.
std::optional<int> parseProgramOptions(const AppIdentity& identity, int argc, char** argv,
                                       std::ostream& out);

// Second command-line pass, over the arguments as the process got them
// (program name first, Qt's own options already taken out of argv): fills the
// start message and the autonomous flag. Scan paths keep their bytes, so that
// a name that is not valid in the locale's encoding is checked and sent as it
// is. Returns 1 when the process is to end: on an option it does not accept
// (the parser's text on `err`) and on a scan path that does not exist (the
// scan-error line on `out`, naming the path made absolute against the
// working folder, or as it was given when that folder has no name).
std::optional<int> parseCommandLine(const QByteArrayList& arguments, GuiApplicationMessage& message,
                                    bool& autonomous, std::ostream& out, std::ostream& err);
// The same over argv.
std::optional<int> parseCommandLine(int argc, char** argv, GuiApplicationMessage& message, bool& autonomous,
                                    std::ostream& out, std::ostream& err);

// How many of the arguments come before the first "--" (all when there is
// none, the program name included): the part of the command line that Qt
// may take its own options from.
int argumentsBeforeDoubleDash(int argc, char** argv);
// The arguments as byte strings.
QByteArrayList argumentList(int argc, char** argv);

// What Qt's application object is given: a copy of the arguments before the
// first "--". Qt takes its own options (-style x, -name x, ...) out of what
// it is given, wherever they stand, each with its value; what follows "--"
// stays the program's, and argv stays whole for the restart. Made before the
// application object, which keeps a reference to the count.
//
// As root, Qt's -platform with a platform that does not draw on the local
// display (rootdisplay.h), -platformpluginpath (code from a folder the
// command line names) and -display (a display the settling did not judge)
// are taken out, each with its value, and said in the settling's line.
class QtArguments
{
public:
    // Which arguments Qt is given: those before the first "--", or all of
    // them (a program that reads its own from Qt's list).
    enum class Part { BeforeDoubleDash, Whole };
    QtArguments(int argc, char** argv, Part part = Part::BeforeDoubleDash);
    int& argc() { return m_argc; }
    char** argv() { return m_argv.data(); }

private:
    std::vector<char*> m_argv;
    int m_argc = 0;
};

// What a restart passes to the new image: the program name, every argument
// that Qt took out of the part of argv it was given as its own (each of its
// options with its value, whatever the value looks like, so that the new
// image's Qt takes them as the first one's did), and every other option of
// that part, except those in `dropped`. Paths are not passed on: a word
// without a dash, a lone "-", "--" and all that follows it. A path gone by
// the time of the restart would otherwise end the new image. `qtArgc` and
// `qtArgv` are Qt's part as Qt left it (the same pointers, its own options
// taken out).
std::vector<std::string> restartArguments(int argc, char** argv, int qtArgc, char** qtArgv,
                                          const std::vector<std::string>& dropped);
// The main program's: without the three scan options.
std::vector<std::string> restartArguments(int argc, char** argv, int qtArgc, char** qtArgv);

// The event loop's exit code that asks for a restart.
inline constexpr int kRestartExitCode = 256;

// Replaces the process with `path`, run with `arguments` (the first is the
// program name). Returns only when that failed: logs why and returns 1.
int restartProcess(const char* path, const std::vector<std::string>& arguments);

} // namespace orv
