/*
 * Holds a cached copy of each component's configuration and translates between it and the values
 * that the controls show. Notifications enter through onConfigReceived, which updates the caches
 * and signals observers, and the getters read nothing but these caches. A setter builds a change
 * message and gives it to applyConfig, which notes the component as pending and emits the request;
 * the cache stays as it was until a notification brings the new state. onSetAppConfig takes the
 * answers, in the order of the requests, and clear returns everything to the start when the link
 * is lost. The table m_entries ties each component to its cache, its signals and its protobuf
 * extension.
 */
#include "components/appconfigmodel.h"

#include "core/framework/cf_proto_enum_cast.h"
#include "core/logging.h"
#include "orvane-proto/samecontent.h"
#include "orvane-proto/threatops.h"
#include "orvane-proto/timeunits.h"

#include "list.pb.h"

#include <QDebug>

namespace pb = google::protobuf;

const QString AppConfigModel::kDefaultGuiExePath = QStringLiteral("/opt/orvanix/bin/orvane-gui");

namespace {

// Depth of nested mail files and archives that the file monitor opens when
// their check is on.
constexpr quint32 kCheckedNestingLevel = 8;

// Timeouts are milliseconds in the configurations and whole seconds in the controls, so reading
// and then saving one that is not a whole number of seconds changes it. The cast cannot overflow:
// the largest quint32 is about 4.29 million seconds.
int roundedSeconds(quint32 ms)
{
    return int(orv::msToRoundedSeconds(ms));
}

// Keeps the order and any duplicates. Only the path comes from the configuration: the two flags
// are the same for every entry, and setPaths writes none of them back.
FileList filesOf(const pb::RepeatedPtrField<std::string>& paths)
{
    FileList files;
    files.reserve(paths.size());
    for (const std::string& path : paths)
        files.append(File(path, false, true));
    return files;
}

// Appends without clearing, so `out` must start empty, as it does in a new Change. An empty list
// adds nothing, but the caller's mutable_ call has already marked the enclosing message as
// present, which tells an emptied list from one that was not touched.
void setPaths(pb::RepeatedPtrField<std::string>* out, const FileList& files)
{
    out->Reserve(files.size());
    for (const File& file : files)
        *out->Add() = file.path;
}

QStringList stringsOf(const ov::StringList& list)
{
    QStringList strings;
    strings.reserve(list.item_size());
    for (const std::string& item : list.item())
        strings.append(QString::fromStdString(item));
    return strings;
}

// Appends as well, so it needs a list that is still empty. The strings travel as UTF-8.
void setStrings(ov::StringList* out, const QStringList& strings)
{
    out->mutable_item()->Reserve(strings.size());
    for (const QString& string : strings)
        out->add_item(string.toStdString());
}

// The scanner's and the file monitor's configurations name their action
// fields alike; a kind selects one row of them.
template <typename Config>
ov::ThreatOp readThreatOp(const Config& config, ov::VirusType kind)
{
    // A known virus is described by two fields together, on_known_virus and on_incurable, while a
    // modification shows on_incurable alone. Changing the operation for known viruses can
    // therefore change what is shown for modifications too.
    switch (kind) {
    case ov::SE_KNOWN_VIRUS:
        return orv::threatOpForKnownVirus(config.on_known_virus(), config.on_incurable());
    case ov::SE_VIRUS_MODIFICATION:
        return orv::threatOpForFileAction(config.on_incurable());
    case ov::SE_UNKNOWN_VIRUS:
        return orv::threatOpForFileAction(config.on_suspicious());
    case ov::SE_ADWARE:
        return orv::threatOpForFileAction(config.on_adware());
    case ov::SE_DIALER:
        return orv::threatOpForFileAction(config.on_dialers());
    case ov::SE_JOKE:
        return orv::threatOpForFileAction(config.on_jokes());
    case ov::SE_RISKWARE:
        return orv::threatOpForFileAction(config.on_riskware());
    // Leaves the switch for the shared return below, so a value that has no case is also read as
    // the hacktool action. Writing differs: writeThreatOp sets nothing for such a value.
    case ov::SE_HACKTOOL:
        break;
    }
    return orv::threatOpForFileAction(config.on_hacktools());
}

// Kind 2 is edited through the combined operations of kind 1, so it (like
// any unknown kind) sets nothing.
template <typename Config>
void writeThreatOp(Config* config, ov::VirusType kind, ov::ThreatOp op)
{
    // Used by the kinds that have a single field; a known virus gets its pair of actions from its
    // own conversion below.
    const ov::FileAction action = orv::fileActionForThreatOp(op);
    switch (kind) {
    case ov::SE_KNOWN_VIRUS: {
        const orv::KnownVirusActions actions = orv::knownVirusActionsForThreatOp(op);
        config->set_on_known_virus(actions.onKnownVirus);
        // An operation that says nothing about incurable objects leaves the field out of the
        // change, instead of sending a made-up value for it.
        if (actions.onIncurable)
            config->set_on_incurable(*actions.onIncurable);
        return;
    }
    // The caller still sends its change, with the extension present but empty, and it counts as a
    // pending request like any other.
    case ov::SE_VIRUS_MODIFICATION:
        return;
    case ov::SE_UNKNOWN_VIRUS:
        config->set_on_suspicious(action);
        return;
    case ov::SE_ADWARE:
        config->set_on_adware(action);
        return;
    case ov::SE_DIALER:
        config->set_on_dialers(action);
        return;
    case ov::SE_JOKE:
        config->set_on_jokes(action);
        return;
    case ov::SE_RISKWARE:
        config->set_on_riskware(action);
        return;
    case ov::SE_HACKTOOL:
        config->set_on_hacktools(action);
        return;
    }
}

// A change of one component: `app` set and the component's extension
// present, to be filled by the caller.
template <typename Extension>
struct Change
{
    ov::AppConfig config;
    typename Extension::TypeTraits::MutableType extension;

    // The extension type is deduced from `id`, so a setter names only the component and the
    // identifier. The two must belong together: answers are matched by `app`, while the content is
    // recognised by its extension.
    Change(ov::Application app, const Extension& id)
    {
        config.set_app(app);
        // MutableExtension creates the extension and marks it present even if no field is set
        // later. `config` owns the message, so the pointer lives as long as this object.
        extension = config.MutableExtension(id);
    }
    // `extension` points into `config`.
    Change(const Change&) = delete;
    // A copy would hold its own `config` but fill the one of the original. Declaring these also
    // keeps the compiler from generating moves, which would have the same problem.
    Change& operator=(const Change&) = delete;
};

// The extension `id` of a notification; null when it does not carry it.
template <typename Identifier>
const pb::Message* extensionIn(const ov::AppConfig& config, const Identifier& id)
{
    // GetExtension returns a default instance for an absent extension, so without the test a
    // missing configuration would look like an empty one that had arrived. The pointer refers into
    // `config` and is valid only as long as that is.
    return config.HasExtension(id) ? &config.GetExtension(id) : nullptr;
}

} // namespace

// Each row holds the component, its cache, the signal for the first arrival, the signal for a
// change, the received flag and a lookup for its extension. Extension identifiers all have
// different types, so a lambda without captures hides each behind one common signature. The cache
// pointers refer to members of this same object. A new component needs a row here, or its
// notifications are ignored.
AppConfigModel::AppConfigModel(QObject* parent)
    : QObject(parent)
    , m_entries{{
          {ov::APP_LINUX_GUI, &m_linuxGUIConfig, &AppConfigModel::gotLinuxGUIConfig,
           &AppConfigModel::linuxGUIConfigChanged, false,
           [](const ov::AppConfig& c) { return extensionIn(c, ov::linux_gui_config); }},
          {ov::APP_ANTISPAM, &m_antispamConfig, &AppConfigModel::gotAntispamConfig,
           &AppConfigModel::antispamConfigChanged, false,
           [](const ov::AppConfig& c) { return extensionIn(c, ov::antispam_config); }},
          {ov::APP_CXAGENT, &m_cxAgentConfig, &AppConfigModel::gotCxAgentConfig, &AppConfigModel::cxAgentConfigChanged,
           false, [](const ov::AppConfig& c) { return extensionIn(c, ov::cxagent_config); }},
          {ov::APP_HTTPD, &m_httpdConfig, &AppConfigModel::gotHttpdConfig, &AppConfigModel::httpdConfigChanged, false,
           [](const ov::AppConfig& c) { return extensionIn(c, ov::httpd_config); }},
          {ov::APP_LINUX_FIREWALL, &m_linuxFirewallConfig, &AppConfigModel::gotLinuxFirewallConfig,
           &AppConfigModel::linuxFirewallConfigChanged, false,
           [](const ov::AppConfig& c) { return extensionIn(c, ov::linux_firewall_config); }},
          {ov::APP_LINUX_CORVEL, &m_linuxCorvelConfig, &AppConfigModel::gotLinuxCorvelConfig,
           &AppConfigModel::linuxCorvelConfigChanged, false,
           [](const ov::AppConfig& c) { return extensionIn(c, ov::linux_corvel_config); }},
          {ov::APP_MAILD, &m_maildConfig, &AppConfigModel::gotMaildConfig, &AppConfigModel::maildConfigChanged, false,
           [](const ov::AppConfig& c) { return extensionIn(c, ov::maild_config); }},
          {ov::APP_UPDATE, &m_updateConfig, &AppConfigModel::gotUpdateConfig, &AppConfigModel::updateConfigChanged,
           false, [](const ov::AppConfig& c) { return extensionIn(c, ov::update_config); }},
          {ov::APP_CONFIGD, &m_rootConfig, &AppConfigModel::gotRootConfig, &AppConfigModel::rootConfigChanged, false,
           [](const ov::AppConfig& c) { return extensionIn(c, ov::configd_config); }},
      }}
{
}

// Null for a component without a row, which a caller must expect unless it asks for one that the
// constructor lists.
const AppConfigModel::Entry* AppConfigModel::entryFor(ov::Application app) const
{
    for (const Entry& entry : m_entries) {
        if (entry.app == app)
            return &entry;
    }
    return nullptr;
}

void AppConfigModel::onConfigReceived(const ov::AppConfig& config, quint32 revision)
{
    // The extensions present decide what is updated, and config.app() is not looked at, so one
    // notification may carry several components. They are handled in table order: while the
    // signals of one row run, the caches of later rows may still hold old values.
    for (Entry& entry : m_entries) {
        const pb::Message* received = entry.extensionIn(config);
        if (!received)
            continue;
        // Noted before the flag is set, since the "got" signal comes last, when the cache is
        // already filled.
        const bool firstArrival = !entry.received;
        entry.received = true;
        // The revision is kept for the GUI's own configuration only; those that come with other
        // components are dropped.
        if (entry.app == ov::APP_LINUX_GUI)
            m_revision = revision;
        // A repeated notification with the same content stays silent. A first configuration that
        // equals the empty cache gives the "got" signal without a "changed" one, so observers
        // cannot rely on "changed" alone for their first fill.
        if (!orv::sameContent(*entry.cache, *received)) {
            // MergeFrom appends to repeated fields and keeps fields that the new message lacks.
            // Without Clear, a cached list of a and b followed by a received list of a would
            // become a, b, a.
            entry.cache->Clear();
            entry.cache->MergeFrom(*received);
            emit(this->*entry.changed)();
        }
        if (firstArrival)
            emit(this->*entry.got)();
    }
}

void AppConfigModel::onSetAppConfig(ov::Application app, ov::ErrorCode code)
{
    if (!m_pendingApps.isEmpty()) {
        // Only an answer for the oldest request takes an entry off; an answer for another
        // component leaves the queue as it is.
        if (m_pendingApps.first() == app)
            m_pendingApps.removeFirst();
        // The second condition keeps the signal away when editing was never blocked, as with a
        // single change that is answered before the next one is made.
        if (m_pendingApps.isEmpty() && !m_changeConfigEnabled) {
            m_changeConfigEnabled = true;
            emit enableChangeConfig(true);
        }
    }
    // Nothing to store on success: the new values reach the cache through onConfigReceived.
    if (code == ov::EC_OK)
        return;
    qCDebug(lcConfigBank) << QString::fromStdString(cf_proto_enum_text(app))
                          << "config was not changed, error code:" << int(code);
    // The cache still holds the configuration in force; observers read it
    // again and put their controls back.
    if (const Entry* entry = entryFor(app))
        emit(this->*entry->changed)();
}

void AppConfigModel::clear()
{
    // No "changed" signal is sent for the emptied caches, so observers are not told to read them.
    // Resetting the flag makes the next configuration of each component count as a first arrival
    // again.
    for (Entry& entry : m_entries) {
        entry.cache->Clear();
        entry.received = false;
    }
    m_revision = 0;
    // Requests left open by the lost link are never answered; keeping them
    // would block editing until the program restarts.
    m_pendingApps.clear();
    // Signalled only if editing was blocked, so that observers hear of real transitions and not of
    // every clear.
    if (!m_changeConfigEnabled) {
        m_changeConfigEnabled = true;
        emit enableChangeConfig(true);
    }
}

bool AppConfigModel::hasRootConfig() const
{
    // Tells a configuration that has arrived from a cache that merely holds default values. The
    // lookup cannot give null, because the constructor always lists APP_CONFIGD.
    return entryFor(ov::APP_CONFIGD)->received;
}

void AppConfigModel::applyConfig(const ov::AppConfig& config)
{
    // Tested before the new entry is added, so one open request does not block editing. With none
    // pending, a first change leaves editing on; a second made before the answer turns it off, and
    // it comes back once both are answered.
    if (!m_pendingApps.isEmpty() && m_changeConfigEnabled) {
        m_changeConfigEnabled = false;
        emit enableChangeConfig(false);
    }
    // Queued before the signal: a receiver connected directly could answer within the emit, and
    // onSetAppConfig must then find the entry.
    m_pendingApps.append(config.app());
    emit setAppConfig(config);
}

// --- Getters ---------------------------------------------------------------

QString AppConfigModel::linuxGUIExePath() const
{
    const std::string& path = m_linuxGUIConfig.exe_path();
    // An unset path reads as empty too, so before the first configuration arrives the default is
    // given as well.
    return path.empty() ? kDefaultGuiExePath : QString::fromStdString(path);
}

bool AppConfigModel::linuxGUICheckEmails() const
{
    return m_linuxGUIConfig.check_emails();
}

bool AppConfigModel::linuxGUICheckArchives() const
{
    return m_linuxGUIConfig.check_archives();
}

int AppConfigModel::linuxGUIScanTimeout() const
{
    return roundedSeconds(m_linuxGUIConfig.scan_timeout());
}

ov::ThreatOp AppConfigModel::linuxGUIThreatOp(ov::VirusType kind) const
{
    return readThreatOp(m_linuxGUIConfig, kind);
}

ov::ThreatOp AppConfigModel::linuxGUIVirusAction(ov::VirusType kind) const
{
    return linuxGUIThreatOp(kind);
}

ov::ThreatOp AppConfigModel::linuxGUIAutoThreatOp(ov::VirusType kind) const
{
    // While automatic applying is off, every kind gives "report", whatever action is configured
    // for it.
    return m_linuxGUIConfig.auto_applying() ? linuxGUIThreatOp(kind) : ov::THREAT_OP_REPORT;
}

bool AppConfigModel::linuxGUIShowIconInTray() const
{
    return m_linuxGUIConfig.show_icon_in_tray();
}

bool AppConfigModel::linuxGUIAutoApplying() const
{
    return m_linuxGUIConfig.auto_applying();
}

std::string AppConfigModel::linuxGUIAdminGroup() const
{
    return m_linuxGUIConfig.admin_group();
}

FileList AppConfigModel::linuxGUIExcludedPaths() const
{
    return filesOf(m_linuxGUIConfig.excluded_path().path());
}

quint64 AppConfigModel::cxAgentSrvMsgAutoremove() const
{
    return m_cxAgentConfig.srv_msg_autoremove();
}

bool AppConfigModel::linuxFirewallOutputDivertEnable() const
{
    return m_linuxFirewallConfig.output_divert_enable();
}

bool AppConfigModel::linuxFirewallInputForwardDivertOff() const
{
    // True only if both directions are off; a single one left on makes it false.
    return !m_linuxFirewallConfig.input_divert_enable() && !m_linuxFirewallConfig.forward_divert_enable();
}

bool AppConfigModel::linuxFirewallInspectHttp() const
{
    return m_linuxFirewallConfig.inspect_http();
}

bool AppConfigModel::linuxFirewallInspectPop3AndImap() const
{
    // One control stands for two settings and shows on only if both are. With POP3 on and IMAP off
    // it reads as off, and the setter then gives both the same value.
    return m_linuxFirewallConfig.inspect_pop3() && m_linuxFirewallConfig.inspect_imap();
}

bool AppConfigModel::linuxFirewallInspectSmtp() const
{
    return m_linuxFirewallConfig.inspect_smtp();
}

bool AppConfigModel::linuxFirewallInspectFtp() const
{
    return m_linuxFirewallConfig.inspect_ftp();
}

bool AppConfigModel::linuxFirewallUnwrapSsl() const
{
    return m_linuxFirewallConfig.unwrap_ssl();
}

int AppConfigModel::linuxFirewallScanTimeout() const
{
    return roundedSeconds(m_linuxFirewallConfig.scan_timeout());
}

QStringList AppConfigModel::linuxFirewallBlacklist() const
{
    return stringsOf(m_linuxFirewallConfig.blacklist());
}

QStringList AppConfigModel::linuxFirewallWhitelist() const
{
    return stringsOf(m_linuxFirewallConfig.whitelist());
}

FileList AppConfigModel::linuxFirewallExcludedProc() const
{
    return filesOf(m_linuxFirewallConfig.excluded_proc().path());
}

ov::ThreatOp AppConfigModel::linuxCorvelThreatOp(ov::VirusType kind) const
{
    return readThreatOp(m_linuxCorvelConfig, kind);
}

bool AppConfigModel::linuxCorvelStart() const
{
    return m_linuxCorvelConfig.start();
}

bool AppConfigModel::linuxCorvelCheckMail() const
{
    // The configuration holds a nesting depth where the control is a check box: 0 is off and any
    // other depth is on.
    return m_linuxCorvelConfig.mail_max_level() != 0;
}

bool AppConfigModel::linuxCorvelCheckArchives() const
{
    return m_linuxCorvelConfig.archive_max_level() != 0;
}

int AppConfigModel::linuxCorvelScanTimeout() const
{
    return roundedSeconds(m_linuxCorvelConfig.scan_timeout());
}

FileList AppConfigModel::linuxCorvelExcludedPaths() const
{
    return filesOf(m_linuxCorvelConfig.excluded_path().item());
}

quint64 AppConfigModel::updateInterval() const
{
    // Handed out in the configuration's own unit, without the conversion to seconds that the
    // timeouts get; setUpdateInterval takes the same unit back.
    return m_updateConfig.update_interval();
}

ov::Proxy AppConfigModel::updateProxy() const
{
    return m_updateConfig.proxy();
}

bool AppConfigModel::rootUseCloud() const
{
    return m_rootConfig.use_cloud();
}

bool AppConfigModel::rootVersionNotification() const
{
    return m_rootConfig.version_notification();
}

// --- Setters ---------------------------------------------------------------

void AppConfigModel::setLinuxGUIConfig(const ov::LinuxGUIConfig& config)
{
    // Unlike the setters below, this sends every field that is set in `config`, not just the ones
    // behind one control.
    Change c(ov::APP_LINUX_GUI, ov::linux_gui_config);
    *c.extension = config;
    applyConfig(c.config);
}

void AppConfigModel::setLinuxGUIAutoApplying(bool autoApplying)
{
    // Only the field set here is in the message; the cached values of the others are not copied
    // into it.
    Change c(ov::APP_LINUX_GUI, ov::linux_gui_config);
    c.extension->set_auto_applying(autoApplying);
    applyConfig(c.config);
}

void AppConfigModel::setLinuxGUIScanOptions(bool checkEmails, bool checkArchives, uint timeoutSec)
{
    Change c(ov::APP_LINUX_GUI, ov::linux_gui_config);
    c.extension->set_check_emails(checkEmails);
    c.extension->set_check_archives(checkArchives);
    c.extension->set_scan_timeout(orv::secondsToMs(timeoutSec));
    applyConfig(c.config);
}

void AppConfigModel::setLinuxGUIThreatOp(ov::VirusType kind, ov::ThreatOp op)
{
    Change c(ov::APP_LINUX_GUI, ov::linux_gui_config);
    // For SE_VIRUS_MODIFICATION this fills in nothing, so the request goes out with an empty
    // extension.
    writeThreatOp(c.extension, kind, op);
    applyConfig(c.config);
}

void AppConfigModel::setLinuxGUIExcludedPaths(const FileList& paths)
{
    Change c(ov::APP_LINUX_GUI, ov::linux_gui_config);
    setPaths(c.extension->mutable_excluded_path()->mutable_path(), paths);
    applyConfig(c.config);
}

void AppConfigModel::setAntispamOptions(bool allowCyrillicText, bool allowCjkText, bool checkCommercialEmails,
                                        bool checkSuspiciousEmails, bool checkCommunityEmails,
                                        bool checkTransactionalEmails)
{
    // All six options are sent together, so the caller must pass the current value of those that
    // the user did not touch.
    Change c(ov::APP_ANTISPAM, ov::antispam_config);
    c.extension->set_allow_cyrillic_text(allowCyrillicText);
    c.extension->set_allow_cjk_text(allowCjkText);
    c.extension->set_check_commercial_emails(checkCommercialEmails);
    c.extension->set_check_suspicious_emails(checkSuspiciousEmails);
    c.extension->set_check_community_emails(checkCommunityEmails);
    c.extension->set_check_transactional_emails(checkTransactionalEmails);
    applyConfig(c.config);
}

void AppConfigModel::setCxAgentSrvMsgAutoremove(quint64 ms)
{
    Change c(ov::APP_CXAGENT, ov::cxagent_config);
    c.extension->set_srv_msg_autoremove(ms);
    applyConfig(c.config);
}

void AppConfigModel::setLinuxFirewallBlockOptions(bool blockUnchecked, bool blockSuspicious, bool blockAdware,
                                                  bool blockDialers, bool blockJokes, bool blockHacktools,
                                                  bool blockRiskware, uint timeoutSec)
{
    Change c(ov::APP_LINUX_FIREWALL, ov::linux_firewall_config);
    c.extension->set_block_unchecked(blockUnchecked);
    c.extension->set_block_suspicious(blockSuspicious);
    c.extension->set_block_adware(blockAdware);
    c.extension->set_block_dialers(blockDialers);
    c.extension->set_block_jokes(blockJokes);
    c.extension->set_block_hacktools(blockHacktools);
    c.extension->set_block_riskware(blockRiskware);
    c.extension->set_scan_timeout(orv::secondsToMs(timeoutSec));
    applyConfig(c.config);
}

void AppConfigModel::setLinuxFirewallExcludedProc(const FileList& paths)
{
    Change c(ov::APP_LINUX_FIREWALL, ov::linux_firewall_config);
    // The list given is the complete new one, not an addition to the cached one.
    setPaths(c.extension->mutable_excluded_proc()->mutable_path(), paths);
    applyConfig(c.config);
}

void AppConfigModel::setLinuxFirewallLists(const QStringList& blacklist, const QStringList& whitelist)
{
    Change c(ov::APP_LINUX_FIREWALL, ov::linux_firewall_config);
    // Both lists go in one request, so a change to either needs the current content of the other.
    setStrings(c.extension->mutable_blacklist(), blacklist);
    setStrings(c.extension->mutable_whitelist(), whitelist);
    applyConfig(c.config);
}

void AppConfigModel::setLinuxFirewallInspectHttp(bool inspect)
{
    Change c(ov::APP_LINUX_FIREWALL, ov::linux_firewall_config);
    c.extension->set_inspect_http(inspect);
    applyConfig(c.config);
}

void AppConfigModel::setLinuxFirewallInspectPop3AndImap(bool inspect)
{
    Change c(ov::APP_LINUX_FIREWALL, ov::linux_firewall_config);
    // Sets both protocols, since linuxFirewallInspectPop3AndImap reads them as one setting.
    c.extension->set_inspect_pop3(inspect);
    c.extension->set_inspect_imap(inspect);
    applyConfig(c.config);
}

void AppConfigModel::setLinuxFirewallInspectSmtp(bool inspect)
{
    Change c(ov::APP_LINUX_FIREWALL, ov::linux_firewall_config);
    c.extension->set_inspect_smtp(inspect);
    applyConfig(c.config);
}

void AppConfigModel::setLinuxFirewallInspectFtp(bool inspect)
{
    Change c(ov::APP_LINUX_FIREWALL, ov::linux_firewall_config);
    c.extension->set_inspect_ftp(inspect);
    applyConfig(c.config);
}

void AppConfigModel::setLinuxFirewallUnwrapSsl(bool unwrap)
{
    Change c(ov::APP_LINUX_FIREWALL, ov::linux_firewall_config);
    c.extension->set_unwrap_ssl(unwrap);
    applyConfig(c.config);
}

void AppConfigModel::setLinuxCorvelScanOptions(bool checkMail, bool checkArchives, uint timeoutSec)
{
    Change c(ov::APP_LINUX_CORVEL, ov::linux_corvel_config);
    // The check box replaces any depth set elsewhere: a configured depth of 3 shows as checked,
    // and saving the options writes 8. Unchecking writes 0, and the former depth is not
    // remembered.
    c.extension->set_mail_max_level(checkMail ? kCheckedNestingLevel : 0);
    c.extension->set_archive_max_level(checkArchives ? kCheckedNestingLevel : 0);
    c.extension->set_scan_timeout(orv::secondsToMs(timeoutSec));
    applyConfig(c.config);
}

void AppConfigModel::setLinuxCorvelThreatOp(ov::VirusType kind, ov::ThreatOp op)
{
    Change c(ov::APP_LINUX_CORVEL, ov::linux_corvel_config);
    writeThreatOp(c.extension, kind, op);
    applyConfig(c.config);
}

void AppConfigModel::setLinuxCorvelExcludedPaths(const FileList& paths)
{
    Change c(ov::APP_LINUX_CORVEL, ov::linux_corvel_config);
    // This configuration keeps its paths in `item`, where the GUI's has `path`; the conversion is
    // the same.
    setPaths(c.extension->mutable_excluded_path()->mutable_item(), paths);
    applyConfig(c.config);
}

void AppConfigModel::setUpdateInterval(quint64 ms)
{
    Change c(ov::APP_UPDATE, ov::update_config);
    c.extension->set_update_interval(ms);
    applyConfig(c.config);
}

// Sends the whole proxy message, so start from updateProxy() if only part of it is to change.
void AppConfigModel::setUpdateProxy(const ov::Proxy& proxy)
{
    Change c(ov::APP_UPDATE, ov::update_config);
    *c.extension->mutable_proxy() = proxy;
    applyConfig(c.config);
}

void AppConfigModel::setRootUseCloud(bool useCloud)
{
    Change c(ov::APP_CONFIGD, ov::configd_config);
    c.extension->set_use_cloud(useCloud);
    applyConfig(c.config);
}

// --- Restore defaults ------------------------------------------------------

void AppConfigModel::restoreDefaults(std::initializer_list<const char*> sections)
{
    // Each section becomes an option with a key and no value. The request does not pass through
    // applyConfig: it is not counted as pending, does not block editing, and the caches change
    // only when new configurations arrive.
    ov::LexMap map;
    for (const char* section : sections)
        map.add_option()->set_key(section);
    emit setLexmap(map);
}

void AppConfigModel::restoreLinuxGUIDefaults()
{
    restoreDefaults({"LinuxGUI"});
}

void AppConfigModel::restoreLinuxCorvelDefaults()
{
    restoreDefaults({"LinuxCorvel"});
}

void AppConfigModel::restoreGateDefaults()
{
    // Two sections go into one map, so a single request covers both.
    restoreDefaults({"GateD", "LinuxFirewall"});
}

void AppConfigModel::restoreUpdateDefaults()
{
    restoreDefaults({"Update"});
}
