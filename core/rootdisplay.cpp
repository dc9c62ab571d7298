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
#include <initializer_list>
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
// The highest display number whose TCP port fits.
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

// A connection to local display `number` (the abstract socket first, then
// the path, as xcb) when its listener is root's; else -1. `listening`:
// whether either socket took the connection, whoever's it is (else xcb
// goes on to TCP).
int connectToRootsUnixDisplay(unsigned number, bool* listening)
{
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    int fd = connectToUnixSocket(socket, true);
    if (fd < 0 && (errno == ECONNREFUSED || errno == ENOENT))
        fd = connectToUnixSocket(socket, false);
    *listening = fd >= 0 || (errno != ECONNREFUSED && errno != ENOENT);
    if (fd >= 0 && !unixPeerIsRoot(fd)) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

// The loopback's and the wildcard's addresses as the kernel's socket
// tables print them (the raw words in hex), IPv4's in its own table and as
// an IPv6 socket of both families holds them (::ffff:a.b.c.d).
constexpr char kTableLoopback4[] = "0100007F";
constexpr char kTableAny4[] = "00000000";
constexpr char kTableLoopback6[] = "00000000000000000000000001000000";
constexpr char kTableMapped4[] = "0000000000000000FFFF00000100007F";
constexpr char kTableMappedAny[] = "0000000000000000FFFF000000000000";
constexpr char kTableAny6[] = "00000000000000000000000000000000";
// A listening socket's state in the tables.
constexpr unsigned kTableListen = 0x0A;

// Calls `each(local address, port, state, uid)` for each socket of the
// kernel's socket table `path`, up to kMostSocketTable bytes.
template <typename Each>
void eachTableSocket(const char* path, Each each)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Read in pieces of whole lines; a table of a busy host is long.
    std::string pending;
    char chunk[16384];
    for (size_t read = 0; read < kMostSocketTable;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        read += size_t(got);
        pending.append(chunk, size_t(got));
        std::string::size_type from = 0;
        for (std::string::size_type end; (end = pending.find('\n', from)) != std::string::npos; from = end + 1) {
            const std::string line = pending.substr(from, end - from);
            char at[64] = {};
            unsigned port = 0;
            unsigned state = 0;
            unsigned long uid = 0;
            // sl local:port remote st tx:rx tr:when retrnsmt uid
            if (std::sscanf(line.c_str(), " %*s %63[0-9A-Fa-f]:%x %*s %x %*s %*s %*s %lu", at, &port, &state, &uid)
                == 4)
                each(std::string(at), port, state, uid);
        }
        pending.erase(0, from);
    }
    ::close(fd);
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

// The X server on `fd`, whose listener is root's, asked with root's
// cookie (XAccessAnswer); nothing unless it answered whole before
// `deadline` and lets in no one but root.
std::optional<XAccessAnswer> askServer(int fd, const std::string& cookie, const std::string& rootsName,
                                       qint64 deadline)
{
    if (!sendAll(fd, xSetupRequest(cookie), deadline))
        return std::nullopt;
    XAccessAnswer answer(rootsName);
    char chunk[4096];
    for (;;) {
        if (!waitFor(fd, POLLIN, deadline))
            return std::nullopt;
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (got <= 0)
            return std::nullopt;
        XAccessAnswer::State state = answer.feed(chunk, size_t(got));
        while (state == XAccessAnswer::State::Send) {
            if (!sendAll(fd, answer.takeRequests(), deadline))
                return std::nullopt;
            // What came after the answer that asked for them, taken now.
            state = answer.feed("", 0);
        }
        if (state == XAccessAnswer::State::Answered)
            return answer;
        if (state == XAccessAnswer::State::Others)
            return std::nullopt;
    }
}

// Whether the process `pid` (as /proc below `procRoot` has it) is root's:
// its real, effective, saved and file system uids all 0. Its status, not
// the owner of its folder, which a process that is not dumpable shows as
// root's.
bool processIsRoots(long long pid, const std::string& procRoot)
{
    if (pid <= 0 || pid > 0x7fffffffLL)
        return false;
    const std::string path = procRoot + "/" + std::to_string(pid) + "/status";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // The uids come early in a status of a few KiB.
    const std::string status = readWhole(fd, 16384);
    ::close(fd);
    const std::string::size_type at = status.find("\nUid:");
    if (at == std::string::npos)
        return false;
    unsigned long uids[4] = {1, 1, 1, 1};
    const int read = std::sscanf(status.c_str() + at + 5, " %lu %lu %lu %lu", &uids[0], &uids[1], &uids[2], &uids[3]);
    return read == 4 && uids[0] == 0 && uids[1] == 0 && uids[2] == 0 && uids[3] == 0;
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

Loopback rootsTcpListener(const DisplayPlace& place)
{
    // Every listening socket on the port whose address is a loopback tried
    // or a wildcard. Nothing is connected: a connection through a
    // forwarding (ssh -X) reaches the far side.
    const unsigned port = kXTcpPort + place.number;
    bool any = false;
    bool all = true;
    // A listener that holds IPv4's loopback itself (or IPv4's wildcard); one
    // on IPv6's wildcard alone may hold IPv6's only.
    bool v4Held = false;
    const auto take = [&](std::initializer_list<const char*> list, bool v4) {
        return [&, addresses = std::vector<const char*>(list), v4](const std::string& at, unsigned atPort,
                                                                   unsigned state, unsigned long uid) {
            if (atPort != port || state != kTableListen)
                return;
            for (const char* address : addresses) {
                if (at == address) {
                    any = true;
                    all = all && uid == 0;
                    v4Held = v4Held || v4;
                }
            }
        };
    };
    if (place.v4) {
        eachTableSocket("/proc/net/tcp", take({kTableLoopback4, kTableAny4}, true));
        eachTableSocket("/proc/net/tcp6", take({kTableMapped4, kTableMappedAny}, true));
    }
    if (place.v4 || place.v6)
        eachTableSocket("/proc/net/tcp6", take({kTableAny6}, false));
    if (place.v6)
        eachTableSocket("/proc/net/tcp6", take({kTableLoopback6}, false));
    if (!any || !all)
        return Loopback::None;
    return place.v4 && (v4Held || !place.v6) ? Loopback::V4 : Loopback::V6;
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
    if (m_state == State::Answered || m_state == State::Others)
        return m_state;
    m_buffer.append(data, size);
    // Requests not taken yet: nothing more is read until they are.
    if (!m_requests.empty())
        return m_state = State::Send;
    return m_state = take();
}

std::string XAccessAnswer::takeRequests()
{
    std::string requests;
    requests.swap(m_requests);
    if (m_state == State::Send)
        m_state = State::More;
    return requests;
}

namespace {

// Little-endian words and requests of the X protocol.
void putWord(std::string& out, unsigned value)
{
    out += char(value & 0xff);
    out += char((value >> 8) & 0xff);
}

void putLong(std::string& out, unsigned value)
{
    putWord(out, value & 0xffff);
    putWord(out, value >> 16);
}

void putPadded(std::string& out, const std::string& value)
{
    out += value;
    out.append((4 - value.size() % 4) % 4, '\0');
}

// A core request with a name (QueryExtension, InternAtom).
std::string namedRequest(unsigned opcode, unsigned data, const std::string& name)
{
    std::string request;
    request += char(opcode);
    request += char(data);
    putWord(request, 2 + unsigned((name.size() + 3) / 4));
    putWord(request, unsigned(name.size()));
    putWord(request, 0);
    putPadded(request, name);
    return request;
}

constexpr unsigned kListHosts = 110;
constexpr unsigned kQueryExtension = 98;
constexpr unsigned kInternAtom = 16;
constexpr unsigned kGetProperty = 20;
constexpr char kResourceExtension[] = "X-Resource";
constexpr char kAccessibilityBusAtom[] = "AT_SPI_BUS";
// X-Resource's QueryClientIds, and what it is asked of every client
// (XID base 0): its XID base and its local process id.
constexpr unsigned kQueryClientIds = 4;
constexpr unsigned kClientXidMask = 1;
constexpr unsigned kLocalClientPidMask = 2;
// A property is read up to 64 KiB; a longer one is not known whole.
constexpr unsigned kPropertyWords = 16384;
// A server with more screens than this is not one the judge knows.
constexpr size_t kMostScreens = 64;

} // namespace

XAccessAnswer::State XAccessAnswer::take()
{
    // As many whole answers as there are, until requests are to be sent.
    for (;;) {
        const int stage = m_stage;
        const unsigned answered = m_answered;
        const State state = m_stage == 0 ? takeSetup() : takeReply();
        if (state != State::More)
            return state;
        if (!m_requests.empty())
            return State::Send;
        if (m_stage == stage && m_answered == answered)
            return State::More;
    }
}

XAccessAnswer::State XAccessAnswer::takeSetup()
{
    const auto byte = [this](size_t at) { return static_cast<unsigned char>(m_buffer[at]); };
    const auto word = [&byte](size_t at) { return unsigned(byte(at)) | unsigned(byte(at + 1)) << 8; };
    const auto longAt = [&word](size_t at) { return word(at) | word(at + 2) << 16; };
    // Success (1), else Failed (0) or Authenticate (2): never let in.
    if (m_buffer.empty())
        return State::More;
    if (byte(0) != 1)
        return State::Others;
    if (m_buffer.size() < 8)
        return State::More;
    const size_t whole = 8 + size_t(word(6)) * 4;
    if (m_buffer.size() < whole)
        return State::More;
    // The setup: the judge's XID base, then the vendor, the formats and
    // the screens, each screen's root window first.
    if (whole < 40)
        return State::Others;
    m_ownBase = longAt(12);
    const size_t vendor = word(24);
    const size_t screens = byte(28);
    const size_t formats = byte(29);
    size_t at = 40 + (vendor + 3) / 4 * 4 + formats * 8;
    if (screens == 0 || screens > kMostScreens)
        return State::Others;
    for (size_t screen = 0; screen < screens; ++screen) {
        if (at + 40 > whole)
            return State::Others;
        m_roots.push_back(longAt(at));
        const size_t depths = byte(at + 39);
        at += 40;
        for (size_t depth = 0; depth < depths; ++depth) {
            if (at + 8 > whole)
                return State::Others;
            at += 8 + size_t(word(at + 2)) * 24;
        }
    }
    if (at > whole)
        return State::Others;
    m_buffer.erase(0, whole);
    m_stage = 1;
    // Asked together: the access list, X-Resource, the property's atom.
    m_requests += char(kListHosts);
    m_requests += '\0';
    putWord(m_requests, 1);
    m_requests += namedRequest(kQueryExtension, 0, kResourceExtension);
    m_requests += namedRequest(kInternAtom, 1, kAccessibilityBusAtom);
    m_sequence = 3;
    return State::More;
}

XAccessAnswer::State XAccessAnswer::takeReply()
{
    const auto byte = [this](size_t at) { return static_cast<unsigned char>(m_buffer[at]); };
    const auto word = [&byte](size_t at) { return unsigned(byte(at)) | unsigned(byte(at + 1)) << 8; };
    const auto longAt = [&word](size_t at) { return word(at) | word(at + 2) << 16; };
    // The reply to the next request: not an error, not an event.
    if (m_buffer.empty())
        return State::More;
    if (byte(0) != 1)
        return State::Others;
    if (m_buffer.size() < 32)
        return State::More;
    const unsigned long length = longAt(4);
    const unsigned number = m_answered + 1;
    if (number > m_sequence || word(2) != (number & 0xffff) || length > kMostHostsWords)
        return State::Others;
    const size_t end = 32 + size_t(length) * 4;
    if (m_buffer.size() < end)
        return State::More;
    if (number == 1) {
        // ListHosts: access control on, and each entry root by name.
        if (byte(1) != 1)
            return State::Others;
        const std::string admitted = std::string("localuser", 10) + m_rootsName;
        size_t at = 32;
        for (unsigned count = word(8); count > 0; --count) {
            if (at + 4 > end)
                return State::Others;
            const unsigned family = byte(at);
            const size_t size = word(at + 2);
            if (at + 4 + size > end || family != kServerInterpreted || size != admitted.size()
                || m_buffer.compare(at + 4, size, admitted) != 0)
                return State::Others;
            at += 4 + (size + 3) / 4 * 4;
        }
    } else if (number == 2) {
        // QueryExtension: without X-Resource, who the clients are is not
        // known.
        if (byte(8) != 1 || byte(9) < 128)
            return State::Others;
        m_resource = byte(9);
    } else if (number == 3) {
        m_atom = longAt(8);
        // Asked together: every client, and the property on each root.
        m_requests += char(m_resource);
        m_requests += char(kQueryClientIds);
        putWord(m_requests, 4);
        putLong(m_requests, 1);
        putLong(m_requests, 0);
        putLong(m_requests, kClientXidMask | kLocalClientPidMask);
        m_sequence = 4;
        if (m_atom != 0) {
            for (const unsigned root : m_roots) {
                m_requests += char(kGetProperty);
                m_requests += '\0';
                putWord(m_requests, 6);
                putLong(m_requests, root);
                putLong(m_requests, m_atom);
                putLong(m_requests, 0);
                putLong(m_requests, 0);
                putLong(m_requests, kPropertyWords);
                ++m_sequence;
            }
        }
    } else if (number == 4) {
        // QueryClientIds: each value a client's XID base (no data) or its
        // process id (4 bytes).
        size_t at = 32;
        for (unsigned long count = longAt(8); count > 0; --count) {
            if (at + 12 > end)
                return State::Others;
            const unsigned base = longAt(at);
            const unsigned mask = longAt(at + 4);
            const unsigned long size = longAt(at + 8);
            if (size > end - at - 12 || size % 4 != 0)
                return State::Others;
            const auto client = std::find_if(m_clients.begin(), m_clients.end(),
                                             [base](const Client& known) { return known.base == base; });
            if (mask == kClientXidMask && size == 0) {
                if (client != m_clients.end())
                    return State::Others;
                m_clients.push_back(Client{base, -1});
            } else if (mask == kLocalClientPidMask && size == 4) {
                // Its XID base came first, once.
                if (client == m_clients.end() || client->pid != -1)
                    return State::Others;
                client->pid = longAt(at + 12);
            } else {
                return State::Others;
            }
            at += 12 + size_t(size);
        }
        if (m_clients.empty())
            return State::Others;
    } else {
        // GetProperty on a root window: unset (no type), or whole.
        const unsigned format = byte(1);
        const unsigned long type = longAt(8);
        const unsigned long after = longAt(12);
        const unsigned long units = longAt(16);
        if (type != 0) {
            if ((format != 8 && format != 16 && format != 32) || after != 0 || units > (end - 32) / (format / 8))
                return State::Others;
            m_buses.push_back(m_buffer.substr(32, size_t(units) * (format / 8)));
        }
    }
    m_buffer.erase(0, end);
    m_answered = number;
    // Whatever follows the last answer is not read.
    return m_answered == m_sequence && m_sequence >= 4 ? State::Answered : State::More;
}

std::string xSetupRequest(const std::string& cookie)
{
    std::string request;
    // Little-endian, protocol 11.0.
    request += 'l';
    request += '\0';
    putWord(request, 11);
    putWord(request, 0);
    putWord(request, unsigned(std::strlen(kMagicCookie)));
    putWord(request, unsigned(cookie.size()));
    putWord(request, 0);
    putPadded(request, kMagicCookie);
    putPadded(request, cookie);
    return request;
}

bool clientsAllRoots(const std::vector<XAccessAnswer::Client>& clients, unsigned ownBase, const std::string& procRoot)
{
    bool own = false;
    for (const XAccessAnswer::Client& client : clients) {
        // A client whose process the server cannot tell (over TCP, from
        // elsewhere) is another's.
        if (client.pid <= 0)
            return false;
        if (client.base == ownBase) {
            // The server sees this process as it is here, or its process
            // ids name other processes.
            if (client.pid != ::getpid())
                return false;
            own = true;
        } else if (!processIsRoots(client.pid, procRoot)) {
            return false;
        }
    }
    return own;
}

DisplayPlace displayPlace(const std::string& display)
{
    DisplayPlace place;
    // As xcb_parse_display: a protocol before the last '/', the host before
    // the last ':', then the number and an optional screen.
    const std::string::size_type slash = display.rfind('/');
    const bool hasProtocol = slash != std::string::npos;
    const std::string protocol = hasProtocol ? display.substr(0, slash) : std::string();
    const std::string name = hasProtocol ? display.substr(slash + 1) : display;
    const std::string::size_type colon = name.rfind(':');
    // A path (xcb's "launchd" form, and any name starting with '/') is a
    // socket no rule here judges.
    if (colon == std::string::npos || (!display.empty() && display[0] == '/'))
        return place;
    std::string host = name.substr(0, colon);
    const std::string rest = name.substr(colon + 1);
    const std::string::size_type dot = rest.find('.');
    const std::string number = rest.substr(0, dot);
    if (!allDigits(number) || number.size() > 9 || (dot != std::string::npos && !allDigits(rest.substr(dot + 1))))
        return place;
    place.number = unsigned(std::stoul(number));
    if (dot != std::string::npos)
        place.screen = rest.substr(dot + 1);
    // xcb's Unix sockets: protocol "unix", or no host, or the host "unix";
    // they refuse any other protocol, and only a display without protocol
    // or host falls back on TCP to localhost.
    if (protocol == "unix" || host.empty() || host == "unix") {
        if (hasProtocol && protocol != "unix")
            return place;
        place.local = true;
        place.tcpFallback = !hasProtocol && host.empty() && place.number <= kMostTcpDisplay;
        place.v4 = place.v6 = place.tcpFallback;
        return place;
    }
    if (hasProtocol && protocol != "tcp" && protocol != "inet" && protocol != "inet6")
        return place;
    if (place.number > kMostTcpDisplay)
        return place;
    // "localhost" is the loopback, both families: xcb takes the first of
    // them that answers, whichever of the three protocols is named (none
    // of them picks a family). No name is looked up: the loopback is the
    // only host whose listener's owner the kernel here can tell.
    if (host == "localhost") {
        place.v4 = true;
        place.v6 = true;
    } else {
        if (host.size() > 2 && host.front() == '[' && host.back() == ']')
            host = host.substr(1, host.size() - 2);
        struct in_addr v4 = {};
        struct in6_addr v6 = {};
        if (::inet_pton(AF_INET, host.c_str(), &v4) == 1 && v4.s_addr == htonl(INADDR_LOOPBACK))
            place.v4 = true;
        else if (::inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6))
            place.v6 = true;
    }
    place.tcp = place.v4 || place.v6;
    return place;
}

DisplayJudgement judgeDisplay(const char* display, const std::string* rootsAuthority, const std::string& rootsName,
                              int boundMs)
{
    DisplayJudgement judgement;
    if (!display)
        return judgement;
    judgement.owner = DisplayOwner::Other;
    judgement.display = display;
    const qint64 deadline = monotonicMs() + boundMs;
    const DisplayPlace place = displayPlace(display);
    int fd = -1;
    bool unixListener = false;
    if (place.local) {
        fd = connectToRootsUnixDisplay(place.number, &unixListener);
        if (fd >= 0)
            judgement.rootsListener = true;
    }
    // A TCP display, or a local one that xcb reaches over TCP: its
    // listener judged from the kernel's tables, never root's own. Qt is
    // handed the address where root's was found, and that alone: xcb would
    // try the Unix names first, or the loopback addresses in the order of
    // the hosts file, which a user may take after the judge.
    if (place.tcp || (place.local && place.tcpFallback && !unixListener)) {
        const Loopback way = rootsTcpListener(place);
        if (way != Loopback::None) {
            judgement.rootsListener = true;
            judgement.tcpListener = true;
            judgement.tcpV6 = way == Loopback::V6;
            judgement.tcpPort = kXTcpPort + place.number;
            judgement.display = std::string(judgement.tcpV6 ? "[::1]" : "127.0.0.1") + ':'
                                + std::to_string(place.number) + (place.screen.empty() ? "" : "." + place.screen);
        }
    }
    if (fd < 0)
        return judgement;
    // The server that Qt's own connection must reach (displaypeer.h).
    {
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
    std::optional<XAccessAnswer> answer;
    if (cookie)
        answer = askServer(fd, *cookie, rootsName, deadline);
    // While the judge's own connection is open: it is among the clients.
    if (answer && clientsAllRoots(answer->clients(), answer->ownBase()) && !othersGetInWithoutCookie(fd, deadline)) {
        judgement.owner = DisplayOwner::RootsOwn;
        judgement.accessibilityBuses = answer->accessibilityBuses();
    }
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
