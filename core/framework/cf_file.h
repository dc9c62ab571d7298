#pragma once

// The suite's framework helpers: see core/framework/CMakeLists.txt for why
// they are written in their own style.

#include <boost/system/error_code.hpp>

#include <cstddef>

// Reads exactly `count` bytes from a descriptor; an interrupted read is
// repeated. Sets `code` only on failure (the caller clears it first): the
// system error, or EC_UNEXPECTED_EOF when the data ends early. The bytes read
// so far stay in the buffer.
void cf_read_all(int fd, void* buffer, std::size_t count, boost::system::error_code& code);
