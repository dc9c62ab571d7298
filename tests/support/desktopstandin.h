#pragma once

#include <QByteArray>
#include <QDBusMessage>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace orvtest {

// orvane-desktop-standin (the desktop's notification service and
// status-notifier watcher) on the session bus of this process, which a
// PrivateDBus must have become first; ended with the object.
class DesktopStandin
{
public:
    DesktopStandin() = default;
    ~DesktopStandin();
    DesktopStandin(const DesktopStandin&) = delete;
    DesktopStandin& operator=(const DesktopStandin&) = delete;

    // Starts it with these options (--notifications, --watcher,
    // --capabilities, --host-after) and a control socket, and waits until its
    // names are owned. False when it does not get there; errorOutput() says why.
    bool start(const QStringList& options = {});
    // Offers it to the session bus as the service that the bus starts for
    // `name` at the first call for it (a service file in `serviceDir`, the
    // bus's configuration reloaded), with these options and a control
    // socket; not started here. stop() ends the one the bus started and
    // takes the offer back.
    bool offerForActivation(const QString& serviceDir, const QString& name, const QStringList& options = {});
    void stop();
    QByteArray errorOutput();
    QProcess& process() { return m_process; }

    // One control command ({"cmd": "notifications.close", ...}); the
    // answer, empty when none came.
    QJsonObject control(const QJsonObject& command) const;
    // The same, built from the command's name and its arguments.
    QJsonObject control(const QString& name, QJsonObject args = {}) const;
    // The command was answered with "ok".
    bool succeeds(const QString& name, const QJsonObject& args = {}) const;
    // The calls recorded by one service ("notifications" or "watcher"),
    // of one method when `member` is given.
    QJsonArray calls(const QString& service, const QString& member = {}) const;
    // The stand-in's clock (ms) of each Notify.
    QList<qint64> notifyTimes() const;
    // The status-notifier items the watcher has read ("watcher.items").
    QJsonArray items() const;

private:
    QTemporaryDir m_dir;
    // The service file of an offer.
    QString m_serviceFile;
    QString m_activatedName;
    QProcess m_process;
    QByteArray m_errorOutput;
};

// "N Notify calls, ms between them: ..." for a failure message.
QString notifyGapsText(const QList<qint64>& times);

// The entries of a menu layout as the watcher read it: their labels, "--"
// for a separator, " (off)" after a disabled entry; hidden entries are left
// out.
QStringList menuEntries(const QJsonObject& layout);
// The entries of an item's menu (an element of DesktopStandin::items()).
QStringList itemMenuEntries(const QJsonValue& item);

// Records the D-Bus signals it is connected to (QDBusConnection::connect
// with SLOT(record(QDBusMessage))), for QTRY_* waits.
class DBusSignalRecorder : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Connects one signal of the session bus; false when the bus refuses.
    bool listen(const QString& service, const QString& path, const QString& interface, const QString& name);
    QList<QDBusMessage> received;
    // The arguments of the received signals called `name`.
    QList<QVariantList> arguments(const QString& name) const;

public slots:
    void record(const QDBusMessage& message) { received.append(message); }
};

// The connections process `pid` holds to the session bus (its unique names).
int busConnectionsOf(qint64 pid);

} // namespace orvtest
