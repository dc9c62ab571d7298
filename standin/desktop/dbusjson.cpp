/*
 * Converts D-Bus values to JSON by mutual recursion between two overloads. The QVariant overload
 * handles values Qt has already decoded and passes a QDBusArgument on to the other, which walks
 * the marshalled data and hands basic elements back as QVariants. Reading a QDBusArgument moves
 * its position forward, so elements must be read once and in order. A type that neither overload
 * knows becomes JSON null.
 */
#include "standin/desktop/dbusjson.h"

#include <QCryptographicHash>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusSignature>
#include <QDBusVariant>
#include <QJsonObject>
#include <QStringList>

namespace orv {

namespace {

QJsonObject bytesSummary(const QByteArray& bytes)
{
    return {{QStringLiteral("size"), bytes.size()},
            {QStringLiteral("sha256"),
             QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())}};
}

// A still marshalled value carries its own signature; for a decoded one the signature is looked up
// from its registered Qt type.
QString signatureOf(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QDBusArgument>())
        return value.value<QDBusArgument>().currentSignature();
    return QString::fromLatin1(QDBusMetaType::typeToSignature(value.userType()));
}

QJsonObject variantToJson(const QDBusVariant& variant)
{
    const QVariant inner = variant.variant();
    // The signature first: reading the value consumes a QDBusArgument.
    const QString type = signatureOf(inner);
    return {{QStringLiteral("type"), type}, {QStringLiteral("value"), dbusToJson(inner)}};
}

} // namespace

QJsonValue dbusToJson(const QDBusArgument& argument)
{
    switch (argument.currentType()) {
    case QDBusArgument::BasicType:
        // QtDBus counts a byte array as basic, so it arrives in the QVariant overload as a
        // QByteArray and is summarised there.
        return dbusToJson(argument.asVariant());
    case QDBusArgument::VariantType: {
        QDBusVariant variant;
        argument >> variant;
        return variantToJson(variant);
    }
    case QDBusArgument::ArrayType: {
        QJsonArray list;
        // beginArray() makes atEnd() refer to this array, and endArray() returns to the enclosing
        // level so that the next sibling can be read. Each recursive call consumes one element,
        // which is what moves the loop on. Structures and maps below follow the same pattern.
        argument.beginArray();
        while (!argument.atEnd())
            list.append(dbusToJson(argument));
        argument.endArray();
        return list;
    }
    case QDBusArgument::StructureType: {
        QJsonArray fields;
        argument.beginStructure();
        while (!argument.atEnd())
            fields.append(dbusToJson(argument));
        argument.endStructure();
        return fields;
    }
    case QDBusArgument::MapType: {
        QJsonObject map;
        argument.beginMap();
        while (!argument.atEnd()) {
            argument.beginMapEntry();
            // Key and value are read in separate statements because the order in which function
            // arguments are evaluated is unspecified, and the key comes first in the data.
            const QJsonValue key = dbusToJson(argument);
            const QJsonValue value = dbusToJson(argument);
            argument.endMapEntry();
            // JSON object keys must be strings, so an integer key 5 becomes "5".
            map.insert(key.isString() ? key.toString() : QString::number(key.toDouble()), value);
        }
        argument.endMap();
        return map;
    }
    case QDBusArgument::MapEntryType:
    case QDBusArgument::UnknownType:
        break;
    }
    return QJsonValue();
}

QJsonValue dbusToJson(const QVariant& value)
{
    // The D-Bus types get their ids at run time, so they cannot be case labels and are tested
    // before the switch.
    const int type = value.userType();
    if (type == qMetaTypeId<QDBusArgument>())
        return dbusToJson(value.value<QDBusArgument>());
    if (type == qMetaTypeId<QDBusVariant>())
        return variantToJson(value.value<QDBusVariant>());
    if (type == qMetaTypeId<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    if (type == qMetaTypeId<QDBusSignature>())
        return value.value<QDBusSignature>().signature();
    switch (type) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        // The number goes through a double, so 64-bit integers are exact up to 2^53 in magnitude.
        return value.toDouble();
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QByteArray:
        return bytesSummary(value.toByteArray());
    case QMetaType::QStringList:
        return QJsonArray::fromStringList(value.toStringList());
    case QMetaType::QVariantList:
        return dbusToJson(value.toList());
    case QMetaType::QVariantMap: {
        QJsonObject map;
        const QVariantMap source = value.toMap();
        for (auto it = source.begin(); it != source.end(); ++it)
            map.insert(it.key(), dbusToJson(it.value()));
        return map;
    }
    default:
        break;
    }
    return QJsonValue();
}

// An argument that cannot be converted still adds a null, so element i of the result is argument i
// of the call.
QJsonArray dbusToJson(const QVariantList& arguments)
{
    QJsonArray list;
    for (const QVariant& argument : arguments)
        list.append(dbusToJson(argument));
    return list;
}

} // namespace orv
