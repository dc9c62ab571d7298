#pragma once

#include "core/rootdisplay.h"

#include <string>

namespace orv {

// Run as root, the judge (rootdisplay.h) speaks to the display on a
// connection of its own and closes it; Qt's xcb then connects anew. Where
// the judge found root's listener over TCP, Qt is handed that address and
// port alone (the judgement's display), so xcb tries no Unix name and no
// other loopback address that a user could bind after the judge. A local
// display is reached at its abstract name first: a server that does not
// hold its abstract name (-nolisten local, a socket folder bound into a
// container) leaves that name to any local user, who may take it after the
// judge and pass Qt's connection on to a display of theirs, whose
// properties (AT_SPI_BUS) name programs that Qt's accessibility bridge
// would run. Root's cookie goes there whatever this process does; what it
// must never do is go on over a connection that is not to the listener
// that was judged.

// Kept by the settling, for the check below: the judgement of this
// process's display.
void keepJudgedDisplay(const DisplayJudgement& judgement);

// Why `fd`, a connection to the display, is not to the listener that
// `judgement` judged root's: over a Unix socket, to the same server process
// of root's; over TCP, to the judged loopback address and port, where every
// listener is root's in the kernel's table. Empty when it is, or when no
// listener of root's was judged (no display, another's listener: root's
// cookie was not sent).
std::string connectionNotToJudged(int fd, const DisplayJudgement& judgement);

// Once Qt has connected, before any window, widget or accessibility object
// exists (the programs' application object calls it first): when Qt's X
// connection is not to the listener that the settling judged, one line on
// standard error that says why, and the process ends at once (exit status
// kNotJudgedServerExit), nothing more said over that connection. Nothing
// when Qt is not on X or no listener of root's was judged.
inline constexpr int kNotJudgedServerExit = 3;
void endUnlessQtReachesJudgedServer();

// Test builds only: when ORV_TEST_HOLD_AFTER_JUDGE names a Unix socket, the
// process connects there after the judge, says its process id in one line
// and waits (30 s at most) for one byte before Qt may connect. Nothing in
// other builds.
void holdAfterJudgeForTests();

} // namespace orv
