#pragma once

#include "core/peercredentials.h"

#include <functional>

#include <sys/types.h>

class QLocalSocket;
class QString;

namespace orv {

// Whether the process at the other end of a link may be handed the
// administrator token (or another secret).
using PeerCheck = std::function<bool(const QLocalSocket& socket)>;

// Whom a link may hand the administrator token: the suite's services run as
// root; a private daemon that this program started runs as the user.
bool peerIsRoot(const QLocalSocket& socket);
bool peerIsRootOrSelf(const QLocalSocket& socket);

// The one rule of every link for a request that takes the held token: it
// goes along only while the socket is connected and its peer passes `check`
// (an empty check passes nobody). A peer that fails is named in the log,
// with `service`, the daemon's name in log lines, and the request goes
// without the token; the daemon then refuses what needs it.
bool tokenMayGo(const QLocalSocket& socket, const PeerCheck& check, const char* service);

// The peer's user id for a log line, or "of unknown uid".
QString peerUidText(const QLocalSocket& socket);

// Whether the file system entry `path` itself (not what a symbolic link
// names) is a socket owned by root: what the suite's daemon creates.
bool socketFileOwnedByRoot(const QString& path);

} // namespace orv
