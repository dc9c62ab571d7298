/*
 * Runs a dbus-daemon for a test. The constructor writes the service files and then the
 * configuration naming their folder into the temporary directory, starts the daemon on it and
 * reads the bus address from its output. That address is the sign of success: it stays empty when
 * the directory is not valid or the daemon does not start, and useAsSessionBus() then leaves the
 * environment alone. hang() and resume() share m_hung, which the ending of the daemon relies on to
 * wake it first.
 */
#include "tests/support/privatedbus.h"

#include "tests/support/environment.h"
#include "tests/support/subprocess.h"

#include <QDir>
#include <QRegularExpression>

#include <csignal>
#include <sys/prctl.h>

namespace orvtest {

namespace {

// The session bus's own settings, without the machine's service folders
// and configuration files.
const char kConfiguration[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>%1</listen>
  <auth>EXTERNAL</auth>
  <servicedir>%2</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
  <limit name="service_start_timeout">120000</limit>
  <limit name="max_incoming_bytes">1000000000</limit>
  <limit name="max_outgoing_bytes">1000000000</limit>
  <limit name="max_message_size">1000000000</limit>
</busconfig>
)";

struct ServiceFile
{
    PrivateDBus::Service service;
    const char* name;
    const char* exec;
};

const ServiceFile kServiceFiles[] = {
    {PrivateDBus::AccessibilityBus, "org.a11y.Bus", "/usr/libexec/at-spi-bus-launcher"},
};

QString xmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace

PrivateDBus::PrivateDBus(Services services, const QString& socketPath)
{
    if (!m_dir.isValid())
        return;
    const QString serviceDir = m_dir.mkdir(QStringLiteral("services"));
    for (const ServiceFile& file : kServiceFiles) {
        if (!services.testFlag(file.service))
            continue;
        const QString name = QString::fromLatin1(file.name);
        m_dir.write(QStringLiteral("services/%1.service").arg(name),
                    QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2\n").arg(name, QLatin1String(file.exec)).toUtf8());
        m_activatable << name;
    }
    // Both values go into one arg() call, so a "%2" within the socket path is not taken for a
    // placeholder. With the socket path /run/user/0/bus the listen address becomes
    // unix:path=/run/user/0/bus; with none, the daemon picks a socket name in the temporary
    // folder.
    const QString config = m_dir.write(
        QStringLiteral("session.conf"),
        QString::fromLatin1(kConfiguration)
            .arg(xmlEscaped(socketPath.isEmpty() ? QStringLiteral("unix:tmpdir=") + QDir::tempPath()
                                                 : QStringLiteral("unix:path=") + socketPath),
                 xmlEscaped(serviceDir))
            .toUtf8());

    m_daemon.setProgram(QStringLiteral("dbus-daemon"));
    m_daemon.setArguments({QStringLiteral("--config-file=%1").arg(config), QStringLiteral("--nofork"),
                           QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    // Only the error channel is forwarded; standard output must stay readable here, as the address
    // comes through it.
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_daemon.start();
    if (!m_daemon.waitForStarted(orvtest::scaledMs(10000)))
        return;
    // The daemon prints its address once it listens.
    QByteArray line;
    // The address may arrive in pieces, so reading goes on until the newline. Each wait has its
    // own time limit, and the loop also ends when the daemon exits.
    while (!line.contains('\n') && m_daemon.waitForReadyRead(orvtest::scaledMs(10000)))
        line += m_daemon.readAllStandardOutput();
    m_address = QString::fromUtf8(line.trimmed());
}

PrivateDBus::~PrivateDBus()
{
    // A process stopped by SIGSTOP does not act on SIGTERM until it is continued, so it is woken
    // before it is ended.
    resume();
    endProcess(m_daemon);
}

void PrivateDBus::end()
{
    resume();
    endProcess(m_daemon);
}

bool PrivateDBus::hang()
{
    const qint64 pid = m_daemon.processId();
    // processId() is 0 when no daemon runs, and kill() with 0 would stop the test's own process
    // group.
    m_hung = pid > 0 && ::kill(pid_t(pid), SIGSTOP) == 0;
    return m_hung;
}

bool PrivateDBus::resume()
{
    // Not being stopped counts as success, so callers need not check first.
    if (!m_hung)
        return true;
    m_hung = false;
    return ::kill(pid_t(m_daemon.processId()), SIGCONT) == 0;
}

void PrivateDBus::DaemonProcess::setupChildProcess()
{
    // Between fork and exec: async-signal-safe calls only.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
}

QList<qint64> PrivateDBus::clientPids() const
{
    const auto ask = [this](const QString& method, const QStringList& args) {
        return runProgram(QStringLiteral("dbus-send"),
                          QStringList{QStringLiteral("--bus=") + m_address, QStringLiteral("--print-reply"),
                                      QStringLiteral("--dest=org.freedesktop.DBus"),
                                      QStringLiteral("/org/freedesktop/DBus"),
                                      QStringLiteral("org.freedesktop.DBus.") + method}
                              + args,
                          QProcessEnvironment::systemEnvironment(), 10000)
            .out;
    };
    QList<qint64> pids;
    // Matches unique connection names such as ":1.5" only. Well-known names are passed over, as
    // they belong to connections that already have a unique one.
    const QRegularExpression unique(QStringLiteral("string \"(:[0-9.]+)\""));
    const QRegularExpression number(QStringLiteral("uint32 ([0-9]+)"));
    auto names = unique.globalMatch(QString::fromUtf8(ask(QStringLiteral("ListNames"), {})));
    while (names.hasNext()) {
        const QString name = names.next().captured(1);
        const QRegularExpressionMatch pid = number.match(QString::fromUtf8(
            ask(QStringLiteral("GetConnectionUnixProcessID"), {QStringLiteral("string:") + name})));
        // A client that left after the list was made, as the dbus-send that asked for it does,
        // gives no number and is skipped. A process with two connections appears twice.
        if (pid.hasMatch())
            pids << pid.captured(1).toLongLong();
    }
    return pids;
}

bool PrivateDBus::useAsSessionBus() const
{
    if (!isValid())
        return false;
    orvtest::setEnv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    return true;
}

} // namespace orvtest
