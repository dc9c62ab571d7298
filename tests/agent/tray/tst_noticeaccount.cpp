// The account of one notice (NoticeAccount::step): every event a notice
// meets, on a tray where the agent draws the balloon itself (Qt's X tray)
// and where it does not (a status-notifier tray, the status notice, the
// icon off). A call unanswered in time is the balloon on the first and
// keeps the notice out to its owner on the other; a show the notice no
// longer waits for is closed wherever it comes; nothing settled is sent
// again; and only a waiting notice ages or is counted out.
#include "agent/tray/noticeaccount.h"

#include <QTest>

using NoticeAccount::Action;
using NoticeAccount::Event;
using NoticeAccount::State;

namespace {

const QList<State> kStates{State::Waiting, State::Out,     State::Overdue,
                           State::Shown,   State::Balloon, State::Dropped};
const QList<Event> kEvents{Event::ServerReady,  Event::NoServer,        Event::Answer, Event::StaleAnswer,
                           Event::Refused,      Event::Gone,            Event::TimeOut, Event::OwnerChanged,
                           Event::BalloonPossible, Event::Aged,         Event::OverCount, Event::TakenAway};

QString stepText(const NoticeAccount::Step& step)
{
    return QStringLiteral("%1 (%2)").arg(QLatin1String(NoticeAccount::name(step.next)),
                                          QLatin1String(NoticeAccount::name(step.action)));
}

} // namespace

class tst_NoticeAccount : public QObject
{
    Q_OBJECT

private slots:
    void step_data();
    void step();
    void everyState_data();
    void everyState();
};

void tst_NoticeAccount::step_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<Event>("event");
    // The agent draws the balloon itself (Qt's X tray, the icon wanted).
    QTest::addColumn<bool>("balloonHere");
    QTest::addColumn<State>("next");
    QTest::addColumn<Action>("action");

    const auto row = [](const char* tag, State state, Event event, bool here, State next, Action action) {
        QTest::addRow("%s, %s", tag, here ? "X tray" : "no balloon of its own")
            << state << event << here << next << action;
    };
    for (const bool here : {false, true}) {
        row("waiting, a server answers", State::Waiting, Event::ServerReady, here, State::Out, Action::Send);
        row("out, shown", State::Out, Event::Answer, here, State::Shown, Action::None);
        row("out, refused", State::Out, Event::Refused, here, State::Balloon, Action::Balloon);
        // The server replaced (or gone before answering): offered to the next.
        row("out, owner changed", State::Out, Event::OwnerChanged, here, State::Waiting, Action::Offer);
        row("out, gone", State::Out, Event::Gone, here, State::Waiting, Action::Offer);
        row("overdue, owner changed", State::Overdue, Event::OwnerChanged, here, State::Waiting, Action::Offer);
        row("overdue, gone (killed)", State::Overdue, Event::Gone, here, State::Waiting, Action::Offer);
        // A late show by a server the notice no longer waits for.
        for (const State state : kStates)
            row(qPrintable(QStringLiteral("%1, stale answer").arg(QLatin1String(NoticeAccount::name(state)))),
                state, Event::StaleAnswer, here, state, Action::CloseThere);
        row("waiting, aged", State::Waiting, Event::Aged, here, State::Dropped, Action::Drop);
        row("waiting, over count", State::Waiting, Event::OverCount, here, State::Dropped, Action::Drop);
        row("waiting, the agent's end", State::Waiting, Event::TakenAway, here, State::Dropped, Action::Hand);
        row("out, the agent's end", State::Out, Event::TakenAway, here, State::Out, Action::None);
        row("shown, time-out", State::Shown, Event::TimeOut, here, State::Shown, Action::None);
        row("shown, owner changed", State::Shown, Event::OwnerChanged, here, State::Shown, Action::None);
    }
    // The tray decides: a balloon of the agent's own, or the notice stays
    // out to its owner (its balloon would be a Notify to the same server).
    row("out, time-out", State::Out, Event::TimeOut, true, State::Balloon, Action::Balloon);
    row("out, time-out", State::Out, Event::TimeOut, false, State::Overdue, Action::None);
    row("overdue, late answer", State::Overdue, Event::Answer, false, State::Shown, Action::None);
    row("balloon, late answer", State::Balloon, Event::Answer, true, State::Balloon, Action::CloseThere);
    row("balloon, owner changed", State::Balloon, Event::OwnerChanged, true, State::Balloon, Action::None);
    row("waiting, no server", State::Waiting, Event::NoServer, true, State::Balloon, Action::Balloon);
    row("waiting, no server", State::Waiting, Event::NoServer, false, State::Waiting, Action::Hold);
    // The X tray becomes known (or the icon wanted again).
    row("waiting, balloon possible", State::Waiting, Event::BalloonPossible, true, State::Balloon, Action::Balloon);
    row("overdue, balloon possible", State::Overdue, Event::BalloonPossible, true, State::Balloon, Action::Balloon);
    row("out, balloon possible", State::Out, Event::BalloonPossible, true, State::Out, Action::None);
}

void tst_NoticeAccount::step()
{
    QFETCH(State, state);
    QFETCH(Event, event);
    QFETCH(bool, balloonHere);
    QFETCH(State, next);
    QFETCH(Action, action);
    QCOMPARE(stepText(NoticeAccount::step(state, event, balloonHere)), stepText({next, action}));
}

void tst_NoticeAccount::everyState_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<bool>("balloonHere");
    for (const State state : kStates) {
        for (const bool here : {false, true})
            QTest::addRow("%s, %s", NoticeAccount::name(state), here ? "X tray" : "no balloon of its own")
                << state << here;
    }
}

// What holds for every event: a settled notice stays so and is never sent
// again; only a waiting notice is sent, ages or is let go; without a
// balloon of the agent's own, no time-out makes one; a show is closed only
// where the notice no longer waits for it.
void tst_NoticeAccount::everyState()
{
    QFETCH(State, state);
    QFETCH(bool, balloonHere);
    for (const Event event : kEvents) {
        const NoticeAccount::Step step = NoticeAccount::step(state, event, balloonHere);
        const QString what = QStringLiteral("%1 -> %2").arg(QLatin1String(NoticeAccount::name(event)), stepText(step));
        if (NoticeAccount::isSettled(state))
            QVERIFY2(step.next == state, qPrintable(what));
        if (step.action == Action::Send || step.action == Action::Drop || step.action == Action::Hand)
            QVERIFY2(state == State::Waiting, qPrintable(what));
        if (!balloonHere && event == Event::TimeOut)
            QVERIFY2(step.action != Action::Balloon, qPrintable(what));
        if (step.action == Action::CloseThere)
            QVERIFY2(event == Event::StaleAnswer || (state == State::Balloon && event == Event::Answer),
                     qPrintable(what));
        if (step.action == Action::Balloon)
            QVERIFY2(step.next == State::Balloon, qPrintable(what));
    }
}

QTEST_APPLESS_MAIN(tst_NoticeAccount)

#include "tst_noticeaccount.moc"
