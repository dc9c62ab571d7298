#include "agent/tray/trayicongnome.h"

#include "agent/tray/dbusnotificationmanager.h"
#include "core/logging.h"

namespace {
// The key the notification server reports for a click on the notice itself.
const QString kDefaultAction = QStringLiteral("default");
} // namespace

TrayIconGnome::TrayIconGnome(const QString& productName, QObject* parent, std::chrono::milliseconds callTimeout)
    : TrayIcon(parent)
    , m_notifier(new DBusNotificationManager(this, callTimeout))
    , m_statusNote(productName, tr("No connection state"), Notification::Persistent)
{
    m_statusNote.setActions({kDefaultAction, productName});
    // Nowhere else to go: a notice that finds no server waits for the next.
    m_notifier->setWaitForServer(true);
    // Whatever the action, it is the notice's only one.
    connect(m_notifier, &DBusNotificationManager::fixedNotificationAction, this, &TrayIcon::openGuiClicked);
    // Without a tray there is nothing else to fall back to.
    connect(m_notifier, &DBusNotificationManager::notificationFailed, this, [](const Notification& note) {
        qCWarning(lcGui) << "Status notice: notice not shown, the notification server did not show it:"
                         << note.title();
    });
    connect(m_notifier, &DBusNotificationManager::notificationDropped, this, [](const Notification& note) {
        qCWarning(lcGui) << "Status notice: notice not shown, no notification server came for it:" << note.title();
    });
    // Whoever replaces the variant then gets the notices it still holds.
    connect(m_notifier, &DBusNotificationManager::serverLost, this, &TrayIcon::presenceLost);
    m_notifier->updateFixed(m_statusNote);
}

QString TrayIconGnome::alertText(int code)
{
    switch (code) {
    case UnknownError:
        return tr("Unknown error");
    case UpdateRequired:
        return tr("Update is required");
    case UpdateFailed:
        return tr("Update failed");
    case GateFailed:
        return tr("Corvel Gate failed");
    case GateDisabled:
        return tr("Corvel Gate is disabled");
    case CorvelFailed:
        return tr("Corvel Guard failed");
    case CorvelDisabled:
        return tr("Corvel Guard is disabled");
    default:
        return QString();
    }
}

void TrayIconGnome::setState(int state, int code)
{
    switch (state) {
    case Alert:
        // A code without a text keeps the last one; the notice goes out again.
        if (const QString text = alertText(code); !text.isEmpty())
            m_statusNote.setBody(text);
        m_notifier->updateFixed(m_statusNote);
        break;
    case Normal:
        m_notifier->closeFixed();
        break;
    case NoConnection:
        m_statusNote.setBody(tr("Loading…"));
        m_notifier->updateFixed(m_statusNote);
        break;
    default:
        break;
    }
}

void TrayIconGnome::showNotification(const Notification& note)
{
    m_notifier->show(note);
}

// Those out to the server that went come along too: its answer, should it
// come, is too late then.
void TrayIconGnome::giveUpServer()
{
    m_notifier->giveUpServer();
}

QList<Notification> TrayIconGnome::takeHeldNotices()
{
    return m_notifier->takeHeld();
}

void TrayIconGnome::setProductName(const QString& name)
{
    m_statusNote.setTitle(name);
    m_statusNote.setActions({kDefaultAction, name});
}
