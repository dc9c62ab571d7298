#pragma once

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
boost::system::error_condition make_error_condition(ErrorCode code);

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

// An exception that carries an ErrorCode beside its text.
class cf_proto_exception_t : public std::runtime_error
{
public:
    cf_proto_exception_t(ov::ErrorCode code, const std::string& text);
    explicit cf_proto_exception_t(const ov::Error& error);
    ~cf_proto_exception_t() override;

    ov::ErrorCode code() const noexcept { return m_code; }

private:
    ov::ErrorCode m_code;
};

// An exception that carries a boost error code beside its text.
class cf_exception_t : public std::runtime_error
{
public:
    cf_exception_t(boost::system::error_code code, const std::string& text);
    ~cf_exception_t() override;

    const boost::system::error_code& code() const noexcept { return m_code; }

private:
    boost::system::error_code m_code;
};

ov::ErrorCode cf_proto_error_code(const boost::system::error_code& code);
boost::system::error_code cf_error_code(const std::exception& e) noexcept;
ov::ErrorCode cf_proto_error_code(const std::exception& e) noexcept;
boost::system::error_code cf_error_code(const std::exception_ptr& e) noexcept;
ov::ErrorCode cf_proto_error_code(const std::exception_ptr& e) noexcept;

// The text of an exception without a leading "boost::...::" namespace prefix.
const char* cf_what(const std::exception& e) noexcept;
std::string cf_what(const ov::Error& error);
std::string cf_what(const std::exception_ptr& e);

void cf_set_error(ov::Error& error, const boost::system::error_code& code);
void cf_set_error(ov::Error& error, const std::exception& e);
void cf_set_error(ov::Error& error, const std::exception_ptr& e);

std::exception_ptr cf_exception_ptr(const boost::system::error_code& code);
std::exception_ptr cf_exception_ptr(const boost::system::error_code& code, const char* prefix);
std::exception_ptr cf_exception_ptr(const ov::Error& error);
