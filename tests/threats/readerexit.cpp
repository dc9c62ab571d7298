// orv-readerexit: what orvane-gui does with its database readers and nothing
// more, again and again. Each run is a fresh process (forked before anything
// of Qt exists): the application object, the programs' start-up preparation,
// then the threat reader and the quarantine reader, each on a thread of its
// own, connecting at one instant (a barrier), as they do when both
// subscriptions are answered together; then the end. Every run must end.
// Forking, instead of starting the program anew, spares every run the start
// of a sanitizer build (its libraries, their relocations, their static data).
//
// Usage: orv-readerexit THREATS_DB QUARANTINE_DB [--runs N] [--jobs N]
//                       [--pairs N] [--limit SECONDS] [--unprepared]
//                       [--exit-reading]
//   --runs N      runs (default 1)
//   --jobs N      runs at the same time (default 1)
//   --pairs N     N readers of each kind per run, all behind the one barrier
//                 (default 1, as in the program)
//   --limit S     a run still going after S seconds is killed and counted as
//                 stuck (default 5)
//   --unprepared  without the start-up preparation, as the programs ran
//                 before they had it
//   --exit-reading once connected, the readers read again and again, and
//                 the run ends by exit() meanwhile, as a program does whose
//                 display goes (its readers' threads still running)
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
    unsigned limitSeconds = 5;
    bool prepare = true;
    bool exitReading = false;
};

bool parseReaderExitArgs(int argc, char** argv, ReaderExitSetup* setup)
{
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--unprepared")
            setup->prepare = false;
        else if (arg == "--exit-reading")
            setup->exitReading = true;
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

// The readers of one kind beyond the first get a connection name of their own.
QString readerName(const char* base, int index)
{
    return index == 0 ? QLatin1String(base) : QStringLiteral("%1-%2").arg(QLatin1String(base)).arg(index);
}

// One run, in its own process: 0 when every reader connected, 1 otherwise.
// Qt Sql's clean-up runs when the application object goes, at its end.
int runReaders(int argc, char** argv, const ReaderExitSetup& setup)
{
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
    const auto allAnswered = [&] {
        if (!setup.exitReading) {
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
            if (++answered == readers)
                allAnswered();
        });
        QObject::connect(reader, &DbReader::dbError, &app, [&] {
            ++failed;
            if (++answered == readers)
                allAnswered();
        });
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
        const QString threatsDb = setup.threatsDb;
        place(threats, "ThreatsThread", [threats, threatsDb] { threats->connectDb(threatsDb, 0); });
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

    app.exec();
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
                             "[--limit SECONDS] [--unprepared] [--exit-reading]\n");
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
    std::map<pid_t, int> running; // process, run
    for (int next = 1; next <= setup.runs || !running.empty();) {
        if (next <= setup.runs && int(running.size()) < setup.jobs) {
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid < 0) {
                std::perror("orv-readerexit: fork");
                return 1;
            }
            if (pid == 0) {
                // A run that spins at its end gets the default of SIGALRM.
                ::alarm(setup.limitSeconds);
                const int code = runReaders(argc, argv, setup);
                std::fflush(nullptr);
                // Nothing of the parent's exit (its leak check) is this run's.
                ::_exit(code);
            }
            running[pid] = next++;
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
        const int run = running[pid];
        running.erase(pid);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            ++ended;
        } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
            ++stuck;
            std::fprintf(stderr, "orv-readerexit: run %d still running %u s after its start; killed\n", run,
                         setup.limitSeconds);
        } else {
            ++failed;
            std::fprintf(stderr, "orv-readerexit: run %d ended with status %d\n", run, status);
        }
    }
    std::printf("orv-readerexit%s%s: %d runs, %d readers of each kind: %d ended, %d still running after %u s, "
                "%d failed\n",
                setup.prepare ? "" : " --unprepared", setup.exitReading ? " --exit-reading" : "", setup.runs, setup.pairs, ended, stuck, setup.limitSeconds,
                failed);
    return ended == setup.runs ? 0 : 1;
}
