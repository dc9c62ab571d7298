#pragma once

#include <QByteArray>
#include <QString>

namespace orv {

// A directory that only this user can enter: ours, a real directory (not a
// symbolic link), without group or other access. `error` says why not.
bool isPrivateDirectory(const QByteArray& path, QString* error = nullptr);

// Makes `path` with mode 0700, or accepts one already there when it is
// private. Its parent must exist.
bool makePrivateDirectory(const QByteArray& path, QString* error = nullptr);

} // namespace orv
