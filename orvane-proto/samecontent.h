#pragma once

namespace google {
namespace protobuf {
class MessageLite;
} // namespace protobuf
} // namespace google

namespace orv {

// Whether two messages of one type hold the same fields, set or not alike,
// with the same values and the same unknown fields: their deterministic
// encodings are compared. Unlike a comparison by reflection it needs no
// descriptors, whose building would otherwise fall on the first message a
// program receives.
bool sameContent(const google::protobuf::MessageLite& a, const google::protobuf::MessageLite& b);

} // namespace orv
