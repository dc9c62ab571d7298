#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <sys/xattr.h>

namespace orvtest {

// POSIX access lists in their short text form ("user::rw-,user:65534:rw-,
// group::r--,mask::rw-,other::---", entries in the kernel's order), read and
// written as the kernel keeps them: the extended attribute's version 2, then
// per entry its tag, permissions and id, little-endian. No tool of the
// system (setfacl) is needed for them.
constexpr char kAccessList[] = "system.posix_acl_access";
constexpr char kDefaultList[] = "system.posix_acl_default";

inline const QList<QPair<quint16, QByteArray>>& aclTags()
{
    static const QList<QPair<quint16, QByteArray>> tags{{0x01, "user"},  {0x02, "user"}, {0x04, "group"},
                                                        {0x08, "group"}, {0x10, "mask"}, {0x20, "other"}};
    return tags;
}

inline QByteArray aclBytes(const QString& text)
{
    QByteArray out;
    const auto put = [&out](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            out += char((value >> (8 * i)) & 0xff);
    };
    put(2, 4);
    for (const QString& entry : text.split(',')) {
        const QStringList parts = entry.split(':');
        if (parts.size() != 3)
            return {};
        const bool named = !parts[1].isEmpty();
        quint16 tag = 0;
        for (const auto& [value, name] : aclTags())
            if (!tag && name == parts[0].toLatin1() && (named == (value == 0x02 || value == 0x08)))
                tag = value;
        quint16 perm = 0;
        for (const QChar c : parts[2])
            perm |= c == 'r' ? 4 : c == 'w' ? 2 : c == 'x' ? 1 : 0;
        put(tag, 2);
        put(perm, 2);
        put(named ? parts[1].toUInt() : 0xffffffffu, 4);
    }
    return out;
}

// The file's list `which` (its access list unless told) as text; empty when
// it has none.
inline QString accessList(const QString& path, const char* which = kAccessList)
{
    QByteArray bytes(1024, 0);
    const ssize_t size = ::lgetxattr(QFile::encodeName(path).constData(), which, bytes.data(), bytes.size());
    if (size < 4)
        return {};
    const auto get = [&bytes](int at, int size) {
        quint32 value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | quint8(bytes[at + i]);
        return value;
    };
    QStringList entries;
    for (int at = 4; at + 8 <= size; at += 8) {
        const quint32 tag = get(at, 2);
        const quint32 perm = get(at + 2, 2);
        QString entry;
        for (const auto& [value, name] : aclTags())
            if (value == tag)
                entry = QString::fromLatin1(name) + ':';
        if (tag == 0x02 || tag == 0x08)
            entry += QString::number(get(at + 4, 4));
        entry +=
            QStringLiteral(":%1%2%3").arg(perm & 4 ? 'r' : '-').arg(perm & 2 ? 'w' : '-').arg(perm & 1 ? 'x' : '-');
        entries << entry;
    }
    return entries.join(',');
}

// Sets the list `which` of `path` from its text; false with errno set when
// it could not (ENOTSUP: the file system keeps no access lists).
inline bool setList(const QString& path, const char* which, const QString& text)
{
    const QByteArray bytes = aclBytes(text);
    return ::setxattr(QFile::encodeName(path).constData(), which, bytes.constData(), size_t(bytes.size()), 0) == 0;
}

} // namespace orvtest
