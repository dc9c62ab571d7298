// A quarantine database row's entry blob as the quarantine reader takes it:
// parsed as far as it goes into a QuarantineItem with its archive members,
// then the entry read again and an action refused, reading everything the
// list and the report read.
#include "threats/quarantineitem.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

size_t sink = 0;

void walk(const QuarantineItem& item)
{
    sink += size_t(item.path().size() + item.name().size() + item.threatName().size() + item.key().size());
    sink += size_t(item.actionColumnText().size() + item.threatText().size() + item.isolationTimeText().size()
                   + item.modificationTimeText().size() + item.state() + item.isNotThreat());
    for (const QuarantineItem* child : item.children()) {
        if (child->parent() != &item || child->key() != item.key() || child->state() != item.state())
            abort();
        walk(*child);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ov::QEntry entry;
    entry.ParsePartialFromArray(data, int(size));
    QuarantineItem item(entry);
    walk(item);
    // The first byte picks the action the daemon refuses.
    item.setAction(size ? data[0] % 6 : 1);
    item.setState(QuarantineItem::Busy);
    walk(item);
    item.onOperationFailed(size > 1 ? data[1] : 0);
    item.updateFromEntry(entry);
    walk(item);
    return sink == 1 ? 1 : 0;
}
