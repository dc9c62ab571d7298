#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace orv {

// What a process run as root may take from a display and a bus, judged
// before Qt exists (plain POSIX; the settling in rootplaces.cpp uses it).
// A display and a bus are servers: whoever runs one answers what the
// libraries ask of it (a bus address to autolaunch, an accessibility bus,
// the cookie sent to it). Root takes them only from root.

// Whose display DISPLAY names.
enum class DisplayOwner {
    // No DISPLAY: nothing to judge.
    None,
    // A local display (":N" or "unix:N", optional ".S") whose server is
    // root's: uid 0, and its process's login uid 0 or unset.
    RootsOwn,
    // Anything else: a network display, no listener, another user's
    // server, a setuid server run for a user's login.
    Other,
};

// Judges `display` as xcb connects to it: the abstract socket
// "\0/tmp/.X11-unix/XN" first, then the path; it connects without waiting
// and sends nothing. A server whose process this one cannot see (it runs
// outside this PID namespace) is judged by its uid alone.
DisplayOwner judgeDisplay(const char* display);

// Whether the stream socket at `name` (a path, or an abstract name when
// `abstract`) is listened on by a server of uid 0: connected without
// waiting, nothing sent. `pid` gets the server's process (0 when it is not
// in this PID namespace).
bool rootServesSocket(const std::string& name, bool abstract, pid_t* pid = nullptr);

// The login uid of the process `pid` (0: this one), the user whose login
// started it; kNoLogin for none (a system service, a display manager's
// server); nothing when it cannot be read.
inline constexpr uid_t kNoLogin = uid_t(-1);
std::optional<uid_t> loginUidOf(pid_t pid);

// Whether `entry`, one platform of QT_QPA_PLATFORM or of Qt's -platform, is
// one that draws on the local display: xcb, wayland, wayland-egl,
// offscreen or minimal, with ":options" of word characters.
bool platformDrawsLocally(const std::string& entry);
// The entries of a ';' list that draw locally, in their order.
std::string platformsDrawingLocally(const std::string& list);
// Whether every entry of a (settled) ';' list draws on no display at all
// (offscreen, minimal): Qt then never connects to DISPLAY.
bool platformsUseNoDisplay(const std::string& list);

// The name of the private copy of the display's authority.
inline constexpr char kAuthorityCopyName[] = "orvane-xauthority";

// A private copy of an authority file's content that Xlib and xcb read
// through XAUTHORITY: a sealed memory file, inherited by the programs this
// one starts (not closed on exec), named by "/proc/self/fd/N". Empty when
// it could not be made.
std::string makeAuthorityCopy(const std::string& content);
// Whether `value` names such a copy that this process holds (inherited from
// the program that started it).
bool isAuthorityCopy(const std::string& value);

// Why an authority file is not read, or empty when `content` has it: the
// file at `path`, read once without following a link, a regular file of
// `owner` (not a FIFO, device or folder; not on a file system served by a
// user's process), at most 64 KiB.
std::string readUsersAuthority(const std::string& path, uid_t owner, std::string* content);

} // namespace orv
