/*
 * Copies a fixed set of environment variables into a map and answers queries from that map, with a
 * built-in default for those that were not set. readEnvironmentOverrides() takes the snapshot by
 * walking kTable, and each env...() function looks up one entry through lookUp(). Callers pass the
 * snapshot in, so later changes to the environment do not show in it.
 */
#include "ipc/environmentoverrides.h"

#include <cstdlib>

namespace {

struct Variable
{
    const char* name;
    const char* fallback;
};

// In table order; the two fork limits have no default of their own.
constexpr Variable kCoreEngine{"ORV_CORE_ENGINE", "/var/opt/orvanix/lib/orvane32.dll"};
constexpr Variable kVirusBase{"ORV_VIRUS_BASE", "/var/opt/orvanix/bases"};
constexpr Variable kFileCheckExe{"ORV_FILE_CHECK_EXE", "/opt/orvanix/bin/orvane-filecheck"};
constexpr Variable kMaxForks{"ORV_MAX_FORKS", ""};
constexpr Variable kMaxForksPerFile{"ORV_MAX_FORKS_PER_FILE", ""};
constexpr Variable kConfigdExe{"ORV_CONFIGD_EXE", "/opt/orvanix/bin/orvane-configd"};
constexpr Variable kPublicSocket{"ORV_PUBLIC_SOCKET", "/var/run/.orvanix.public"};
constexpr Variable kScanEngineExe{"ORV_SCAN_ENGINE_EXE", "/opt/orvanix/bin/orvane-se"};

// Only variables listed here are read. One that has an accessor but is left out would still
// compile, yet its accessor would return the fallback even when the variable is set.
constexpr Variable kTable[] = {kCoreEngine, kVirusBase, kFileCheckExe, kMaxForks,
                               kMaxForksPerFile, kConfigdExe, kPublicSocket, kScanEngineExe};

// The fallback applies only when the map has no entry. A variable set to an empty value has one,
// so the empty string is returned in place of the default path.
QString lookUp(const EnvironmentOverrides& overrides, const Variable& variable)
{
    const auto it = overrides.constFind(QLatin1String(variable.name));
    return it != overrides.constEnd() ? *it : QString::fromLatin1(variable.fallback);
}

} // namespace

// Values are decoded as UTF-8, so paths may hold non-ASCII characters; the names are plain Latin-1
// keys, built the same way in lookUp().
EnvironmentOverrides readEnvironmentOverrides()
{
    EnvironmentOverrides overrides;
    for (const Variable& variable : kTable) {
        // getenv tells an empty value from an absent one.
        if (const char* value = std::getenv(variable.name))
            overrides.insert(QLatin1String(variable.name), QString::fromUtf8(value));
    }
    return overrides;
}

QString envCoreEngine(const EnvironmentOverrides& overrides) { return lookUp(overrides, kCoreEngine); }
QString envVirusBase(const EnvironmentOverrides& overrides) { return lookUp(overrides, kVirusBase); }
QString envFileCheckExe(const EnvironmentOverrides& overrides) { return lookUp(overrides, kFileCheckExe); }
QString envMaxForks(const EnvironmentOverrides& overrides) { return lookUp(overrides, kMaxForks); }
QString envMaxForksPerFile(const EnvironmentOverrides& overrides) { return lookUp(overrides, kMaxForksPerFile); }
QString envConfigdExe(const EnvironmentOverrides& overrides) { return lookUp(overrides, kConfigdExe); }
QString envPublicSocket(const EnvironmentOverrides& overrides) { return lookUp(overrides, kPublicSocket); }
QString envScanEngineExe(const EnvironmentOverrides& overrides) { return lookUp(overrides, kScanEngineExe); }
