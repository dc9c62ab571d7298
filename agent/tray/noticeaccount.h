#pragma once

#include <QMetaType>

// The account of one notice given to the notification client: where it is,
// and what each event makes of it. Every path that handles a notice goes
// through step(), so a notice is sent, shown, handed to a balloon or let go
// by this table only, whatever the event and the tray.
//
// The tray decides one thing: whether the agent draws a balloon itself
// (Qt's X tray with the icon wanted). There a notice that no server takes
// in time is that balloon, as at once as before. Elsewhere (a status-notifier
// tray, where Qt's balloon is one more Notify to the same server, the status
// notice, the icon off) a call unanswered in time is not a failure: the
// notice stays out to its owner, whose late answer shows it; the owner gone
// or replaced offers it to the next server, and a late show by the one
// before is closed there. A notice the server refuses goes to the variant's
// fallback on any tray (a balloon, or a log line where there is none).
namespace NoticeAccount {

enum class State {
    // Waits for a server (held for a capability query, or none there).
    Waiting,
    // Its Notify is out to a named owner, within the call's time-out.
    Out,
    // Out past the time-out, with no balloon of the agent's own: its late
    // answer shows it.
    Overdue,
    // Shown by its owner.
    Shown,
    // Handed to the variant's fallback (a balloon, or a log line).
    Balloon,
    // Let go unshown (too old, too many waiting), or handed to the caller.
    Dropped,
};

enum class Event {
    // A server answered the capability query and takes notices.
    ServerReady,
    // No server takes it now (none on the bus, the pause after a failure,
    // a refused query).
    NoServer,
    // The owner it is out to showed it.
    Answer,
    // A show by a server the notice is no longer out to (the owner before,
    // or a call let go).
    StaleAnswer,
    // Its server refused it (an error reply of its own).
    Refused,
    // Its server went before answering, or there was none.
    Gone,
    // No answer within the call's time-out.
    TimeOut,
    // Another took the name while it was out.
    OwnerChanged,
    // The agent can draw the balloon itself now (Qt's X tray became known).
    BalloonPossible,
    // Waited past the longest wait, or past the number that wait.
    Aged,
    OverCount,
    // The client lets go of it: the agent ends, or another variant takes it.
    TakenAway,
};

enum class Action {
    None,
    // Send its Notify to the name's owner now.
    Send,
    // Offer it again: sent to the server there, held for one, or no server.
    Offer,
    // It waits: the waiting rules apply (the newest few).
    Hold,
    // Hand it to the fallback (notificationFailed).
    Balloon,
    // Let it go, said (notificationDropped).
    Drop,
    // Hand it to the caller.
    Hand,
    // Close the notice the answer names, on the server that gave it.
    CloseThere,
};

struct Step
{
    State next;
    Action action;
    bool operator==(const Step& other) const { return next == other.next && action == other.action; }
};

// `balloonHere`: the agent draws a balloon itself.
Step step(State state, Event event, bool balloonHere);

// The notice's account is over: nothing it gets changes it but a late show
// to close.
bool isSettled(State state);

const char* name(State state);
const char* name(Event event);
const char* name(Action action);

} // namespace NoticeAccount

Q_DECLARE_METATYPE(NoticeAccount::State)
Q_DECLARE_METATYPE(NoticeAccount::Event)
Q_DECLARE_METATYPE(NoticeAccount::Action)
