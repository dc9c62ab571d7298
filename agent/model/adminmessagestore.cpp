#include "agent/model/adminmessagestore.h"

#include <QDataStream>

namespace {

// Qt 5.2's stream format, whatever Qt writes and reads it.
constexpr int kStreamVersion = QDataStream::Qt_5_2;
static_assert(kStreamVersion == 15, "the store is a data stream of version 15");

} // namespace

bool AdminMessageStore::read(QIODevice* device, QList<AdminMessageEntry>* entries, QString* error)
{
    entries->clear();
    QDataStream in(device);
    in.setVersion(kStreamVersion);
    in.setByteOrder(QDataStream::BigEndian);
    const auto failed = [&](const QString& why) {
        entries->clear();
        if (error)
            *error = why;
        return false;
    };
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok)
        return failed(QStringLiteral("no entry count"));
    // Checked before anything is reserved or read: a damaged count must not
    // make the agent allocate or loop on its word.
    if (count > kMaxEntries)
        return failed(QStringLiteral("%1 entries claimed, at most %2 kept").arg(count).arg(kMaxEntries));
    for (quint32 i = 0; i < count; ++i) {
        AdminMessageEntry entry;
        in >> entry.time >> entry.text;
        if (in.status() != QDataStream::Ok)
            return failed(QStringLiteral("entry %1 of %2 is damaged").arg(i + 1).arg(count));
        entries->append(entry);
    }
    return true;
}

QByteArray AdminMessageStore::bytes(const QList<AdminMessageEntry>& entries)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out.setByteOrder(QDataStream::BigEndian);
    out << quint32(entries.size());
    for (const AdminMessageEntry& entry : entries)
        out << entry.time << entry.text;
    return bytes;
}
