/*
 * Walks the included paths depth first without recursion, handing out one result per call of
 * next(). Directories being walked lie on a stack of frames, each with its sorted names and a
 * position, while the roots still to come wait in a list. visit() decides what a path is, and
 * enter() reads a directory and pushes its frame. What is passed over silently yields no item, and
 * next() simply goes on.
 */
#include "standin/fcheck/treewalker.h"

#include "standin/fcheck/testthreats.h"

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace orv {

namespace {

QByteArray joined(const QByteArray& dir, const QByteArray& name)
{
    // Without the special case an entry of "/" would become "//etc", which an exclusion of "/etc"
    // does not match.
    return dir == "/" ? QByteArray("/") + name : dir + '/' + name;
}

} // namespace

bool isPseudoFileSystem(long type)
{
    // Where long has 32 bits, a type such as 0xcafe4a11 arrives negative; the cast makes it equal
    // to its constant again.
    switch (static_cast<unsigned long>(type)) {
    case 0x9fa0:     // proc
    case 0x62656572: // sysfs
    case 0x27e0eb:   // cgroup
    case 0x63677270: // cgroup2
    case 0x1cd1:     // devpts
    case 0x64626720: // debugfs
    case 0x74726163: // tracefs
    case 0x73636673: // securityfs
    case 0xcafe4a11: // bpf
    case 0x6165676c: // pstore
    case 0x62656570: // configfs
    case 0x65735543: // fusectl
        return true;
    default:
        return false;
    }
}

TreeWalker::TreeWalker(const QList<QByteArray>& included, const QList<QByteArray>& excluded, bool followSymlinks,
                       const AccessIdentity& who)
    : m_who(who)
    , m_follow(followSymlinks)
{
    // A relative root is kept as given, so that visit() can report it under that name. A relative
    // exclusion is dropped, since walked paths are absolute and could not match it.
    for (const QByteArray& path : included)
        m_roots.append(path.startsWith('/') ? normalized(path) : path);
    for (const QByteArray& path : excluded) {
        if (path.startsWith('/'))
            m_excluded.append(normalized(path));
    }
}

QByteArray TreeWalker::normalized(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

bool TreeWalker::isExcluded(const QByteArray& path) const
{
    for (const QByteArray& excluded : m_excluded) {
        // The slash test keeps "/home" from excluding "/home2". Equality is tested first, so a
        // path that gets as far as at() is longer than the prefix. "/" needs its own test, as the
        // character after it is no slash.
        if (excluded == "/" || path == excluded
            || (path.startsWith(excluded) && path.at(excluded.size()) == '/'))
            return true;
    }
    return false;
}

bool TreeWalker::next(Item* item)
{
    for (;;) {
        if (!m_frames.isEmpty()) {
            Frame& frame = m_frames.last();
            if (frame.index >= frame.names.size()) {
                // A finished directory gives way to its parent, which goes on at its own index.
                m_frames.removeLast();
                continue;
            }
            // The index moves on before visit(), which may push a frame and so leave the reference
            // `frame` invalid. It must not be used after that call.
            const QByteArray path = joined(frame.dir, frame.names.at(frame.index++));
            if (visit(path, false, frame.dev, item) == Outcome::Item)
                return true;
            continue;
        }
        if (m_roots.isEmpty())
            return false;
        const QByteArray root = m_roots.takeFirst();
        if (visit(root, true, 0, item) == Outcome::Item)
            return true;
    }
}

TreeWalker::Outcome TreeWalker::visit(const QByteArray& path, bool isRoot, dev_t parentDev, Item* item)
{
    auto skipped = [&](ov::ScanError error) {
        item->kind = Item::Skipped;
        item->path = path;
        item->error = error;
        return Outcome::Item;
    };
    if (isRoot && !path.startsWith('/'))
        return skipped(ov::SE_PATH_NOT_ABSOLUTE);
    if (isExcluded(path))
        return Outcome::Nothing;

    struct stat st;
    // An entry may vanish between the listing and this call, so a failure is reported for an
    // included path only.
    if (::lstat(path.constData(), &st) != 0)
        return isRoot ? skipped(scanErrorOfErrno(errno)) : Outcome::Nothing;
    const bool isLink = S_ISLNK(st.st_mode);
    if (isLink) {
        if (!isRoot && !m_follow)
            return Outcome::Nothing;
        // Overwrites the link's status with its target's, so the checks below judge the target.
        if (::stat(path.constData(), &st) != 0)
            return isRoot ? skipped(scanErrorOfErrno(errno)) : Outcome::Nothing; // dangling link
    }
    if (S_ISDIR(st.st_mode))
        return enter(path, st, parentDev, isRoot, item);
    if (S_ISREG(st.st_mode)) {
        item->kind = Item::File;
        item->path = path;
        item->throughLink = isRoot && isLink;
        return Outcome::Item;
    }
    return isRoot ? skipped(ov::SE_FILE_NOT_REGULAR) : Outcome::Nothing;
}

TreeWalker::Outcome TreeWalker::enter(const QByteArray& path, const struct stat& st, dev_t parentDev, bool isRoot,
                                      Item* item)
{
    // Device and inode identify a directory whatever path leads to it.
    const QPair<quint64, quint64> key(quint64(st.st_dev), quint64(st.st_ino));
    if (m_visitedDirs.contains(key))
        return Outcome::Nothing; // a link cycle, or an included path inside another
    if (m_passOver && m_passOver(key.first, key.second))
        return Outcome::Nothing;
    // The file system can only change at a root or where the device differs from the parent's, so
    // other directories are spared the call.
    if (isRoot || st.st_dev != parentDev) {
        struct statfs fs;
        if (::statfs(path.constData(), &fs) == 0 && isPseudoFileSystem(long(fs.f_type)))
            return Outcome::Nothing;
    }
    // Recorded before the access checks, so an unreadable directory reached twice is reported
    // once.
    m_visitedDirs.insert(key);

    auto skipped = [&](ov::ScanError error) {
        item->kind = Item::Skipped;
        item->path = path;
        item->error = error;
        return Outcome::Item;
    };
    if (!m_who.mayList(st))
        return skipped(ov::SE_NO_ACCESS);
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return skipped(scanErrorOfErrno(errno));
    Frame frame;
    frame.dir = path;
    frame.dev = st.st_dev;
    // readdir() returns null both at the end and on an error, and only errno tells them apart.
    errno = 0;
    while (const struct dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        frame.names.append(QByteArray(name));
    }
    const int readError = errno;
    ::closedir(dir);
    // Names read before an error are still walked; the error is reported only when there are none.
    if (readError != 0 && frame.names.isEmpty())
        return skipped(scanErrorOfErrno(readError));
    std::sort(frame.names.begin(), frame.names.end());
    m_frames.append(frame);
    return Outcome::Entered;
}

} // namespace orv
