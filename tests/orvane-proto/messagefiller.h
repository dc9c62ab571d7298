#pragma once

#include "schematest.h"

#include <google/protobuf/message.h>

#include <QString>

#include <memory>

namespace orvtest {

// Sets every field of `message` through reflection, nested messages and the
// registered extensions of extendable messages included, with values that
// stress the encoding: negative and above-32-bit integers, doubles that are
// not exact in decimal, bytes that are not UTF-8, the last declared value of
// each enumeration. Optional nested messages stop at `depth` levels.
void fillMessage(google::protobuf::Message* message, int depth = 4);

// A message of the full type name `type` from its text form; required fields
// may be missing. Null when the type is unknown or the text does not parse.
std::unique_ptr<google::protobuf::Message> fromText(const QString& type, const QString& text);

} // namespace orvtest
