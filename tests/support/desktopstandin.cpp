#include "tests/support/desktopstandin.h"

#include "standin/desktop/desktopreport.h"
#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"

#include <QDBusConnection>
#include <QDeadlineTimer>

namespace orvtest {

namespace {
// A sanitizer build on a loaded machine.
constexpr int kStartTimeoutMs = 30000;
} // namespace

DesktopStandin::~DesktopStandin()
{
    stop();
}

bool DesktopStandin::start(const QStringList& options)
{
    if (!m_dir.isValid())
        return false;
    m_process.setProgram(programPath(QStringLiteral("orvane-desktop-standin")));
    m_process.setArguments(options + QStringList{QStringLiteral("--control"), m_dir.filePath(QStringLiteral("control"))});
    m_process.setReadChannel(QProcess::StandardError);
    m_process.start();
    QDeadlineTimer deadline(kStartTimeoutMs);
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

void DesktopStandin::stop()
{
    endProcess(m_process);
}

QByteArray DesktopStandin::errorOutput()
{
    m_errorOutput += m_process.readAllStandardError();
    return m_errorOutput;
}

QJsonObject DesktopStandin::control(const QJsonObject& command) const
{
    return standinControl(m_dir.filePath(QStringLiteral("control")), command);
}

QJsonObject DesktopStandin::control(const QString& name, QJsonObject args) const
{
    args.insert(QStringLiteral("cmd"), name);
    return control(args);
}

bool DesktopStandin::succeeds(const QString& name, const QJsonObject& args) const
{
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
    return menuEntries(item.toObject()
                           .value(QStringLiteral("menu"))
                           .toObject()
                           .value(QStringLiteral("layout"))
                           .toObject());
}

QJsonArray DesktopStandin::calls(const QString& service, const QString& member) const
{
    QJsonObject command{{QStringLiteral("cmd"), service + QStringLiteral(".calls")}};
    if (!member.isEmpty())
        command.insert(QStringLiteral("member"), member);
    return control(command).value(QStringLiteral("calls")).toArray();
}

bool DBusSignalRecorder::listen(const QString& service, const QString& path, const QString& interface,
                                const QString& name)
{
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

} // namespace orvtest
