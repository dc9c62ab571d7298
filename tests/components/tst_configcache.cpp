// The configuration cache: which signals notifications give and in which
// order, the editing lock over unanswered changes, the partial
// configurations that the setters send, the getters' conversions, and that no
// secret of a configuration reaches a log on its way through the link and
// the cache. Also the web server configuration holder.
#include "components/appconfigmodel.h"
#include "components/linkcheckermodel.h"
#include "ipc/configdipclink.h"
#include "ipc/privilegesmodel.h"
#include "orvane-proto/redact.h"
#include "orvane-proto/textform.h"
#include "tests/support/configcacherecorder.h"
#include "tests/support/framedtestpeer.h"
#include "tests/support/logcapture.h"

#include <google/protobuf/descriptor.h>

#include <QLocalSocket>
#include <QTest>

#include <functional>
#include <type_traits>
#include <utility>

using ModelOp = std::function<void(AppConfigModel&)>;
using Probe = std::function<QString(const AppConfigModel&)>;
// Qt Test keeps the cells of a data table as QVariant, so a std::function type has to be a
// declared metatype before addColumn and QFETCH can carry it. The macro specialises a Qt template
// and must therefore stay at global scope, ahead of the anonymous namespace and of its first use
// in a table.
Q_DECLARE_METATYPE(ModelOp)
Q_DECLARE_METATYPE(Probe)

namespace {

// Turns the text form of a row into a message. A text that does not parse ends the whole run
// through qFatal; were it only reported, a mistyped row would go on with a partly filled message
// and might still meet its expectation.
ov::AppConfig appConfig(const QString& text)
{
    ov::AppConfig config;
    std::string error;
    if (!orv::parseTextForm(text.toStdString(), &config, &error))
        qFatal("bad test configuration: %s", error.c_str());
    return config;
}

ov::LexMap lexMap(const QString& text)
{
    ov::LexMap map;
    std::string error;
    if (!orv::parseTextForm(text.toStdString(), &map, &error))
        qFatal("bad test map: %s", error.c_str());
    return map;
}

// One-line text of a message, used as the common form for comparisons. Only fields that are
// present are printed, so an explicit false or an empty submessage shows up while an unset field
// does not. An empty message gives an empty string.
QString textOf(const google::protobuf::Message& message)
{
    return QString::fromStdString(message.ShortDebugString());
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Gives the enumerator's name, so that a failing row shows THREAT_OP_CURE rather than a number.
// For a value without an enumerator protobuf returns an empty string.
QString opText(ov::ThreatOp op)
{
    return QString::fromStdString(ov::ThreatOp_Name(op));
}

// "<path>|dir|readable" per file, one per line.
QString filesText(const FileList& files)
{
    QStringList lines;
    for (const File& file : files)
        lines << QStringLiteral("%1|%2|%3").arg(QString::fromStdString(file.path), boolText(file.isDir),
                                                 boolText(file.isReadable));
    return lines.join(QLatin1Char('\n'));
}

// Runs the steps of a table row: "<revision>: <AppConfig text>" delivers a
// notification, "send <app>" a change of that component, "answer <app>
// <code>" its answer, "restore" the gate sections' defaults, "clear" the
// loss of the daemon.
void run(AppConfigModel& model, const QStringList& steps)
{
    // The steps run strictly in order on one model, with no event loop between them, so what the
    // recorder holds afterwards reflects the order of direct signal emissions. Whatever is not one
    // of the four known words falls through to the last branch and is read as a notification.
    for (const QString& step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (step == QLatin1String("clear")) {
            model.clear();
        } else if (step == QLatin1String("restore")) {
            model.restoreGateDefaults();
        } else if (words.first() == QLatin1String("send")) {
            ov::AppConfig change;
            // The change names its component by number and carries no extension. That is enough
            // for the lock rows, which look at which component has a change waiting and not at
            // what the change says.
            change.set_app(ov::Application(words.at(1).toInt()));
            model.applyConfig(change);
        } else if (words.first() == QLatin1String("answer")) {
            // Both numbers have to be in the step, since at() does not allow an index beyond the
            // list. A code of 0 is used in the tables for an accepted change and any other for a
            // refused one.
            model.onSetAppConfig(ov::Application(words.at(1).toInt()), ov::ErrorCode(words.at(2).toInt()));
        } else {
            // Only the first colon separates the revision, as the text form has colons of its own.
            // "7: app: APP_LINUX_GUI ..." is cut at index 1: left(1) gives "7" and mid(2) gives
            // the text from " app:" on.
            const int colon = step.indexOf(QLatin1Char(':'));
            model.onConfigReceived(appConfig(step.mid(colon + 1)), step.left(colon).toUInt());
        }
    }
}

// A configuration of one component in text form, with these fields.
QString guiConfig(const char* fields)
{
    // The fields are read as Latin-1, so characters outside ASCII have to be written as octal
    // escapes of their UTF-8 bytes, which the text-form parser decodes. Passing a raw UTF-8
    // literal here would turn each byte into a character of its own.
    return QStringLiteral("app: APP_LINUX_GUI [ov.linux_gui_config] { %1 }").arg(QLatin1String(fields));
}

QString corvelConfig(const char* fields)
{
    return QStringLiteral("app: APP_LINUX_CORVEL [ov.linux_corvel_config] { %1 }").arg(QLatin1String(fields));
}

QString firewallConfig(const char* fields)
{
    return QStringLiteral("app: APP_LINUX_FIREWALL [ov.linux_firewall_config] { %1 }").arg(QLatin1String(fields));
}

// The smallest configuration of the program that differs from an empty one. Rows that need a
// change signal from the first notification start from it.
const QString kGuiEmails = QStringLiteral("app: APP_LINUX_GUI [ov.linux_gui_config] { check_emails: true }");

} // namespace

// Qt Test runs each private slot as a test and calls the slot with the same name plus _data first
// to fill its table. The test functions build their own model for each row, so no cached
// configuration, revision or pending change passes from one row to the next.
class tst_ConfigCache : public QObject
{
    Q_OBJECT

private slots:
    void notifications_data();
    void notifications();
    void notificationReplacesCache();
    void editingLock_data();
    void editingLock();
    void refusalLogLine_data();
    void refusalLogLine();
    void refusalWithoutDebugOutput();
    void setters_data();
    void setters();
    void restoreDefaults_data();
    void restoreDefaults();
    void getters_data();
    void getters();
    void gettersReturnCopies();
    void clearEmptiesGetters();
    void secretsNeverLogged();
    void linkChecker();
};

void tst_ConfigCache::notifications_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    // The column has to be declared as uint and the cells written with the u suffix, because
    // QFETCH checks the type exactly. The test function converts to quint32 only for the
    // comparison.
    QTest::addColumn<uint>("revision");

    const QString gui = QStringLiteral("linuxGUIConfigChanged");
    const QString gotGui = QStringLiteral("gotLinuxGUIConfig");

    // The change signal comes before the arrival signal. The cache starts out empty, so a first
    // configuration with content is a difference as well as a first arrival, and a listener to
    // either signal is told.
    QTest::newRow("first arrival: change, then first arrival")
        << QStringList{"7: " + kGuiEmails} << QStringList{gui, gotGui} << 7u;
    // An extension without fields equals the empty cache, so there is no change to announce. The
    // arrival is still announced, because being present is what counts for it and not having
    // content.
    QTest::newRow("empty first extension: first arrival only")
        << QStringList{"3: app: APP_LINUX_GUI [ov.linux_gui_config] {}"} << QStringList{gotGui} << 3u;
    QTest::newRow("identical again: nothing, but the revision is taken")
        << QStringList{"1: " + kGuiEmails, "2: " + kGuiEmails} << QStringList{gui, gotGui} << 2u;
    // Both steps would read as check_emails false through a getter, yet the second one must
    // signal. The comparison therefore has to look at the presence of fields and not only at their
    // values.
    QTest::newRow("a set default differs from an unset field")
        << QStringList{"1: app: APP_LINUX_GUI [ov.linux_gui_config] {}",
                       "1: app: APP_LINUX_GUI [ov.linux_gui_config] { check_emails: false }"}
        << QStringList{gotGui, gui} << 1u;
    QTest::newRow("list order counts")
        << QStringList{"1: app: APP_LINUX_GUI [ov.linux_gui_config] { excluded_path { path: '/a' path: '/b' } }",
                       "1: app: APP_LINUX_GUI [ov.linux_gui_config] { excluded_path { path: '/b' path: '/a' } }"}
        << QStringList{gui, gotGui, gui} << 1u;
    const QString firewall = QStringLiteral("linuxFirewallConfigChanged");
    const QString gotFirewall = QStringLiteral("gotLinuxFirewallConfig");
    // A firewall rule's spam score, a float.
    const auto score = [](const char* value) {
        // The two arg calls work one after the other. The first, inside firewallConfig, puts the
        // rule into its template, and the rule brings a %1 of its own; the second then replaces
        // that %1 with the score. For "nan" the step ends up with total_spam_score_gt: nan.
        return "1: "
               + firewallConfig("rules { rule { condition { total_spam_score_gt: %1 } action { pass {} } } }")
                     .arg(QLatin1String(value));
    };
    // The two zeros differ in their sign bit and in their text, so comparing serialised bytes or
    // text would report a change here. The expected revision is 0 although the steps say 1, since
    // no configuration of the program is among them.
    QTest::newRow("-0 after 0 is the same value")
        << QStringList{score("0"), score("-0")} << QStringList{firewall, gotFirewall} << 0u;
    // A NaN is unequal to itself under the ordinary float comparison. Without special treatment
    // every repeated notification with such a rule would be announced as a change. Together with
    // the row above this pins the comparison: by value, with NaN equal to NaN.
    QTest::newRow("the same NaN again is no change")
        << QStringList{score("nan"), score("nan")} << QStringList{firewall, gotFirewall} << 0u;
    // The text names the nine extensions in exactly the reverse of the expected order, so the
    // signals cannot simply follow the order in the message. Each component's change and arrival
    // stay together as a pair before the next component's pair begins.
    QTest::newRow("several extensions in the fixed order")
        << QStringList{"4: app: APP_CONFIGD "
                       "[ov.configd_config] { use_cloud: true } [ov.update_config] { update_interval: 1 } "
                       "[ov.maild_config] { start: true } [ov.linux_corvel_config] { start: true } "
                       "[ov.linux_firewall_config] { inspect_http: true } [ov.httpd_config] { start: true } "
                       "[ov.cxagent_config] { srv_msg_autoremove: 1 } [ov.antispam_config] { allow_cjk_text: true } "
                       "[ov.linux_gui_config] { auto_applying: true }"}
        << QStringList{gui,
                       gotGui,
                       "antispamConfigChanged",
                       "gotAntispamConfig",
                       "cxAgentConfigChanged",
                       "gotCxAgentConfig",
                       "httpdConfigChanged",
                       "gotHttpdConfig",
                       "linuxFirewallConfigChanged",
                       "gotLinuxFirewallConfig",
                       "linuxCorvelConfigChanged",
                       "gotLinuxCorvelConfig",
                       "maildConfigChanged",
                       "gotMaildConfig",
                       "updateConfigChanged",
                       "gotUpdateConfig",
                       "rootConfigChanged",
                       "gotRootConfig"}
        << 4u;
    // The message claims to be the program's but carries only the daemon's extension. The signals
    // follow the extension, and the revision stays 0 because the program's own extension is not
    // there, whatever the app field says.
    QTest::newRow("the app field is not consulted")
        << QStringList{"5: app: APP_LINUX_GUI [ov.configd_config] { use_cloud: true }"}
        << QStringList{"rootConfigChanged", "gotRootConfig"} << 0u;
    QTest::newRow("none of the nine: nothing, not even the revision")
        << QStringList{"9: app: APP_GATED"} << QStringList{} << 0u;
    // The second notification has revision 8 and is taken into the cache, as its two signals show,
    // yet revision() stays at 1. Code that compares revisions must not expect it to move with
    // other components.
    QTest::newRow("the revision comes only with the program's own configuration")
        << QStringList{"1: " + kGuiEmails, "8: app: APP_UPDATE [ov.update_config] { update_interval: 5 }"}
        << QStringList{gui, gotGui, "updateConfigChanged", "gotUpdateConfig"} << 1u;
    // Clearing also forgets that the configuration had arrived. The same content is afterwards
    // both a difference from the empty cache and a first arrival, so both signals come again and
    // the revision is taken as 6.
    QTest::newRow("after clear the same notification counts as new")
        << QStringList{"4: " + kGuiEmails, "clear", "6: " + kGuiEmails} << QStringList{gui, gotGui, gui, gotGui}
        << 6u;
    QTest::newRow("clear forgets the revision and emits nothing")
        << QStringList{"4: " + kGuiEmails, "clear"} << QStringList{gui, gotGui} << 0u;
}

void tst_ConfigCache::notifications()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    QFETCH(uint, revision);

    AppConfigModel model;
    orvtest::ConfigCacheRecorder recorder(&model);
    // The recorder is attached before the first step runs. Signals are not replayed to late
    // listeners, so attaching it afterwards would lose the first arrival.
    run(model, steps);
    QCOMPARE(recorder.events, expected);
    QCOMPARE(model.revision(), quint32(revision));
}

// Separates replacing from merging. A protobuf merge of the second notification into the first
// would keep check_emails true and the path '/a', because a merge leaves alone whatever the
// incoming message does not set.
void tst_ConfigCache::notificationReplacesCache()
{
    AppConfigModel model;
    model.onConfigReceived(appConfig("app: APP_LINUX_GUI [ov.linux_gui_config] { check_emails: true scan_timeout: "
                                     "3000 excluded_path { path: '/a' } }"),
                           1);
    QVERIFY(model.linuxGUICheckEmails());
    QCOMPARE(model.linuxGUIExcludedPaths().size(), 1);
    // The daemon notifies the whole configuration in force: what it leaves
    // out is unset, not kept from before.
    model.onConfigReceived(appConfig("app: APP_LINUX_GUI [ov.linux_gui_config] { scan_timeout: 3000 }"), 2);
    QVERIFY(!model.linuxGUICheckEmails());
    QVERIFY(model.linuxGUIExcludedPaths().isEmpty());
    // The message holds milliseconds and the getter gives seconds, so 3000 reads as 3. The text
    // comparison that follows then shows that this one field is all that is left in the cache.
    QCOMPARE(model.linuxGUIScanTimeout(), 3);
    QCOMPARE(textOf(model.linuxGUIConfig()), QStringLiteral("scan_timeout: 3000"));
}

// The rows describe a list of changes waiting for their answers. A second waiting change turns
// editing off, and the signal for that comes before the change itself is sent. Editing is turned
// on again only if it had been turned off, which is why a single change with its answer shows no
// enable event at all.
void tst_ConfigCache::editingLock_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("one change never blocks") << QStringList{"send 200", "answer 200 0"} << QStringList{"set(200)"};
    // The components are three different ones, yet they count against the same lock: it belongs to
    // the configuration as a whole. The third change finds editing already off, so enable(false)
    // is not repeated.
    QTest::newRow("the second blocks, the third adds nothing, the last answer enables")
        << QStringList{"send 200", "send 201", "send 4", "answer 200 0", "answer 201 0", "answer 4 0"}
        << QStringList{"set(200)", "enable(false)", "set(201)", "set(4)", "enable(true)"};
    QTest::newRow("an answer for another component than the oldest removes nothing")
        << QStringList{"send 200", "send 4", "answer 4 0", "answer 200 0", "answer 4 0"}
        << QStringList{"set(200)", "enable(false)", "set(4)", "enable(true)"};
    // The change signal is emitted although no notification arrived and the cache holds the same
    // as before. Listeners must therefore not take this signal as proof of new content. No arrival
    // signal goes with it.
    QTest::newRow("a refusal settles its change and re-emits the change signal")
        << QStringList{"send 203", "answer 203 5"} << QStringList{"set(203)", "linuxFirewallConfigChanged"};
    QTest::newRow("a refusal with nothing pending still re-emits")
        << QStringList{"answer 44 3"} << QStringList{"antispamConfigChanged"};
    // The same component may wait twice, and each answer settles one entry. The second answer is a
    // refusal with code 11, and the order matters to listeners: when the change signal reaches
    // them, editing is already possible again.
    QTest::newRow("a refusal that empties the list enables first")
        << QStringList{"send 200", "send 200", "answer 200 0", "answer 200 11"}
        << QStringList{"set(200)", "enable(false)", "set(200)", "enable(true)", "linuxGUIConfigChanged"};
    QTest::newRow("a refusal for a component outside the cache emits nothing")
        << QStringList{"answer 41 2"} << QStringList{};
    // If restoring counted as a waiting change, it would be the second one after "send 200" and
    // enable(false) would appear ahead of the lexmap event. The later "send 201" is again the
    // first one waiting and passes without a block.
    QTest::newRow("restore defaults is never pending")
        << QStringList{"send 200", "restore", "answer 200 0", "send 201"}
        << QStringList{"set(200)", "lexmap(GateD,LinuxFirewall)", "set(201)"};
    QTest::newRow("restore defaults leaves a block as it is")
        << QStringList{"send 200", "send 200", "restore", "answer 200 0", "answer 200 0"}
        << QStringList{"set(200)", "enable(false)", "set(200)", "lexmap(GateD,LinuxFirewall)", "enable(true)"};
    // Answers to changes sent before the loss will not come, so keeping those entries would leave
    // editing off for good. Clearing empties the list and announces enable(true) because a block
    // was in force; "send 4" then starts from an empty list.
    QTest::newRow("losing the daemon drops the pending changes and enables editing")
        << QStringList{"send 200", "send 1", "clear", "send 4", "answer 4 0"}
        << QStringList{"set(200)", "enable(false)", "set(1)", "enable(true)", "set(4)"};
    // Nothing was blocked, so clearing emits no enable event. Had the entry for 200 survived,
    // "send 201" would be the second one waiting and enable(false) would stand before set(201).
    QTest::newRow("losing the daemon with one change pending: the next one does not block")
        << QStringList{"send 200", "clear", "send 201"} << QStringList{"set(200)", "set(201)"};
    QTest::newRow("an answer that comes after the loss changes nothing")
        << QStringList{"send 200", "send 200", "clear", "answer 200 0"}
        << QStringList{"set(200)", "enable(false)", "set(200)", "enable(true)"};
}

void tst_ConfigCache::editingLock()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    AppConfigModel model;
    orvtest::ConfigCacheRecorder recorder(&model);
    run(model, steps);
    QCOMPARE(recorder.events, expected);
    // The getter follows the signal.
    const int off = recorder.events.lastIndexOf("enable(false)");
    // With no enable(false) recorded, lastIndexOf gives -1 and editing is expected to be on, as at
    // the start. Otherwise the last enable(true) has to come after the last enable(false); if
    // there is none, its -1 is not greater than off, and editing is expected to be off.
    QCOMPARE(model.isChangeConfigEnabled(), off == -1 || recorder.events.lastIndexOf("enable(true)") > off);
}

// The name in the line is chosen in three stages: the component's own text, which is not the
// enumerator's name (LinuxFirewall, not APP_LINUX_FIREWALL), then the enumerator's name, and last
// the bare number. The last stage keeps an answer from a component the enumeration does not know
// readable.
void tst_ConfigCache::refusalLogLine_data()
{
    QTest::addColumn<int>("app");
    QTest::addColumn<QString>("line");

    QTest::newRow("by its text") << int(ov::APP_LINUX_FIREWALL)
                                 << QStringLiteral("\"LinuxFirewall\" config was not changed, error code: 5");
    QTest::newRow("by its name when it has no text")
        << int(ov::APP_GENERIC) << QStringLiteral("\"APP_GENERIC\" config was not changed, error code: 5");
    QTest::newRow("by its number when it is unknown")
        << 777 << QStringLiteral("\"777\" config was not changed, error code: 5");
}

// The answer arrives with no change waiting, and the refusal is logged all the same. Category and
// level are checked along with the text because logging rules select by these two; a line moved to
// another category would no longer obey the same rule.
void tst_ConfigCache::refusalLogLine()
{
    QFETCH(int, app);
    QFETCH(QString, line);

    AppConfigModel model;
    orvtest::LogCapture log;
    model.onSetAppConfig(ov::Application(app), ov::ErrorCode(5));
    QCOMPARE(log.entries().size(), 1);
    QCOMPARE(log.entries().first().category, QStringLiteral("CONFIG_BANK"));
    QCOMPARE(log.entries().first().type, QtDebugMsg);
    QCOMPARE(log.entries().first().text, line);
}

// The signal of a refusal must not hang on whether its log line is printed. With debug output
// filtered off, the first answer still re-emits the change signal, while the second one, with
// EC_OK, adds nothing: one event for two calls.
void tst_ConfigCache::refusalWithoutDebugOutput()
{
    AppConfigModel model;
    orvtest::ConfigCacheRecorder recorder(&model);
    orvtest::LogCapture log(QStringLiteral("*.debug=false"));
    model.onSetAppConfig(ov::APP_UPDATE, ov::ErrorCode(5));
    model.onSetAppConfig(ov::APP_UPDATE, ov::EC_OK);
    QVERIFY(log.entries().isEmpty());
    QCOMPARE(recorder.events, QStringList{"updateConfigChanged"});
}

void tst_ConfigCache::setters_data()
{
    QTest::addColumn<ModelOp>("op");
    QTest::addColumn<QString>("expected");

    using M = AppConfigModel;
    // The list holds one path twice, a directory and an empty path, so a setter that sorted,
    // removed duplicates or skipped empty entries would be noticed. The flags of the files have no
    // counterpart in the expected messages, which carry paths alone.
    const FileList files{File(std::string("/home/u/a b"), false, true), File(std::string("/tmp"), true, true),
                         File(std::string("/home/u/a b"), false, true), File(std::string(""), false, true)};

    ov::LinuxGUIConfig whole;
    whole.set_exe_path("/usr/bin/x");
    whole.set_on_incurable(ov::FILE_ACTION_DELETE);
    whole.set_show_icon_in_tray(false);
    // Calling the mutable accessor is enough to make the submessage present, even though nothing
    // is put into it. The expected text therefore has "excluded_path {}", which says an empty list
    // and not a missing one.
    whole.mutable_excluded_path();
    // The lambda captures by value because the rows run after this function has returned; a
    // reference to the local message would dangle by then. The rows that use the list of files
    // copy it for the same reason.
    QTest::newRow("program: the whole configuration")
        << ModelOp([whole](M& m) { m.setLinuxGUIConfig(whole); })
        << guiConfig("exe_path: '/usr/bin/x' excluded_path {} on_incurable: FILE_ACTION_DELETE show_icon_in_tray: false");
    QTest::newRow("program: automatic applying off is sent, not left out")
        << ModelOp([](M& m) { m.setLinuxGUIAutoApplying(false); }) << guiConfig("auto_applying: false");
    QTest::newRow("program: scan options, seconds times 1000")
        << ModelOp([](M& m) { m.setLinuxGUIScanOptions(true, false, 30); })
        << guiConfig("check_emails: true check_archives: false scan_timeout: 30000");
    // 5000000 s would be 5000000000 ms, more than the 4294967295 that a 32-bit field can hold, and
    // a plain multiplication would wrap to a much shorter time. The cap is 4294967 whole seconds,
    // hence 4294967000 and not the largest 32-bit number.
    QTest::newRow("program: a time-out beyond 32 bits of milliseconds is capped")
        << ModelOp([](M& m) { m.setLinuxGUIScanOptions(false, true, 5000000); })
        << guiConfig("check_emails: false check_archives: true scan_timeout: 4294967000");
    // One operation is split over two fields here: the first part goes to the known-virus action,
    // the second to the action for what cannot be cured. The getters put the two together again,
    // so writer and reader must agree on the split.
    QTest::newRow("program: kind 1, cure or quarantine")
        << ModelOp([](M& m) { m.setLinuxGUIThreatOp(ov::SE_KNOWN_VIRUS, ov::THREAT_OP_CURE_OR_QUARANTINE); })
        << guiConfig("on_known_virus: FILE_ACTION_CURE on_incurable: FILE_ACTION_QUARANTINE");
    QTest::newRow("program: kind 1, cure or delete")
        << ModelOp([](M& m) { m.setLinuxGUIThreatOp(ov::SE_KNOWN_VIRUS, ov::THREAT_OP_CURE_OR_DELETE); })
        << guiConfig("on_known_virus: FILE_ACTION_CURE on_incurable: FILE_ACTION_DELETE");
    // The incurable action is left unset, not reset to some default, since a simple operation says
    // nothing about it. Sending a value here would overwrite a choice that the user did not touch.
    QTest::newRow("program: kind 1, quarantine leaves the incurable action out")
        << ModelOp([](M& m) { m.setLinuxGUIThreatOp(ov::SE_KNOWN_VIRUS, ov::THREAT_OP_QUARANTINE); })
        << guiConfig("on_known_virus: FILE_ACTION_QUARANTINE");
    // The setter has no field to write for this kind. The change still goes out, with the
    // extension present but without fields, so a caller sees the same single signal as for the
    // other kinds.
    QTest::newRow("program: kind 2 sends the extension empty")
        << ModelOp([](M& m) { m.setLinuxGUIThreatOp(ov::SE_VIRUS_MODIFICATION, ov::THREAT_OP_DELETE); }) << guiConfig("");
    // Kinds 3 to 8 each have one field and no partner for the second half of a combined operation.
    // Only the cure part can be expressed, and the delete part is dropped.
    QTest::newRow("program: kind 3, a combined operation is cure")
        << ModelOp([](M& m) { m.setLinuxGUIThreatOp(ov::SE_UNKNOWN_VIRUS, ov::THREAT_OP_CURE_OR_DELETE); })
        << guiConfig("on_suspicious: FILE_ACTION_CURE");
    QTest::newRow("program: kind 4, delete")
        << ModelOp([](M& m) { m.setLinuxGUIThreatOp(ov::SE_ADWARE, ov::THREAT_OP_DELETE); })
        << guiConfig("on_adware: FILE_ACTION_DELETE");
    QTest::newRow("program: kind 5, report")
        << ModelOp([](M& m) { m.setLinuxGUIThreatOp(ov::SE_DIALER, ov::THREAT_OP_REPORT); })
        << guiConfig("on_dialers: FILE_ACTION_REPORT");
    QTest::newRow("program: kind 6, ignore")
        << ModelOp([](M& m) { m.setLinuxGUIThreatOp(ov::SE_JOKE, ov::THREAT_OP_IGNORE); })
        << guiConfig("on_jokes: FILE_ACTION_IGNORE");
    QTest::newRow("program: kind 7, quarantine")
        << ModelOp([](M& m) { m.setLinuxGUIThreatOp(ov::SE_RISKWARE, ov::THREAT_OP_QUARANTINE); })
        << guiConfig("on_riskware: FILE_ACTION_QUARANTINE");
    QTest::newRow("program: kind 8, cure")
        << ModelOp([](M& m) { m.setLinuxGUIThreatOp(ov::SE_HACKTOOL, ov::THREAT_OP_CURE); })
        << guiConfig("on_hacktools: FILE_ACTION_CURE");
    QTest::newRow("program: an unknown kind sends the extension empty")
        << ModelOp([](M& m) { m.setLinuxGUIThreatOp(ov::VirusType(9), ov::THREAT_OP_DELETE); }) << guiConfig("");
    QTest::newRow("program: an empty path list is present")
        << ModelOp([](M& m) { m.setLinuxGUIExcludedPaths({}); }) << guiConfig("excluded_path {}");
    QTest::newRow("program: paths in order, duplicates and empty ones kept")
        << ModelOp([files](M& m) { m.setLinuxGUIExcludedPaths(files); })
        << guiConfig("excluded_path { path: '/home/u/a b' path: '/tmp' path: '/home/u/a b' path: '' }");
    QTest::newRow("anti-spam: the six options")
        << ModelOp([](M& m) { m.setAntispamOptions(true, false, true, false, true, false); })
        << QStringLiteral("app: APP_ANTISPAM [ov.antispam_config] { allow_cyrillic_text: true allow_cjk_text: false "
                          "check_commercial_emails: true check_suspicious_emails: false "
                          "check_community_emails: true check_transactional_emails: false }");
    // Two to the power of 40 is 1099511627776, which needs more than 32 bits. The row would fail
    // if the value were narrowed on the way or multiplied by 1000 like the time-outs.
    QTest::newRow("agent: storage time passed through")
        << ModelOp([](M& m) { m.setCxAgentSrvMsgAutoremove(Q_UINT64_C(1) << 40); })
        << QStringLiteral("app: APP_CXAGENT [ov.cxagent_config] { srv_msg_autoremove: 1099511627776 }");
    QTest::newRow("web monitor: block options")
        << ModelOp([](M& m) { m.setLinuxFirewallBlockOptions(true, false, true, false, true, false, true, 7); })
        << firewallConfig("block_unchecked: true block_suspicious: false block_adware: true block_dialers: false "
                    "block_jokes: true block_hacktools: false block_riskware: true scan_timeout: 7000");
    QTest::newRow("web monitor: excluded programs")
        << ModelOp([files](M& m) { m.setLinuxFirewallExcludedProc(files.mid(0, 2)); })
        << firewallConfig("excluded_proc { path: '/home/u/a b' path: '/tmp' }");
    QTest::newRow("web monitor: two empty lists are both present")
        << ModelOp([](M& m) { m.setLinuxFirewallLists({}, {}); }) << firewallConfig("whitelist {} blacklist {}");
    QTest::newRow("web monitor: lists in UTF-8, in order")
        << ModelOp([](M& m) {
               // The first argument is the blacklist and the second the whitelist, the reverse of
               // the order in which the expected text names them. Both are lists of strings, so
               // the compiler would not notice if they were swapped.
               m.setLinuxFirewallLists({QStringLiteral("b.example"), QString::fromUtf8("пример.рф")},
                                       {QStringLiteral("w.example")});
           })
        << firewallConfig("whitelist { item: 'w.example' } blacklist { item: 'b.example' item: "
                    "'\\320\\277\\321\\200\\320\\270\\320\\274\\320\\265\\321\\200.\\321\\200\\321\\204' }");
    QTest::newRow("web monitor: HTTP")
        << ModelOp([](M& m) { m.setLinuxFirewallInspectHttp(true); }) << firewallConfig("inspect_http: true");
    QTest::newRow("web monitor: POP3 and IMAP together")
        << ModelOp([](M& m) { m.setLinuxFirewallInspectPop3AndImap(false); })
        << firewallConfig("inspect_pop3: false inspect_imap: false");
    QTest::newRow("web monitor: SMTP")
        << ModelOp([](M& m) { m.setLinuxFirewallInspectSmtp(false); }) << firewallConfig("inspect_smtp: false");
    QTest::newRow("web monitor: FTP")
        << ModelOp([](M& m) { m.setLinuxFirewallInspectFtp(true); }) << firewallConfig("inspect_ftp: true");
    QTest::newRow("web monitor: unwrapping of encrypted connections")
        << ModelOp([](M& m) { m.setLinuxFirewallUnwrapSsl(true); }) << firewallConfig("unwrap_ssl: true");
    // The setting is only on or off, but the field holds a nesting depth. On is written as 8 and
    // off as 0; the time-out of 1 s becomes 1000 in the same message.
    QTest::newRow("file monitor: checks on are depth 8")
        << ModelOp([](M& m) { m.setLinuxCorvelScanOptions(true, false, 1); })
        << corvelConfig("mail_max_level: 8 archive_max_level: 0 scan_timeout: 1000");
    QTest::newRow("file monitor: checks off are depth 0")
        << ModelOp([](M& m) { m.setLinuxCorvelScanOptions(false, true, 0); })
        << corvelConfig("mail_max_level: 0 archive_max_level: 8 scan_timeout: 0");
    QTest::newRow("file monitor: kind 1, cure or delete")
        << ModelOp([](M& m) { m.setLinuxCorvelThreatOp(ov::SE_KNOWN_VIRUS, ov::THREAT_OP_CURE_OR_DELETE); })
        << corvelConfig("on_known_virus: FILE_ACTION_CURE on_incurable: FILE_ACTION_DELETE");
    QTest::newRow("file monitor: kind 1, report")
        << ModelOp([](M& m) { m.setLinuxCorvelThreatOp(ov::SE_KNOWN_VIRUS, ov::THREAT_OP_REPORT); })
        << corvelConfig("on_known_virus: FILE_ACTION_REPORT");
    QTest::newRow("file monitor: kind 2 sends the extension empty")
        << ModelOp([](M& m) { m.setLinuxCorvelThreatOp(ov::SE_VIRUS_MODIFICATION, ov::THREAT_OP_CURE); })
        << corvelConfig("");
    QTest::newRow("file monitor: kind 8, quarantine")
        << ModelOp([](M& m) { m.setLinuxCorvelThreatOp(ov::SE_HACKTOOL, ov::THREAT_OP_QUARANTINE); })
        << corvelConfig("on_hacktools: FILE_ACTION_QUARANTINE");
    // mid(1, 2) picks '/tmp' and '/home/u/a b' out of the list. The file monitor keeps its paths
    // in a list with "item" entries, whereas the program's list uses "path", so the two setters
    // cannot share the filling of the message.
    QTest::newRow("file monitor: paths as a string list")
        << ModelOp([files](M& m) { m.setLinuxCorvelExcludedPaths(files.mid(1, 2)); })
        << corvelConfig("excluded_path { item: '/tmp' item: '/home/u/a b' }");
    QTest::newRow("file monitor: an empty path list is present")
        << ModelOp([](M& m) { m.setLinuxCorvelExcludedPaths({}); }) << corvelConfig("excluded_path {}");
    QTest::newRow("updater: interval passed through")
        << ModelOp([](M& m) { m.setUpdateInterval(3600000); })
        << QStringLiteral("app: APP_UPDATE [ov.update_config] { update_interval: 3600000 }");
    QTest::newRow("updater: the whole proxy")
        << ModelOp([](M& m) {
               ov::Proxy proxy;
               proxy.set_type(ov::Proxy::PROXY_TYPE_HTTP);
               proxy.set_host("proxy.example");
               proxy.set_port(3128);
               proxy.set_user("u");
               proxy.set_password("p");
               m.setUpdateProxy(proxy);
           })
        << QStringLiteral("app: APP_UPDATE [ov.update_config] { proxy { type: PROXY_TYPE_HTTP host: 'proxy.example' "
                          "port: 3128 user: 'u' password: 'p' } }");
    // Doing without a proxy has to be said explicitly. A partial change that left the proxy field
    // out would not mention the proxy at all, so the setter passes on a present submessage that
    // has only its type set.
    QTest::newRow("updater: no proxy is a present proxy of type none")
        << ModelOp([](M& m) {
               ov::Proxy none;
               none.set_type(ov::Proxy::PROXY_TYPE_NONE);
               m.setUpdateProxy(none);
           })
        << QStringLiteral("app: APP_UPDATE [ov.update_config] { proxy { type: PROXY_TYPE_NONE } }");
    QTest::newRow("daemon: cloud") << ModelOp([](M& m) { m.setRootUseCloud(false); })
                                   << QStringLiteral("app: APP_CONFIGD [ov.configd_config] { use_cloud: false }");
}

// Applies one setter to a fresh model and compares the message it hands out. Exactly one event
// means that the setter emits nothing besides its change: no lock signal and no configuration
// signal.
void tst_ConfigCache::setters()
{
    QFETCH(ModelOp, op);
    QFETCH(QString, expected);

    AppConfigModel model;
    orvtest::ConfigCacheRecorder recorder(&model);
    op(model);
    QCOMPARE(recorder.events.size(), 1);
    QCOMPARE(recorder.sent.size(), 1);
    const ov::AppConfig& sent = recorder.sent.first();
    // IsInitialized is false while a required field is missing, in the message or in one of its
    // extensions. Such a message could not be sent properly, though its text might look right.
    QVERIFY(sent.IsInitialized());
    // The expected text is parsed and printed again before comparing. The rows may thus write the
    // fields in any order and with either kind of quotes, as both sides go through the same
    // printer.
    QCOMPARE(textOf(sent), textOf(appConfig(expected)));
    // A change is no notification: the cache stays as it was.
    QCOMPARE(textOf(model.linuxGUIConfig()), QString());
}

// The operations are plain member functions; std::function calls them on the model it is given, so
// no lambda is needed. Restoring names sections by key and does not go out as an AppConfig, which
// is why these rows have a test function of their own.
void tst_ConfigCache::restoreDefaults_data()
{
    QTest::addColumn<ModelOp>("op");
    QTest::addColumn<QString>("expected");

    QTest::newRow("program") << ModelOp(&AppConfigModel::restoreLinuxGUIDefaults)
                             << QStringLiteral("option { key: 'LinuxGUI' }");
    QTest::newRow("file monitor") << ModelOp(&AppConfigModel::restoreLinuxCorvelDefaults)
                                  << QStringLiteral("option { key: 'LinuxCorvel' }");
    QTest::newRow("web monitor: two sections in one map")
        << ModelOp(&AppConfigModel::restoreGateDefaults)
        << QStringLiteral("option { key: 'GateD' } option { key: 'LinuxFirewall' }");
    QTest::newRow("updater") << ModelOp(&AppConfigModel::restoreUpdateDefaults)
                             << QStringLiteral("option { key: 'Update' }");
}

// Both counts are needed: one map, and no other signal beside it. For the web monitor this shows
// that its two sections travel in one request and not in two.
void tst_ConfigCache::restoreDefaults()
{
    QFETCH(ModelOp, op);
    QFETCH(QString, expected);

    AppConfigModel model;
    orvtest::ConfigCacheRecorder recorder(&model);
    op(model);
    QCOMPARE(recorder.lexmaps.size(), 1);
    QCOMPARE(recorder.events.size(), 1);
    // Keys alone: no value, no map.
    QCOMPARE(textOf(recorder.lexmaps.first()), textOf(lexMap(expected)));
}

// A probe turns whatever its getter returns into a string, so that one test function can serve
// getters of quite different types. An empty notification text stands for a model that has not
// been told anything yet.
void tst_ConfigCache::getters_data()
{
    QTest::addColumn<QString>("notification");
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("expected");

    using M = AppConfigModel;
    // The lambda is wrapped in a Probe explicitly because the stream operator of a table row takes
    // the type from its operand. A bare lambda would have a type of its own that does not match
    // the column.
    const auto guiOp = [](ov::VirusType kind) { return Probe([kind](const M& m) { return opText(m.linuxGUIThreatOp(kind)); }); };
    const auto corvelOp = [](ov::VirusType kind) {
        return Probe([kind](const M& m) { return opText(m.linuxCorvelThreatOp(kind)); });
    };
    const Probe guiTimeout = [](const M& m) { return QString::number(m.linuxGUIScanTimeout()); };

    // Time-outs: whole seconds, halves up.
    QTest::newRow("499 ms") << guiConfig("scan_timeout: 499") << guiTimeout << "0";
    QTest::newRow("1499 ms") << guiConfig("scan_timeout: 1499") << guiTimeout << "1";
    QTest::newRow("1500 ms") << guiConfig("scan_timeout: 1500") << guiTimeout << "2";
    QTest::newRow("2499 ms") << guiConfig("scan_timeout: 2499") << guiTimeout << "2";
    QTest::newRow("2500 ms") << guiConfig("scan_timeout: 2500") << guiTimeout << "3";
    // The largest value guards the rounding itself. Adding 500 in 32 bits before dividing would
    // wrap 4294967295 round to 499 and give 0 seconds, so the sum has to be formed in a wider type
    // or avoided.
    QTest::newRow("largest 32-bit ms") << guiConfig("scan_timeout: 4294967295") << guiTimeout << "4294967";
    QTest::newRow("file monitor time-out")
        << corvelConfig("scan_timeout: 2500") << Probe([](const M& m) { return QString::number(m.linuxCorvelScanTimeout()); })
        << "3";
    QTest::newRow("web monitor time-out")
        << firewallConfig("scan_timeout: 1500")
        << Probe([](const M& m) { return QString::number(m.linuxFirewallScanTimeout()); }) << "2";

    // Threat-action reading.
    QTest::newRow("kind 1, nothing cached: cure") << QString() << guiOp(ov::SE_KNOWN_VIRUS) << "THREAT_OP_CURE";
    QTest::newRow("kind 1, cure and quarantine")
        << guiConfig("on_known_virus: FILE_ACTION_CURE on_incurable: FILE_ACTION_QUARANTINE") << guiOp(ov::SE_KNOWN_VIRUS)
        << "THREAT_OP_CURE_OR_QUARANTINE";
    QTest::newRow("kind 1, cure and delete")
        << guiConfig("on_known_virus: FILE_ACTION_CURE on_incurable: FILE_ACTION_DELETE") << guiOp(ov::SE_KNOWN_VIRUS)
        << "THREAT_OP_CURE_OR_DELETE";
    // Only quarantine and delete form a combined operation with cure. Report as the incurable
    // action has no combined counterpart here, so the reader gets plain cure.
    QTest::newRow("kind 1, cure and report")
        << guiConfig("on_known_virus: FILE_ACTION_CURE on_incurable: FILE_ACTION_REPORT") << guiOp(ov::SE_KNOWN_VIRUS)
        << "THREAT_OP_CURE";
    // The same configuration as in the row above reads differently for this kind: report comes
    // from the incurable action. The setter for this kind writes no field, so its reading can only
    // follow from what was set for kind 1 or sent by the daemon.
    QTest::newRow("kind 2, cure and report")
        << guiConfig("on_known_virus: FILE_ACTION_CURE on_incurable: FILE_ACTION_REPORT")
        << guiOp(ov::SE_VIRUS_MODIFICATION) << "THREAT_OP_REPORT";
    // The incurable action has meaning only beside a cure. It may well still be set from an
    // earlier choice, since the setter does not remove it, and the reader must then ignore it.
    QTest::newRow("kind 1, quarantine whatever the incurable action")
        << guiConfig("on_known_virus: FILE_ACTION_QUARANTINE on_incurable: FILE_ACTION_DELETE")
        << guiOp(ov::SE_KNOWN_VIRUS) << "THREAT_OP_QUARANTINE";
    QTest::newRow("kind 3") << guiConfig("on_suspicious: FILE_ACTION_DELETE") << guiOp(ov::SE_UNKNOWN_VIRUS)
                            << "THREAT_OP_DELETE";
    QTest::newRow("kind 4") << guiConfig("on_adware: FILE_ACTION_IGNORE") << guiOp(ov::SE_ADWARE) << "THREAT_OP_IGNORE";
    QTest::newRow("kind 5") << guiConfig("on_dialers: FILE_ACTION_QUARANTINE") << guiOp(ov::SE_DIALER)
                            << "THREAT_OP_QUARANTINE";
    QTest::newRow("kind 6") << guiConfig("on_jokes: FILE_ACTION_REPORT") << guiOp(ov::SE_JOKE) << "THREAT_OP_REPORT";
    QTest::newRow("kind 7") << guiConfig("on_riskware: FILE_ACTION_DELETE") << guiOp(ov::SE_RISKWARE) << "THREAT_OP_DELETE";
    QTest::newRow("kind 8") << guiConfig("on_hacktools: FILE_ACTION_IGNORE") << guiOp(ov::SE_HACKTOOL) << "THREAT_OP_IGNORE";
    // Reading and writing differ here: an unknown kind reads the hacktool field, while the setter
    // for an unknown kind writes nothing. A value read this way cannot be stored back through the
    // same kind.
    QTest::newRow("an unknown kind reads the hacktool action")
        << guiConfig("on_hacktools: FILE_ACTION_DELETE") << guiOp(ov::VirusType(42)) << "THREAT_OP_DELETE";
    QTest::newRow("virus action is the threat operation")
        << guiConfig("on_known_virus: FILE_ACTION_CURE on_incurable: FILE_ACTION_DELETE")
        << Probe([](const M& m) { return opText(m.linuxGUIVirusAction(ov::SE_KNOWN_VIRUS)); })
        << "THREAT_OP_CURE_OR_DELETE";
    // The adware action is delete, but with automatic applying off the result is report. The
    // configured action is still in the cache and comes into force as soon as the switch is on, as
    // the next row shows.
    QTest::newRow("automatic operation: report while not applying")
        << guiConfig("on_adware: FILE_ACTION_DELETE auto_applying: false")
        << Probe([](const M& m) { return opText(m.linuxGUIAutoThreatOp(ov::SE_ADWARE)); }) << "THREAT_OP_REPORT";
    QTest::newRow("automatic operation: the configured one while applying")
        << guiConfig("on_adware: FILE_ACTION_DELETE auto_applying: true")
        << Probe([](const M& m) { return opText(m.linuxGUIAutoThreatOp(ov::SE_ADWARE)); }) << "THREAT_OP_DELETE";
    QTest::newRow("file monitor kind 1, cure and quarantine")
        << corvelConfig("on_known_virus: FILE_ACTION_CURE on_incurable: FILE_ACTION_QUARANTINE")
        << corvelOp(ov::SE_KNOWN_VIRUS) << "THREAT_OP_CURE_OR_QUARANTINE";
    QTest::newRow("file monitor kind 7") << corvelConfig("on_riskware: FILE_ACTION_IGNORE") << corvelOp(ov::SE_RISKWARE)
                                         << "THREAT_OP_IGNORE";
    QTest::newRow("file monitor does not read the program's actions")
        << guiConfig("on_jokes: FILE_ACTION_DELETE") << corvelOp(ov::SE_JOKE) << "THREAT_OP_CURE";

    // Program.
    const Probe exePath = [](const M& m) { return m.linuxGUIExePath(); };
    // Unset and empty are treated alike: both give the built-in path. A caller therefore gets a
    // usable value even before the first notification and need not check for an empty one.
    QTest::newRow("exe path: default before any configuration") << QString() << exePath << M::kDefaultGuiExePath;
    QTest::newRow("exe path: default while empty") << guiConfig("exe_path: ''") << exePath << M::kDefaultGuiExePath;
    QTest::newRow("exe path: the configured one, UTF-8")
        << guiConfig("exe_path: '/opt/\\303\\274/gui'") << exePath << QString::fromUtf8("/opt/ü/gui");
    // Every entry comes out as a readable non-directory, even '/a/' with its trailing slash. The
    // configuration stores paths alone, so these flags must not be taken for what is on the disk.
    QTest::newRow("excluded paths: files, in order")
        << guiConfig("excluded_path { path: '/b' path: '/a/' path: '/b' }")
        << Probe([](const M& m) { return filesText(m.linuxGUIExcludedPaths()); })
        << "/b|false|true\n/a/|false|true\n/b|false|true";
    QTest::newRow("options the daemon fills in")
        << guiConfig("show_icon_in_tray: true admin_group: 'orvadm'")
        << Probe([](const M& m) {
               return boolText(m.linuxGUIShowIconInTray()) + " " + QString::fromStdString(m.linuxGUIAdminGroup());
           })
        << "true orvadm";
    QTest::newRow("scan options")
        << guiConfig("check_emails: true check_archives: false auto_applying: true")
        << Probe([](const M& m) {
               return boolText(m.linuxGUICheckEmails()) + " " + boolText(m.linuxGUICheckArchives()) + " "
                      + boolText(m.linuxGUIAutoApplying());
           })
        << "true false true";

    // File monitor.
    const Probe checks = [](const M& m) {
        return boolText(m.linuxCorvelCheckMail()) + " " + boolText(m.linuxCorvelCheckArchives());
    };
    // The setter writes only 8 or 0, but the daemon may report other depths. Any depth above 0
    // counts as on, so 1 reads as true; comparing with 8 would show such a configuration as off.
    QTest::newRow("file monitor checks: any depth but 0")
        << corvelConfig("mail_max_level: 1 archive_max_level: 0") << checks << "true false";
    QTest::newRow("file monitor checks: depth 8")
        << corvelConfig("mail_max_level: 8 archive_max_level: 8") << checks << "true true";
    QTest::newRow("file monitor start") << corvelConfig("start: true")
                                        << Probe([](const M& m) { return boolText(m.linuxCorvelStart()); }) << "true";
    QTest::newRow("file monitor excluded paths")
        << corvelConfig("excluded_path { item: '/x' item: '' }")
        << Probe([](const M& m) { return filesText(m.linuxCorvelExcludedPaths()); }) << "/x|false|true\n|false|true";

    // Web monitor.
    const Probe mailBoxes = [](const M& m) { return boolText(m.linuxFirewallInspectPop3AndImap()); };
    // One switch stands for two fields, and it reads as on only when both are set. With a
    // configuration that has just one of them, the switch shows off and the next write makes the
    // two equal.
    QTest::newRow("POP3 alone is not the mail-box setting") << firewallConfig("inspect_pop3: true") << mailBoxes << "false";
    QTest::newRow("POP3 and IMAP") << firewallConfig("inspect_pop3: true inspect_imap: true") << mailBoxes << "true";
    // The getter states a negative: it is true while neither incoming nor forwarded traffic is
    // diverted. Either of the two fields alone makes it false, as the rows below show one at a
    // time.
    const Probe divertOff = [](const M& m) { return boolText(m.linuxFirewallInputForwardDivertOff()); };
    QTest::newRow("no diversion configured") << firewallConfig("") << divertOff << "true";
    QTest::newRow("input diverted") << firewallConfig("input_divert_enable: true") << divertOff << "false";
    QTest::newRow("forwarded traffic diverted") << firewallConfig("forward_divert_enable: true") << divertOff << "false";
    QTest::newRow("inspections")
        << firewallConfig("output_divert_enable: true inspect_http: true inspect_smtp: false inspect_ftp: true "
                    "unwrap_ssl: true")
        << Probe([](const M& m) {
               return QStringList{boolText(m.linuxFirewallOutputDivertEnable()), boolText(m.linuxFirewallInspectHttp()),
                                  boolText(m.linuxFirewallInspectSmtp()), boolText(m.linuxFirewallInspectFtp()),
                                  boolText(m.linuxFirewallUnwrapSsl())}
                   .join(' ');
           })
        << "true true false true true";
    QTest::newRow("lists: UTF-8, in order")
        << firewallConfig("blacklist { item: 'b' item: '\\321\\204.\\321\\200\\321\\204' } whitelist { item: 'w' }")
        << Probe([](const M& m) {
               return m.linuxFirewallBlacklist().join(',') + " / " + m.linuxFirewallWhitelist().join(',');
           })
        << QString::fromUtf8("b,ф.рф / w");
    QTest::newRow("excluded programs") << firewallConfig("excluded_proc { path: '/usr/bin/a' }")
                                       << Probe([](const M& m) { return filesText(m.linuxFirewallExcludedProc()); })
                                       << "/usr/bin/a|false|true";

    // Updater, agent, daemon.
    const Probe proxy = [](const M& m) {
        // The text shows presence instead of content, because an unset host and an empty one would
        // read the same. The default proxy must have neither host nor port, so that it cannot be
        // mistaken for a configured one.
        const ov::Proxy p = m.updateProxy();
        return QStringLiteral("%1 host:%2 port:%3").arg(int(p.type())).arg(p.has_host()).arg(p.has_port());
    };
    QTest::newRow("default proxy before any update configuration") << QString() << proxy << "0 host:0 port:0";
    QTest::newRow("default proxy while none is configured")
        << QStringLiteral("app: APP_UPDATE [ov.update_config] { update_interval: 60000 }") << proxy
        << "0 host:0 port:0";
    QTest::newRow("configured proxy")
        << QStringLiteral("app: APP_UPDATE [ov.update_config] { proxy { type: PROXY_TYPE_HTTP host: 'p' port: 8 } }")
        << proxy << "1 host:1 port:1";
    // This is the largest unsigned 64-bit number. Passing it through a signed type or a double
    // anywhere between the message and the caller would change the digits.
    QTest::newRow("update interval")
        << QStringLiteral("app: APP_UPDATE [ov.update_config] { update_interval: 18446744073709551615 }")
        << Probe([](const M& m) { return QString::number(m.updateInterval()); }) << "18446744073709551615";
    QTest::newRow("agent storage time")
        << QStringLiteral("app: APP_CXAGENT [ov.cxagent_config] { srv_msg_autoremove: 86400000 }")
        << Probe([](const M& m) { return QString::number(m.cxAgentSrvMsgAutoremove()); }) << "86400000";
    QTest::newRow("daemon options")
        << QStringLiteral("app: APP_CONFIGD [ov.configd_config] { use_cloud: true version_notification: false }")
        << Probe([](const M& m) {
               return boolText(m.rootUseCloud()) + " " + boolText(m.rootVersionNotification()) + " "
                      + boolText(m.hasRootConfig());
           })
        << "true false true";
    QTest::newRow("no root configuration yet")
        << QString() << Probe([](const M& m) { return boolText(m.hasRootConfig()); }) << "false";
}

void tst_ConfigCache::getters()
{
    QFETCH(QString, notification);
    QFETCH(Probe, probe);
    QFETCH(QString, expected);

    AppConfigModel model;
    // Without a notification text nothing is delivered at all. Delivering an empty configuration
    // instead would be another case: the rows in question are about a model in its initial state.
    if (!notification.isEmpty())
        model.onConfigReceived(appConfig(notification), 1);
    QCOMPARE(probe(model), expected);
}

void tst_ConfigCache::gettersReturnCopies()
{
    // The next notification replaces the cached messages; what a caller got
    // before must not change under it.
    static_assert(!std::is_reference_v<decltype(std::declval<AppConfigModel>().updateProxy())>);
    static_assert(!std::is_reference_v<decltype(std::declval<AppConfigModel>().linuxGUIAdminGroup())>);

    AppConfigModel model;
    model.onConfigReceived(appConfig("app: APP_UPDATE [ov.update_config] { proxy { type: PROXY_TYPE_HTTP host: 'a' } } "
                                     "[ov.linux_gui_config] { admin_group: 'first' }"),
                           1);
    // Binding to const references is deliberate. Where a getter returns by value, the reference
    // keeps the temporary alive until the end of the function; where it returned a reference into
    // the cache, these names would follow the cache and the checks below would fail.
    const auto& proxy = model.updateProxy();
    const auto& group = model.linuxGUIAdminGroup();
    const auto& whole = model.linuxGUIConfig();
    // The new strings are far longer than the old ones, so an in-place assignment in the cache
    // would need new memory. A getter that handed out cache storage would show itself by a changed
    // value here.
    model.onConfigReceived(appConfig("app: APP_UPDATE [ov.update_config] { proxy { type: PROXY_TYPE_NONE host: "
                                     "'second-host-long-enough-to-reallocate' } } "
                                     "[ov.linux_gui_config] { admin_group: 'second-group-long-enough-to-reallocate' }"),
                           2);
    QCOMPARE(proxy.host(), std::string("a"));
    QCOMPARE(group, std::string("first"));
    QCOMPARE(whole.admin_group(), std::string("first"));
    QCOMPARE(model.updateProxy().host(), std::string("second-host-long-enough-to-reallocate"));
}

// After a clear the getters have to behave as on a new model: 9000 ms no longer gives 9, the path
// falls back to the built-in one instead of '/x', and the proxy has no host. The root
// configuration also counts as not yet received.
void tst_ConfigCache::clearEmptiesGetters()
{
    AppConfigModel model;
    model.onConfigReceived(appConfig("app: APP_CONFIGD [ov.configd_config] { use_cloud: true } "
                                     "[ov.linux_gui_config] { scan_timeout: 9000 exe_path: '/x' } "
                                     "[ov.update_config] { proxy { type: PROXY_TYPE_HTTP host: 'p' } }"),
                           3);
    model.clear();
    QVERIFY(!model.hasRootConfig());
    QVERIFY(!model.rootUseCloud());
    QCOMPARE(model.linuxGUIScanTimeout(), 0);
    QCOMPARE(model.linuxGUIExePath(), AppConfigModel::kDefaultGuiExePath);
    QVERIFY(!model.updateProxy().has_host());
    QCOMPARE(model.revision(), 0u);
}

// The cache wired to the configuration-daemon link as the programs wire it,
// against a scripted daemon on a real socket: every change and notification
// is dumped with debug output of every category on, and neither the proxy's
// password nor the mail daemon's sandbox key may show in any line.
void tst_ConfigCache::secretsNeverLogged()
{
    // The values are peculiar enough not to occur in a log line by chance, so finding one means
    // that the secret itself was printed. The token set further down follows the same pattern.
    const std::string proxyPassword = "proxy-pass-Zq81";
    const std::string apiKey = "tessal-key-Zq82";

    const google::protobuf::DescriptorPool* pool = google::protobuf::DescriptorPool::generated_pool();
    // Masking goes by the marking of fields, so the two fields are checked directly first. If one
    // lost its marking, this would fail here with a clear cause and not later as a stray string in
    // the log.
    QVERIFY(orv::isSecretField(pool->FindFieldByName("ov.Proxy.password")));
    QVERIFY(orv::isSecretField(pool->FindFieldByName("ov.MailDConfig.tessal_api_key")));

    orvtest::FramedTestPeer daemon;
    // The peer has to listen before the socket connects. The script is installed before that too,
    // so that the first request already finds it.
    QVERIFY(daemon.listen());
    // The daemon takes each change as the configuration in force, notifies
    // it and then answers; the mail daemon's configuration it refuses.
    daemon.setScript([](const QByteArray& body) {
        ov::Public2ConfigdMessage request;
        request.ParseFromArray(body.constData(), body.size());
        QList<orvtest::FramedTestPeer::Answer> answers;
        // Requests other than a configuration change get an empty list of answers. The script thus
        // cannot mistake another kind of message for a change and notify an empty configuration.
        if (request.tag() != ov::Public2ConfigdMessage::SET_CONFIG_REQUEST)
            return answers;
        ov::Configd2PublicMessage notification;
        // The request's configuration is sent straight back, secrets included. Each secret
        // therefore crosses the link in both directions and has to be masked in the dump of the
        // request as well as in that of the notification.
        notification.set_tag(ov::Configd2PublicMessage::CONFIG_NOTIFICATION);
        *notification.mutable_config() = request.config();
        notification.set_config_revision(2);
        answers.append({orvtest::FramedTestPeer::frame(notification)});
        ov::Configd2PublicMessage response;
        response.set_tag(ov::Configd2PublicMessage::SET_CONFIG_RESPONSE);
        response.set_app(request.config().app());
        if (request.config().app() == ov::APP_MAILD)
            response.mutable_error()->set_code(ov::ErrorCode(5));
        // The answer is queued after the notification, so by the time a change is settled its
        // configuration is already in the cache. The mail configuration is echoed too, although
        // its answer is a refusal.
        answers.append({orvtest::FramedTestPeer::frame(response)});
        return answers;
    });

    AppConfigModel model;
    LinkCheckerModel linkChecker;
    QLocalSocket socket;
    PrivilegesModel privileges;
    // The link works with pointers to the socket and the privileges. Both are declared before it
    // and, since locals are destroyed in reverse order, outlive it; the same holds for the model
    // that the delegate points to.
    ConfigdIPCLink link(&socket, &privileges, nullptr);
    link.setPeerCheck(&orv::peerIsRootOrSelf); // the test's own peer, run by any user
    // The response handler's part: notifications and answers to the cache.
    struct ToCache : ConfigdIPCLink::delegate
    {
        explicit ToCache(AppConfigModel* m) : model(m) {}
        void onConfigNotification(const ov::AppConfig& config, quint32 revision) override
        {
            model->onConfigReceived(config, revision);
        }
        void onSetConfigResponse(ov::Application app, ov::ErrorCode code) override { model->onSetAppConfig(app, code); }
        // Not owned: the model is a local of the test function.
        AppConfigModel* model;
    };
    link.setDelegate(new ToCache(&model));
    // This closes the circle: a setter emits the signal, the link sends the request, the daemon's
    // notification comes back through the delegate, and only then does the cache hold the new
    // value.
    QObject::connect(&model, &AppConfigModel::setAppConfig, &link, &ConfigdIPCLink::sendSetConfigRequest);
    QObject::connect(&model, &AppConfigModel::setLexmap, &link, &ConfigdIPCLink::sendSetLexmapRequest);
    socket.connectToServer(daemon.path());
    QVERIFY(socket.waitForConnected(5000));
    QVERIFY(daemon.waitForClient());
    privileges.setToken("admin-token-Zq83");

    orvtest::LogCapture log; // every category, debug included
    ov::Proxy proxy;
    proxy.set_type(ov::Proxy::PROXY_TYPE_HTTP);
    proxy.set_host("proxy.example");
    proxy.set_password(proxyPassword);
    model.setUpdateProxy(proxy);
    ov::AppConfig mail;
    mail.set_app(ov::APP_MAILD);
    mail.MutableExtension(ov::maild_config)->set_tessal_api_address("sandbox.example");
    mail.MutableExtension(ov::maild_config)->set_tessal_api_key(apiKey);
    // The second change leaves before the event loop has run, so no answer to the first can have
    // been handled and both are waiting. Editing is off from here until both answers are in.
    model.applyConfig(mail);
    // The exchange needs the event loop, which the QTRY macros run while they wait. That the cache
    // holds the real password matters as much as the masking: a password replaced by asterisks in
    // the message itself would later be sent back as the setting.
    QTRY_COMPARE(model.updateProxy().password(), proxyPassword);
    QTRY_VERIFY(log.contains(QStringLiteral("\"MailD\" config was not changed, error code: 5")));
    // The refusal is the answer to the last change sent. With it handled, nothing is waiting any
    // more, and a refused change must release the lock just as an accepted one does.
    QVERIFY(model.isChangeConfigEnabled());
    ov::HTTPDConfig httpd;
    httpd.set_exe_path("/opt/httpd");
    linkChecker.useConfig(httpd);

    const QString all = log.joined();
    // The dumps are there: requests, notifications and the holder's line.
    QVERIFY2(all.contains(QLatin1String("proxy.example")), qPrintable(all));
    QVERIFY2(all.contains(QLatin1String("sandbox.example")), qPrintable(all));
    // Two secrets, each dumped once in a request and once in a notification, make at least four
    // masks. The dumped text is itself printed as a quoted string, so the quotes around the
    // asterisks appear with a backslash. Without this count, a log that left the fields out
    // altogether would also pass the search below.
    QVERIFY2(all.count(QLatin1String("\\\"***\\\"")) >= 4, qPrintable(all));
    QVERIFY2(all.contains(QLatin1String("HTTPD config:")), qPrintable(all));
    // The failure message names the secret that was found, as the loop alone would not tell which
    // of the three it was.
    for (const std::string& secret : {proxyPassword, apiKey, std::string("admin-token-Zq83")})
        QVERIFY2(!all.contains(QString::fromStdString(secret)), secret.c_str());
}

// The holder has two ways in. Taking a configuration stores it, logs it and announces it; a user's
// change is passed on with a signal of its own and leaves the held configuration alone until
// somebody takes it.
void tst_ConfigCache::linkChecker()
{
    LinkCheckerModel model;
    QStringList events;
    QObject::connect(&model, &LinkCheckerModel::configChanged,
                     [&](const ov::HTTPDConfig& c) { events << "changed " + textOf(c); });
    QObject::connect(&model, &LinkCheckerModel::configChangedByUser,
                     [&](const ov::HTTPDConfig& c) { events << "byUser " + textOf(c); });
    QCOMPARE(textOf(model.config()), QString());

    ov::HTTPDConfig first;
    first.set_start(true);
    first.set_help_root("/h");
    orvtest::LogCapture log;
    model.useConfig(first);
    // Taking a configuration writes exactly one line, and it shares the category of the cache's
    // refusal line, so one logging rule covers both.
    QCOMPARE(log.entries().size(), 1);
    QCOMPARE(log.entries().first().category, QStringLiteral("CONFIG_BANK"));
    // One quoted string holding the multi-line text form.
    QCOMPARE(log.entries().first().text, QStringLiteral("HTTPD config: \"start: true\\nhelp_root: \\\"/h\\\"\\n\""));

    // The same again is announced again; a user's change is only relayed.
    model.useConfig(first);
    ov::HTTPDConfig second;
    second.set_start(false);
    model.changeConfig(second);
    // Unlike the cache, the holder does not compare: two equal configurations give two change
    // signals. The extra parentheses keep the commas of the braced list from being read as further
    // arguments of the macro.
    QCOMPARE(events, (QStringList{"changed start: true help_root: \"/h\"", "changed start: true help_root: \"/h\"",
                                  "byUser start: false"}));
    QCOMPARE(textOf(model.config()), QStringLiteral("start: true help_root: \"/h\""));

    // Taking a configuration replaces the held one whole.
    model.useConfig(second);
    // start is false and help_root is gone, though it had been held before. A merge would have
    // kept "/h", since the second configuration does not mention it.
    QCOMPARE(textOf(model.config()), QStringLiteral("start: false"));
}

// Creates a QCoreApplication, which the socket test needs for its event loop, without requiring a
// display. The moc output has to be included after the class because a Q_OBJECT class defined in a
// source file has no header from which it could be built separately.
QTEST_GUILESS_MAIN(tst_ConfigCache)
#include "tst_configcache.moc"
