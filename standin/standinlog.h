#pragma once

#include <QLoggingCategory>

namespace orv {
// Log lines of the stand-in services ("STANDIN"); message dumps in them go
// through the redacting printer.
const QLoggingCategory& lcStandin();
} // namespace orv
