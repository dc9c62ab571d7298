#pragma once

#include <string>

namespace google {
namespace protobuf {
class FieldDescriptor;
class Message;
} // namespace protobuf
} // namespace google

namespace orv {

// Whether a field holds a secret that must never reach a log: a field marked
// with the secret hint, one of the configurations' unmarked secrets (the
// update proxy's password, the mail daemon's sandbox key), an envelope's
// token, or a password or key by its name.
bool isSecretField(const google::protobuf::FieldDescriptor* field);

// Whether any secret field is set anywhere in `message` (extensions
// included): such a message goes only to a peer trusted with secrets.
bool carriesSecret(const google::protobuf::Message& message);

// The protobuf text form of `message` with the value of every secret field
// replaced by "***". Unknown fields are left out, since nothing tells whether
// they hold a secret. Every debug dump of a message goes through this.
std::string redactedText(const google::protobuf::Message& message);

// The same on a single line, for log lines.
std::string redactedShortText(const google::protobuf::Message& message);

} // namespace orv
