#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>

#include <optional>
#include <type_traits>
#include <utility>

namespace orvtest {

// How long a count must hold still before it is taken as a baseline: a link
// being closed or opened again is done within a few turns of the event loop,
// far less than this even on a loaded machine.
constexpr int kSteadyQuietMs = 500;

// The value `read()` gives once it has given the same for `quietMs` in a row
// (read every 50 ms, the event loop running between), for a baseline that a
// socket still closing at the moment of one reading does not set wrong;
// nothing when it has not held still within `timeoutMs`.
//
//     const auto connections = orvtest::steadyValue([pid] { return orvtest::busConnectionsOf(pid); });
//     QVERIFY2(connections, "the bus connections did not hold still");
template <typename Read>
auto steadyValue(Read read, int quietMs = kSteadyQuietMs, int timeoutMs = 20000)
    -> std::optional<std::decay_t<decltype(read())>>
{
    const QDeadlineTimer deadline(timeoutMs);
    auto value = read();
    QDeadlineTimer quiet(quietMs);
    while (!deadline.hasExpired()) {
        QTest::qWait(50);
        auto now = read();
        if (now != value) {
            value = std::move(now);
            quiet = QDeadlineTimer(quietMs);
        } else if (quiet.hasExpired()) {
            return value;
        }
    }
    return std::nullopt;
}

// Everything process `pid` has open, sorted: a file's or folder's path, or
// the kernel's name for what has none (`socket:[N]`, `pipe:[N]`,
// `anon_inode:[eventfd]`; Qt would give these as paths inside the fd
// folder), so that a socket or a pipe left open counts as much as a file.
// Listing the folder of this process opens a descriptor of its own, closed
// again before its target is read: it is left out.
inline QStringList openFilesOf(qint64 pid)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    const QString inside = fds.path() + QLatin1Char('/');
    QStringList targets;
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.startsWith(inside))
            target.remove(0, inside.size());
        if (!target.isEmpty())
            targets << target;
    }
    targets.sort();
    return targets;
}

} // namespace orvtest
