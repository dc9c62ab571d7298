#include "core/rootplaces.h"

#include "core/logging.h"
#include "core/settingsplace.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <fcntl.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orv {

namespace {

// What a variable names, and what the end of its way must be.
enum class Kind {
    // A folder that things are made in: root's and closed to others.
    Folder,
    // A temporary folder: as a folder, or sticky as /tmp (what is made
    // there takes a name of its own, exclusively).
    Temporary,
    // A file: root's and closed to others, or not there yet.
    File,
    // Folders separated by ':'; each one as a folder.
    FolderList,
    // A Kerberos credential cache: "FILE:path", "DIR:folder", "DIR::path"
    // or a path; another type (a kernel keyring, a daemon) is no place in
    // the file system and stays.
    CredentialCache,
};

// What a variable that is not on root's own way becomes.
enum class Replacement {
    RootsHome,
    RuntimeFolder,
    TemporaryFolder,
    Unset,
};

struct Variable
{
    const char* name;
    Kind kind;
    Replacement replacement;
};

// Each one is honoured for writing by Qt or by a library the programs load:
// HOME and the XDG folders by Qt and every desktop library; the temporary
// folders by Qt (TMPDIR), Boost.Filesystem (TMPDIR, TMP, TEMP, TEMPDIR),
// the sound server's client, D-Bus and Kerberos; ICEAUTHORITY by libICE
// (X session management, which locks and rewrites it); the sound server's
// client (libpulse) makes its runtime, state and configuration folders and
// a missing cookie; Mesa writes its shader cache; libX11 its compose cache;
// fontconfig writes its caches where its configuration (FONTCONFIG_FILE,
// FONTCONFIG_PATH) says, below FONTCONFIG_SYSROOT; Kerberos its ticket
// cache and its trace.
constexpr Variable kVariables[] = {
    {"HOME", Kind::Folder, Replacement::RootsHome},
    {"XDG_CONFIG_HOME", Kind::Folder, Replacement::Unset},
    {"XDG_DATA_HOME", Kind::Folder, Replacement::Unset},
    {"XDG_CACHE_HOME", Kind::Folder, Replacement::Unset},
    {"XDG_STATE_HOME", Kind::Folder, Replacement::Unset},
    {"XDG_RUNTIME_DIR", Kind::Folder, Replacement::RuntimeFolder},
    {"TMPDIR", Kind::Temporary, Replacement::TemporaryFolder},
    {"TMP", Kind::Temporary, Replacement::TemporaryFolder},
    {"TEMP", Kind::Temporary, Replacement::TemporaryFolder},
    {"TEMPDIR", Kind::Temporary, Replacement::TemporaryFolder},
    {"ICEAUTHORITY", Kind::File, Replacement::Unset},
    {"PULSE_COOKIE", Kind::File, Replacement::Unset},
    {"PULSE_RUNTIME_PATH", Kind::Folder, Replacement::Unset},
    {"PULSE_STATE_PATH", Kind::Folder, Replacement::Unset},
    {"PULSE_CONFIG_PATH", Kind::Folder, Replacement::Unset},
    {"MESA_SHADER_CACHE_DIR", Kind::Folder, Replacement::Unset},
    {"MESA_GLSL_CACHE_DIR", Kind::Folder, Replacement::Unset},
    {"XCOMPOSECACHE", Kind::Folder, Replacement::Unset},
    {"FONTCONFIG_FILE", Kind::File, Replacement::Unset},
    {"FONTCONFIG_PATH", Kind::FolderList, Replacement::Unset},
    {"FONTCONFIG_SYSROOT", Kind::Folder, Replacement::Unset},
    {"KRB5CCNAME", Kind::CredentialCache, Replacement::Unset},
    {"KRB5_TRACE", Kind::File, Replacement::Unset},
};

constexpr char kRuntimeFolder[] = "/run/user/0";
constexpr char kTemporaryFolder[] = "/tmp";
// The most links a walk follows, as the kernel does.
constexpr int kMaxLinks = 40;

bool othersMayWrite(const struct stat& info)
{
    return (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

std::deque<std::string> partsOf(const std::string& path)
{
    std::deque<std::string> parts;
    std::string::size_type from = 0;
    while (from <= path.size()) {
        std::string::size_type slash = path.find('/', from);
        if (slash == std::string::npos)
            slash = path.size();
        if (slash > from)
            parts.push_back(path.substr(from, slash - from));
        from = slash + 1;
    }
    return parts;
}

bool hasDotParts(const std::string& path)
{
    for (const std::string& part : partsOf(path)) {
        if (part == "." || part == "..")
            return true;
    }
    return false;
}

// Whether the end of a way, a folder, is one that `kind` is written in.
bool folderAtEnd(const struct stat& info, Kind kind)
{
    if (info.st_uid != 0 || kind == Kind::File)
        return false;
    return !othersMayWrite(info) || (kind == Kind::Temporary && (info.st_mode & S_ISVTX));
}

// Whether `path` is on root's own way (see the header), walked part by
// part from / through descriptors as the kernel resolves it.
bool onRootsWay(const std::string& path, Kind kind)
{
    if (path.empty() || path[0] != '/' || hasDotParts(path))
        return false;
    std::deque<std::string> parts = partsOf(path);
    int folder = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    int links = 0;
    bool own = false;
    while (folder >= 0) {
        struct stat here = {};
        if (::fstat(folder, &here) != 0)
            break;
        if (parts.empty()) {
            own = folderAtEnd(here, kind);
            break;
        }
        const std::string part = parts.front();
        parts.pop_front();
        if (part == ".")
            continue;
        // The folder that `part` is looked up in: no other user may put
        // anything there, or (sticky) take root's entries away.
        const bool shared = othersMayWrite(here);
        if (here.st_uid != 0 || (shared && !(here.st_mode & S_ISVTX)))
            break;
        if (part == "..") {
            const int above = ::openat(folder, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
            ::close(folder);
            folder = above;
            continue;
        }
        struct stat there = {};
        if (::fstatat(folder, part.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0) {
            // Not there yet: only root can make it in a folder closed to
            // others; in a shared one another user could make it first.
            own = errno == ENOENT && !shared;
            break;
        }
        if (shared && there.st_uid != 0)
            break;
        if (S_ISLNK(there.st_mode)) {
            char target[PATH_MAX];
            const ssize_t size = ::readlinkat(folder, part.c_str(), target, sizeof target);
            if (size <= 0 || size >= ssize_t(sizeof target) || ++links > kMaxLinks)
                break;
            const std::string to(target, size_t(size));
            const std::deque<std::string> more = partsOf(to);
            parts.insert(parts.begin(), more.begin(), more.end());
            if (to[0] == '/') {
                ::close(folder);
                folder = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
            }
            continue;
        }
        if (S_ISDIR(there.st_mode)) {
            const int next = ::openat(folder, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            ::close(folder);
            folder = next;
            continue;
        }
        // The way ends at something that is no folder: a file it names.
        own = parts.empty() && kind == Kind::File && S_ISREG(there.st_mode) && there.st_uid == 0
              && !othersMayWrite(there);
        break;
    }
    if (folder >= 0)
        ::close(folder);
    return own;
}

bool onRootsWay(const Variable& variable, const std::string& value)
{
    switch (variable.kind) {
    case Kind::FolderList: {
        if (value.empty())
            return false;
        std::string::size_type from = 0;
        while (from <= value.size()) {
            std::string::size_type colon = value.find(':', from);
            if (colon == std::string::npos)
                colon = value.size();
            if (!onRootsWay(value.substr(from, colon - from), Kind::Folder))
                return false;
            from = colon + 1;
        }
        return true;
    }
    case Kind::CredentialCache:
        if (value.compare(0, 5, "DIR::") == 0)
            return onRootsWay(value.substr(5), Kind::File);
        if (value.compare(0, 4, "DIR:") == 0)
            return onRootsWay(value.substr(4), Kind::Folder);
        if (value.compare(0, 5, "FILE:") == 0)
            return onRootsWay(value.substr(5), Kind::File);
        // Another type ("KEYRING:...", "KCM:", ...) names no path.
        if (value.find(':') != std::string::npos && value.find(':') < value.find('/'))
            return true;
        return onRootsWay(value, Kind::File);
    default:
        return onRootsWay(value, variable.kind);
    }
}

// Root's home from the password database; "/" when it has none, or one
// that is not on root's own way.
std::string rootsHome()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    if (size < 1024)
        size = 16384;
    for (int tries = 0; tries < 4; ++tries, size *= 4) {
        std::vector<char> buffer(size_t(size), '\0');
        struct passwd entry = {};
        struct passwd* found = nullptr;
        const int error = ::getpwuid_r(0, &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE)
            continue;
        if (error != 0 || !found || !found->pw_dir)
            break;
        const std::string home = found->pw_dir;
        return onRootsWay(home, Kind::Folder) ? home : std::string("/");
    }
    return "/";
}

bool runtimeFolderUsable()
{
    struct stat info = {};
    return onRootsWay(kRuntimeFolder, Kind::Folder) && ::lstat(kRuntimeFolder, &info) == 0 && S_ISDIR(info.st_mode)
           && info.st_uid == 0 && (info.st_mode & 07777) == 0700;
}

void quoteInto(std::string& line, const std::string& value)
{
    static const char kHex[] = "0123456789abcdef";
    line += '"';
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            line += "\\x";
            line += kHex[byte >> 4];
            line += kHex[byte & 15];
        } else {
            if (c == '"' || c == '\\')
                line += '\\';
            line += c;
        }
    }
    line += '"';
}

// The line of this process's settling, until it is said.
std::string* g_pendingLine = nullptr;
std::atomic<bool> g_said{false};

// At the end of a program that did not get as far as its message handler:
// the line on standard error, in the console handler's form. Plain C: Qt's
// own statics may be gone by now.
void sayAtExit()
{
    if (!g_pendingLine || g_said.exchange(true))
        return;
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    struct tm local = {};
    if (::localtime_r(&now, &local))
        std::strftime(stamp, sizeof stamp, "%d/%m/%y %H:%M:%S", &local);
    std::fprintf(stderr, "%s WARNING: %s\n", stamp, g_pendingLine->c_str());
    std::fflush(stderr);
}

} // namespace

const std::vector<std::string>& rootPlaceVariables()
{
    static const std::vector<std::string>* names = [] {
        auto* out = new std::vector<std::string>;
        for (const Variable& variable : kVariables)
            out->push_back(variable.name);
        out->push_back("XAUTHORITY");
        return out;
    }();
    return *names;
}

std::vector<PlaceChange> settleRootPlaces()
{
    std::vector<PlaceChange> changes;
    if (::geteuid() != 0)
        return changes;
    for (const Variable& variable : kVariables) {
        const char* value = std::getenv(variable.name);
        if (!value || onRootsWay(variable, value))
            continue;
        PlaceChange change{variable.name, true, value, false, {}};
        switch (variable.replacement) {
        case Replacement::RootsHome:
            change.after = rootsHome();
            change.isSet = true;
            break;
        case Replacement::RuntimeFolder:
            change.isSet = runtimeFolderUsable();
            if (change.isSet)
                change.after = kRuntimeFolder;
            break;
        case Replacement::TemporaryFolder:
            change.after = kTemporaryFolder;
            change.isSet = true;
            break;
        case Replacement::Unset:
            break;
        }
        if (change.isSet)
            ::setenv(variable.name, change.after.c_str(), 1);
        else
            ::unsetenv(variable.name);
        changes.push_back(change);
    }
    // The display's authority is only read (Xlib): with another HOME it is
    // still found where it was.
    for (const PlaceChange& change : changes) {
        if (change.name == "HOME" && !change.before.empty() && change.before[0] == '/' && !std::getenv("XAUTHORITY")) {
            PlaceChange authority{"XAUTHORITY", false, {}, true, change.before + "/.Xauthority"};
            ::setenv("XAUTHORITY", authority.after.c_str(), 1);
            changes.push_back(authority);
            break;
        }
    }
    return changes;
}

std::vector<PlaceChange> settleRootRuntimeFallback()
{
    std::vector<PlaceChange> changes;
    if (::geteuid() != 0 || std::getenv("XDG_RUNTIME_DIR"))
        return changes;
    // Qt's name: QDir::tempPath() (TMPDIR, else /tmp) and the user's name
    // from the password database.
    std::string temporary = kTemporaryFolder;
    if (const char* given = std::getenv("TMPDIR"); given && *given)
        temporary = given;
    while (temporary.size() > 1 && temporary.back() == '/')
        temporary.pop_back();
    const struct passwd* entry = ::getpwuid(0);
    const std::string user = entry && entry->pw_name ? entry->pw_name : "root";
    const std::string fallback = temporary + "/runtime-" + user;
    if (!onRootsWay(temporary, Kind::Temporary))
        return changes;
    // Made here, new, with its mode whatever the umask or a default access
    // list would give; or root's own real folder already there.
    int made = openNewOwnFolder(QByteArray::fromStdString(fallback), 0700);
    if (made >= 0) {
        ::close(made);
        return changes;
    }
    struct stat info = {};
    if (errno != EEXIST
        || (::lstat(fallback.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == 0))
        return changes;
    // Someone else's thing at Qt's name: never touched; a new folder of this
    // process's own instead.
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string ownFolder;
    for (int attempt = 0; attempt < 8 && made < 0; ++attempt) {
        unsigned char random[8] = {};
        if (::getrandom(random, sizeof random, 0) != ssize_t(sizeof random))
            return changes;
        ownFolder = fallback + '-';
        for (const unsigned char byte : random)
            ownFolder += kLetters[byte % (sizeof kLetters - 1)];
        made = openNewOwnFolder(QByteArray::fromStdString(ownFolder), 0700);
    }
    if (made < 0)
        return changes;
    ::close(made);
    ::setenv("XDG_RUNTIME_DIR", ownFolder.c_str(), 1);
    changes.push_back(PlaceChange{"XDG_RUNTIME_DIR", false, {}, true, ownFolder});
    return changes;
}

std::string rootPlacesLine(const std::vector<PlaceChange>& changes)
{
    if (changes.empty())
        return {};
    std::string line = "Run as root: places that another user could change replaced with root's own:";
    bool first = true;
    for (const PlaceChange& change : changes) {
        line += first ? " " : ", ";
        first = false;
        line += change.name;
        line += ' ';
        if (change.wasSet)
            quoteInto(line, change.before);
        else
            line += "unset";
        line += " -> ";
        if (change.isSet)
            quoteInto(line, change.after);
        else
            line += "unset";
    }
    return line;
}

void settleProcessPlaces()
{
    std::vector<PlaceChange> changes = settleRootPlaces();
    for (PlaceChange& change : settleRootRuntimeFallback())
        changes.push_back(std::move(change));
    const std::string line = rootPlacesLine(changes);
    if (line.empty() || g_pendingLine)
        return;
    g_pendingLine = new std::string(line);
    std::atexit(sayAtExit);
}

void sayRootPlacesSettled()
{
    if (!g_pendingLine || g_said.exchange(true))
        return;
    qCWarning(lcDefault).noquote() << QString::fromLocal8Bit(g_pendingLine->c_str());
}

} // namespace orv
