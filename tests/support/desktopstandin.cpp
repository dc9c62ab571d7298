/*
 * Runs orvane-desktop-standin for a test and talks to it through a control socket in a temporary
 * directory. The program is either started here as a child process or offered to the session bus,
 * which starts it on demand; both ways hand it the same socket path, so the control commands work
 * alike. Queries for calls, items and Notify times are JSON commands whose answers are unpacked
 * here. stop() undoes both ways and runs again on destruction. Free helpers turn menus and times
 * into text, and others record signals or count connections on the bus.
 */
#include "tests/support/desktopstandin.h"

#include "standin/desktop/desktopreport.h"
#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>

namespace orvtest {

DesktopStandin::~DesktopStandin()
{
    stop();
}

bool DesktopStandin::start(const QStringList& options)
{
    if (!m_dir.isValid())
        return false;
    // Started again: the last run's "ready" is not this one's.
    m_errorOutput.clear();
    m_process.setProgram(programPath(QStringLiteral("orvane-desktop-standin")));
    m_process.setArguments(options + QStringList{QStringLiteral("--control"), m_dir.filePath(QStringLiteral("control"))});
    // waitForReadyRead() wakes only for the current read channel, so without this the ready line
    // on standard error would not end the wait.
    m_process.setReadChannel(QProcess::StandardError);
    m_process.start();
    QDeadlineTimer deadline(programStartMs());
    // The search covers all output gathered so far, so a ready line that arrives in two pieces is
    // still found.
    while (!m_errorOutput.contains("orvane-desktop-standin: ready\n")) {
        if (m_process.state() == QProcess::NotRunning || deadline.hasExpired()
            || !m_process.waitForReadyRead(int(deadline.remainingTime()))) {
            m_errorOutput += m_process.readAllStandardError();
            return false;
        }
        m_errorOutput += m_process.readAllStandardError();
    }
    return true;
}

bool DesktopStandin::offerForActivation(const QString& serviceDir, const QString& name, const QStringList& options)
{
    if (!m_dir.isValid())
        return false;
    QStringList exec{programPath(QStringLiteral("orvane-desktop-standin"))};
    exec << options << QStringLiteral("--control") << m_dir.filePath(QStringLiteral("control"));
    m_serviceFile = QDir(serviceDir).filePath(name + QStringLiteral(".service"));
    QFile file(m_serviceFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The words of Exec are joined by single spaces without quotes, so no option or path may
    // contain a space. Both placeholders are filled in one call, so a "%1" inside a value stays as
    // it is.
    file.write(QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2\n").arg(name, exec.join(QLatin1Char(' '))).toUtf8());
    file.close();
    // Set before the reload, so that stop() removes the service file even when the bus refuses the
    // reload.
    m_activatedName = name;
    const QDBusMessage reload = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ReloadConfig")));
    return reload.type() == QDBusMessage::ReplyMessage;
}

void DesktopStandin::stop()
{
    endProcess(m_process);
    if (m_activatedName.isEmpty())
        return;
    QFile::remove(m_serviceFile);
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    // A program started by the bus is no child of m_process, so its process id has to come from
    // the bus. When nothing owns the name, because no call ever activated it, the reply is an
    // error and no signal is sent.
    const QDBusReply<uint> pid = bus->servicePid(m_activatedName);
    if (pid.isValid() && sendSignal(qint64(pid.value()), SIGTERM))
        (void)QTest::qWaitFor([&] { return !bus->isServiceRegistered(m_activatedName).value(); }, programStartMs());
    // Makes a second stop(), such as the destructor's after an explicit one, return before it
    // touches the bus.
    m_activatedName.clear();
}

QByteArray DesktopStandin::errorOutput()
{
    // QProcess hands out each byte once, so new output is added to what start() already took;
    // repeated calls return everything since the last start.
    m_errorOutput += m_process.readAllStandardError();
    return m_errorOutput;
}

QJsonObject DesktopStandin::control(const QJsonObject& command) const
{
    return standinControl(m_dir.filePath(QStringLiteral("control")), command);
}

QJsonObject DesktopStandin::control(const QString& name, QJsonObject args) const
{
    // Replaces a "cmd" that the arguments may already hold; args is a copy, so the caller's object
    // stays unchanged.
    args.insert(QStringLiteral("cmd"), name);
    return control(args);
}

bool DesktopStandin::succeeds(const QString& name, const QJsonObject& args) const
{
    // An empty answer or one without "ok" counts as false.
    return control(name, args).value(QStringLiteral("ok")).toBool();
}

QJsonArray DesktopStandin::items() const
{
    return control(QStringLiteral("watcher.items")).value(QStringLiteral("items")).toArray();
}

QStringList menuEntries(const QJsonObject& layout)
{
    return orv::menuEntries(layout);
}

QStringList itemMenuEntries(const QJsonValue& item)
{
    // A missing level becomes an empty object, so an item without a menu passes on an empty layout
    // instead of failing here.
    return menuEntries(item.toObject()
                           .value(QStringLiteral("menu"))
                           .toObject()
                           .value(QStringLiteral("layout"))
                           .toObject());
}

QJsonArray DesktopStandin::calls(const QString& service, const QString& member) const
{
    // The service is the prefix of the command: "watcher" gives "watcher.calls".
    QJsonObject command{{QStringLiteral("cmd"), service + QStringLiteral(".calls")}};
    if (!member.isEmpty())
        command.insert(QStringLiteral("member"), member);
    return control(command).value(QStringLiteral("calls")).toArray();
}

bool DBusSignalRecorder::listen(const QString& service, const QString& path, const QString& interface,
                                const QString& name)
{
    // The slot is looked up by this text at run time, so it must match the signature of record().
    // Taking the whole QDBusMessage lets one slot serve signals with different arguments.
    return QDBusConnection::sessionBus().connect(service, path, interface, name, this, SLOT(record(QDBusMessage)));
}

QList<QVariantList> DBusSignalRecorder::arguments(const QString& name) const
{
    QList<QVariantList> list;
    for (const QDBusMessage& message : received) {
        if (message.member() == name)
            list.append(message.arguments());
    }
    return list;
}

int busConnectionsOf(qint64 pid)
{
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    int count = 0;
    for (const QString& name : bus->registeredServiceNames().value()) {
        // Each connection has one unique name, starting with a colon, and may own further names.
        // Counting those too would count it more than once: ":1.5" that also owns "org.example.A"
        // is one connection.
        if (!name.startsWith(QLatin1Char(':')))
            continue;
        const QDBusReply<uint> owner = bus->servicePid(name);
        // A connection may end between the listing and this question; its error reply adds
        // nothing.
        count += owner.isValid() && qint64(owner.value()) == pid ? 1 : 0;
    }
    return count;
}

QList<qint64> DesktopStandin::notifyTimes() const
{
    QList<qint64> times;
    for (const QJsonValue& call : calls(QStringLiteral("notifications"), QStringLiteral("Notify")))
        times << qint64(call.toObject().value(QStringLiteral("atMs")).toDouble());
    return times;
}

QString notifyGapsText(const QList<qint64>& times)
{
    QStringList gaps;
    // At most 19 gaps are listed, while the count in the text covers all times. Times 100, 350,
    // 400 give "3 Notify calls, ms between them: 250, 50"; fewer than two times give no gaps.
    for (int i = 1; i < times.size() && i < 20; ++i)
        gaps << QString::number(times.at(i) - times.at(i - 1));
    return QStringLiteral("%1 Notify calls, ms between them: %2").arg(times.size()).arg(gaps.join(QStringLiteral(", ")));
}

} // namespace orvtest
