#include "core/displaypeer.h"

#include "core/rootplaces.h"

#include <QX11Info>

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace orv {

namespace {

// Set once, by the settling at the start, before any thread exists.
DisplayJudgement g_judged;

void sayAndEnd(const std::string& line)
{
    // As the settling's own line.
    sayOnStandardError(line);
    // At once: no destructor, no handler, nothing more over the connection.
    ::_exit(kNotJudgedServerExit);
}

} // namespace

void keepJudgedDisplay(const DisplayJudgement& judgement)
{
    g_judged = judgement;
}

std::string connectionNotToJudged(int fd, const DisplayJudgement& judgement)
{
    if (judgement.owner == DisplayOwner::None || !judgement.rootsListener || !judgement.unixListener)
        return {};
    struct sockaddr_storage address = {};
    socklen_t length = sizeof address;
    if (fd < 0 || ::getsockname(fd, reinterpret_cast<struct sockaddr*>(&address), &length) != 0)
        return "its socket cannot be looked at";
    if (address.ss_family != AF_UNIX)
        return "it is not over a Unix socket, as the judged one was";
    struct ucred peer = {};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer)
        return std::string("its peer cannot be known: ") + std::strerror(errno);
    if (peer.uid == 0 && peer.pid == judgement.serverPid)
        return {};
    return "its peer is process " + std::to_string(peer.pid) + " of uid " + std::to_string(peer.uid)
           + ", the judged server process " + std::to_string(judgement.serverPid) + " of uid 0";
}

void endUnlessQtReachesJudgedServer()
{
    if (g_judged.owner == DisplayOwner::None || !g_judged.unixListener || !QX11Info::isPlatformX11())
        return;
    xcb_connection_t* connection = QX11Info::connection();
    const int fd = connection ? xcb_get_file_descriptor(connection) : -1;
    const std::string why = connectionNotToJudged(fd, g_judged);
    if (why.empty())
        return;
    const char* display = std::getenv("DISPLAY");
    sayAndEnd(std::string("Run as root: Qt's connection to the display \"") + (display ? display : "")
              + "\" is not to the X server that was judged (" + why
              + "): another user may hold the display's name; ended before any window");
}

void holdAfterJudgeForTests()
{
#ifdef ORV_TEST_HOOKS
    const char* path = std::getenv("ORV_TEST_HOLD_AFTER_JUDGE");
    if (!path || !*path)
        return;
    struct sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (std::strlen(path) >= sizeof address.sun_path)
        return;
    std::strcpy(address.sun_path, path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    if (::connect(fd, reinterpret_cast<const struct sockaddr*>(&address), sizeof address) == 0) {
        const std::string said = std::to_string(::getpid()) + "\n";
        if (::send(fd, said.data(), said.size(), MSG_NOSIGNAL) == ssize_t(said.size())) {
            struct pollfd go = {fd, POLLIN, 0};
            char byte = 0;
            while (::poll(&go, 1, 30000) < 0 && errno == EINTR) {}
            (void)!::read(fd, &byte, 1);
        }
    }
    ::close(fd);
#endif
}

} // namespace orv
