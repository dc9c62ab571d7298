#pragma once

#include "scan/globalitem.h"

#include <memory>
#include <vector>

// An object that a scan could not check (a scan error instead of a verdict),
// as a tree: a skipped archive keeps the skipped objects inside it as its
// children; the contents of a member that is no archive are listed beside it.
// A node without an error of its own takes the first error passed up from
// below. Built once from a report and not changed after.
class SkippedItem : public GlobalItem
{
public:
    // The whole tree of one top-level report: the report's direct members get
    // its full path as parent path, an archive's members its name.
    explicit SkippedItem(const ov::ScanReport& report);
    // One node without children: the item and the report's own error.
    SkippedItem(const ov::ScanReport& report, const QString& parentPath);
    ~SkippedItem() override;

    SkippedItem(const SkippedItem&) = delete;
    SkippedItem& operator=(const SkippedItem&) = delete;

    // ov::ScanError of this object or the first one taken from below; 0
    // while hasError() is false.
    int errorCode() const { return m_errorCode; }
    bool hasError() const { return m_hasError; }
    // The skipped objects listed under this one, in report order; owned.
    const std::vector<std::unique_ptr<SkippedItem>>& children() const { return m_children; }

private:
    void addChild(const ov::ScanReport& report, const QString& parentPath);

    int m_errorCode = 0;
    bool m_hasError = false;
    std::vector<std::unique_ptr<SkippedItem>> m_children;
};
