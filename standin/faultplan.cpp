/*
 * Converts scripted fault rules to and from JSON and picks the one that applies to an outgoing
 * message. fromJson accepts a rule only as an error rule or as a transport rule, not as both or
 * neither. takeError and takeTransport search the same list through take, each passing over the
 * other kind, so one message can use up a rule of each. Taking a rule counts it down in the plan,
 * so a caller that asks twice for one message spends two uses.
 */
#include "standin/faultplan.h"

#include "standin/scenario.h"

#include "error.pb.h"

#include <QJsonValue>

namespace orv {

bool FaultRule::matches(const QString& tagName, int connectionId) const
{
    // A used-up rule stays in the list with times 0 and is passed over from then on. The unlimited
    // -1 gets through here.
    if (times == 0)
        return false;
    if (connection >= 0 && connection != connectionId)
        return false;
    return tag == QLatin1String("*") || tag == tagName;
}

std::optional<FaultRule> FaultRule::fromJson(const QJsonObject& json, QString* error)
{
    static const QStringList known = {
        QStringLiteral("on"), QStringLiteral("connection"), QStringLiteral("times"),
        QStringLiteral("error"), QStringLiteral("delayMs"), QStringLiteral("drop"),
        QStringLiteral("duplicate"), QStringLiteral("close"), QStringLiteral("rawHex"),
        QStringLiteral("rawBase64"), QStringLiteral("halfFrame")};
    // A misspelt key is refused here because the reads below fall back to defaults and would hide
    // the mistake.
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!known.contains(it.key())) {
            *error = QStringLiteral("unknown fault key \"%1\"").arg(it.key());
            return std::nullopt;
        }
    }

    FaultRule rule;
    // A missing "on", or one that is not a string, becomes "*"; only an explicit empty string is
    // refused below.
    rule.tag = json.value(QStringLiteral("on")).toString(QStringLiteral("*"));
    if (rule.tag.isEmpty()) {
        *error = QStringLiteral("fault without \"on\"");
        return std::nullopt;
    }
    rule.connection = json.value(QStringLiteral("connection")).toInt(-1);
    rule.times = json.value(QStringLiteral("times")).toInt(-1);
    if (json.contains(QStringLiteral("error"))) {
        std::optional<int> code = enumFromJson(json.value(QStringLiteral("error")), ov::ErrorCode_descriptor());
        // Zero cannot be an error rule's code: isErrorRule tells the two kinds apart by error
        // being non-zero.
        if (!code || *code == 0) {
            *error = QStringLiteral("fault \"error\" is not a non-zero error code");
            return std::nullopt;
        }
        rule.error = *code;
    }
    rule.delayMs = json.value(QStringLiteral("delayMs")).toInt(0);
    rule.drop = json.value(QStringLiteral("drop")).toBool(false);
    rule.duplicate = json.value(QStringLiteral("duplicate")).toBool(false);
    rule.halfFrame = json.value(QStringLiteral("halfFrame")).toBool(false);
    const QString close = json.value(QStringLiteral("close")).toString();
    if (close == QLatin1String("after")) {
        rule.closeAfter = true;
    } else if (close == QLatin1String("instead")) {
        // "instead" has no field of its own. It is kept as drop together with closeAfter, and
        // toJson recognises the pair.
        rule.drop = true;
        rule.closeAfter = true;
    } else if (!close.isEmpty()) {
        *error = QStringLiteral("fault \"close\" must be \"after\" or \"instead\"");
        return std::nullopt;
    }
    if (json.contains(QStringLiteral("rawHex")))
        rule.raw = QByteArray::fromHex(json.value(QStringLiteral("rawHex")).toString().toLatin1());
    else if (json.contains(QStringLiteral("rawBase64")))
        rule.raw = QByteArray::fromBase64(json.value(QStringLiteral("rawBase64")).toString().toLatin1());

    if (rule.delayMs < 0) {
        *error = QStringLiteral("fault \"delayMs\" is negative");
        return std::nullopt;
    }
    const bool transport = rule.delayMs > 0 || rule.drop || rule.duplicate || rule.closeAfter
                           || rule.raw || rule.halfFrame;
    // Equal values mean a bad rule. Error 120 with delayMs 500 gives true and true, a mixture;
    // {"on": "*"} alone gives false and false, no effect.
    if (rule.isErrorRule() == transport) {
        *error = rule.isErrorRule() ? QStringLiteral("an error fault takes no transport fault; give two rules")
                                    : QStringLiteral("fault without an effect");
        return std::nullopt;
    }
    return rule;
}

// Leaves out fields that hold their defaults, so fromJson reads the same rule back. Raw bytes come
// out as hex even if they were given in base64.
QJsonObject FaultRule::toJson() const
{
    QJsonObject json{{QStringLiteral("on"), tag}};
    if (connection >= 0)
        json.insert(QStringLiteral("connection"), connection);
    if (times >= 0)
        json.insert(QStringLiteral("times"), times);
    if (error)
        json.insert(QStringLiteral("error"), error);
    if (delayMs)
        json.insert(QStringLiteral("delayMs"), delayMs);
    if (drop)
        json.insert(QStringLiteral("drop"), true);
    if (duplicate)
        json.insert(QStringLiteral("duplicate"), true);
    if (closeAfter)
        json.insert(QStringLiteral("close"), drop ? QStringLiteral("instead") : QStringLiteral("after"));
    if (raw)
        json.insert(QStringLiteral("rawHex"), QString::fromLatin1(raw->toHex()));
    if (halfFrame)
        json.insert(QStringLiteral("halfFrame"), true);
    return json;
}

template <typename Pick>
std::optional<FaultRule> FaultPlan::take(const QString& tagName, int connectionId, Pick pick)
{
    for (FaultRule& rule : m_rules) {
        // The kind is tested before the match, so a rule of the other kind neither hides a later
        // one nor loses a use.
        if (!pick(rule) || !rule.matches(tagName, connectionId))
            continue;
        if (rule.times > 0)
            --rule.times;
        // Returns a copy made after the countdown: a rule with times 3 comes back with times 2.
        return rule;
    }
    return std::nullopt;
}

int FaultPlan::takeError(const QString& tagName, int connectionId)
{
    const auto rule = take(tagName, connectionId, [](const FaultRule& r) { return r.isErrorRule(); });
    return rule ? rule->error : 0;
}

std::optional<FaultRule> FaultPlan::takeTransport(const QString& tagName, int connectionId)
{
    return take(tagName, connectionId, [](const FaultRule& r) { return !r.isErrorRule(); });
}

} // namespace orv
