#include "core/privatedirectory.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

bool isPrivateDirectory(const QByteArray& path, QString* problem)
{
    struct stat st;
    if (::lstat(path.constData(), &st) != 0) {
        *problem = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        *problem = QStringLiteral("is a symbolic link");
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        *problem = QStringLiteral("is not a directory");
        return false;
    }
    if (st.st_uid != ::getuid()) {
        *problem = QStringLiteral("belongs to uid %1").arg(st.st_uid);
        return false;
    }
    if (st.st_mode & (S_IRWXG | S_IRWXO)) {
        *problem = QStringLiteral("is open to group or others (mode %1)").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
        return false;
    }
    return true;
}

bool makePrivateDirectory(const QByteArray& path, QString* problem)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        *problem = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Someone may have put something there first.
    return isPrivateDirectory(path, problem);
}

} // namespace orv
