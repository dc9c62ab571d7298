/*
 * Prints protobuf messages as text with secret values masked. isSecretField() decides by the
 * field's descriptor; registerSecrets() walks the message and gives the text printer a masking
 * value printer for the secret fields it finds, which print() has to do before it prints.
 * carriesSecret() makes the same walk but only answers yes or no.
 */
#include "orvane-proto/redact.h"

#include "annotation.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include <array>
#include <memory>
#include <string_view>

namespace pb = google::protobuf;

namespace orv {

namespace {

// The quotes belong to the mask, so a masked value still reads like a string in the text format.
constexpr std::string_view kMask = "\"***\"";

bool endsWith(std::string_view text, std::string_view suffix)
{
    // The size test comes first: with a text shorter than the suffix the subtraction would wrap
    // around and substr() would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Prints every value of one field as the mask; a message-typed secret is
// printed as a masked scalar instead of its content.
class MaskingValuePrinter : public pb::TextFormat::FastFieldValuePrinter
{
public:
    void PrintBool(bool, pb::TextFormat::BaseTextGenerator* g) const override { mask(g); }
    void PrintInt32(int32_t, pb::TextFormat::BaseTextGenerator* g) const override { mask(g); }
    void PrintUInt32(uint32_t, pb::TextFormat::BaseTextGenerator* g) const override { mask(g); }
    void PrintInt64(int64_t, pb::TextFormat::BaseTextGenerator* g) const override { mask(g); }
    void PrintUInt64(uint64_t, pb::TextFormat::BaseTextGenerator* g) const override { mask(g); }
    void PrintFloat(float, pb::TextFormat::BaseTextGenerator* g) const override { mask(g); }
    void PrintDouble(double, pb::TextFormat::BaseTextGenerator* g) const override { mask(g); }
    void PrintString(const std::string&, pb::TextFormat::BaseTextGenerator* g) const override { mask(g); }
    void PrintBytes(const std::string&, pb::TextFormat::BaseTextGenerator* g) const override { mask(g); }
    void PrintEnum(int32_t, const std::string&, pb::TextFormat::BaseTextGenerator* g) const override { mask(g); }

    void PrintMessageStart(const pb::Message&, int, int, bool, pb::TextFormat::BaseTextGenerator* g) const override
    {
        // The printer writes the colon itself for scalars but leaves it to this call for messages.
        g->PrintLiteral(": ");
        mask(g);
    }
    bool PrintMessageContent(const pb::Message&, int, int, bool, pb::TextFormat::BaseTextGenerator*) const override
    {
        // True tells the printer that the content is done, so it doesn't descend into the
        // message's fields.
        return true;
    }
    void PrintMessageEnd(const pb::Message&, int, int, bool singleLine, pb::TextFormat::BaseTextGenerator* g) const override
    {
        // Stands in for the closing brace and ends the field with the separator that fits the
        // mode.
        if (singleLine)
            g->PrintLiteral(" ");
        else
            g->PrintLiteral("\n");
    }

private:
    static void mask(pb::TextFormat::BaseTextGenerator* g) { g->Print(kMask.data(), kMask.size()); }
};

// Registers the masking printer for every secret field present in the tree.
void registerSecrets(const pb::Message& message, pb::TextFormat::Printer& printer)
{
    const pb::Reflection* reflection = message.GetReflection();
    std::vector<const pb::FieldDescriptor*> fields;
    // Lists only fields that are set, so the walk follows the data and ends even where a message
    // type contains itself.
    reflection->ListFields(message, &fields);
    for (const pb::FieldDescriptor* field : fields) {
        if (isSecretField(field)) {
            auto masking = std::make_unique<MaskingValuePrinter>();
            // Registration is per field descriptor and fails the second time: if three elements of
            // a repeated message hold a password, the first registers and the other two printers
            // are freed by the unique_ptr.
            if (printer.RegisterFieldValuePrinter(field, masking.get()))
                masking.release(); // the printer owns it now
            // The content of a secret message isn't printed, so nothing inside it needs a printer.
            continue;
        }
        if (field->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE)
            continue;
        if (field->is_repeated()) {
            const int count = reflection->FieldSize(message, field);
            for (int i = 0; i < count; ++i)
                registerSecrets(reflection->GetRepeatedMessage(message, field, i), printer);
        } else {
            registerSecrets(reflection->GetMessage(message, field), printer);
        }
    }
}

std::string print(const pb::Message& message, bool singleLine)
{
    pb::TextFormat::Printer printer;
    printer.SetSingleLineMode(singleLine);
    // Unknown fields have no descriptor for isSecretField() to judge, so they are left out.
    printer.SetHideUnknownFields(true);
    printer.SetUseUtf8StringEscaping(true);
    registerSecrets(message, printer);
    std::string text;
    printer.PrintToString(message, &text);
    // In single-line mode each field ends in a space; the last one is dropped.
    if (singleLine && !text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

bool isSecretField(const pb::FieldDescriptor* field)
{
    if (!field)
        return false;
    if (field->options().GetExtension(ov::hint) == ov::HINT_SECRET)
        return true;
    // Secrets of the configurations that the schemas leave unmarked.
    static constexpr std::array<std::string_view, 2> unmarked{"ov.Proxy.password", "ov.MailDConfig.tessal_api_key"};
    // Compared by full name and ahead of the type test below, so these count whatever their type.
    for (std::string_view name : unmarked) {
        if (field->full_name() == name)
            return true;
    }
    // From here on the name decides, for strings and bytes only: a number called token is not
    // taken for a secret.
    if (field->type() != pb::FieldDescriptor::TYPE_STRING && field->type() != pb::FieldDescriptor::TYPE_BYTES)
        return false;
    // By name, so that a secret of a schema that lacks the hint stays out of
    // the logs as well: envelope tokens, passwords and keys.
    const std::string_view name = field->name();
    static constexpr std::array<std::string_view, 5> exact{"token", "password", "secret_key", "passphrase", "api_key"};
    for (std::string_view candidate : exact) {
        if (name == candidate)
            return true;
    }
    static constexpr std::array<std::string_view, 4> suffixes{"_token", "_password", "_secret", "_api_key"};
    // auth_token matches, token_count does not; a plain token lacks the underscore and is caught
    // by the exact list above.
    for (std::string_view suffix : suffixes) {
        if (endsWith(name, suffix))
            return true;
    }
    return false;
}

bool carriesSecret(const pb::Message& message)
{
    const pb::Reflection* reflection = message.GetReflection();
    std::vector<const pb::FieldDescriptor*> fields;
    // A secret field that isn't set is not listed and so doesn't count.
    reflection->ListFields(message, &fields);
    for (const pb::FieldDescriptor* field : fields) {
        if (isSecretField(field))
            return true;
        if (field->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE)
            continue;
        if (field->is_repeated()) {
            const int count = reflection->FieldSize(message, field);
            for (int i = 0; i < count; ++i) {
                if (carriesSecret(reflection->GetRepeatedMessage(message, field, i)))
                    return true;
            }
        } else if (carriesSecret(reflection->GetMessage(message, field))) {
            return true;
        }
    }
    return false;
}

std::string redactedText(const pb::Message& message)
{
    return print(message, false);
}

std::string redactedShortText(const pb::Message& message)
{
    return print(message, true);
}

} // namespace orv
