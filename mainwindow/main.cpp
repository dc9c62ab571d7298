#include "core/commandline.h"
#include "core/version.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    // Children inherit a clean plugin and library search.
    ::setenv("QT_PLUGIN_PATH", "", 1);
    ::unsetenv("LD_LIBRARY_PATH");

    const orv::AppIdentity identity{"orvane-gui", orv::kVersionText};
    if (const auto code = orv::parseProgramOptions(identity, argc, argv, std::cout))
        return *code;

    if (!std::getenv("DISPLAY")) {
        std::cout << "Cannot connect to X server" << std::endl;
        return 1;
    }
    return 0;
}
