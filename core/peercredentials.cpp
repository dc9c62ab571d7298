/*
 * Asks the kernel for the identity of a connected local socket's peer, and offers a shortcut that
 * reduces the answer to the user id.
 */
#include "core/peercredentials.h"

#include <QLocalSocket>

#include <sys/socket.h>

namespace orv {

std::optional<PeerCredentials> peerCredentials(const QLocalSocket& socket)
{
    const qintptr fd = socket.socketDescriptor();
    if (fd < 0 || socket.state() != QLocalSocket::ConnectedState)
        return std::nullopt;
    struct ucred credentials = {};
    socklen_t length = sizeof credentials;
    // The kernel writes back the size it filled in; a shorter answer counts as none.
    if (::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof credentials)
        return std::nullopt;
    return PeerCredentials{credentials.pid, credentials.uid, credentials.gid};
}

bool peerUid(const QLocalSocket& socket, uid_t* uid)
{
    const std::optional<PeerCredentials> peer = peerCredentials(socket);
    // On failure the caller's variable keeps its old value.
    if (peer)
        *uid = peer->uid;
    return bool(peer);
}

} // namespace orv
