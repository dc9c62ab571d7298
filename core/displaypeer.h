#pragma once

#include "core/rootdisplay.h"

#include <string>

namespace orv {

// Run as root, the judge (rootdisplay.h) speaks to the display on a
// connection of its own and closes it; Qt's xcb then connects anew, to the
// abstract name first. A server that does not hold its abstract name
// (-nolisten local, a socket folder bound into a container) leaves that name
// to any local user, who may take it after the judge and pass Qt's
// connection on to a display of theirs, whose properties (AT_SPI_BUS) name
// programs that Qt's accessibility bridge would run. Root's cookie goes there
// whatever this process does; what it must never do is go on over a
// connection that is not to the server that was judged.

// Kept by the settling, for the check below: the judgement of this
// process's display.
void keepJudgedDisplay(const DisplayJudgement& judgement);

// Why the Unix socket `fd`, a connection to the display, is not to the
// server that `judgement` judged (root's listener, the same process); empty
// when it is, or when nothing local was judged (no display, a listener that
// is not root's, a TCP display: ssh -X, whose peer the kernel cannot name).
std::string connectionNotToJudged(int fd, const DisplayJudgement& judgement);

// Once Qt has connected, before any window, widget or accessibility object
// exists (the programs' application object calls it first): when Qt's X
// connection is not to the server that the settling judged, one line on
// standard error that says why, and the process ends at once (exit status
// kNotJudgedServerExit), nothing more said over that connection. Nothing
// when Qt is not on X or nothing local was judged.
inline constexpr int kNotJudgedServerExit = 3;
void endUnlessQtReachesJudgedServer();

// Test builds only: when ORV_TEST_HOLD_AFTER_JUDGE names a Unix socket, the
// process connects there after the judge, says its process id in one line
// and waits (30 s at most) for one byte before Qt may connect. Nothing in
// other builds.
void holdAfterJudgeForTests();

} // namespace orv
