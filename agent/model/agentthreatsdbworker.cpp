#include "agent/model/agentthreatsdbworker.h"

namespace {

ThreatsDBOptions withoutList(ThreatsDBOptions options)
{
    options.listFirst = false;
    return options;
}

} // namespace

AgentThreatsDBWorker::AgentThreatsDBWorker(QObject* parent, const Options& options)
    // The error texts of the rows are not shown by the agent.
    : ThreatsDBWorker(nullptr, parent, withoutList(options))
{
}
