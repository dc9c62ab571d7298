#include "standin/standinlog.h"

namespace orv {
Q_LOGGING_CATEGORY(lcStandin, "STANDIN")
} // namespace orv
