// orv-readerexit: what orvane-gui does with its database readers and nothing
// more, again and again. Each run is a fresh process (forked before anything
// of Qt exists): the application object, the programs' start-up preparation,
// then the threat reader and the quarantine reader, each on a thread of its
// own, connecting at one instant (a barrier), as they do when both
// subscriptions are answered together; then the end. Every run must end.
// A run that does not end is cut by its alarm, and says so, with what it was
// doing then.
// Forking, instead of starting the program anew, spares every run the start
// of a sanitizer build (its libraries, their relocations, their static data).
//
// Usage: orv-readerexit THREATS_DB QUARANTINE_DB [--runs N] [--jobs N]
//                       [--pairs N] [--limit SECONDS] [--unprepared]
//                       [--exit-reading | --exit-connecting |
//                        --exit-waiting-on-file]
//   --runs N      runs (default 1)
//   --jobs N      runs at the same time (default 1)
//   --pairs N     N readers of each kind per run, all behind the one barrier
//                 (default 1, as in the program)
//   --limit S     a run still going after S seconds is cut by its alarm and
//                 counted as stuck (default 20)
//   --unprepared  without the start-up preparation, as the programs ran
//                 before they had it
//   --exit-reading once connected, the readers read again and again, and
//                 the run ends by exit() meanwhile, as a program does whose
//                 display goes (its readers' threads still running)
//   --exit-connecting the run ends by exit() as the readers leave the
//                 barrier, in their first open; each run a little later
//                 than the one before, over the first open's length
//   --exit-waiting-on-file the threat reader's database is a FIFO that
//                 nobody writes (THREATS_DB.runN.fifo, made by the run), so
//                 its open waits; the run ends by exit() once the quarantine
//                 reader has connected. At the very end of exit(), after
//                 Qt's statics, the FIFO is opened for writing: the threat
//                 reader's open comes back then.
// Each run's standard error is passed on when it has ended. With --exit-*, a
// run that wrote anything there did not end cleanly: the end by exit() has
// nothing to say, while a reader that touches Qt Sql as exit() destroys it
// leaves a sanitizer's report or Qt's warning, often cut short by the end,
// which has already given the exit code 0. With --exit-waiting-on-file, the
// one thing to say is that the threat reader was left waiting on its file.
// Prints one line with the counts; exit code 0 when every run ended cleanly,
// 1 otherwise, 2 for a wrong command line.
#include "core/errortranslator.h"
#include "threats/model/quarantinedbworker.h"
#include "threats/model/threatsdbworker.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ReaderExitSetup
{
    QString threatsDb;
    QString quarantineDb;
    int runs = 1;
    int pairs = 1;
    int jobs = 1;
    unsigned limitSeconds = 20;
    bool prepare = true;
    enum class End { Quit, ExitReading, ExitConnecting, ExitWaitingOnFile };
    End end = End::Quit;
};

// What a run that ends by exit() may say: nothing, or with its threat
// reader waiting on a file that does not answer, that it was left there.
const QByteArray kLeftWaiting =
    "The database reader's thread ThreatsThread still waited on its file at the program's end; left there\n";

const char* endOption(ReaderExitSetup::End end)
{
    switch (end) {
    case ReaderExitSetup::End::Quit:
        return "";
    case ReaderExitSetup::End::ExitReading:
        return " --exit-reading";
    case ReaderExitSetup::End::ExitConnecting:
        return " --exit-connecting";
    case ReaderExitSetup::End::ExitWaitingOnFile:
        return " --exit-waiting-on-file";
    }
    return "";
}

bool parseReaderExitArgs(int argc, char** argv, ReaderExitSetup* setup)
{
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--unprepared")
            setup->prepare = false;
        else if (setup->end == ReaderExitSetup::End::Quit && arg == "--exit-reading")
            setup->end = ReaderExitSetup::End::ExitReading;
        else if (setup->end == ReaderExitSetup::End::Quit && arg == "--exit-connecting")
            setup->end = ReaderExitSetup::End::ExitConnecting;
        else if (setup->end == ReaderExitSetup::End::Quit && arg == "--exit-waiting-on-file")
            setup->end = ReaderExitSetup::End::ExitWaitingOnFile;
        else if (arg == "--runs" && hasValue)
            setup->runs = std::atoi(argv[++i]);
        else if (arg == "--pairs" && hasValue)
            setup->pairs = std::atoi(argv[++i]);
        else if (arg == "--jobs" && hasValue)
            setup->jobs = std::atoi(argv[++i]);
        else if (arg == "--limit" && hasValue)
            setup->limitSeconds = unsigned(std::atoi(argv[++i]));
        else if (arg.rfind("--", 0) == 0)
            return false;
        else
            paths.push_back(arg);
    }
    if (paths.size() != 2 || setup->runs < 1 || setup->pairs < 1 || setup->jobs < 1 || setup->limitSeconds < 1)
        return false;
    setup->threatsDb = QString::fromLocal8Bit(paths[0].c_str());
    setup->quarantineDb = QString::fromLocal8Bit(paths[1].c_str());
    return true;
}

// What a run is doing, for the message of its alarm: a run cut while it
// ends is the fault hunted here, one cut while it starts a machine too busy.
std::atomic<const char*> g_doing{"starting"};
char g_alarmMessage[160];

void sayDoing(const char* doing)
{
    g_doing.store(doing);
}

// The run's alarm: says that it cut the run, and what the run was doing,
// then ends it by the alarm's own default.
void onAlarm(int)
{
    const char* doing = g_doing.load();
    (void)!::write(STDERR_FILENO, g_alarmMessage, std::strlen(g_alarmMessage));
    (void)!::write(STDERR_FILENO, doing, std::strlen(doing));
    (void)!::write(STDERR_FILENO, "\n", 1);
    std::signal(SIGALRM, SIG_DFL);
    std::raise(SIGALRM);
}

void armAlarm(int run, unsigned seconds)
{
    std::snprintf(g_alarmMessage, sizeof g_alarmMessage,
                  "orv-readerexit: run %d cut by its alarm, still running %u s after its start, while ", run, seconds);
    std::signal(SIGALRM, &onAlarm);
    ::alarm(seconds);
}

// The moments of --exit-connecting: run r ends at moment (r - 1) % 16 after
// its readers leave the barrier: at once, then 25 us, doubled from one
// moment to the next up to 0.4 s, past the whole of a first open (which
// makes Qt's SQLite plugin, opens the file, prepares the first query) even
// on a loaded machine.
std::chrono::microseconds exitMoment(int run)
{
    const int moment = (run - 1) % 16;
    return moment == 0 ? std::chrono::microseconds(0) : std::chrono::microseconds(25) * (1 << (moment - 1));
}

// The whole of a run's standard error, kept in `fd`.
std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return text;
        text.append(buffer, size_t(n));
        at += n;
    }
}

// The readers of one kind beyond the first get a connection name of their own.
QString readerName(const char* base, int index)
{
    return index == 0 ? QLatin1String(base) : QStringLiteral("%1-%2").arg(QLatin1String(base)).arg(index);
}

// --exit-waiting-on-file: the FIFO, and the threat reader's thread.
char g_hungFile[4096];
std::atomic<pid_t> g_threatsThread{0};

// A thread's voluntary context switches: one more each time it blocks.
long blockedTimes(pid_t thread)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/status", int(thread));
    FILE* status = std::fopen(path, "r");
    if (!status)
        return -1;
    long times = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "voluntary_ctxt_switches: %ld", &times) == 1)
            break;
    }
    std::fclose(status);
    return times;
}

// Registered before anything of Qt exists, so exit() runs it after Qt's
// statics are gone: the threat reader's open of the FIFO comes back now,
// and whatever the reader does next is done before the process ends (it
// has blocked again, or the thread is gone).
void releaseHungFile()
{
    const pid_t thread = g_threatsThread.load();
    const long before = blockedTimes(thread);
    const int fd = ::open(g_hungFile, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ::unlink(g_hungFile);
    if (fd < 0) {
        std::perror("orv-readerexit: the FIFO");
        return;
    }
    ::close(fd);
    for (long now = before; now >= 0 && now == before;)
        now = blockedTimes(thread);
}

// One run, in its own process: 0 when every reader connected, 1 otherwise.
// Qt Sql's clean-up runs when the application object goes, at its end.
int runReaders(int run, int argc, char** argv, const ReaderExitSetup& setup)
{
    const bool waitingOnFile = setup.end == ReaderExitSetup::End::ExitWaitingOnFile;
    QString threatsDb = setup.threatsDb;
    if (waitingOnFile) {
        threatsDb += QStringLiteral(".run%1.fifo").arg(run);
        std::snprintf(g_hungFile, sizeof g_hungFile, "%s", QFile::encodeName(threatsDb).constData());
        if (::mkfifo(g_hungFile, 0600) != 0) {
            std::perror("orv-readerexit: mkfifo");
            return 1;
        }
        std::atexit(&releaseHungFile);
    }
    QCoreApplication app(argc, argv);
    if (setup.prepare)
        orv::prepareDatabaseReaders();
    orv::registerThreatMetaTypes();
    qRegisterMetaType<QSqlError>("QSqlError");

    ErrorTranslator translator;
    const int readers = 2 * setup.pairs;
    std::atomic<int> arrived{0};
    int answered = 0;
    int failed = 0;
    std::vector<std::unique_ptr<QThread>> threads;
    // Each reader's disconnect and connect, for --exit-reading.
    std::vector<std::pair<QObject*, std::function<void()>>> rereads;
    // With its database a FIFO nobody writes, the threat reader never does.
    const int toAnswer = waitingOnFile ? setup.pairs : readers;
    const auto allAnswered = [&] {
        if (waitingOnFile) {
            sayDoing("ending by exit() while its threat reader waits on its file");
            std::fflush(nullptr);
            std::exit(0);
        }
        if (setup.end != ReaderExitSetup::End::ExitReading) {
            app.quit();
            return;
        }
        for (const auto& [reader, reread] : rereads) {
            auto loop = std::make_shared<std::function<void()>>();
            *loop = [reader = reader, reread = reread, loop] {
                reread();
                QMetaObject::invokeMethod(reader, *loop, Qt::QueuedConnection);
            };
            QMetaObject::invokeMethod(reader, *loop, Qt::QueuedConnection);
        }
        QTimer::singleShot(20, [] {
            sayDoing("ending by exit() while its readers read");
            std::fflush(nullptr);
            std::exit(0);
        });
    };

    // Each reader on its thread, as the models place them: the reader goes
    // with its thread, on that thread.
    const auto place = [&](DbReader* reader, const char* threadName, auto connect) {
        threads.push_back(std::make_unique<QThread>());
        QThread* thread = threads.back().get();
        thread->setObjectName(QLatin1String(threadName));
        reader->moveToThread(thread);
        QObject::connect(thread, &QThread::finished, reader, &QObject::deleteLater);
        QObject::connect(reader, &DbReader::dbConnected, &app, [&] {
            if (++answered == toAnswer)
                allAnswered();
        });
        QObject::connect(reader, &DbReader::dbError, &app, [&] {
            ++failed;
            if (++answered == toAnswer)
                allAnswered();
        });
        // Watched from its start, as the models start their readers; a run
        // without the preparation starts them as the programs did before.
        if (setup.prepare)
            orv::startReaderThread(thread);
        else
            thread->start();
        QMetaObject::invokeMethod(
            reader,
            [&arrived, readers, connect] {
                // Spinning, so that the threads leave the barrier together.
                arrived.fetch_add(1);
                while (arrived.load() < readers) {}
                connect();
            },
            Qt::QueuedConnection);
    };
    for (int i = 0; i < setup.pairs; ++i) {
        ThreatsDBWorker::Options threatsOptions;
        threatsOptions.connectionName = readerName("threats", i);
        auto* threats = new ThreatsDBWorker(&translator, nullptr, threatsOptions);
        place(threats, "ThreatsThread", [threats, threatsDb] {
            g_threatsThread.store(pid_t(::gettid()));
            threats->connectDb(threatsDb, 0);
        });
        rereads.emplace_back(threats, [threats, threatsDb] {
            threats->disconnectDb();
            threats->connectDb(threatsDb, 0);
        });

        QuarantineDBWorker::Options quarantineOptions;
        quarantineOptions.connectionName = readerName("quarantine", i);
        auto* quarantine = new QuarantineDBWorker(nullptr, quarantineOptions);
        const QString quarantineDb = setup.quarantineDb;
        place(quarantine, "QuarantineThread", [quarantine, quarantineDb] { quarantine->connectDb(quarantineDb); });
        rereads.emplace_back(quarantine, [quarantine, quarantineDb] {
            quarantine->disconnectDb();
            quarantine->connectDb(quarantineDb);
        });
    }

    if (setup.end == ReaderExitSetup::End::ExitConnecting) {
        // The readers leave the barrier together when the last arrives;
        // the end comes at this run's moment of their first open.
        sayDoing("ending by exit() as its readers first open their databases");
        while (arrived.load() < readers) {}
        const auto end = std::chrono::steady_clock::now() + exitMoment(run);
        while (std::chrono::steady_clock::now() < end) {}
        std::fflush(nullptr);
        std::exit(0);
    }
    sayDoing("connecting its readers");
    app.exec();
    sayDoing("ending: its readers' threads stop, then the application object goes");
    for (const auto& thread : threads) {
        thread->quit();
        thread->wait();
    }
    if (failed)
        std::fprintf(stderr, "orv-readerexit: %d of %d readers did not connect\n", failed, readers);
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    ReaderExitSetup setup;
    if (!parseReaderExitArgs(argc, argv, &setup)) {
        std::fprintf(stderr, "usage: orv-readerexit THREATS_DB QUARANTINE_DB [--runs N] [--jobs N] [--pairs N] "
                             "[--limit SECONDS] [--unprepared] "
                             "[--exit-reading | --exit-connecting | --exit-waiting-on-file]\n");
        return 2;
    }

    // What every run would load again, loaded once here: the locale, the
    // SQLite driver and its library. Nothing of Qt Sql's registry is touched.
    std::setlocale(LC_ALL, "");
    const QByteArray driver = QFile::encodeName(QLibraryInfo::location(QLibraryInfo::PluginsPath)
                                                + QStringLiteral("/sqldrivers/libqsqlite.so"));
    if (!::dlopen(driver.constData(), RTLD_NOW))
        std::fprintf(stderr, "orv-readerexit: %s\n", ::dlerror());

    int ended = 0;
    int stuck = 0;
    int failed = 0;
    struct Run
    {
        int number = 0;
        int err = -1; // what the run wrote on its standard error
    };
    std::map<pid_t, Run> running;
    for (int next = 1; next <= setup.runs || !running.empty();) {
        if (next <= setup.runs && int(running.size()) < setup.jobs) {
            const int err = ::memfd_create("orv-readerexit-run", MFD_CLOEXEC);
            if (err < 0) {
                std::perror("orv-readerexit: memfd_create");
                return 1;
            }
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid < 0) {
                std::perror("orv-readerexit: fork");
                return 1;
            }
            if (pid == 0) {
                ::dup2(err, STDERR_FILENO);
                // A run that spins at its end is cut by its alarm.
                armAlarm(next, setup.limitSeconds);
                const int code = runReaders(next, argc, argv, setup);
                std::fflush(nullptr);
                // Nothing of the parent's exit (its leak check) is this run's.
                ::_exit(code);
            }
            running[pid] = Run{next++, err};
            continue;
        }
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR)
                continue;
            std::perror("orv-readerexit: waitpid");
            return 1;
        }
        const Run run = running[pid];
        running.erase(pid);
        const std::string said = readAll(run.err);
        ::close(run.err);
        std::fwrite(said.data(), 1, said.size(), stderr);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
            // The run said what it was doing.
            ++stuck;
        } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++failed;
            std::fprintf(stderr, "orv-readerexit: run %d %s %d\n", run.number,
                         WIFSIGNALED(status) ? "ended by signal" : "ended with exit code",
                         WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
        } else if (setup.end != ReaderExitSetup::End::Quit
                   && QByteArray::fromStdString(said)
                          != (setup.end == ReaderExitSetup::End::ExitWaitingOnFile ? kLeftWaiting : QByteArray())) {
            ++failed;
            std::fprintf(stderr, "orv-readerexit: run %d ended by exit() with the above on its standard error\n",
                         run.number);
        } else {
            ++ended;
        }
    }
    std::printf("orv-readerexit%s%s: %d runs, %d readers of each kind: %d ended, %d cut by their alarm "
                "(still running %u s after their start), %d failed\n",
                setup.prepare ? "" : " --unprepared", endOption(setup.end), setup.runs, setup.pairs, ended, stuck,
                setup.limitSeconds, failed);
    return ended == setup.runs ? 0 : 1;
}
