#include "tests/support/environment.h"

#include "tests/support/subprocess.h"

#include <QThreadPool>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace orvtest {

namespace {

// Longer than any task of the pool's in the suites (a sound check's probe
// takes a fraction of a second); past it a task is stuck, and the suite
// stops, saying so, rather than change the environment under it or wait
// until ctest's limit.
constexpr int kPoolTasksMs = 60000;

void waitForPoolTasks(const char* name)
{
    if (QThreadPool::globalInstance()->waitForDone(scaledMs(kPoolTasksMs)))
        return;
    // Not through Qt's messages: a suite's log capture would keep it.
    std::fprintf(stderr, "orvtest: a task of the global thread pool still runs after %d ms; %s not changed\n",
                 scaledMs(kPoolTasksMs), name);
    std::abort();
}

} // namespace

void setEnv(const char* name, const QByteArray& value)
{
    waitForPoolTasks(name);
    qputenv(name, value);
}

void unsetEnv(const char* name)
{
    waitForPoolTasks(name);
    qunsetenv(name);
}

} // namespace orvtest
