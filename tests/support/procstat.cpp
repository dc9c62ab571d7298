/*
 * Reads processes from /proc into ProcStat records. parseProcStat() checks and splits one stat
 * line, and the other readers end in it. A line that is too short or malformed, like a file that
 * cannot be opened, gives nullopt; allProcesses() drops such entries, since a process may end
 * between the listing and the read. descendantsOf() works on a list already taken and reads
 * nothing.
 */
#include "tests/support/procstat.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace orvtest {

std::optional<ProcStat> parseProcStat(const QByteArray& line)
{
    // "pid (name) state ppid pgrp session tty tpgid flags minflt cminflt
    // majflt cmajflt utime stime cutime cstime priority nice threads
    // itrealvalue starttime ..."
    const int open = line.indexOf(" (");
    // Worked: in "12 (a) b) S 1" the name opens at 2 and closes at 8, so it is "a) b".
    const int close = line.lastIndexOf(") ");
    if (open <= 0 || close < open)
        return std::nullopt;
    // The rest starts at the third field, so field n is at n - 3: utime, the 14th, at 11 and
    // starttime, the 22nd, at 19.
    const QByteArrayList rest = line.mid(close + 2).split(' ');
    if (rest.size() < 20 || rest.at(0).size() != 1)
        return std::nullopt;
    bool number = false;
    ProcStat stat;
    stat.pid = line.left(open).toLongLong(&number);
    if (!number || stat.pid <= 0)
        return std::nullopt;
    stat.name = line.mid(open + 2, close - open - 2);
    stat.state = rest.at(0).at(0);
    stat.parent = rest.at(1).toLongLong();
    for (int field = 11; field <= 14; ++field)
        stat.cpuTicks += rest.at(field).toLongLong();
    stat.start = rest.at(19).toULongLong();
    return stat;
}

std::optional<ProcStat> readProcStat(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseProcStat(file.readAll());
}

std::optional<ProcStat> procStat(qint64 pid)
{
    return readProcStat(QStringLiteral("/proc/%1/stat").arg(pid));
}

QList<ProcStat> allProcesses()
{
    QList<ProcStat> out;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& name : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        name.toLongLong(&number);
        if (!number)
            continue;
        if (const std::optional<ProcStat> stat = readProcStat(proc.filePath(name + QStringLiteral("/stat"))))
            out << *stat;
    }
    return out;
}

QList<ProcStat> descendantsOf(const QList<ProcStat>& all, qint64 top)
{
    QList<ProcStat> out;
    QSet<qint64> below{top};
    // Passes repeat until one adds nothing, because a child may be listed before its parent.
    for (bool grew = true; grew;) {
        grew = false;
        for (const ProcStat& entry : all) {
            if (!below.contains(entry.pid) && below.contains(entry.parent)) {
                below.insert(entry.pid);
                out << entry;
                grew = true;
            }
        }
    }
    return out;
}

} // namespace orvtest
