#pragma once

class QObject;

namespace orv {

// Test builds only: when ORV_AUTH_TEST_CONTROL names a socket path, the tool
// listens there for one JSON command per line and answers each with one
// line, so that the suites that run the tool as a program can work its
// dialogs: {"cmd": "state"} (the open windows and their named widgets),
// {"cmd": "setText", "object": name, "text": t}, {"cmd": "click", "object":
// name}, {"cmd": "setIndex", "object": name, "index": n}, {"cmd":
// "messageBox"} (answers the open message box's title and text, and
// accepts it), {"cmd": "close"} (the window manager's close request to the
// dialog). Actions run after the answer has left.
void startAuthTestControl(QObject* parent);

} // namespace orv
