#include "core/sessionbus/sessionbus.h"

#include "core/boundedwait.h"

#include <QDBusError>

#include <climits>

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
    return busCallBlocking(QDBusConnection::sessionBus(), message, timeoutMs);
}

QDBusMessage busCallBlocking(const QDBusConnection& connection, const QDBusMessage& message, int timeoutMs)
{
    if (!connection.isConnected())
        return message.createErrorReply(noBus());
    // libdbus's default for -1; at the end, what is left of the end's one
    // budget, so that no bus that stops answering holds the end.
    const qint64 own = timeoutMs < 0 ? qint64(kDefaultCallMs) : qint64(timeoutMs);
    const qint64 boundMs = EndBudget::boundMs(own);
    const BoundedWait marked(boundMs);
    return connection.call(message, QDBus::Block, int(qBound<qint64>(1, boundMs, INT_MAX)));
}

} // namespace orv
