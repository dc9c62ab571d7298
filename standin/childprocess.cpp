#include "standin/childprocess.h"

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace orv {

bool endWithParent()
{
    const pid_t parent = ::getppid();
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0)
        return false;
    // The parent may have died before the request took effect.
    return ::getppid() == parent;
}

void ChildProcess::setupChildProcess()
{
    // Runs in the child between fork and exec: async-signal-safe calls only.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

} // namespace orv
