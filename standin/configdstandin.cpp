/*
 * Answers the requests of the daemon's clients and pushes changes to those that subscribed, all
 * from state held in memory. A frame enters at handleFrame(), which answers small requests itself
 * and hands the others to an on...() handler. Handlers ask for a scripted error first and then
 * make their own checks; those that switch monitors, configurations or central protection answer
 * before the change is pushed. Setters such as setConfig() store the new state and notify, and
 * m_lastAppInfo tells whether the status differs from the last one pushed. A scenario prepares the
 * starting state, and the registered commands work on the same state at run time.
 */
#include "standin/configdstandin.h"

#include "core/framework/cf_proto_enum_cast.h"
#include "core/version.h"
#include "orvane-proto/redact.h"
#include "standin/controlregistry.h"
#include "standin/defaultconfigs.h"
#include "standin/scenario.h"
#include "standin/servicecatalog.h"
#include "standin/selfsignedcertificate.h"
#include "standin/standinconnection.h"
#include "standin/standincontext.h"
#include "standin/standinlog.h"

#include "annotation.pb.h"
#include "antispam_appinfo.pb.h"
#include "cxagent_appinfo.pb.h"
#include "cxagent_config.pb.h"
#include "gated_appinfo.pb.h"
#include "gated_appstat.pb.h"
#include "linux_corvel_appinfo.pb.h"
#include "linux_corvel_config.pb.h"
#include "linux_firewall_appinfo.pb.h"
#include "linux_firewall_config.pb.h"
#include "maild_appstat.pb.h"
#include "root_appinfo.pb.h"
#include "root_appstat.pb.h"
#include "se_appinfo.pb.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QTimer>
#include <QUuid>

#include <google/protobuf/descriptor.h>

#include <memory>

namespace orv {

namespace pb = google::protobuf;
using In = ov::Public2ConfigdMessage;
using Out = ov::Configd2PublicMessage;

namespace {

// Components whose status follows the root's own entry, in this order.
const ov::Application kReportedApps[] = {ov::APP_SCAN_ENGINE, ov::APP_CXAGENT,     ov::APP_GATED,
                                         ov::APP_ANTISPAM,    ov::APP_LINUX_CORVEL, ov::APP_LINUX_FIREWALL};

// The file check and the updater are installed but not among the reported components, so they show
// up only in the root's list of installed ones. The spam filter and the mail daemon are absent
// until a scenario or a command installs them.
const QList<ov::Application> kDefaultInstalled = {ov::APP_SCAN_ENGINE, ov::APP_FILE_CHECK,     ov::APP_UPDATE,
                                                  ov::APP_CXAGENT,     ov::APP_GATED,          ov::APP_LINUX_CORVEL,
                                                  ov::APP_LINUX_FIREWALL};

const QStringList kDefaultUpdateFiles = {QStringLiteral("orvane-base-001.vdb"), QStringLiteral("orvane-base-002.vdb"),
                                         QStringLiteral("orvane-engine.dat")};

// Sizes used only for the progress figures of a played update: 1048576 bytes to check in all and
// 262144 bytes for each downloaded file.
constexpr quint32 kCheckBytes = 1u << 20;
constexpr quint32 kFileBytes = 256u * 1024u;

quint64 nowSeconds()
{
    return quint64(QDateTime::currentSecsSinceEpoch());
}

QString appText(int app)
{
    return QString::fromStdString(cf_proto_enum_text(ov::Application(app)));
}

// Empty when enumFromJson() finds no such Application value. Callers turn that into an error text
// of their own.
std::optional<ov::Application> appFromJson(const QJsonValue& value)
{
    const std::optional<int> number = enumFromJson(value, ov::Application_descriptor());
    if (!number)
        return std::nullopt;
    return ov::Application(*number);
}

// The configuration extension of component `app` (its number is the app's).
const pb::FieldDescriptor* configExtension(int app)
{
    // Null when no extension of AppConfig has this number, which is how a component without a
    // configuration is told apart.
    return pb::DescriptorPool::generated_pool()->FindExtensionByNumber(ov::AppConfig::descriptor(), app);
}

// The component whose configuration section is called `section`: first the
// sections of the configuration messages, then the components' own texts
// (a section without a configuration here, like "GateD").
std::optional<int> appOfSection(const std::string& section)
{
    const pb::DescriptorPool* pool = pb::DescriptorPool::generated_pool();
    std::vector<const pb::FieldDescriptor*> extensions;
    pool->FindAllExtensions(ov::AppConfig::descriptor(), &extensions);
    for (const pb::FieldDescriptor* extension : extensions) {
        const pb::Descriptor* type = extension->message_type();
        // An extension that is not a message has no message type and so no section name; it is
        // passed over.
        if (type && type->options().GetExtension(ov::ini_section) == section)
            return extension->number();
    }
    const pb::EnumDescriptor* apps = ov::Application_descriptor();
    for (int i = 0; i < apps->value_count(); ++i) {
        const auto& options = apps->value(i)->options();
        // The presence test keeps a value without a text of its own from matching through the
        // option's default.
        if (options.HasExtension(ov::lex) && options.GetExtension(ov::lex) == section)
            return apps->value(i)->number();
    }
    return std::nullopt;
}

// Applies a change request to a stored configuration: each field that the
// change carries replaces the stored field whole, lists included (a protobuf
// merge would append to them). False when the change carries nothing for its
// component.
bool applyConfigChange(ov::AppConfig& stored, const ov::AppConfig& change)
{
    // The component is taken from the change alone. The caller has to pass the stored
    // configuration of that same component.
    const pb::FieldDescriptor* extension = configExtension(change.app());
    if (!extension || !change.GetReflection()->HasField(change, extension))
        return false;
    const pb::Message& sent = change.GetReflection()->GetMessage(change, extension);
    // Creates the section in the stored configuration when it is not there yet, so a first change
    // works like a later one.
    pb::Message* target = stored.GetReflection()->MutableMessage(&stored, extension);
    std::vector<const pb::FieldDescriptor*> fields;
    // Lists only fields that are present, and a repeated field only when it has items. A list sent
    // empty therefore leaves the stored list as it is.
    sent.GetReflection()->ListFields(sent, &fields);
    // With a stored list of a and b and a change that holds c, the list is emptied here and ends
    // as c alone.
    for (const pb::FieldDescriptor* field : fields)
        target->GetReflection()->ClearField(target, field);
    // The change is const and must stay as it came, so the cleaning below works on a copy of the
    // same type.
    std::unique_ptr<pb::Message> copy(sent.New());
    copy->CopyFrom(sent);
    // Unknown fields are not in the list above and were not cleared in the target, so a merge
    // would add them to the stored ones with each change.
    copy->GetReflection()->MutableUnknownFields(copy.get())->Clear();
    // Every field it holds is clear in the target now, so merging copies.
    target->MergeFrom(*copy);
    // True also when the section was sent without a single field. The caller then still stores the
    // configuration and its revision goes up.
    return true;
}

// A fingerprint of the whole status: two lists count as equal when their joined bytes are equal.
// The partial form serializes an entry even when a required field is unset.
QByteArray serialized(const QList<ov::AppInfo>& infos)
{
    QByteArray bytes;
    for (const ov::AppInfo& info : infos)
        bytes += QByteArray::fromStdString(info.SerializePartialAsString());
    return bytes;
}

// Derives the longer averages from the first: 12.5 gives 12.5, 10 and 7.5, and 3.25 gives 3.25,
// 2.6 and 1.95.
ov::LoadAverage* setLoad(ov::LoadAverage* load, double oneMinute)
{
    load->set_av_1min(oneMinute);
    load->set_av_5min(oneMinute * 0.8);
    load->set_av_15min(oneMinute * 0.6);
    return load;
}

ov::NetIncident sampleIncident()
{
    ov::NetIncident incident;
    incident.set_origin(ov::APP_GATED);
    // The same sum as in generatedAppInfo(), so the incident carries the process id that the
    // status gives for this component.
    incident.set_origin_pid(int(QCoreApplication::applicationPid()) + ov::APP_GATED);
    auto* block = incident.mutable_http_block();
    block->set_url("http://infection-source.example/download.exe");
    block->set_direction(ov::HttpBlock::REQUEST);
    block->set_bytes_passed_over(0);
    block->set_category(ov::UC_INFECTION_SOURCE);
    return incident;
}

} // namespace

// Sets up a state that can be served without any scenario. Both timers are children of this object
// and stay stopped here: statistics wait for a subscriber and the update timer for a start
// request.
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
    // The defaults are shared and constant, so they are copied into this object's own maps. The
    // keys of m_configs also decide which components onSetConfig() accepts.
    for (auto it = defaultConfigs().begin(); it != defaultConfigs().end(); ++it) {
        m_configs.insert(it.key(), it.value());
        m_revisions.insert(it.key(), 1);
    }
    m_update.set_use_global_system(true);
    // Times are relative to the start: the last success an hour ago, the next update in half an
    // hour, and the base stamp two hours old.
    m_update.set_last_success_time(quint64(m_startTime) - 3600);
    m_update.set_next_update_time(quint64(m_startTime) + 1800);
    m_update.mutable_base_info()->set_recent_timestamp(quint64(m_startTime) - 7200);
    m_update.mutable_base_info()->set_last_update_time(quint64(m_startTime) - 3600);
    m_update.mutable_base_info()->set_outdated(false);

    connect(m_statTimer, &QTimer::timeout, this, &ConfigdStandin::onStatTick);
    connect(m_updateTimer, &QTimer::timeout, this, &ConfigdStandin::updateStep);
    // Must come after the configurations and update data are filled in, since the status is built
    // from them. It is the baseline for statusMayHaveChanged(); without it the first call would
    // push a status that had not changed.
    m_lastAppInfo = serialized(appInfos());
}

ConfigdStandin::~ConfigdStandin() = default;

const pb::Message& ConfigdStandin::incomingPrototype() const
{
    return In::default_instance();
}

const pb::Message& ConfigdStandin::outgoingPrototype() const
{
    return Out::default_instance();
}

// --- state -----------------------------------------------------------------

void ConfigdStandin::setInstalledApps(const QList<ov::Application>& apps)
{
    // Configurations, revisions and start times are kept, so a component that is taken out and put
    // back later shows the same revision again.
    m_installed = apps;
    statusMayHaveChanged();
}

// A component without a stored configuration gets an empty one that names only the component.
// Reading a section from it then yields the defaults of the message.
ov::AppConfig ConfigdStandin::config(ov::Application app) const
{
    if (m_configs.contains(app))
        return m_configs.value(app);
    ov::AppConfig empty;
    empty.set_app(app);
    return empty;
}

// Every call counts as a change, even with equal content: the revision goes up by one, so a
// default at 1 becomes 2, and a component stored for the first time gets 1. Configuration
// subscribers are told first. The status check comes last because the status carries the revision
// too.
void ConfigdStandin::setConfig(const ov::AppConfig& config)
{
    m_configs.insert(config.app(), config);
    m_revisions[config.app()] += 1;
    notifyConfig(config.app());
    statusMayHaveChanged();
}

// An empty code takes the failure away. While one is set, generatedAppInfo() reports the code in
// place of the component's running or stopped state.
void ConfigdStandin::setExitCode(ov::Application app, std::optional<ov::ErrorCode> code)
{
    if (code)
        m_exitCodes.insert(app, *code);
    else
        m_exitCodes.remove(app);
    statusMayHaveChanged();
}

// The given entry stands in for the generated one, also when the component is not installed. It
// has an effect only for the root and the components in kReportedApps, as appInfos() asks for no
// others.
void ConfigdStandin::setAppInfoOverride(ov::Application app, std::optional<ov::AppInfo> info)
{
    if (info)
        m_appInfoOverrides.insert(app, *info);
    else
        m_appInfoOverrides.remove(app);
    statusMayHaveChanged();
}

// Works out the state from the configuration and the installed list; no separate flag is kept. The
// gate and the firewall count as one monitor: both must be installed and the firewall's output
// diversion must be on. Other components run whenever they are installed.
bool ConfigdStandin::monitorRunning(ov::Application app) const
{
    switch (app) {
    case ov::APP_LINUX_CORVEL:
        return isInstalled(app) && config(app).GetExtension(ov::linux_corvel_config).start();
    case ov::APP_GATED:
    case ov::APP_LINUX_FIREWALL:
        return isInstalled(ov::APP_GATED) && isInstalled(ov::APP_LINUX_FIREWALL)
               && config(ov::APP_LINUX_FIREWALL).GetExtension(ov::linux_firewall_config).output_divert_enable();
    default:
        return isInstalled(app);
    }
}

// Writes the switch into the configuration that monitorRunning() reads. Any component other than
// the file monitor is taken as the gate, whose switch is in the firewall's section. Returns false,
// without a new revision or a push, when the switch already stood that way.
bool ConfigdStandin::setMonitorSwitch(ov::Application app, bool on)
{
    ov::AppConfig changed = config(app);
    if (app == ov::APP_LINUX_CORVEL) {
        auto* corvel = changed.MutableExtension(ov::linux_corvel_config);
        // A switch that was never set counts as a change even when its default equals the wanted
        // value, so the stored configuration then says it explicitly.
        if (corvel->has_start() && corvel->start() == on)
            return false;
        corvel->set_start(on);
    } else {
        auto* firewall = changed.MutableExtension(ov::linux_firewall_config);
        if (firewall->has_output_divert_enable() && firewall->output_divert_enable() == on)
            return false;
        firewall->set_output_divert_enable(on);
    }
    setConfig(changed);
    return true;
}

// The cases exclude each other in this order: the root itself, a component with a set exit code,
// one that is not running, and one that runs. Only the last gets a revision and the details of its
// kind. Overrides are not looked at here; appInfos() does that.
ov::AppInfo ConfigdStandin::generatedAppInfo(ov::Application app) const
{
    ov::AppInfo info;
    info.set_app(app);
    // Gives each component its own steady process id: with a process id of 4000, the component
    // numbered 7 reports 4007, while the root reports 4000.
    info.set_pid(int(QCoreApplication::applicationPid()) + (app == ov::APP_CONFIGD ? 0 : app));
    const quint64 started = quint64(m_startTime);

    if (app == ov::APP_CONFIGD) {
        info.set_config_revision(configRevision(ov::APP_CONFIGD));
        info.set_switch_on_time(started);
        auto* root = info.MutableExtension(ov::root_info);
        root->set_config_mode(ov::CONFIG_MODE_SPECIFIED);
        for (ov::Application installed : m_installed) {
            const QString text = appText(installed);
            auto* entry = root->add_installed_app();
            entry->set_app(installed);
            entry->set_exe_path(QStringLiteral("/opt/orvanix/bin/orvane-%1").arg(text.toLower()).toStdString());
            // One day before the start of this service.
            entry->set_install_time(started - 86400);
            entry->set_ini_section(text.toStdString());
            entry->set_version(kProductVersion);
        }
        return info;
    }
    if (m_exitCodes.contains(app)) {
        // Failed to start: the error, no revision, no status of its own.
        info.set_exit_code(m_exitCodes.value(app));
        return info;
    }
    if (!monitorRunning(app)) {
        // The time of the last stop request, or the service's start when there was none. The code
        // EC_OK sets a plain stop apart from the failures above.
        info.set_exit_time(m_stoppedAt.value(app, started));
        info.set_exit_code(ov::EC_OK);
        return info;
    }
    info.set_switch_on_time(m_startedAt.value(app, started));
    // The gate's switch is kept in the firewall's configuration, so the gate reports that revision
    // and it moves when the gate is switched.
    const int configHolder = app == ov::APP_GATED ? ov::APP_LINUX_FIREWALL : app;
    // A component without a revision of its own shows the root's.
    info.set_config_revision(m_revisions.value(configHolder, configRevision(ov::APP_CONFIGD)));
    switch (app) {
    case ov::APP_SCAN_ENGINE: {
        auto* engine = info.MutableExtension(ov::se_info);
        engine->set_core_engine_version("7.1.3.2602");
        // Taken from the update data, so the engine and the updater name the same base time.
        engine->set_base_stamp(m_update.base_info().recent_timestamp());
        auto* base = engine->add_virus_base();
        base->set_path("/var/opt/orvanix/bases/orvane-base-001.vdb");
        base->set_virus_records(1048576);
        base->set_version(11117);
        base->set_timestamp(m_update.base_info().recent_timestamp());
        // A digest of the name and not of any file content, so it is the same on every run.
        base->set_md5(QCryptographicHash::hash("orvane-base-001", QCryptographicHash::Md5).toStdString());
        base->set_load_result(ov::EC_OK);
        break;
    }
    case ov::APP_CXAGENT: {
        auto* agent = info.MutableExtension(ov::cxagent_info);
        agent->set_config_mode(ov::CONFIG_MODE_SPECIFIED);
        // The log tells of an attempt and then of its success, in this order and with the same
        // time. Without central protection the log, the accepting server and the station all stay
        // unset.
        if (m_cxOn) {
            const std::string server = m_cxServer.toStdString();
            auto* connecting = agent->add_log();
            connecting->set_time(m_cxSince);
            connecting->set_endpoint(server);
            connecting->set_connecting(true);
            auto* connected = agent->add_log();
            connected->set_time(m_cxSince);
            connected->set_endpoint(server);
            connected->set_connected_ok(true);
            agent->set_accepted_by_server(server);
            agent->mutable_station()->set_id(m_stationId.toStdString());
        }
        break;
    }
    case ov::APP_GATED: {
        auto* gate = info.MutableExtension(ov::gated_info);
        gate->set_scan_state(ov::EC_OK);
        gate->set_ovs_state(ov::EC_OK);
        // Without a mail daemon the state is unknown, which is no error.
        gate->set_maild_state(isInstalled(ov::APP_MAILD) ? ov::EC_OK : ov::EC_UNKNOWN_STATE);
        break;
    }
    case ov::APP_ANTISPAM:
        info.MutableExtension(ov::antispam_info)->set_core_version("5.2.1");
        break;
    case ov::APP_LINUX_CORVEL:
        info.MutableExtension(ov::linux_corvel_info)->set_state(ov::LCS_FANOTIFY);
        break;
    case ov::APP_LINUX_FIREWALL:
        info.MutableExtension(ov::firewall_info)->set_gated_state(ov::EC_OK);
        break;
    default:
        break;
    }
    return info;
}

// The root comes first and is always there; the others follow in the order of kReportedApps. The
// fixed order matters because serialized() compares the entries by position.
QList<ov::AppInfo> ConfigdStandin::appInfos() const
{
    QList<ov::AppInfo> infos{m_appInfoOverrides.value(ov::APP_CONFIGD, generatedAppInfo(ov::APP_CONFIGD))};
    for (ov::Application app : kReportedApps) {
        // The override is asked before the installed list, so a status can be shown for a
        // component that is not installed.
        if (m_appInfoOverrides.contains(app))
            infos.append(m_appInfoOverrides.value(app));
        else if (isInstalled(app))
            infos.append(generatedAppInfo(app));
    }
    return infos;
}

// A running timer is started again so the new interval holds at once. Otherwise the value waits
// for updateStatTimer(). The lower bound of 1 matters because a QTimer at 0 fires on each pass of
// the event loop.
void ConfigdStandin::setStatInterval(int ms)
{
    m_statIntervalMs = qMax(1, ms);
    if (m_statTimer->isActive())
        m_statTimer->start(m_statIntervalMs);
}

// A scenario's entries replace the generated ones as a whole. The generated list always has the
// root, the gate and the mail daemon, with zero counts for a monitor that does not run, so the
// list keeps its shape when monitors are switched.
QList<ov::AppStat> ConfigdStandin::appStats() const
{
    if (!m_statOverride.isEmpty())
        return m_statOverride;
    const int pid = int(QCoreApplication::applicationPid());
    const bool corvel = monitorRunning(ov::APP_LINUX_CORVEL);
    const bool gate = monitorRunning(ov::APP_GATED);

    ov::AppStat root;
    root.set_app(ov::APP_CONFIGD);
    root.set_pid(pid);
    auto* rootStat = root.MutableExtension(ov::root_stat);
    // Load figures only for the monitors that run.
    const auto addLoad = [rootStat](ov::Application origin, double files) {
        auto* load = rootStat->add_scan_load_average();
        load->set_origin(origin);
        setLoad(load->mutable_files_scanned(), files);
        // Counts 64 KiB for each file: 12.5 files give 819200 bytes.
        setLoad(load->mutable_bytes_scanned(), files * 65536);
        setLoad(load->mutable_cache_hit_files(), files / 2);
        setLoad(load->mutable_errors(), 0);
    };
    if (corvel)
        addLoad(ov::APP_LINUX_CORVEL, 12.5);
    if (gate)
        addLoad(ov::APP_GATED, 3.25);

    ov::AppStat gated;
    gated.set_app(ov::APP_GATED);
    gated.set_pid(pid + ov::APP_GATED);
    auto* gateStat = gated.MutableExtension(ov::gated_stat);
    gateStat->mutable_stat()->set_base(0);
    gateStat->mutable_stat()->set_in(gate ? 3 : 0);
    gateStat->mutable_stat()->set_out(gate ? 3 : 0);
    gateStat->mutable_connections()->set_base(0);
    gateStat->mutable_connections()->set_in(gate ? 1 : 0);
    gateStat->mutable_connections()->set_out(gate ? 1 : 0);

    ov::AppStat maild;
    maild.set_app(ov::APP_MAILD);
    maild.set_pid(pid + ov::APP_MAILD);
    maild.MutableExtension(ov::maild_stat)->mutable_native()->set_in(isInstalled(ov::APP_MAILD) ? 1 : 0);

    return {root, gated, maild};
}

// Takes the given incidents, else those of the scenario, else one built-in sample. An empty
// argument therefore still sends something. All subscribers get the same message.
void ConfigdStandin::pushIncidents(const QList<ov::NetIncident>& incidents)
{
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

// Replaces the update data whole and stops a played update without a result. If the given data
// holds progress, that progress stands still, as the timer no longer runs.
void ConfigdStandin::setUpdateInfo(const ov::UpdateInfo& info)
{
    m_updateTimer->stop();
    m_update = info;
    notifyUpdate();
}

void ConfigdStandin::setCentralProtection(bool on, const QString& server)
{
    // When switching off, the server name is dropped, so a second switch-off compares as equal and
    // returns whatever name came with it. Another server while already on counts as a change and
    // starts a new connection time.
    const QString newServer = on ? server : QString();
    if (on == m_cxOn && newServer == m_cxServer)
        return;
    // These are set before setConfig() below, because the status it may push already has to show
    // the new connection.
    m_cxOn = on;
    m_cxServer = newServer;
    m_cxSince = nowSeconds();
    // The agent's configuration names the sections the server manages.
    ov::AppConfig agent = config(ov::APP_CXAGENT);
    auto* sections = agent.MutableExtension(ov::cxagent_config)->mutable_managed_sections();
    // The list is rebuilt from nothing, so switching off leaves it empty and switching on again
    // does not double the names.
    sections->Clear();
    if (on) {
        for (const QString& section : qAsConst(m_managedSections))
            sections->add_item(section.toStdString());
    }
    // setConfig() pushes the status by itself when the agent's entry changed. It does not when,
    // for example, the agent is not installed or has an override. Comparing the counter sends the
    // status in that case too, and not twice in the other.
    const int pushes = m_appInfoPushes;
    setConfig(agent);
    if (pushes == m_appInfoPushes)
        notifyAppInfo();
    emit centralProtectionChanged(m_cxOn, m_cxServer);
}

// Made at the first request and kept, so later requests get the same certificate. An empty result
// is not kept as a success: the next call tries again.
QByteArray ConfigdStandin::certificate()
{
    if (m_certificate.isEmpty())
        m_certificate = makeSelfSignedCertificatePem(QStringLiteral("Orvane traffic check stand-in CA"));
    return m_certificate;
}

// --- sending ---------------------------------------------------------------

int ConfigdStandin::scriptedError(StandinConnection* connection, Out::MessageTag tag)
{
    // Faults are looked up by the name of the response tag and by connection, so a scenario can
    // aim at a single kind of answer. Zero means that none is due.
    return faults().takeError(QString::fromStdString(Out::MessageTag_Name(tag)), connection->id());
}

// On success the error field is left out altogether. Fields that the caller has already filled are
// sent along with an error as well.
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
    // A component that was never configured is sent as revision 1, next to the empty configuration
    // from config().
    message.set_config_revision(m_revisions.value(app, 1));
    connection->send(message);
}

// Sends to this connection whether it subscribed or not. GET_SE_REQUEST relies on that; the notify
// path checks the subscription before it calls.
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
    // value() yields a default entry for a connection that never subscribed, without adding one to
    // the map.
    for (StandinConnection* connection : connections()) {
        if (m_subscriptions.value(connection->id()).configs.contains(app))
            sendConfig(connection, app);
    }
}

// Pushes without comparing. The baseline is renewed first, so a later statusMayHaveChanged()
// measures against what goes out now. The counter goes up even when nobody subscribed, since
// callers use it to learn whether this ran and not whether anyone was reached.
void ConfigdStandin::notifyAppInfo()
{
    m_lastAppInfo = serialized(appInfos());
    ++m_appInfoPushes;
    for (StandinConnection* connection : connections()) {
        if (m_subscriptions.value(connection->id()).appInfo)
            sendAppInfo(connection);
    }
}

// May be called after any change of state: it pushes only when the serialized status really
// differs, so a change that the status does not show stays quiet.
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

// The figures are worked out once for each tick, and all subscribers get the same message.
void ConfigdStandin::onStatTick()
{
    Out message;
    message.set_tag(Out::STAT_NOTIFICATION);
    for (const ov::AppStat& stat : appStats())
        *message.add_stat() = stat;
    for (StandinConnection* connection : connections()) {
        if (m_subscriptions.value(connection->id()).stat)
            connection->send(message);
    }
}

// The timer runs only while at least one connection wants statistics. One that is already running
// is left alone, so a new subscriber does not delay the next tick for the others.
void ConfigdStandin::updateStatTimer()
{
    const bool wanted = std::any_of(m_subscriptions.begin(), m_subscriptions.end(),
                                    [](const Subscriptions& s) { return s.stat; });
    if (wanted && !m_statTimer->isActive())
        m_statTimer->start(m_statIntervalMs);
    else if (!wanted)
        m_statTimer->stop();
}

// Forgets the subscriptions first, because the timer check counts the entries that remain. When
// the last statistics subscriber leaves, the timer stops.
void ConfigdStandin::connectionClosed(int id)
{
    m_subscriptions.remove(id);
    updateStatTimer();
}

// --- requests --------------------------------------------------------------

void ConfigdStandin::handleFrame(StandinConnection* connection, const QByteArray& body)
{
    In request;
    // A refused frame gets no further treatment here, and request may only be used once this has
    // returned true.
    if (!acceptRequest(connection, body, request))
        return;
    // Looked up at each use: answering may close the connection, which
    // removes its entry.
    const int id = connection->id();
    switch (request.tag()) {
    case In::GET_SE_REQUEST: {
        // The status follows the answer without a subscription, and it follows even when the
        // answer carried an error.
        Out message;
        message.set_tag(Out::GET_SE_RESPONSE);
        answer(connection, message, scriptedError(connection, Out::GET_SE_RESPONSE));
        sendAppInfo(connection);
        break;
    }
    case In::GET_FCHECK_REQUEST:
        onPeerSocket(connection, Out::GET_FCHECK_RESPONSE, QStringLiteral("fcheck"), ov::APP_FILE_CHECK,
                     ov::EC_NO_FILE_CHECK);
        break;
    case In::GET_CXAGENT_REQUEST:
        onPeerSocket(connection, Out::GET_CXAGENT_RESPONSE, QStringLiteral("cxagent"), ov::APP_CXAGENT,
                     ov::EC_NO_CXAGENT);
        break;
    case In::SUBSCRIBE_TO_CONFIG:
        // Each subscription adds one component, so a client asks once for every configuration it
        // wants. The current one is sent at once as a starting point, also when it is still empty.
        m_subscriptions[id].configs.insert(request.app());
        sendConfig(connection, request.app());
        break;
    case In::SET_CONFIG_REQUEST:
        onSetConfig(connection, request);
        break;
    case In::START_CORVEL_REQUEST:
    case In::STOP_CORVEL_REQUEST:
    case In::START_GATE_REQUEST:
    case In::STOP_GATE_REQUEST:
        onSwitchMonitor(connection, request);
        break;
    case In::GET_CERTIFICATE_REQUEST: {
        Out message;
        message.set_tag(Out::GET_CERTIFICATE_RESPONSE);
        // The scripted error wins over the installed check, and the certificate is made only when
        // both have passed.
        int error = scriptedError(connection, Out::GET_CERTIFICATE_RESPONSE);
        if (!error && !isInstalled(ov::APP_GATED))
            error = ov::EC_NOT_INSTALLED;
        if (!error) {
            const QByteArray pem = certificate();
            if (pem.isEmpty())
                error = ov::EC_UNEXPECTED_ERROR;
            else
                message.set_certificate(pem.toStdString());
        }
        answer(connection, message, error);
        break;
    }
    case In::SET_LEXMAP_REQUEST:
        onSetLexmap(connection, request);
        break;
    case In::SUBSCRIBE_TO_APPINFO:
        m_subscriptions[id].appInfo = true;
        sendAppInfo(connection);
        break;
    case In::MY_APPINFO_NOTIFICATION:
        // Recorded above; there is no answer.
        break;
    case In::CONNECT_TO_CX_REQUEST:
        onConnectToCx(connection, request);
        break;
    case In::DISCONNECT_FROM_CX_REQUEST:
        onDisconnectFromCx(connection, request);
        break;
    case In::SUBSCRIBE_TO_INCIDENTS:
        // Nothing is sent now. Incidents reach the client only through a later pushIncidents().
        m_subscriptions[id].incidents = true;
        break;
    case In::SUBSCRIBE_TO_STAT:
        m_subscriptions[id].stat = true;
        // The flag must be set before this call, which looks for it. The first figures arrive
        // after one full interval, or sooner when the timer was already running.
        updateStatTimer();
        break;
    case In::SUBSCRIBE_TO_UPDATE:
        m_subscriptions[id].update = true;
        sendUpdate(connection);
        break;
    case In::START_UPDATE_REQUEST:
        onStartUpdate(connection, request);
        break;
    case In::STOP_UPDATE_REQUEST:
        onStopUpdate(connection);
        break;
    case In::AUTH_REQUEST:
        onAuth(connection, request);
        break;
    case In::REVOKE_TOKEN_REQUEST:
        onRevokeToken(connection, request);
        break;
    default:
        qCInfo(lcStandin()).noquote() << name() << "ignores" << envelopeTagName(request) << "(" << request.tag()
                                      << "): no program sends it";
        break;
    }
}

// Shared by the requests that ask where another service listens. The caller supplies the error for
// a service that cannot be reached, which covers a component that is not installed, a missing path
// and an agent without central protection. The path is sent only without an error.
void ConfigdStandin::onPeerSocket(StandinConnection* connection, Out::MessageTag tag, const QString& service,
                                  ov::Application app, ov::ErrorCode missing)
{
    Out message;
    message.set_tag(tag);
    int error = scriptedError(connection, tag);
    const QString path = context() ? context()->peerSocketPath(service) : QString();
    // The agent serves its clients only while the computer is under central
    // protection.
    const bool off = app == ov::APP_CXAGENT && !m_cxOn;
    if (!error && (!isInstalled(app) || path.isEmpty() || off))
        error = missing;
    if (!error)
        message.set_socket_path(path.toStdString());
    answer(connection, message, error);
}

void ConfigdStandin::onSetConfig(StandinConnection* connection, const In& request)
{
    Out message;
    message.set_tag(Out::SET_CONFIG_RESPONSE);
    // The component is named in the answer even when the change is refused, so the client can tell
    // which request failed.
    if (request.has_config())
        message.set_app(request.config().app());
    int error = scriptedError(connection, Out::SET_CONFIG_RESPONSE);
    // Checked before the content, so a client without the privilege does not learn whether the
    // component has a configuration.
    if (!error)
        error = context()->checkPrivilege(request);
    if (!error && !request.has_config())
        error = ov::EC_INVALID_ARGUMENT;
    if (!error && !m_configs.contains(request.config().app()))
        error = ov::EC_UNKNOWN_SECTION;
    if (error) {
        answer(connection, message, error);
        return;
    }
    const ov::Application app = request.config().app();
    // The change is made on a copy. setConfig() then stores it, so the new content and its
    // revision come together.
    ov::AppConfig changed = m_configs.value(app);
    const bool applies = applyConfigChange(changed, request.config());
    // The answer goes out before setConfig(), so the client sees its response ahead of the
    // notification that the change causes. A change without content for its component is answered
    // as a success but gives no new revision and no push.
    answer(connection, message);
    if (applies)
        setConfig(changed);
}

// Restores default configurations by section name. All options are judged first, then the answer
// is sent, and only then are the sections reset.
void ConfigdStandin::onSetLexmap(StandinConnection* connection, const In& request)
{
    Out message;
    message.set_tag(Out::SET_LEXMAP_RESPONSE);
    int error = scriptedError(connection, Out::SET_LEXMAP_RESPONSE);
    if (!error)
        error = context()->checkPrivilege(request);
    QList<int> apps;
    if (!error) {
        for (const ov::LexOption& option : request.lexmap().option()) {
            ov::ErrorCode result = ov::EC_OK;
            const std::optional<int> app = appOfSection(option.key());
            if (option.data_case() != ov::LexOption::DATA_NOT_SET)
                result = ov::EC_NOT_IMPLEMENTED; // only restoring defaults is asked for
            else if (!app)
                result = ov::EC_UNKNOWN_SECTION;
            else
                apps.append(*app);
            auto* item = message.mutable_setres()->add_item();
            item->set_option(option.key());
            item->set_result(result);
            // The first failure becomes the error of the whole request, while the loop goes on so
            // every option gets its result. With two options of which the second is unknown, the
            // items say EC_OK and EC_UNKNOWN_SECTION, the whole says EC_UNKNOWN_SECTION, and
            // neither is reset.
            if (result != ov::EC_OK && !error)
                error = result;
        }
    }
    answer(connection, message, error);
    if (error)
        return;
    // Nothing is reset unless every section was known.
    for (int app : qAsConst(apps)) {
        if (!m_configs.contains(app))
            continue; // a section without a configuration here ("GateD")
        // A configuration that has no built-in default is stored again as it is. Each reset goes
        // through setConfig(), so it raises the revision and is pushed separately.
        setConfig(defaultConfigs().value(app, config(ov::Application(app))));
    }
}

void ConfigdStandin::onSwitchMonitor(StandinConnection* connection, const In& request)
{
    // Two flags cover the four requests: which monitor is meant and in which direction. The
    // response tag follows from both.
    const bool start = request.tag() == In::START_CORVEL_REQUEST || request.tag() == In::START_GATE_REQUEST;
    const bool corvel = request.tag() == In::START_CORVEL_REQUEST || request.tag() == In::STOP_CORVEL_REQUEST;
    const Out::MessageTag tag = corvel ? (start ? Out::START_CORVEL_RESPONSE : Out::STOP_CORVEL_RESPONSE)
                                       : (start ? Out::START_GATE_RESPONSE : Out::STOP_GATE_RESPONSE);
    Out message;
    message.set_tag(tag);
    int error = scriptedError(connection, tag);
    // Only stopping asks for the privilege; starting a monitor does not.
    if (!error && !start)
        error = context()->checkPrivilege(request);
    const bool installed = corvel ? isInstalled(ov::APP_LINUX_CORVEL)
                                  : isInstalled(ov::APP_GATED) && isInstalled(ov::APP_LINUX_FIREWALL);
    if (!error && !installed)
        error = ov::EC_NOT_INSTALLED;
    answer(connection, message, error);
    if (error)
        return;
    const QList<ov::Application> apps = corvel ? QList<ov::Application>{ov::APP_LINUX_CORVEL}
                                               : QList<ov::Application>{ov::APP_GATED, ov::APP_LINUX_FIREWALL};
    // The times are recorded before the switch is set, because the status pushed by the switch
    // already shows them. The gate and the firewall get theirs together, as they run as one
    // monitor.
    for (ov::Application app : apps)
        (start ? m_startedAt : m_stoppedAt).insert(app, nowSeconds());
    // The status goes out once, also when the monitor already was as asked.
    const int pushes = m_appInfoPushes;
    // For the gate this goes to the firewall's configuration, where the switch is kept. When the
    // switch already stood as asked nothing is pushed by it, and the counter check below sends the
    // status instead.
    setMonitorSwitch(corvel ? ov::APP_LINUX_CORVEL : ov::APP_LINUX_FIREWALL, start);
    if (pushes == m_appInfoPushes)
        notifyAppInfo();
}

void ConfigdStandin::onStartUpdate(StandinConnection* connection, const In& request)
{
    Out message;
    message.set_tag(Out::START_UPDATE_RESPONSE);
    int error = scriptedError(connection, Out::START_UPDATE_RESPONSE);
    if (!error && !isInstalled(ov::APP_UPDATE))
        error = ov::EC_NOT_INSTALLED;
    if (!error && isUpdateRunning())
        error = ov::EC_ALREADY_IN_PROGRESS;
    if (error) {
        answer(connection, message, error);
        return;
    }
    // Counted up only for an accepted start, so refused requests leave no gap in the numbers.
    const quint32 attempt = ++m_lastAttemptId;
    message.set_attempt_id(attempt);
    // Sent before the first step, so the client knows the attempt number when the first progress
    // arrives.
    answer(connection, message);

    // Creating the progress entry is what marks the update as running for updateStep(), and the
    // attempt number and originator are kept in it until finishUpdate() reads them.
    auto* progress = m_update.mutable_progress();
    progress->set_attempt_id(attempt);
    progress->set_originator(request.has_app() ? request.app() : ov::APP_LINUX_GUI);
    m_updateStep = 0;
    // The first step runs at once, so PREPARING is sent without waiting for the timer. It cannot
    // end the update, so starting the timer afterwards is right.
    updateStep();
    m_updateTimer->start(qMax(1, m_updateStepMs));
}

// Plays one stage for each call. With three files, step 0 prepares, 1 to 3 check, 4 to 7 download,
// 8 installs and 9 writes the result. Without files, step 4 still shows a download of nothing,
// step 5 installs and step 6 ends.
void ConfigdStandin::updateStep()
{
    // The update data can lose its progress while the timer runs. Without this test
    // mutable_progress() would create it again and bring an ended update back.
    if (!m_update.has_progress()) {
        m_updateTimer->stop();
        return;
    }
    auto* progress = m_update.mutable_progress();
    const int files = m_updateFiles.size();
    const int step = m_updateStep++;
    // PREPARING, three CHECKING, one DOWNLOADING per file and the last one
    // done, INSTALLING, then the result.
    if (step == 0) {
        progress->set_stage(ov::UpdateProgress::PREPARING);
    } else if (step <= 3) {
        progress->set_stage(ov::UpdateProgress::CHECKING);
        progress->mutable_check()->set_bytes_to_check(kCheckBytes);
        // Gives 0, 524288 and 1048576 bytes for the steps 1, 2 and 3.
        progress->mutable_check()->set_bytes_checked(kCheckBytes / 2 * quint32(step - 1));
    } else if (step <= 4 + files) {
        // The number of finished files, from 0 up to and including files. With three files, step 6
        // has two done and reports 524288 of 786432 bytes.
        const int done = step - 4;
        progress->clear_check();
        progress->set_stage(ov::UpdateProgress::DOWNLOADING);
        auto* download = progress->mutable_download();
        download->set_files_to_process(quint32(files));
        download->set_files_processed(quint32(done));
        download->set_bytes_to_process(quint32(files) * kFileBytes);
        download->set_bytes_processed(quint32(done) * kFileBytes);
        // In the last download step all files are done and there is no next one. Reading the list
        // at that position would go past its end, so the name is cleared instead.
        if (done < files)
            download->set_current_file(m_updateFiles.at(done).toStdString());
        else
            download->clear_current_file();
    } else if (step == 5 + files) {
        progress->clear_download();
        progress->set_stage(ov::UpdateProgress::INSTALLING);
    } else {
        // The outcome is read only now, so a result set by a command while the update runs still
        // counts.
        finishUpdate(m_updateResult);
        return;
    }
    notifyUpdate();
}

// Ends an update for both ways out, the last step and a stop request. Whatever the code, the
// attempt is recorded and the progress removed, so the next start is accepted as far as this
// update is concerned.
void ConfigdStandin::finishUpdate(ov::ErrorCode code)
{
    m_updateTimer->stop();
    // A copy, because the attempt number and originator are still needed after the progress is
    // cleared.
    const ov::UpdateProgress progress = m_update.progress();
    m_update.clear_progress();
    const quint64 now = nowSeconds();
    auto* result = m_update.mutable_last_attempt();
    result->Clear();
    result->set_attempt_id(progress.attempt_id());
    result->set_time(now);
    result->set_exit_code(code);
    result->set_originator(progress.originator());
    // Only a success lists the files and moves the base times. After a failure or a stop, the last
    // success stays as it was.
    if (code == ov::EC_OK) {
        for (const QString& file : qAsConst(m_updateFiles))
            result->add_updated_files(file.toStdString());
        m_update.set_last_success_time(now);
        m_update.mutable_base_info()->set_recent_timestamp(now);
        m_update.mutable_base_info()->set_last_update_time(now);
        m_update.mutable_base_info()->set_outdated(false);
    }
    notifyUpdate();
}

void ConfigdStandin::onStopUpdate(StandinConnection* connection)
{
    Out message;
    message.set_tag(Out::STOP_UPDATE_RESPONSE);
    int error = scriptedError(connection, Out::STOP_UPDATE_RESPONSE);
    if (!error && !isUpdateRunning())
        error = ov::EC_INVALID_STATE;
    // The client gets its answer first and then, if it subscribed, the update data with the
    // interrupted attempt.
    answer(connection, message, error);
    if (!error)
        finishUpdate(ov::EC_INTERRUPTED_BY_USER);
}

void ConfigdStandin::onAuth(StandinConnection* connection, const In& request)
{
    Out message;
    message.set_tag(Out::AUTH_RESPONSE);
    int error = scriptedError(connection, Out::AUTH_RESPONSE);
    const QString user = QString::fromStdString(request.auth().user());
    // A request without login data is refused like a wrong password, and the client gets the same
    // code for both.
    if (!error
        && !(request.has_auth()
             && context()->credentialsMatch(user, QString::fromStdString(request.auth().password())))) {
        error = ov::EC_AUTH_FAILED;
    }
    // A scripted error is logged as a refusal too. The user name is written, the password is not.
    qCInfo(lcStandin()).noquote() << name() << "login of" << user << (error ? "refused" : "accepted");
    // A token is issued only for an accepted login, so a refused one adds nothing to the store.
    if (!error)
        message.set_token(context()->tokens().issue().toStdString());
    answer(connection, message, error);
}

void ConfigdStandin::onRevokeToken(StandinConnection* connection, const In& request)
{
    Out message;
    message.set_tag(Out::REVOKE_TOKEN_RESPONSE);
    int error = scriptedError(connection, Out::REVOKE_TOKEN_RESPONSE);
    // Without a token there is nothing to give up, which is no error.
    if (!error && request.has_token() && !context()->tokens().revoke(QByteArray::fromStdString(request.token())))
        error = ov::EC_INVALID_TOKEN;
    answer(connection, message, error);
}

void ConfigdStandin::onConnectToCx(StandinConnection* connection, const In& request)
{
    Out message;
    message.set_tag(Out::CONNECT_TO_CX_RESPONSE);
    int error = scriptedError(connection, Out::CONNECT_TO_CX_RESPONSE);
    if (!error)
        error = context()->checkPrivilege(request);
    if (!error && !isInstalled(ov::APP_CXAGENT))
        error = ov::EC_NO_CXAGENT;
    const QString server = QString::fromStdString(request.cx_data().server());
    // An absent server field reads as an empty string, so it is refused here together with an
    // empty one.
    if (!error && server.isEmpty())
        error = ov::EC_INVALID_ARGUMENT;
    answer(connection, message, error);
    // Asking for the server that is already in use is answered as a success, after which
    // setCentralProtection() finds nothing to change.
    if (!error)
        setCentralProtection(true, server);
}

void ConfigdStandin::onDisconnectFromCx(StandinConnection* connection, const In& request)
{
    Out message;
    message.set_tag(Out::DISCONNECT_FROM_CX_RESPONSE);
    int error = scriptedError(connection, Out::DISCONNECT_FROM_CX_RESPONSE);
    if (!error)
        error = context()->checkPrivilege(request);
    // Unlike connecting, this does not ask whether the agent is installed, and disconnecting while
    // not connected is a success without effect.
    answer(connection, message, error);
    if (!error)
        setCentralProtection(false);
}

// --- scenario and commands -------------------------------------------------

bool ConfigdStandin::applyScenario(const QJsonObject& section, const Scenario& scenario, QString* error)
{
    // The base class goes first and takes the keys that all services share. They are added to the
    // known keys below, so they are not rejected there.
    if (!StandinService::applyScenario(section, scenario, error))
        return false;
    QStringList keys = baseScenarioKeys();
    keys << QStringLiteral("installed") << QStringLiteral("configs") << QStringLiteral("status")
         << QStringLiteral("appinfo") << QStringLiteral("credentials") << QStringLiteral("token")
         << QStringLiteral("statIntervalMs") << QStringLiteral("stat") << QStringLiteral("incidents")
         << QStringLiteral("update") << QStringLiteral("cx");
    // A misspelt key is reported as an error and not silently ignored. A new key has to be added
    // to the list above as well as read below.
    if (!onlyKnownKeys(section, keys, error))
        return false;

    // Always returns false, so a caller can set the error text and leave in one statement.
    const auto badApp = [error](const QString& what, const QJsonValue& value) {
        *error = QStringLiteral("%1: no component \"%2\"").arg(what, value.toVariant().toString());
        return false;
    };

    // The key's presence decides: an empty list means that nothing is installed, while a missing
    // key keeps the default components.
    if (section.contains(QStringLiteral("installed"))) {
        QList<ov::Application> installed;
        for (const QJsonValue& value : section.value(QStringLiteral("installed")).toArray()) {
            const auto app = appFromJson(value);
            if (!app)
                return badApp(QStringLiteral("installed"), value);
            installed.append(*app);
        }
        // Assigned directly and not through setInstalledApps(), since this is a starting state and
        // not a change to announce.
        m_installed = installed;
    }
    const QJsonObject configs = section.value(QStringLiteral("configs")).toObject();
    for (auto it = configs.begin(); it != configs.end(); ++it) {
        ov::AppConfig config;
        if (!messageFromJson(it.value(), &scenario, &config, error))
            return false;
        // An unknown key gives an empty value, which never equals the component, so this one
        // comparison catches both a wrong name and a configuration filed under the wrong
        // component.
        if (appFromJson(it.key()) != config.app()) {
            *error = QStringLiteral("configs: \"%1\" holds the configuration of %2").arg(it.key(), appText(config.app()));
            return false;
        }
        // Stored without setConfig(), so a configuration from the scenario starts at revision 1
        // like a built-in default and causes no notification.
        m_configs.insert(config.app(), config);
        m_revisions.insert(config.app(), 1);
    }
    const QJsonObject status = section.value(QStringLiteral("status")).toObject();
    for (auto it = status.begin(); it != status.end(); ++it) {
        const auto app = appFromJson(it.key());
        if (!app)
            return badApp(QStringLiteral("status"), it.key());
        const QJsonValue code = it.value().toObject().value(QStringLiteral("exitCode"));
        const std::optional<int> number = enumFromJson(code, ov::ErrorCode_descriptor());
        if (!number) {
            *error = QStringLiteral("status of %1: \"exitCode\" is no error code").arg(it.key());
            return false;
        }
        m_exitCodes.insert(*app, ov::ErrorCode(*number));
    }
    const QJsonObject appinfo = section.value(QStringLiteral("appinfo")).toObject();
    for (auto it = appinfo.begin(); it != appinfo.end(); ++it) {
        ov::AppInfo info;
        if (!messageFromJson(it.value(), &scenario, &info, error))
            return false;
        // The component named inside the message counts here; the key it stands under is not
        // compared.
        m_appInfoOverrides.insert(info.app(), info);
    }
    for (const QJsonValue& value : section.value(QStringLiteral("credentials")).toArray()) {
        const QJsonObject credential = value.toObject();
        const QString user = credential.value(QStringLiteral("user")).toString();
        if (user.isEmpty()) {
            *error = QStringLiteral("credentials: an entry without \"user\"");
            return false;
        }
        context()->addCredential(user, credential.value(QStringLiteral("password")).toString());
    }
    if (section.contains(QStringLiteral("token")))
        context()->tokens().setNextToken(QByteArray::fromBase64(section.value(QStringLiteral("token")).toString().toLatin1()));
    if (section.contains(QStringLiteral("statIntervalMs")))
        setStatInterval(section.value(QStringLiteral("statIntervalMs")).toInt(1000));
    for (const QJsonValue& value : section.value(QStringLiteral("stat")).toArray()) {
        ov::AppStat stat;
        if (!messageFromJson(value, &scenario, &stat, error))
            return false;
        // A single entry is enough to make appStats() return only this list and generate nothing.
        m_statOverride.append(stat);
    }
    for (const QJsonValue& value : section.value(QStringLiteral("incidents")).toArray()) {
        ov::NetIncident incident;
        if (!messageFromJson(value, &scenario, &incident, error))
            return false;
        // Kept for pushIncidents(), which uses them when it is called without incidents. Nothing
        // is sent now.
        m_incidents.append(incident);
    }
    const QJsonObject update = section.value(QStringLiteral("update")).toObject();
    if (update.contains(QStringLiteral("info")) && !messageFromJson(update.value(QStringLiteral("info")), &scenario, &m_update, error))
        return false;
    // A missing or non-numeric value keeps the present step time.
    m_updateStepMs = update.value(QStringLiteral("stepMs")).toInt(m_updateStepMs);
    if (update.contains(QStringLiteral("result"))) {
        const std::optional<int> code = enumFromJson(update.value(QStringLiteral("result")), ov::ErrorCode_descriptor());
        if (!code) {
            *error = QStringLiteral("update: \"result\" is no error code");
            return false;
        }
        m_updateResult = ov::ErrorCode(*code);
    }
    // An empty list is allowed and gives an update that downloads no files; a missing key keeps
    // the default names.
    if (update.contains(QStringLiteral("files"))) {
        m_updateFiles.clear();
        for (const QJsonValue& file : update.value(QStringLiteral("files")).toArray())
            m_updateFiles.append(file.toString());
    }
    const QJsonObject cx = section.value(QStringLiteral("cx")).toObject();
    if (cx.contains(QStringLiteral("stationId")))
        m_stationId = cx.value(QStringLiteral("stationId")).toString();
    if (cx.contains(QStringLiteral("managedSections"))) {
        m_managedSections.clear();
        for (const QJsonValue& item : cx.value(QStringLiteral("managedSections")).toArray())
            m_managedSections.append(item.toString());
    }
    // Has to come after the configurations, the station and the managed sections. It writes those
    // sections into the agent's configuration, which a later insert would overwrite. As it goes
    // through setConfig(), the agent's revision rises by one.
    if (cx.value(QStringLiteral("on")).toBool())
        setCentralProtection(true, cx.value(QStringLiteral("server")).toString(QStringLiteral("cx.example:2193")));
    // The direct assignments above bypass the status check, so the baseline is taken anew.
    // Otherwise the next unrelated change would be compared with the status from before the
    // scenario.
    m_lastAppInfo = serialized(appInfos());
    return true;
}

// Offers the state to a test driver under names that begin with the service's own. A handler
// returns false after setting the error text. Most of them go through the public setters, so a
// command notifies subscribers just as a client's request would.
void ConfigdStandin::registerCommands(ControlRegistry& registry)
{
    StandinService::registerCommands(registry);
    const QString p = name() + QLatin1Char('.');
    registry.add(p + QStringLiteral("state"), QStringLiteral("installed components, revisions, update and central protection"),
                 [this](const QJsonObject&, QJsonObject& reply, QString&) {
                     QJsonArray installed;
                     for (ov::Application app : qAsConst(m_installed))
                         installed.append(appText(app));
                     QJsonObject revisions;
                     for (auto it = m_revisions.begin(); it != m_revisions.end(); ++it)
                         revisions.insert(appText(it.key()), qint64(it.value()));
                     reply.insert(QStringLiteral("installed"), installed);
                     reply.insert(QStringLiteral("revisions"), revisions);
                     reply.insert(QStringLiteral("updateRunning"), isUpdateRunning());
                     reply.insert(QStringLiteral("centralProtection"), m_cxOn);
                     reply.insert(QStringLiteral("server"), m_cxServer);
                     reply.insert(QStringLiteral("tokens"), context()->tokens().count());
                     return true;
                 });
    registry.add(p + QStringLiteral("setInstalled"), QStringLiteral("the installed components {apps: [...]}"),
                 [this](const QJsonObject& args, QJsonObject&, QString& error) {
                     QList<ov::Application> apps;
                     // The whole list is read before anything is set, so one unknown name leaves
                     // the installed components unchanged.
                     for (const QJsonValue& value : args.value(QStringLiteral("apps")).toArray()) {
                         const auto app = appFromJson(value);
                         if (!app) {
                             error = QStringLiteral("no component \"%1\"").arg(value.toVariant().toString());
                             return false;
                         }
                         apps.append(*app);
                     }
                     setInstalledApps(apps);
                     return true;
                 });
    registry.add(p + QStringLiteral("setConfig"), QStringLiteral("replaces a configuration whole {config: AppConfig text}"),
                 [this](const QJsonObject& args, QJsonObject&, QString& error) {
                     ov::AppConfig config;
                     if (!messageFromJson(args.value(QStringLiteral("config")), nullptr, &config, &error))
                         return false;
                     // Unlike onSetConfig(), this replaces the stored configuration instead of
                     // merging fields, needs no privilege and accepts a component that had none
                     // before.
                     setConfig(config);
                     return true;
                 });
    registry.add(p + QStringLiteral("config"), QStringLiteral("a configuration and its revision {app}"),
                 [this](const QJsonObject& args, QJsonObject& reply, QString& error) {
                     const auto app = appFromJson(args.value(QStringLiteral("app")));
                     if (!app) {
                         error = QStringLiteral("no such component");
                         return false;
                     }
                     reply.insert(QStringLiteral("revision"), qint64(m_revisions.value(*app, 1)));
                     reply.insert(QStringLiteral("text"), QString::fromStdString(redactedText(config(*app))));
                     return true;
                 });
    registry.add(p + QStringLiteral("setExitCode"), QStringLiteral("a component fails {app, code}; code 0 clears"),
                 [this](const QJsonObject& args, QJsonObject&, QString& error) {
                     const auto app = appFromJson(args.value(QStringLiteral("app")));
                     const std::optional<int> code = enumFromJson(args.value(QStringLiteral("code")), ov::ErrorCode_descriptor());
                     if (!app || !code) {
                         error = QStringLiteral("needs a component and an error code");
                         return false;
                     }
                     // Zero is turned into an empty value, which removes the failure; any other
                     // code sets it.
                     setExitCode(*app, *code ? std::optional<ov::ErrorCode>(ov::ErrorCode(*code)) : std::nullopt);
                     return true;
                 });
    registry.add(p + QStringLiteral("setAppInfo"),
                 QStringLiteral("replaces a component's status {app, info: AppInfo text}; without info, generated again"),
                 [this](const QJsonObject& args, QJsonObject&, QString& error) {
                     const auto app = appFromJson(args.value(QStringLiteral("app")));
                     if (!app) {
                         error = QStringLiteral("no such component");
                         return false;
                     }
                     // The key's absence asks for the generated status again.
                     if (!args.contains(QStringLiteral("info"))) {
                         setAppInfoOverride(*app, std::nullopt);
                         return true;
                     }
                     ov::AppInfo info;
                     if (!messageFromJson(args.value(QStringLiteral("info")), nullptr, &info, &error))
                         return false;
                     setAppInfoOverride(*app, info);
                     return true;
                 });
    registry.add(p + QStringLiteral("notifyAppInfo"), QStringLiteral("pushes the status to its subscribers"),
                 [this](const QJsonObject&, QJsonObject&, QString&) {
                     // Pushes even when nothing changed, which statusMayHaveChanged() would not
                     // do.
                     notifyAppInfo();
                     return true;
                 });
    registry.add(p + QStringLiteral("setStatInterval"), QStringLiteral("statistics interval {ms}"),
                 [this](const QJsonObject& args, QJsonObject&, QString&) {
                     setStatInterval(args.value(QStringLiteral("ms")).toInt(1000));
                     return true;
                 });
    registry.add(p + QStringLiteral("pushIncidents"),
                 QStringLiteral("pushes incidents {incidents?: [NetIncident text]}; default: the scenario's"),
                 [this](const QJsonObject& args, QJsonObject&, QString& error) {
                     QList<ov::NetIncident> incidents;
                     // Without the argument the list stays empty, and pushIncidents() then chooses
                     // the scenario's incidents or its sample.
                     for (const QJsonValue& value : args.value(QStringLiteral("incidents")).toArray()) {
                         ov::NetIncident incident;
                         if (!messageFromJson(value, nullptr, &incident, &error))
                             return false;
                         incidents.append(incident);
                     }
                     pushIncidents(incidents);
                     return true;
                 });
    registry.add(p + QStringLiteral("setUpdate"),
                 QStringLiteral("updater state {info?: UpdateInfo text, stepMs?, result?}"),
                 [this](const QJsonObject& args, QJsonObject&, QString& error) {
                     if (args.contains(QStringLiteral("result"))) {
                         const std::optional<int> code = enumFromJson(args.value(QStringLiteral("result")), ov::ErrorCode_descriptor());
                         if (!code) {
                             error = QStringLiteral("\"result\" is no error code");
                             return false;
                         }
                         m_updateResult = ov::ErrorCode(*code);
                     }
                     // Read when an update starts, so a new step time does not alter the pace of
                     // one that is already running.
                     m_updateStepMs = args.value(QStringLiteral("stepMs")).toInt(m_updateStepMs);
                     if (args.contains(QStringLiteral("info"))) {
                         ov::UpdateInfo info;
                         if (!messageFromJson(args.value(QStringLiteral("info")), nullptr, &info, &error))
                             return false;
                         // Stops a played update, so giving new data in the middle of one ends it
                         // without a result.
                         setUpdateInfo(info);
                     }
                     return true;
                 });
    registry.add(p + QStringLiteral("setCredentials"), QStringLiteral("the one administrator account {user, password}"),
                 [this](const QJsonObject& args, QJsonObject&, QString&) {
                     // Cleared first, so accounts from the scenario no longer work and the given
                     // one is the only one left.
                     context()->clearCredentials();
                     context()->addCredential(args.value(QStringLiteral("user")).toString(),
                                              args.value(QStringLiteral("password")).toString());
                     return true;
                 });
    registry.add(p + QStringLiteral("setNextToken"), QStringLiteral("the next token to issue {base64}"),
                 [this](const QJsonObject& args, QJsonObject&, QString&) {
                     context()->tokens().setNextToken(
                         QByteArray::fromBase64(args.value(QStringLiteral("base64")).toString().toLatin1()));
                     return true;
                 });
    registry.add(p + QStringLiteral("setCentralProtection"), QStringLiteral("central protection {on, server?}"),
                 [this](const QJsonObject& args, QJsonObject&, QString&) {
                     // A missing "on" reads as false and switches the protection off. The server
                     // is then ignored.
                     setCentralProtection(args.value(QStringLiteral("on")).toBool(),
                                          args.value(QStringLiteral("server")).toString(QStringLiteral("cx.example:2193")));
                     return true;
                 });
}

} // namespace orv
