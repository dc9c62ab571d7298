#pragma once

#include "scan_report.pb.h"
#include "standin/fcheck/accessidentity.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QVector>

#include <functional>

#include <sys/types.h>

namespace orv {

// Walks the included paths of a scan one object at a time, so that a scan
// task can interleave walking, scanning and reporting on one thread.
// Directories are read whole and their entries taken in byte order, so a walk
// is repeatable. Symbolic links inside the trees are followed only on request;
// an included path that is a link is always followed: what it names is walked
// or scanned, under the path as it was given. Special files inside a tree,
// excluded paths and the kernel's pseudo file systems are passed over without
// a word; an included path that cannot be scanned is reported.
class TreeWalker
{
public:
    struct Item
    {
        enum Kind { File, Skipped };
        Kind kind = File;
        QByteArray path;
        ov::ScanError error = ov::SE_UNEXPECTED_ERROR; // Skipped only
        // File only: the path is an included link, whose target is scanned.
        bool throughLink = false;
    };

    TreeWalker(const QList<QByteArray>& included, const QList<QByteArray>& excluded, bool followSymlinks,
               const AccessIdentity& who);

    // Directories passed over without a word, known by their device and
    // inode whatever path reaches them (the stand-in's own stores).
    using PassOver = std::function<bool(quint64 dev, quint64 ino)>;
    void setPassOver(PassOver passOver) { m_passOver = std::move(passOver); }

    // The next regular file to scan or object that cannot be scanned; false
    // once every included path has been walked.
    bool next(Item* item);
    bool atEnd() const { return m_roots.isEmpty() && m_frames.isEmpty(); }

    // Path without trailing slashes ("/" stays "/").
    static QByteArray normalized(QByteArray path);

private:
    struct Frame
    {
        QByteArray dir;
        QList<QByteArray> names;
        int index = 0;
        dev_t dev = 0;
    };
    enum class Outcome { Nothing, Item, Entered };

    bool isExcluded(const QByteArray& path) const;
    // Looks at one path; a directory is entered (its frame pushed).
    Outcome visit(const QByteArray& path, bool isRoot, dev_t parentDev, Item* item);
    Outcome enter(const QByteArray& path, const struct stat& st, dev_t parentDev, bool isRoot, Item* item);

    QList<QByteArray> m_roots;
    QList<QByteArray> m_excluded;
    QVector<Frame> m_frames;
    QSet<QPair<quint64, quint64>> m_visitedDirs;
    AccessIdentity m_who;
    bool m_follow = false;
    PassOver m_passOver;
};

// Whether a mounted file system of this statfs type holds no real files (proc,
// sysfs, cgroups and their kin), so that a walk of "/" passes it over.
bool isPseudoFileSystem(long type);

} // namespace orv
