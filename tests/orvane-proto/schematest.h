#pragma once

// Small helpers of the schema suites: byte sequences written as hex, readable
// comparisons of std::string, messages made by full name.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <QByteArray>
#include <QMetaType>
#include <QTest>

#include <memory>
#include <string>

Q_DECLARE_METATYPE(std::string)

namespace QTest {
template <>
inline char* toString(const std::string& text)
{
    return QTest::toPrettyCString(text.data(), int(text.size()));
}
} // namespace QTest

namespace orv::schematest {

// "0a05 4761746544" -> the bytes; blanks are for reading only.
inline std::string hex(const char* text)
{
    return QByteArray::fromHex(text).toStdString();
}

inline QByteArray toHex(const std::string& bytes)
{
    return QByteArray::fromStdString(bytes).toHex(' ');
}

// A fresh instance of a generated message; null when no such type is linked in.
inline std::unique_ptr<google::protobuf::Message> newMessage(const std::string& fullName)
{
    const auto* type = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(fullName);
    if (!type)
        return nullptr;
    return std::unique_ptr<google::protobuf::Message>(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
}

} // namespace orv::schematest
