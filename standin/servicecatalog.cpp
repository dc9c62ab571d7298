#include "standin/servicecatalog.h"

#include "standin/configdstandin.h"

namespace orv {

const std::vector<StandinServiceEntry>& standinServiceCatalog()
{
    static const std::vector<StandinServiceEntry> entries = {
        {kConfigdServiceName, ".public", "configuration daemon", &createStandinService<ConfigdStandin>},
        // One line per further service: {name, socket file, description, &createStandinService<Class>},
    };
    return entries;
}

} // namespace orv
