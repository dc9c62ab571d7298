#include "scan/skippeditem.h"

SkippedItem::SkippedItem(const ov::ScanReport& report, const QString& parentPath)
    : GlobalItem(report, parentPath)
{
    if (report.has_error()) {
        m_errorCode = report.error();
        m_hasError = true;
    }
}

SkippedItem::SkippedItem(const ov::ScanReport& report)
    : SkippedItem(report, QString())
{
    for (const ov::ScanReport& member : report.item())
        addChild(member, path());
}

SkippedItem::~SkippedItem() = default;

void SkippedItem::addChild(const ov::ScanReport& report, const QString& parentPath)
{
    m_children.push_back(std::make_unique<SkippedItem>(report, parentPath));
    SkippedItem* node = m_children.back().get();
    if (node->isArchive()) {
        // An archive keeps its members, named relative to it.
        for (const ov::ScanReport& member : report.item())
            node->addChild(member, node->name());
    } else {
        // Anything else is no container of its own: its contents become our
        // children, beside it.
        const QString nodePath = node->path();
        for (const ov::ScanReport& member : report.item())
            addChild(member, nodePath);
    }
    if (!m_hasError && node->m_hasError) {
        m_errorCode = node->m_errorCode;
        m_hasError = true;
    }
}
