#pragma once

// The suite's framework helpers: see core/framework/CMakeLists.txt for why
// they are written in their own style.

#include <string>

// The MD5 digest of a file's content (16 raw bytes). A failure raises
// cf_proto_exception_t whose text begins "MD5: ", then the reason and the
// path in quotes.
std::string cf_md5_file(const std::string& path);
