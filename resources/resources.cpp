#include "resources/resources.h"

#include <QtGlobal>

#include <mutex>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerAll()
{
    Q_INIT_RESOURCE(orvane_artwork);
    Q_INIT_RESOURCE(orvane_translations);
}

namespace orv {

void initResources()
{
    static std::once_flag once;
    std::call_once(once, registerAll);
}

} // namespace orv
