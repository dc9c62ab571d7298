// The configuration daemon's stand-in: its scenario section and control
// commands.
#include "standin/configd/configdstandin.h"

#include "orvane-proto/redact.h"
#include "standin/configd/configdstandin_p.h"
#include "standin/controlregistry.h"
#include "standin/scenario.h"
#include "standin/standincontext.h"

#include <QJsonArray>

namespace orv {

using namespace configd;

namespace {

std::optional<ov::Application> appFromJson(const QJsonValue& value)
{
    const std::optional<int> number = enumFromJson(value, ov::Application_descriptor());
    if (!number)
        return std::nullopt;
    return ov::Application(*number);
}


} // namespace

bool ConfigdStandin::applyScenario(const QJsonObject& section, const Scenario& scenario, QString* error)
{
    if (!StandinService::applyScenario(section, scenario, error))
        return false;
    QStringList keys = baseScenarioKeys();
    keys << QStringLiteral("installed") << QStringLiteral("configs") << QStringLiteral("status")
         << QStringLiteral("appinfo") << QStringLiteral("credentials") << QStringLiteral("token")
         << QStringLiteral("statIntervalMs") << QStringLiteral("stat") << QStringLiteral("incidents")
         << QStringLiteral("update") << QStringLiteral("cx");
    if (!onlyKnownKeys(section, keys, error))
        return false;

    const auto badApp = [error](const QString& what, const QJsonValue& value) {
        *error = QStringLiteral("%1: no component \"%2\"").arg(what, value.toVariant().toString());
        return false;
    };

    if (section.contains(QStringLiteral("installed"))) {
        QList<ov::Application> installed;
        for (const QJsonValue& value : section.value(QStringLiteral("installed")).toArray()) {
            const auto app = appFromJson(value);
            if (!app)
                return badApp(QStringLiteral("installed"), value);
            installed.append(*app);
        }
        m_installed = installed;
    }
    const QJsonObject configs = section.value(QStringLiteral("configs")).toObject();
    for (auto it = configs.begin(); it != configs.end(); ++it) {
        ov::AppConfig config;
        if (!messageFromJson(it.value(), &scenario, &config, error))
            return false;
        if (appFromJson(it.key()) != config.app()) {
            *error = QStringLiteral("configs: \"%1\" holds the configuration of %2").arg(it.key(), appText(config.app()));
            return false;
        }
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
        m_statOverride.append(stat);
    }
    for (const QJsonValue& value : section.value(QStringLiteral("incidents")).toArray()) {
        ov::NetIncident incident;
        if (!messageFromJson(value, &scenario, &incident, error))
            return false;
        m_incidents.append(incident);
    }
    const QJsonObject update = section.value(QStringLiteral("update")).toObject();
    if (update.contains(QStringLiteral("info")) && !messageFromJson(update.value(QStringLiteral("info")), &scenario, &m_update, error))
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
    if (cx.value(QStringLiteral("on")).toBool())
        setCentralProtection(true, cx.value(QStringLiteral("server")).toString(QStringLiteral("cx.example:2193")));
    m_lastAppInfo = serialized(appInfos());
    return true;
}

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
                     m_updateStepMs = args.value(QStringLiteral("stepMs")).toInt(m_updateStepMs);
                     if (args.contains(QStringLiteral("info"))) {
                         ov::UpdateInfo info;
                         if (!messageFromJson(args.value(QStringLiteral("info")), nullptr, &info, &error))
                             return false;
                         setUpdateInfo(info);
                     }
                     return true;
                 });
    registry.add(p + QStringLiteral("setCredentials"), QStringLiteral("the one administrator account {user, password}"),
                 [this](const QJsonObject& args, QJsonObject&, QString&) {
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
                     setCentralProtection(args.value(QStringLiteral("on")).toBool(),
                                          args.value(QStringLiteral("server")).toString(QStringLiteral("cx.example:2193")));
                     return true;
                 });
}

} // namespace orv
