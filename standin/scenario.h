#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

namespace google {
namespace protobuf {
class EnumDescriptor;
class Message;
} // namespace protobuf
} // namespace google

namespace orv {

// A scenario: one JSON object with a section per stand-in service, named
// after the service ("configd", "fcheck", "cxagent"). Each service reads only
// its own section, from a table of ScenarioKey entries; the keys every
// service understands are the table of StandinService.
//
//   { "configd": { "installed": ["LinuxCorvel", "GateD"], ... },
//     "fcheck":  { ... } }
//
// Relative file names inside a scenario are taken from the scenario file's
// directory.
class Scenario
{
public:
    Scenario() = default;

    bool loadFile(const QString& path, QString* error);
    bool loadJson(const QByteArray& json, const QString& baseDir, QString* error);

    bool isEmpty() const { return m_root.isEmpty(); }
    QJsonObject root() const { return m_root; }
    QJsonObject section(const QString& service) const { return m_root.value(service).toObject(); }
    bool hasSection(const QString& service) const { return m_root.contains(service); }

    // `path` made absolute against the scenario's directory.
    QString resolve(const QString& path) const;

private:
    QJsonObject m_root;
    QString m_baseDir;
};

// One key of a scenario section, applied by a member function of `Target`.
// Each service keeps its keys in one table of these: the keys it accepts, the
// order in which they apply and the help that lists them (orvane-standin
// --help) all come from it.
template <typename Target>
struct ScenarioKey
{
    const char* key;
    const char* help;
    // Null for a key that another part reads (the host reads "listen").
    bool (Target::*apply)(const QJsonValue& value, const Scenario& scenario, QString* error);
};

template <typename Target, std::size_t N>
QStringList scenarioKeyNames(const ScenarioKey<Target> (&table)[N])
{
    QStringList names;
    for (const ScenarioKey<Target>& entry : table)
        names.append(QLatin1String(entry.key));
    return names;
}

// "key: help", one line per key.
template <typename Target, std::size_t N>
QStringList scenarioKeyHelp(const ScenarioKey<Target> (&table)[N])
{
    QStringList lines;
    for (const ScenarioKey<Target>& entry : table)
        lines.append(QStringLiteral("%1: %2").arg(QLatin1String(entry.key), QString::fromUtf8(entry.help)));
    return lines;
}

// Applies to `target` each key of `table` that `section` holds, in the
// table's order; stops at the first that fails.
template <typename Target, std::size_t N>
bool applyScenarioKeys(Target* target, const ScenarioKey<Target> (&table)[N], const QJsonObject& section,
                       const Scenario& scenario, QString* error)
{
    for (const ScenarioKey<Target>& entry : table) {
        const auto found = section.constFind(QLatin1String(entry.key));
        if (entry.apply && found != section.constEnd() && !(target->*entry.apply)(found.value(), scenario, error))
            return false;
    }
    return true;
}

// Reports the first key of `section` that is not in `known` (a misspelt key
// would otherwise be ignored silently).
bool onlyKnownKeys(const QJsonObject& section, const QStringList& known, QString* error);

// The content of a file of at most `maxSize` bytes (a scenario, a
// configuration): false, with the reason, when it cannot be read or is larger.
bool readSmallFile(const QString& path, qint64 maxSize, QByteArray* content, QString* error);

// A value of the enumeration `type` from JSON: its number, its name
// ("APP_LINUX_CORVEL") or its text ("LinuxCorvel"), names and texts regardless
// of case. Nothing when the enumeration has no such value.
std::optional<int> enumFromJson(const QJsonValue& value, const google::protobuf::EnumDescriptor* type);

// A message from JSON: a string holds its protobuf text form, an object
// {"file": "name.txtpb"} names a file that holds it. With `partial`, missing
// required fields are accepted (to script broken frames).
bool messageFromJson(const QJsonValue& value, const Scenario* scenario, google::protobuf::Message* message,
                     QString* error, bool partial = false);

// A message from its protobuf text form; the same rules as above.
bool messageFromText(const QString& text, google::protobuf::Message* message, QString* error,
                     bool partial = false);

} // namespace orv
