#pragma once

#include "agent/tray/trayicon.h"
#include "agent/tray/trayiconqt.h"

#include <QObject>
#include <QString>

#include <functional>

class Settings;

// Stands between the agent and its tray presence: chooses the variant
// (Agent/UseNotificationStatus: the persistent status notice, else the
// system-tray icon), makes it again when that choice changes, and keeps it
// up to date: the protection state it shows and the visibility, icon, text
// and enabled state of each menu entry, worked out from the connection to
// the configuration daemon and the last reported state of the file monitor,
// the web monitor and the updater. The variant's menu choices come out as
// the manager's signals.
//
// A status notice whose notification server (or the session bus) goes away
// while the agent runs gives way to the icon at once: the notices it held
// and those that follow are the icon's (its balloons without a server). The
// icon stays for the run, as when there was no bus at the start, until the
// choice itself changes: chosen again, the status notice is tried afresh.
//
// The manager holds plain values; the agent feeds them from its models and
// its connection manager through the set* slots below, so this library
// knows neither.
// The agent's controller (agent/agent.cpp) owns the manager and makes those
// connections.
//
// While the configuration daemon is away the menu offers only the disabled
// "Loading…" line: component reports that arrive meanwhile are kept and
// shown with the next setConnected.
class TrayIconManager : public QObject
{
    Q_OBJECT
public:
    // The file monitor's and the web monitor's states (the web monitor also
    // has CustomSettings).
    enum MonitorState { Running = 0, Stopped = 1, Error = 2, Starting = 3, Stopping = 4, CustomSettings = 5 };
    // The updater's extended states; the *Managed ones while the central
    // protection server manages updates.
    enum UpdaterState {
        Updating = 0,
        UpToDate = 1,
        Failed = 2,
        Outdated = 3,
        UpToDateManaged = 4,
        UpdatingManaged = 5,
        FailedManaged = 6,
        OutdatedManaged = 7,
        NoInformation = 8,
    };

    // Makes the variant for a choice (true: the status notice); the tests
    // give a recording one.
    using VariantFactory =
        std::function<TrayIcon*(bool useNotificationStatus, const QString& productName, QObject* parent)>;
    // The two variants of the program, the system-tray icon with these waits;
    // without a session bus the icon for either (the status notice needs a
    // notification server).
    static VariantFactory standardVariants(const TrayIconQt::Timing& timing = {});

    // Chooses and makes the first variant (disconnected) at once.
    TrayIconManager(Settings* settings, const QString& productName, QObject* parent = nullptr);
    TrayIconManager(Settings* settings, const QString& productName, VariantFactory factory,
                    QObject* parent = nullptr);
    // Names, in a warning each, the notices the variant still holds: they
    // are not shown now.
    ~TrayIconManager() override;

    TrayIcon* icon() const { return m_icon; }
    bool isConnected() const { return m_connected; }

    // Reads Agent/UseNotificationStatus and makes the variant again when the
    // choice changed; the new one gets the current state and entries at once,
    // and the notices the old one had not shown yet.
    void updateTrayIcon();
    // The icon stands in for the status notice, whose server went away.
    bool isStandingIn() const { return m_statusNoticeLost; }

    // The state a variant shows for these inputs: the first problem by
    // precedence (no connection, outdated bases, web monitor error, web
    // monitor stopped, file monitor error, file monitor stopped), else Normal.
    struct Status
    {
        int state = TrayIcon::Normal;
        int code = 0;
        bool operator==(const Status& other) const { return state == other.state && code == other.code; }
    };
    Status status() const;

public slots:
    // The configuration daemon connected (also: an administrator prompt
    // ended): every entry follows the components again, Open is offered.
    void setConnected();
    // The configuration daemon is away: only the "Loading…" line.
    void setDisconnected();
    // Before the administrator prompt for stopping the file monitor or the
    // web monitor: only that monitor's entry can be chosen until
    // setConnected.
    void lockForCorvel();
    void lockForGate();

    // Component reports. installed: the component is on this computer; an
    // entry of a component that is not has no menu entry and no alert.
    void setCorvelState(bool installed, int state);
    void setGateState(bool installed, int state);
    // progress: per cent of a running update.
    void setUpdaterState(bool installed, int extendedState, bool basesOutdated, int progress);
    // The configured "show the icon in the tray"; kept for later variants.
    void setShowIcon(bool show);
    void setProductName(const QString& name);

    void showNotification(const Notification& note);

signals:
    void corvelClicked();
    void gateDClicked();
    void updateClicked();
    void openClicked();

private:
    // Makes the variant (true: the status notice) unless it is the one there.
    void makeVariant(bool statusNotice);
    void onPresenceLost();
    void updateStatus();
    void updateCorvelItem();
    void updateGateItem();
    void updateUpdateItem();
    // A monitor entry's icons ("<iconBase>.png", "<iconBase>_alert.png")
    // and texts; custom is empty for a monitor without custom settings.
    struct MonitorTexts
    {
        QString iconBase;
        QString running; // also on error: the entry stops the monitor
        QString stopped;
        QString starting;
        QString stopping;
        QString custom;
    };
    void updateMonitorItem(int item, bool installed, int state, const MonitorTexts& texts);

    Settings* const m_settings;
    const VariantFactory m_factory;
    QString m_productName;
    TrayIcon* m_icon = nullptr;
    // The variant there was made for the status notice.
    bool m_useNotificationStatus = false;
    // The status notice is chosen and gave way to the icon.
    bool m_statusNoticeLost = false;
    bool m_connected = false;
    bool m_showIcon = true;

    bool m_corvelInstalled = false;
    int m_corvelState = Stopped;
    bool m_gateInstalled = false;
    int m_gateState = Stopped;
    bool m_updateInstalled = false;
    int m_updateState = NoInformation;
    bool m_basesOutdated = false;
    int m_updateProgress = 0;
};
