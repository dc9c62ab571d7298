#pragma once

#include <string>

namespace google {
namespace protobuf {
class Message;
} // namespace protobuf
} // namespace google

namespace orv {

// Parses the protobuf text form of `message` (a configuration fixture, a
// stand-in's canned answer). False on any error, a missing required field
// included unless `allowPartial` (a stand-in scripting a broken frame);
// `error`, when given, then says where ("3:7: ...").
bool parseTextForm(const std::string& text, google::protobuf::Message* message, std::string* error = nullptr,
                   bool allowPartial = false);

} // namespace orv
