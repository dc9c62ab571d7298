#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace orv {

// Writes `contents` to `path` whole or not at all: written to a new file
// beside it and renamed over the name only when every byte reached the disk.
// The name itself is replaced, never written through: a symbolic link there
// gives way to the new file and what it named stays as it was. A save that
// succeeds is on the disk, its name in the folder included. On failure
// `error` (when given) holds the reason, nothing is left beside the file,
// and the old file stays as it was, except when the folder could not be
// synced after the rename (said in the log): the new content may be in
// place then. `permissions`, when not empty, are the new file's (and it has
// no access list); else a file that replaces this user's own file keeps
// its mode and its POSIX access list, entry for entry; one that replaces
// another user's file gets that file's mode, and its list when it has one,
// limited as open(2) limits a mode by the umask, also in a folder with a
// default list (never looser than the old one; the named entries and the
// mask no wider than what others get). A file that had no list ends
// without one, also in a folder with a default list. A file that replaces
// another gets that file's group where this user may give it (a member of
// the group, or root); where not, its group (this user's) gets no rights,
// so that no group gains access it did not have. A new file gets
// what the folder gives any new file (the umask, or its default list). Until
// it has that access, just before it takes the name, the new file is open
// to nobody but this user, also in a folder whose default list grants
// others more; and while it gets it, no step gives anyone more than the
// finished file gives: a file with a list gets no group bits before the
// list stands (they are its mask, which without the list would be the
// owning group's own).
// An existing file that this user may not write, or a directory, is refused.
bool saveFileWhole(const QString& path, const QByteArray& contents, QString* error = nullptr,
                   QFileDevice::Permissions permissions = {});
// The same at a path given as the file system's bytes, which QString would
// not keep when they are not valid in the locale's encoding.
bool saveFileWhole(const QByteArray& path, const QByteArray& contents, QString* error = nullptr,
                   QFileDevice::Permissions permissions = {});

// A file that the user chose to write (an export): as saveFileWhole, but a
// symbolic link at the chosen name is refused and left alone. In a folder
// that others can write, another user's link there would otherwise turn
// the export into the loss of the file it names, once the user agreed to
// replace "it".
bool saveChosenFile(const QString& path, const QByteArray& contents, QString* error = nullptr);

} // namespace orv
