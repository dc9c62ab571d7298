#pragma once

// The suite's framework helpers: see core/framework/CMakeLists.txt for why
// they are written in their own style.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/generated_enum_reflection.h>

#include <string>

// The text of an enumeration value: its `lex` option when present, else its name.
std::string cf_proto_enum_cast(const google::protobuf::EnumValueDescriptor* value);

// The text of a value of a generated enumeration; the decimal number when the
// enumeration lists no such value.
template <typename Enum>
std::string cf_proto_enum_text(Enum value)
{
    const google::protobuf::EnumDescriptor* desc = google::protobuf::GetEnumDescriptor<Enum>();
    if (const auto* v = desc->FindValueByNumber(int(value)))
        return cf_proto_enum_cast(v);
    return std::to_string(int(value));
}

// First value (declaration order) whose text equals `text` regardless of case.
const google::protobuf::EnumValueDescriptor* cf_proto_enum_find(
    const google::protobuf::EnumDescriptor* desc, const std::string& text);
