#pragma once

#include <QTest>

namespace orvtest {

// Runs the event loop until `done()` holds or `timeoutMs` has passed; the
// final value of `done()`. QTest::qWaitFor under the name older suites use:
// new code calls QTest::qWaitFor, or QTRY_VERIFY inside a test function.
template <typename Condition>
bool waitUntil(Condition done, int timeoutMs)
{
    return QTest::qWaitFor(done, timeoutMs);
}

} // namespace orvtest

// QTRY_COMPARE_WITH_TIMEOUT counts its 50 ms steps as the time passed, not
// what the expression takes itself; where that is a round trip (a stand-in's
// control socket), a wait that fails lasts many times its time-out. This one
// waits by the clock, then compares.
#define ORV_WAIT_COMPARE(actual, expected, timeoutMs)                                                                  \
    do {                                                                                                               \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); }, timeoutMs);                                      \
        QCOMPARE(actual, expected);                                                                                    \
    } while (false)
