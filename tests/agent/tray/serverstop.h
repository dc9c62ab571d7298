#pragma once

#include "tests/support/desktopstandin.h"
#include "tests/support/subprocess.h"

#include <QProcess>
#include <QString>

#include <csignal>

namespace orvtest {

// The desktop stand-in stopped (SIGSTOP), as a hung server, until resume()
// or the end of the object, so that a failing check leaves no stopped
// process behind, or until kill() ends it still hung.
class ServerStop
{
public:
    explicit ServerStop(DesktopStandin& standin)
        : m_process(standin.process())
    {
        m_stopped = sendSignal(m_process, SIGSTOP, &m_why);
    }
    ~ServerStop() { resume(); }
    ServerStop(const ServerStop&) = delete;
    ServerStop& operator=(const ServerStop&) = delete;

    bool stopped() const { return m_stopped; }
    QString why() const { return m_why; }
    bool resume()
    {
        if (!m_stopped)
            return true;
        m_stopped = false;
        return sendSignal(m_process, SIGCONT, &m_why);
    }
    // Ends the server as it hangs (SIGKILL while still stopped), so that it
    // answers nothing: one resumed first may, in the moment before its
    // end, answer a call that waited for it. Not resumed afterwards.
    bool kill()
    {
        if (!m_stopped) {
            m_why = QStringLiteral("the server is not stopped: SIGKILL not sent");
            return false;
        }
        m_stopped = false;
        return sendSignal(m_process, SIGKILL, &m_why);
    }

private:
    const QProcess& m_process;
    bool m_stopped = false;
    QString m_why;
};

} // namespace orvtest
