/*
 * Answers who is at the other end of a local socket, or who owns a socket file. The peer checks
 * and the log text all read the user id through peerUid, and a failed lookup counts as no match.
 * tokenMayGo applies whichever check the link supplies.
 */
#include "ipc/peertrust.h"

#include "core/logging.h"

#include <QFile>
#include <QLocalSocket>
#include <QString>

#include <sys/stat.h>

#include <unistd.h>

namespace orv {

bool peerIsRoot(const QLocalSocket& socket)
{
    uid_t uid = 0;
    // The variable starts at 0, which is also root's id, so the result of peerUid has to be tested
    // before the value.
    return peerUid(socket, &uid) && uid == 0;
}

bool peerIsRootOrSelf(const QLocalSocket& socket)
{
    uid_t uid = 0;
    return peerUid(socket, &uid) && (uid == 0 || uid == ::getuid());
}

bool tokenMayGo(const QLocalSocket& socket, const PeerCheck& check, const char* service)
{
    if (socket.state() != QLocalSocket::ConnectedState)
        return false; // not going anywhere; the link's write says so
    // Calling an empty std::function throws, so it is tested before the call.
    if (check && check(socket))
        return true;
    qCWarning(lcIpc).noquote() << service << "peer" << peerUidText(socket)
                               << "is not trusted with the administrator token; request sent without it";
    return false;
}

QString peerUidText(const QLocalSocket& socket)
{
    uid_t uid = 0;
    return peerUid(socket, &uid) ? QString::number(uid) : QStringLiteral("of unknown uid");
}

bool socketFileOwnedByRoot(const QString& path)
{
    if (path.isEmpty())
        return false;
    struct stat info;
    // lstat fills the structure only on success, so its result comes first in the chain.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == 0;
}

} // namespace orv
