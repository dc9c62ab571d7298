#pragma once

#include <optional>

#include <sys/types.h>

class QLocalSocket;

namespace orv {

// Who is at the other end of a connected local socket, from the kernel
// (SO_PEERCRED), the one place that asks: the process and the user and group
// it ran as when it connected or, seen from a client, when the server started
// to listen.
struct PeerCredentials
{
    pid_t pid = 0;
    uid_t uid = 0;
    gid_t gid = 0;
};

// Nothing when the socket is not connected or the kernel does not tell.
std::optional<PeerCredentials> peerCredentials(const QLocalSocket& socket);

// The user id alone; false when it is not known.
bool peerUid(const QLocalSocket& socket, uid_t* uid);

} // namespace orv
