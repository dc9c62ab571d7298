// A history row's scanreport blob as the threat reader takes it: into a
// ThreatHistoryRecord, then a ThreatItem with its archive members, and the
// skipped-object tree of the same report, reading everything the views read.
#include "scan/skippeditem.h"
#include "threats/threathistoryrecord.h"
#include "threats/threatitem.h"

#include <QByteArray>
#include <QVariant>

#include <cstddef>
#include <cstdint>

namespace {

size_t sink = 0;

void walk(const ThreatItem& item)
{
    sink += size_t(item.path().size() + item.name().size() + item.threatName().size() + item.virusType());
    for (int action = 0; action <= 6; ++action)
        sink += item.isActionAllowed(ov::FileAction(action));
    if (!item.viruses().isEmpty())
        sink += item.mostSevereVirus().name().size();
    for (const auto& child : item.children()) {
        if (child->parent() != &item || child->threatId() != item.threatId())
            abort();
        walk(*child);
    }
}

void walk(const SkippedItem& item)
{
    sink += size_t(item.path().size() + item.errorCode());
    for (const auto& child : item.children())
        walk(*child);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray blob(reinterpret_cast<const char*>(data), int(size));
    // The first byte picks the event and the moment's high bits, so every
    // state of the item is reached.
    const int event = size ? data[0] % 8 : 1;
    const ThreatHistoryRecord latest(QVariant(qlonglong(2)), QVariant(qlonglong(size) << 30), QVariant(200),
                                     QVariant(qlonglong(7)), QVariant(event), QVariant(blob), QVariant(event % 2),
                                     QVariant(event * 7), QVariant(QStringLiteral("what")));
    const ThreatHistoryRecord detection(QVariant(qlonglong(1)), QVariant(qlonglong(0)), QVariant(201), QVariant(),
                                        QVariant(1), QVariant(blob), QVariant(), QVariant(), QVariant());
    if (!detection.hasScanReport())
        abort();
    ThreatItem item(1, QStringLiteral("owner"), detection, latest);
    item.setOp(ov::ThreatOp(event));
    walk(item);
    sink += size_t(item.lastActionText().size() + item.originName().size());
    sink += size_t(item.objectSize());
    walk(SkippedItem(detection.scanReport()));
    return 0;
}
