// The file-check stand-in: its scenario section and control commands.
#include "standin/fcheck/fcheckstandin.h"

#include "standin/controlregistry.h"
#include "standin/fcheck/fcheckscantask.h"
#include "standin/fcheck/fcheckstandin_p.h"
#include "standin/scenario.h"
#include "standin/standinconnection.h"

#include <QFile>
#include <QJsonArray>

namespace orv {

using namespace fcheck;

namespace {

std::optional<int> cxscanTypeFromJson(const QJsonValue& value)
{
    if (value.isDouble()) {
        const int number = value.toInt();
        return number >= 1 && number <= 4 ? std::optional<int>(number) : std::nullopt;
    }
    const QString name = value.toString().toUpper();
    for (int i = 0; i < 4; ++i) {
        const QString known = QString::fromLatin1(kCxscanTypes[i]);
        if (name == known || QStringLiteral("CXSCAN_") + name == known)
            return i + 1;
    }
    return std::nullopt;
}

std::optional<FcheckStandin::RescanVerdict> rescanVerdictFrom(const QString& text)
{
    if (text == QLatin1String("content"))
        return FcheckStandin::RescanVerdict::ByContent;
    if (text == QLatin1String("clean"))
        return FcheckStandin::RescanVerdict::Clean;
    if (text == QLatin1String("infected"))
        return FcheckStandin::RescanVerdict::Infected;
    return std::nullopt;
}

bool databaseArgument(const QJsonObject& args, bool* threats, QString& error)
{
    const QString db = args.value(QStringLiteral("db")).toString(QStringLiteral("threats"));
    if (db != QLatin1String("threats") && db != QLatin1String("quarantine")) {
        error = QStringLiteral("db is \"threats\" or \"quarantine\"");
        return false;
    }
    *threats = db == QLatin1String("threats");
    return true;
}

std::optional<int> errorArgument(const QJsonObject& args, int fallback, QString& error)
{
    const QJsonValue value = args.value(QStringLiteral("error"));
    if (value.isUndefined())
        return fallback;
    const std::optional<int> code = enumFromJson(value, ov::ErrorCode_descriptor());
    if (!code)
        error = QStringLiteral("unknown error code");
    return code;
}

} // namespace

bool FcheckStandin::applyScenario(const QJsonObject& section, const Scenario& scenario, QString* error)
{
    QStringList known = baseScenarioKeys();
    known << QStringLiteral("sandbox") << QStringLiteral("databaseDir") << QStringLiteral("quarantineDir")
          << QStringLiteral("pace") << QStringLiteral("rescan");
    if (!onlyKnownKeys(section, known, error) || !StandinService::applyScenario(section, scenario, error))
        return false;
    if (section.contains(QStringLiteral("sandbox"))) {
        const QString root = scenario.resolve(section.value(QStringLiteral("sandbox")).toString());
        setSandboxRoot(root);
        if (sandboxRoot().isEmpty()) {
            // Silently changing nothing would leave the user puzzled.
            *error = QStringLiteral("sandbox %1: no such directory").arg(root);
            return false;
        }
    }
    if (section.contains(QStringLiteral("quarantineDir")))
        setQuarantineDir(scenario.resolve(section.value(QStringLiteral("quarantineDir")).toString()));
    setScanPace(section.value(QStringLiteral("pace")).toInt(m_pace));
    const std::optional<RescanVerdict> rescan =
        rescanVerdictFrom(section.value(QStringLiteral("rescan")).toString(QStringLiteral("content")));
    if (!rescan) {
        *error = QStringLiteral("rescan is \"content\", \"clean\" or \"infected\"");
        return false;
    }
    setRescanVerdict(*rescan);
    if (section.contains(QStringLiteral("databaseDir")))
        return openDatabases(scenario.resolve(section.value(QStringLiteral("databaseDir")).toString()), error);
    return true;
}

void FcheckStandin::registerCommands(ControlRegistry& registry)
{
    StandinService::registerCommands(registry);
    const QString p = name() + QLatin1Char('.');
    auto errorRule = [this](const QString& tag, const QJsonObject& args, int fallback, QString& error) {
        const std::optional<int> code = errorArgument(args, fallback, error);
        if (!code)
            return false;
        FaultRule rule;
        rule.tag = tag;
        rule.error = *code;
        rule.times = args.value(QStringLiteral("times")).toInt(1);
        faults().add(rule);
        return true;
    };
    registry.add(p + QStringLiteral("refuseStart"), QStringLiteral("the next start is refused {error?, times?}"),
                 [=](const QJsonObject& args, QJsonObject&, QString& error) {
                     return errorRule(tagName(Tag::START_SCAN_RESPONSE), args, ov::EC_NOT_READY, error);
                 });
    registry.add(p + QStringLiteral("failThreatOp"),
                 QStringLiteral("the next threat operation fails {error?, times?}"),
                 [=](const QJsonObject& args, QJsonObject&, QString& error) {
                     return errorRule(tagName(Tag::THREATS_OP_RESPONSE), args, ov::EC_IO_ERROR, error);
                 });
    registry.add(p + QStringLiteral("failQuarantineOp"),
                 QStringLiteral("the next quarantine operation fails {error?, times?}"),
                 [=](const QJsonObject& args, QJsonObject&, QString& error) {
                     return errorRule(tagName(Tag::QUARANTINE_OP_RESPONSE), args, ov::EC_IO_ERROR, error);
                 });
    registry.add(p + QStringLiteral("rescanResult"),
                 QStringLiteral("what a quarantine rescan finds {result: content | clean | infected}"),
                 [this](const QJsonObject& args, QJsonObject&, QString& error) {
                     const std::optional<RescanVerdict> verdict =
                         rescanVerdictFrom(args.value(QStringLiteral("result")).toString());
                     if (!verdict)
                         error = QStringLiteral("result is content, clean or infected");
                     else
                         setRescanVerdict(*verdict);
                     return bool(verdict);
                 });
    registry.add(p + QStringLiteral("alarmThreats"), QStringLiteral("ends every threats subscription {error?}"),
                 [this](const QJsonObject& args, QJsonObject&, QString& error) {
                     const std::optional<int> code = errorArgument(args, ov::EC_OK, error);
                     if (code)
                         alarmThreats(ov::ErrorCode(*code));
                     return bool(code);
                 });
    registry.add(p + QStringLiteral("alarmQuarantine"), QStringLiteral("ends every quarantine subscription {error?}"),
                 [this](const QJsonObject& args, QJsonObject&, QString& error) {
                     const std::optional<int> code = errorArgument(args, ov::EC_OK, error);
                     if (code)
                         alarmQuarantine(ov::ErrorCode(*code));
                     return bool(code);
                 });
    registry.add(p + QStringLiteral("sendMalformed"),
                 QStringLiteral("sends a broken frame {kind: unparsable | missingField | unknownTag, connection?}"),
                 [this](const QJsonObject& args, QJsonObject&, QString& error) {
                     StandinConnection* target = commandTarget(args, error);
                     if (!target)
                         return false;
                     const QString kind = args.value(QStringLiteral("kind")).toString();
                     if (kind == QLatin1String("unparsable")) {
                         target->sendRaw(QByteArray::fromHex("05000000ffffffffff"));
                     } else if (kind == QLatin1String("missingField")) {
                         // A scan record without its state.
                         fc::ServerMessage message;
                         message.set_tag(Tag::SCAN_INFO_NOTIFICATION);
                         message.add_info()->set_task_id(1);
                         target->sendPartial(message);
                     } else if (kind == QLatin1String("unknownTag")) {
                         target->sendTagNumber(7);
                     } else {
                         return (error = QStringLiteral("kind is unparsable, missingField or unknownTag"), false);
                     }
                     return true;
                 });
    registry.add(p + QStringLiteral("notifyBeforeCommit"),
                 QStringLiteral("the next history row is notified before its commit {commitDelayMs?}"),
                 [this](const QJsonObject& args, QJsonObject&, QString&) {
                     notifyNextBeforeCommit(args.value(QStringLiteral("commitDelayMs")).toInt(500));
                     return true;
                 });
    registry.add(p + QStringLiteral("holdWriteLock"),
                 QStringLiteral("keeps a database locked {db: threats | quarantine, ms}"),
                 [this](const QJsonObject& args, QJsonObject&, QString& error) {
                     bool threats = true;
                     if (!databaseArgument(args, &threats, error))
                         return false;
                     if (!holdWriteLock(threats, args.value(QStringLiteral("ms")).toInt(1000)))
                         return (error = (threats ? m_threats : static_cast<SqliteStore*>(m_quarantine))->lastError(), false);
                     return true;
                 });
    registry.add(p + QStringLiteral("corruptDatabase"),
                 QStringLiteral("overwrites a database's header {db: threats | quarantine}"),
                 [this](const QJsonObject& args, QJsonObject&, QString& error) {
                     bool threats = true;
                     if (!databaseArgument(args, &threats, error))
                         return false;
                     if (!corruptDatabase(threats))
                         return (error = (threats ? m_threats : static_cast<SqliteStore*>(m_quarantine))->lastError(), false);
                     return true;
                 });
    registry.add(p + QStringLiteral("injectDetection"),
                 QStringLiteral("a file-monitor detection {path, name?}: threatId, historyId"),
                 [this](const QJsonObject& args, QJsonObject& reply, QString& error) {
                     const QByteArray path = QFile::encodeName(args.value(QStringLiteral("path")).toString());
                     if (!path.startsWith('/'))
                         return (error = QStringLiteral("path must be absolute"), false);
                     const ThreatDatabase::Written written =
                         injectFileMonitorDetection(path, args.value(QStringLiteral("name")).toString(), &error);
                     reply.insert(QStringLiteral("threatId"), double(written.threatId));
                     reply.insert(QStringLiteral("historyId"), double(written.historyId));
                     return written.historyId != 0;
                 });
    registry.add(p + QStringLiteral("injectRecapture"),
                 QStringLiteral("a known threat found again by a task {threatId, taskId}: historyId"),
                 [this](const QJsonObject& args, QJsonObject& reply, QString& error) {
                     const qint64 historyId =
                         injectRecapture(qint64(args.value(QStringLiteral("threatId")).toDouble()),
                                         quint32(args.value(QStringLiteral("taskId")).toDouble()), &error);
                     reply.insert(QStringLiteral("historyId"), double(historyId));
                     return historyId != 0;
                 });
    registry.add(p + QStringLiteral("burstThreats"), QStringLiteral("many detections at once {count}: written"),
                 [this](const QJsonObject& args, QJsonObject& reply, QString& error) {
                     const int count = args.value(QStringLiteral("count")).toInt(100);
                     const int written = burstThreats(count);
                     reply.insert(QStringLiteral("written"), written);
                     if (written < count)
                         error = m_threats->lastError();
                     return written == count;
                 });
    registry.add(p + QStringLiteral("startForeignTask"),
                 QStringLiteral("a scan of the central protection server {paths: [...], type?}: taskId"),
                 [this](const QJsonObject& args, QJsonObject& reply, QString& error) {
                     QList<QByteArray> paths;
                     for (const QJsonValue& path : args.value(QStringLiteral("paths")).toArray())
                         paths.append(QFile::encodeName(path.toString()));
                     int type = 0;
                     if (args.contains(QStringLiteral("type"))) {
                         const std::optional<int> parsed = cxscanTypeFromJson(args.value(QStringLiteral("type")));
                         if (!parsed)
                             return (error = QStringLiteral("type is CXSCAN_FAST, _FULL, _CUSTOM or _SCHEDULED"), false);
                         type = *parsed;
                     }
                     reply.insert(QStringLiteral("taskId"), double(startForeignTask(paths, type)));
                     return true;
                 });
    registry.add(p + QStringLiteral("setPace"), QStringLiteral("milliseconds between two scanned files {ms}"),
                 [this](const QJsonObject& args, QJsonObject&, QString&) {
                     setScanPace(args.value(QStringLiteral("ms")).toInt());
                     return true;
                 });
    registry.add(p + QStringLiteral("state"),
                 QStringLiteral("databases, sandbox, newest history id and tasks with their states"),
                 [this](const QJsonObject&, QJsonObject& reply, QString&) {
                     ensureDatabases();
                     reply.insert(QStringLiteral("threatsDb"), m_threats->path());
                     reply.insert(QStringLiteral("quarantineDb"), m_quarantine->path());
                     reply.insert(QStringLiteral("sandbox"), sandboxRoot());
                     reply.insert(QStringLiteral("historyId"), double(m_threats->maxHistoryId()));
                     QJsonObject tasks;
                     for (const FcheckScanTask* task : qAsConst(m_tasks))
                         tasks.insert(QString::number(task->id()),
                                      QString::fromStdString(fc::ScanState_Name(task->state())));
                     reply.insert(QStringLiteral("tasks"), tasks);
                     return true;
                 });
}

} // namespace orv
