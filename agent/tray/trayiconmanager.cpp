/*
 * Keeps one tray variant in step with a set of plain member values. The constructor goes through
 * updateTrayIcon to makeVariant, so an icon exists before any slot runs, and the slots use m_icon
 * without a null check. A slot stores what it is told, then recomputes the menu entry and the
 * overall state from the members. Because the members outlive a variant, makeVariant can replace
 * it at any time and replay them into the new one. Notices that the old variant still held move
 * across as well.
 */
#include "agent/tray/trayiconmanager.h"

#include "agent/tray/trayicongnome.h"
#include "agent/tray/trayiconqt.h"
#include "core/logging.h"
#include "core/sessionbus/sessionbus.h"
#include "core/settings.h"

#include <QPointer>

TrayIconManager::VariantFactory TrayIconManager::standardVariants(const TrayIconQt::Timing& timing)
{
    // The timing is captured by value because the returned factory is stored and called again
    // later, when the caller's reference may be gone.
    return [timing](bool useNotificationStatus, const QString& productName, QObject* parent) -> TrayIcon* {
        // The status notice is a notification server's; without a bus there
        // is none, and the icon in the display's X tray is all there can be.
        if (useNotificationStatus && orv::hasSessionBus())
            return new TrayIconGnome(productName, parent);
        if (useNotificationStatus)
            qCDebug(lcGui) << "Tray icon: no session bus for the status notice, the icon stands in";
        return new TrayIconQt(productName, timing, parent);
    };
}

TrayIconManager::TrayIconManager(Settings* settings, const QString& productName, QObject* parent)
    : TrayIconManager(settings, productName, standardVariants(), parent)
{
}

TrayIconManager::TrayIconManager(Settings* settings, const QString& productName, VariantFactory factory,
                                 QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_factory(std::move(factory))
    , m_productName(productName)
{
    updateTrayIcon();
}

TrayIconManager::~TrayIconManager()
{
    // The standard variants are children of the manager, and QObject deletes children only after
    // this body, so the icon can still be asked here.
    if (!m_icon)
        return;
    for (const Notification& note : m_icon->takeHeldNotices())
        qCWarning(lcGui) << "Tray icon: notice not shown, the agent is ending:" << note.title();
}

void TrayIconManager::updateTrayIcon()
{
    const bool useStatus = m_settings->value(Settings::UseNotificationStatus, Settings::Agent).toBool();
    // The icon that stood in is the one wanted now; a later choice of the
    // status notice tries it again.
    if (!useStatus)
        m_statusNoticeLost = false;
    makeVariant(useStatus && !m_statusNoticeLost);
}

void TrayIconManager::onPresenceLost()
{
    if (!m_useNotificationStatus)
        return;
    qCDebug(lcGui) << "Tray icon: the status notice's server is gone, the icon stands in";
    // Set so that a later updateTrayIcon, which still reads the status notice from the settings,
    // does not bring it back.
    m_statusNoticeLost = true;
    // Must come before makeVariant, which takes the held notices from this variant and schedules
    // its deletion.
    m_icon->giveUpServer();
    makeVariant(false);
}

void TrayIconManager::makeVariant(bool useStatus)
{
    QList<Notification> unshown;
    if (m_icon) {
        // Compared only when an icon exists: on the first call m_useNotificationStatus is merely
        // its default, and a choice of false would otherwise make no variant.
        if (useStatus == m_useNotificationStatus)
            return;
        unshown = m_icon->takeHeldNotices();
        // The old variant lives until the event loop deletes it, so a presenceLost from it can
        // still be on its way; the handler below checks for that.
        m_icon->deleteLater();
    }
    m_useNotificationStatus = useStatus;
    qCDebug(lcGui) << (useStatus ? "Tray icon: Gnome tray used" : "Tray icon: Qt used");
    m_icon = m_factory(useStatus, m_productName, this);
    // Both calls store the value m_connected already has; they are used here to replay state and
    // entries into the new variant.
    if (m_connected)
        setConnected();
    else
        setDisconnected();
    // Set once per variant, since no later update touches this entry's icon.
    m_icon->setItemIcon(TrayIcon::OpenItem, QStringLiteral("gray_icon_16px.png"));
    // A new variant wants its icon; the configured choice holds for it too.
    m_icon->setShowIcon(m_showIcon);
    connect(m_icon, &TrayIcon::openGuiClicked, this, &TrayIconManager::openClicked);
    connect(m_icon, &TrayIcon::corvelClicked, this, &TrayIconManager::corvelClicked);
    connect(m_icon, &TrayIcon::gateClicked, this, &TrayIconManager::gateDClicked);
    connect(m_icon, &TrayIcon::updateClicked, this, &TrayIconManager::updateClicked);
    // After the variant has done with what told it (it is replaced then),
    // and only for the variant there.
    connect(
        m_icon, &TrayIcon::presenceLost, this,
        [this, icon = QPointer<TrayIcon>(m_icon)] {
            // The queued call can arrive after its sender is deleted. QPointer is null by then, so
            // a new icon at the same address is not mistaken for the old one.
            if (icon && icon == m_icon)
                onPresenceLost();
        },
        Qt::QueuedConnection);
    // Last, so that the new variant has its state, show setting and connections before it gets a
    // notice.
    for (const Notification& note : qAsConst(unshown))
        m_icon->showNotification(note);
}

TrayIconManager::Status TrayIconManager::status() const
{
    // The order of the checks is the precedence: connected, with outdated bases and the gate in
    // Error, the result is UpdateRequired, not GateFailed. Starting, Stopping and CustomSettings
    // raise no alert.
    if (!m_connected)
        return {TrayIcon::NoConnection, 0};
    if (m_basesOutdated)
        return {TrayIcon::Alert, TrayIcon::UpdateRequired};
    // The installed flag matters because the state members start as Stopped, which alone would
    // alert before the first report.
    if (m_gateInstalled && m_gateState == Error)
        return {TrayIcon::Alert, TrayIcon::GateFailed};
    if (m_gateInstalled && m_gateState == Stopped)
        return {TrayIcon::Alert, TrayIcon::GateDisabled};
    if (m_corvelInstalled && m_corvelState == Error)
        return {TrayIcon::Alert, TrayIcon::CorvelFailed};
    if (m_corvelInstalled && m_corvelState == Stopped)
        return {TrayIcon::Alert, TrayIcon::CorvelDisabled};
    return {};
}

void TrayIconManager::updateStatus()
{
    m_icon->setProductName(m_productName);
    const Status s = status();
    m_icon->setState(s.state, s.code);
}

void TrayIconManager::setConnected()
{
    // Comes first because status() and the entry updates below read it; while it is false the
    // entry updates return at once.
    m_connected = true;
    updateStatus();
    updateCorvelItem();
    updateGateItem();
    updateUpdateItem();
    m_icon->setItemVisible(TrayIcon::OpenItem, true);
    // Undoes the lock of lockForCorvel or lockForGate; the entry updates above set the enabled
    // state of the component entries.
    m_icon->setItemEnabled(TrayIcon::OpenItem, true);
    m_icon->setItemVisible(TrayIcon::StatusItem, false);
}

void TrayIconManager::setDisconnected()
{
    // Comes before updateStatus, so that status() yields NoConnection. The component members stay
    // untouched for the next setConnected.
    m_connected = false;
    updateStatus();
    for (int item : {TrayIcon::OpenItem, TrayIcon::CorvelItem, TrayIcon::GateItem, TrayIcon::UpdateItem})
        m_icon->setItemVisible(item, false);
    m_icon->setItemVisible(TrayIcon::StatusItem, true);
}

void TrayIconManager::lockForCorvel()
{
    // Only enabled states change here; visibility, icons and texts stay as they were.
    m_icon->setItemEnabled(TrayIcon::OpenItem, false);
    m_icon->setItemEnabled(TrayIcon::CorvelItem, true);
    m_icon->setItemEnabled(TrayIcon::GateItem, false);
    m_icon->setItemEnabled(TrayIcon::UpdateItem, false);
}

void TrayIconManager::lockForGate()
{
    m_icon->setItemEnabled(TrayIcon::OpenItem, false);
    m_icon->setItemEnabled(TrayIcon::CorvelItem, false);
    m_icon->setItemEnabled(TrayIcon::GateItem, true);
    m_icon->setItemEnabled(TrayIcon::UpdateItem, false);
}

void TrayIconManager::setCorvelState(bool installed, int state)
{
    m_corvelInstalled = installed;
    m_corvelState = state;
    updateCorvelItem();
    updateStatus();
}

void TrayIconManager::setGateState(bool installed, int state)
{
    m_gateInstalled = installed;
    m_gateState = state;
    updateGateItem();
    updateStatus();
}

void TrayIconManager::setUpdaterState(bool installed, int extendedState, bool basesOutdated, int progress)
{
    m_updateInstalled = installed;
    m_updateState = extendedState;
    m_basesOutdated = basesOutdated;
    m_updateProgress = progress;
    updateUpdateItem();
    updateStatus();
}

void TrayIconManager::setShowIcon(bool show)
{
    m_showIcon = show;
    m_icon->setShowIcon(show);
}

void TrayIconManager::setProductName(const QString& name)
{
    m_productName = name;
    // updateStatus hands the name to the variant along with the state.
    updateStatus();
}

void TrayIconManager::showNotification(const Notification& note)
{
    m_icon->showNotification(note);
}

void TrayIconManager::updateMonitorItem(int item, bool installed, int state, const MonitorTexts& texts)
{
    // The menu shows the components only while the daemon is there.
    if (!m_connected)
        return;
    m_icon->setItemVisible(item, installed);
    if (!installed)
        return;
    const QString normalIcon = texts.iconBase + QStringLiteral(".png");
    // The alert icon is the default, so Stopped, Error, Starting and Stopping keep it. For
    // example, base i16_menu_gate in Stopped gives i16_menu_gate_alert.png with the "Enable" text,
    // as the texts name the action a click asks for.
    QString icon = texts.iconBase + QStringLiteral("_alert.png");
    QString text;
    bool enabled = true;
    switch (state) {
    case Running:
        icon = normalIcon;
        text = texts.running;
        break;
    case Stopped:
        text = texts.stopped;
        break;
    case Error:
        text = texts.running;
        break;
    case Starting:
        text = texts.starting;
        enabled = false;
        break;
    case Stopping:
        text = texts.stopping;
        enabled = false;
        break;
    case CustomSettings:
        // Returning here, or for an unknown state, leaves the entry's previous icon, text and
        // enabled state in place.
        if (texts.custom.isEmpty())
            return;
        icon = normalIcon;
        text = texts.custom;
        enabled = false;
        break;
    default:
        return;
    }
    m_icon->setItemIcon(item, icon);
    m_icon->setItemText(item, text);
    m_icon->setItemEnabled(item, enabled);
}

void TrayIconManager::updateCorvelItem()
{
    updateMonitorItem(TrayIcon::CorvelItem, m_corvelInstalled, m_corvelState,
                      {QStringLiteral("i16_menu_guard"), tr("Disable Corvel Guard"), tr("Enable Corvel Guard"),
                       tr("Corvel Guard is starting…"), tr("Corvel Guard is stopping…"), QString()});
}

void TrayIconManager::updateGateItem()
{
    updateMonitorItem(TrayIcon::GateItem, m_gateInstalled, m_gateState,
                      {QStringLiteral("i16_menu_gate"), tr("Disable Corvel Gate"), tr("Enable Corvel Gate"),
                       tr("Corvel Gate is starting…"), tr("Corvel Gate is stopping…"),
                       tr("Corvel Gate (custom settings)")});
}

void TrayIconManager::updateUpdateItem()
{
    if (!m_connected)
        return;
    m_icon->setItemVisible(TrayIcon::UpdateItem, m_updateInstalled);
    if (!m_updateInstalled)
        return;
    const QString normalIcon = QStringLiteral("i16_menu_update.png");
    const QString alertIcon = QStringLiteral("i16_menu_update_alert.png");
    switch (m_updateState) {
    case Updating:
        m_icon->setItemIcon(TrayIcon::UpdateItem, normalIcon);
        // Only %1 is a placeholder and the last % is literal: a progress of 40 gives "Updating…
        // 40%".
        m_icon->setItemText(TrayIcon::UpdateItem, tr("Updating… %1%").arg(m_updateProgress));
        m_icon->setItemEnabled(TrayIcon::UpdateItem, false);
        break;
    case UpToDate:
    case Failed:
    case Outdated:
    case NoInformation:
        // The icon follows the separate outdated flag, not the state: Failed with current bases
        // still gets the normal icon.
        m_icon->setItemIcon(TrayIcon::UpdateItem, m_basesOutdated ? alertIcon : normalIcon);
        m_icon->setItemText(TrayIcon::UpdateItem, tr("Update"));
        m_icon->setItemEnabled(TrayIcon::UpdateItem, true);
        break;
    case UpToDateManaged:
    case UpdatingManaged:
    case FailedManaged:
    case OutdatedManaged:
        // The server runs the updates: the entry is only a reminder, and only
        // while the bases are outdated.
        if (m_basesOutdated) {
            m_icon->setItemIcon(TrayIcon::UpdateItem, alertIcon);
            m_icon->setItemText(TrayIcon::UpdateItem, tr("Update"));
            m_icon->setItemEnabled(TrayIcon::UpdateItem, false);
        } else {
            // Takes back the visibility set before the switch; a later report sets it anew before
            // choosing again.
            m_icon->setItemVisible(TrayIcon::UpdateItem, false);
        }
        break;
    default:
        break;
    }
}
