#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace orvtest {

// A process (or a thread) as /proc/<id>/stat shows it: the one reader of
// that line for the test support. Its name sits between the first '(' and
// the last ')' and may hold spaces and parentheses of its own.
struct ProcStat
{
    qint64 pid = 0;
    QByteArray name;
    char state = 0;
    qint64 parent = 0;
    // utime, stime, cutime and cstime: what it and its reaped children ran.
    qint64 cpuTicks = 0;
    // Clock ticks after the boot: tells a process from a later one that
    // took its id.
    qulonglong start = 0;
};

std::optional<ProcStat> parseProcStat(const QByteArray& line);
// From a stat file: /proc/<pid>/stat, /proc/<pid>/task/<tid>/stat.
std::optional<ProcStat> readProcStat(const QString& path);
std::optional<ProcStat> procStat(qint64 pid);
// Every process /proc shows now.
QList<ProcStat> allProcesses();
// Every process below `top`, not `top` itself.
QList<ProcStat> descendantsOf(const QList<ProcStat>& all, qint64 top);

} // namespace orvtest
