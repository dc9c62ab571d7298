// A client and a listener of another user's on X, for the run-time check of
// the programs run as root (usersdisplay.h). Run as that user; no Qt, so
// that nothing of the test's own libraries speaks for the user.
//
//   orv-usersx owner SELECTION BUS-ADDRESS AT-SPI-ADDRESS
//       On DISPLAY (with XAUTHORITY): owns the session bus's autolaunch
//       selection SELECTION with a window that names BUS-ADDRESS and a
//       process id, as a launched bus publishes itself, and sets the root
//       window's AT_SPI_BUS to AT-SPI-ADDRESS. Says "ready" on standard
//       output, then holds until its standard input closes.
//   orv-usersx listen PATH-FOLDER HEARD
//       Listens at a free display number (from 300), at the abstract name and
//       at PATH-FOLDER/X<n> as xcb looks for a local display, and on the
//       loopback at TCP port 6000+<n> as xcb looks for localhost:<n>; says
//       the number on standard output, and appends every byte a client sends
//       to HEARD; each client gets a refusal of its connection setup and is
//       closed. Holds until its standard input closes.
//   orv-usersx admit FAMILY NAME
//       On DISPLAY (with XAUTHORITY): adds the server-interpreted entry
//       FAMILY:NAME (localuser:nobody) to the server's access list, as
//       `xhost +SI:FAMILY:NAME` does, and says the list as query does.
//   orv-usersx deny FAMILY NAME
//       The same entry taken out, as `xhost -SI:FAMILY:NAME` does.
//   orv-usersx query
//       On DISPLAY (with XAUTHORITY): reads the root window's properties and
//       the server's access list, as xprop -root and xhost do, and says
//       "access control on|off" and each entry ("SI:localuser:nobody",
//       "family 0: ..."). Exit 0 once the server answered.
#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

int fail(const char* what)
{
    std::fprintf(stderr, "orv-usersx: %s\n", what);
    return 1;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t out = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return out;
}

// Holds until standard input closes (the test ends), or the other
// descriptor given closes (the X server went).
void holdUntilClosed(int other)
{
    for (;;) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {other, POLLIN, 0}};
        if (::poll(fds, other >= 0 ? 2 : 1, -1) < 0 && errno != EINTR)
            return;
        if (fds[0].revents) {
            char buffer[64];
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                return;
        }
        if (other >= 0 && (fds[1].revents & (POLLHUP | POLLERR)))
            return;
        if (other >= 0 && (fds[1].revents & POLLIN))
            return; // no event is asked for: only the end comes
    }
}

int owner(const char* selection, const char* busAddress, const char* atSpiAddress)
{
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        return fail("cannot connect to DISPLAY");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, 0, window, root, -20, -20, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0,
                      nullptr);
    const xcb_atom_t address = atom(c, "_DBUS_SESSION_BUS_ADDRESS");
    const xcb_atom_t pid = atom(c, "_DBUS_SESSION_BUS_PID");
    const xcb_atom_t owned = atom(c, selection);
    const xcb_atom_t atSpi = atom(c, "AT_SPI_BUS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, address, XCB_ATOM_STRING, 8, uint32_t(std::strlen(busAddress)),
                        busAddress);
    const uint32_t self = uint32_t(::getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, pid, XCB_ATOM_CARDINAL, 32, 1, &self);
    xcb_set_selection_owner(c, window, owned, XCB_CURRENT_TIME);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atSpi, XCB_ATOM_STRING, 8, uint32_t(std::strlen(atSpiAddress)),
                        atSpiAddress);
    // A round trip: everything above is done once the answer comes.
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, owned), nullptr);
    const bool ours = reply && reply->owner == window;
    std::free(reply);
    if (!ours) {
        xcb_disconnect(c);
        return fail("the selection is not ours");
    }
    std::printf("ready\n");
    std::fflush(stdout);
    holdUntilClosed(xcb_get_file_descriptor(c));
    xcb_disconnect(c);
    return 0;
}

// The access list said, one entry a line; false when the server did not
// answer.
bool sayHosts(xcb_connection_t* c)
{
    xcb_list_hosts_reply_t* hosts = xcb_list_hosts_reply(c, xcb_list_hosts(c), nullptr);
    if (!hosts)
        return false;
    std::printf("access control %s\n", hosts->mode ? "on" : "off");
    for (xcb_host_iterator_t it = xcb_list_hosts_hosts_iterator(hosts); it.rem; xcb_host_next(&it)) {
        const char* address = reinterpret_cast<const char*>(xcb_host_address(it.data));
        const int length = xcb_host_address_length(it.data);
        if (it.data->family == XCB_FAMILY_SERVER_INTERPRETED) {
            const std::string entry(address, size_t(length));
            const size_t nul = entry.find('\0');
            std::printf("SI:%s:%s\n", entry.substr(0, nul).c_str(),
                        nul == std::string::npos ? "" : entry.substr(nul + 1).c_str());
        } else {
            std::printf("family %d:", int(it.data->family));
            for (int i = 0; i < length; ++i)
                std::printf(" %u", unsigned(uint8_t(address[i])));
            std::printf("\n");
        }
    }
    std::free(hosts);
    std::fflush(stdout);
    return true;
}

int query()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return fail("cannot connect to DISPLAY");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_list_properties_reply_t* properties = xcb_list_properties_reply(c, xcb_list_properties(c, root), nullptr);
    const bool answered = properties && sayHosts(c);
    std::free(properties);
    xcb_disconnect(c);
    return answered ? 0 : fail("the server did not answer");
}

int admit(const char* family, const char* name, bool insert = true)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return fail("cannot connect to DISPLAY");
    std::string entry = std::string(family) + '\0' + name;
    xcb_void_cookie_t changed = xcb_change_hosts_checked(c, insert ? XCB_HOST_MODE_INSERT : XCB_HOST_MODE_DELETE, XCB_FAMILY_SERVER_INTERPRETED,
                                                         uint16_t(entry.size()),
                                                         reinterpret_cast<const uint8_t*>(entry.data()));
    xcb_generic_error_t* error = xcb_request_check(c, changed);
    const bool ok = !error && sayHosts(c);
    std::free(error);
    xcb_disconnect(c);
    return ok ? 0 : fail("the server refused the entry");
}

// A connection setup refused, as a server without the client's authority
// answers: the client gives up instead of waiting.
void refuse(int client)
{
    static const char reason[] = "No protocol specified\n\0\0"; // padded to 4
    const uint8_t length = sizeof reason - 3; // the reason's own bytes
    uint8_t reply[8 + 24] = {0, length, 11, 0, 0, 0, 6, 0};
    std::memcpy(reply + 8, reason, 24);
    (void)!::write(client, reply, sizeof reply);
}

// A listener on the loopback at `port`, IPv4 or IPv6; -1 when it is taken.
int loopbackListener(int port, bool ipv6)
{
    const int fd = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in v4{};
    sockaddr_in6 v6{};
    v4.sin_family = AF_INET;
    v4.sin_port = htons(uint16_t(port));
    v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(uint16_t(port));
    v6.sin6_addr = in6addr_loopback;
    const int on = 1;
    if (ipv6)
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
    const bool bound = ipv6 ? ::bind(fd, reinterpret_cast<sockaddr*>(&v6), sizeof v6) == 0
                            : ::bind(fd, reinterpret_cast<sockaddr*>(&v4), sizeof v4) == 0;
    if (fd < 0 || !bound || ::listen(fd, 16) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

int listen(const char* folder, const char* heard)
{
    int abstractFd = -1;
    int tcpFd = -1;
    int number = 300;
    for (; number < 700; ++number) {
        abstractFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
        std::memcpy(address.sun_path + 1, name.data(), name.size());
        const socklen_t size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        if (::bind(abstractFd, reinterpret_cast<sockaddr*>(&address), size) == 0 && ::listen(abstractFd, 16) == 0) {
            tcpFd = loopbackListener(6000 + number, false);
            if (tcpFd >= 0)
                break;
        }
        ::close(abstractFd);
        abstractFd = -1;
    }
    if (abstractFd < 0)
        return fail("no free display number");
    // localhost may name ::1 first: the same port there, where it is free.
    const int tcp6Fd = loopbackListener(6000 + number, true);
    const std::string path = std::string(folder) + "/X" + std::to_string(number);
    int pathFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return fail("the path is too long");
    std::memcpy(address.sun_path, path.data(), path.size());
    ::unlink(path.c_str());
    if (::bind(pathFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(pathFd, 16) != 0)
        return fail("cannot listen at the path");
    const int out = ::open(heard, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (out < 0)
        return fail("cannot open the file of what was heard");
    std::printf("%d\n", number);
    std::fflush(stdout);
    std::vector<pollfd> fds{{STDIN_FILENO, POLLIN, 0},
                            {abstractFd, POLLIN, 0},
                            {pathFd, POLLIN, 0},
                            {tcpFd, POLLIN, 0},
                            {tcp6Fd, POLLIN, 0}};
    const size_t listeners = fds.size();
    for (;;) {
        for (pollfd& fd : fds)
            fd.revents = 0;
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[0].revents) {
            char buffer[64];
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                break;
        }
        for (size_t i = 1; i < listeners; ++i) {
            if (fds[i].revents & POLLIN) {
                const int client = ::accept4(fds[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
                if (client >= 0)
                    fds.push_back({client, POLLIN, 0});
            }
        }
        for (size_t i = listeners; i < fds.size();) {
            if (!fds[i].revents) {
                ++i;
                continue;
            }
            char buffer[4096];
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0)
                (void)!::write(out, buffer, size_t(got));
            // The setup's fixed part and its authority come in one write.
            if (got > 0)
                refuse(fds[i].fd);
            ::close(fds[i].fd);
            fds.erase(fds.begin() + long(i));
        }
    }
    ::unlink(path.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "owner") == 0)
        return owner(argv[2], argv[3], argv[4]);
    if (argc == 4 && std::strcmp(argv[1], "listen") == 0)
        return listen(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "admit") == 0)
        return admit(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "deny") == 0)
        return admit(argv[2], argv[3], false);
    if (argc == 2 && std::strcmp(argv[1], "query") == 0)
        return query();
    return fail("usage: orv-usersx owner SELECTION BUS-ADDRESS AT-SPI-ADDRESS | listen PATH-FOLDER HEARD"
                " | admit|deny FAMILY NAME | query");
}
