/*
 * Collects phase names with monotonic times in a fixed static array, then joins them into one
 * debug line at the first logging call that finds the category enabled.
 */
#include "core/startupmarks.h"

#include <QByteArray>

#include <time.h>

Q_LOGGING_CATEGORY(lcStartup, "STARTUP")

namespace {

struct Mark
{
    // Only the pointer is kept, so the text must outlive the logging call.
    const char* phase;
    long long microseconds;
};

// Constant-initialised: marks taken by static initialisers come before any
// constructor of this library might run.
constexpr int kMaxMarks = 32;
Mark g_marks[kMaxMarks] = {};
int g_count = 0;
bool g_logged = false;

} // namespace

namespace orv {

void markStartup(const char* phase)
{
    if (g_count >= kMaxMarks)
        return;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, 2 s and 5000000 ns are stored as 2005000.
    g_marks[g_count++] = {phase, static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000};
}

void logStartupMarks()
{
    if (g_logged || !lcStartup().isDebugEnabled())
        return;
    g_logged = true;
    QByteArray line = "Start-up marks:";
    for (int i = 0; i < g_count; ++i)
        line += ' ' + QByteArray(g_marks[i].phase) + '=' + QByteArray::number(g_marks[i].microseconds);
    qCDebug(lcStartup).noquote() << QString::fromLatin1(line);
}

} // namespace orv
