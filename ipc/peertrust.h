#pragma once

#include "core/peercredentials.h"

#include <sys/types.h>

class QLocalSocket;

namespace orv {

// Whom a link may hand the administrator token: the suite's services run as
// root; a private daemon that this program started runs as the user.
bool peerIsRoot(const QLocalSocket& socket);
bool peerIsRootOrSelf(const QLocalSocket& socket);

} // namespace orv
