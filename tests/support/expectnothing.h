#pragma once

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>

namespace orvtest {

// For a check whose point is that something does NOT happen: runs the event
// loop for `ms` milliseconds, asking `happened()` after every turn. False as
// soon as it holds (the check fails without waiting out the period), true if
// it never did.
//
//     QVERIFY(orvtest::expectNothingFor(100, [&] { return spy.count() > 0; }));
//
// Only absence needs a fixed period. Anything that should happen is waited
// for by its condition (QTRY_*, QSignalSpy::wait, QTest::qWaitFor), which
// returns as soon as it holds and gives a loaded machine the whole timeout.
// `ms` is how long the code under test would take to do the wrong thing at
// the latest (a timer's interval plus a margin), not a guess at "settled".
template <typename Happened>
[[nodiscard]] bool expectNothingFor(int ms, Happened happened)
{
    const QDeadlineTimer deadline(ms);
    while (!happened()) {
        if (deadline.hasExpired())
            return true;
        QTest::qWait(int(qMin<qint64>(10, deadline.remainingTime())));
    }
    return false;
}

} // namespace orvtest
