#pragma once

#include "threats/model/threatsdbworker.h"

// The tray agent's reader of the threat database: the main program's reader
// with its rules (bounded waits for a locked database, a missing row asked
// for again and then skipped, ids queued before the connection served once
// it is made), without the list of threats: the agent reads only the
// history rows notified after its subscription. Lives on
// "AgentThreatsThread".
class AgentThreatsDBWorker : public ThreatsDBWorker
{
    Q_OBJECT

public:
    explicit AgentThreatsDBWorker(QObject* parent = nullptr, const Options& options = Options());
};
