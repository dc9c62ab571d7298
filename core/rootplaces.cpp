#include "core/rootplaces.h"

#include "core/busprobe.h"
#include "core/displaypeer.h"
#include "core/logging.h"
#include "core/rootdisplay.h"
#include "core/settingsplace.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// The sanitizers' runtime is in this build (the test flavour): their options
// are kept for the programs the programs start.
#if defined(__SANITIZE_ADDRESS__)
#define ORV_SANITIZERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_SANITIZERS 1
#endif
#endif

extern char** environ;

namespace orv {

namespace {

// How a kept variable's value is judged.
enum class Kind {
    // Places, judged by their way (see the header).
    // A folder that things are made in: root's and closed to others.
    Folder,
    // A temporary folder: as a folder, or sticky as /tmp (what is made
    // there takes a name of its own, exclusively).
    Temporary,
    // Folders separated by ':'; only those on root's own way are kept.
    FolderList,
    // A file read or written: root's and closed to others, or not there yet.
    File,
    // A program that is run: as a file.
    Program,
    // A socket listened on or connected to: root's, or not there yet.
    Socket,
    // The programs' search path: always the system's own (below).
    SearchPath,
    // Only read, kept as given: the display (judged whose it is, below).
    Display,
    // The display's authority: root's own file kept for root's own
    // display, any other read once into a private copy (below).
    Authority,
    // Qt's platform: only those that draw on the local display.
    Platform,
    // Values, judged by their shape: only the characters of their kind,
    // never a '/' or "..", so that none names a file to read or a module to
    // load.
    // A locale name or a ':' list of them.
    Locale,
    // A single word: a terminal's, a desktop's or a plug-in's name.
    Word,
    // Words separated by ':', ';', ',' or '=' (desktop lists, the platform
    // with its options, per-screen factors).
    WordList,
    // A number, possibly with a fraction.
    Number,
    // A count.
    Digits,
    // Qt's logging rules: category patterns, '=' and ';' or line breaks.
    LoggingRules,
    // An input method's modifiers ("@im=name").
    Modifiers,
    // A time zone: a rule, or a zone's name below the system's zone folder
    // (no leading '/' and no "..").
    TimeZone,
    // The session bus: a socket whose server is root's, else root's own
    // bus, else none (below); always set.
    BusAddress,
    // Root's account from the password database, whatever was given.
    AccountName,
    AccountShell,
    // A sanitizer's options (test builds only).
    AnyText,
};

// What a variable whose value fails becomes.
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
    // Why the programs, Qt or a library they load need it.
    const char* why;
};

// The only variables a process run as root keeps: every other one is
// dropped, whatever its name, since each library reads variables of its own
// (plug-in and module paths, configuration files, folder lists, log files)
// and no list of dangers can name them all. In the order the line names
// them.
constexpr Variable kVariables[] = {
    {"HOME", Kind::Folder, Replacement::RootsHome, "Qt's and every library's home"},
    {"XDG_CONFIG_HOME", Kind::Folder, Replacement::Unset, "the settings' folder (else below HOME)"},
    {"XDG_DATA_HOME", Kind::Folder, Replacement::Unset, "the log's and data's folder (else below HOME)"},
    {"XDG_CACHE_HOME", Kind::Folder, Replacement::Unset, "the caches' folder (else below HOME)"},
    {"XDG_STATE_HOME", Kind::Folder, Replacement::Unset, "the state's folder (else below HOME)"},
    {"XDG_RUNTIME_DIR", Kind::Folder, Replacement::RuntimeFolder, "Qt's runtime folder: always set, below"},
    {"TMPDIR", Kind::Temporary, Replacement::TemporaryFolder, "Qt's temporary folder"},
    {"TMP", Kind::Temporary, Replacement::TemporaryFolder, "Boost.Filesystem's temporary folder"},
    {"TEMP", Kind::Temporary, Replacement::TemporaryFolder, "Boost.Filesystem's temporary folder"},
    {"TEMPDIR", Kind::Temporary, Replacement::TemporaryFolder, "Boost.Filesystem's temporary folder"},
    {"XDG_DATA_DIRS", Kind::FolderList, Replacement::Unset, "icons, themes, desktop entries and bus services"},
    {"XDG_CONFIG_DIRS", Kind::FolderList, Replacement::Unset, "the system's settings of Qt and the desktop"},
    {"PATH", Kind::SearchPath, Replacement::Unset, "the programs the programs start (the desktop's opener)"},
    {"ORV_CONFIGD_EXE", Kind::Program, Replacement::Unset, "the configuration daemon started without the suite"},
    {"ORV_FILE_CHECK_EXE", Kind::Program, Replacement::Unset, "the file check that daemon runs"},
    {"ORV_SCAN_ENGINE_EXE", Kind::Program, Replacement::Unset, "the scan engine that daemon runs"},
    {"ORV_CORE_ENGINE", Kind::File, Replacement::Unset, "the core engine that daemon loads"},
    {"ORV_VIRUS_BASE", Kind::Folder, Replacement::Unset, "the bases' folder that daemon reads"},
    {"ORV_PUBLIC_SOCKET", Kind::Socket, Replacement::Unset, "the suite's socket the programs connect to"},
    {"DBUS_SESSION_BUS_ADDRESS", Kind::BusAddress, Replacement::Unset,
     "the desktop's notices, tray and single instance"},
    {"DISPLAY", Kind::Display, Replacement::Unset, "the X display"},
    {"XAUTHORITY", Kind::Authority, Replacement::Unset, "the X display's authority: always set with a display"},
    {"LANG", Kind::Locale, Replacement::Unset, "the language of the catalogues and the locale"},
    {"LANGUAGE", Kind::Locale, Replacement::Unset, "the languages' order"},
    {"LC_ALL", Kind::Locale, Replacement::Unset, "the locale"},
    {"LC_CTYPE", Kind::Locale, Replacement::Unset, "the locale: characters and file names' encoding"},
    {"LC_NUMERIC", Kind::Locale, Replacement::Unset, "the locale"},
    {"LC_TIME", Kind::Locale, Replacement::Unset, "the locale"},
    {"LC_COLLATE", Kind::Locale, Replacement::Unset, "the locale"},
    {"LC_MONETARY", Kind::Locale, Replacement::Unset, "the locale"},
    {"LC_MESSAGES", Kind::Locale, Replacement::Unset, "the locale: the catalogues' language"},
    {"LC_PAPER", Kind::Locale, Replacement::Unset, "the locale"},
    {"LC_NAME", Kind::Locale, Replacement::Unset, "the locale"},
    {"LC_ADDRESS", Kind::Locale, Replacement::Unset, "the locale"},
    {"LC_TELEPHONE", Kind::Locale, Replacement::Unset, "the locale"},
    {"LC_MEASUREMENT", Kind::Locale, Replacement::Unset, "the locale"},
    {"LC_IDENTIFICATION", Kind::Locale, Replacement::Unset, "the locale"},
    {"TZ", Kind::TimeZone, Replacement::Unset, "the times shown"},
    {"TERM", Kind::Word, Replacement::Unset, "the terminal of --help and the console log"},
    {"COLORTERM", Kind::Word, Replacement::Unset, "the terminal's colours"},
    {"XDG_CURRENT_DESKTOP", Kind::WordList, Replacement::Unset, "the desktop's integration (dock, tools, theme)"},
    {"XDG_SESSION_DESKTOP", Kind::Word, Replacement::Unset, "the desktop's integration"},
    {"XDG_SESSION_TYPE", Kind::Word, Replacement::Unset, "Qt's choice of platform"},
    {"DESKTOP_SESSION", Kind::Word, Replacement::Unset, "the desktop's integration (tools)"},
    {"GNOME_DESKTOP_SESSION_ID", Kind::Word, Replacement::Unset, "the desktop's integration (tools)"},
    {"KDE_FULL_SESSION", Kind::Word, Replacement::Unset, "Qt's desktop theme"},
    {"WAYLAND_DISPLAY", Kind::Word, Replacement::Unset, "the Wayland display, by name in the runtime folder"},
    {"QT_QPA_PLATFORM", Kind::Platform, Replacement::Unset, "Qt's platform: one that draws on the local display"},
    {"QT_QPA_PLATFORMTHEME", Kind::Word, Replacement::Unset, "Qt's platform theme, by name"},
    {"QT_STYLE_OVERRIDE", Kind::Word, Replacement::Unset, "Qt's style, by name"},
    {"QT_XCB_GL_INTEGRATION", Kind::Word, Replacement::Unset, "Qt's X11 GL integration, by name (none on Xvfb)"},
    {"QT_SCALE_FACTOR", Kind::Number, Replacement::Unset, "the display's scale"},
    {"QT_SCREEN_SCALE_FACTORS", Kind::WordList, Replacement::Unset, "the screens' scales"},
    {"QT_AUTO_SCREEN_SCALE_FACTOR", Kind::Number, Replacement::Unset, "the display's scale"},
    {"QT_ENABLE_HIGHDPI_SCALING", Kind::Number, Replacement::Unset, "the display's scale"},
    {"QT_FONT_DPI", Kind::Number, Replacement::Unset, "the fonts' size"},
    {"QT_IM_MODULE", Kind::Word, Replacement::Unset, "the input method, by name"},
    {"XMODIFIERS", Kind::Modifiers, Replacement::Unset, "the X input method"},
    {"QT_ACCESSIBILITY", Kind::Number, Replacement::Unset, "accessibility"},
    {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", Kind::Number, Replacement::Unset, "accessibility"},
    {"QT_LOGGING_RULES", Kind::LoggingRules, Replacement::Unset, "the log's categories"},
    {"ORV_MAX_FORKS", Kind::Digits, Replacement::Unset, "the configuration daemon's limit"},
    {"ORV_MAX_FORKS_PER_FILE", Kind::Digits, Replacement::Unset, "the configuration daemon's limit"},
    {"SNI_CATEGORY", Kind::Word, Replacement::Unset, "the tray item's category"},
    {"USER", Kind::AccountName, Replacement::Unset, "the user's name: root's"},
    {"LOGNAME", Kind::AccountName, Replacement::Unset, "the user's name: root's"},
    {"SHELL", Kind::AccountShell, Replacement::Unset, "root's shell"},
#ifdef ORV_TEST_HOOKS
    // The suites' remote control of the programs' windows.
    {"ORV_GUI_TEST_CONTROL", Kind::Socket, Replacement::Unset, "the suites' control socket (test builds)"},
    {"ORV_AGENT_TEST_CONTROL", Kind::Socket, Replacement::Unset, "the suites' control socket (test builds)"},
    {"ORV_AUTH_TEST_CONTROL", Kind::Socket, Replacement::Unset, "the suites' control socket (test builds)"},
    {"ORV_TEST_HOLD_AFTER_JUDGE", Kind::Socket, Replacement::Unset, "the suites' hold after the judge (test builds)"},
#endif
#ifdef ORV_SANITIZERS
    // The sanitizers' options reach the programs the programs start.
    {"ASAN_OPTIONS", Kind::AnyText, Replacement::Unset, "the sanitizer's options (test builds)"},
    {"UBSAN_OPTIONS", Kind::AnyText, Replacement::Unset, "the sanitizer's options (test builds)"},
    {"LSAN_OPTIONS", Kind::AnyText, Replacement::Unset, "the sanitizer's options (test builds)"},
    {"ASAN_SYMBOLIZER_PATH", Kind::Program, Replacement::Unset, "the sanitizer's symbolizer (test builds)"},
    {"LLVM_SYMBOLIZER_PATH", Kind::Program, Replacement::Unset, "the sanitizer's symbolizer (test builds)"},
#endif
};

// Root's search path: the system's folders, each kept when on root's way.
constexpr const char* kSystemPath[] = {"/usr/local/sbin", "/usr/local/bin", "/usr/sbin", "/usr/bin", "/sbin", "/bin"};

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
    if (info.st_uid != 0 || (kind != Kind::Folder && kind != Kind::Temporary))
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
        // The way ends at something that is no folder: a file or a socket
        // it names.
        if (!parts.empty() || there.st_uid != 0)
            break;
        if (kind == Kind::File || kind == Kind::Program)
            own = S_ISREG(there.st_mode) && !othersMayWrite(there);
        else if (kind == Kind::Socket)
            own = S_ISSOCK(there.st_mode);
        break;
    }
    if (folder >= 0)
        ::close(folder);
    return own;
}

// The entries of a ':' list that are on root's own way as folders, and
// whether every one was.
std::string foldersOnRootsWay(const std::string& value, bool* all)
{
    std::string kept;
    *all = true;
    std::string::size_type from = 0;
    while (from <= value.size()) {
        std::string::size_type colon = value.find(':', from);
        if (colon == std::string::npos)
            colon = value.size();
        const std::string entry = value.substr(from, colon - from);
        if (onRootsWay(entry, Kind::Folder))
            kept += (kept.empty() ? "" : ":") + entry;
        else
            *all = false;
        from = colon + 1;
    }
    return kept;
}

// Whether `value` has only digits, letters when `letters`, and `extra`'s
// characters, and no "..".
bool onlyOf(const std::string& value, bool letters, const char* extra)
{
    for (const char c : value) {
        const bool allowed = (c >= '0' && c <= '9') || (letters && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
                             || (c != '\0' && std::strchr(extra, c));
        if (!allowed)
            return false;
    }
    return value.find("..") == std::string::npos;
}

// One address of the session bus that is root's: a Unix socket by its path
// (on root's own way) or abstract name, whose server is root's. Every other
// transport (autolaunch, which asks the display; one that runs a program;
// a network's) is not.
bool rootsBusAddress(const std::string& address)
{
    static const std::string kUnix = "unix:";
    if (address.compare(0, kUnix.size(), kUnix) != 0)
        return false;
    std::string socket;
    bool abstract = false;
    int named = 0;
    std::string::size_type from = kUnix.size();
    while (from < address.size()) {
        std::string::size_type comma = address.find(',', from);
        if (comma == std::string::npos)
            comma = address.size();
        const std::string pair = address.substr(from, comma - from);
        const std::string::size_type equals = pair.find('=');
        if (equals == std::string::npos)
            return false;
        const std::string key = pair.substr(0, equals);
        std::string value;
        if (!unescapeBusValue(pair.substr(equals + 1), &value))
            return false;
        if (key == "path" || key == "abstract") {
            socket = value;
            abstract = key == "abstract";
            ++named;
        } else if (key != "guid") {
            return false;
        }
        from = comma + 1;
    }
    if (named != 1)
        return false;
    if (!abstract && !onRootsWay(socket, Kind::Socket))
        return false;
    return rootServesSocket(socket, abstract);
}

// Whether each address of a ';' list is root's (and there is one).
bool rootsBus(const std::string& value)
{
    bool any = false;
    std::string::size_type from = 0;
    while (from < value.size()) {
        std::string::size_type semicolon = value.find(';', from);
        if (semicolon == std::string::npos)
            semicolon = value.size();
        if (semicolon > from) {
            if (!rootsBusAddress(value.substr(from, semicolon - from)))
                return false;
            any = true;
        }
        from = semicolon + 1;
    }
    return any;
}

bool timeZoneAllowed(const std::string& value)
{
    const std::string zone = !value.empty() && value[0] == ':' ? value.substr(1) : value;
    return (zone.empty() || zone[0] != '/') && onlyOf(zone, true, "_+-,.:<>/");
}

// Whether a value of `kind` may stay as it is (the places' and the
// account's kinds are settled apart).
bool valueAllowed(Kind kind, const std::string& value)
{
    switch (kind) {
    case Kind::Folder:
    case Kind::Temporary:
    case Kind::File:
    case Kind::Program:
    case Kind::Socket:
        return onRootsWay(value, kind);
    case Kind::Display:
    case Kind::AnyText:
        return true;
    case Kind::Locale:
        return onlyOf(value, true, "_.@=:+-");
    case Kind::Word:
        return onlyOf(value, true, "_.+-");
    case Kind::WordList:
        return onlyOf(value, true, "_.+-:;,=");
    case Kind::Number:
        return onlyOf(value, false, ".");
    case Kind::Digits:
        return !value.empty() && onlyOf(value, false, "");
    case Kind::LoggingRules:
        return onlyOf(value, true, "_.*=; \n-");
    case Kind::Modifiers:
        return onlyOf(value, true, "_.@=-");
    case Kind::TimeZone:
        return timeZoneAllowed(value);
    case Kind::FolderList:
    case Kind::Platform:
    case Kind::BusAddress:
    case Kind::Authority:
    case Kind::SearchPath:
    case Kind::AccountName:
    case Kind::AccountShell:
        break;
    }
    return false;
}

// Root's entry in the password database: its name, home and shell.
struct RootsAccount
{
    std::string name = "root";
    std::string home = "/";
    std::string shell;
};

// Root's home is "/" when it has none, or one that is not on root's own
// way; its shell is none when it is not a program on root's way.
RootsAccount rootsAccount()
{
    RootsAccount account;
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
        if (error != 0 || !found)
            break;
        if (found->pw_name && *found->pw_name)
            account.name = found->pw_name;
        if (found->pw_dir && onRootsWay(found->pw_dir, Kind::Folder))
            account.home = found->pw_dir;
        if (found->pw_shell && onRootsWay(found->pw_shell, Kind::Program))
            account.shell = found->pw_shell;
        break;
    }
    return account;
}

bool runtimeFolderUsable()
{
    struct stat info = {};
    return onRootsWay(kRuntimeFolder, Kind::Folder) && ::lstat(kRuntimeFolder, &info) == 0 && S_ISDIR(info.st_mode)
           && info.st_uid == 0 && (info.st_mode & 07777) == 0700;
}

void quoteInto(std::string& line, const std::string& value);

constexpr char kBusVariable[] = "DBUS_SESSION_BUS_ADDRESS";
constexpr char kAuthorityVariable[] = "XAUTHORITY";
// Root's own session bus, where a login makes it.
constexpr char kRootsBus[] = "unix:path=/run/user/0/bus";
constexpr const char* kNoBus = kNoSessionBus;
// No authority, where no private copy could be made: an empty file.
constexpr char kNoAuthority[] = "/dev/null";

// The platform that Qt will take: the command line's -platform (the last
// one before "--"), when root may use it, else the settled variable's.
// Whether each of its entries draws on no display at all.
bool usesNoDisplay(const std::vector<std::string>& arguments, const std::string* platform)
{
    const std::string* chosen = platform;
    for (size_t i = 1; i + 1 < arguments.size() && arguments[i] != "--"; ++i) {
        if ((arguments[i] == "-platform" || arguments[i] == "--platform")) {
            // A value that is not allowed is taken out before Qt sees it.
            if (platformsDrawingLocally(arguments[i + 1]) == arguments[i + 1])
                chosen = &arguments[i + 1];
            ++i;
        }
    }
    return chosen && platformsUseNoDisplay(*chosen);
}

// The session bus, always set as root: the given one when each of its
// addresses is root's; else root's own; else none. None either when Qt
// would connect to a display that is not root's, or whose AT_SPI_BUS names
// anything but Unix sockets of root's (a client now gone may have set it):
// with a session bus, Qt's accessibility bridge takes that bus from the
// display. Said only when a given value was dropped.
void settleRootsBus(const std::string* given, const DisplayJudgement& display, bool noDisplayUsed,
                    std::vector<std::pair<std::string, std::string>>* kept, std::vector<PlaceChange>* changes)
{
    std::string bus = kNoBus;
    bool displayGivesRoots = display.owner == DisplayOwner::None;
    if (display.owner == DisplayOwner::RootsOwn) {
        displayGivesRoots = true;
        for (const std::string& named : display.accessibilityBuses)
            displayGivesRoots = displayGivesRoots && (named.empty() || rootsBus(named));
    }
    if (displayGivesRoots || noDisplayUsed) {
        if (given && *given != kNoBus && rootsBus(*given))
            bus = *given;
        else if (rootsBus(kRootsBus))
            bus = kRootsBus;
    }
    kept->emplace_back(kBusVariable, bus);
    // Root's own bus there, not taken for the display's sake: said, since
    // the display is then another user's to drive.
    if (!given && bus == kNoBus && !displayGivesRoots && !noDisplayUsed && rootsBus(kRootsBus)) {
        changes->push_back(PlaceChange{kBusVariable, false, {}, true, bus,
                                       " -> none: root's own bus not taken, the display is not root's own"});
        return;
    }
    if (!given || *given == bus || *given == kNoBus)
        return;
    PlaceChange change{kBusVariable, true, *given, true, bus, {}};
    if (bus == kNoBus)
        change.said = " -> none";
    changes->push_back(change);
}

uid_t uidOf(const std::string* value)
{
    if (!value || value->empty() || value->size() > 9 || value->find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return uid_t(std::stoul(*value));
}

// The user whose environment this is: the one sudo or pkexec names, else
// the owner of the given home, else the login's; 0 when none is known.
template <typename ValueOf>
uid_t environmentsUser(ValueOf valueOf)
{
    for (const char* name : {"SUDO_UID", "PKEXEC_UID"}) {
        if (const uid_t uid = uidOf(valueOf(name)))
            return uid;
    }
    struct stat home = {};
    if (const std::string* given = valueOf("HOME");
        given && !given->empty() && (*given)[0] == '/' && ::lstat(given->c_str(), &home) == 0 && home.st_uid != 0)
        return home.st_uid;
    const std::optional<uid_t> login = loginUidOf(0);
    return login && *login != kNoLogin ? *login : 0;
}

// The display's authority that would be used as root: the file named, else
// the given (or replaced) home's .Xauthority; and, when that is root's own
// file, what it holds, read once.
struct AuthorityChoice
{
    // A copy made by the program of the suite that started this one, or
    // no authority: kept as it is.
    bool inherited = false;
    bool named = false;
    std::string file;
    bool rootsOwn = false;
    // Root's own file's content, when it could be read.
    std::optional<std::string> rootsContent;
};

AuthorityChoice chooseAuthority(const std::string* given, const std::string& home)
{
    AuthorityChoice choice;
    if (given && (isAuthorityCopy(*given) || *given == kNoAuthority)) {
        choice.inherited = true;
        return choice;
    }
    choice.named = given && !given->empty();
    choice.file = choice.named ? *given : (home == "/" ? "" : home) + "/.Xauthority";
    choice.rootsOwn = onRootsWay(choice.file, Kind::File);
    if (choice.rootsOwn) {
        std::string content;
        if (readUsersAuthority(choice.file, 0, &content).empty())
            choice.rootsContent = std::move(content);
    }
    return choice;
}

// The display's authority, always set as root with a display. Root's own
// file is used as it is when the display's listener is root's (root's own
// display, or `ssh -X` as root whose server lets in others too), and never
// sent to another listener; any other file is read once, as `user`'s file,
// into a private copy that the programs this one starts inherit; what is
// refused, or root's own withheld, leaves an empty copy. Nothing said for
// root's own file used, or an inherited copy.
void settleRootsAuthority(const std::string* given, const AuthorityChoice& choice, const DisplayJudgement& display,
                          uid_t user, std::vector<std::pair<std::string, std::string>>* kept,
                          std::vector<PlaceChange>* changes)
{
    if (choice.inherited) {
        kept->emplace_back(kAuthorityVariable, *given);
        return;
    }
    const std::string& file = choice.file;
    PlaceChange change{kAuthorityVariable, given != nullptr, given ? *given : std::string(), true, {}, {}};
    // The file, when it is not the one named, then what is used.
    std::string said = " ";
    if (!choice.named) {
        said = ": ";
        quoteInto(said, file);
        said += ' ';
    }
    std::string content;
    if (choice.rootsOwn) {
        if (display.rootsListener) {
            kept->emplace_back(kAuthorityVariable, file);
            return;
        }
        // Withheld: said when there is something to withhold.
        struct stat info = {};
        if (::lstat(file.c_str(), &info) == 0)
            change.said = said + "is root's own, not sent to a listener that is not root's: no authority";
    } else {
        const std::string refused = user == 0 ? "no user's environment" : readUsersAuthority(file, user, &content);
        change.said = said + (refused.empty() ? "read into a private copy" : "refused (" + refused + "): no authority");
    }
    change.after = makeAuthorityCopy(content);
    // Never unset: Xlib would then read root's home's file.
    if (change.after.empty())
        change.after = kNoAuthority;
    kept->emplace_back(kAuthorityVariable, change.after);
    if (!change.said.empty())
        changes->push_back(change);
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

} // namespace

const std::vector<std::string>& rootPlaceVariables()
{
    static const std::vector<std::string>* names = [] {
        auto* out = new std::vector<std::string>;
        for (const Variable& variable : kVariables)
            out->push_back(variable.name);
        return out;
    }();
    return *names;
}

RootSettling settleRootPlaces()
{
    return settleRootPlaces({});
}

RootSettling settleRootPlaces(const std::vector<std::string>& arguments)
{
    RootSettling settling;
    if (::geteuid() != 0)
        return settling;
    // The environment as given, copied before it is cleared: the first
    // value of each name, as getenv has it.
    std::vector<std::pair<std::string, std::string>> given;
    const auto valueOf = [&given](const std::string& name) -> const std::string* {
        for (const auto& variable : given) {
            if (variable.first == name)
                return &variable.second;
        }
        return nullptr;
    };
    for (char** entry = environ; entry && *entry; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        if (!equals || equals == *entry)
            continue;
        std::string name(*entry, size_t(equals - *entry));
        if (!valueOf(name))
            given.emplace_back(std::move(name), std::string(equals + 1));
    }
    // Nothing before this reads the environment (the first statement of
    // main): no pointer into the old one is left. Cleared before anything
    // else is looked up, so that nothing below (the password database's
    // modules among them) reads the environment as given.
    ::clearenv();

    const RootsAccount account = rootsAccount();
    std::vector<std::pair<std::string, std::string>> kept;
    std::vector<PlaceChange>& changes = settling.changes;
    for (const Variable& variable : kVariables) {
        const std::string* value = valueOf(variable.name);
        switch (variable.kind) {
        case Kind::AccountName:
            kept.emplace_back(variable.name, account.name);
            continue;
        case Kind::AccountShell:
            if (!account.shell.empty())
                kept.emplace_back(variable.name, account.shell);
            continue;
        case Kind::SearchPath: {
            std::string path;
            for (const char* folder : kSystemPath) {
                if (onRootsWay(folder, Kind::Folder))
                    path += (path.empty() ? "" : ":") + std::string(folder);
            }
            kept.emplace_back(variable.name, path);
            // Said only when the search path given had another user's
            // folder (or a relative one) in it.
            bool all = true;
            if (value)
                foldersOnRootsWay(*value, &all);
            if (!all)
                changes.push_back(PlaceChange{variable.name, true, *value, true, path, {}});
            continue;
        }
        case Kind::BusAddress:
        case Kind::Authority:
            // Settled below, once the display is judged.
            continue;
        default:
            break;
        }
        if (!value) {
            // Root's own home, as sudo and pkexec set it: Qt would
            // otherwise take "/".
            if (variable.replacement == Replacement::RootsHome)
                kept.emplace_back(variable.name, account.home);
            continue;
        }
        if (variable.kind == Kind::FolderList || variable.kind == Kind::Platform) {
            const bool list = variable.kind == Kind::FolderList;
            bool all = true;
            const std::string entries = list ? foldersOnRootsWay(*value, &all) : platformsDrawingLocally(*value);
            all = list ? all : entries == *value;
            if (all) {
                kept.emplace_back(variable.name, *value);
                continue;
            }
            if (!entries.empty())
                kept.emplace_back(variable.name, entries);
            changes.push_back(PlaceChange{variable.name, true, *value, !entries.empty(), entries, {}});
            continue;
        }
        if (valueAllowed(variable.kind, *value)) {
            kept.emplace_back(variable.name, *value);
            continue;
        }
        PlaceChange change{variable.name, true, *value, false, {}, {}};
        switch (variable.replacement) {
        case Replacement::RootsHome:
            change.after = account.home;
            change.isSet = true;
            break;
        case Replacement::TemporaryFolder:
            change.after = kTemporaryFolder;
            change.isSet = true;
            break;
        case Replacement::RuntimeFolder:
            // Set below, once the temporary folder is settled.
        case Replacement::Unset:
            break;
        }
        if (change.isSet)
            kept.emplace_back(variable.name, change.after);
        changes.push_back(change);
    }
    const auto keptValue = [&kept](const char* name) -> const std::string* {
        for (const auto& variable : kept) {
            if (variable.first == name)
                return &variable.second;
        }
        return nullptr;
    };

    // The display, and what root takes from it and from a bus.
    // Whose display it is follows who can be its client: root's own only
    // when root's own authority reaches it (rootdisplay.h).
    const std::string* display = valueOf("DISPLAY");
    AuthorityChoice authority;
    if (display) {
        const std::string* home = valueOf("HOME");
        const std::string* settledHome = keptValue("HOME");
        // A home given but replaced: the user's, where the user's display's
        // authority is kept.
        const bool homeReplaced = home && !home->empty() && (*home)[0] == '/' && settledHome && *home != *settledHome;
        authority = chooseAuthority(valueOf(kAuthorityVariable), homeReplaced ? *home : *settledHome);
    }
    const DisplayJudgement judgement = judgeDisplay(display ? display->c_str() : nullptr,
                                                    authority.rootsContent ? &*authority.rootsContent : nullptr,
                                                    account.name);
    // For the check of Qt's own connection, once it has one.
    keepJudgedDisplay(judgement);
    // Qt, and the programs this one starts, are handed the way that was
    // judged (a TCP listener's address and port alone): not said, nothing
    // of another user's was taken away.
    for (auto& variable : kept) {
        if (display && variable.first == "DISPLAY")
            variable.second = judgement.display;
    }
    settleRootsBus(valueOf(kBusVariable), judgement, usesNoDisplay(arguments, keptValue("QT_QPA_PLATFORM")),
                   &kept, &changes);
    if (display)
        settleRootsAuthority(valueOf(kAuthorityVariable), authority, judgement, environmentsUser(valueOf), &kept,
                             &changes);

    for (const auto& variable : given) {
        bool listed = false;
        for (const Variable& known : kVariables)
            listed = listed || variable.first == known.name;
        settling.othersDropped += listed ? 0 : 1;
    }

    for (const auto& variable : kept)
        ::setenv(variable.first.c_str(), variable.second.c_str(), 1);

    // Always a runtime folder, so that Qt never falls back (and warns):
    // root's own, else the one made in the settled temporary folder.
    std::vector<PlaceChange> fallback;
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        if (runtimeFolderUsable())
            ::setenv("XDG_RUNTIME_DIR", kRuntimeFolder, 1);
        else
            fallback = settleRootRuntimeFallback();
    }
    bool merged = false;
    for (PlaceChange& change : changes) {
        if (change.name == "XDG_RUNTIME_DIR") {
            const char* now = std::getenv("XDG_RUNTIME_DIR");
            change.isSet = now != nullptr;
            change.after = now ? now : "";
            merged = true;
        }
    }
    if (!merged) {
        for (PlaceChange& change : fallback)
            changes.push_back(std::move(change));
    }
    return settling;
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
    const std::string fallback = temporary + "/runtime-" + rootsAccount().name;
    if (!onRootsWay(temporary, Kind::Temporary))
        return changes;
    // Made here, new, with its mode whatever the umask or a default access
    // list would give; or root's own real folder already there, closed to
    // others (Qt sets its mode to 0700).
    int made = openNewOwnFolder(QByteArray::fromStdString(fallback), 0700);
    if (made >= 0) {
        ::close(made);
        ::setenv("XDG_RUNTIME_DIR", fallback.c_str(), 1);
        return changes;
    }
    if (errno != EEXIST)
        return changes;
    struct stat info = {};
    if (::lstat(fallback.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == 0 && !othersMayWrite(info)) {
        ::setenv("XDG_RUNTIME_DIR", fallback.c_str(), 1);
        return changes;
    }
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
    changes.push_back(PlaceChange{"XDG_RUNTIME_DIR", false, {}, true, ownFolder, {}});
    return changes;
}

std::string settleSessionBus(int boundMs)
{
    const char* given = std::getenv(kBusVariable);
    if (!given || !*given || std::strcmp(given, kNoBus) == 0)
        return {};
    const std::string address = given;
    const BusProbe outcome = probeBus(address, boundMs);
    if (outcome != BusProbe::Silent && outcome != BusProbe::NotABus)
        return {};
    // Qt is never given it: libdbus would wait for its answer for good.
    ::setenv(kBusVariable, kNoBus, 1);
    std::string line = "Session bus ";
    quoteInto(line, address);
    if (outcome == BusProbe::Silent)
        line += " did not answer within "
                + (boundMs % 1000 ? std::to_string(boundMs) + " ms" : std::to_string(boundMs / 1000) + " s");
    else
        line += " did not answer as a bus does";
    line += ": no session bus for this run";
    return line;
}

std::string rootPlacesLine(const RootSettling& settling)
{
    const std::vector<PlaceChange>& changes = settling.changes;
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
        if (!change.said.empty()) {
            line += change.said;
            continue;
        }
        line += " -> ";
        if (change.isSet)
            quoteInto(line, change.after);
        else
            line += "unset";
    }
    // The others are counted: their names and values say nothing of use.
    if (const int others = settling.othersDropped; others == 1)
        line += "; and 1 other variable that is not known to be safe was dropped";
    else if (others > 1)
        line += "; and " + std::to_string(others) + " other variables that are not known to be safe were dropped";
    return line;
}

namespace {

// This process's settling, until its line is said.
RootSettling* g_settling = nullptr;
// The session bus's line, when the probe took it away.
std::string* g_busLine = nullptr;

// The process's arguments, as the kernel has them: the settling runs
// before anything has main's.
std::vector<std::string> ownArguments()
{
    std::vector<std::string> arguments;
    const int fd = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return arguments;
    std::string all;
    char chunk[4096];
    // Bounded: the kernel's limit of the arguments is far below.
    while (all.size() < (size_t(16) << 20)) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        all.append(chunk, size_t(got));
    }
    ::close(fd);
    std::string::size_type from = 0;
    while (from < all.size()) {
        std::string::size_type end = all.find('\0', from);
        if (end == std::string::npos)
            end = all.size();
        arguments.push_back(all.substr(from, end - from));
        from = end + 1;
    }
    return arguments;
}

// Whether the program's messages have their handler: a line goes through
// it from then on.
std::atomic<bool> g_logged{false};

} // namespace

// A line on standard error at once, in the console handler's form: the
// settling decides before Qt exists, and Qt may end the program (a display
// it cannot reach) before any handler is installed.
void sayOnStandardError(const std::string& line)
{
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    struct tm local = {};
    if (::localtime_r(&now, &local))
        std::strftime(stamp, sizeof stamp, "%d/%m/%y %H:%M:%S", &local);
    std::fprintf(stderr, "%s WARNING: %s\n", stamp, line.c_str());
    std::fflush(stderr);
}

void settleProcessPlaces()
{
    if (g_settling)
        return;
    g_settling = new RootSettling(settleRootPlaces(ownArguments()));
    const std::string line = rootPlacesLine(*g_settling);
    if (!line.empty())
        sayOnStandardError(line);
    holdAfterJudgeForTests();
    // Once the bus is settled, before Qt can connect to it.
    g_busLine = new std::string(settleSessionBus(kBusProbeMs));
    if (!g_busLine->empty())
        sayOnStandardError(*g_busLine);
}

void noteRootPlacesChanges(const std::vector<PlaceChange>& changes)
{
    if (changes.empty())
        return;
    if (!g_settling)
        g_settling = new RootSettling;
    RootSettling more;
    more.changes = changes;
    const std::string line = rootPlacesLine(more);
    if (g_logged) {
        qCWarning(lcDefault).noquote() << QString::fromLocal8Bit(line.c_str());
        return;
    }
    // Said now; the log gets them with the rest.
    g_settling->changes.insert(g_settling->changes.end(), changes.begin(), changes.end());
    sayOnStandardError(line);
}

void logRootPlacesSettled(bool toLogFile)
{
    if (!g_settling || g_logged.exchange(true) || !toLogFile)
        return;
    const std::string line = rootPlacesLine(*g_settling);
    if (!line.empty())
        qCWarning(lcDefault).noquote() << QString::fromLocal8Bit(line.c_str());
    if (g_busLine && !g_busLine->empty())
        qCWarning(lcDefault).noquote() << QString::fromLocal8Bit(g_busLine->c_str());
}

} // namespace orv
