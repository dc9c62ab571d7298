#pragma once

#include "agent/agentconnectionmanager.h"
#include "agent/tray/trayiconmanager.h"
#include "agent/tray/trayiconqt.h"
#include "core/subscribemanager.h"
#include "ipc/peertrust.h"
#include "threats/model/threatsdbworker.h"

#include <QString>

#include <chrono>
#include <optional>

// What the agent is built with: its waits and the programs it runs. The
// defaults are the installed program's; tests give milliseconds and stubs.
struct AgentSetup
{
    // The installed programs (fixed when the agent is built).
    static QString installedGuiProgram();
    static QString installedAuthProgram();
    static QString installedAgentProgram();

    AgentConnectionManager::Timing connection;
    // After a threat-subscription alarm, the wait before asking again.
    std::chrono::milliseconds subscribeRetry = SubscribeManager::kRetryInterval;
    // The main program, when the configured exe_path cannot be run.
    QString guiProgram = installedGuiProgram();
    // The authentication tool that brings an administrator token.
    QString authProgram = installedAuthProgram();
    // Who at the other end of the configuration daemon's socket may be sent
    // the administrator token: root, as the suite's daemon runs; suites whose
    // stand-ins run as the user trust them.
    orv::PeerCheck peerCheck = &orv::peerIsRoot;
    // Makes the tray variant; empty: the system-tray icon or the status notice.
    TrayIconManager::VariantFactory trayVariant;
    // The system-tray icon's waits for the desktop's tray host and tray.
    TrayIconQt::Timing trayTiming;
    // The patience of the threat database reader.
    ThreatsDBWorker::Options threatsReader;
    // Where the administrator messages are kept; empty: the agent's data
    // location.
    QString dataLocation;
    // How long a burst of threat, web or mail notices is joined; empty:
    // twice the first notice's display time.
    std::optional<std::chrono::milliseconds> noticeBurstWindow;
    // After a notice of missing or outdated virus databases, the next one
    // waits at least this long.
    std::chrono::milliseconds databasesNoticeRest = std::chrono::hours(24);
};
