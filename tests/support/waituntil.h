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
