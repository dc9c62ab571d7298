#include "core/rootdisplay.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/un.h>
#include <unistd.h>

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

bool rootServesSocket(const std::string& name, bool abstract, pid_t* pid)
{
    struct sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;
    if (name.empty() || name.size() + offset + (abstract ? 0 : 1) > sizeof address.sun_path
        || name.find('\0') != std::string::npos)
        return false;
    std::memcpy(address.sun_path + offset, name.data(), name.size());
    const auto length = socklen_t(offsetof(struct sockaddr_un, sun_path) + offset + name.size() + (abstract ? 0 : 1));
    // Without waiting: a listener whose queue is full is not judged.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    bool roots = false;
    if (::connect(fd, reinterpret_cast<const struct sockaddr*>(&address), length) == 0) {
        struct ucred peer = {};
        socklen_t size = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer) {
            roots = peer.uid == 0;
            if (pid)
                *pid = peer.pid;
        }
    } else if (pid) {
        *pid = -1;
    }
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return roots;
}

DisplayOwner judgeDisplay(const char* display)
{
    if (!display)
        return DisplayOwner::None;
    // ":N" or "unix:N", with an optional ".S": the local display N, as xcb
    // reads it. A host, a protocol or anything else is another's.
    std::string value(display);
    if (value.compare(0, 5, "unix:") == 0)
        value.erase(0, 4);
    if (value.empty() || value[0] != ':')
        return DisplayOwner::Other;
    value.erase(0, 1);
    const std::string::size_type dot = value.find('.');
    const std::string number = value.substr(0, dot);
    if (!allDigits(number) || number.size() > 9 || (dot != std::string::npos && !allDigits(value.substr(dot + 1))))
        return DisplayOwner::Other;
    const std::string socket = "/tmp/.X11-unix/X" + number;
    // The abstract socket first; the path only when nothing listens there.
    pid_t pid = -1;
    bool roots = rootServesSocket(socket, true, &pid);
    if (!roots && pid < 0 && (errno == ECONNREFUSED || errno == ENOENT))
        roots = rootServesSocket(socket, false, &pid);
    // A server run as root for a user's login (a setuid one) has the
    // user's login uid. One outside this PID namespace (pid 0) cannot be
    // asked: a sandbox that root started this process in.
    if (!roots)
        return DisplayOwner::Other;
    if (pid > 0) {
        const std::optional<uid_t> login = loginUidOf(pid);
        if (!login || (*login != 0 && *login != kNoLogin))
            return DisplayOwner::Other;
    }
    return DisplayOwner::RootsOwn;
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
