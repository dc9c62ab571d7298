#include "agent/dbusservice.h"

#include "core/logging.h"
#include "core/sessionbus/sessionbus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

const QString DBusService::kServiceName = QStringLiteral("orvanix.LinuxGuiAgent");
const QString DBusService::kObjectPath = QStringLiteral("/orvanix/LinuxGuiAgent");

namespace {
// RequestName: fail rather than queue behind, or take over from, an owner.
constexpr uint kDoNotQueue = 0x4;
constexpr uint kPrimaryOwner = 1;
// The bus answers at once; a hung one must not hold the registration open.
constexpr int kRequestTimeoutMs = 5000;
} // namespace

void DBusSettingsInterface::reloadSettings()
{
    emit syncSettings();
}

DBusService::DBusService(QObject* parent)
    : QObject(parent)
{
    connect(&m_settingsInterface, &DBusSettingsInterface::syncSettings, this, &DBusService::syncSettings);
    if (!orv::hasSessionBus()) {
        qCDebug(lcGui) << "LinuxGuiAgent DBus Service: session bus not connected";
        QMetaObject::invokeMethod(this, [this] { emit registrationFinished(false); }, Qt::QueuedConnection);
        return;
    }
    QDBusMessage request = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                          QStringLiteral("/org/freedesktop/DBus"),
                                                          QStringLiteral("org.freedesktop.DBus"),
                                                          QStringLiteral("RequestName"));
    request << kServiceName << kDoNotQueue;
    m_nameRequest = new QDBusPendingCallWatcher(orv::sessionBusCall(request, kRequestTimeoutMs), this);
    connect(m_nameRequest, &QDBusPendingCallWatcher::finished, this, &DBusService::onNameReply);
}

DBusService::~DBusService()
{
    if (!orv::hasSessionBus())
        return;
    QDBusConnection bus = orv::sessionBus();
    if (m_exported)
        bus.unregisterObject(kObjectPath, QDBusConnection::UnregisterNode);
    // The name is given up without waiting for the bus, which may no longer
    // answer at the end (Qt's own call would wait 25 s). The bus takes a
    // connection's messages in order: a name granted to a request still
    // unanswered is given up by this too, and a name that is another
    // agent's stays its own.
    if (m_nameRequest)
        m_nameRequest->disconnect(this);
    if (m_nameRequest || m_ownsName) {
        QDBusMessage release = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ReleaseName"));
        release << kServiceName;
        release.setAutoStartService(false);
        bus.send(release);
    }
}

void DBusService::onNameReply(QDBusPendingCallWatcher* watcher)
{
    watcher->deleteLater();
    m_nameRequest = nullptr;
    const QDBusPendingReply<uint> reply = *watcher;
    if (reply.isError() || reply.value() != kPrimaryOwner) {
        qCDebug(lcGui) << "LinuxGuiAgent DBus Service: service" << kServiceName << "not registered";
        emit registrationFinished(false);
        return;
    }
    m_ownsName = true;
    QDBusConnection bus = orv::sessionBus();
    if (!bus.registerObject(kObjectPath, &m_settingsInterface,
                            QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals)) {
        qCDebug(lcGui) << "LinuxGuiAgent DBus Service: object" << kObjectPath << "not registered";
        emit registrationFinished(false);
        return;
    }
    m_exported = true;
    emit registrationFinished(true);
}
