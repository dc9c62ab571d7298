#pragma once

#include "scan_report.pb.h"

#include <QString>
#include <QVector>

// One scanned object as the lists, cards and text reports show it: a file, an
// archive member or a boot record, built from the daemon's ScanReport. The
// polymorphic base of every result item (skipped objects, threats, quarantine
// entries); its members are fixed by the constructor and only read after, so
// items may cross threads inside shared pointers.
class GlobalItem
{
public:
    // Empty item: no name or path, virus type SE_KNOWN_VIRUS.
    GlobalItem();
    // From `report`; a non-empty `parentPath` is put in front of the report's
    // object with one "/" (members of an archive).
    GlobalItem(const ov::ScanReport& report, const QString& parentPath);
    virtual ~GlobalItem();

    GlobalItem(const GlobalItem&) = default;
    GlobalItem& operator=(const GlobalItem&) = default;

    // The part of path() after its last "/" (empty when it ends with one).
    const QString& name() const { return m_name; }
    // Full path: parent path, "/", the report's object up to its first zero
    // byte, decoded as UTF-8.
    const QString& path() const { return m_path; }
    // "Infected archive" for an archive, else the most severe virus's name,
    // else empty.
    const QString& threatName() const { return m_threatName; }
    // ov::VirusType of the most severe virus; 1 for an archive or no virus.
    int virusType() const { return m_virusType; }
    // The report carries an archive record (archive, mail or container).
    bool isArchive() const { return m_isArchive; }
    // The report's boot flag.
    bool isBoot() const { return m_isBoot; }
    // The report's viruses, in its order.
    const QVector<ov::Virus>& viruses() const { return m_viruses; }
    // The most severe of viruses() (ties keep the earlier one); call only on
    // an item with at least one virus.
    ov::Virus mostSevereVirus() const;

    // Severity of an ov::VirusType: 1000 for a known virus down to 10 for an
    // unknown one; 0 outside 1 to 8.
    static int virusPriority(int virusType);

private:
    QString m_name;
    QString m_path;
    bool m_isArchive = false;
    bool m_isBoot = false;
    QString m_threatName;
    int m_virusType = ov::SE_KNOWN_VIRUS;
    QVector<ov::Virus> m_viruses;
};

// The report's object as text: UTF-8 up to the first zero byte.
QString scanReportObjectText(const ov::ScanReport& report);
