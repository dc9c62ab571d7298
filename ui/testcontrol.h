#pragma once

#include "core/programsetup.h"

class QObject;

namespace orv {

// Test builds only (ORV_TEST_HOOKS): when the environment variable
// `environmentVariable` names a socket path, the program listens there for
// one JSON command per line and answers each with one line, so that the
// suites that run a program can read its windows and work its dialogs:
// {"cmd": "state"} (the open windows and their named widgets),
// {"cmd": "texts"} (every text the open windows show, named or not),
// {"cmd": "menus"} (the entries of every menu, shown or not),
// {"cmd": "grab", "class": c, "path": p} (saves the shown window of class c
// as a PNG file), {"cmd": "clickClass", "class": c, "index": i} (clicks the
// i-th shown button of class c in reading order, from the end when i is
// negative, for buttons without a text), {"cmd": "setTab", "index": i}
// (shows the i-th page of the shown tab widget),
// {"cmd": "setText", "object": name, "text": t}, {"cmd": "click", "object":
// name}, {"cmd": "setIndex", "object": name, "index": n}, {"cmd":
// "activate", "text": t} (clicks the shown button with the text t, or
// follows the link t of a shown label; the modal window's first), {"cmd":
// "fileDialog"} (cancels the open file dialog; with "path": p, chooses p in
// it), {"cmd": "messageBox"} (answers the open message box's title and text, and
// accepts it), {"cmd": "close"} (the window manager's close request to the
// dialog; with "class": c, to the shown window of class c, the main window
// say). Actions run after the answer has left.
void startTestControl(QObject* parent, const char* environmentVariable, LogCategory category);

} // namespace orv
