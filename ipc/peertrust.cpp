#include "ipc/peertrust.h"

#include <QLocalSocket>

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

} // namespace orv
