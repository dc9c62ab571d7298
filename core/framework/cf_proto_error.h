#pragma once

// The suite's framework helpers: see core/framework/CMakeLists.txt for why
// they are written in their own style (snake_case, boost.system error codes,
// exceptions that carry a code).

#include "error.pb.h"

#include <boost/system/error_code.hpp>
#include <boost/system/system_error.hpp>

#include <exception>
#include <stdexcept>
#include <string>

namespace ov {

// The boost.system category of ErrorCode values, named "ov.Error".
class cf_proto_error_impl_t : public boost::system::error_category
{
public:
    const char* name() const noexcept override;
    std::string message(int value) const override;
};

boost::system::error_code make_error_code(ErrorCode code);

} // namespace ov

namespace boost {
namespace system {
template <>
struct is_error_code_enum<ov::ErrorCode> : std::true_type
{
};
} // namespace system
} // namespace boost

const boost::system::error_category& cf_proto_error_category();

// The system error code of an errno value.
inline boost::system::error_code cf_errno_code(int value)
{
    return boost::system::error_code(value, boost::system::system_category());
}

// An exception that carries an ErrorCode beside its text.
class cf_proto_exception_t : public std::runtime_error
{
public:
    cf_proto_exception_t(ov::ErrorCode code, const std::string& text);
    ~cf_proto_exception_t() override;

    ov::ErrorCode code() const noexcept { return m_code; }

private:
    ov::ErrorCode m_code;
};

// The ErrorCode of an error code: its own value in the "ov.Error" category,
// the matching code of a system error, else EC_UNEXPECTED_ERROR.
ov::ErrorCode cf_proto_error_code(const boost::system::error_code& code);
// The error code an exception carries: a system_error's or a
// cf_proto_exception_t's own, EC_NO_MEMORY for bad_alloc, else
// EC_UNEXPECTED_ERROR.
boost::system::error_code cf_error_code(const std::exception& e) noexcept;
ov::ErrorCode cf_proto_error_code(const std::exception& e) noexcept;

// The text of an exception without a leading "boost::...::" namespace prefix.
const char* cf_what(const std::exception& e) noexcept;
