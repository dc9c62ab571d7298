#pragma once

#include "application.pb.h"

#include <ostream>

// Description of the running program's file, found through argv[0].
ov::AppExeInfo makeAppExeInfo(const char* version, int argc, char** argv);
ov::AppExeInfo fillAppExeInfo(const char* version, const std::string& path);

// One line of JSON (protobuf JSON mapping, no line end).
std::ostream& operator<<(std::ostream& out, const ov::AppExeInfo& info);
