/*
 * Loads a scenario from JSON and turns its values into enumeration numbers and protobuf messages.
 * loadFile() reads through readSmallFile() and passes the bytes to loadJson(), which keeps the
 * root object and the directory that resolve() later joins relative names to. messageFromJson()
 * takes inline text or reads a named file, and both ways end in messageFromText(). Error texts
 * grow on the way up, as callers put the file name in front of the reason they received.
 */
#include "standin/scenario.h"

#include "core/framework/cf_proto_enum_cast.h"
#include "orvane-proto/textform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace orv {

namespace {
// Scenarios are small hand-written files; anything larger is a mistake.
constexpr qint64 kMaxScenarioFileSize = 16 * 1024 * 1024;
} // namespace

bool readSmallFile(const QString& path, qint64 maxSize, QByteArray* content, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    // Checked before reading, so an oversized file is not loaded into memory. A file of exactly
    // maxSize bytes is accepted.
    if (file.size() > maxSize) {
        *error = QStringLiteral("%1: larger than %2 bytes").arg(path).arg(maxSize);
        return false;
    }
    *content = file.readAll();
    return true;
}

bool onlyKnownKeys(const QJsonObject& section, const QStringList& known, QString* error)
{
    // QJsonObject iterates in key order, so the key reported is the first unknown one
    // alphabetically, not the first in the file.
    for (auto it = section.begin(); it != section.end(); ++it) {
        if (!known.contains(it.key())) {
            if (error)
                *error = QStringLiteral("unknown key \"%1\"").arg(it.key());
            return false;
        }
    }
    return true;
}

bool Scenario::loadFile(const QString& path, QString* error)
{
    QByteArray json;
    if (!readSmallFile(path, kMaxScenarioFileSize, &json, error))
        return false;
    // The base directory is the one that holds the file: for "/tmp/s/a.json" it is "/tmp/s".
    if (!loadJson(json, QFileInfo(path).absolutePath(), error)) {
        *error = QStringLiteral("%1: %2").arg(path, *error);
        return false;
    }
    return true;
}

bool Scenario::loadJson(const QByteArray& json, const QString& baseDir, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("offset %1: %2").arg(parseError.offset).arg(parseError.errorString());
        return false;
    }
    // A top-level array is valid JSON too, so it passes the parser and has to be turned away here.
    if (!document.isObject()) {
        *error = QStringLiteral("a scenario is a JSON object");
        return false;
    }
    // Assigned only after both checks, so a failed load leaves the earlier content in place.
    m_root = document.object();
    m_baseDir = baseDir;
    return true;
}

QString Scenario::resolve(const QString& path) const
{
    // With no base directory a relative name is returned unchanged and so depends on the working
    // directory. With "/tmp/s", "m.txtpb" becomes "/tmp/s/m.txtpb".
    if (QDir::isAbsolutePath(path) || m_baseDir.isEmpty())
        return path;
    return QDir(m_baseDir).filePath(path);
}

std::optional<int> enumFromJson(const QJsonValue& value, const google::protobuf::EnumDescriptor* type)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // The round trip through int rejects fractions: 2.5 becomes 2, which differs from 2.5. A
        // whole number must also be declared in the enumeration.
        if (number != double(int(number)) || !type->FindValueByNumber(int(number)))
            return std::nullopt;
        return int(number);
    }
    if (!value.isString())
        return std::nullopt;
    const std::string text = value.toString().toStdString();
    // This lookup needs the exact spelling, so "app_linux_corvel" falls through to
    // cf_proto_enum_find().
    if (const auto* byName = type->FindValueByName(text))
        return byName->number();
    if (const auto* byText = cf_proto_enum_find(type, text))
        return byText->number();
    return std::nullopt;
}

bool messageFromText(const QString& text, google::protobuf::Message* message, QString* error, bool partial)
{
    std::string why;
    if (!parseTextForm(text.toStdString(), message, &why, partial)) {
        *error = QStringLiteral("%1: %2").arg(QString::fromStdString(message->GetTypeName()), QString::fromStdString(why));
        return false;
    }
    return true;
}

bool messageFromJson(const QJsonValue& value, const Scenario* scenario, google::protobuf::Message* message,
                     QString* error, bool partial)
{
    if (value.isString())
        return messageFromText(value.toString(), message, error, partial);
    // toObject() yields an empty object for numbers, arrays and null, so these end in the same
    // error as an object without "file".
    const QString file = value.toObject().value(QStringLiteral("file")).toString();
    if (file.isEmpty()) {
        *error = QStringLiteral("%1: expected its text form or {\"file\": ...}")
                     .arg(QString::fromStdString(message->GetTypeName()));
        return false;
    }
    const QString path = scenario ? scenario->resolve(file) : file;
    QByteArray text;
    if (!readSmallFile(path, kMaxScenarioFileSize, &text, error))
        return false;
    // The reason already starts with the message type, so the final text reads "path: type:
    // reason".
    if (!messageFromText(QString::fromUtf8(text), message, error, partial)) {
        *error = QStringLiteral("%1: %2").arg(path, *error);
        return false;
    }
    return true;
}

} // namespace orv
