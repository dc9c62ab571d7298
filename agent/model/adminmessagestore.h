#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

// One remembered administrator message: its time (the low 32 bits of the
// acquisition time) and its text.
struct AdminMessageEntry
{
    qint32 time = 0;
    QString text;
    bool operator==(const AdminMessageEntry& other) const { return time == other.time && text == other.text; }
};

// The format of the administrator-message store: a Qt data stream, version
// 15 (Qt 5.2) in big-endian order, of the entry count (32 bits) and then each
// entry's time (signed 32 bits) and text (the stream's string: byte length,
// 0xFFFFFFFF for a null text, then UTF-16 code units). The file is outside
// input to the agent: reading refuses a count above kMaxEntries and stops at
// the first damaged entry.
namespace AdminMessageStore {

constexpr quint32 kMaxEntries = 1000;

// False, with `entries` empty and the reason in `error`, on damage.
bool read(QIODevice* device, QList<AdminMessageEntry>* entries, QString* error = nullptr);
QByteArray bytes(const QList<AdminMessageEntry>& entries);

} // namespace AdminMessageStore
