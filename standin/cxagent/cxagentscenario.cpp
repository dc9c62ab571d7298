/*
 * Turns one JSON section of a scenario into a CxAgentScenario, driven by the table kKeys, which
 * pairs each key with its help text and a reader method. fromJson refuses unknown keys, lets the
 * readers fill a local result and then checks the uuids across all of it. The list readers share
 * recordsFromJson, which passes each entry through protobuf's JSON parser and names the failing
 * one in the error. The caller's scenario changes only when everything has succeeded.
 */
#include "standin/cxagent/cxagentscenario.h"

#include "standin/cxagent/cxnotificationgenerator.h"
#include "standin/scenario.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <google/protobuf/util/json_util.h>

#include <set>

namespace orv {

namespace {

// Also keeps the count within int, which readGenerate converts it to.
constexpr int kMaxGenerated = 1000000;

// Goes through JSON text, because protobuf's parser reads text and not Qt's JSON values.
bool recordFromJson(const QJsonValue& value, google::protobuf::Message* record, QString* error)
{
    if (!value.isObject()) {
        *error = QStringLiteral("not an object");
        return false;
    }
    const QByteArray json = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    const auto status = google::protobuf::util::JsonStringToMessage(
        google::protobuf::StringPiece(json.constData(), size_t(json.size())), record);
    if (!status.ok()) {
        // The parser's messages may start with an empty location.
        *error = QString::fromStdString(std::string(status.message())).remove(QRegularExpression(QStringLiteral("^[:\\s]+")));
        return false;
    }
    // Parsing can succeed with required fields absent, so completeness is a check of its own.
    if (!record->IsInitialized()) {
        *error = QStringLiteral("missing field %1").arg(QString::fromStdString(record->InitializationErrorString()));
        return false;
    }
    return true;
}

// Appends to `out` and stops at the first bad entry, leaving the earlier ones in place; fromJson
// discards its local result in that case. Indexes count from 0, so a fault in the third
// notification reads "notifications[2]: ...".
template <typename Record>
bool recordsFromJson(const QJsonValue& list, const QString& key, std::vector<Record>* out, QString* error)
{
    if (!list.isArray()) {
        *error = QStringLiteral("\"%1\" is not a list").arg(key);
        return false;
    }
    const QJsonArray entries = list.toArray();
    for (int i = 0; i < entries.size(); ++i) {
        Record record;
        QString why;
        if (!recordFromJson(entries.at(i), &record, &why)) {
            *error = QStringLiteral("%1[%2]: %3").arg(key).arg(i).arg(why);
            return false;
        }
        out->push_back(std::move(record));
    }
    return true;
}

} // namespace

const ScenarioKey<CxAgentScenario> CxAgentScenario::kKeys[] = {
    {"show_notifications", "true or false: whether the programs show the notifications (default true)",
     &CxAgentScenario::readShowNotifications},
    {"notifications", "[cx.Notification in the protobuf JSON mapping]", &CxAgentScenario::readNotifications},
    {"admin_messages", "[ov.Message in the protobuf JSON mapping]", &CxAgentScenario::readAdminMessages},
    // After the listed notifications.
    {"generate", "how many generated notifications to add", &CxAgentScenario::readGenerate},
    {"ties_reversed",
     "true or false: notifications that tie on every sort key come in reverse uuid order (default false)",
     &CxAgentScenario::readTiesReversed},
};

QStringList CxAgentScenario::keyHelp()
{
    return scenarioKeyHelp(kKeys);
}

// `error` may be null here, though the readers need a valid pointer and get `why` instead. Keys in
// `otherKeys` pass the unknown-key check but are not read. The readers ignore their Scenario
// argument, so an empty one will do.
bool CxAgentScenario::fromJson(const QJsonObject& section, CxAgentScenario* scenario, QString* error,
                               const QStringList& otherKeys)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    QString why;
    CxAgentScenario result;
    if (!onlyKnownKeys(section, scenarioKeyNames(kKeys) + otherKeys, &why)
        || !applyScenarioKeys(&result, kKeys, section, Scenario(), &why))
        return fail(why);
    // Runs after all keys are read, so that listed and generated notifications are checked against
    // each other too.
    std::set<std::string> uuids;
    for (const cx::Notification& n : result.notifications) {
        if (!uuids.insert(n.uuid()).second)
            return fail(QStringLiteral("notification uuid \"%1\" appears twice").arg(QString::fromStdString(n.uuid())));
    }
    *scenario = std::move(result);
    return true;
}

bool CxAgentScenario::readShowNotifications(const QJsonValue& value, const Scenario&, QString* error)
{
    // toBool() would quietly turn a number or a string into false, so the type is checked first.
    if (!value.isBool()) {
        *error = QStringLiteral("\"show_notifications\" is not true or false");
        return false;
    }
    showNotifications = value.toBool();
    return true;
}

bool CxAgentScenario::readTiesReversed(const QJsonValue& value, const Scenario&, QString* error)
{
    if (!value.isBool()) {
        *error = QStringLiteral("\"ties_reversed\" is not true or false");
        return false;
    }
    tiesReversed = value.toBool();
    return true;
}

bool CxAgentScenario::readNotifications(const QJsonValue& value, const Scenario&, QString* error)
{
    return recordsFromJson(value, QStringLiteral("notifications"), &notifications, error);
}

bool CxAgentScenario::readAdminMessages(const QJsonValue& value, const Scenario&, QString* error)
{
    return recordsFromJson(value, QStringLiteral("admin_messages"), &adminMessages, error);
}

bool CxAgentScenario::readGenerate(const QJsonValue& value, const Scenario&, QString* error)
{
    // Anything but a number becomes -1 and is refused. The range is tested before int(count), as
    // converting a double outside int's range is undefined. So 1000000 passes, 1000001 fails on
    // the range, and 2.5 fails because int(2.5) is 2.
    const double count = value.toDouble(-1);
    if (!value.isDouble() || count < 0 || count > kMaxGenerated || count != int(count)) {
        *error = QStringLiteral("\"generate\" is not a count from 0 to %1").arg(kMaxGenerated);
        return false;
    }
    for (cx::Notification& n : generateCxNotifications(int(count)))
        notifications.push_back(std::move(n));
    return true;
}

} // namespace orv
