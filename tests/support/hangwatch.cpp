// orv-hangwatch <pid> <fire at> <end at> <limit s>: started by every suite
// under ctest (hangwatchstart.cpp) as its child. It sleeps until `fire at`
// (CLOCK_MONOTONIC, ms) and then, the suite still running, prints on its
// standard error (the suite's) where each thread of the suite and of the
// suite's child processes waits, done by `end at` (about ctest's limit,
// which ends the suite): the suite first, then its children side by side.
// The stacks come from eu-stack (elfutils), which attaches for a moment and
// read a sanitizer build in 10 s under a load of 70, where gdb, loading
// every symbol, took over a minute; from gdb when there is no eu-stack. A
// process some other tracer holds (strace) is named and left alone: a
// second tracer cannot attach. The watcher ends with the suite
// (PR_SET_PDEATHSIG), which is how it ends when nothing hangs.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The frames read per thread, and the characters kept of a frame's line
// (templates make lines of kilobytes).
constexpr int kFrames = 60;
constexpr size_t kLineChars = 300;
// Room kept after the last debugger before ctest's limit, for the printing.
constexpr long long kPrintRoomMs = 2000;

long long monotonicMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

std::string readText(const std::string& path)
{
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[4096];
    ssize_t length;
    while ((length = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(length));
    ::close(fd);
    return text;
}

void say(const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        done += size_t(written);
    }
}

struct ProcessInfo
{
    pid_t pid = 0;
    pid_t parent = 0;
    char state = 0;
    std::string name;
};

// /proc/<pid>/stat: "pid (comm) state ppid ...", comm may hold spaces and
// parentheses: the last ')' ends it.
bool readStat(pid_t pid, ProcessInfo* info)
{
    const std::string stat = readText("/proc/" + std::to_string(pid) + "/stat");
    const size_t open = stat.find('(');
    const size_t close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 4 >= stat.size())
        return false;
    info->pid = pid;
    info->name = stat.substr(open + 1, close - open - 1);
    info->state = stat[close + 2];
    info->parent = pid_t(std::strtol(stat.c_str() + close + 4, nullptr, 10));
    return true;
}

pid_t tracerOf(pid_t pid)
{
    const std::string status = readText("/proc/" + std::to_string(pid) + "/status");
    const size_t at = status.find("\nTracerPid:");
    return at == std::string::npos ? 0 : pid_t(std::strtol(status.c_str() + at + 11, nullptr, 10));
}

// The suite and its descendants, the suite first; this watcher and what it
// runs left out.
std::vector<ProcessInfo> processTree(pid_t root)
{
    std::map<pid_t, ProcessInfo> all;
    if (DIR* proc = ::opendir("/proc")) {
        while (const dirent* entry = ::readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            ProcessInfo info;
            if (*end == '\0' && pid > 0 && readStat(pid_t(pid), &info))
                all[info.pid] = info;
        }
        ::closedir(proc);
    }
    std::vector<ProcessInfo> tree;
    if (!all.count(root))
        return tree;
    tree.push_back(all[root]);
    for (size_t i = 0; i < tree.size(); ++i) {
        for (const auto& [pid, info] : all) {
            if (info.parent == tree[i].pid && pid != ::getpid())
                tree.push_back(info);
        }
    }
    return tree;
}

struct Debugger
{
    ProcessInfo target;
    pid_t pid = -1;
    int output = -1;
    bool done = false;
};

// The program's path on PATH, or empty.
std::string findProgram(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::string();
}

void startDebugger(Debugger* debugger, const std::string& euStack, const std::string& gdb)
{
    debugger->output = ::memfd_create("orv-hangwatch", MFD_CLOEXEC);
    if (debugger->output < 0)
        return;
    const std::string pid = std::to_string(debugger->target.pid);
    const std::string frames = std::to_string(kFrames);
    const std::string backtrace = "thread apply all bt " + frames;
    const pid_t child = ::fork();
    if (child != 0) {
        debugger->pid = child;
        return;
    }
    ::dup2(debugger->output, STDOUT_FILENO);
    ::dup2(debugger->output, STDERR_FILENO);
    // No symbol server: the frames come from what is on this machine.
    ::unsetenv("DEBUGINFOD_URLS");
    if (!euStack.empty()) {
        // Function names, and source lines where the build has them.
        const char* const argv[] = {euStack.c_str(), "-s", "-n", frames.c_str(), "-p", pid.c_str(), nullptr};
        ::execv(euStack.c_str(), const_cast<char* const*>(argv));
    } else {
        const char* const argv[] = {gdb.c_str(),
                                    "-nx",
                                    "-batch",
                                    "-iex",
                                    "set debuginfod enabled off",
                                    "-iex",
                                    "set auto-load off",
                                    "-ex",
                                    "set pagination off",
                                    "-ex",
                                    backtrace.c_str(),
                                    "-p",
                                    pid.c_str(),
                                    nullptr};
        ::execv(gdb.c_str(), const_cast<char* const*>(argv));
    }
    std::fprintf(stderr, "the debugger could not be started: %s\n", std::strerror(errno));
    ::_exit(127);
}

// The threads and frames of the answer (eu-stack's source lines are
// indented); gdb's other lines are about loading symbols.
std::string framesOf(int fd)
{
    std::string text;
    char buffer[65536];
    ssize_t length;
    off_t offset = 0;
    while ((length = ::pread(fd, buffer, sizeof buffer, offset)) > 0) {
        text.append(buffer, size_t(length));
        offset += length;
    }
    std::string frames;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.rfind("Thread ", 0) == 0 || line.rfind("TID ", 0) == 0 || line.rfind('#', 0) == 0
            || line.rfind("    ", 0) == 0 || line.rfind("eu-stack:", 0) == 0 || line.find("ptrace") != std::string::npos
            || line.find("could not") != std::string::npos)
            frames += line.substr(0, kLineChars) + '\n';
        start = end + 1;
    }
    return frames;
}

// Reads the stacks of `debuggers` side by side and prints each answer as it
// comes, whole; a debugger still at work at `lastMs` is stopped, and the
// process it holds goes on.
void readStacks(std::vector<Debugger>& debuggers, pid_t suite, long long lastMs, const std::string& euStack,
                const std::string& gdb)
{
    for (Debugger& debugger : debuggers) {
        if (const pid_t tracer = tracerOf(debugger.target.pid)) {
            ProcessInfo holder;
            readStat(tracer, &holder);
            say("orvtest: == " + debugger.target.name + " (pid " + std::to_string(debugger.target.pid) + "): traced by "
                + holder.name + " (pid " + std::to_string(tracer) + "), not read ==\n");
            debugger.done = true;
            continue;
        }
        startDebugger(&debugger, euStack, gdb);
        if (debugger.pid < 0)
            debugger.done = true;
    }
    for (;;) {
        bool waiting = false;
        for (Debugger& debugger : debuggers) {
            if (debugger.done)
                continue;
            int status = 0;
            const pid_t ended = ::waitpid(debugger.pid, &status, WNOHANG);
            if (ended == 0 && monotonicMs() < lastMs) {
                waiting = true;
                continue;
            }
            std::string title = "orvtest: == " + debugger.target.name + " (pid " + std::to_string(debugger.target.pid);
            if (debugger.target.pid != suite)
                title += ", child of " + std::to_string(debugger.target.parent);
            title += ") ==\n";
            if (ended == 0) {
                ::kill(debugger.pid, SIGKILL);
                ::waitpid(debugger.pid, &status, 0);
                // An attach cut short may leave its stop behind.
                ::kill(debugger.target.pid, SIGCONT);
                title += "orvtest: the debugger had not finished at the limit\n";
            }
            say(title + framesOf(debugger.output));
            ::close(debugger.output);
            debugger.done = true;
        }
        if (!waiting)
            return;
        ::poll(nullptr, 0, 100);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    const pid_t suite = pid_t(std::atol(argv[1]));
    const long long fireAt = std::atoll(argv[2]);
    const long long endAt = std::atoll(argv[3]);
    const long limitS = std::atol(argv[4]);

    // Asleep until the time comes; the suite's end ends this process.
    while (monotonicMs() < fireAt) {
        if (::getppid() != suite)
            return 0;
        const long long leftMs = std::min(fireAt - monotonicMs(), 5000LL);
        if (leftMs > 0) {
            timespec pause{time_t(leftMs / 1000), long(leftMs % 1000) * 1000000};
            ::nanosleep(&pause, nullptr);
        }
    }
    if (::getppid() != suite)
        return 0;

    const std::vector<ProcessInfo> tree = processTree(suite);
    if (tree.empty())
        return 0;
    const std::string euStack = findProgram("eu-stack");
    const std::string gdb = euStack.empty() ? findProgram("gdb") : std::string();
    const std::string suiteName = tree.front().name;
    char head[256];
    std::snprintf(head, sizeof head,
                  "\norvtest: hang watch: %s (pid %d) still runs near ctest's limit of %ld s; where its threads and "
                  "its child processes' wait (%s):\n",
                  suiteName.c_str(), int(suite), limitS,
                  !euStack.empty() ? "eu-stack"
                  : !gdb.empty()   ? "gdb"
                                   : "no debugger found");
    say(head);

    // The suite first, alone: its stacks are the ones that name the wait.
    std::vector<Debugger> first;
    std::vector<Debugger> children;
    for (const ProcessInfo& process : tree) {
        if (process.state == 'Z' || (euStack.empty() && gdb.empty()))
            continue;
        Debugger debugger;
        debugger.target = process;
        (process.pid == suite ? first : children).push_back(debugger);
    }
    const long long lastMs = endAt - kPrintRoomMs;
    readStacks(first, suite, lastMs, euStack, gdb);
    readStacks(children, suite, lastMs, euStack, gdb);
    say("orvtest: hang watch: end of the stacks of " + suiteName + "\n");
    // Nothing more to do: the suite's end ends this process.
    for (;;)
        ::pause();
}
