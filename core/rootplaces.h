#pragma once

#include <string>
#include <vector>

namespace orv {

// The environment of a process of the administrator, settled before
// anything else reads it. Every library in the process (ours, Qt's, a
// system library's) reads variables of its own: folders it writes in,
// plug-in and module paths, configuration files, folder lists, log files,
// programs to start. Run as root with another user's environment (sudo -E,
// su, doas keepenv), each of them could make root write through that
// user's links or run that user's code, and no list of such variables can
// be complete. So, at the start of main, a process whose effective user is
// root keeps only the variables of one table (rootplaces.cpp), each judged
// by its kind, and drops every other one, whatever its name; every run as
// root, root's own session included.
//
// Places are judged by their way: each one that is not on root's own way is
// replaced by root's own: HOME by root's home from the password database,
// the temporary folders by /tmp, XDG_RUNTIME_DIR by /run/user/0 when that is
// root's own 0700 folder (else the fallback folder below), and the others
// are unset (the XDG base folders then follow HOME, the suite's own
// programs and sockets their defaults). From a folder list (XDG_DATA_DIRS,
// XDG_CONFIG_DIRS) only the folders on root's way stay. PATH is always the
// system's own, USER and LOGNAME root's name, SHELL root's shell. Values
// (the language, the terminal, the desktop's and Qt's names and factors)
// are judged by their shape: only the characters of their kind, never a
// '/' that would name a file to read or a module to load. HOME, when unset,
// is root's home from the password database (silently: root's own).
//
// Root's own way: every folder from / to the place, and to what a link on
// the way leads to (each link followed and checked), is root's and closed
// to others' writing (group bits, which with an access list are its mask,
// and others'), or sticky with the next step root's (as /tmp). The place
// itself, a folder, is root's and closed to others (a temporary folder may
// be sticky, as /tmp); a file or a program is root's and closed to others;
// a socket is root's. A part not there yet is fine in a folder closed to
// others: only root could make it. A value that is empty, relative or has
// "." or ".." parts is replaced.
//
// A display and a bus are servers that their owner runs, and the libraries
// take programs to run and buses to connect to from them (rootdisplay.h):
// - DISPLAY stays, judged whether it is root's own by who can be its
//   client: root's own authority reaches it, over a local listener of
//   root's, its server lets no one else in, and no other user's client is
//   connected now (judgeDisplay). Where root's listener was found over TCP
//   (localhost:N, or :N reached by xcb's TCP fallback), it names that
//   loopback address and port alone (127.0.0.1:N, [::1]:N), silently.
// - DBUS_SESSION_BUS_ADDRESS is always set: the given one when each of its
//   addresses is a Unix socket (a path on root's way, or an abstract name)
//   whose server is root's; else root's own /run/user/0/bus when its server
//   is root's; else none, an address that reaches nothing ("-> none" in the
//   line). None too when Qt would draw on a display that is not root's own,
//   or whose AT_SPI_BUS names anything but Unix sockets of root's: its
//   accessibility bridge takes a bus from the display. Never autolaunch,
//   which asks the display for an address.
// - XAUTHORITY is always set with a display: the file named, else the
//   replaced HOME's .Xauthority, else root's own. Root's own file (on root's
//   way) is used as it is when the display's listener is root's (root's own
//   display, `ssh -X` as root) and never sent to another listener.
//   Any other is read once without following a link, as a regular file of
//   the environment's user (SUDO_UID, PKEXEC_UID, the given home's owner,
//   the login uid), into a private copy, a sealed memory file that the
//   programs this one starts inherit and keep; refused, an empty copy.
// - QT_QPA_PLATFORM keeps only the platforms that draw on the local display
//   (xcb, wayland, offscreen, minimal): none that serves the window to
//   others. Qt's own command line is settled likewise (QtArguments).

// One variable that the settling changed.
struct PlaceChange
{
    std::string name;
    bool wasSet = false;
    std::string before;
    bool isSet = false;
    std::string after;
    // What the line says instead of " -> after", its separator first.
    std::string said;
};

// What the settling did: the kept variables whose value named a place off
// root's own way (or had a shape not allowed), replaced or dropped, and how
// many other variables were dropped for not being kept at all.
struct RootSettling
{
    std::vector<PlaceChange> changes;
    int othersDropped = 0;
};

// The variables a process run as root may keep, in the order the line
// names them (this build's: the test flavour keeps a few more).
const std::vector<std::string>& rootPlaceVariables();

// Settles the process's environment when its effective user is root, as
// above, XDG_RUNTIME_DIR always set afterwards (settleRootRuntimeFallback
// when root has no runtime folder of its own), and tells what it did;
// nothing when not root. Plain POSIX: it runs before Qt exists and reads
// only the environment, the password database and the file system. Every
// pointer that getenv gave before is invalid afterwards.
RootSettling settleRootPlaces();
// The same, with the process's arguments (program name first): a -platform
// there, before "--", is the platform Qt will take.
RootSettling settleRootPlaces(const std::vector<std::string>& arguments);

// The one line of `settling`: each change, with the number of others
// dropped; empty when nothing named a place off root's way (whatever else
// was dropped).
std::string rootPlacesLine(const RootSettling& settling);

// Without a runtime folder (XDG_RUNTIME_DIR unset), Qt falls back on
// "runtime-<user>" in the temporary folder, with a warning: it makes it,
// or takes the folder there and changes its mode to 0700, following a
// link. In a shared temporary folder another user may have put a link
// there first (to a folder of root's, whose mode Qt would change) or a
// folder of theirs. So for root that folder is made now, 0700, when
// nothing is there, and XDG_RUNTIME_DIR names it (or root's own real
// folder there, closed to others); when something else is there, it is
// left alone and XDG_RUNTIME_DIR names a new folder made for this process
// instead (a change, with the line). Nothing when not root or when a
// runtime folder is named.
std::vector<PlaceChange> settleRootRuntimeFallback();

// The session bus that DBUS_SESSION_BUS_ADDRESS names, probed (busprobe.h):
// one that does not answer within `boundMs`, or answers as no bus does,
// is none for the run: the variable names kNoSessionBus instead, the same no
// bus as when none is set (Qt never sees the address), and the one line
// returned says so. Empty, and nothing changed, when the bus answers, none
// is named, or its form is one the probe does not know (libdbus's own way,
// as before). The programs this one starts inherit none.
std::string settleSessionBus(int boundMs);

// `line` on standard error at once, in the console handler's form, for
// what is decided before the program's messages have their handler.
void sayOnStandardError(const std::string& line);

// The first statement of each program's main: settleRootPlaces, its line
// said on standard error at once (before Qt, or anything else, can end the
// program) and kept for the program's log; then the session bus settled
// (settleSessionBus, at most kBusProbeMs), its line said and kept likewise.
void settleProcessPlaces();

// Adds `changes` (what the settling of Qt's command line took out, as
// root): said at once, on standard error before the program's messages have
// their handler (and kept for the log), through the handler afterwards.
void noteRootPlacesChanges(const std::vector<PlaceChange>& changes);

// Once the program's messages have their handler: the kept line (one, with
// every change) as a warning of the default category when `toLogFile`, the
// handler writing to the log file; nothing when the handler writes to
// standard error, where the line was said already.
void logRootPlacesSettled(bool toLogFile);

} // namespace orv
