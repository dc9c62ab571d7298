#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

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
    // the cookie xcb would send), its listener is root's (a local Unix
    // socket served by uid 0: over TCP, who else is a client is decided at
    // the far side), its server lets no one in without that cookie (access
    // control on, no entry that admits another user, and another user's
    // client without a cookie refused: a server without authorization lets
    // everyone in with its list on and empty), and no client of another
    // user is connected now (the server's X-Resource client ids: each
    // client's process is root's; one whose process the server cannot tell
    // is another's).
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
    // On root's own display: the values of AT_SPI_BUS on its root windows
    // (each one set), the accessibility bus that Qt's bridge would take.
    std::vector<std::string> accessibilityBuses;
    // A root listener reached over a Unix socket, and the process that
    // listens there (its peer credentials on the judge's connection): the
    // server that Qt's own connection must reach (displaypeer.h).
    bool unixListener = false;
    pid_t serverPid = 0;
    // A root listener judged over TCP (a TCP display, or ":N" that xcb
    // reaches by its TCP fallback): the loopback address that Qt's own
    // connection must reach, ::1 when `tcpV6`, else 127.0.0.1, and its port.
    bool tcpListener = false;
    bool tcpV6 = false;
    unsigned tcpPort = 0;
    // The display name that Qt is handed: for a TCP listener of root's, the
    // judged address and port alone ("127.0.0.1:N.S", "[::1]:N.S"), so that
    // xcb tries no Unix name and no other address; else the name as given.
    std::string display;
};

// The TCP port of display 0.
inline constexpr unsigned kXTcpPort = 6000;

// The judge's one bound, all of its waits together: a server that is late
// or hung is another's, for this start only.
inline constexpr int kDisplayJudgeMs = 2500;

// Judges `display` as xcb connects to it (xcb_parse_display's rules:
// "[protocol/][host]:N[.S]", the last '/' and ':' split it). A local
// display (":N", "unix:N", "unix/:N", "unix/unix:N", optional ".S") is the
// abstract socket "\0/tmp/.X11-unix/XN" first, then the path; ":N" with
// neither falls back on TCP to localhost. A loopback TCP display
// ("localhost:N", "127.0.0.1:N", "[::1]:N", "::1:N", with "tcp/", "inet/"
// or "inet6/") is port 6000+N on every loopback address "localhost" may
// stand for; its listener is judged from the kernel's table of listening
// sockets, and nothing is sent to it: it is never root's own. When its
// listener is root's, the judgement names the address where it was found
// (the judgement's `display`): xcb, given ":N" or "localhost", would try
// names and addresses that a user may bind after the judge. Any other
// protocol before a '/' is a display xcb does not reach. `rootsAuthority`
// is the content of root's own authority file that would be used, null
// when the file that would be used is not root's own. Root's cookie is
// sent only on a Unix connection whose listener was judged root's; then
// the server is asked (XAccessAnswer), and a child of this process, as
// the overflow user, asks to be let in without a cookie. `rootsName` is
// root's name, as a server-interpreted "localuser" entry names it.
DisplayJudgement judgeDisplay(const char* display, const std::string* rootsAuthority,
                              const std::string& rootsName = "root", int boundMs = kDisplayJudgeMs);

// Where xcb connects for a display name, as judgeDisplay reads it: a local
// display's number (`local`), or TCP (`tcp`, on the loopback only); neither
// for a name xcb would not take or a display elsewhere. `tcpFallback`: a
// local display that xcb reaches over TCP to localhost when neither Unix
// socket is there.
struct DisplayPlace
{
    bool local = false;
    bool tcp = false;
    bool tcpFallback = false;
    unsigned number = 0;
    // For TCP: whether IPv4's, IPv6's loopback is tried.
    bool v4 = false;
    bool v6 = false;
    // The screen's digits after the number's '.', as given; empty for none.
    std::string screen;
};
DisplayPlace displayPlace(const std::string& display);

// The MIT-MAGIC-COOKIE-1 data that xcb would send to local display
// `number` (reached over a Unix socket or the loopback: the entry of family
// Local with `hostname` and the number, or of FamilyWild) from an authority
// file's `content`; nothing when there is none, or when xcb would send
// another kind of authority.
std::optional<std::string> displayCookie(const std::string& content, const std::string& hostname, unsigned number);

// An X server's answers to the judge, fed as they come: the connection
// setup's answer; then, asked together, ListHosts, QueryExtension
// "X-Resource" and InternAtom "AT_SPI_BUS" (only if it exists); then, asked
// together, X-Resource's QueryClientIds (every client's XID base and local
// process id) and GetProperty AT_SPI_BUS on each root window when the atom
// exists. Answered only for a server that lets in no one but root (access
// control on, every entry of its list server-interpreted "localuser" with
// `rootsName`), that has X-Resource, and whose every answer came whole and
// in order; anything else (an error, an event, a reply out of order or
// malformed, a property longer than read) is Others.
class XAccessAnswer
{
public:
    enum class State {
        // More bytes needed.
        More,
        // Requests to send now (takeRequests), then More.
        Send,
        Answered,
        Others,
    };
    // A client of the server: its XID base, its process when the server
    // knows it (a local client), else -1.
    struct Client
    {
        unsigned base = 0;
        long long pid = -1;
    };

    explicit XAccessAnswer(std::string rootsName);
    // Takes `size` more bytes; once Answered or Others, stays so.
    State feed(const char* data, size_t size);
    // The requests to send, once, after Send.
    std::string takeRequests();

    // Once Answered: the judge's own XID base, every client, and the value
    // of AT_SPI_BUS on each root window where it is set.
    unsigned ownBase() const { return m_ownBase; }
    const std::vector<Client>& clients() const { return m_clients; }
    const std::vector<std::string>& accessibilityBuses() const { return m_buses; }

private:
    State take();
    State takeSetup();
    State takeReply();

    std::string m_rootsName;
    std::string m_buffer;
    std::string m_requests;
    // What is read: the setup, then replies to the requests numbered
    // 1, 2 ... in order.
    int m_stage = 0;
    unsigned m_sequence = 0;
    unsigned m_answered = 0;
    unsigned m_ownBase = 0;
    std::vector<unsigned> m_roots;
    unsigned m_resource = 0;
    unsigned m_atom = 0;
    std::vector<Client> m_clients;
    std::vector<std::string> m_buses;
    State m_state = State::More;
};

// The connection setup that the judge sends, with `cookie`
// (MIT-MAGIC-COOKIE-1).
std::string xSetupRequest(const std::string& cookie);

// Whether every client is root's: each one's process known, the judge's
// own (`ownBase`) this process (the server sees the same process ids), and
// every other one's real, effective, saved and file system uid 0 as /proc
// says (`procRoot`: "/proc").
bool clientsAllRoots(const std::vector<XAccessAnswer::Client>& clients, unsigned ownBase,
                     const std::string& procRoot = "/proc");

// Whether the TCP display `place` has a listener that a connection would
// reach, and each one that could take it is root's, as the kernel's table
// of listening sockets has them now (on every loopback address `place`
// tries, and the wildcards): then the loopback that a connection pinned to
// one address takes (IPv4's where a listener holds it, else IPv6's).
enum class Loopback { None, V4, V6 };
Loopback rootsTcpListener(const DisplayPlace& place);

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
