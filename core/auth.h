#pragma once

#include <QObject>
#include <QString>

// The jobs of the authentication tool. The key text of a value (spelled as
// the tool expects it) is the tool's first command-line argument.
class Auth
{
    Q_GADGET
public:
    enum AuthType {
        RootAthentification = 0, // obtain an administrator token
        CXAuthentification = 1,  // connect the computer to central protection
        Undefined = 2,           // no run yet
    };
    Q_ENUM(AuthType)

    // The key text of a value; empty for a value outside the enumeration.
    static QString keyText(AuthType type);
};
