#pragma once

namespace google {
namespace protobuf {
class Message;
} // namespace protobuf
} // namespace google

namespace orv {

// Whether two messages of one type hold the same content, as protobuf's
// MessageDifferencer::Equals with its default settings tells: the same fields
// set, a default set unlike one left unset, repeated fields element by element
// in order, unknown fields included (in any order of their numbers).
//
// Equal deterministic encodings count as equal without asking it, and an
// empty message differs from any other without asking it: so the usual
// cases (the first arrival into an empty copy, the same content again)
// build no descriptors, which would otherwise fall on the programs' start.
// The one place where this differs from the differencer: a message holding
// a NaN equals a copy of itself, where the differencer would call every
// arrival of it a change.
bool sameContent(const google::protobuf::Message& a, const google::protobuf::Message& b);

} // namespace orv
