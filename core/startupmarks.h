#pragma once

#include <QLoggingCategory>

// The start-up benchmark's view into a program: the moment each phase of
// its start ended, on the monotonic clock. A mark costs one clock read and
// writes nothing; the marks are written once, as one debug line of the
// STARTUP category ("Start-up marks: <phase>=<microseconds> ..."), when the
// program has come up and that category's debug lines are on. The times are
// the clock's own, so that whoever started the program subtracts the moment
// it did.
Q_DECLARE_LOGGING_CATEGORY(lcStartup)

namespace orv {

// `phase` is a string literal without spaces. Safe before main (from a
// static initialiser): it uses nothing that needs constructing. Marks past
// the first few dozen are dropped.
void markStartup(const char* phase);

// Writes the marks taken so far, once per program run; does nothing while
// STARTUP debug lines are off.
void logStartupMarks();

} // namespace orv
