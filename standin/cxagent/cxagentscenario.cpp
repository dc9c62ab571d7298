#include "standin/cxagent/cxagentscenario.h"

#include "standin/cxagent/cxnotificationgenerator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <google/protobuf/util/json_util.h>

#include <set>

namespace orv {

namespace {

constexpr int kMaxGenerated = 1000000;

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
    if (!record->IsInitialized()) {
        *error = QStringLiteral("missing field %1").arg(QString::fromStdString(record->InitializationErrorString()));
        return false;
    }
    return true;
}

template <typename Record>
bool recordsFromJson(const QJsonObject& section, const QString& key, std::vector<Record>* out, QString* error)
{
    const QJsonValue list = section.value(key);
    if (list.isUndefined())
        return true;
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

bool CxAgentScenario::fromJson(const QJsonObject& section, CxAgentScenario* scenario, QString* error,
                               const QStringList& otherKeys)
{
    QString why;
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    static const QStringList known{QStringLiteral("show_notifications"), QStringLiteral("generate"),
                                   QStringLiteral("notifications"), QStringLiteral("admin_messages")};
    for (auto it = section.begin(); it != section.end(); ++it) {
        if (!known.contains(it.key()) && !otherKeys.contains(it.key()))
            return fail(QStringLiteral("unknown key \"%1\"").arg(it.key()));
    }

    CxAgentScenario result;
    const QJsonValue show = section.value(QStringLiteral("show_notifications"));
    if (!show.isUndefined()) {
        if (!show.isBool())
            return fail(QStringLiteral("\"show_notifications\" is not true or false"));
        result.showNotifications = show.toBool();
    }
    if (!recordsFromJson(section, QStringLiteral("notifications"), &result.notifications, &why)
        || !recordsFromJson(section, QStringLiteral("admin_messages"), &result.adminMessages, &why))
        return fail(why);

    const QJsonValue generate = section.value(QStringLiteral("generate"));
    if (!generate.isUndefined()) {
        const double count = generate.toDouble(-1);
        if (!generate.isDouble() || count < 0 || count > kMaxGenerated || count != int(count))
            return fail(QStringLiteral("\"generate\" is not a count from 0 to %1").arg(kMaxGenerated));
        for (cx::Notification& n : generateCxNotifications(int(count)))
            result.notifications.push_back(std::move(n));
    }

    std::set<std::string> uuids;
    for (const cx::Notification& n : result.notifications) {
        if (!uuids.insert(n.uuid()).second)
            return fail(QStringLiteral("notification uuid \"%1\" appears twice").arg(QString::fromStdString(n.uuid())));
    }
    *scenario = std::move(result);
    return true;
}

} // namespace orv
