#pragma once

#include <QProcess>

class QCoreApplication;

namespace orv {

// Makes the calling process end (SIGTERM) when its parent dies. False when
// the parent is gone already, so the caller ends at once.
bool endWithParent();

// SIGTERM (also the parent-death signal), SIGINT and SIGHUP end the event
// loop, so that a stand-in closes and removes its sockets and writes its
// records in order; SIGPIPE is ignored. False when that cannot be set up.
bool quitOnTerminationSignals(QCoreApplication* app);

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
