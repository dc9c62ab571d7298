#pragma once

#include <QObject>
#include <QString>

class QDBusPendingCallWatcher;

// The object the agent exports on the session bus: one method,
// reloadSettings, which the main program calls after it has stored settings
// that the agent uses.
class DBusSettingsInterface : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "orvanix.LinuxGuiAgent.Settings")
public:
    using QObject::QObject;

signals:
    void syncSettings();

public slots:
    Q_SCRIPTABLE void reloadSettings();
};

// Puts the agent's settings interface on the session bus under the name
// "orvanix.LinuxGuiAgent" and relays its calls as syncSettings(). Without a
// session bus, or with the name owned by another agent, the agent runs on
// without it; that is only logged. The name is asked for without waiting:
// the object is exported once the bus has granted it.
class DBusService : public QObject
{
    Q_OBJECT
public:
    static const QString kServiceName;
    static const QString kObjectPath;

    explicit DBusService(QObject* parent = nullptr);
    ~DBusService() override;

    // The name is ours and the object exported.
    bool isRegistered() const { return m_exported; }

signals:
    void syncSettings();
    // The registration has ended, exported or not.
    void registrationFinished(bool exported);

private:
    void onNameReply(QDBusPendingCallWatcher* watcher);

    DBusSettingsInterface m_settingsInterface;
    // The name request while it is unanswered.
    QDBusPendingCallWatcher* m_nameRequest = nullptr;
    bool m_ownsName = false;
    bool m_exported = false;
};
