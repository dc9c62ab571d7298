#include "core/rootdisplay.h"

#include "core/boundedwait.h"

#include <X11/Xauth.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <linux/magic.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef FUSE_SUPER_MAGIC
#define FUSE_SUPER_MAGIC 0x65735546
#endif

namespace orv {

namespace {

constexpr unsigned kSeals = F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;
// An authority file holds a few entries of a few hundred bytes.
constexpr off_t kMostAuthority = 64 * 1024;

bool allDigits(const std::string& value)
{
    if (value.empty())
        return false;
    for (const char c : value) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool wordCharacter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Splits at `separator`, leaving out empty parts.
template <typename Each>
void eachPart(const std::string& list, char separator, Each each)
{
    std::string::size_type from = 0;
    while (from <= list.size()) {
        std::string::size_type end = list.find(separator, from);
        if (end == std::string::npos)
            end = list.size();
        if (end > from)
            each(list.substr(from, end - from));
        from = end + 1;
    }
}

// The platform's name, without its options.
std::string platformName(const std::string& entry)
{
    return entry.substr(0, entry.find(':'));
}

std::string readWhole(int fd, off_t size)
{
    std::string content(size_t(size) + 1, '\0');
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t got = ::read(fd, &content[done], content.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += size_t(got);
    }
    content.resize(done);
    return content;
}

// The authority kinds of xcb, in its order of preference.
constexpr char kXdmAuthorization[] = "XDM-AUTHORIZATION-1";
constexpr char kMagicCookie[] = "MIT-MAGIC-COOKIE-1";
// A server-interpreted entry of an access list ("localuser", "root").
constexpr unsigned kServerInterpreted = 5;
// A list of a few hundred entries at most: a reply longer than 1 MiB is no
// answer.
constexpr unsigned long kMostHostsWords = (1ul << 20) / 4;
// Port of display 0 over TCP; the highest display number whose port fits.
constexpr unsigned kXTcpPort = 6000;
constexpr unsigned kMostTcpDisplay = 65535 - kXTcpPort;
// The overflow user ("nobody"): another user, for the probe of a server.
constexpr uid_t kOverflowId = 65534;
// The kernel's socket table is read up to this far (some 400000 sockets).
constexpr size_t kMostSocketTable = size_t(64) << 20;

// A stream socket connected to `name` (a path, or an abstract name when
// `abstract`) without waiting; -1 with errno when nothing is there or
// listens, or the listener's queue is full.
int connectToUnixSocket(const std::string& name, bool abstract)
{
    struct sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;
    if (name.empty() || name.size() + offset + (abstract ? 0 : 1) > sizeof address.sun_path
        || name.find('\0') != std::string::npos) {
        errno = EINVAL;
        return -1;
    }
    std::memcpy(address.sun_path + offset, name.data(), name.size());
    const auto length = socklen_t(offsetof(struct sockaddr_un, sun_path) + offset + name.size() + (abstract ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const struct sockaddr*>(&address), length) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return -1;
    }
    return fd;
}

// Whether the listener of a connected Unix socket is root's: its
// credentials, as the kernel took them when it listened.
bool unixPeerIsRoot(int fd)
{
    struct ucred peer = {};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer && peer.uid == 0;
}

// Where xcb connects for a display name: a local display's number, or
// the loopback addresses (with the port) of a TCP display. Not valid: a
// protocol, another host, a name xcb would not take.
struct DisplayPlace
{
    bool valid = false;
    unsigned number = 0;
    std::vector<struct sockaddr_storage> addresses;
};

DisplayPlace displayPlace(const std::string& value)
{
    DisplayPlace place;
    const std::string::size_type colon = value.rfind(':');
    if (colon == std::string::npos || value.find('/') != std::string::npos)
        return place;
    std::string host = value.substr(0, colon);
    const std::string rest = value.substr(colon + 1);
    const std::string::size_type dot = rest.find('.');
    const std::string number = rest.substr(0, dot);
    if (!allDigits(number) || number.size() > 9 || (dot != std::string::npos && !allDigits(rest.substr(dot + 1))))
        return place;
    place.number = unsigned(std::stoul(number));
    if (host.empty() || host == "unix") {
        place.valid = true;
        return place;
    }
    if (place.number > kMostTcpDisplay)
        return place;
    const auto port = htons(uint16_t(kXTcpPort + place.number));
    const auto addV4 = [&place, port] {
        struct sockaddr_storage storage = {};
        auto* address = reinterpret_cast<struct sockaddr_in*>(&storage);
        address->sin_family = AF_INET;
        address->sin_port = port;
        address->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        place.addresses.push_back(storage);
    };
    const auto addV6 = [&place, port] {
        struct sockaddr_storage storage = {};
        auto* address = reinterpret_cast<struct sockaddr_in6*>(&storage);
        address->sin6_family = AF_INET6;
        address->sin6_port = port;
        address->sin6_addr = in6addr_loopback;
        place.addresses.push_back(storage);
    };
    // "localhost" is the loopback, both families: xcb takes the first of
    // them that answers, so each one that does must be root's. No name is
    // looked up: the loopback is the only host whose listener's owner the
    // kernel here can tell.
    if (host == "localhost") {
        addV6();
        addV4();
    } else {
        if (host.size() > 2 && host.front() == '[' && host.back() == ']')
            host = host.substr(1, host.size() - 2);
        struct in_addr v4 = {};
        struct in6_addr v6 = {};
        if (::inet_pton(AF_INET, host.c_str(), &v4) == 1 && v4.s_addr == htonl(INADDR_LOOPBACK))
            addV4();
        else if (::inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6))
            addV6();
        else
            return place;
    }
    place.valid = true;
    return place;
}

// A connection to local display `number` (the abstract socket first, then
// the path, as xcb) when its listener is root's; else -1.
int connectToRootsUnixDisplay(unsigned number)
{
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    int fd = connectToUnixSocket(socket, true);
    if (fd < 0 && (errno == ECONNREFUSED || errno == ENOENT))
        fd = connectToUnixSocket(socket, false);
    if (fd >= 0 && !unixPeerIsRoot(fd)) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

// An address as the kernel's socket tables print it: the raw words of the
// address in hex, then the port.
std::string tableAddress(const struct sockaddr_storage& storage, bool mapped)
{
    char text[64] = {};
    if (storage.ss_family == AF_INET && !mapped) {
        const auto& address = reinterpret_cast<const struct sockaddr_in&>(storage);
        std::snprintf(text, sizeof text, "%08X:%04X", unsigned(address.sin_addr.s_addr),
                      unsigned(ntohs(address.sin_port)));
        return text;
    }
    struct in6_addr six = {};
    uint16_t port = 0;
    if (storage.ss_family == AF_INET) {
        const auto& address = reinterpret_cast<const struct sockaddr_in&>(storage);
        // As an IPv6 socket of both families has a v4 peer: ::ffff:a.b.c.d.
        six.s6_addr[10] = 0xff;
        six.s6_addr[11] = 0xff;
        std::memcpy(&six.s6_addr[12], &address.sin_addr.s_addr, 4);
        port = address.sin_port;
    } else {
        const auto& address = reinterpret_cast<const struct sockaddr_in6&>(storage);
        six = address.sin6_addr;
        port = address.sin6_port;
    }
    uint32_t words[4] = {};
    std::memcpy(words, six.s6_addr, sizeof words);
    std::snprintf(text, sizeof text, "%08X%08X%08X%08X:%04X", unsigned(words[0]), unsigned(words[1]),
                  unsigned(words[2]), unsigned(words[3]), unsigned(ntohs(port)));
    return text;
}

// The owner and inode of the socket whose local and remote addresses are
// `local` and `remote` in the kernel's socket table `path`.
struct TableEntry
{
    bool found = false;
    unsigned long uid = 0;
    unsigned long inode = 0;
};

TableEntry findInSocketTable(const char* path, const std::string& local, const std::string& remote)
{
    TableEntry entry;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return entry;
    // Read in pieces of whole lines; a table of a busy host is long.
    std::string pending;
    char chunk[16384];
    for (size_t read = 0; !entry.found && read < kMostSocketTable;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        read += size_t(got);
        pending.append(chunk, size_t(got));
        std::string::size_type from = 0;
        for (std::string::size_type end; !entry.found && (end = pending.find('\n', from)) != std::string::npos;
             from = end + 1) {
            const std::string line = pending.substr(from, end - from);
            char at[128] = {};
            char there[128] = {};
            unsigned long uid = 0;
            unsigned long inode = 0;
            // sl local remote st tx:rx tr:when retrnsmt uid timeout inode
            if (std::sscanf(line.c_str(), " %*s %127s %127s %*s %*s %*s %*s %lu %*s %lu", at, there, &uid, &inode) == 4
                && local == at && remote == there)
                entry = TableEntry{true, uid, inode};
        }
        pending.erase(0, from);
    }
    ::close(fd);
    return entry;
}

// The uid of the socket that serves the other end of the connected TCP
// socket `fd`, as the kernel's socket tables say, once the server has
// accepted the connection (before that the table names no socket of a
// process); nothing when the server does not accept it before `deadline`
// or closes it.
std::optional<unsigned long> tcpServerUid(int fd, qint64 deadline)
{
    struct sockaddr_storage ours = {};
    struct sockaddr_storage theirs = {};
    socklen_t size = sizeof ours;
    if (::getsockname(fd, reinterpret_cast<struct sockaddr*>(&ours), &size) != 0)
        return std::nullopt;
    size = sizeof theirs;
    if (::getpeername(fd, reinterpret_cast<struct sockaddr*>(&theirs), &size) != 0)
        return std::nullopt;
    const bool v4 = theirs.ss_family == AF_INET;
    for (int pause = 1;; pause = std::min(pause * 2, 32)) {
        // The server's side: our peer is its local address, ours its remote.
        TableEntry entry;
        if (v4)
            entry = findInSocketTable("/proc/net/tcp", tableAddress(theirs, false), tableAddress(ours, false));
        if (!entry.found)
            entry = findInSocketTable("/proc/net/tcp6", tableAddress(theirs, v4), tableAddress(ours, v4));
        if (entry.found && entry.inode != 0)
            return entry.uid;
        const qint64 left = deadline - monotonicMs();
        if (left <= 0)
            return std::nullopt;
        // Waits for the accept; a server that closes ends the wait.
        struct pollfd closed = {fd, POLLRDHUP, 0};
        const int ready = ::poll(&closed, 1, int(std::min<qint64>(pause, left)));
        if (ready > 0)
            return std::nullopt;
    }
}

// Waits until `fd` is ready for `events`, at most until `deadline`.
bool waitFor(int fd, short events, qint64 deadline)
{
    for (;;) {
        const qint64 left = deadline - monotonicMs();
        if (left <= 0)
            return false;
        struct pollfd ready = {fd, events, 0};
        const int got = ::poll(&ready, 1, int(left));
        if (got < 0 && errno == EINTR)
            continue;
        return got > 0 && (ready.revents & events);
    }
}

// A connection to the loopback TCP display at `addresses` when each of them
// where something listens is served by root, and one is; else -1. A
// listener that is late to accept is another's.
int connectToRootsTcpDisplay(const std::vector<struct sockaddr_storage>& addresses, qint64 deadline)
{
    int kept = -1;
    for (const struct sockaddr_storage& address : addresses) {
        const int fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        // A family this system does not have: nothing listens there.
        if (fd < 0)
            continue;
        const socklen_t length = address.ss_family == AF_INET ? sizeof(struct sockaddr_in)
                                                              : sizeof(struct sockaddr_in6);
        int error = 0;
        socklen_t size = sizeof error;
        bool connected = ::connect(fd, reinterpret_cast<const struct sockaddr*>(&address), length) == 0;
        if (!connected && errno == EINPROGRESS) {
            if (!waitFor(fd, POLLOUT, deadline)) {
                ::close(fd);
                if (kept >= 0)
                    ::close(kept);
                return -1;
            }
            connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
        if (!connected) {
            // Refused, or no such address here: nothing listens there.
            ::close(fd);
            continue;
        }
        const std::optional<unsigned long> uid = tcpServerUid(fd, deadline);
        if (!uid || *uid != 0) {
            ::close(fd);
            if (kept >= 0)
                ::close(kept);
            return -1;
        }
        if (kept < 0)
            kept = fd;
        else
            ::close(fd);
    }
    return kept;
}

// Writes all of `bytes` to `fd` before `deadline`.
bool sendAll(int fd, const std::string& bytes, qint64 deadline)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t sent = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent > 0) {
            done += size_t(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLOUT, deadline))
            continue;
        return false;
    }
    return true;
}

// Whether the X server on `fd`, whose listener is root's, lets in no one
// but root: root's cookie sent, then its access list asked.
bool serverLetsInOnlyRoot(int fd, const std::string& cookie, const std::string& rootsName, qint64 deadline)
{
    if (!sendAll(fd, xSetupRequest(cookie), deadline))
        return false;
    XAccessAnswer answer(rootsName);
    char chunk[4096];
    for (;;) {
        if (!waitFor(fd, POLLIN, deadline))
            return false;
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (got <= 0)
            return false;
        XAccessAnswer::State state = answer.feed(chunk, size_t(got));
        if (state == XAccessAnswer::State::SetupDone) {
            if (!sendAll(fd, xListHostsRequest(), deadline))
                return false;
            // What came after the setup's answer, taken now.
            state = answer.feed("", 0);
        }
        if (state == XAccessAnswer::State::RootsOnly)
            return true;
        if (state == XAccessAnswer::State::Others)
            return false;
    }
}

// Whether another user's client gets into the X server at the other end of
// `fd` without any authority. A server run without authorization (no
// -auth) lets every local client in while its access list is on and empty,
// which the list cannot show; so a child of this process, as the overflow
// user, connects to the same listener and asks to be let in without a
// cookie. When that cannot be known (the child cannot become that user, it
// has no answer before `deadline`): yes.
bool othersGetInWithoutCookie(int fd, qint64 deadline)
{
    struct sockaddr_storage peer = {};
    socklen_t length = sizeof peer;
    int verdict[2] = {-1, -1};
    if (::getpeername(fd, reinterpret_cast<struct sockaddr*>(&peer), &length) != 0 || ::pipe2(verdict, O_CLOEXEC) != 0)
        return true;
    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls that are safe after a fork: no allocation.
        char said = 'E';
        static const char kSetup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        const int probe = ::socket(peer.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        unsigned char status = 0;
        if (probe >= 0 && ::setgroups(0, nullptr) == 0 && ::setresgid(kOverflowId, kOverflowId, kOverflowId) == 0
            && ::setresuid(kOverflowId, kOverflowId, kOverflowId) == 0
            && ::connect(probe, reinterpret_cast<const struct sockaddr*>(&peer), length) == 0
            && ::send(probe, kSetup, sizeof kSetup, MSG_NOSIGNAL) == ssize_t(sizeof kSetup)
            && ::recv(probe, &status, 1, 0) == 1)
            said = status == 1 ? 'Y' : 'N';
        (void)!::write(verdict[1], &said, 1);
        ::_exit(0);
    }
    ::close(verdict[1]);
    char said = 'E';
    if (child > 0) {
        if (!waitFor(verdict[0], POLLIN, deadline) || ::read(verdict[0], &said, 1) != 1)
            said = 'E';
        ::kill(child, SIGKILL);
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
    }
    ::close(verdict[0]);
    return said != 'N';
}

} // namespace

std::optional<uid_t> loginUidOf(pid_t pid)
{
    char path[64];
    if (pid > 0)
        std::snprintf(path, sizeof path, "/proc/%d/loginuid", int(pid));
    else
        std::snprintf(path, sizeof path, "/proc/self/loginuid");
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    char value[16] = {};
    const ssize_t got = ::read(fd, value, sizeof value - 1);
    ::close(fd);
    const std::string text(value, got > 0 ? size_t(got) : 0);
    if (!allDigits(text) || text.size() > 10)
        return std::nullopt;
    const unsigned long uid = std::stoul(text);
    if (uid > 0xffffffffUL)
        return std::nullopt;
    return uid_t(uid);
}

bool rootServesSocket(const std::string& name, bool abstract)
{
    const int fd = connectToUnixSocket(name, abstract);
    if (fd < 0)
        return false;
    const bool roots = unixPeerIsRoot(fd);
    ::close(fd);
    return roots;
}

std::optional<std::string> displayCookie(const std::string& content, const std::string& hostname, unsigned number)
{
    if (content.empty())
        return std::nullopt;
    FILE* file = ::fmemopen(const_cast<char*>(content.data()), content.size(), "r");
    if (!file)
        return std::nullopt;
    const std::string numberText = std::to_string(number);
    std::optional<std::string> cookie;
    bool otherKind = false;
    // As xcb picks (XauGetBestAuthByAddr): an entry for this host's Local
    // family or a wild one, for this display or every display; the kind it
    // prefers wherever it stands, else the first cookie.
    while (Xauth* entry = ::XauReadAuth(file)) {
        const auto text = [](const char* data, unsigned short size) { return std::string(data ? data : "", size); };
        const bool host = entry->family == FamilyWild
                          || (entry->family == FamilyLocal && text(entry->address, entry->address_length) == hostname);
        const bool display = entry->number_length == 0 || text(entry->number, entry->number_length) == numberText;
        if (host && display) {
            const std::string name = text(entry->name, entry->name_length);
            if (name == kXdmAuthorization)
                otherKind = true;
            else if (name == kMagicCookie && !cookie)
                cookie = text(entry->data, entry->data_length);
        }
        ::XauDisposeAuth(entry);
    }
    std::fclose(file);
    if (otherKind)
        return std::nullopt;
    return cookie;
}

XAccessAnswer::XAccessAnswer(std::string rootsName)
    : m_rootsName(std::move(rootsName))
{
}

XAccessAnswer::State XAccessAnswer::feed(const char* data, size_t size)
{
    if (m_state != State::More)
        return m_state;
    m_buffer.append(data, size);
    return take();
}

XAccessAnswer::State XAccessAnswer::take()
{
    const auto byte = [this](size_t at) { return static_cast<unsigned char>(m_buffer[at]); };
    const auto word = [&byte](size_t at) { return unsigned(byte(at)) | unsigned(byte(at + 1)) << 8; };
    if (!m_setupRead) {
        // Success (1), else Failed (0) or Authenticate (2): never let in.
        if (m_buffer.empty())
            return State::More;
        if (byte(0) != 1)
            return m_state = State::Others;
        if (m_buffer.size() < 8)
            return State::More;
        const size_t whole = 8 + size_t(word(6)) * 4;
        if (m_buffer.size() < whole)
            return State::More;
        m_buffer.erase(0, whole);
        m_setupRead = true;
        return State::SetupDone;
    }
    // The reply to the one request: not an error, not an event.
    if (m_buffer.empty())
        return State::More;
    if (byte(0) != 1)
        return m_state = State::Others;
    if (m_buffer.size() < 32)
        return State::More;
    const unsigned long length = (unsigned long)(word(4)) | (unsigned long)(word(6)) << 16;
    if (word(2) != 1 || length > kMostHostsWords)
        return m_state = State::Others;
    if (m_buffer.size() < 32 + length * 4)
        return State::More;
    // Access control on, and each entry root by name.
    if (byte(1) != 1)
        return m_state = State::Others;
    const std::string admitted = std::string("localuser", 10) + m_rootsName;
    size_t at = 32;
    const size_t end = 32 + length * 4;
    for (unsigned count = word(8); count > 0; --count) {
        if (at + 4 > end)
            return m_state = State::Others;
        const unsigned family = byte(at);
        const size_t size = word(at + 2);
        if (at + 4 + size > end || family != kServerInterpreted || size != admitted.size()
            || m_buffer.compare(at + 4, size, admitted) != 0)
            return m_state = State::Others;
        at += 4 + (size + 3) / 4 * 4;
    }
    return m_state = State::RootsOnly;
}

std::string xSetupRequest(const std::string& cookie)
{
    std::string request;
    const auto word = [&request](size_t value) {
        request += char(value & 0xff);
        request += char((value >> 8) & 0xff);
    };
    const auto padded = [&request](const std::string& value) {
        request += value;
        request.append((4 - value.size() % 4) % 4, '\0');
    };
    // Little-endian, protocol 11.0.
    request += 'l';
    request += '\0';
    word(11);
    word(0);
    word(std::strlen(kMagicCookie));
    word(cookie.size());
    word(0);
    padded(kMagicCookie);
    padded(cookie);
    return request;
}

std::string xListHostsRequest()
{
    return std::string("\x6e\x00\x01\x00", 4);
}

DisplayJudgement judgeDisplay(const char* display, const std::string* rootsAuthority, const std::string& rootsName,
                              int boundMs)
{
    DisplayJudgement judgement;
    if (!display)
        return judgement;
    judgement.owner = DisplayOwner::Other;
    const qint64 deadline = monotonicMs() + boundMs;
    const DisplayPlace place = displayPlace(display);
    if (!place.valid)
        return judgement;
    const int fd = place.addresses.empty() ? connectToRootsUnixDisplay(place.number)
                                           : connectToRootsTcpDisplay(place.addresses, deadline);
    if (fd < 0)
        return judgement;
    judgement.rootsListener = true;
    if (place.addresses.empty()) {
        struct ucred peer = {};
        socklen_t size = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer) {
            judgement.unixListener = true;
            judgement.serverPid = peer.pid;
        }
    }
    // As xcb names this host in the Local family.
    char host[256] = {};
    std::optional<std::string> cookie;
    if (rootsAuthority && ::gethostname(host, sizeof host - 1) == 0)
        cookie = displayCookie(*rootsAuthority, host, place.number);
    if (cookie && serverLetsInOnlyRoot(fd, *cookie, rootsName, deadline) && !othersGetInWithoutCookie(fd, deadline))
        judgement.owner = DisplayOwner::RootsOwn;
    ::close(fd);
    return judgement;
}

bool platformDrawsLocally(const std::string& entry)
{
    static const char* const kLocal[] = {"xcb", "wayland", "wayland-egl", "offscreen", "minimal"};
    const std::string name = platformName(entry);
    bool known = false;
    for (const char* local : kLocal)
        known = known || name == local;
    if (!known)
        return false;
    // Options: words separated by ':' (no '=' that could name a file).
    for (size_t i = name.size(); i < entry.size(); ++i) {
        if (!wordCharacter(entry[i]) && entry[i] != ':')
            return false;
    }
    return true;
}

std::string platformsDrawingLocally(const std::string& list)
{
    std::string kept;
    eachPart(list, ';', [&kept](const std::string& entry) {
        if (platformDrawsLocally(entry))
            kept += (kept.empty() ? "" : ";") + entry;
    });
    return kept;
}

bool platformsUseNoDisplay(const std::string& list)
{
    bool any = false;
    bool none = true;
    eachPart(list, ';', [&any, &none](const std::string& entry) {
        const std::string name = platformName(entry);
        any = true;
        none = none && platformDrawsLocally(entry) && (name == "offscreen" || name == "minimal");
    });
    return any && none;
}

std::string makeAuthorityCopy(const std::string& content)
{
    // Not closed on exec: the programs this one starts read the same copy.
    int fd = ::memfd_create(kAuthorityCopyName, MFD_ALLOW_SEALING);
    if (fd < 0)
        return {};
    // Never one of the standard three, which a program may close or replace.
    if (fd < 3) {
        const int moved = ::fcntl(fd, F_DUPFD, 3);
        ::close(fd);
        fd = moved;
        if (fd < 0)
            return {};
    }
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t written = ::write(fd, content.data() + done, content.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        done += size_t(written);
    }
    if (done != content.size() || ::fcntl(fd, F_ADD_SEALS, kSeals) != 0) {
        ::close(fd);
        return {};
    }
    return "/proc/self/fd/" + std::to_string(fd);
}

bool isAuthorityCopy(const std::string& value)
{
    static const std::string kPrefix = "/proc/self/fd/";
    if (value.compare(0, kPrefix.size(), kPrefix) != 0)
        return false;
    const std::string number = value.substr(kPrefix.size());
    if (!allDigits(number) || number.size() > 6)
        return false;
    const int fd = std::stoi(number);
    struct stat info = {};
    if (fd < 3 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != 0)
        return false;
    const int seals = ::fcntl(fd, F_GET_SEALS);
    if (seals < 0 || (unsigned(seals) & kSeals) != kSeals)
        return false;
    // A memory file of that name: the link in /proc names it so.
    char target[128] = {};
    const ssize_t size = ::readlink(value.c_str(), target, sizeof target - 1);
    return size > 0 && std::string(target, size_t(size)) == std::string("/memfd:") + kAuthorityCopyName + " (deleted)";
}

std::string readUsersAuthority(const std::string& path, uid_t owner, std::string* content)
{
    content->clear();
    if (path.empty() || path[0] != '/')
        return "not an absolute path";
    // The name itself, never what a link there leads to; nothing opened
    // yet, so a FIFO holds nothing.
    const int place = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (place < 0)
        return errno == ENOENT ? "missing" : std::string("not readable: ") + std::strerror(errno);
    struct stat info = {};
    struct statfs system = {};
    std::string why;
    if (::fstat(place, &info) != 0 || ::fstatfs(place, &system) != 0)
        why = std::string("not readable: ") + std::strerror(errno);
    else if (S_ISLNK(info.st_mode))
        why = "a link";
    else if (S_ISFIFO(info.st_mode))
        why = "a FIFO";
    else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        why = "a device";
    else if (!S_ISREG(info.st_mode))
        why = S_ISDIR(info.st_mode) ? "a folder" : "not a regular file";
    else if (info.st_uid != owner)
        why = "another owner's";
    else if (info.st_size > kMostAuthority)
        why = "too big";
    else if (system.f_type == FUSE_SUPER_MAGIC)
        // Served by a process, which could hold the read.
        why = "on a file system served by a process";
    if (!why.empty()) {
        ::close(place);
        return why;
    }
    // The same file again, opened to read through the descriptor of its
    // name: no second look-up.
    const std::string through = "/proc/self/fd/" + std::to_string(place);
    const int fd = ::open(through.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    ::close(place);
    if (fd < 0)
        return std::string("not readable: ") + std::strerror(errno);
    struct stat opened = {};
    if (::fstat(fd, &opened) != 0 || opened.st_dev != info.st_dev || opened.st_ino != info.st_ino) {
        ::close(fd);
        return "changed while read";
    }
    std::string read = readWhole(fd, kMostAuthority);
    ::close(fd);
    if (read.size() > size_t(kMostAuthority))
        return "too big";
    *content = std::move(read);
    return {};
}

} // namespace orv
