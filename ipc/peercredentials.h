#pragma once

#include <sys/types.h>

class QLocalSocket;

namespace orv {

// User id of the process at the other end of a connected local socket, from
// the kernel (SO_PEERCRED); false when the socket has no peer.
bool peerUid(const QLocalSocket& socket, uid_t* uid);

// Whom a link may hand the administrator token: the suite's services run as
// root; a private daemon that this program started runs as the user.
bool peerIsRoot(const QLocalSocket& socket);
bool peerIsRootOrSelf(const QLocalSocket& socket);

} // namespace orv
