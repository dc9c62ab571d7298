#include "core/sessionbus/sessionbus.h"

#include <QDBusError>

namespace orv {

namespace {

QDBusError noBus()
{
    return QDBusError(QDBusError::Disconnected, QStringLiteral("No session bus"));
}

} // namespace

bool hasSessionBus()
{
    return QDBusConnection::sessionBus().isConnected();
}

QDBusConnection sessionBus()
{
    return QDBusConnection::sessionBus();
}

QDBusPendingCall sessionBusCall(const QDBusMessage& message, int timeoutMs)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return QDBusPendingCall::fromError(noBus());
    return bus.asyncCall(message, timeoutMs);
}

QDBusMessage sessionBusCallBlocking(const QDBusMessage& message, int timeoutMs)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return message.createErrorReply(noBus());
    return bus.call(message, QDBus::Block, timeoutMs);
}

} // namespace orv
