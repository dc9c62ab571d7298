/*
 * Ties each service name to its socket file name, description, factory and help function, so that
 * a caller can create and describe a service without naming its class.
 */
#include "standin/host/servicecatalog.h"

#include "standin/configd/configdstandin.h"
#include "standin/cxagent/cxagentstandin.h"
#include "standin/fcheck/fcheckstandin.h"

namespace orv {

const std::vector<StandinServiceEntry>& standinServiceCatalog()
{
    // Built on the first call and shared by later ones, so references to its entries stay valid
    // between calls.
    static const std::vector<StandinServiceEntry> entries = {
        {kConfigdServiceName, ".public", "configuration daemon", &createStandinService<ConfigdStandin>,
         &ConfigdStandin::scenarioHelp},
        {kCxagentServiceName, ".cxagent", "central-protection agent", &createStandinService<CxAgentStandin>,
         &CxAgentStandin::scenarioHelp},
        {kFcheckServiceName, ".fcheck", "file-check daemon", &createStandinService<FcheckStandin>,
         &FcheckStandin::scenarioHelp},
        // One entry per further service:
        // {name, socket file, description, &createStandinService<Class>, &Class::scenarioHelp},
    };
    return entries;
}

} // namespace orv
