#pragma once

#include "standin/fcheck/accessidentity.h"

#include "error.pb.h"
#include "fcheck_client_ipc.pb.h"

#include <QByteArray>

namespace orv {

// Lists the directory `path` into `answer` (one `direntry` per entry but "."
// and "..", in the order the file system gives them), with `can_read` as the
// permission bits grant it to `who`. On failure nothing is added and the code
// says why: EC_NOT_ABSOLUTE_PATH, EC_NO_SUCH_ENTRY, EC_PERMISSION_DENIED,
// EC_NOT_A_DIRECTORY, or EC_IO_ERROR for anything else.
ov::ErrorCode listDirectory(const QByteArray& path, const AccessIdentity& who, fc::ServerMessage* answer);

} // namespace orv
