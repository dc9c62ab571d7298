#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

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
// its own section; keys every service understands are listed in
// StandinService::applyScenario.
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
