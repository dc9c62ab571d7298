// The tray agent's administrator-message store as it reads the file at
// start: any bytes either give a list that writes back and reads again the
// same, or nothing at all.
#include "agent/model/adminmessagestore.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QBuffer input;
    input.setData(reinterpret_cast<const char*>(data), int(size));
    input.open(QIODevice::ReadOnly);
    QList<AdminMessageEntry> entries;
    if (!AdminMessageStore::read(&input, &entries)) {
        if (!entries.isEmpty())
            abort();
        return 0;
    }
    if (quint32(entries.size()) > AdminMessageStore::kMaxEntries)
        abort();
    QBuffer again;
    again.setData(AdminMessageStore::bytes(entries));
    again.open(QIODevice::ReadOnly);
    QList<AdminMessageEntry> reread;
    if (!AdminMessageStore::read(&again, &reread) || reread != entries)
        abort();
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).text.isNull() != reread.at(i).text.isNull())
            abort();
    }
    return 0;
}
