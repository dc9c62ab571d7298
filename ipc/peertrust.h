#pragma once

#include "core/peercredentials.h"

#include <sys/types.h>

class QLocalSocket;
class QString;

namespace orv {

// Whom a link may hand the administrator token: the suite's services run as
// root; a private daemon that this program started runs as the user.
bool peerIsRoot(const QLocalSocket& socket);
bool peerIsRootOrSelf(const QLocalSocket& socket);

// Whether the file system entry `path` itself (not what a symbolic link
// names) is a socket owned by root: what the suite's daemon creates.
bool socketFileOwnedByRoot(const QString& path);

} // namespace orv
