/*
 * Decides whether a directory belongs to this user alone, and creates one when needed. Creation
 * ends in the same check as a plain query, so a new folder and one found in place meet the same
 * conditions.
 */
#include "core/privatedirectory.h"

#include "core/settingsplace.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool isPrivateDirectory(const QByteArray& path, QString* error)
{
    // Run as root, also the way to it: no other user may change it.
    const SettingsPlace place = examineOwnFolder(path);
    if (place.why)
        return fail(error, place.cause(true));
    struct stat st;
    // lstat does not follow a link in the last component, so the link test below can see it.
    if (::lstat(path.constData(), &st) != 0)
        return fail(error, QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISLNK(st.st_mode))
        return fail(error, QStringLiteral("is a symbolic link"));
    if (!S_ISDIR(st.st_mode))
        return fail(error, QStringLiteral("is not a directory"));
    if (st.st_uid != ::getuid())
        return fail(error, QStringLiteral("belongs to uid %1").arg(st.st_uid));
    // A single group or other bit is enough to refuse: 0700 passes, 0710 is reported as mode 0710.
    if (st.st_mode & (S_IRWXG | S_IRWXO))
        return fail(error, QStringLiteral("is open to group or others (mode %1)").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0')));
    return true;
}

bool makePrivateDirectory(const QByteArray& path, QString* error)
{
    SettingsPlace refused;
    const int made = openOwnFolder(path, 0700, &refused);
    if (made < 0 && refused.why)
        return fail(error, refused.cause(true));
    // ELOOP and ENOTDIR go on to the final check, which can name what stands at the path.
    if (made < 0 && errno != ELOOP && errno != ENOTDIR)
        return fail(error, QString::fromLocal8Bit(std::strerror(errno)));
    if (made >= 0)
        ::close(made);
    // Someone may have put something there first.
    return isPrivateDirectory(path, error);
}

} // namespace orv
