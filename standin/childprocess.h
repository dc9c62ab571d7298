#pragma once

#include <QProcess>

namespace orv {

// Makes the calling process end (SIGTERM) when its parent dies. False when
// the parent is gone already, so the caller ends at once.
bool endWithParent();

// A child process of the stand-in that ends when the stand-in dies, so a
// stand-in killed by its test leaves nothing behind.
class ChildProcess : public QProcess
{
    Q_OBJECT
public:
    using QProcess::QProcess;

protected:
    void setupChildProcess() override;
};

} // namespace orv
