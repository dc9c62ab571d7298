#pragma once

#include <QByteArray>
#include <QString>

namespace orv {

// A directory that only this user can enter: ours, a real directory (not a
// symbolic link), without group or other access, and run as root on a way
// that no other user can change. `error` says why not.
bool isPrivateDirectory(const QByteArray& path, QString* error = nullptr);

// Makes `path` with mode 0700 (and the folders on the way that are not
// there), through the programs' own folders' way, or accepts one already
// there when it is private.
bool makePrivateDirectory(const QByteArray& path, QString* error = nullptr);

} // namespace orv
