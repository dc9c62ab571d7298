/*
 * Carries failures between three forms: exceptions, boost.system error codes and ErrorCode values.
 * An exception is first reduced to an error code, which keeps its category, and that code is then
 * mapped to an ErrorCode, so both conversions share one table. The texts of listed values come
 * from cf_proto_enum_cast, while cf_what works on the exception's own text.
 */
#include "core/framework/cf_proto_error.h"

#include "core/framework/cf_proto_enum_cast.h"

#include <boost/xpressive/xpressive.hpp>

#include <new>
#include <typeinfo>

namespace ov {

const char* cf_proto_error_impl_t::name() const noexcept
{
    return "ov.Error";
}

std::string cf_proto_error_impl_t::message(int value) const
{
    if (const auto* desc = ErrorCode_descriptor()->FindValueByNumber(value))
        return cf_proto_enum_cast(desc);
    return "ov.Error " + std::to_string(value);
}

boost::system::error_code make_error_code(ErrorCode code)
{
    return boost::system::error_code(int(code), cf_proto_error_category());
}

} // namespace ov

const boost::system::error_category& cf_proto_error_category()
{
    // Boost tells categories apart by identity, so the codes made here and the test in
    // cf_proto_error_code must refer to this one object.
    static const ov::cf_proto_error_impl_t category;
    return category;
}

cf_proto_exception_t::cf_proto_exception_t(ov::ErrorCode code, const std::string& text)
    : std::runtime_error(text), m_code(code)
{
}

cf_proto_exception_t::~cf_proto_exception_t() = default;

ov::ErrorCode cf_proto_error_code(const boost::system::error_code& code)
{
    // A number in this category that ErrorCode does not list matches no row below either and ends
    // as EC_UNEXPECTED_ERROR.
    if (code.category() == cf_proto_error_category() && ov::ErrorCode_IsValid(code.value()))
        return ov::ErrorCode(code.value());

    using boost::system::errc::errc_t;
    namespace errc = boost::system::errc;
    static const struct
    {
        errc_t condition;
        ov::ErrorCode result;
    } table[] = {
        {errc::success, ov::EC_OK},
        {errc::permission_denied, ov::EC_PERMISSION_DENIED},
        {errc::operation_not_permitted, ov::EC_PERMISSION_DENIED},
        {errc::no_such_file_or_directory, ov::EC_NO_SUCH_ENTRY},
        {errc::not_a_directory, ov::EC_NOT_A_DIRECTORY},
        {errc::read_only_file_system, ov::EC_READ_ONLY_FS},
        {errc::invalid_argument, ov::EC_INVALID_ARGUMENT},
        {errc::file_exists, ov::EC_FILE_EXISTS},
        {errc::address_in_use, ov::EC_NAME_ALREADY_IN_USE},
        {errc::cross_device_link, ov::EC_CROSS_DEVICE_LINK},
        {errc::not_enough_memory, ov::EC_NO_MEMORY},
    };
    for (const auto& row : table) {
        // Compared as a condition, so the code's category translates its own number first: EACCES
        // from cf_errno_code equals permission_denied and gives EC_PERMISSION_DENIED.
        if (code == errc::make_error_condition(row.condition))
            return row.result;
    }
    return ov::EC_UNEXPECTED_ERROR;
}

boost::system::error_code cf_error_code(const std::exception& e) noexcept
{
    if (const auto* se = dynamic_cast<const boost::system::system_error*>(&e))
        return se->code();
    if (const auto* pe = dynamic_cast<const cf_proto_exception_t*>(&e))
        return ov::make_error_code(pe->code());
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return ov::make_error_code(ov::EC_NO_MEMORY);
    return ov::make_error_code(ov::EC_UNEXPECTED_ERROR);
}

ov::ErrorCode cf_proto_error_code(const std::exception& e) noexcept
{
    return cf_proto_error_code(cf_error_code(e));
}

namespace {

const char kDirIteratorPrefix[] = "boost::filesystem::directory_iterator::";
const char kConstruct[] = "construct:";

const char* fallbackWhat(const std::exception& e) noexcept
{
    // The exact type is tested: a class derived from bad_alloc keeps its own text.
    if (typeid(e) == typeid(std::bad_alloc))
        return "Not enough memory";
    return e.what();
}

} // namespace

const char* cf_what(const std::exception& e) noexcept
{
    const char* text = e.what();
    // The regex and the strings may throw, which would end the program in a noexcept function; the
    // handler falls back to the unshortened text.
    try {
        using namespace boost::xpressive;
        // "boost::" followed by the longest run of "word::" groups.
        static const cregex prefix = as_xpr("boost::") >> *(+_w >> "::");
        cmatch match;
        // match_continuous ties the match to the start of the text; a "boost::" further in does
        // not count.
        if (!regex_search(text, match, prefix, regex_constants::match_continuous))
            return fallbackWhat(e);
        const std::size_t length = std::size_t(match.length(0));
        const char* rest = text + length;
        if (*rest == '\0')
            return text; // only a prefix: nothing readable would remain
        if (match.str(0) == kDirIteratorPrefix
            && std::char_traits<char>::compare(rest, kConstruct, sizeof(kConstruct) - 1) == 0) {
            // "boost::filesystem::directory_iterator::construct: denied" becomes "opendir:
            // denied". The pointer holds until this thread's next such rewrite; the other results
            // belong to the exception or are literals.
            thread_local std::string buffer;
            buffer = std::string("opendir:") + (rest + sizeof(kConstruct) - 1);
            return buffer.c_str();
        }
        return rest;
    } catch (...) {
        return fallbackWhat(e);
    }
}
