// Parses arbitrary bytes as a central-protection connection file, checks
// what the parser promises, and writes the result back as a file that must
// parse to the same connection.
#include "auth/connectionfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Parses the input once, checks which fields may be set and what they may contain, then writes the
// set fields back as key=value lines and parses those. Both readings must agree on acceptance and
// serialize to the same bytes. A broken promise ends in abort, which the fuzzer reports as a
// crash.
void expect(bool condition)
{
    if (!condition)
        std::abort();
}

bool clean(const std::string& value)
{
    // A newline inside a value would split it when written back: "a\nid=b" would read as two
    // lines. The search goes by the string's length, so a NUL in the middle is found too.
    return value.find('\0') == std::string::npos && value.find('\n') == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
        return 0;
    const QByteArray file(reinterpret_cast<const char*>(data), int(size));
    ov::CXConnection connection;
    const bool accepted = orv::parseConnectionFile(file, &connection);
    // Checked in both directions: a file with only a login must be refused, and a refused file
    // must leave server and certificate unset.
    expect(accepted == (connection.has_server() || connection.has_certificate()));
    // Fields the file format does not have stay unset.
    expect(!connection.has_compress() && !connection.has_encrypt() && !connection.has_newbie()
           && !connection.has_wrong_public_key() && !connection.has_without_public_key());
    for (const std::string* value : {&connection.server(), &connection.login(), &connection.password(),
                                     &connection.group_id(), &connection.rate_id()})
        expect(clean(*value));
    expect(connection.certificate().find('\0') == std::string::npos);

    QByteArray again;
    const auto line = [&again](const char* key, const std::string& value) {
        again += key;
        again += '=';
        again += QByteArray::fromStdString(value);
        again += '\n';
    };
    if (connection.has_server())
        line("server", connection.server());
    // The decoded certificate may hold newlines, so it goes back as Base64, which Qt writes
    // without line breaks: "a\nb" becomes "YQpi".
    if (connection.has_certificate())
        line("certificate", QByteArray::fromStdString(connection.certificate()).toBase64().toStdString());
    if (connection.has_login())
        line("id", connection.login());
    if (connection.has_password())
        line("password", connection.password());
    if (connection.has_group_id())
        line("gid", connection.group_id());
    if (connection.has_rate_id())
        line("rateid", connection.rate_id());
    ov::CXConnection reread;
    expect(orv::parseConnectionFile(again, &reread) == accepted);
    // Also compared after a refusal, so fields read from a refused file must survive the round
    // trip as well.
    expect(reread.SerializePartialAsString() == connection.SerializePartialAsString());
    return 0;
}
