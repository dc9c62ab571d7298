#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QVariant>

class QDBusArgument;

namespace orv {

// D-Bus values as JSON, for the records that tests read. Basic values become
// JSON values (integers as numbers), arrays and structures arrays, maps
// objects, object paths and signatures strings. A variant keeps its D-Bus
// type: {"type": "i", "value": 2}, so a test can tell an int32 hint from a
// byte. Byte arrays (pixmaps, image data) are summarised as
// {"size": n, "sha256": "<hex>"}.
//
// A QDBusArgument is read to its end: convert each one once.
QJsonValue dbusToJson(const QVariant& value);
QJsonValue dbusToJson(const QDBusArgument& argument);
QJsonArray dbusToJson(const QVariantList& arguments);

} // namespace orv
