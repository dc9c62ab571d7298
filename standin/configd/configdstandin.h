#pragma once

#include "standin/standinservice.h"

#include "application.pb.h"
#include "configd_public_ipc.pb.h"
#include "cxagent_appinfo.pb.h"
#include "incident.pb.h"
#include "update.pb.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QTimer;

namespace orv {

// The configuration daemon as the programs expect it: configurations with
// revisions and change notifications, the components' status and statistics,
// updates, incidents, administrator tokens, central protection and the
// sockets of the other services. Answers go out per connection in the order
// in which the requests arrived.
//
// Its scenario section "configd" and its control commands are each one table
// in configdcontrol.cpp; orvane-standin --help and the command "help" list
// them.
class ConfigdStandin : public StandinService
{
    Q_OBJECT
public:
    explicit ConfigdStandin(StandinContext* context, QObject* parent = nullptr);
    ~ConfigdStandin() override;

    const google::protobuf::Message& incomingPrototype() const override;
    const google::protobuf::Message& outgoingPrototype() const override;
    bool applyScenario(const QJsonObject& section, const Scenario& scenario, QString* error) override;
    void registerCommands(ControlRegistry& registry) override;
    // "key: help" for each key of section "configd".
    static QStringList scenarioHelp();

    // Installed components (the root status's installed_app list).
    QList<ov::Application> installedApps() const { return m_installed; }
    void setInstalledApps(const QList<ov::Application>& apps);
    bool isInstalled(ov::Application app) const { return m_installed.contains(app); }

    // Configurations. setConfig replaces a component's configuration whole,
    // bumps its revision and notifies.
    ov::AppConfig config(ov::Application app) const;
    quint32 configRevision(ov::Application app) const { return m_revisions.value(app, 0); }
    void setConfig(const ov::AppConfig& config);
    // Whether an accepted change (SET_CONFIG, SET_LEXMAP) is notified before
    // it is answered; by default the answer goes first.
    void setNotifyBeforeAnswer(bool on) { m_notifyBeforeAnswer = on; }
    bool notifiesBeforeAnswer() const { return m_notifyBeforeAnswer; }

    // Status. The file monitor runs while its configuration's `start` is on,
    // the web monitor (GateD with LinuxFirewall) while the firewall's output
    // divert is on; the other components run while installed. A component
    // with an exit code has failed.
    void setExitCode(ov::Application app, std::optional<ov::ErrorCode> code);
    // With a step, a monitor that is switched on reports that it is starting
    // (running, nothing loaded, no configuration in use) and one switched off
    // that it is stopping (still running) for that long; 0: at once.
    void setMonitorStep(int ms) { m_monitorStepMs = qMax(0, ms); }
    // The code with which LinuxCorvel or GateD fails when it is next
    // started; nullopt: it starts. Stopping a failed monitor ends it.
    void setStartFailure(ov::Application app, std::optional<ov::ErrorCode> code);
    void setAppInfoOverride(ov::Application app, std::optional<ov::AppInfo> info);
    // The entries of the next APPINFO_NOTIFICATION.
    QList<ov::AppInfo> appInfos() const;

    // Statistics: every subscriber gets STAT_NOTIFICATION at this interval.
    void setStatInterval(int ms);
    int statInterval() const { return m_statIntervalMs; }
    void setStatOverride(const QList<ov::AppStat>& stats) { m_statOverride = stats; }
    QList<ov::AppStat> appStats() const;

    // Incidents: pushed to the subscribers on demand.
    void setScenarioIncidents(const QList<ov::NetIncident>& incidents) { m_incidents = incidents; }
    void pushIncidents(const QList<ov::NetIncident>& incidents);

    // Updates.
    ov::UpdateInfo updateInfo() const { return m_update; }
    void setUpdateInfo(const ov::UpdateInfo& info);
    void setUpdateStepInterval(int ms) { m_updateStepMs = ms; }
    void setUpdateResult(ov::ErrorCode code) { m_updateResult = code; }
    void setUpdateFiles(const QStringList& files) { m_updateFiles = files; }
    bool isUpdateRunning() const { return m_update.has_progress(); }

    // Central protection. After a connect request the agent reports that it
    // connects, and after the step what the server made of it.
    enum class CxAnswer { Accepted, Pending, Refused, Exited };
    // Whether the agent works with a server (connecting, accepted or waiting
    // for approval): it then serves its clients.
    bool centralProtectionOn() const;
    QString centralProtectionServer() const { return m_cxServer; }
    void setCentralProtection(bool on, const QString& server = QString());
    void setCxAnswer(CxAnswer answer, ov::ErrorCode exitCode = ov::EC_UNEXPECTED_ERROR);
    void setCxStep(int ms) { m_cxStepMs = qMax(0, ms); }
    // Starts an update as another component would (the schedule of the
    // configuration daemon, another program); false while one runs.
    bool startUpdate(ov::Application originator);

    // The web monitor's root certificate (PEM), made when first asked for.
    QByteArray certificate();

    // Pushes the current status to every subscriber.
    void notifyAppInfo();

signals:
    // Central protection was switched on or off (for the agent stand-in).
    void centralProtectionChanged(bool on, const QString& server);

protected:
    void handleFrame(StandinConnection* connection, const QByteArray& body) override;
    void connectionClosed(int id) override;

private:
    struct Subscriptions
    {
        QSet<int> configs; // Application values
        bool appInfo = false;
        bool stat = false;
        bool incidents = false;
        bool update = false;
    };

    void answer(StandinConnection* connection, ov::Configd2PublicMessage& message, int error = 0);
    // The answer to an accepted change and `notify`, which sends its
    // notifications, in the order set by setNotifyBeforeAnswer.
    void answerAndNotify(StandinConnection* connection, ov::Configd2PublicMessage& message,
                         const std::function<void()>& notify);
    int scriptedError(StandinConnection* connection, ov::Configd2PublicMessage::MessageTag tag);
    void sendConfig(StandinConnection* connection, ov::Application app);
    void sendAppInfo(StandinConnection* connection);
    void sendUpdate(StandinConnection* connection);
    void notifyConfig(ov::Application app);
    void notifyUpdate();
    void onStatTick();
    void updateStatTimer();
    // After a change of configuration or state: the status again, when it changed.
    void statusMayHaveChanged();

    void onSetConfig(StandinConnection* c, const ov::Public2ConfigdMessage& request);
    void onSetLexmap(StandinConnection* c, const ov::Public2ConfigdMessage& request);
    void onPeerSocket(StandinConnection* c, ov::Configd2PublicMessage::MessageTag tag, const QString& service,
                      ov::Application app, ov::ErrorCode missing);
    void onSwitchMonitor(StandinConnection* c, const ov::Public2ConfigdMessage& request);
    void onStartUpdate(StandinConnection* c, const ov::Public2ConfigdMessage& request);
    void onStopUpdate(StandinConnection* c);
    void onAuth(StandinConnection* c, const ov::Public2ConfigdMessage& request);
    void onRevokeToken(StandinConnection* c, const ov::Public2ConfigdMessage& request);
    void onConnectToCx(StandinConnection* c, const ov::Public2ConfigdMessage& request);
    void onDisconnectFromCx(StandinConnection* c, const ov::Public2ConfigdMessage& request);

    // The scenario's keys and the control commands: one table each
    // (configdcontrol.cpp), whose entries name these functions.
    static const ScenarioKey<ConfigdStandin> kScenarioKeys[];
    static const ControlCommand<ConfigdStandin> kCommands[];
    bool applyInstalled(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool applyConfigs(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool applyStatus(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool applyAppInfos(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool applyCredentials(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool applyToken(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool applyStatInterval(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool applyStats(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool applyIncidents(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool applyUpdate(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool applyCentralProtection(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool applyMonitors(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool applyNotifyBeforeAnswer(const QJsonValue& value, const Scenario& scenario, QString* error);
    bool commandState(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandSetInstalled(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandSetConfig(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandConfig(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandSetExitCode(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandSetAppInfo(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandNotifyAppInfo(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandSetStatInterval(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandPushIncidents(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandSetUpdate(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandSetCredentials(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandSetNextToken(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandSetCentralProtection(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandSetNotifyBeforeAnswer(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandSetMonitors(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool commandStartUpdate(const QJsonObject& args, QJsonObject& reply, QString& error);
    bool applyCxOptions(const QJsonObject& options, QString* error);
    bool applyMonitorOptions(const QJsonObject& options, QString* error);

    // A monitor between its switch and its new state.
    enum class MonitorPhase { Settled, Starting, Stopping };
    // The component whose configuration switches the monitor of `app`
    // (LinuxCorvel, or LinuxFirewall for both parts of the web monitor).
    static ov::Application monitorOf(ov::Application app);
    MonitorPhase monitorPhase(ov::Application app) const;
    void settleMonitor(ov::Application monitor, bool started);
    // The agent's own report while central protection is on.
    void fillAgentInfo(ov::CXAgentAppInfo* agent) const;

    bool monitorRunning(ov::Application app) const;
    bool setMonitorSwitch(ov::Application app, bool on);
    ov::AppInfo generatedAppInfo(ov::Application app) const;
    void updateStep();
    void finishUpdate(ov::ErrorCode code);

    QList<ov::Application> m_installed;
    QMap<int, ov::AppConfig> m_configs;
    bool m_notifyBeforeAnswer = false;
    QHash<int, quint32> m_revisions;
    QHash<int, ov::ErrorCode> m_exitCodes;
    QHash<int, quint64> m_startedAt; // when a monitor was last started or stopped
    QHash<int, quint64> m_stoppedAt;
    QHash<int, ov::AppInfo> m_appInfoOverrides;
    int m_monitorStepMs = 0;
    QHash<int, MonitorPhase> m_monitorPhases; // by monitorOf()
    QHash<int, int> m_monitorSwitches;        // by monitorOf(): a late step of an earlier switch is dropped
    QHash<int, ov::ErrorCode> m_startFailures; // LinuxCorvel, GateD
    QByteArray m_lastAppInfo; // what the subscribers were told last
    int m_appInfoPushes = 0;
    QHash<int, Subscriptions> m_subscriptions;

    int m_statIntervalMs = 1000;
    QTimer* m_statTimer;
    QList<ov::AppStat> m_statOverride;

    QList<ov::NetIncident> m_incidents;

    ov::UpdateInfo m_update;
    QTimer* m_updateTimer;
    int m_updateStepMs = 700;
    int m_updateStep = 0;
    quint32 m_lastAttemptId = 0;
    ov::ErrorCode m_updateResult = ov::EC_OK;
    QStringList m_updateFiles;

    bool m_cxOn = false;
    QString m_cxServer;
    // Where the agent is with the server while central protection is on.
    enum class CxPhase { Connecting, Answered };
    CxPhase m_cxPhase = CxPhase::Answered;
    CxAnswer m_cxAnswer = CxAnswer::Accepted;
    ov::ErrorCode m_cxExitCode = ov::EC_UNEXPECTED_ERROR;
    int m_cxStepMs = 0;
    int m_cxConnects = 0; // a late step of an earlier connection is dropped
    QString m_stationId;
    QStringList m_managedSections;
    quint64 m_cxSince = 0;

    QByteArray m_certificate;
    const qint64 m_startTime;
};

} // namespace orv
