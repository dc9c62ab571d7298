#include "core/peercredentials.h"

#include <QLocalSocket>

#include <sys/socket.h>

namespace orv {

bool peerUid(const QLocalSocket& socket, uid_t* uid)
{
    const qintptr fd = socket.socketDescriptor();
    if (fd < 0 || socket.state() != QLocalSocket::ConnectedState)
        return false;
    struct ucred credentials = {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof credentials)
        return false;
    *uid = credentials.uid;
    return true;
}

} // namespace orv
