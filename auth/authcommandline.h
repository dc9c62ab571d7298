#pragma once

#include "core/auth.h"

#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;

// What the authentication tool's command line asks for.
struct AuthCommandLine
{
    enum class Status {
        Error = 0,   // errorText says why; the tool exits with 1
        Run = 1,     // authType (and text) say what to do
        Version = 2, // print the version
        Help = 3,    // print the help
    };

    Status status = Status::Error;
    // The reason of an error; empty otherwise.
    QString errorText;
    // The requested job when the status is Run, else Undefined.
    Auth::AuthType authType = Auth::Undefined;
    // The prompt of the administrator dialog, when the option was given.
    std::optional<QString> text;
};

// Sets up `parser` (the positional type argument, the option "text", help
// and version) and parses the application's arguments.
AuthCommandLine parseAuthCommandLine(QCommandLineParser& parser);
// The same over an argument list (program name first).
AuthCommandLine parseAuthCommandLine(QCommandLineParser& parser, const QStringList& arguments);

// The type that a positional argument names: a key of Auth::AuthType
// written exactly, or the decimal number of a value (any other number is
// Undefined: nothing to do); any other word is RootAthentification.
Auth::AuthType authTypeFromArgument(const QString& argument);
