#include "standin/host/servicecatalog.h"

#include "standin/configd/configdstandin.h"
#include "standin/cxagent/cxagentstandin.h"
#include "standin/fcheck/fcheckstandin.h"

namespace orv {

const std::vector<StandinServiceEntry>& standinServiceCatalog()
{
    static const std::vector<StandinServiceEntry> entries = {
        {kConfigdServiceName, ".public", "configuration daemon", &createStandinService<ConfigdStandin>},
        {"cxagent", ".cxagent", "central-protection agent", &createStandinService<CxAgentStandin>},
        {"fcheck", ".fcheck", "file-check daemon", &createStandinService<FcheckStandin>},
        // One line per further service: {name, socket file, description, &createStandinService<Class>},
    };
    return entries;
}

} // namespace orv
