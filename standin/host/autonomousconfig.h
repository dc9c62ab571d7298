#pragma once

#include <QString>

namespace orv {

// What the stand-in takes from the configuration file that a program in
// autonomous mode writes for its private configuration daemon ("orvane.ini":
// sections in brackets, "Key = Value" lines, an empty value as "Key =" or
// "Key = "). Values are verbatim: no quoting, escapes or comments.
struct AutonomousConfig
{
    QString publicSocketPath; // [Root] PublicSocketPath
    QString runDir;           // [Root] RunDir: the other services' sockets
    QString varLibDir;        // [Root] VarLibDir: their databases
};

// False, with the reason, when the file cannot be read or one of the three
// values is missing, empty or not an absolute path.
bool readAutonomousConfig(const QString& path, AutonomousConfig* config, QString* error);

} // namespace orv
