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

// Why an envelope would not parse `expected`'s field as that extension, as a
// readable line naming the cause ("ov.cxagent_config (150): not in the
// schema library", "... number taken by ov.linux_corvel_config"); empty when it
// would. It parses through the generated classes, as the programs do, and
// builds descriptors only to name the cause of a failure: building them
// would cost every start-up several milliseconds.
std::string componentExtensionProblem(const ComponentExtension& expected);

// Start-up self-check: the problems of the extensions of
// `componentExtensions()`. Empty when every one is registered; a program
// refuses to run otherwise, since it would silently drop the components'
// data.
std::vector<std::string> unregisteredComponentExtensions();

} // namespace orv
