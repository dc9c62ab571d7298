#pragma once

#include <QDeadlineTimer>
#include <QTest>

namespace orvtest {

// Runs the event loop until `done()` holds or `timeoutMs` has passed; the
// final value of `done()`.
template <typename Condition>
bool waitUntil(Condition done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(5);
    return done();
}

} // namespace orvtest
