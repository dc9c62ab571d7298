#include "tests/support/privatedbus.h"

#include "tests/support/subprocess.h"

#include <QDir>

#include <csignal>
#include <sys/prctl.h>

namespace orvtest {

PrivateDBus::PrivateDBus()
{
    m_daemon.setProgram(QStringLiteral("dbus-daemon"));
    m_daemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                           QStringLiteral("--print-address=1"),
                           QStringLiteral("--address=unix:tmpdir=%1").arg(QDir::tempPath())});
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_daemon.start();
    if (!m_daemon.waitForStarted(10000))
        return;
    // The daemon prints its address once it listens.
    QByteArray line;
    while (!line.contains('\n') && m_daemon.waitForReadyRead(10000))
        line += m_daemon.readAllStandardOutput();
    m_address = QString::fromUtf8(line.trimmed());
}

PrivateDBus::~PrivateDBus()
{
    endProcess(m_daemon);
}

void PrivateDBus::DaemonProcess::setupChildProcess()
{
    // Between fork and exec: async-signal-safe calls only.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
}

bool PrivateDBus::useAsSessionBus() const
{
    if (!isValid())
        return false;
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    return true;
}

} // namespace orvtest
