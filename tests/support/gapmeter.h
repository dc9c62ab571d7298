#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QtGlobal>

#include <time.h>

namespace orvtest {

// The size of a benchmark's work: `envName` when set to a positive number,
// else `release` in an optimised build and `sanitized` in the test flavour
// (which keeps the suite quick).
inline int benchSize(const char* envName, int release, int sanitized)
{
    bool ok = false;
    const int fromEnv = qEnvironmentVariableIntValue(envName, &ok);
    if (ok && fromEnv > 0)
        return fromEnv;
#ifdef NDEBUG
    Q_UNUSED(sanitized)
    return release;
#else
    Q_UNUSED(release)
    return sanitized;
#endif
}

// Processor time of the whole process, in milliseconds: beside the wall time
// it tells what a loaded machine's waiting added.
inline double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Processor time of the calling thread, in nanoseconds.
inline qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The longest pause between two ticks of a 1 ms timer on this thread, and
// the most processor time this thread spent between two ticks: on a busy
// machine the first includes the time other processes had the processor,
// the second is the program's own work.
class GapMeter : public QObject
{
public:
    GapMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            const qint64 cpu = threadCpuNs();
            m_longest = qMax(m_longest, now - m_last);
            m_longestCpu = qMax(m_longestCpu, cpu - m_lastCpu);
            m_last = now;
            m_lastCpu = cpu;
        });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_longest = 0;
        m_lastCpu = threadCpuNs();
        m_longestCpu = 0;
        m_timer.start();
    }
    double longestMs() const { return m_longest / 1e6; }
    double longestCpuMs() const { return m_longestCpu / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_lastCpu = 0;
    qint64 m_longestCpu = 0;
};

} // namespace orvtest
