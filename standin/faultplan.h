#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace orv {

// One scripted fault of a stand-in service. It applies to the outgoing
// messages whose tag name equals `tag` ("*": every message), on one
// connection or on all, for `times` messages or until the plan is cleared.
//
// A rule is either an error rule (`error` set: the service answers with that
// ErrorCode instead of its normal answer; only answers that can carry an
// error consult it) or a transport rule (everything else: what happens to the
// frame on its way out).
struct FaultRule
{
    QString tag = QStringLiteral("*");
    int connection = -1; // connection id; -1: every connection
    int times = -1;      // messages it still affects; -1: until cleared

    int error = 0;

    int delayMs = 0;          // held back this long; later messages queue behind it
    bool drop = false;        // not sent at all
    bool duplicate = false;   // sent twice
    bool closeAfter = false;  // the connection is closed once it is written
    std::optional<QByteArray> raw; // these bytes are written instead of the frame
    bool halfFrame = false;   // the first half of the frame, then the connection closes

    bool isErrorRule() const { return error != 0; }
    bool matches(const QString& tagName, int connectionId) const;

    // JSON form (scenario files, control commands):
    // {"on": "GET_FCHECK_RESPONSE", "connection": 2, "times": 3, "error": 120}
    // {"on": "*", "delayMs": 500, "drop": true, "duplicate": true,
    //  "close": "after", "rawHex": "ffffffff", "rawBase64": "...", "halfFrame": true}
    // An error may be given by number or by name ("EC_NO_FILE_CHECK").
    static std::optional<FaultRule> fromJson(const QJsonObject& json, QString* error);
    QJsonObject toJson() const;
};

// The scripted faults of one service. Rules are consulted in the order in
// which they were added; the first that matches is used and counts down.
class FaultPlan
{
public:
    void add(const FaultRule& rule) { m_rules.append(rule); }
    void clear() { m_rules.clear(); }
    QList<FaultRule> rules() const { return m_rules; }

    // The error to answer with instead of the answer `tagName` on
    // `connectionId`; 0 when no error rule applies.
    int takeError(const QString& tagName, int connectionId);

    // The transport rule for the next message `tagName` on `connectionId`.
    std::optional<FaultRule> takeTransport(const QString& tagName, int connectionId);

private:
    template <typename Pick>
    std::optional<FaultRule> take(const QString& tagName, int connectionId, Pick pick);

    QList<FaultRule> m_rules;
};

} // namespace orv
