#include "core/savefile.h"

#include <QSaveFile>

#include <cerrno>

namespace orv {

bool saveFileWhole(const QString& path, const QByteArray& contents, QString* error,
                   QFileDevice::Permissions permissions)
{
    QSaveFile file(path);
    // A write cut short without an error of its own is told as the full
    // disk it most likely is.
    const auto fail = [&] {
        if (error)
            *error = file.error() != QFileDevice::NoError ? file.errorString() : qt_error_string(ENOSPC);
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    if (permissions && !file.setPermissions(permissions))
        return fail();
    // What reached the file counts, not what the calls said.
    const qint64 size = contents.size();
    if (file.write(contents) != size || !file.flush() || file.error() != QFileDevice::NoError || file.size() != size)
        return fail();
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace orv
