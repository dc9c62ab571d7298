#pragma once

// What the desktop shows of one scan task: whether it has ended and how far
// it has got. The scanning model implements it beside its QObject base, so
// that the desktop dock can follow scans without knowing the model.
class ScanProgress
{
public:
    virtual ~ScanProgress() = default;

    // The task has ended (with or without threats, neutralised, aborted or
    // failed); false while it waits, runs or summarises.
    virtual bool isFinished() const = 0;
    // Percentage of the task done, 0 to 100.
    virtual int progress() const = 0;
};
