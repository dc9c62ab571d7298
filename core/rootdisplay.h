#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <sys/types.h>

namespace orv {

// What a process run as root may take from a display and a bus, judged
// before Qt exists (plain POSIX and libXau's reader of authority files; the
// settling in rootplaces.cpp uses it). A display and a bus are servers:
// whoever runs one answers what the libraries ask of it (a bus address to
// autolaunch, an accessibility bus, the cookie sent to it), and whoever can
// be a display's client can set what it answers. Root takes them only from
// root.

// Whose display DISPLAY names.
enum class DisplayOwner {
    // No DISPLAY: nothing to judge.
    None,
    // Root's own: root reaches it with root's own authority (its file holds
    // the cookie xcb would send), its listener is root's (a Unix socket
    // served by uid 0, or a TCP socket of uid 0 on the loopback), and its
    // server lets no one in without that cookie (access control on, no
    // entry that admits another user, and another user's client without a
    // cookie refused: a server without authorization lets everyone in with
    // its list on and empty).
    RootsOwn,
    // Anything else, whoever runs the server: it is the display of whoever
    // else can be its client.
    Other,
};

struct DisplayJudgement
{
    DisplayOwner owner = DisplayOwner::None;
    // Whether the listener that DISPLAY reaches is root's: root's own
    // authority may go there (`ssh -X` as root), whatever the server lets
    // in besides.
    bool rootsListener = false;
    // A root listener reached over a Unix socket, and the process that
    // listens there (its peer credentials on the judge's connection): the
    // server that Qt's own connection must reach (displaypeer.h).
    bool unixListener = false;
    pid_t serverPid = 0;
};

// The judge's one bound, all of its waits together: a server that is late
// or hung is another's, for this start only.
inline constexpr int kDisplayJudgeMs = 2500;

// Judges `display` as xcb connects to it: a local display (":N",
// "unix:N", optional ".S") at the abstract socket "\0/tmp/.X11-unix/XN"
// first, then the path; a loopback TCP display ("localhost:N",
// "127.0.0.1:N", "[::1]:N", "::1:N") at port 6000+N, on every loopback
// address "localhost" may stand for. `rootsAuthority` is the content of
// root's own authority file that would be used, null when the file that
// would be used is not root's own. Root's cookie is sent only on a
// connection whose listener was judged root's; then the server's access
// list is asked (the only X request), and a child of this process, as the
// overflow user, asks to be let in without a cookie. `rootsName` is root's
// name, as a server-interpreted "localuser" entry names it.
DisplayJudgement judgeDisplay(const char* display, const std::string* rootsAuthority,
                              const std::string& rootsName = "root", int boundMs = kDisplayJudgeMs);

// The MIT-MAGIC-COOKIE-1 data that xcb would send to local display
// `number` (reached over a Unix socket or the loopback: the entry of family
// Local with `hostname` and the number, or of FamilyWild) from an authority
// file's `content`; nothing when there is none, or when xcb would send
// another kind of authority.
std::optional<std::string> displayCookie(const std::string& content, const std::string& hostname, unsigned number);

// An X server's answer to the judge, fed as it comes: the connection
// setup's answer, then the reply to ListHosts (sent once the setup
// succeeded). Only a server that lets in no one but root is RootsOnly:
// access control on, and every entry of its list server-interpreted
// "localuser" with `rootsName`.
class XAccessAnswer
{
public:
    enum class State {
        // More bytes needed.
        More,
        // The setup succeeded: ListHosts may be sent now, then More.
        SetupDone,
        RootsOnly,
        Others,
    };
    explicit XAccessAnswer(std::string rootsName);
    // Takes `size` more bytes; once RootsOnly or Others, stays so.
    State feed(const char* data, size_t size);

private:
    State take();

    std::string m_rootsName;
    std::string m_buffer;
    bool m_setupRead = false;
    State m_state = State::More;
};

// The connection setup that the judge sends, with `cookie`
// (MIT-MAGIC-COOKIE-1), and its ListHosts request.
std::string xSetupRequest(const std::string& cookie);
std::string xListHostsRequest();

// Whether the stream socket at `name` (a path, or an abstract name when
// `abstract`) is listened on by a server of uid 0: connected without
// waiting, nothing sent.
bool rootServesSocket(const std::string& name, bool abstract);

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
