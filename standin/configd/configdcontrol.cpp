// The configuration daemon's stand-in: its scenario section and control
// commands, each from one table.
#include "standin/configd/configdstandin.h"

#include "orvane-proto/redact.h"
#include "standin/configd/configdstandin_p.h"
#include "standin/controlregistry.h"
#include "standin/scenario.h"
#include "standin/standincontext.h"

#include <QJsonArray>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <utility>

namespace orv {

using namespace configd;

namespace {

// Looks the value up through the enum's descriptor. What enumFromJson does not accept becomes
// nullopt, and each caller here turns that into an error with its own text.
std::optional<ov::Application> appFromJson(const QJsonValue& value)
{
    const std::optional<int> number = enumFromJson(value, ov::Application_descriptor());
    if (!number)
        return std::nullopt;
    return ov::Application(*number);
}

// Writes the error and returns false, so that a caller can report and leave in one return
// statement. The value goes through QVariant so that a number shows up as well: an unknown 99
// appears as "99", where toString() on the JSON value itself would give an empty text.
bool noComponent(const QString& what, const QJsonValue& value, QString* error)
{
    *error = QStringLiteral("%1: no component \"%2\"").arg(what, value.toVariant().toString());
    return false;
}

// Used when "server" is missing or is not a string, both in the scenario section and in the
// setCentralProtection command.
const QString kDefaultCxServer = QStringLiteral("cx.example:2193");

// The answers of the server that a scenario can give, by name.
const std::pair<const char*, ConfigdStandin::CxAnswer> kCxAnswers[] = {
    {"accepted", ConfigdStandin::CxAnswer::Accepted},
    {"pending", ConfigdStandin::CxAnswer::Pending},
    {"refused", ConfigdStandin::CxAnswer::Refused},
    {"exited", ConfigdStandin::CxAnswer::Exited},
};

std::optional<int> errorCodeFromJson(const QJsonValue& value)
{
    return enumFromJson(value, ov::ErrorCode_descriptor());
}

} // namespace

// The one list of keys for this section: applyScenario takes the allowed names and the methods to
// call from it, and scenarioHelp the texts. A new key therefore needs an entry here and its
// method. Defaults are repeated in the texts, so a changed default has to be changed there too.
const ScenarioKey<ConfigdStandin> ConfigdStandin::kScenarioKeys[] = {
    {"installed",
     "[components by text, name or number] (default: ScanEngine, FileCheck, Update, CXAgent, GateD, LinuxCorvel, "
     "LinuxFirewall)",
     &ConfigdStandin::applyInstalled},
    {"configs",
     "{component text: AppConfig in text form or {\"file\": name}} (default: the installed defaults)",
     &ConfigdStandin::applyConfigs},
    {"status", "{component text: {\"exitCode\": code}}: the component failed", &ConfigdStandin::applyStatus},
    {"appinfo", "{component text: AppInfo}, replacing the generated status", &ConfigdStandin::applyAppInfos},
    {"credentials", "[{\"user\": name, \"password\": text}]: administrator logins", &ConfigdStandin::applyCredentials},
    {"token", "base64 of the next token to issue", &ConfigdStandin::applyToken},
    {"statIntervalMs", "milliseconds between two statistics notifications (default 1000)",
     &ConfigdStandin::applyStatInterval},
    {"stat", "[AppStat], replacing the generated statistics", &ConfigdStandin::applyStats},
    {"incidents", "[NetIncident], what the command pushIncidents pushes", &ConfigdStandin::applyIncidents},
    {"update",
     "{\"info\": UpdateInfo, \"stepMs\": n, \"result\": code, \"files\": [names], \"startAfterMs\": n, "
     "\"originator\": component}: an update runs in steps and ends with the result; with startAfterMs one is "
     "started by the originator (default ConfigD) that long after the start",
     &ConfigdStandin::applyUpdate},
    {"cx",
     "{\"on\": bool, \"server\": text, \"stationId\": text, \"managedSections\": [texts], \"answer\": "
     "\"accepted\"|\"pending\"|\"refused\"|\"exited\", \"stepMs\": n, \"exitCode\": code}: after a connect "
     "request the agent connects for stepMs, then gets the answer (exited: the agent ends with exitCode)",
     &ConfigdStandin::applyCentralProtection},
    {"monitors",
     "{\"stepMs\": n, \"startFailure\": {\"LinuxCorvel\"|\"GateD\": code}}: a switched monitor is starting or "
     "stopping for stepMs; a start failure makes the component fail with the code when started",
     &ConfigdStandin::applyMonitors},
    {"notifyBeforeAnswer", "bool: an accepted change is notified before it is answered (default: answered first)",
     &ConfigdStandin::applyNotifyBeforeAnswer},
};

QStringList ConfigdStandin::scenarioHelp()
{
    return scenarioKeyHelp(kScenarioKeys);
}

bool ConfigdStandin::applyScenario(const QJsonObject& section, const Scenario& scenario, QString* error)
{
    // The order matters: an unknown key, say a misspelt "instaled", fails before anything is
    // applied; then the base class reads its keys, and then this class its own. The base class's
    // names have to be in the allowed list, or its keys would be refused here.
    if (!onlyKnownKeys(section, baseScenarioKeys() + scenarioKeyNames(kScenarioKeys), error)
        || !StandinService::applyScenario(section, scenario, error)
        || !applyScenarioKeys(this, kScenarioKeys, section, scenario, error))
        return false;
    // Taken last, so that the remembered status is the one the scenario's keys leave behind.
    m_lastAppInfo = serialized(appInfos());
    return true;
}

bool ConfigdStandin::applyInstalled(const QJsonValue& value, const Scenario&, QString* error)
{
    // Collected in a local list and stored only when every item is known, so a bad item leaves
    // m_installed as it was. A value that is no array reads as an empty list.
    QList<ov::Application> installed;
    for (const QJsonValue& item : value.toArray()) {
        const auto app = appFromJson(item);
        if (!app)
            return noComponent(QStringLiteral("installed"), item, error);
        installed.append(*app);
    }
    m_installed = installed;
    return true;
}

bool ConfigdStandin::applyConfigs(const QJsonValue& value, const Scenario& scenario, QString* error)
{
    const QJsonObject configs = value.toObject();
    for (auto it = configs.begin(); it != configs.end(); ++it) {
        ov::AppConfig config;
        if (!messageFromJson(it.value(), &scenario, &config, error))
            return false;
        // The key and the message must name the same component. An unknown key gives nullopt,
        // which differs from any component, so this one comparison catches both a typo and a
        // mismatch.
        if (appFromJson(it.key()) != config.app()) {
            *error = QStringLiteral("configs: \"%1\" holds the configuration of %2").arg(it.key(), appText(config.app()));
            return false;
        }
        m_configs.insert(config.app(), config);
        // Configurations from a scenario begin at revision 1, the same number that commandConfig
        // reports for a component without an entry.
        m_revisions.insert(config.app(), 1);
    }
    return true;
}

bool ConfigdStandin::applyStatus(const QJsonValue& value, const Scenario&, QString* error)
{
    const QJsonObject status = value.toObject();
    for (auto it = status.begin(); it != status.end(); ++it) {
        const auto app = appFromJson(it.key());
        if (!app)
            return noComponent(QStringLiteral("status"), it.key(), error);
        const QJsonValue code = it.value().toObject().value(QStringLiteral("exitCode"));
        const std::optional<int> number = enumFromJson(code, ov::ErrorCode_descriptor());
        if (!number) {
            *error = QStringLiteral("status of %1: \"exitCode\" is no error code").arg(it.key());
            return false;
        }
        m_exitCodes.insert(*app, ov::ErrorCode(*number));
    }
    return true;
}

bool ConfigdStandin::applyAppInfos(const QJsonValue& value, const Scenario& scenario, QString* error)
{
    const QJsonObject appinfo = value.toObject();
    for (auto it = appinfo.begin(); it != appinfo.end(); ++it) {
        ov::AppInfo info;
        if (!messageFromJson(it.value(), &scenario, &info, error))
            return false;
        m_appInfoOverrides.insert(info.app(), info);
    }
    return true;
}

bool ConfigdStandin::applyCredentials(const QJsonValue& value, const Scenario&, QString* error)
{
    for (const QJsonValue& item : value.toArray()) {
        const QJsonObject credential = item.toObject();
        const QString user = credential.value(QStringLiteral("user")).toString();
        if (user.isEmpty()) {
            *error = QStringLiteral("credentials: an entry without \"user\"");
            return false;
        }
        context()->addCredential(user, credential.value(QStringLiteral("password")).toString());
    }
    return true;
}

bool ConfigdStandin::applyToken(const QJsonValue& value, const Scenario&, QString*)
{
    // Base64 is plain ASCII, so Latin-1 loses nothing. The decoder skips characters outside its
    // alphabet rather than failing, which is why there is no error to report.
    context()->tokens().setNextToken(QByteArray::fromBase64(value.toString().toLatin1()));
    return true;
}

bool ConfigdStandin::applyStatInterval(const QJsonValue& value, const Scenario&, QString*)
{
    setStatInterval(value.toInt(1000));
    return true;
}

bool ConfigdStandin::applyStats(const QJsonValue& value, const Scenario& scenario, QString* error)
{
    for (const QJsonValue& item : value.toArray()) {
        ov::AppStat stat;
        if (!messageFromJson(item, &scenario, &stat, error))
            return false;
        m_statOverride.append(stat);
    }
    return true;
}

bool ConfigdStandin::applyIncidents(const QJsonValue& value, const Scenario& scenario, QString* error)
{
    for (const QJsonValue& item : value.toArray()) {
        ov::NetIncident incident;
        if (!messageFromJson(item, &scenario, &incident, error))
            return false;
        m_incidents.append(incident);
    }
    return true;
}

// Each field is optional, and a missing one keeps its present value; for "stepMs" so does a value
// that is no number. Reading the fields starts nothing by itself: only "startAfterMs" arranges a
// call of startUpdate.
bool ConfigdStandin::applyUpdate(const QJsonValue& value, const Scenario& scenario, QString* error)
{
    const QJsonObject update = value.toObject();
    if (update.contains(QStringLiteral("info"))
        && !messageFromJson(update.value(QStringLiteral("info")), &scenario, &m_update, error))
        return false;
    m_updateStepMs = update.value(QStringLiteral("stepMs")).toInt(m_updateStepMs);
    if (update.contains(QStringLiteral("result"))) {
        const std::optional<int> code = enumFromJson(update.value(QStringLiteral("result")), ov::ErrorCode_descriptor());
        if (!code) {
            *error = QStringLiteral("update: \"result\" is no error code");
            return false;
        }
        m_updateResult = ov::ErrorCode(*code);
    }
    if (update.contains(QStringLiteral("files"))) {
        // Cleared first, since the list replaces the names held so far; an empty array leaves no
        // files at all.
        m_updateFiles.clear();
        for (const QJsonValue& file : update.value(QStringLiteral("files")).toArray())
            m_updateFiles.append(file.toString());
    }
    if (update.contains(QStringLiteral("startAfterMs"))) {
        const QJsonValue name = update.value(QStringLiteral("originator"));
        // A missing originator means ConfigD, but one that is given and unknown is an error and is
        // not quietly replaced by the default.
        const std::optional<ov::Application> originator = name.isUndefined() ? ov::APP_CONFIGD : appFromJson(name);
        if (!originator)
            return noComponent(QStringLiteral("update: originator"), name, error);
        // The time counts from the reading of the scenario: with 200 the update starts about 200
        // ms later, while a negative or non-numeric value becomes 0 and starts it once the event
        // loop runs. Passing this as the context cancels the call if the object is destroyed
        // first. The component is copied into the lambda because the local variable is gone by
        // then.
        QTimer::singleShot(qMax(0, update.value(QStringLiteral("startAfterMs")).toInt()), this,
                           [this, app = *originator] { startUpdate(app); });
    }
    return true;
}

// Shared by the scenario key "cx" and the command setCentralProtection, so both take the same
// answers and refuse the same mistakes. Absent options change nothing, and "exitCode" is read only
// beside an "answer".
bool ConfigdStandin::applyCxOptions(const QJsonObject& options, QString* error)
{
    if (options.contains(QStringLiteral("answer"))) {
        const QString name = options.value(QStringLiteral("answer")).toString();
        const auto* found = std::find_if(std::begin(kCxAnswers), std::end(kCxAnswers),
                                         [&name](const auto& entry) { return name == QLatin1String(entry.first); });
        if (found == std::end(kCxAnswers)) {
            *error = QStringLiteral("cx: no answer \"%1\"").arg(name);
            return false;
        }
        // The code for an answer given without "exitCode". With EC_OK refused below, setCxAnswer
        // gets a real error code whichever answer was chosen.
        std::optional<int> code = ov::EC_UNEXPECTED_ERROR;
        if (options.contains(QStringLiteral("exitCode")))
            code = errorCodeFromJson(options.value(QStringLiteral("exitCode")));
        if (!code || *code == ov::EC_OK) {
            *error = QStringLiteral("cx: \"exitCode\" is no error code");
            return false;
        }
        // Reached only when the name and the code are both valid, so a bad "exitCode" leaves the
        // earlier answer in force.
        setCxAnswer(found->second, ov::ErrorCode(*code));
    }
    if (options.contains(QStringLiteral("stepMs")))
        setCxStep(options.value(QStringLiteral("stepMs")).toInt());
    return true;
}

// Shared by the scenario key "monitors" and the command setMonitors; a missing "startFailure"
// reads as an empty object, and the loop does nothing.
bool ConfigdStandin::applyMonitorOptions(const QJsonObject& options, QString* error)
{
    if (options.contains(QStringLiteral("stepMs")))
        setMonitorStep(options.value(QStringLiteral("stepMs")).toInt());
    const QJsonObject failures = options.value(QStringLiteral("startFailure")).toObject();
    for (auto it = failures.begin(); it != failures.end(); ++it) {
        const auto app = appFromJson(it.key());
        // An unknown name is nullopt and differs from both constants, so it is refused together
        // with known components that are no monitors, such as FileCheck.
        if (app != ov::APP_LINUX_CORVEL && app != ov::APP_GATED)
            return noComponent(QStringLiteral("startFailure (LinuxCorvel or GateD)"), it.key(), error);
        const std::optional<int> code = errorCodeFromJson(it.value());
        if (!code) {
            *error = QStringLiteral("startFailure of %1: no error code").arg(it.key());
            return false;
        }
        // Code 0 becomes nullopt, meaning no failure: {"GateD": 0} takes back what an earlier
        // command set. Any other code is handed on as the failure itself.
        setStartFailure(*app, *code ? std::optional<ov::ErrorCode>(ov::ErrorCode(*code)) : std::nullopt);
    }
    return true;
}

bool ConfigdStandin::applyMonitors(const QJsonValue& value, const Scenario&, QString* error)
{
    return applyMonitorOptions(value.toObject(), error);
}

bool ConfigdStandin::applyCentralProtection(const QJsonValue& value, const Scenario&, QString* error)
{
    const QJsonObject cx = value.toObject();
    if (!applyCxOptions(cx, error))
        return false;
    if (cx.contains(QStringLiteral("stationId")))
        m_stationId = cx.value(QStringLiteral("stationId")).toString();
    if (cx.contains(QStringLiteral("managedSections"))) {
        m_managedSections.clear();
        for (const QJsonValue& item : cx.value(QStringLiteral("managedSections")).toArray())
            m_managedSections.append(item.toString());
    }
    // Switching on comes last, so that the answer, the step, the station id and the managed
    // sections are in place when setCentralProtection runs. Only true acts here; false or a
    // missing key leaves the state alone, unlike in the command, where false switches it off.
    if (cx.value(QStringLiteral("on")).toBool())
        setCentralProtection(true, cx.value(QStringLiteral("server")).toString(kDefaultCxServer));
    return true;
}

bool ConfigdStandin::applyNotifyBeforeAnswer(const QJsonValue& value, const Scenario&, QString* error)
{
    // Checked strictly, since toBool() would turn a text such as "yes" or the number 1 into false
    // without a word.
    if (!value.isBool()) {
        *error = QStringLiteral("notifyBeforeAnswer: true or false");
        return false;
    }
    setNotifyBeforeAnswer(value.toBool());
    return true;
}

// Each entry couples a command's name and help text with its method; in the texts, ? marks an
// argument that may be left out. The methods share one form: they read args, fill reply, and put
// the reason into error before returning false.
const ControlCommand<ConfigdStandin> ConfigdStandin::kCommands[] = {
    {"state", "installed components, revisions, update and central protection", &ConfigdStandin::commandState},
    {"setInstalled", "the installed components {apps: [...]}", &ConfigdStandin::commandSetInstalled},
    {"setConfig", "replaces a configuration whole {config: AppConfig text}", &ConfigdStandin::commandSetConfig},
    {"config", "a configuration and its revision {app}", &ConfigdStandin::commandConfig},
    {"setExitCode", "a component fails {app, code}; code 0 clears", &ConfigdStandin::commandSetExitCode},
    {"setAppInfo", "replaces a component's status {app, info: AppInfo text}; without info, generated again",
     &ConfigdStandin::commandSetAppInfo},
    {"notifyAppInfo", "pushes the status to its subscribers", &ConfigdStandin::commandNotifyAppInfo},
    {"setStatInterval", "statistics interval {ms}", &ConfigdStandin::commandSetStatInterval},
    {"pushIncidents", "pushes incidents {incidents?: [NetIncident text]}; default: the scenario's",
     &ConfigdStandin::commandPushIncidents},
    {"setUpdate", "updater state {info?: UpdateInfo text, stepMs?, result?}", &ConfigdStandin::commandSetUpdate},
    {"setCredentials", "the one administrator account {user, password}", &ConfigdStandin::commandSetCredentials},
    {"setNextToken", "the next token to issue {base64}", &ConfigdStandin::commandSetNextToken},
    {"setCentralProtection",
     "central protection {on, server?} (off: the agent's socket is refused and its clients let go); what the server "
     "answers the next connection {answer?, stepMs?, exitCode?}",
     &ConfigdStandin::commandSetCentralProtection},
    {"setMonitors", "the monitors' step and start failures {stepMs?, startFailure?: {LinuxCorvel|GateD: code or 0}}",
     &ConfigdStandin::commandSetMonitors},
    {"startUpdate", "an update started by another component {originator?} (default ConfigD)",
     &ConfigdStandin::commandStartUpdate},
    {"setNotifyBeforeAnswer", "accepted changes notified before their answer {on}",
     &ConfigdStandin::commandSetNotifyBeforeAnswer},
};

// The base class adds its commands first. Those of the table get the service's name and a dot in
// front: a service named x would answer to x.state and x.setConfig, so services with different
// names can share one registry.
void ConfigdStandin::registerCommands(ControlRegistry& registry)
{
    StandinService::registerCommands(registry);
    registry.add(name() + QLatin1Char('.'), this, kCommands);
}

bool ConfigdStandin::commandState(const QJsonObject&, QJsonObject& reply, QString&)
{
    QJsonArray installed;
    for (ov::Application app : qAsConst(m_installed))
        installed.append(appText(app));
    QJsonObject revisions;
    // Only components with a recorded revision are listed; one without an entry is absent here,
    // although commandConfig reports 1 for it.
    for (auto it = m_revisions.begin(); it != m_revisions.end(); ++it)
        revisions.insert(appText(it.key()), qint64(it.value()));
    reply.insert(QStringLiteral("installed"), installed);
    reply.insert(QStringLiteral("revisions"), revisions);
    reply.insert(QStringLiteral("updateRunning"), isUpdateRunning());
    reply.insert(QStringLiteral("centralProtection"), centralProtectionOn());
    reply.insert(QStringLiteral("server"), m_cxServer);
    reply.insert(QStringLiteral("tokens"), context()->tokens().count());
    return true;
}

bool ConfigdStandin::commandSetInstalled(const QJsonObject& args, QJsonObject&, QString& error)
{
    // Gathered first, so that setInstalledApps runs once with the whole list, and not at all when
    // an item is unknown.
    QList<ov::Application> apps;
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
}

bool ConfigdStandin::commandSetConfig(const QJsonObject& args, QJsonObject&, QString& error)
{
    ov::AppConfig config;
    // A command comes without a scenario, so null is passed where the scenario methods pass
    // theirs.
    if (!messageFromJson(args.value(QStringLiteral("config")), nullptr, &config, &error))
        return false;
    setConfig(config);
    return true;
}

bool ConfigdStandin::commandConfig(const QJsonObject& args, QJsonObject& reply, QString& error)
{
    const auto app = appFromJson(args.value(QStringLiteral("app")));
    if (!app) {
        error = QStringLiteral("no such component");
        return false;
    }
    reply.insert(QStringLiteral("revision"), qint64(m_revisions.value(*app, 1)));
    // Printed through redactedText and not straight from the message, so the text may differ from
    // the configuration held.
    reply.insert(QStringLiteral("text"), QString::fromStdString(redactedText(config(*app))));
    return true;
}

bool ConfigdStandin::commandSetExitCode(const QJsonObject& args, QJsonObject&, QString& error)
{
    const auto app = appFromJson(args.value(QStringLiteral("app")));
    const std::optional<int> code = enumFromJson(args.value(QStringLiteral("code")), ov::ErrorCode_descriptor());
    if (!app || !code) {
        error = QStringLiteral("needs a component and an error code");
        return false;
    }
    // Code 0 is valid input and turns into nullopt, the form that clears the failure; that is why
    // the check above asks whether a code was found, not whether it is non-zero.
    setExitCode(*app, *code ? std::optional<ov::ErrorCode>(ov::ErrorCode(*code)) : std::nullopt);
    return true;
}

bool ConfigdStandin::commandSetAppInfo(const QJsonObject& args, QJsonObject&, QString& error)
{
    const auto app = appFromJson(args.value(QStringLiteral("app")));
    if (!app) {
        error = QStringLiteral("no such component");
        return false;
    }
    // Leaving "info" out is a request of its own: the override is dropped and the status is
    // generated again.
    if (!args.contains(QStringLiteral("info"))) {
        setAppInfoOverride(*app, std::nullopt);
        return true;
    }
    ov::AppInfo info;
    if (!messageFromJson(args.value(QStringLiteral("info")), nullptr, &info, &error))
        return false;
    setAppInfoOverride(*app, info);
    return true;
}

bool ConfigdStandin::commandNotifyAppInfo(const QJsonObject&, QJsonObject&, QString&)
{
    notifyAppInfo();
    return true;
}

bool ConfigdStandin::commandSetStatInterval(const QJsonObject& args, QJsonObject&, QString&)
{
    setStatInterval(args.value(QStringLiteral("ms")).toInt(1000));
    return true;
}

bool ConfigdStandin::commandPushIncidents(const QJsonObject& args, QJsonObject&, QString& error)
{
    // A missing array and an empty one both reach pushIncidents as an empty list. Nothing is
    // pushed when one of the messages cannot be read.
    QList<ov::NetIncident> incidents;
    for (const QJsonValue& value : args.value(QStringLiteral("incidents")).toArray()) {
        ov::NetIncident incident;
        if (!messageFromJson(value, nullptr, &incident, &error))
            return false;
        incidents.append(incident);
    }
    pushIncidents(incidents);
    return true;
}

bool ConfigdStandin::commandSetUpdate(const QJsonObject& args, QJsonObject&, QString& error)
{
    // The result is checked before anything is changed, so an unknown code leaves the updater as
    // it was.
    if (args.contains(QStringLiteral("result"))) {
        const std::optional<int> code = enumFromJson(args.value(QStringLiteral("result")), ov::ErrorCode_descriptor());
        if (!code) {
            error = QStringLiteral("\"result\" is no error code");
            return false;
        }
        m_updateResult = ov::ErrorCode(*code);
    }
    m_updateStepMs = args.value(QStringLiteral("stepMs")).toInt(m_updateStepMs);
    if (args.contains(QStringLiteral("info"))) {
        ov::UpdateInfo info;
        if (!messageFromJson(args.value(QStringLiteral("info")), nullptr, &info, &error))
            return false;
        setUpdateInfo(info);
    }
    return true;
}

bool ConfigdStandin::commandSetCredentials(const QJsonObject& args, QJsonObject&, QString&)
{
    // Clearing first makes this the one account left; without it, logins from the scenario would
    // stay valid beside the new one.
    context()->clearCredentials();
    context()->addCredential(args.value(QStringLiteral("user")).toString(),
                             args.value(QStringLiteral("password")).toString());
    return true;
}

bool ConfigdStandin::commandSetNextToken(const QJsonObject& args, QJsonObject&, QString&)
{
    context()->tokens().setNextToken(QByteArray::fromBase64(args.value(QStringLiteral("base64")).toString().toLatin1()));
    return true;
}

bool ConfigdStandin::commandSetCentralProtection(const QJsonObject& args, QJsonObject&, QString& error)
{
    // The options come first, so that switching on below already finds the new answer and step.
    if (!applyCxOptions(args, &error))
        return false;
    // Without "on" the state stays as it is, which lets a caller change just the answer to the
    // next connection.
    if (args.contains(QStringLiteral("on")))
        setCentralProtection(args.value(QStringLiteral("on")).toBool(),
                             args.value(QStringLiteral("server")).toString(kDefaultCxServer));
    return true;
}

bool ConfigdStandin::commandSetMonitors(const QJsonObject& args, QJsonObject&, QString& error)
{
    return applyMonitorOptions(args, &error);
}

bool ConfigdStandin::commandStartUpdate(const QJsonObject& args, QJsonObject& reply, QString& error)
{
    const QJsonValue name = args.value(QStringLiteral("originator"));
    const std::optional<ov::Application> originator = name.isUndefined() ? ov::APP_CONFIGD : appFromJson(name);
    if (!originator) {
        error = QStringLiteral("no component \"%1\"").arg(name.toVariant().toString());
        return false;
    }
    // The command succeeds either way; whether an update really began is told by "started" alone.
    reply.insert(QStringLiteral("started"), startUpdate(*originator));
    return true;
}

bool ConfigdStandin::commandSetNotifyBeforeAnswer(const QJsonObject& args, QJsonObject&, QString& error)
{
    // The method does not use its scenario, so an empty one will do. A missing "on" arrives as an
    // undefined value and is refused like anything else that is no bool.
    return applyNotifyBeforeAnswer(args.value(QStringLiteral("on")), Scenario(), &error);
}

} // namespace orv
