/*
 * Turns protobuf enumeration values into text and text back into values, the lex option taking
 * precedence over the declared name in both directions.
 */
#include "core/framework/cf_proto_enum_cast.h"

#include "annotation.pb.h"

#include <algorithm>
#include <cctype>
#include <locale>

std::string cf_proto_enum_cast(const google::protobuf::EnumValueDescriptor* value)
{
    const auto& options = value->options();
    // A lex that is present but empty is returned as it is; matchText falls back to the name
    // there.
    if (options.HasExtension(ov::lex))
        return options.GetExtension(ov::lex);
    return value->name();
}

namespace {

// Text used for matching: a non-empty lex, else the name.
std::string matchText(const google::protobuf::EnumValueDescriptor* value)
{
    const auto& options = value->options();
    if (options.HasExtension(ov::lex) && !options.GetExtension(ov::lex).empty())
        return options.GetExtension(ov::lex);
    return value->name();
}

} // namespace

const google::protobuf::EnumValueDescriptor* cf_proto_enum_find(
    const google::protobuf::EnumDescriptor* desc, const std::string& text)
{
    const std::locale locale;
    const auto upper = [&locale](char c) { return std::toupper(c, locale); };
    for (int i = 0; i < desc->value_count(); ++i) {
        const auto* value = desc->value(i);
        const std::string candidate = matchText(value);
        // The sizes are compared first because std::equal takes its length from candidate alone
        // and would read past the end of a shorter text.
        if (candidate.size() == text.size()
            && std::equal(candidate.begin(), candidate.end(), text.begin(),
                          [&upper](char a, char b) { return upper(a) == upper(b); }))
            return value;
    }
    return nullptr;
}
