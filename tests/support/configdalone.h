#pragma once

// The configuration stand-in alone in this process, listening on the public
// socket of a private folder: what a program started as a subprocess
// connects to (ORV_PUBLIC_SOCKET).

#include "standin/configd/configdstandin.h"
#include "standin/standincontext.h"

#include "tests/support/tempdir.h"

#include <QString>

namespace orvtest {

struct ConfigdAlone
{
    TempDir dir;
    orv::StandinContext context;
    orv::ConfigdStandin configd{&context};
    const QString socket = dir.filePath(QStringLiteral(".public"));
    QString error;

    ConfigdAlone() { context.setDataDir(dir.filePath(QStringLiteral("lib"))); }
    // False with `error` said.
    bool listen() { return configd.listen(socket, &error); }
};

} // namespace orvtest
