/*
 * Parses protobuf text into a message and returns the first problem as a string, with its place
 * when it has one. The collector is attached before parsing, so the library reports there instead
 * of to its log.
 */
#include "orvane-proto/textform.h"

#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

namespace pb = google::protobuf;

namespace orv {

namespace {

// Keeps the first problem instead of logging it.
class FirstError : public pb::io::ErrorCollector
{
public:
    void AddError(int line, pb::io::ColumnNumber column, const std::string& message) override
    {
        // Later errors are often only consequences of the first.
        if (!text.empty())
            return;
        // Problems of the whole message (missing required fields) have no place.
        text = line < 0 ? message : std::to_string(line + 1) + ":" + std::to_string(column + 1) + ": " + message;
    }
    void AddWarning(int, pb::io::ColumnNumber, const std::string&) override {}

    std::string text;
};

} // namespace

bool parseTextForm(const std::string& text, pb::Message* message, std::string* error, bool allowPartial)
{
    FirstError collector;
    pb::TextFormat::Parser parser;
    parser.RecordErrorsTo(&collector);
    parser.AllowPartialMessage(allowPartial);
    const bool ok = parser.ParseFromString(text, message);
    // `error` is left untouched on success; the fallback text keeps it from being empty on
    // failure.
    if (!ok && error)
        *error = collector.text.empty() ? std::string("does not parse") : collector.text;
    return ok;
}

} // namespace orv
