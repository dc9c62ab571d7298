#pragma once

#include "cxconnection.pb.h"

#include <QByteArray>
#include <QString>

namespace orv {

// The largest central-protection connection file that is read.
constexpr qint64 kMaxConnectionFileSize = 1024 * 1024;

// Parses a central-protection connection file: lines of key=value, split at
// line feeds, nothing trimmed (a carriage return stays in the value), keys
// compared exactly. "server", "id" (the station ID), "password", "gid",
// "rateid" set their fields as text, "certificate" is base64; every value
// ends at its first zero byte, a later line replaces an earlier one, other
// keys and lines without "=" are skipped. `connection` is cleared first.
// True when a server or a certificate was found.
bool parseConnectionFile(const QByteArray& data, ov::CXConnection* connection);

// Reads the regular file `path` (at most kMaxConnectionFileSize bytes) and
// parses it. False, with the user's text in `error`, when it cannot be read,
// is larger or holds neither server nor certificate.
bool readConnectionFile(const QString& path, ov::CXConnection* connection, QString* error = nullptr);

} // namespace orv
