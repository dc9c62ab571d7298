#pragma once

#include "standin/servicenames.h"

#include <QStringList>

#include <vector>

class QObject;

namespace orv {

class StandinContext;
class StandinService;

// One kind of stand-in service that orvane-standin runs.
struct StandinServiceEntry
{
    const char* name;           // scenario section, "<name>." commands, --<name>-socket
    const char* socketFileName; // its socket under the run directory in autonomous mode
    const char* description;    // for --help
    StandinService* (*create)(StandinContext* context, QObject* parent);
    QStringList (*scenarioHelp)(); // "key: help" for each key of its section
};

// Every service, the configuration daemon first (it listens on the public
// socket and hands out the others' sockets). A new service is registered by
// one line in servicecatalog.cpp.
const std::vector<StandinServiceEntry>& standinServiceCatalog();

template <typename Service>
StandinService* createStandinService(StandinContext* context, QObject* parent)
{
    return new Service(context, parent);
}

} // namespace orv
