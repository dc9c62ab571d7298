#pragma once

#include <QLoggingCategory>
#include <QString>

class QCoreApplication;

namespace orv {

// A logging category as Q_LOGGING_CATEGORY declares it (lcGui, lcAuth, ...).
using LogCategory = const QLoggingCategory& (*)();

// The Qt translation of the system locale ("qt_<locale>" from Qt's
// translations directory) and the program's own catalogue
// ("<catalogPrefix><locale>" from the resources), installed on `app`, which
// owns them. Each load result is a debug line of `category`; a missing
// catalogue is no error.
void installTranslations(QCoreApplication* app, const QString& catalogPrefix,
                         LogCategory category);

// The programs' reactions to the Unix signals, queued on `app`: SIGINT,
// SIGTERM and SIGHUP quit, SIGUSR1 ends the event loop with kRestartExitCode. Each
// first writes "<SIGNAL> received, <who> will be terminated" (or
// "restarted") on standard error and, when given, as a debug line of
// `category`; a restart begins the end's budget (orv::EndBudget) first, as
// the terminating signals' handler does. Then installs the handler.
void installSignalReactions(QCoreApplication* app, const QString& who,
                            LogCategory category = nullptr);

// The programs' logging: debug lines off unless QT_LOGGING_RULES says
// otherwise, messages to the log file when it exists, else to the console;
// then the line of the places settled at the start (rootplaces.h), if any.
void installMessageHandling();

// False, with a critical line of `category` for each, when the schema
// library was linked without some component's extension registrations:
// every component's status and configuration would be silently dropped.
bool componentExtensionsRegistered(LogCategory category);

} // namespace orv
