#pragma once

#include <QLoggingCategory>

// What the file-check stand-in does, on standard error.
const QLoggingCategory& lcStandinFcheck();
