#pragma once

#include <string>
#include <vector>

namespace orv {

// The places a process of the administrator writes in, settled before
// anything else reads them. Every writer in the process (ours, Qt's, a
// system library's) finds its folders through the environment: HOME, the
// XDG base folders, the temporary folder, and a few writers' own variables
// (the session manager's authority file, the sound server's client, the
// font and shader caches, the Kerberos ticket cache and trace). Run as root
// with another user's environment (sudo -E), each of them would write
// root-owned files through that user's folders and links. So, at the start
// of main, each one that is not on root's own way is replaced by root's
// own: HOME by root's home from the password database, the temporary
// folders by /tmp, XDG_RUNTIME_DIR by /run/user/0 when that is root's own
// 0700 folder, and the others are unset (they then follow HOME).
//
// Root's own way: every folder from / to the place, and to what a link on
// the way leads to (each link followed and checked), is root's and closed
// to others' writing (group bits, which with an access list are its mask,
// and others'), or sticky with the next step root's (as /tmp). The place
// itself, a folder, is root's and closed to others (a temporary folder may
// be sticky, as /tmp); a file is root's and closed to others. A part not
// there yet is fine in a folder closed to others: only root could make it.
// A value that is empty, relative or has "." or ".." parts is replaced.
//
// DISPLAY and XAUTHORITY are only read and stay; when HOME is replaced
// and XAUTHORITY is unset, XAUTHORITY names the old HOME's .Xauthority,
// so that the display stays usable.

// One variable that the settling changed.
struct PlaceChange
{
    std::string name;
    bool wasSet = false;
    std::string before;
    bool isSet = false;
    std::string after;
};

// The variables the settling looks at, in the order it names them.
const std::vector<std::string>& rootPlaceVariables();

// Settles the process's environment when its effective user is root, as
// above, and tells what it changed; nothing when not root. Plain POSIX: it
// runs before Qt exists and reads only the environment, the password
// database and the file system.
std::vector<PlaceChange> settleRootPlaces();

// The one line that names `changes`; empty for none.
std::string rootPlacesLine(const std::vector<PlaceChange>& changes);

// The first statement of each program's main: settleRootPlaces, and its
// line kept to be said once, by sayRootPlacesSettled when the program's
// messages have their handler, or on standard error when the program ends
// before that (exit, or a return from main).
void settleProcessPlaces();

// Says the kept line (a warning of the default category), once per
// process; nothing when nothing was replaced or it was said.
void sayRootPlacesSettled();

} // namespace orv
