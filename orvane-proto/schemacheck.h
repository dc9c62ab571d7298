#pragma once

#include <string>
#include <vector>

namespace orv {

// One status, statistics or configuration extension of a component.
struct ComponentExtension
{
    const char* envelope;  // full name of AppInfo, AppStat or AppConfig
    int number;            // the component's Application value
    const char* name;      // full name of the extension
    // Whether an envelope holding field `number` parses it into this
    // extension (rather than among the unknown fields).
    bool (*parsesAsExtension)(int number);
};

// Every component extension that the programs carry.
const std::vector<ComponentExtension>& componentExtensions();

// Start-up self-check: the extensions of `componentExtensions()` that an
// envelope would not parse as typed extensions, each as a readable line.
// It parses through the generated classes, as the programs do, and builds
// no descriptors: those would cost every start-up several milliseconds.
// Empty when every one is registered; a program refuses to run otherwise,
// since it would silently drop the components' data.
std::vector<std::string> unregisteredComponentExtensions();

} // namespace orv
