#pragma once

#include "core/file.h"

#include <QString>

#include <string>

namespace orv {

// A name or path of a File as it is shown: the local 8-bit bytes decoded,
// up to the first NUL byte.
inline QString displayed(const std::string& bytes)
{
    return QString::fromLocal8Bit(bytes.c_str());
}

inline QString displayedPath(const File& file)
{
    return displayed(file.path);
}

} // namespace orv
