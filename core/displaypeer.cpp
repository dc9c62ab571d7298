/*
 * Checks that the X connection Qt has opened leads to the server judged at the start.
 * keepJudgedDisplay stores the judgement in a global that endUnlessQtReachesJudgedServer later
 * reads, so it has to be called first. connectionNotToJudged compares a Unix connection by its
 * peer's credentials and hands a TCP one to a check of address, port and listener owner. An empty
 * string means a match; otherwise the text is the reason, printed before the process ends.
 */
#include "core/displaypeer.h"

#include "core/rootplaces.h"

#include <QX11Info>

#include <xcb/xcb.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace orv {

namespace {

// Set once, by the settling at the start, before any thread exists.
DisplayJudgement g_judged;

// "127.0.0.1 port 6010", as the lines name a TCP address.
std::string addressText(bool v6, const std::string& address, unsigned port)
{
    return (v6 ? "[" + address + "]" : address) + " port " + std::to_string(port);
}

// Why the TCP socket `fd` (of `family`) is not to the judged listener: its
// peer must be the judged loopback address and port, and every listener
// there root's in the kernel's table now (the one that took the
// connection among them; one of another user's can only be there if root's
// went).
std::string tcpConnectionNotToJudged(int fd, sa_family_t family, const DisplayJudgement& judgement)
{
    const std::string judged = addressText(judgement.tcpV6, judgement.tcpV6 ? "::1" : "127.0.0.1", judgement.tcpPort);
    if (family != AF_INET && family != AF_INET6)
        return "it is not over TCP to " + judged + ", as the judged listener was";
    struct sockaddr_storage peer = {};
    socklen_t length = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<struct sockaddr*>(&peer), &length) != 0)
        return std::string("its peer cannot be known: ") + std::strerror(errno);
    bool v6 = false;
    bool loopback = false;
    unsigned port = 0;
    char text[INET6_ADDRSTRLEN] = {};
    if (peer.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const struct sockaddr_in*>(&peer);
        loopback = v4->sin_addr.s_addr == htonl(INADDR_LOOPBACK);
        port = ntohs(v4->sin_port);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    } else if (peer.ss_family == AF_INET6) {
        const auto* six = reinterpret_cast<const struct sockaddr_in6*>(&peer);
        port = ntohs(six->sin6_port);
        ::inet_ntop(AF_INET6, &six->sin6_addr, text, sizeof text);
        if (IN6_IS_ADDR_V4MAPPED(&six->sin6_addr)) {
            struct in_addr v4 = {};
            std::memcpy(&v4, six->sin6_addr.s6_addr + 12, sizeof v4);
            loopback = v4.s_addr == htonl(INADDR_LOOPBACK);
        } else {
            v6 = true;
            loopback = IN6_IS_ADDR_LOOPBACK(&six->sin6_addr);
        }
    }
    // A peer of another family gets here with loopback still false and is refused. The last test
    // keeps the unsigned subtraction below from wrapping: a port of kXTcpPort + 10 gives display
    // number 10.
    if (!loopback || v6 != judgement.tcpV6 || port != judgement.tcpPort || port < kXTcpPort)
        return "its peer is " + addressText(v6, text, port) + ", the judged listener " + judged;
    DisplayPlace place;
    place.tcp = true;
    place.number = port - kXTcpPort;
    place.v4 = !v6;
    place.v6 = v6;
    // SO_PEERCRED names no process for a TCP peer, so a matching address and port do not tell
    // whose listener it is; the owner is looked up afresh.
    if (rootsTcpListener(place) == Loopback::None)
        return "the listener at " + judged + " is not root's alone now";
    return {};
}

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
    // With no display judged, or no listener of root's behind it, there is nothing to compare
    // with, so even an fd of -1 passes.
    if (judgement.owner == DisplayOwner::None || !judgement.rootsListener)
        return {};
    // Root's cookie went where the judge found root's listener: the way
    // must be known to be checked.
    if (!judgement.unixListener && !judgement.tcpListener)
        return "the judged listener's way is not known";
    struct sockaddr_storage address = {};
    socklen_t length = sizeof address;
    // An fd of -1, passed when Qt has no connection, becomes a reason here and not a match.
    if (fd < 0 || ::getsockname(fd, reinterpret_cast<struct sockaddr*>(&address), &length) != 0)
        return "its socket cannot be looked at";
    if (judgement.tcpListener)
        return tcpConnectionNotToJudged(fd, address.ss_family, judgement);
    if (address.ss_family != AF_UNIX)
        return "it is not over a Unix socket, as the judged one was";
    struct ucred peer = {};
    socklen_t size = sizeof peer;
    // On the connecting side the kernel gives the credentials the server had when it called
    // listen, so the pid is that of the process that opened the listener. The uid alone would also
    // accept another process of root's.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer)
        return std::string("its peer cannot be known: ") + std::strerror(errno);
    if (peer.uid == 0 && peer.pid == judgement.serverPid)
        return {};
    return "its peer is process " + std::to_string(peer.pid) + " of uid " + std::to_string(peer.uid)
           + ", the judged server process " + std::to_string(judgement.serverPid) + " of uid 0";
}

void endUnlessQtReachesJudgedServer()
{
    // Qt knows its platform once the application object exists: called earlier, this would return
    // without a check.
    if (g_judged.owner == DisplayOwner::None || !g_judged.rootsListener || !QX11Info::isPlatformX11())
        return;
    xcb_connection_t* connection = QX11Info::connection();
    const int fd = connection ? xcb_get_file_descriptor(connection) : -1;
    const std::string why = connectionNotToJudged(fd, g_judged);
    if (why.empty())
        return;
    const char* display = std::getenv("DISPLAY");
    sayAndEnd(std::string("Run as root: Qt's connection to the display \"") + (display ? display : "")
              + "\" is not to the X server that was judged (" + why
              + "): another user may hold the display's name or address; ended before any window");
}

// Does nothing without ORV_TEST_HOOKS. With it, and the variable naming a Unix socket, the process
// sends its pid as a line and waits for the other end.
void holdAfterJudgeForTests()
{
#ifdef ORV_TEST_HOOKS
    const char* path = std::getenv("ORV_TEST_HOLD_AFTER_JUDGE");
    if (!path || !*path)
        return;
    struct sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // sun_path has 108 bytes on Linux, the ending nul included: 107 characters fit, 108 are turned
    // away before strcpy.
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
