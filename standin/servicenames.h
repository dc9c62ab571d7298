#pragma once

namespace orv {

// The stand-in services by name. A name is the service's scenario section,
// the prefix of its control commands ("<name>.<command>") and its
// --<name>-socket option; the configuration daemon hands out the others'
// sockets by these names.
constexpr char kConfigdServiceName[] = "configd";
constexpr char kFcheckServiceName[] = "fcheck";
constexpr char kCxagentServiceName[] = "cxagent";

} // namespace orv
