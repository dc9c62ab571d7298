// The configuration daemon's stand-in: its state, and what it sends.
#include "standin/configd/configdstandin.h"

#include "standin/configd/configdstandin_p.h"
#include "standin/configd/defaultconfigs.h"
#include "standin/configd/selfsignedcertificate.h"
#include "standin/servicenames.h"
#include "standin/standinconnection.h"
#include "standin/standinlog.h"

#include "cxagent_config.pb.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUuid>

namespace orv {

using namespace configd;

namespace {

// Keeps a simulated configuration daemon's state in memory and sends it to the connections that
// subscribed. Setters store a new value first; then they notify directly, as for configurations
// and updates, or go through statusMayHaveChanged, which pushes the status only when its
// serialized form differs from the last push. Messages are built from the current members at the
// moment of sending, so the state must be complete before a notification starts. Subscriptions are
// looked up by connection id, and a connection without an entry reads as subscribed to nothing.
const QList<ov::Application> kDefaultInstalled = {ov::APP_SCAN_ENGINE, ov::APP_FILE_CHECK,     ov::APP_UPDATE,
                                                  ov::APP_CXAGENT,     ov::APP_GATED,          ov::APP_LINUX_CORVEL,
                                                  ov::APP_LINUX_FIREWALL};

const QStringList kDefaultUpdateFiles = {QStringLiteral("orvane-base-001.vdb"), QStringLiteral("orvane-base-002.vdb"),
                                         QStringLiteral("orvane-engine.dat")};

// The fallback when neither the caller nor the scenario supplies incidents. Its origin pid uses
// the same sum as the status and statistics entries, so a client can match the incident to GateD's
// entry.
ov::NetIncident sampleIncident()
{
    ov::NetIncident incident;
    incident.set_origin(ov::APP_GATED);
    incident.set_origin_pid(int(QCoreApplication::applicationPid()) + ov::APP_GATED);
    auto* block = incident.mutable_http_block();
    block->set_url("http://infection-source.example/download.exe");
    block->set_direction(ov::HttpBlock::REQUEST);
    block->set_bytes_passed_over(0);
    block->set_category(ov::UC_INFECTION_SOURCE);
    return incident;
}

} // namespace

// Both timers are only created here, not started. The body runs in a fixed order: configurations
// and update data come first because appInfos() reads both.
ConfigdStandin::ConfigdStandin(StandinContext* context, QObject* parent)
    : StandinService(QString::fromLatin1(kConfigdServiceName), context, parent)
    , m_installed(kDefaultInstalled)
    , m_statTimer(new QTimer(this))
    , m_updateTimer(new QTimer(this))
    , m_updateFiles(kDefaultUpdateFiles)
    , m_stationId(QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_managedSections{QStringLiteral("Update"), QStringLiteral("LinuxCorvel")}
    , m_startTime(QDateTime::currentSecsSinceEpoch())
{
    for (auto it = defaultConfigs().begin(); it != defaultConfigs().end(); ++it) {
        m_configs.insert(it.key(), it.value());
        // Defaults count as revision 1, so the first setConfig for such a component yields 2.
        m_revisions.insert(it.key(), 1);
    }
    m_update.set_use_global_system(true);
    // The times are in seconds relative to the start: last success one hour ago, next update in
    // half an hour, base data two hours old.
    m_update.set_last_success_time(quint64(m_startTime) - 3600);
    m_update.set_next_update_time(quint64(m_startTime) + 1800);
    m_update.mutable_base_info()->set_recent_timestamp(quint64(m_startTime) - 7200);
    m_update.mutable_base_info()->set_last_update_time(quint64(m_startTime) - 3600);
    m_update.mutable_base_info()->set_outdated(false);

    connect(m_statTimer, &QTimer::timeout, this, &ConfigdStandin::onStatTick);
    connect(m_updateTimer, &QTimer::timeout, this, &ConfigdStandin::updateStep);
    // Records the initial status as already told, so that statusMayHaveChanged pushes only once
    // something differs from it.
    m_lastAppInfo = serialized(appInfos());
}

// The timers are children of this object, so Qt deletes them.
ConfigdStandin::~ConfigdStandin() = default;

const google::protobuf::Message& ConfigdStandin::incomingPrototype() const
{
    // In and Out are named from the daemon's side: In arrives from clients, Out leaves for them.
    return In::default_instance();
}

const google::protobuf::Message& ConfigdStandin::outgoingPrototype() const
{
    return Out::default_instance();
}

// --- state -----------------------------------------------------------------

void ConfigdStandin::setInstalledApps(const QList<ov::Application>& apps)
{
    m_installed = apps;
    statusMayHaveChanged();
}

// A component without a stored configuration yields an empty one with its app set, so a caller can
// modify the result and pass it to setConfig, which takes the key from that field.
ov::AppConfig ConfigdStandin::config(ov::Application app) const
{
    if (m_configs.contains(app))
        return m_configs.value(app);
    ov::AppConfig empty;
    empty.set_app(app);
    return empty;
}

// The revision is raised before anything is sent, because both the configuration message and the
// status carry it. Subscribers to both therefore see the configuration first, then the status.
void ConfigdStandin::setConfig(const ov::AppConfig& config)
{
    m_configs.insert(config.app(), config);
    m_revisions[config.app()] += 1;
    notifyConfig(config.app());
    statusMayHaveChanged();
}

void ConfigdStandin::setExitCode(ov::Application app, std::optional<ov::ErrorCode> code)
{
    if (code)
        m_exitCodes.insert(app, *code);
    else
        m_exitCodes.remove(app);
    statusMayHaveChanged();
}

// An override replaces the generated entry whole and is reported even for a component that is not
// installed; nullopt brings the generated entry back.
void ConfigdStandin::setAppInfoOverride(ov::Application app, std::optional<ov::AppInfo> info)
{
    if (info)
        m_appInfoOverrides.insert(app, *info);
    else
        m_appInfoOverrides.remove(app);
    statusMayHaveChanged();
}

void ConfigdStandin::setStatInterval(int ms)
{
    // An interval of 0 or less becomes 1 ms. A running timer is restarted with the new value; a
    // stopped one stays stopped until updateStatTimer needs it.
    m_statIntervalMs = qMax(1, ms);
    if (m_statTimer->isActive())
        m_statTimer->start(m_statIntervalMs);
}


void ConfigdStandin::pushIncidents(const QList<ov::NetIncident>& incidents)
{
    // The caller's list wins, then the scenario's, then the single sample, so the message is never
    // without an incident.
    const QList<ov::NetIncident> chosen = !incidents.isEmpty()    ? incidents
                                          : !m_incidents.isEmpty() ? m_incidents
                                                                   : QList<ov::NetIncident>{sampleIncident()};
    Out message;
    message.set_tag(Out::INCIDENTS_NOTIFICATION);
    for (const ov::NetIncident& incident : chosen)
        *message.add_incident() = incident;
    for (StandinConnection* connection : connections()) {
        if (m_subscriptions.value(connection->id()).incidents)
            connection->send(message);
    }
}

void ConfigdStandin::setUpdateInfo(const ov::UpdateInfo& info)
{
    // Stopped before the replacement, or the next step of a simulated update would go on changing
    // the new data.
    m_updateTimer->stop();
    m_update = info;
    notifyUpdate();
}

// While connecting this is true whatever answer is prepared; once answered, a refusal or an exit
// makes it false although the switch m_cxOn is still set.
bool ConfigdStandin::centralProtectionOn() const
{
    return m_cxOn
           && (m_cxPhase == CxPhase::Connecting || m_cxAnswer == CxAnswer::Accepted || m_cxAnswer == CxAnswer::Pending);
}

// Only stores the answer and sends nothing; a status built later reflects it. The exit code
// matters only for CxAnswer::Exited.
void ConfigdStandin::setCxAnswer(CxAnswer answer, ov::ErrorCode exitCode)
{
    m_cxAnswer = answer;
    m_cxExitCode = exitCode;
}

void ConfigdStandin::setCentralProtection(bool on, const QString& server)
{
    const QString newServer = on ? server : QString();
    if (!on) {
        // A connection still under way ends here.
        m_cxPhase = CxPhase::Answered;
        // The new count makes a delayed step of the earlier connection recognizable as outdated.
        ++m_cxConnects;
    }
    // Switch and server are unchanged, but the prepared answer may have altered the status
    // meanwhile, so it is compared before returning. No signal is emitted on this path.
    if (on == m_cxOn && newServer == m_cxServer) {
        statusMayHaveChanged();
        return;
    }
    m_cxOn = on;
    m_cxServer = newServer;
    m_cxSince = nowSeconds();
    // The agent's configuration names the sections the server manages.
    ov::AppConfig agent = config(ov::APP_CXAGENT);
    auto* sections = agent.MutableExtension(ov::cxagent_config)->mutable_managed_sections();
    // Cleared in both directions: switching off leaves the list empty, and switching on again does
    // not add the sections twice.
    sections->Clear();
    if (on) {
        for (const QString& section : qAsConst(m_managedSections))
            sections->add_item(section.toStdString());
    }
    // setConfig pushes the status only if it changed, which it does not when, for example, the
    // agent is not installed. Comparing the push count before and after gives one push either way.
    const int pushes = m_appInfoPushes;
    setConfig(agent);
    if (pushes == m_appInfoPushes)
        notifyAppInfo();
    // Passes the effective state rather than the argument: switched on with a refused answer
    // already in place, this reports false.
    emit centralProtectionChanged(centralProtectionOn(), m_cxServer);
}

// Made once and kept, so later calls return the same certificate; an empty result would be tried
// again on the next call.
QByteArray ConfigdStandin::certificate()
{
    if (m_certificate.isEmpty())
        m_certificate = makeSelfSignedCertificatePem(QStringLiteral("Orvane traffic check stand-in CA"));
    return m_certificate;
}

// --- sending ---------------------------------------------------------------

int ConfigdStandin::scriptedError(StandinConnection* connection, Out::MessageTag tag)
{
    return faults().takeError(QString::fromStdString(Out::MessageTag_Name(tag)), connection->id());
}

// An error of 0 leaves the error field unset; any other value is added to whatever the message
// already holds.
void ConfigdStandin::answer(StandinConnection* connection, Out& message, int error)
{
    if (error)
        message.mutable_error()->set_code(ov::ErrorCode(error));
    connection->send(message);
}

void ConfigdStandin::sendConfig(StandinConnection* connection, ov::Application app)
{
    Out message;
    message.set_tag(Out::CONFIG_NOTIFICATION);
    *message.mutable_config() = config(app);
    message.set_config_revision(m_revisions.value(app, 1));
    connection->send(message);
}

void ConfigdStandin::sendAppInfo(StandinConnection* connection)
{
    Out message;
    message.set_tag(Out::APPINFO_NOTIFICATION);
    for (const ov::AppInfo& info : appInfos())
        *message.add_appinfo() = info;
    connection->send(message);
}

void ConfigdStandin::sendUpdate(StandinConnection* connection)
{
    Out message;
    message.set_tag(Out::UPDATE_NOTIFICATION);
    *message.mutable_update_info() = m_update;
    connection->send(message);
}

void ConfigdStandin::notifyConfig(ov::Application app)
{
    for (StandinConnection* connection : connections()) {
        if (m_subscriptions.value(connection->id()).configs.contains(app))
            sendConfig(connection, app);
    }
}

// Sends without comparing. The snapshot and the count are updated even if nobody subscribes, since
// statusMayHaveChanged and setCentralProtection rely on them.
void ConfigdStandin::notifyAppInfo()
{
    m_lastAppInfo = serialized(appInfos());
    ++m_appInfoPushes;
    for (StandinConnection* connection : connections()) {
        if (m_subscriptions.value(connection->id()).appInfo)
            sendAppInfo(connection);
    }
}

void ConfigdStandin::statusMayHaveChanged()
{
    if (serialized(appInfos()) != m_lastAppInfo)
        notifyAppInfo();
}

void ConfigdStandin::notifyUpdate()
{
    for (StandinConnection* connection : connections()) {
        if (m_subscriptions.value(connection->id()).update)
            sendUpdate(connection);
    }
}

void ConfigdStandin::onStatTick()
{
    Out message;
    message.set_tag(Out::STAT_NOTIFICATION);
    // The figures are taken once per tick, so all subscribers receive the same message.
    for (const ov::AppStat& stat : appStats())
        *message.add_stat() = stat;
    for (StandinConnection* connection : connections()) {
        if (m_subscriptions.value(connection->id()).stat)
            connection->send(message);
    }
}

void ConfigdStandin::updateStatTimer()
{
    const bool wanted = std::any_of(m_subscriptions.begin(), m_subscriptions.end(),
                                    [](const Subscriptions& s) { return s.stat; });
    // A timer already running is left alone; restarting it for each new subscriber would delay the
    // next tick for the others.
    if (wanted && !m_statTimer->isActive())
        m_statTimer->start(m_statIntervalMs);
    else if (!wanted)
        m_statTimer->stop();
}

void ConfigdStandin::connectionClosed(int id)
{
    // Removed before the timer check, or the closed connection's flag would keep the timer
    // running.
    m_subscriptions.remove(id);
    updateStatTimer();
}

} // namespace orv
