#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>

namespace orv {

// The session bus as the programs' code reaches it: every question that
// waits for an answer on it goes through here, so that no bus is known at
// once. Without a session bus (no address, or one that reaches nothing: the
// settling's unix:path=/dev/null as root on another user's display, a dead
// address of the user's) nothing on it can answer: there is no tray host,
// no notification server, no agent's settings service. Qt's own calls on a
// connection that is not there never finish (a watcher of one hears
// nothing), so a caller that asked would wait for good. A scan of the
// source (tests/core/tst_offthread.cpp) keeps every other file from
// asking the bus around this.
//
// The bus is judged at each question: Qt connects once per process, and a
// bus lost while the program runs is no bus from then on too.

// Whether the process has a session bus to ask.
bool hasSessionBus();

// The connection, for what waits for nothing: watching a name, exporting an
// object, listening to or sending a signal. Asked without a bus it does
// nothing; a caller checks hasSessionBus() first where that matters.
QDBusConnection sessionBus();

// Sends `message` and returns its call, the answer within `timeoutMs`
// (libdbus's: -1 the bus's default, INT_MAX none). Without a bus the call is
// finished already, with the error Disconnected, and its watcher hears it
// at the next turn of the event loop.
QDBusPendingCall sessionBusCall(const QDBusMessage& message, int timeoutMs);

// The same, waiting for the answer with the event loop held, at most
// `timeoutMs` (-1: libdbus's default, kDefaultCallMs) and, once the
// program's end has begun, at most what is left of the end's budget
// (orv::EndBudget); without a bus the error at once.
QDBusMessage sessionBusCallBlocking(const QDBusMessage& message, int timeoutMs);
// The same on `connection`, a connection of the caller's own to the session
// bus; its error at once when it is not connected.
QDBusMessage busCallBlocking(const QDBusConnection& connection, const QDBusMessage& message, int timeoutMs);

// libdbus's time-out of a call that names none.
inline constexpr int kDefaultCallMs = 25000;

} // namespace orv
