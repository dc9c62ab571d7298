#include "agent/tray/noticeaccount.h"

namespace NoticeAccount {

Step step(State state, Event event, bool balloonHere)
{
    // Whatever the notice's state, a show it no longer waits for is closed
    // where it came up: the user sees one.
    if (event == Event::StaleAnswer)
        return {state, Action::CloseThere};
    switch (state) {
    case State::Waiting:
        switch (event) {
        case Event::ServerReady:
            return {State::Out, Action::Send};
        case Event::NoServer:
            return balloonHere ? Step{State::Balloon, Action::Balloon} : Step{State::Waiting, Action::Hold};
        case Event::BalloonPossible:
            return balloonHere ? Step{State::Balloon, Action::Balloon} : Step{State::Waiting, Action::None};
        case Event::Aged:
        case Event::OverCount:
            return {State::Dropped, Action::Drop};
        case Event::TakenAway:
            return {State::Dropped, Action::Hand};
        default:
            return {state, Action::None};
        }
    case State::Out:
    case State::Overdue:
        switch (event) {
        case Event::Answer:
            return {State::Shown, Action::None};
        case Event::Refused:
            return {State::Balloon, Action::Balloon};
        // Offered to the next server: the one there now, or the one that
        // comes (a late show by the one before is a stale answer then).
        case Event::Gone:
        case Event::OwnerChanged:
            return {State::Waiting, Action::Offer};
        case Event::TimeOut:
            if (state == State::Overdue)
                return {state, Action::None};
            return balloonHere ? Step{State::Balloon, Action::Balloon} : Step{State::Overdue, Action::None};
        // The X tray known now: an overdue notice is the balloon it would
        // have been at its time-out.
        case Event::BalloonPossible:
            if (state == State::Overdue && balloonHere)
                return {State::Balloon, Action::Balloon};
            return {state, Action::None};
        default:
            // The call stays out; its answer comes to the client or, gone,
            // to nobody.
            return {state, Action::None};
        }
    case State::Balloon:
        // Shown late by the server it timed out on: closed there.
        if (event == Event::Answer)
            return {state, Action::CloseThere};
        return {state, Action::None};
    case State::Shown:
    case State::Dropped:
        return {state, Action::None};
    }
    return {state, Action::None};
}

bool isSettled(State state)
{
    return state == State::Shown || state == State::Balloon || state == State::Dropped;
}

const char* name(State state)
{
    switch (state) {
    case State::Waiting:
        return "waiting";
    case State::Out:
        return "out";
    case State::Overdue:
        return "overdue";
    case State::Shown:
        return "shown";
    case State::Balloon:
        return "balloon";
    case State::Dropped:
        return "dropped";
    }
    return "?";
}

const char* name(Event event)
{
    switch (event) {
    case Event::ServerReady:
        return "server ready";
    case Event::NoServer:
        return "no server";
    case Event::Answer:
        return "answer";
    case Event::StaleAnswer:
        return "stale answer";
    case Event::Refused:
        return "refused";
    case Event::Gone:
        return "gone";
    case Event::TimeOut:
        return "time-out";
    case Event::OwnerChanged:
        return "owner changed";
    case Event::BalloonPossible:
        return "balloon possible";
    case Event::Aged:
        return "aged";
    case Event::OverCount:
        return "over count";
    case Event::TakenAway:
        return "taken away";
    }
    return "?";
}

const char* name(Action action)
{
    switch (action) {
    case Action::None:
        return "none";
    case Action::Send:
        return "send";
    case Action::Offer:
        return "offer";
    case Action::Hold:
        return "hold";
    case Action::Balloon:
        return "balloon";
    case Action::Drop:
        return "drop";
    case Action::Hand:
        return "hand";
    case Action::CloseThere:
        return "close there";
    }
    return "?";
}

} // namespace NoticeAccount
