#pragma once

#include "core/file.h"

#include "action.pb.h"
#include "antispam_config.pb.h"
#include "application.pb.h"
#include "cxagent_config.pb.h"
#include "error.pb.h"
#include "httpd_config.pb.h"
#include "lexmap.pb.h"
#include "linux_corvel_config.pb.h"
#include "linux_firewall_config.pb.h"
#include "linux_gui_config.pb.h"
#include "maild_config.pb.h"
#include "proxy.pb.h"
#include "root_config.pb.h"
#include "scan_report.pb.h"
#include "update_config.pb.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <string>

// The program's copy of nine component configurations, exactly as the
// configuration daemon last notified them, and the only sender of changes to
// them. Pages read single options through the getters and change them through
// the setters; no page keeps a configuration message of its own.
//
// A setter sends a partial configuration holding only the options it changes;
// the cache itself changes only when the daemon notifies the configuration in
// force. While two or more changes are unanswered, editing is blocked
// (enableChangeConfig). A refused change re-emits the component's change
// signal, so that pages read the configuration in force again.
//
// Getters return values, never references into the cache: the next
// notification replaces the cached messages. GUI thread only.
class AppConfigModel : public QObject
{
    Q_OBJECT

public:
    // What linuxGUIExePath() answers until a configuration names the program.
    static const QString kDefaultGuiExePath;

    explicit AppConfigModel(QObject* parent = nullptr);

    // --- The cache -------------------------------------------------------

    // Forgets every cached configuration, the revision and the first-arrival
    // marks (the daemon is gone). Unanswered change requests are dropped as
    // well, since their answers can no longer come; editing blocked by them
    // is enabled again (enableChangeConfig(true)). Emits nothing else.
    void clear();
    // config_revision of the last notification that carried the program's
    // own configuration; 0 before it and after clear().
    quint32 revision() const { return m_revision; }
    // Whether the root configuration arrived since creation or clear().
    bool hasRootConfig() const;
    // Whether settings may be edited now (the last enableChangeConfig value;
    // true at start). A settings window created later starts from it.
    bool isChangeConfigEnabled() const { return m_changeConfigEnabled; }
    // The common last step of every setter: blocks editing when another
    // change is still unanswered, records `config.app()` as pending and emits
    // setAppConfig(config). Pages that build a change themselves call it too.
    void applyConfig(const ov::AppConfig& config);

    // --- Getters: read the cache at call time; an option never notified
    // reads as the schema's default (false, 0, empty, first enum value). ---

    // A copy of the program's own cached configuration.
    ov::LinuxGUIConfig linuxGUIConfig() const { return m_linuxGUIConfig; }
    // The program's path (UTF-8); kDefaultGuiExePath while none is set.
    QString linuxGUIExePath() const;
    // Whether the scanner checks mail files.
    bool linuxGUICheckEmails() const;
    // Whether the scanner checks archives.
    bool linuxGUICheckArchives() const;
    // The scanner's time-out per file in whole seconds, halves rounded up.
    int linuxGUIScanTimeout() const;
    // The scanner's operation for a kind of threat (threat-action reading:
    // kind 1 may give a combined cure-or operation; kinds outside 1..7 read
    // the hacktool action).
    ov::ThreatOp linuxGUIThreatOp(ov::VirusType kind) const;
    // The same as linuxGUIThreatOp.
    ov::ThreatOp linuxGUIVirusAction(ov::VirusType kind) const;
    // linuxGUIThreatOp while auto_applying is on, else THREAT_OP_REPORT.
    ov::ThreatOp linuxGUIAutoThreatOp(ov::VirusType kind) const;
    // Whether the tray icon is shown (filled in by the daemon).
    bool linuxGUIShowIconInTray() const;
    // Whether the scanner applies the configured operations by itself.
    bool linuxGUIAutoApplying() const;
    // The administrators' group name (filled in by the daemon), a copy.
    std::string linuxGUIAdminGroup() const;
    // The scanner's excluded paths, in order; each a File that is no
    // directory and is readable.
    FileList linuxGUIExcludedPaths() const;

    // The agent's storage time of server messages, milliseconds; 0: no limit.
    quint64 cxAgentSrvMsgAutoremove() const;

    // A copy of the cached firewall configuration, for the pages that read
    // it field by field.
    ov::LinuxFirewallConfig linuxFirewallConfig() const { return m_linuxFirewallConfig; }
    // Whether outgoing traffic is diverted to the web monitor.
    bool linuxFirewallOutputDivertEnable() const;
    // True when neither incoming nor forwarded traffic is diverted.
    bool linuxFirewallInputForwardDivertOff() const;
    // Whether HTTP traffic is inspected.
    bool linuxFirewallInspectHttp() const;
    // True only when both POP3 and IMAP traffic are inspected.
    bool linuxFirewallInspectPop3AndImap() const;
    // Whether SMTP traffic is inspected.
    bool linuxFirewallInspectSmtp() const;
    // Whether FTP traffic is inspected.
    bool linuxFirewallInspectFtp() const;
    // Whether encrypted connections are unwrapped for inspection.
    bool linuxFirewallUnwrapSsl() const;
    // The web monitor's time-out per object in whole seconds, halves up.
    int linuxFirewallScanTimeout() const;
    // The blocked addresses, in order, decoded from UTF-8.
    QStringList linuxFirewallBlacklist() const;
    // The trusted addresses, in order, decoded from UTF-8.
    QStringList linuxFirewallWhitelist() const;
    // The programs whose traffic is not checked, as excluded paths are.
    FileList linuxFirewallExcludedProc() const;

    // The file monitor's operation for a kind of threat, read like
    // linuxGUIThreatOp.
    ov::ThreatOp linuxCorvelThreatOp(ov::VirusType kind) const;
    // Whether the file monitor is configured to run.
    bool linuxCorvelStart() const;
    // Whether the file monitor checks mail files (any depth but 0).
    bool linuxCorvelCheckMail() const;
    // Whether the file monitor checks archives (any depth but 0).
    bool linuxCorvelCheckArchives() const;
    // The file monitor's time-out per file in whole seconds, halves up.
    int linuxCorvelScanTimeout() const;
    // The file monitor's excluded paths, as the scanner's are.
    FileList linuxCorvelExcludedPaths() const;

    // The interval between updates, milliseconds.
    quint64 updateInterval() const;
    // A copy of the update proxy; the default (type none, no host, no port)
    // while none is configured.
    ov::Proxy updateProxy() const;

    // Whether the cloud service is used.
    bool rootUseCloud() const;
    // Whether the administrator wants notices of outdated program versions.
    bool rootVersionNotification() const;

    // --- Setters: each sends one partial configuration of one component
    // through applyConfig, holding exactly the options named. Lists are
    // always sent present, empty ones too. -----------------------------

    // The program's whole configuration (every field set in `config`).
    void setLinuxGUIConfig(const ov::LinuxGUIConfig& config);
    // auto_applying.
    void setLinuxGUIAutoApplying(bool autoApplying);
    // check_emails, check_archives and scan_timeout (seconds × 1000).
    void setLinuxGUIScanOptions(bool checkEmails, bool checkArchives, uint timeoutSec);
    // The scanner's action field(s) of a kind (threat-action writing: the
    // combined operations of kind 1 set on_known_virus and on_incurable;
    // kind 2 and unknown kinds send the extension empty).
    void setLinuxGUIThreatOp(ov::VirusType kind, ov::ThreatOp op);
    // excluded_path: the files' paths, in order.
    void setLinuxGUIExcludedPaths(const FileList& paths);
    // The six anti-spam options, in the order of the arguments.
    void setAntispamOptions(bool allowCyrillicText, bool allowCjkText, bool checkCommercialEmails,
                            bool checkSuspiciousEmails, bool checkCommunityEmails, bool checkTransactionalEmails);
    // srv_msg_autoremove, milliseconds, passed through.
    void setCxAgentSrvMsgAutoremove(quint64 ms);
    // The seven block_* options of threat kinds and scan_timeout (seconds ×
    // 1000).
    void setLinuxFirewallBlockOptions(bool blockUnchecked, bool blockSuspicious, bool blockAdware, bool blockDialers,
                                      bool blockJokes, bool blockHacktools, bool blockRiskware, uint timeoutSec);
    // excluded_proc: the files' paths, in order.
    void setLinuxFirewallExcludedProc(const FileList& paths);
    // blacklist and whitelist together, UTF-8, both always present.
    void setLinuxFirewallLists(const QStringList& blacklist, const QStringList& whitelist);
    // inspect_http.
    void setLinuxFirewallInspectHttp(bool inspect);
    // inspect_pop3 and inspect_imap, both to `inspect`.
    void setLinuxFirewallInspectPop3AndImap(bool inspect);
    // inspect_smtp.
    void setLinuxFirewallInspectSmtp(bool inspect);
    // inspect_ftp.
    void setLinuxFirewallInspectFtp(bool inspect);
    // unwrap_ssl.
    void setLinuxFirewallUnwrapSsl(bool unwrap);
    // mail_max_level and archive_max_level (8 when on, 0 when off) and
    // scan_timeout (seconds × 1000).
    void setLinuxCorvelScanOptions(bool checkMail, bool checkArchives, uint timeoutSec);
    // The file monitor's action field(s) of a kind, written like the
    // scanner's.
    void setLinuxCorvelThreatOp(ov::VirusType kind, ov::ThreatOp op);
    // excluded_path: the files' paths, in order.
    void setLinuxCorvelExcludedPaths(const FileList& paths);
    // update_interval, milliseconds, passed through.
    void setUpdateInterval(quint64 ms);
    // proxy, the whole message.
    void setUpdateProxy(const ov::Proxy& proxy);
    // use_cloud.
    void setRootUseCloud(bool useCloud);

    // --- Restore defaults: each emits setLexmap once with the sections'
    // names alone; never pending, never touches the editing state. -------

    // Section "LinuxGUI".
    void restoreLinuxGUIDefaults();
    // Section "LinuxCorvel".
    void restoreLinuxCorvelDefaults();
    // Sections "GateD" and "LinuxFirewall", in one map.
    void restoreGateDefaults();
    // Section "Update".
    void restoreUpdateDefaults();

signals:
    // Editing of the settings is allowed (true) or blocked (false).
    void enableChangeConfig(bool enable);
    // A change to send as SET_CONFIG_REQUEST.
    void setAppConfig(const ov::AppConfig& config);
    // An option tree to send as SET_LEXMAP_REQUEST (restore defaults).
    void setLexmap(const ov::LexMap& lexmap);

    // First arrival of a configuration since creation or clear(); after the
    // change signal when both are emitted.
    void gotLinuxGUIConfig();
    void gotAntispamConfig();
    void gotCxAgentConfig();
    void gotHttpdConfig();
    void gotLinuxFirewallConfig();
    void gotLinuxCorvelConfig();
    void gotMaildConfig();
    void gotUpdateConfig();
    void gotRootConfig();

    // The cached configuration was replaced by a different one, or a change
    // of it was refused (cache unchanged): read it again.
    void linuxGUIConfigChanged();
    void antispamConfigChanged();
    void cxAgentConfigChanged();
    void httpdConfigChanged();
    void linuxFirewallConfigChanged();
    void linuxCorvelConfigChanged();
    void maildConfigChanged();
    void updateConfigChanged();
    void rootConfigChanged();

public slots:
    // A configuration notification: takes each of the nine extensions that
    // `config` carries (its `app` is not looked at), in the fixed order
    // 200, 44, 5, 7, 203, 201, 42, 4, 1; `revision` is stored when the
    // program's own configuration is among them, changed or not.
    void onConfigReceived(const ov::AppConfig& config, quint32 revision);
    // The answer to a change request: settles the oldest pending request when
    // it is for `app`, enables editing when none is left, and on a refusal
    // logs it and emits the component's change signal.
    void onSetAppConfig(ov::Application app, ov::ErrorCode code);

private:
    using Signal = void (AppConfigModel::*)();
    // One cached configuration: its component, the cache, its signals and
    // whether it has arrived.
    struct Entry
    {
        ov::Application app;
        google::protobuf::Message* cache;
        Signal got;
        Signal changed;
        bool received;
        // The component's extension in a notification; null when absent.
        const google::protobuf::Message* (*extensionIn)(const ov::AppConfig& config);
    };

    const Entry* entryFor(ov::Application app) const;
    void restoreDefaults(std::initializer_list<const char*> sections);

    ov::LinuxGUIConfig m_linuxGUIConfig;
    quint32 m_revision = 0;
    ov::AntispamConfig m_antispamConfig;
    ov::CXAgentConfig m_cxAgentConfig;
    ov::HTTPDConfig m_httpdConfig;
    ov::LinuxFirewallConfig m_linuxFirewallConfig;
    ov::LinuxCorvelConfig m_linuxCorvelConfig;
    ov::MailDConfig m_maildConfig;
    ov::UpdateConfig m_updateConfig;
    ov::RootConfig m_rootConfig;
    // In the order in which every notification is processed.
    std::array<Entry, 9> m_entries;
    // The app of every change sent and not yet answered, oldest first.
    QList<ov::Application> m_pendingApps;
    bool m_changeConfigEnabled = true;
};
