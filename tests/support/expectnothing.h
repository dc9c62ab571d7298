#pragma once

#include <QDeadlineTimer>
#include <QTest>

namespace orvtest {

// For a check whose point is that something does NOT happen: runs the event
// loop for `ms` milliseconds, asking `happened()` after every turn. False as
// soon as it holds, true if it never did. Anything that should happen is
// waited for by its condition instead (QTRY_*, QSignalSpy::wait).
//
//     QVERIFY(orvtest::expectNothingFor(20, [&] { return client.received().size() > 2; }));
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
