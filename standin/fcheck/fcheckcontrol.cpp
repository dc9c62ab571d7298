// The file-check stand-in: its scenario section and control commands.
#include "standin/fcheck/fcheckstandin.h"

#include "standin/controlregistry.h"
#include "standin/fcheck/fcheckscantask.h"
#include "standin/fcheck/fcheckstandin_p.h"
#include "standin/scenario.h"
#include "standin/standinconnection.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QTimer>

#include <optional>

namespace orv {

using namespace fcheck;

namespace {

// How long a burst writes before the event loop has a turn.
constexpr int kBurstSliceMs = 20;

// Accepts a scan type as a number from 1 to 4 or as a name in any letter case, with or without the
// CXSCAN_ prefix. Both forms end up as the same number, and anything else gives nothing.
std::optional<int> cxscanTypeFromJson(const QJsonValue& value)
{
    if (value.isDouble()) {
        // toInt gives 0 for a number with a fraction, so 2.5 falls outside the range and is
        // refused.
        const int number = value.toInt();
        return number >= 1 && number <= 4 ? std::optional<int>(number) : std::nullopt;
    }
    const QString name = value.toString().toUpper();
    for (int i = 0; i < 4; ++i) {
        const QString known = QString::fromLatin1(kCxscanTypes[i]);
        // "fast" becomes "FAST" and matches once the prefix is put before it. The position in
        // kCxscanTypes plus one is the number returned, so the order of that table matters.
        if (name == known || QStringLiteral("CXSCAN_") + name == known)
            return i + 1;
    }
    return std::nullopt;
}

// Shared by the scenario key and the control command, which each word their own error. The
// comparison is case-sensitive, unlike that of the scan types.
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

// Without a "db" string the threats database is meant. `threats` is written only on success, so
// callers must check the result before using it.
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
    // Only an absent key takes the fallback. A key that is present but unknown is an error, so a
    // typing mistake does not turn into the default code.
    if (value.isUndefined())
        return fallback;
    const std::optional<int> code = enumFromJson(value, ov::ErrorCode_descriptor());
    if (!code)
        error = QStringLiteral("unknown error code");
    return code;
}

// A path argument: text, or the file system's bytes in base64 for a name
// that JSON's text cannot carry. Nothing, and `error` set, when it is neither:
// a command must not go on with a path nobody gave it.
std::optional<QByteArray> pathArgument(const QJsonValue& value, bool base64, const QString& name, QString& error)
{
    // encodeName gives the bytes the file system uses for the text, the form in which paths are
    // handled from here on.
    if (value.isString() && !base64)
        return QFile::encodeName(value.toString());
    if (value.isString()) {
        // A character outside Latin-1 becomes '?', which no base64 holds.
        const auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        // A failed decoding falls through to the same error as a value that is not a string.
        // Aborting at a bad character matters: the default would skip it and return some other
        // path.
        if (decoded)
            return *decoded;
    }
    error = base64 ? QStringLiteral("%1 is not a base64 string (a path's bytes)").arg(name)
                   : QStringLiteral("%1 is not a string (a path)").arg(name);
    return std::nullopt;
}

// A list of path arguments, `name` (texts) and `base64Name` (bytes in base64),
// each optional; nothing, and `error` set, at the first value that is not one.
std::optional<QList<QByteArray>> pathListArgument(const QJsonObject& args, const QString& name,
                                                  const QString& base64Name, QString& error)
{
    QList<QByteArray> paths;
    // All texts come first, then all base64 entries: paths [a, b] with pathsBase64 [c] gives a, b,
    // c. With neither key the result is an empty list and no error.
    for (const QString& key : {name, base64Name}) {
        const QJsonValue list = args.value(key);
        if (list.isUndefined())
            continue;
        if (!list.isArray()) {
            error = QStringLiteral("%1 is not a list").arg(key);
            return std::nullopt;
        }
        const QJsonArray entries = list.toArray();
        for (int i = 0; i < entries.size(); ++i) {
            // The index goes into the name so that the error points at the entry, such as
            // "paths[1]". One bad entry gives up the whole list.
            const std::optional<QByteArray> path = pathArgument(entries.at(i), key == base64Name,
                                                                QStringLiteral("%1[%2]").arg(key).arg(i), error);
            if (!path)
                return std::nullopt;
            paths.append(*path);
        }
    }
    return paths;
}

} // namespace

// One table serves the help, the check for unknown keys and the handlers, so a key added here is
// listed and accepted without a change elsewhere in this class's scenario code.
const ScenarioKey<FcheckStandin> FcheckStandin::kScenarioKeys[] = {
    {"sandbox", "the directory inside which files are cured, quarantined, deleted and restored (elsewhere those "
                "actions fail)",
     &FcheckStandin::applySandbox},
    {"quarantineDir", "where quarantined files go, a directory per user (default: ~/.orvane-standin/quarantine)",
     &FcheckStandin::applyQuarantineDir},
    {"pace", "milliseconds between two scanned files", &FcheckStandin::applyPace},
    {"rescan", "what a rescan in the quarantine finds: content (by the file's content), clean or infected",
     &FcheckStandin::applyRescan},
    {"databaseDir", "the directory of threats.db and quarantine.db (default: the data directory)",
     &FcheckStandin::applyDatabaseDir},
};

QStringList FcheckStandin::scenarioHelp()
{
    return scenarioKeyHelp(kScenarioKeys);
}

bool FcheckStandin::applyScenario(const QJsonObject& section, const Scenario& scenario, QString* error)
{
    // The order matters: an unknown key stops the section before anything is changed, and the base
    // class's keys are applied before these. A handler that fails later does not undo what was
    // applied before it.
    return onlyKnownKeys(section, baseScenarioKeys() + scenarioKeyNames(kScenarioKeys), error)
           && StandinService::applyScenario(section, scenario, error)
           && applyScenarioKeys(this, kScenarioKeys, section, scenario, error);
}

bool FcheckStandin::applySandbox(const QJsonValue& value, const Scenario& scenario, QString* error)
{
    const QString root = scenario.resolve(value.toString());
    // No result is taken from the setter. The root is read back instead, and an empty one means
    // that the directory was not accepted.
    setSandboxRoot(root);
    if (sandboxRoot().isEmpty()) {
        // Silently changing nothing would leave the user puzzled.
        *error = QStringLiteral("sandbox %1: no such directory").arg(root);
        return false;
    }
    return true;
}

bool FcheckStandin::applyQuarantineDir(const QJsonValue& value, const Scenario& scenario, QString*)
{
    setQuarantineDir(scenario.resolve(value.toString()));
    return true;
}

bool FcheckStandin::applyPace(const QJsonValue& value, const Scenario&, QString*)
{
    // A value that is not an integer leaves the current pace as it is.
    setScanPace(value.toInt(m_pace));
    return true;
}

bool FcheckStandin::applyRescan(const QJsonValue& value, const Scenario&, QString* error)
{
    // A value that is not a string counts as "content", while a string with an unknown word is an
    // error.
    const std::optional<RescanVerdict> rescan = rescanVerdictFrom(value.toString(QStringLiteral("content")));
    if (!rescan) {
        *error = QStringLiteral("rescan is \"content\", \"clean\" or \"infected\"");
        return false;
    }
    setRescanVerdict(*rescan);
    return true;
}

bool FcheckStandin::applyDatabaseDir(const QJsonValue& value, const Scenario& scenario, QString* error)
{
    // The error text, like the result, is left to openDatabases.
    return openDatabases(scenario.resolve(value.toString()), error);
}

// Each row holds the name without the service's prefix, the help text and the handler. In the
// help, braces hold the arguments, a question mark marks an optional one, and names after a colon
// are fields of the reply.
const ControlCommand<FcheckStandin> FcheckStandin::kCommands[] = {
    {"refuseStart", "the next start is refused {error?, times?}", &FcheckStandin::commandRefuseStart},
    {"failThreatOp", "the next threat operation fails {error?, times?}", &FcheckStandin::commandFailThreatOp},
    {"failQuarantineOp", "the next quarantine operation fails {error?, times?}",
     &FcheckStandin::commandFailQuarantineOp},
    {"rescanResult", "what a quarantine rescan finds {result: content | clean | infected}",
     &FcheckStandin::commandRescanResult},
    {"alarmThreats", "ends every threats subscription {error?}", &FcheckStandin::commandAlarmThreats},
    {"alarmQuarantine", "ends every quarantine subscription {error?}", &FcheckStandin::commandAlarmQuarantine},
    {"sendMalformed", "sends a broken frame {kind: unparsable | missingField | unknownTag, connection?}",
     &FcheckStandin::commandSendMalformed},
    {"notifyBeforeCommit", "the next history row is notified before its commit {commitDelayMs?}",
     &FcheckStandin::commandNotifyBeforeCommit},
    {"holdWriteLock", "keeps a database locked {db: threats | quarantine, ms}", &FcheckStandin::commandHoldWriteLock},
    {"corruptDatabase", "overwrites a database's header {db: threats | quarantine}",
     &FcheckStandin::commandCorruptDatabase},
    {"injectDetection", "a file-monitor detection {path | pathBase64, name?}: threatId, historyId",
     &FcheckStandin::commandInjectDetection},
    {"injectRecapture", "a known threat found again by a task {threatId, taskId}: historyId",
     &FcheckStandin::commandInjectRecapture},
    {"startForeignTask", "a scan of the central protection server {paths: [...], pathsBase64: [...], type?}: taskId",
     &FcheckStandin::commandStartForeignTask},
    {"setPace", "milliseconds between two scanned files {ms}", &FcheckStandin::commandSetPace},
    {"state", "databases, sandbox, newest history id, tasks with their states and the connections subscribed to threats",
     &FcheckStandin::commandState},
};

void FcheckStandin::registerCommands(ControlRegistry& registry)
{
    StandinService::registerCommands(registry);
    // The service's name goes before each command of the table, as in "<name>.setPace".
    registry.add(name() + QLatin1Char('.'), this, kCommands);
    // Registered apart from the table because its answer comes later, possibly after several turns
    // of the event loop, while the table's handlers return theirs at once.
    registry.addLater(name() + QStringLiteral(".burstThreats"), QStringLiteral("many detections at once {count}: written"),
                      [this](const QJsonObject& args, ControlAnswer answer) {
                          burstInSlices(args.value(QStringLiteral("count")).toInt(100), 0, std::move(answer));
                      });
}

// Scripts a failure by adding an error rule for one kind of answer. Nothing happens until such an
// answer is due. The rule is not tied to a connection, so the first client to ask meets it, and
// repeated commands add further rules behind the earlier ones.
bool FcheckStandin::addErrorRule(Tag::ServerMessageTag tag, const QJsonObject& args, int fallback, QString& error)
{
    const std::optional<int> code = errorArgument(args, fallback, error);
    if (!code)
        return false;
    FaultRule rule;
    rule.tag = tagName(tag);
    rule.error = *code;
    // One use by default, whereas a rule read by FaultRule::fromJson lasts until cleared. With
    // times 3 the next three answers of this kind fail.
    rule.times = args.value(QStringLiteral("times")).toInt(1);
    faults().add(rule);
    return true;
}

bool FcheckStandin::commandRefuseStart(const QJsonObject& args, QJsonObject&, QString& error)
{
    // The rule hangs on the response's tag, not the request's, because faults are matched against
    // outgoing messages.
    return addErrorRule(Tag::START_SCAN_RESPONSE, args, ov::EC_NOT_READY, error);
}

bool FcheckStandin::commandFailThreatOp(const QJsonObject& args, QJsonObject&, QString& error)
{
    return addErrorRule(Tag::THREATS_OP_RESPONSE, args, ov::EC_IO_ERROR, error);
}

bool FcheckStandin::commandFailQuarantineOp(const QJsonObject& args, QJsonObject&, QString& error)
{
    return addErrorRule(Tag::QUARANTINE_OP_RESPONSE, args, ov::EC_IO_ERROR, error);
}

bool FcheckStandin::commandRescanResult(const QJsonObject& args, QJsonObject&, QString& error)
{
    // There is no default here, unlike in the scenario: a command without a result is refused and
    // the verdict stays as it was.
    const std::optional<RescanVerdict> verdict = rescanVerdictFrom(args.value(QStringLiteral("result")).toString());
    if (!verdict)
        error = QStringLiteral("result is content, clean or infected");
    else
        setRescanVerdict(*verdict);
    return bool(verdict);
}

bool FcheckStandin::commandAlarmThreats(const QJsonObject& args, QJsonObject&, QString& error)
{
    // Without an error argument the subscriptions end with EC_OK. An unknown code ends none of
    // them.
    const std::optional<int> code = errorArgument(args, ov::EC_OK, error);
    if (code)
        alarmThreats(ov::ErrorCode(*code));
    return bool(code);
}

bool FcheckStandin::commandAlarmQuarantine(const QJsonObject& args, QJsonObject&, QString& error)
{
    const std::optional<int> code = errorArgument(args, ov::EC_OK, error);
    if (code)
        alarmQuarantine(ov::ErrorCode(*code));
    return bool(code);
}

bool FcheckStandin::commandSendMalformed(const QJsonObject& args, QJsonObject&, QString& error)
{
    // The target is settled before the kind is looked at, so a command without a usable connection
    // fails whatever its kind.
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
        // Protobuf's ordinary serialization checks that required fields are set, so an incomplete
        // message needs this separate way out.
        target->sendPartial(message);
    } else if (kind == QLatin1String("unknownTag")) {
        target->sendTagNumber(7);
    } else {
        error = QStringLiteral("kind is unparsable, missingField or unknownTag");
        return false;
    }
    return true;
}

bool FcheckStandin::commandNotifyBeforeCommit(const QJsonObject& args, QJsonObject&, QString&)
{
    // This only prepares the next history row; the command itself writes none. The commit follows
    // 500 ms after the notification unless told otherwise.
    notifyNextBeforeCommit(args.value(QStringLiteral("commitDelayMs")).toInt(500));
    return true;
}

bool FcheckStandin::commandHoldWriteLock(const QJsonObject& args, QJsonObject&, QString& error)
{
    // The initial value is only a placeholder: databaseArgument sets it whenever it succeeds.
    bool threats = true;
    if (!databaseArgument(args, &threats, error))
        return false;
    if (!holdWriteLock(threats, args.value(QStringLiteral("ms")).toInt(1000))) {
        // The cast gives both branches of the conditional a common pointer type, since the two
        // stores are of different classes.
        error = (threats ? m_threats : static_cast<SqliteStore*>(m_quarantine))->lastError();
        return false;
    }
    return true;
}

bool FcheckStandin::commandCorruptDatabase(const QJsonObject& args, QJsonObject&, QString& error)
{
    bool threats = true;
    if (!databaseArgument(args, &threats, error))
        return false;
    // On failure the message comes from the store that was named, as it does for the write lock.
    if (!corruptDatabase(threats)) {
        error = (threats ? m_threats : static_cast<SqliteStore*>(m_quarantine))->lastError();
        return false;
    }
    return true;
}

bool FcheckStandin::commandInjectDetection(const QJsonObject& args, QJsonObject& reply, QString& error)
{
    // The presence of pathBase64 decides, not whether it can be read. If it is malformed the
    // command fails, even when a good path stands beside it.
    const bool base64 = args.contains(QStringLiteral("pathBase64"));
    const QString key = base64 ? QStringLiteral("pathBase64") : QStringLiteral("path");
    const std::optional<QByteArray> path = pathArgument(args.value(key), base64, key, error);
    if (!path)
        return false;
    // Checked on the decoded bytes, so the rule holds for both forms of the argument.
    if (!path->startsWith('/')) {
        error = QStringLiteral("path must be absolute");
        return false;
    }
    const ThreatDatabase::Written written = injectFileMonitorDetection(
        *path, args.value(QStringLiteral("name")).toString(), &error);
    // The ids are put into the reply before success is known, so a failed command reports them
    // too, next to its error. As JSON numbers they are doubles, exact up to 2^53.
    reply.insert(QStringLiteral("threatId"), double(written.threatId));
    reply.insert(QStringLiteral("historyId"), double(written.historyId));
    // A history id of 0 means that no row was written.
    return written.historyId != 0;
}

bool FcheckStandin::commandInjectRecapture(const QJsonObject& args, QJsonObject& reply, QString& error)
{
    // Read as doubles because toInt would give 0 for an id beyond the range of int. A missing id
    // also becomes 0.
    const qint64 historyId = injectRecapture(qint64(args.value(QStringLiteral("threatId")).toDouble()),
                                             quint32(args.value(QStringLiteral("taskId")).toDouble()), &error);
    reply.insert(QStringLiteral("historyId"), double(historyId));
    return historyId != 0;
}

// Writes detections for about kBurstSliceMs, then hands over to the event loop and carries on from
// the count reached. If 40 of 100 fit into the first slice, the next call starts with written 40.
// The answer travels along and is given once, at the end or at the first failure. A count of 0 or
// less succeeds at once with 0 written.
void FcheckStandin::burstInSlices(int count, int written, ControlAnswer answer)
{
    QElapsedTimer slice;
    slice.start();
    while (written < count && !slice.hasExpired(kBurstSliceMs)) {
        // One at a time, so that the clock is looked at between rows and a slow write overruns the
        // slice by one row at most.
        if (burstThreats(1) != 1) {
            // A failure ends the burst but keeps the rows already made, so the reply says how many
            // there are.
            answer(false, {{QStringLiteral("written"), written}}, m_threats->lastError());
            return;
        }
        ++written;
    }
    if (written >= count) {
        answer(true, {{QStringLiteral("written"), written}}, QString());
        return;
    }
    // A timer of 0 ms lets waiting events run first. With `this` as its context the next slice is
    // dropped if the object is destroyed in between. The lambda is mutable because the answer is
    // moved out of it.
    QTimer::singleShot(0, this, [this, count, written, answer = std::move(answer)]() mutable {
        burstInSlices(count, written, std::move(answer));
    });
}

bool FcheckStandin::commandStartForeignTask(const QJsonObject& args, QJsonObject& reply, QString& error)
{
    const std::optional<QList<QByteArray>> paths = pathListArgument(args, QStringLiteral("paths"),
                                                                    QStringLiteral("pathsBase64"), error);
    if (!paths)
        return false;
    // 0 stands for no type given; cxscanTypeFromJson never returns it, so the two cases stay
    // distinct.
    int type = 0;
    if (args.contains(QStringLiteral("type"))) {
        const std::optional<int> parsed = cxscanTypeFromJson(args.value(QStringLiteral("type")));
        if (!parsed) {
            error = QStringLiteral("type is CXSCAN_FAST, _FULL, _CUSTOM or _SCHEDULED");
            return false;
        }
        type = *parsed;
    }
    // The paths and the type have both been checked by now, so a refused command starts no task.
    reply.insert(QStringLiteral("taskId"), double(startForeignTask(*paths, type)));
    return true;
}

bool FcheckStandin::commandSetPace(const QJsonObject& args, QJsonObject&, QString&)
{
    // A missing or unusable ms sets the pace to 0, unlike the scenario key, which keeps the
    // current one.
    setScanPace(args.value(QStringLiteral("ms")).toInt());
    return true;
}

bool FcheckStandin::commandState(const QJsonObject&, QJsonObject& reply, QString&)
{
    // Comes first because the lines below use both stores without checking the pointers.
    ensureDatabases();
    reply.insert(QStringLiteral("threatsDb"), m_threats->path());
    reply.insert(QStringLiteral("quarantineDb"), m_quarantine->path());
    reply.insert(QStringLiteral("sandbox"), sandboxRoot());
    reply.insert(QStringLiteral("historyId"), double(m_threats->maxHistoryId()));
    QJsonObject tasks;
    // Keys of a JSON object are text, so the task ids are written as strings; the states appear by
    // their protobuf names.
    for (const FcheckScanTask* task : qAsConst(m_tasks))
        tasks.insert(QString::number(task->id()), QString::fromStdString(fc::ScanState_Name(task->state())));
    reply.insert(QStringLiteral("tasks"), tasks);
    // A detection reaches only these: one made before a client's
    // subscription is no news to it.
    QJsonArray subscribed;
    // Clients without a threats subscription are left out, so an empty list means that nobody
    // would hear of a detection now. A test can wait for its connection to appear here before it
    // injects one.
    for (const auto& [connection, subscriber] : m_clients) {
        if (subscriber->threats)
            subscribed.append(connection);
    }
    reply.insert(QStringLiteral("threatsSubscribers"), subscribed);
    return true;
}

} // namespace orv
