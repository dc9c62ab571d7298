#pragma once

// The state of all scans together, as the main window's scans button shows
// it; the scan model manager announces it (stateChanged).
enum class ScanState {
    InProgress = 0,      // at least one task has not finished
    ThreatsFound = 1,    // none runs, and a finished task left threats
    FailedOrAborted = 2, // none of the above, and a task failed or was aborted
    Idle = 3,            // none of the above
};
