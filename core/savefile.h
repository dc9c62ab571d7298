#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace orv {

// Writes `contents` to `path` whole or not at all: written beside the file
// and renamed over it only when every byte reached the disk. Qt 5's
// QSaveFile takes a write that a full disk or the file-size limit cut short
// for a success and renames the cut file over the good one, so each write's
// count is checked and the file flushed and measured before the commit. On
// failure the old file stays as it was, nothing is left beside it, and
// `error` (when given) holds the reason. `permissions`, when not empty, are
// the new file's; else it keeps the old file's (a new file gets the umask's).
bool saveFileWhole(const QString& path, const QByteArray& contents, QString* error = nullptr,
                   QFileDevice::Permissions permissions = {});

} // namespace orv
