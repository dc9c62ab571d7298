#pragma once

#include "error.pb.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

namespace orv {

// The one directory tree in which the file-check stand-in changes files:
// curing, quarantining, deleting and restoring work on files inside it and
// fail with EC_PERMISSION_DENIED ("outside the sandbox") everywhere else, so
// that a stand-in started on a developer's machine never touches real files.
// Without a root nothing is changed at all. Symbolic links are never acted
// upon: a path is inside when its directory, resolved, lies under the
// resolved root and its last component is no link.
class Sandbox
{
public:
    explicit Sandbox(const QString& root = {});

    bool isSet() const { return !m_root.isEmpty(); }
    QByteArray root() const { return m_root; }

    // EC_OK when `path` names an existing regular file inside the root.
    ov::ErrorCode checkFile(const QByteArray& path, QString* why, struct stat* st = nullptr) const;
    // EC_OK when `path` could be created inside the root and does not exist.
    ov::ErrorCode checkTarget(const QByteArray& path, QString* why) const;

    ov::ErrorCode removeFile(const QByteArray& path, QString* why) const;
    // Rewrites the file without its test-threat marker lines.
    ov::ErrorCode cureFile(const QByteArray& path, QString* why) const;
    // Moves a file out of the sandbox into `storedPath` (the stand-in's own
    // quarantine storage, not subject to the root).
    ov::ErrorCode moveOut(const QByteArray& path, const QByteArray& storedPath, QString* why) const;
    // Moves `storedPath` to `target`, which must be free and inside the root;
    // an existing target is refused, never replaced.
    ov::ErrorCode moveIn(const QByteArray& storedPath, const QByteArray& target, mode_t mode, QString* why) const;

private:
    bool inside(const QByteArray& path, QString* why) const;

    QByteArray m_root; // resolved
};

// The error code of a failed system call on a file.
ov::ErrorCode fileErrorCode(int error);

} // namespace orv
