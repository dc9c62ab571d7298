#pragma once

#include <sys/types.h>

class QLocalSocket;

namespace orv {

// User id of the process at the other end of a connected local socket, from
// the kernel (SO_PEERCRED): the user it ran as when it connected or, seen from
// a client, when the server started to listen. False when the socket has no peer.
bool peerUid(const QLocalSocket& socket, uid_t* uid);

} // namespace orv
