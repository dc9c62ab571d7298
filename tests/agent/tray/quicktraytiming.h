#pragma once

#include "agent/tray/trayiconqt.h"

#include <chrono>

namespace orvtest {

// The system-tray icon's waits in milliseconds: the host wait over in
// 300 ms, the tray checked again after 20, 40 and then every 80 ms.
inline TrayIconQt::Timing quickTrayTiming()
{
    using namespace std::chrono_literals;
    TrayIconQt::Timing timing;
    timing.hostWait = 300ms;
    timing.hostStep = 100ms;
    timing.retryFirst = 20ms;
    timing.retryMax = 80ms;
    return timing;
}

} // namespace orvtest
