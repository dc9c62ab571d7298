#pragma once

// The protocol trace lines that every link writes: one short line per message
// on "IPC", the same line with the message's redacted one-line text form on
// "DEBUG_IPC". Nothing is composed unless the category's debug output is on.

namespace google {
namespace protobuf {
class EnumDescriptor;
class Message;
} // namespace protobuf
} // namespace google

namespace orv {

// The enum of a protocol's tags, as its generated `..._descriptor` function:
// asked only for a line that is written, since the first call builds the
// descriptors of the whole schema file, a cost every start-up would pay.
using TagNames = const google::protobuf::EnumDescriptor* (*)();

enum class Dump {
    None,    // no line at all
    TagOnly, // both categories get the short line
    Full,    // "DEBUG_IPC" also gets the message's text form
};

// "<tag> -> <peer>", e.g. `"SUBSCRIBE_TO_CONFIG" -> ConfigD`.
void traceRequest(TagNames tags, int tag, const char* toPeer, const google::protobuf::Message& message,
                  Dump dump);
// "<peer> -> <tag>", e.g. `FileCheck -> "SCAN_INFO_NOTIFICATION"`.
void traceAnswer(TagNames tags, int tag, const char* fromPeer, const google::protobuf::Message& message,
                 Dump dump);
// "<peer> -> UNKNOWN MESSAGE (<number>)" on both categories.
void traceUnknown(const char* peer, int tag);

} // namespace orv
