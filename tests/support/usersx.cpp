// A client and a listener of another user's on X, for the run-time check of
// the programs run as root (usersdisplay.h). Run as that user (but for
// forward, root's); no Qt, so that nothing of the test's own libraries
// speaks for the user.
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
//   orv-usersx relay NUMBER TARGET COOKIE-HEX HEARD
//       Takes the abstract name of display NUMBER (a server that does not
//       hold it, -nolisten local), says "ready" on standard output, and
//       passes each connection there on to the user's own display TARGET
//       (its number), the connection setup's authority replaced by the
//       user's cookie COOKIE-HEX; the setup as the client sent it is
//       appended to HEARD. Holds until its standard input closes.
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
//   orv-usersx take WHERE NUMBER HEARD [TARGET]
//       Listens at one of the places where xcb may look for display NUMBER,
//       taken after a root program judged the display: WHERE "abstract"
//       (its abstract name), "tcp4" or "tcp6" (port 6000+NUMBER on
//       127.0.0.1 or ::1), or a folder (its socket X<NUMBER> there, removed
//       at the end). Says "ready", then keeps and refuses as listen does;
//       with TARGET, appends what each client sends to HEARD and passes it
//       on to display TARGET over TCP on 127.0.0.1, as forward does.
//   orv-usersx windows
//       On DISPLAY (with XAUTHORITY): says the WM_CLASS of each mapped
//       top-level window, its two names joined by a space, one a line.
//   orv-usersx forward FAMILY TARGET
//       Run by root, as root's ssh -X forwarding with its daemon bound to
//       one family: listens on the loopback of FAMILY ("4": 127.0.0.1, "6":
//       ::1) at port 6000+<n> for the first <n> from 300 whose port is free
//       there and on the other family's loopback (where another listener may
//       come), says <n>, and passes each connection on to display TARGET
//       (its number) over TCP on 127.0.0.1, as the far end of ssh sees a
//       client from the network (a server would pass descriptors to a local
//       one, which no forwarding can carry). Holds until its standard input
//       closes.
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
#include <utility>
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

// Takes every client of `listeners` (-1: none there) until standard input
// closes: appends each one's bytes to `out`, refuses its setup and closes it.
void keepAndRefuse(const std::vector<int>& listening, int out)
{
    std::vector<pollfd> fds{{STDIN_FILENO, POLLIN, 0}};
    for (const int fd : listening)
        fds.push_back({fd, POLLIN, 0});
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
    keepAndRefuse({abstractFd, pathFd, tcpFd, tcp6Fd}, out);
    ::unlink(path.c_str());
    return 0;
}

// A stream socket bound to the abstract name of display `number`,
// listening; -1 when it is taken.
int abstractListener(int number)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const socklen_t size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd, 16) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

// A connection to local display `number`, the abstract name first.
int connectToDisplay(int number)
{
    const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
    for (const bool abstract : {true, false}) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + (abstract ? 1 : 0), name.data(), name.size());
        const socklen_t size = socklen_t(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) + name.size()
                                         + (abstract ? 0 : 1));
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), size) == 0)
            return fd;
        if (fd >= 0)
            ::close(fd);
    }
    return -1;
}

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        size -= size_t(sent);
    }
    return true;
}

// The length of a connection setup at the start of `bytes`, 0 while more
// is needed.
size_t setupLength(const std::string& bytes)
{
    if (bytes.size() < 12)
        return 0;
    const bool little = bytes[0] == 'l';
    const auto word = [&bytes, little](size_t at) {
        const auto byte = [&bytes](size_t i) { return size_t(static_cast<unsigned char>(bytes[i])); };
        return little ? byte(at) | byte(at + 1) << 8 : byte(at) << 8 | byte(at + 1);
    };
    const auto padded = [](size_t n) { return (n + 3) / 4 * 4; };
    const size_t whole = 12 + padded(word(6)) + padded(word(8));
    return bytes.size() >= whole ? whole : 0;
}

// A connection setup in the client's byte order with `cookie`.
std::string setupWith(char order, const std::string& cookie)
{
    std::string out;
    const auto word = [&out, order](size_t value) {
        const char low = char(value & 0xff);
        const char high = char((value >> 8) & 0xff);
        out += order == 'l' ? low : high;
        out += order == 'l' ? high : low;
    };
    const std::string name = "MIT-MAGIC-COOKIE-1";
    out += order;
    out += '\0';
    word(11);
    word(0);
    word(name.size());
    word(cookie.size());
    word(0);
    out += name;
    out.append((4 - name.size() % 4) % 4, '\0');
    out += cookie;
    out.append((4 - cookie.size() % 4) % 4, '\0');
    return out;
}

int relay(const char* numberText, const char* targetText, const char* cookieHex, const char* heard)
{
    std::string cookie;
    for (const char* at = cookieHex; at[0] && at[1]; at += 2)
        cookie += char(std::strtol(std::string(at, 2).c_str(), nullptr, 16));
    const int listener = abstractListener(std::atoi(numberText));
    if (listener < 0)
        return fail("the display's abstract name is taken");
    const int out = ::open(heard, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (out < 0)
        return fail("cannot open the file of what was heard");
    std::printf("ready\n");
    std::fflush(stdout);
    // Each client with its server once its setup has come.
    struct Pair
    {
        int client;
        int server;
        std::string setup;
    };
    std::vector<Pair> pairs;
    for (;;) {
        std::vector<pollfd> fds{{STDIN_FILENO, POLLIN, 0}, {listener, POLLIN, 0}};
        for (const Pair& pair : pairs) {
            fds.push_back({pair.client, POLLIN, 0});
            fds.push_back({pair.server, pair.server >= 0 ? short(POLLIN) : short(0), 0});
        }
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
        // The pairs that were polled; one accepted now is polled next time.
        const size_t polled = pairs.size();
        if (fds[1].revents & POLLIN) {
            const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0)
                pairs.push_back({client, -1, {}});
        }
        std::vector<bool> ended(pairs.size(), false);
        for (size_t i = 0; i < polled; ++i) {
            Pair& pair = pairs[i];
            char buffer[65536];
            if (fds[2 + 2 * i].revents) {
                const ssize_t got = ::read(pair.client, buffer, sizeof buffer);
                if (got <= 0) {
                    ended[i] = true;
                } else if (pair.server >= 0) {
                    ended[i] = !writeAll(pair.server, buffer, size_t(got));
                } else {
                    pair.setup.append(buffer, size_t(got));
                    if (const size_t length = setupLength(pair.setup)) {
                        (void)!::write(out, pair.setup.data(), length);
                        pair.server = connectToDisplay(std::atoi(targetText));
                        const std::string setup = setupWith(pair.setup[0], cookie);
                        ended[i] = pair.server < 0 || !writeAll(pair.server, setup.data(), setup.size())
                                   || !writeAll(pair.server, pair.setup.data() + length, pair.setup.size() - length);
                    }
                }
            }
            if (!ended[i] && pair.server >= 0 && fds[3 + 2 * i].revents) {
                const ssize_t got = ::read(pair.server, buffer, sizeof buffer);
                ended[i] = got <= 0 || !writeAll(pair.client, buffer, size_t(got));
            }
        }
        for (size_t i = ended.size(); i-- > 0;) {
            if (!ended[i])
                continue;
            ::close(pairs[i].client);
            if (pairs[i].server >= 0)
                ::close(pairs[i].server);
            pairs.erase(pairs.begin() + long(i));
        }
    }
    return 0;
}

// A stream socket at `path`, listening; -1 when it cannot be made there.
int pathListener(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

// The WM_CLASS of each mapped child of each root window.
int windows()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return fail("cannot connect to DISPLAY");
    bool answered = true;
    for (xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c)); screens.rem;
         xcb_screen_next(&screens)) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, screens.data->root), nullptr);
        if (!tree) {
            answered = false;
            continue;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                c, xcb_get_window_attributes(c, children[i]), nullptr);
            const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            if (!mapped)
                continue;
            xcb_get_property_reply_t* names = xcb_get_property_reply(
                c, xcb_get_property(c, 0, children[i], XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr);
            std::string both = names ? std::string(static_cast<const char*>(xcb_get_property_value(names)),
                                                   size_t(xcb_get_property_value_length(names)))
                                     : std::string();
            std::free(names);
            while (!both.empty() && both.back() == '\0')
                both.pop_back();
            for (char& ch : both) {
                if (ch == '\0')
                    ch = ' ';
            }
            std::printf("%s\n", both.c_str());
        }
        std::free(tree);
    }
    std::fflush(stdout);
    xcb_disconnect(c);
    return answered ? 0 : fail("the server did not answer");
}

// Whether port `port` of the loopback of the family (IPv6's when `ipv6`)
// is free: bound and let go.
bool portFree(int port, bool ipv6)
{
    const int fd = loopbackListener(port, ipv6);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// A connection to port `port` of 127.0.0.1; -1 when none.
int connectToLoopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Passes each client of `listener` on to port `port` of 127.0.0.1 until
// standard input closes, each client's bytes appended to `out` too (-1:
// none).
void relayTo(int listener, int port, int out)
{
    // Each client with its server, both without blocking, and what each
    // side sent that the other has not taken yet: a window's connection
    // may send and receive much at once, and a relay that waited on one
    // side's write would hold both.
    struct Link
    {
        int fd[2];
        std::string pending[2]; // from fd[i], for the other side
    };
    constexpr size_t kMostPending = size_t(4) << 20;
    std::vector<Link> links;
    for (;;) {
        std::vector<pollfd> fds{{STDIN_FILENO, POLLIN, 0}, {listener, POLLIN, 0}};
        for (const Link& link : links) {
            for (int side = 0; side < 2; ++side) {
                short events = 0;
                if (link.pending[side].size() < kMostPending)
                    events |= POLLIN;
                if (!link.pending[1 - side].empty())
                    events |= POLLOUT;
                fds.push_back({link.fd[side], events, 0});
            }
        }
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
        // The links that were polled; one made now is polled next time.
        const size_t polled = links.size();
        if (fds[1].revents & POLLIN) {
            const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            const int server = client >= 0 ? connectToLoopback(port) : -1;
            if (server >= 0 && ::fcntl(server, F_SETFL, ::fcntl(server, F_GETFL) | O_NONBLOCK) == 0) {
                links.push_back(Link{{client, server}, {}});
            } else {
                if (client >= 0)
                    ::close(client);
                if (server >= 0)
                    ::close(server);
            }
        }
        std::vector<bool> ended(links.size(), false);
        for (size_t i = 0; i < polled; ++i) {
            Link& link = links[i];
            for (int side = 0; side < 2 && !ended[i]; ++side) {
                const short revents = fds[2 + 2 * i + size_t(side)].revents;
                if (revents & (POLLIN | POLLHUP | POLLERR)) {
                    char buffer[65536];
                    const ssize_t got = ::read(link.fd[side], buffer, sizeof buffer);
                    if (got > 0 && side == 0 && out >= 0)
                        (void)!::write(out, buffer, size_t(got));
                    if (got > 0)
                        link.pending[side].append(buffer, size_t(got));
                    else if (got == 0 || (errno != EAGAIN && errno != EINTR))
                        ended[i] = true;
                }
            }
            // What each side has for the other, as much as it takes now.
            for (int side = 0; side < 2 && !ended[i]; ++side) {
                std::string& out = link.pending[side];
                while (!out.empty()) {
                    const ssize_t sent = ::send(link.fd[1 - side], out.data(), out.size(), MSG_NOSIGNAL);
                    if (sent > 0) {
                        out.erase(0, size_t(sent));
                        continue;
                    }
                    if (sent < 0 && (errno == EAGAIN || errno == EINTR))
                        break;
                    ended[i] = true;
                    break;
                }
            }
        }
        for (size_t i = ended.size(); i-- > 0;) {
            if (!ended[i])
                continue;
            ::close(links[i].fd[0]);
            ::close(links[i].fd[1]);
            links.erase(links.begin() + long(i));
        }
    }
}

int forward(const char* family, const char* targetText)
{
    const bool ipv6 = std::strcmp(family, "6") == 0;
    int listener = -1;
    int number = 300;
    for (; number < 700 && listener < 0; ++number) {
        if (!portFree(6000 + number, !ipv6))
            continue;
        listener = loopbackListener(6000 + number, ipv6);
    }
    if (listener < 0)
        return fail("no free port");
    --number;
    std::printf("%d\n", number);
    std::fflush(stdout);
    relayTo(listener, 6000 + std::atoi(targetText), -1);
    return 0;
}

int take(const std::string& where, int number, const char* heard, int target)
{
    std::string path;
    int fd = -1;
    if (where == "abstract") {
        fd = abstractListener(number);
    } else if (where == "tcp4" || where == "tcp6") {
        fd = loopbackListener(6000 + number, where == "tcp6");
    } else {
        path = where + "/X" + std::to_string(number);
        fd = pathListener(path);
    }
    if (fd < 0)
        return fail("the place is taken");
    const int out = ::open(heard, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (out < 0)
        return fail("cannot open the file of what was heard");
    std::printf("ready\n");
    std::fflush(stdout);
    if (target >= 0)
        relayTo(fd, 6000 + target, out);
    else
        keepAndRefuse({fd}, out);
    if (!path.empty())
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
    if (argc == 6 && std::strcmp(argv[1], "relay") == 0)
        return relay(argv[2], argv[3], argv[4], argv[5]);
    if (argc == 4 && std::strcmp(argv[1], "admit") == 0)
        return admit(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "deny") == 0)
        return admit(argv[2], argv[3], false);
    if (argc == 2 && std::strcmp(argv[1], "query") == 0)
        return query();
    if ((argc == 5 || argc == 6) && std::strcmp(argv[1], "take") == 0)
        return take(argv[2], std::atoi(argv[3]), argv[4], argc == 6 ? std::atoi(argv[5]) : -1);
    if (argc == 2 && std::strcmp(argv[1], "windows") == 0)
        return windows();
    if (argc == 4 && std::strcmp(argv[1], "forward") == 0)
        return forward(argv[2], argv[3]);
    return fail("usage: orv-usersx owner SELECTION BUS-ADDRESS AT-SPI-ADDRESS | listen PATH-FOLDER HEARD"
                " | relay NUMBER TARGET COOKIE-HEX HEARD | admit|deny FAMILY NAME | query"
                " | take abstract|tcp4|tcp6|FOLDER NUMBER HEARD [TARGET] | windows | forward 4|6 TARGET");
}
