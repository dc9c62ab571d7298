#include "standin/fchecklogging.h"

Q_LOGGING_CATEGORY(lcStandinFcheck, "STANDIN.FCHECK")
