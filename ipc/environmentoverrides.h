#pragma once

#include <QHash>
#include <QString>

// The environment variables that point the program at other locations of the
// suite's components. Read afresh at each use: nothing is cached, so a change
// of the environment takes effect at the next connection or daemon start.
// A variable set to an empty value counts as set.
using EnvironmentOverrides = QHash<QString, QString>;

// One entry per variable of the table that is present in the environment now,
// its value decoded as UTF-8, neither trimmed nor checked.
EnvironmentOverrides readEnvironmentOverrides();

// Each: the variable's value when present (also empty), else its default.
QString envCoreEngine(const EnvironmentOverrides& overrides);
QString envVirusBase(const EnvironmentOverrides& overrides);
QString envFileCheckExe(const EnvironmentOverrides& overrides);
QString envMaxForks(const EnvironmentOverrides& overrides);
QString envMaxForksPerFile(const EnvironmentOverrides& overrides);
QString envConfigdExe(const EnvironmentOverrides& overrides);
QString envPublicSocket(const EnvironmentOverrides& overrides);
QString envScanEngineExe(const EnvironmentOverrides& overrides);
