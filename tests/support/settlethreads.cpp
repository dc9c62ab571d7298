#include <dirent.h>
#include <unistd.h>

namespace {

int threadCount()
{
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks)
        return 1;
    int count = 0;
    while (const dirent* entry = ::readdir(tasks))
        count += entry->d_name[0] != '.';
    ::closedir(tasks);
    return count;
}

// Qt starts its threads detached: QThread::wait() returns before the thread
// has released its thread-local data. A test that ends right after one (the
// QtTest watchdog is one) would leave that data to the leak check at exit,
// which reports it as leaked. So the process waits, briefly, to be alone.
struct SettleThreadsAtExit
{
    ~SettleThreadsAtExit()
    {
        for (int i = 0; i < 200 && threadCount() > 1; ++i)
            ::usleep(5000);
    }
} settleThreadsAtExit;

} // namespace
