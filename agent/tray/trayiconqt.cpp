#include "agent/tray/trayiconqt.h"

#include "agent/tray/dbusnotificationmanager.h"
#include "core/boundedwait.h"
#include "core/logging.h"
#include "core/sessionbus/sessionbus.h"
#include "resources/images.h"
#include "resources/resources.h"

#include <QAction>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QMenu>
#include <QSet>
#include <QSystemTrayIcon>
#include <QTimer>

#include <algorithm>

const QString TrayIconQt::kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString TrayIconQt::kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

namespace {
// How long the end waits for the bus to answer before Qt's tray gives its
// item up: the bus answers at once.
constexpr qint64 kEndBusCallMs = 1000;

// IsStatusNotifierHostRegistered through org.freedesktop.DBus.Properties.Get:
// a proxy object would first introspect the watcher, and wait for it.
QDBusMessage hostQuestion()
{
    QDBusMessage get = QDBusMessage::createMethodCall(TrayIconQt::kWatcherService, TrayIconQt::kWatcherPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get.setArguments({TrayIconQt::kWatcherService, QStringLiteral("IsStatusNotifierHostRegistered")});
    return get;
}

// Qt's D-Bus tray gives each tray icon a private session-bus connection,
// named after the icon's item service ("org.kde.StatusNotifierItem-<pid>-<n>",
// n counting Qt's item objects of the process), opened when the icon gets its
// context menu, and leaves it open when the icon is deleted: one connection
// and one open file more for every icon made. The icons of the live variants
// have claimed theirs.
QSet<QString>& claimedItemConnections()
{
    static QSet<QString> names;
    return names;
}

QString itemConnectionName(int number)
{
    return QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(QCoreApplication::applicationPid()).arg(number);
}

// The connection of the icon that has just got its context menu: the newest
// of those names open and not claimed. The numbers are looked up locally,
// without the bus; Qt makes few item objects (one per icon, one per
// question it asks), so a generous range past the highest seen covers them.
QString claimItemConnection()
{
    static int highest = 0;
    const int limit = highest + 1024;
    QString found;
    for (int number = 1; number <= limit; ++number) {
        const QString name = itemConnectionName(number);
        if (claimedItemConnections().contains(name) || !QDBusConnection(name).isConnected())
            continue;
        found = name;
        highest = std::max(highest, number);
    }
    if (!found.isEmpty())
        claimedItemConnections().insert(found);
    return found;
}
} // namespace

TrayIconQt::TrayIconQt(const QString& productName, QObject* parent)
    : TrayIconQt(productName, Timing{}, parent)
{
}

TrayIconQt::TrayIconQt(const QString& productName, const Timing& timing, QObject* parent)
    : TrayIcon(parent)
    , m_timing(timing)
    , m_menu(std::make_unique<QMenu>())
    , m_notifier(new DBusNotificationManager(this, timing.noticeCallTimeout))
    , m_hostStepTimer(new QTimer(this))
    , m_hostWaitTimer(new QTimer(this))
    , m_retryTimer(new QTimer(this))
    , m_retryInterval(timing.retryFirst)
    , m_balloons(new BalloonQueue(timing.balloons, this))
{
    orv::initResources();
    m_retryTimer->setSingleShot(true);
    connect(m_retryTimer, &QTimer::timeout, this, &TrayIconQt::checkAvailability);
    connect(m_notifier, &DBusNotificationManager::notificationFailed, this, &TrayIconQt::onNoticeFailed);
    connect(m_notifier, &DBusNotificationManager::notificationDropped, this, [](const Notification& note) {
        qCWarning(lcGui) << "Tray icon: notice not shown, no notification server came for it:" << note.title();
    });
    // Qt's tray is not known yet.
    updateNoticeFallback();
    // A server that comes while balloons wait for a tray shows them.
    connect(m_notifier, &DBusNotificationManager::stateChanged, this, [this](DBusNotificationManager::State state) {
        if (state != DBusNotificationManager::State::Available || m_balloons->isOpen())
            return;
        const QList<Notification> waiting = m_balloons->takeWaiting();
        if (!waiting.isEmpty())
            qCDebug(lcGui) << "Tray icon: a notification server is there, the balloons that wait go to it";
        for (const Notification& note : waiting)
            m_notifier->show(note);
    });
    // Qt has not docked the icon again in the tray there is: asked again
    // later, as while there is no tray.
    connect(m_balloons, &BalloonQueue::trayMissing, this, [this] {
        if (!m_retryTimer->isActive())
            scheduleRetry();
    });

    m_updateAction = m_menu->addAction(tr("Update"));
    m_openAction = m_menu->addAction(QString());
    m_separator = m_menu->addSeparator();
    m_corvelAction = m_menu->addAction(tr("Corvel Guard"));
    m_gateAction = m_menu->addAction(tr("Corvel Gate"));
    m_statusAction = m_menu->addAction(tr("Loading…"));
    m_statusAction->setEnabled(false);
    // The entries belong to the variant; the separator to the menu.
    for (QAction* action : {m_updateAction, m_openAction, m_corvelAction, m_gateAction, m_statusAction})
        action->setParent(this);
    setProductName(productName);
    connect(m_updateAction, &QAction::triggered, this, &TrayIcon::updateClicked);
    connect(m_openAction, &QAction::triggered, this, &TrayIcon::openGuiClicked);
    connect(m_corvelAction, &QAction::triggered, this, &TrayIcon::corvelClicked);
    connect(m_gateAction, &QAction::triggered, this, &TrayIcon::gateClicked);

    m_hostStepTimer->setSingleShot(true);
    connect(m_hostStepTimer, &QTimer::timeout, this, &TrayIconQt::askForHost);
    m_hostWaitTimer->setSingleShot(true);
    connect(m_hostWaitTimer, &QTimer::timeout, this, &TrayIconQt::onHostWaitExpired);
    if (!orv::hasSessionBus()) {
        // No bus, no tray host: Qt takes the X tray. Made once the caller
        // has the variant, as after an answer.
        qCDebug(lcGui) << "Tray icon: no session bus, so no tray host";
        QMetaObject::invokeMethod(
            this, [this] { finishHostWait(HostAnswer::None); }, Qt::QueuedConnection);
        return;
    }
    m_hostWaitTimer->start(m_timing.hostWait);
    askForHost();
}

TrayIconQt::~TrayIconQt()
{
    // Qt's D-Bus tray gives its item up with bus calls that wait 25 s each.
    // At the program's end a bus that does not answer at once (within the
    // end's budget) keeps the icon, and the menu it points to, where they
    // are, left to the process's end, which gives the item up with its
    // connection.
    if (m_trayIcon && m_menu->platformMenu() && orv::EndBudget::hasBegun()) {
        const QDBusMessage ping = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
        // Within the end's budget (the one way to the bus bounds it so).
        const int waitMs = int(orv::EndBudget::boundMs(kEndBusCallMs));
        const QDBusMessage answer = m_itemConnection.isEmpty()
                                        ? orv::sessionBusCallBlocking(ping, waitMs)
                                        : orv::busCallBlocking(QDBusConnection(m_itemConnection), ping, waitMs);
        if (answer.type() != QDBusMessage::ReplyMessage) {
            qCWarning(lcGui) << "Tray icon: the session bus did not answer within" << waitMs
                             << "ms at the end; the icon is left to the end of the process";
            m_trayIcon->setParent(nullptr);
            m_trayIcon = nullptr;
            (void)m_menu.release();
            return;
        }
    }
    // Before the menu: Qt's D-Bus tray keeps a pointer to the menu's
    // platform menu until the icon goes.
    delete m_trayIcon;
    m_trayIcon = nullptr;
    // Nothing uses the icon's connection now; Qt does not close it.
    if (!m_itemConnection.isEmpty()) {
        QDBusConnection::disconnectFromBus(m_itemConnection);
        claimedItemConnections().remove(m_itemConnection);
    }
}

QAction* TrayIconQt::action(int item) const
{
    switch (item) {
    case UpdateItem:
        return m_updateAction;
    case OpenItem:
        return m_openAction;
    case CorvelItem:
        return m_corvelAction;
    case GateItem:
        return m_gateAction;
    case StatusItem:
        return m_statusAction;
    default:
        return nullptr;
    }
}

void TrayIconQt::askForHost()
{
    // Past the wait, the answer decides whenever it comes: as long as Qt's
    // own question would wait for it.
    const auto timeout = m_hostWaitExpired ? DBusNotificationManager::kCallTimeout : m_timing.callTimeout;
    const QDBusPendingCall pending = orv::sessionBusCall(hostQuestion(), int(timeout.count()));
    auto* watcher = new QDBusPendingCallWatcher(pending, this);
    m_hostAsked = true;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher](QDBusPendingCallWatcher*) {
        watcher->deleteLater();
        onHostReply(watcher->reply());
    });
}

TrayIconQt::HostAnswer TrayIconQt::hostAnswer(const QDBusMessage& reply)
{
    if (reply.type() == QDBusMessage::ReplyMessage) {
        const QVariant value = reply.arguments().value(0).value<QDBusVariant>().variant();
        if (value.type() != QVariant::Bool)
            return HostAnswer::Unknown;
        return value.toBool() ? HostAnswer::Registered : HostAnswer::None;
    }
    // No watcher: Qt's own question finds none either.
    const QString error = reply.errorName();
    if (error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
        || error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return HostAnswer::None;
    switch (QDBusError(reply).type()) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
    case QDBusError::Disconnected:
        return HostAnswer::Unanswered;
    default:
        return HostAnswer::Unknown;
    }
}

void TrayIconQt::onHostReply(const QDBusMessage& reply)
{
    m_hostAsked = false;
    if (m_trayIcon)
        return;
    if (!orv::hasSessionBus()) {
        // The bus is gone: no host can come, and nothing is waited for.
        qCDebug(lcGui) << "Tray icon: no session bus any more, so no tray host";
        finishHostWait(HostAnswer::None);
        return;
    }
    const HostAnswer answer = hostAnswer(reply);
    if (answer == HostAnswer::Registered || (m_hostWaitExpired && answer != HostAnswer::Unanswered)) {
        finishHostWait(answer);
        return;
    }
    if (m_hostWaitExpired) {
        // Qt's own question would hold the agent: asked again, the icon
        // made once the watcher answers.
        if (!std::exchange(m_watcherSilentSaid, true))
            qCDebug(lcGui) << "Tray icon: the tray's watcher does not answer, the icon waits for it";
        askForHost();
        return;
    }
    const auto remaining = std::chrono::milliseconds(m_hostWaitTimer->remainingTime());
    m_hostStepTimer->start(qMin(m_timing.hostStep, qMax(remaining, std::chrono::milliseconds(0))));
}

// The answer to a question still out decides; it comes within its time-out.
void TrayIconQt::onHostWaitExpired()
{
    m_hostWaitExpired = true;
    if (!m_hostAsked && !m_trayIcon) {
        m_hostStepTimer->stop();
        askForHost();
    }
}

void TrayIconQt::finishHostWait(HostAnswer answer)
{
    m_hostStepTimer->stop();
    m_hostWaitTimer->stop();
    const bool hostFound = answer == HostAnswer::Registered;
    qCDebug(lcGui).nospace() << "Tray host waiting is over, ok: " << hostFound;
    createTrayIcon();
    // Qt has chosen its tray now, on an answer of its own that may differ
    // from the one above (it asks later and waits longer): its D-Bus tray
    // gives the context menu a platform menu, its X tray does not.
    if (!m_menu->platformMenu()) {
        m_trayKind = TrayKind::XTray;
        BalloonQueue::noteXTray();
    } else {
        m_trayKind = TrayKind::StatusNotifier;
    }
    qCDebug(lcGui) << "Tray icon: Qt's tray is" << (m_trayKind == TrayKind::XTray ? "the X tray" : "the D-Bus tray");
    // The notices that waited for a server become balloons on the X tray
    // (held until the icon is shown).
    updateNoticeFallback();
    setState(m_pendingState, m_pendingCode);
    emit trayIconCreated(hostFound);
    checkAvailability();
}

void TrayIconQt::createTrayIcon()
{
    m_trayIcon = new QSystemTrayIcon(this);
    const QByteArray category = qgetenv("SNI_CATEGORY");
    qCDebug(lcGui) << "Tray icon: SNI category:" << category;
    if (!category.isEmpty())
        m_trayIcon->setProperty("_qt_sni_category", QString::fromLocal8Bit(category));
    m_trayIcon->setContextMenu(m_menu.get());
    if (m_menu->platformMenu())
        m_itemConnection = claimItemConnection();
    m_normalIcon = orv::loadIcon(QStringLiteral(":/images/i22.svg"));
    m_alertIcon = orv::loadIcon(QStringLiteral(":/images/i22_alert.svg"));
    m_errorIcon = orv::loadIcon(QStringLiteral(":/images/i22_error.svg"));
    m_trayIcon->setIcon(m_errorIcon);
}

// On Qt's D-Bus tray, QSystemTrayIcon::isSystemTrayAvailable() makes a tray
// icon of its own for the question, which opens a private session-bus
// connection named after that icon and never closes it: one more connection
// and open file per question, for every show and every retry. There the
// answer is the watcher's host property, which this reads on the shared
// connection (Qt's question blocked too, on two calls of 25 s each). The
// icon is a status item exactly when Qt gave its context menu a platform
// menu; in the X tray it has none. Only a certain "no host" is a no: Qt's
// question would have waited out a watcher slow to answer, and the item
// registers with the watcher when it is shown.
bool TrayIconQt::isTrayAvailable() const
{
    if (!m_menu->platformMenu())
        return QSystemTrayIcon::isSystemTrayAvailable();
    const QDBusMessage reply = orv::sessionBusCallBlocking(hostQuestion(), int(m_timing.callTimeout.count()));
    return hostAnswer(reply) != HostAnswer::None;
}

void TrayIconQt::checkAvailability()
{
    if (isTrayAvailable()) {
        qCDebug(lcGui) << "Tray icon: available, show";
        m_retryTimer->stop();
        if (m_showIcon) {
            m_trayIcon->show();
            m_balloons->open(m_trayIcon);
        }
        return;
    }
    m_balloons->close();
    qCDebug(lcGui).noquote() << "Tray icon: not available, retry in" << m_retryInterval.count() << "ms";
    scheduleRetry();
}

// The next availability check, each pause twice the one before, up to the
// longest.
void TrayIconQt::scheduleRetry()
{
    m_retryTimer->start(m_retryInterval);
    m_retryInterval = qMin(m_retryInterval * 2, m_timing.retryMax);
}

void TrayIconQt::setState(int state, int code)
{
    if (!m_trayIcon) {
        m_pendingState = state;
        m_pendingCode = code;
        return;
    }
    switch (state) {
    case Alert:
        m_trayIcon->setIcon(m_alertIcon);
        break;
    case Normal:
        m_trayIcon->setIcon(m_normalIcon);
        break;
    case NoConnection:
        m_trayIcon->setIcon(m_errorIcon);
        break;
    default:
        break;
    }
}

void TrayIconQt::setShowIcon(bool show)
{
    if (show == m_showIcon)
        return;
    m_showIcon = show;
    if (!show) {
        m_balloons->close();
        dropHeldBalloons();
    }
    updateNoticeFallback();
    if (!m_trayIcon)
        return;
    if (!show) {
        m_retryTimer->stop();
        m_trayIcon->hide();
    } else if (!m_trayIcon->isVisible() && !m_retryTimer->isActive()) {
        checkAvailability();
    }
}

void TrayIconQt::setItemVisible(int item, bool visible)
{
    QAction* entry = action(item);
    if (!entry)
        return;
    entry->setVisible(visible);
    m_separator->setVisible(m_corvelAction->isVisible() || m_gateAction->isVisible());
}

void TrayIconQt::setItemIcon(int item, const QString& iconName)
{
    if (QAction* entry = action(item))
        entry->setIcon(orv::loadIcon(QStringLiteral(":/images/") + iconName));
}

void TrayIconQt::setItemEnabled(int item, bool enabled)
{
    if (QAction* entry = action(item))
        entry->setEnabled(enabled);
}

void TrayIconQt::setItemText(int item, const QString& text)
{
    if (QAction* entry = action(item))
        entry->setText(text);
}

// The notification server needs no tray icon: only the balloon waits for it.
void TrayIconQt::showNotification(const Notification& note)
{
    m_notifier->show(note);
}

void TrayIconQt::onNoticeFailed(const Notification& note)
{
    qCDebug(lcGui) << "Tray icon: DBus Notifications is not available, use Qt Notifications";
    if (!m_showIcon) {
        qCWarning(lcGui) << "Tray icon: notice not shown, the icon is off:" << note.title();
        return;
    }
    if (!m_trayIcon || !m_trayIcon->isVisible()) {
        qCDebug(lcGui) << "Tray icon: no tray yet, the balloon waits:" << note.title();
        holdBalloon(note);
        return;
    }
    // Qt keeps an icon visible when its X tray goes, and drops its balloons.
    if (BalloonQueue::isXTray() && !QSystemTrayIcon::isSystemTrayAvailable()) {
        qCDebug(lcGui) << "Tray icon: the tray is gone, the balloon waits:" << note.title();
        holdBalloon(note);
        if (!m_retryTimer->isActive())
            checkAvailability();
        return;
    }
    if (!m_balloons->isOpen())
        m_balloons->open(m_trayIcon);
    m_balloons->add(note);
}

// A balloon that shows a notice without a server is Qt's X tray's, with
// the icon wanted; on its D-Bus tray the balloon is a Notify to the server
// that did not take the notice.
void TrayIconQt::updateNoticeFallback()
{
    const bool balloonWithoutServer = m_trayKind == TrayKind::XTray && m_showIcon;
    if (m_notifier->waitsForServer() == !balloonWithoutServer)
        return;
    qCDebug(lcGui) << (balloonWithoutServer
                           ? "Tray icon: a notice no notification server takes becomes a balloon"
                           : "Tray icon: a notice no notification server takes waits for the next server");
    m_notifier->setWaitForServer(!balloonWithoutServer);
}

void TrayIconQt::holdBalloon(const Notification& note)
{
    m_balloons->close();
    m_balloons->add(note);
}

void TrayIconQt::dropHeldBalloons()
{
    for (const Notification& note : m_balloons->takeWaiting())
        qCWarning(lcGui) << "Tray icon: notice not shown, the icon is off:" << note.title();
}

QList<Notification> TrayIconQt::takeHeldNotices()
{
    return m_balloons->takeWaiting() + m_notifier->takeHeld();
}

void TrayIconQt::setProductName(const QString& name)
{
    m_openAction->setText(tr("Open %1").arg(name));
}
