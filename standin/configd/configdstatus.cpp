// The configuration daemon's stand-in: the components' status and statistics.
#include "standin/configd/configdstandin.h"

#include "core/version.h"
#include "standin/configd/configdstandin_p.h"

#include "antispam_appinfo.pb.h"
#include "cxagent_appinfo.pb.h"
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

namespace orv {

using namespace configd;

namespace {

// Components whose status follows the root's own entry, in this order.
const ov::Application kReportedApps[] = {ov::APP_SCAN_ENGINE, ov::APP_CXAGENT,     ov::APP_GATED,
                                         ov::APP_ANTISPAM,    ov::APP_LINUX_CORVEL, ov::APP_LINUX_FIREWALL};


// Derives the longer averages from the one-minute value, as if load were rising: 12.5 gives 10
// over five minutes and 7.5 over fifteen.
ov::LoadAverage* setLoad(ov::LoadAverage* load, double oneMinute)
{
    load->set_av_1min(oneMinute);
    load->set_av_5min(oneMinute * 0.8);
    load->set_av_15min(oneMinute * 0.6);
    return load;
}


} // namespace

// GateD and LinuxFirewall form one web monitor switched by the firewall's configuration, so they
// share the firewall's key for phase and revision. Any other component is its own key.
ov::Application ConfigdStandin::monitorOf(ov::Application app)
{
    return app == ov::APP_GATED ? ov::APP_LINUX_FIREWALL : app;
}

// A missing entry means Settled, which is why settleMonitor removes the entry instead of storing
// that value.
ConfigdStandin::MonitorPhase ConfigdStandin::monitorPhase(ov::Application app) const
{
    return m_monitorPhases.value(monitorOf(app), MonitorPhase::Settled);
}

// Only records the failure. It becomes visible when settleMonitor completes a start, which copies
// it to the exit codes.
void ConfigdStandin::setStartFailure(ov::Application app, std::optional<ov::ErrorCode> code)
{
    if (code)
        m_startFailures.insert(app, *code);
    else
        m_startFailures.remove(app);
}

// Expects a key as returned by monitorOf: with APP_GATED the phase stored under the firewall would
// remain. The phase and a possible exit code are both set before the status is compared, so one
// push shows the final state.
void ConfigdStandin::settleMonitor(ov::Application monitor, bool started)
{
    m_monitorPhases.remove(monitor);
    // The part that fails: the file monitor, or the traffic checker of the
    // web monitor.
    const ov::Application part = monitor == ov::APP_LINUX_FIREWALL ? ov::APP_GATED : monitor;
    // The failure is not used up here; later starts fail too until setStartFailure clears it. A
    // stop never applies it.
    if (started && m_startFailures.contains(part))
        m_exitCodes.insert(part, m_startFailures.value(part));
    statusMayHaveChanged();
}

// Answers from installation and configuration alone; exit codes and phases are weighed separately
// in generatedAppInfo. The web monitor needs both of its parts installed, so removing either one
// stops both.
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

// Returns false, with nothing stored or sent, if the switch already has this value. Anything but
// LinuxCorvel takes the firewall branch and edits the configuration of the given component, so the
// web monitor must be passed as APP_LINUX_FIREWALL.
bool ConfigdStandin::setMonitorSwitch(ov::Application app, bool on)
{
    ov::AppConfig changed = config(app);
    if (app == ov::APP_LINUX_CORVEL) {
        auto* corvel = changed.MutableExtension(ov::linux_corvel_config);
        // A field never set counts as a change even if its default equals the wanted value, so the
        // choice is stored explicitly.
        if (corvel->has_start() && corvel->start() == on)
            return false;
        corvel->set_start(on);
    } else {
        auto* firewall = changed.MutableExtension(ov::linux_firewall_config);
        if (firewall->has_output_divert_enable() && firewall->output_divert_enable() == on)
            return false;
        firewall->set_output_divert_enable(on);
    }
    // This notifies at once, so a phase that the resulting status should show has to be set before
    // this function is called.
    setConfig(changed);
    return true;
}

// The order of the checks decides the result: the root's own entry, then a failure, then a monitor
// that is off, and last the running component with its extension. Each earlier case returns
// without the later fields.
ov::AppInfo ConfigdStandin::generatedAppInfo(ov::Application app) const
{
    ov::AppInfo info;
    info.set_app(app);
    // All components live in one process, so each gets a distinct pid by adding its enum value:
    // with process id 4000, value 12 gives 4012. appStats uses the same sum, which lets clients
    // join the two.
    info.set_pid(int(QCoreApplication::applicationPid()) + (app == ov::APP_CONFIGD ? 0 : app));
    const quint64 started = quint64(m_startTime);

    if (app == ov::APP_CONFIGD) {
        info.set_config_revision(configRevision(ov::APP_CONFIGD));
        info.set_switch_on_time(started);
        auto* root = info.MutableExtension(ov::root_info);
        root->set_config_mode(ov::CONFIG_MODE_SPECIFIED);
        // Lists every installed component, including those that get no status entry of their own,
        // in the order of m_installed; reordering that list therefore counts as a status change.
        for (ov::Application installed : m_installed) {
            const QString text = appText(installed);
            auto* entry = root->add_installed_app();
            entry->set_app(installed);
            entry->set_exe_path(QStringLiteral("/opt/orvanix/bin/orvane-%1").arg(text.toLower()).toStdString());
            // One day before the start, in seconds.
            entry->set_install_time(started - 86400);
            entry->set_ini_section(text.toStdString());
            entry->set_version(kProductVersion);
        }
        return info;
    }
    // Tested before the phase and the switch, so a stored exit code hides whether the monitor is
    // starting, stopping or off.
    if (m_exitCodes.contains(app)) {
        // Failed to start: the error, no revision, no status of its own.
        info.set_exit_code(m_exitCodes.value(app));
        return info;
    }
    // A monitor that is stopping still runs; one that is starting runs
    // without a configuration in use and has loaded nothing yet.
    const MonitorPhase phase = monitorPhase(app);
    if (!monitorRunning(app) && phase != MonitorPhase::Stopping) {
        info.set_exit_time(m_stoppedAt.value(app, started));
        info.set_exit_code(ov::EC_OK);
        return info;
    }
    info.set_switch_on_time(m_startedAt.value(app, started));
    // GateD reports the firewall's revision: when that goes from 1 to 2, both entries show 2. A
    // component without a revision falls back to the root's.
    if (phase != MonitorPhase::Starting)
        info.set_config_revision(m_revisions.value(monitorOf(app), configRevision(ov::APP_CONFIGD)));
    switch (app) {
    case ov::APP_SCAN_ENGINE: {
        auto* engine = info.MutableExtension(ov::se_info);
        engine->set_core_engine_version("7.1.3.2602");
        // Taken from the update data, as is the base's timestamp below, so the engine's status
        // agrees with what update subscribers are told.
        engine->set_base_stamp(m_update.base_info().recent_timestamp());
        auto* base = engine->add_virus_base();
        base->set_path("/var/opt/orvanix/bases/orvane-base-001.vdb");
        base->set_virus_records(1048576);
        base->set_version(11117);
        base->set_timestamp(m_update.base_info().recent_timestamp());
        // The raw 16-byte digest of a fixed text, not hexadecimal and not computed from a file.
        base->set_md5(QCryptographicHash::hash("orvane-base-001", QCryptographicHash::Md5).toStdString());
        base->set_load_result(ov::EC_OK);
        break;
    }
    case ov::APP_CXAGENT: {
        // Applies only once the connection step is over; while connecting, the agent still reports
        // normally. The revision set above has to be cleared again, whereas pid and switch-on time
        // stay.
        if (m_cxOn && m_cxPhase == CxPhase::Answered && m_cxAnswer == CxAnswer::Exited) {
            // The agent ended with an error: its code, no report of its own.
            info.clear_config_revision();
            info.set_exit_code(m_cxExitCode);
            break;
        }
        auto* agent = info.MutableExtension(ov::cxagent_info);
        agent->set_config_mode(ov::CONFIG_MODE_SPECIFIED);
        if (m_cxOn)
            fillAgentInfo(agent);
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
        // A monitor that is stopping keeps the working state; only a starting one shows as
        // loading.
        info.MutableExtension(ov::linux_corvel_info)
            ->set_state(phase == MonitorPhase::Starting ? ov::LCS_LOADING : ov::LCS_FANOTIFY);
        break;
    case ov::APP_LINUX_FIREWALL:
        info.MutableExtension(ov::firewall_info)->set_gated_state(ov::EC_OK);
        break;
    default:
        break;
    }
    return info;
}

// Called only while central protection is on. The log always opens with the connection attempt; an
// outcome entry follows once the phase is Answered, and both carry the time of the switch.
void ConfigdStandin::fillAgentInfo(ov::CXAgentAppInfo* agent) const
{
    const std::string server = m_cxServer.toStdString();
    auto* connecting = agent->add_log();
    connecting->set_time(m_cxSince);
    connecting->set_endpoint(server);
    connecting->set_connecting(true);
    if (m_cxPhase == CxPhase::Connecting) {
        agent->set_connecting_with_server(server);
        return;
    }
    auto* outcome = agent->add_log();
    outcome->set_time(m_cxSince);
    outcome->set_endpoint(server);
    switch (m_cxAnswer) {
    case CxAnswer::Accepted:
        outcome->set_connected_ok(true);
        agent->set_accepted_by_server(server);
        agent->mutable_station()->set_id(m_stationId.toStdString());
        break;
    // The connection itself succeeded, so it is logged as such, but no station id is given before
    // approval.
    case CxAnswer::Pending:
        outcome->set_connected_ok(true);
        agent->set_pending_on_server(server);
        break;
    case CxAnswer::Refused:
        // The server would not take the station: no server to work with.
        outcome->set_error(ov::CX_REJECTED_NEWBIE);
        break;
    // generatedAppInfo handles an exited agent before calling this, so there is nothing to add.
    case CxAnswer::Exited:
        break;
    }
}

// The root's entry is always first and the rest follow the fixed table, so the serialized form
// compared by statusMayHaveChanged does not depend on hash order.
QList<ov::AppInfo> ConfigdStandin::appInfos() const
{
    QList<ov::AppInfo> infos{m_appInfoOverrides.value(ov::APP_CONFIGD, generatedAppInfo(ov::APP_CONFIGD))};
    for (ov::Application app : kReportedApps) {
        // Checked before installation, so an override can report a component that is not
        // installed.
        if (m_appInfoOverrides.contains(app))
            infos.append(m_appInfoOverrides.value(app));
        else if (isInstalled(app))
            infos.append(generatedAppInfo(app));
    }
    return infos;
}

QList<ov::AppStat> ConfigdStandin::appStats() const
{
    // A non-empty override replaces all generated figures; setting an empty list returns to them.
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
        // The other figures follow from the file rate: 12.5 files give 819200 bytes at 65536 each
        // and 6.25 cache hits.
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
    // The entry is sent even when the web monitor is off, with zeros. In and out are equal, so no
    // message or connection appears to be pending.
    gateStat->mutable_stat()->set_in(gate ? 3 : 0);
    gateStat->mutable_stat()->set_out(gate ? 3 : 0);
    gateStat->mutable_connections()->set_base(0);
    gateStat->mutable_connections()->set_in(gate ? 1 : 0);
    gateStat->mutable_connections()->set_out(gate ? 1 : 0);

    ov::AppStat maild;
    maild.set_app(ov::APP_MAILD);
    maild.set_pid(pid + ov::APP_MAILD);
    // As with GateD, the mail daemon's entry is always present; without the component installed
    // its count is 0.
    maild.MutableExtension(ov::maild_stat)->mutable_native()->set_in(isInstalled(ov::APP_MAILD) ? 1 : 0);

    return {root, gated, maild};
}


} // namespace orv
