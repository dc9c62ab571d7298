#include "agent/tray/dbusnotificationmanager.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>

const QString DBusNotificationManager::kService = QStringLiteral("org.freedesktop.Notifications");
const QString DBusNotificationManager::kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString DBusNotificationManager::kInterface = QStringLiteral("org.freedesktop.Notifications");

namespace {

QDBusMessage methodCall(const QString& member, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(DBusNotificationManager::kService,
                                                          DBusNotificationManager::kPath,
                                                          DBusNotificationManager::kInterface, member);
    message.setArguments(arguments);
    return message;
}

} // namespace

DBusNotificationManager::DBusNotificationManager(QObject* parent, std::chrono::milliseconds callTimeout)
    : QObject(parent)
    , m_callTimeoutMs(int(callTimeout.count()))
{
    // A server that did not answer in time may come later: the name's new
    // owner is asked again.
    auto* owner = new QDBusServiceWatcher(kService, QDBusConnection::sessionBus(),
                                          QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owner, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                if (!newOwner.isEmpty())
                    onServiceOwnerChanged();
            });
    queryCapabilities();
}

DBusNotificationManager::~DBusNotificationManager()
{
    if (m_fixedId >= 0) {
        // Nobody is left to hear the answer.
        QDBusConnection::sessionBus().send(methodCall(QStringLiteral("CloseNotification"), {uint(m_fixedId)}));
    }
}

bool DBusNotificationManager::isUnanswered(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ErrorMessage)
        return false;
    // NoReply: the caller's own time-out; the other two: the bus gave up
    // waiting (for a service it was starting, say).
    switch (QDBusError(reply).type()) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return true;
    default:
        return false;
    }
}

void DBusNotificationManager::queryCapabilities()
{
    m_ownerChangedWhileQuerying = false;
    const bool again = m_state != State::Querying;
    m_state = State::Querying;
    if (again)
        emit stateChanged(m_state);
    call(QStringLiteral("GetCapabilities"), {}, [this](const QDBusMessage& reply) { onCapabilities(reply); });
}

void DBusNotificationManager::onServiceOwnerChanged()
{
    if (m_state == State::NoAnswer)
        queryCapabilities();
    else if (m_state == State::Querying)
        m_ownerChangedWhileQuerying = true;
}

void DBusNotificationManager::onCapabilities(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage) {
        const bool unanswered = isUnanswered(reply);
        m_state = unanswered ? State::NoAnswer : State::Unavailable;
        // The notices held waited as long as a notice of their own would have.
        const QList<Notification> held = std::exchange(m_held, {});
        emit stateChanged(m_state);
        for (const Notification& note : held)
            emit notificationFailed(note);
        if (unanswered && m_ownerChangedWhileQuerying && m_state == State::NoAnswer)
            queryCapabilities();
        return;
    }
    const QStringList capabilities = reply.arguments().value(0).toStringList();
    m_markupSupported = capabilities.contains(QLatin1String("body-markup"));
    m_hyperlinksSupported = m_markupSupported && capabilities.contains(QLatin1String("body-hyperlinks"));
    m_state = State::Available;
    if (!std::exchange(m_signalsConnected, true)) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                    SLOT(onNotificationClosed(uint, uint)));
        bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                    SLOT(onNotificationAction(uint, QString)));
    }
    emit stateChanged(m_state);
    for (const Notification& note : std::exchange(m_held, {}))
        notify(note);
    syncFixed();
}

void DBusNotificationManager::show(const Notification& note)
{
    switch (m_state) {
    case State::Querying:
        m_held.append(note);
        break;
    case State::Available:
        notify(note);
        break;
    case State::Unavailable:
        emit notificationFailed(note);
        break;
    case State::NoAnswer:
        m_held.append(note);
        queryCapabilities();
        break;
    }
}

void DBusNotificationManager::notify(const Notification& note)
{
    call(QStringLiteral("Notify"), notifyArguments(note, 0), [this, note](const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage)
            emit notificationFailed(note);
    });
}

void DBusNotificationManager::updateFixed(const Notification& note)
{
    m_wantedFixed = note;
    m_fixedChanged = true;
    if (m_state == State::NoAnswer)
        queryCapabilities();
    syncFixed();
}

void DBusNotificationManager::closeFixed()
{
    m_wantedFixed.reset();
    m_fixedChanged = false;
    syncFixed();
}

// Brings the server's fixed notice to the wanted one, one call at a time.
void DBusNotificationManager::syncFixed()
{
    if (m_state != State::Available || m_fixedBusy)
        return;
    if (m_wantedFixed && m_fixedChanged) {
        m_fixedChanged = false;
        m_fixedBusy = true;
        const uint replacesId = m_fixedId >= 0 ? uint(m_fixedId) : 0;
        call(QStringLiteral("Notify"), notifyArguments(*m_wantedFixed, replacesId), [this](const QDBusMessage& reply) {
            m_fixedBusy = false;
            // A failed replacement leaves the old notice (and its id) in place.
            if (reply.type() == QDBusMessage::ReplyMessage) {
                const qint64 id = reply.arguments().value(0).toUInt();
                if (id != m_closedWhileBusy)
                    m_fixedId = id;
            }
            m_closedWhileBusy = -1;
            syncFixed();
        });
    } else if (!m_wantedFixed && m_fixedId >= 0) {
        // Forgotten before the server's NotificationClosed arrives, so the
        // notice is not shown again.
        const uint id = uint(std::exchange(m_fixedId, -1));
        m_fixedBusy = true;
        call(QStringLiteral("CloseNotification"), {id}, [this](const QDBusMessage&) {
            m_fixedBusy = false;
            syncFixed();
        });
    }
}

void DBusNotificationManager::onNotificationClosed(uint id, uint /*reason*/)
{
    if (m_fixedId < 0 || id != uint(m_fixedId))
        return;
    if (m_fixedBusy)
        m_closedWhileBusy = std::exchange(m_fixedId, -1);
    m_fixedId = -1;
    // Still wanted: back at once, as a new notice.
    if (m_wantedFixed) {
        m_fixedChanged = true;
        syncFixed();
    }
}

void DBusNotificationManager::onNotificationAction(uint id, const QString& action)
{
    if (m_fixedId >= 0 && id == uint(m_fixedId))
        emit fixedNotificationAction(action);
}

QVariantList DBusNotificationManager::notifyArguments(const Notification& note, uint replacesId) const
{
    const int timeout = note.timeout();
    QVariantMap hints;
    // The protocol's urgency is a byte; 2 is critical.
    if (timeout == 0)
        hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(2)));
    return {QString(),
            replacesId,
            note.icon(),
            note.title(),
            notifyBody(note),
            note.actions(),
            hints,
            timeout != 0 ? timeout : kPersistentExpireMs};
}

QString DBusNotificationManager::notifyBody(const Notification& note) const
{
    QString body;
    if (m_hyperlinksSupported && !note.markupBody().isEmpty())
        body = note.markupBody();
    else if (m_markupSupported)
        body = note.body().toHtmlEscaped();
    else
        body = note.body();

    const QString url = note.linkUrl();
    if (url.isEmpty())
        return body;
    const QString text = note.linkText();
    body += QLatin1String("\n\n");
    if (m_hyperlinksSupported && Notification::isOpenableLink(url)) {
        body += QStringLiteral("<a href=\"%1\">%2</a>")
                    .arg(url.toHtmlEscaped(), text.isEmpty() ? url.toHtmlEscaped() : text.toHtmlEscaped());
        return body;
    }
    const QString written = text.isEmpty() ? url : QStringLiteral("%1 (%2)").arg(text, url);
    body += m_markupSupported ? written.toHtmlEscaped() : written;
    return body;
}

void DBusNotificationManager::call(const QString& member, const QVariantList& arguments,
                                   std::function<void(const QDBusMessage& reply)> done)
{
    const QDBusPendingCall pending =
        QDBusConnection::sessionBus().asyncCall(methodCall(member, arguments), m_callTimeoutMs);
    auto* watcher = new QDBusPendingCallWatcher(pending, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [watcher, done = std::move(done)](QDBusPendingCallWatcher*) {
                watcher->deleteLater();
                done(watcher->reply());
            });
}
