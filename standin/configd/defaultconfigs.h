#pragma once

#include "application.pb.h"

#include <QMap>

namespace orv {

// The installed default configuration of every component that has one, by
// Application value (built in from the fixture corpus). Parsed once.
const QMap<int, ov::AppConfig>& defaultConfigs();

} // namespace orv
