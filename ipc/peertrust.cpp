#include "ipc/peertrust.h"

#include <QFile>
#include <QLocalSocket>
#include <QString>

#include <sys/stat.h>

#include <unistd.h>

namespace orv {

bool peerIsRoot(const QLocalSocket& socket)
{
    uid_t uid = 0;
    return peerUid(socket, &uid) && uid == 0;
}

bool peerIsRootOrSelf(const QLocalSocket& socket)
{
    uid_t uid = 0;
    return peerUid(socket, &uid) && (uid == 0 || uid == ::getuid());
}

bool socketFileOwnedByRoot(const QString& path)
{
    if (path.isEmpty())
        return false;
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == 0;
}

} // namespace orv
