// orv-loghelper: the programs' message handling and nothing more, in a
// process of its own (the log's file is opened once per process): the
// handler chosen at the start as the programs choose it, then one warning
// for each line read on standard input. The log is the program
// "orv-loghelper"'s, in the folder XDG_DATA_HOME names.
//
// Usage: orv-loghelper [--user UID]
//   --user UID  runs as that user and group, without others; XDG_DATA_HOME
//               is entered before the user changes and named through the
//               process's working folder, so that the user need not reach
//               it from the root
// Says "file" or "console" on standard output once the handler is chosen,
// and "logged " and the line once each warning has been handled. Exit code
// 0 at the end of its input, 2 for a wrong command line or set-up.
#include "core/logging.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <string>
#include <unistd.h>

namespace {

void say(const std::string& line)
{
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--user") == 0) {
        const long user = std::strtol(argv[2], nullptr, 10);
        const char* data = std::getenv("XDG_DATA_HOME");
        if (!data || ::chdir(data) != 0 || ::setgroups(0, nullptr) != 0 || ::setgid(gid_t(user)) != 0
            || ::setuid(uid_t(user)) != 0 || ::setenv("XDG_DATA_HOME", "/proc/self/cwd", 1) != 0) {
            std::perror("orv-loghelper: cannot become the user");
            return 2;
        }
        argc = 1;
    } else if (argc != 1) {
        std::fputs("usage: orv-loghelper [--user UID]\n", stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orv-loghelper"));
    const bool toFile = logFileExists();
    qInstallMessageHandler(toFile ? fileMessageHandler : consoleMessageHandler);
    say(toFile ? "file" : "console");
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        qWarning("%s", line.c_str());
        say("logged " + line);
    }
    return 0;
}
