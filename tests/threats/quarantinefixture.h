#pragma once

// A real quarantine database, written by the file-check stand-in's own
// writer, for the reader, model, page and benchmark tests.

#include "standin/fcheck/quarantinedatabase.h"

#include "tests/support/scanreportbuilder.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace orvtest {

// A complete entry for `report`; the quarantine lies in `quarantineDir`
// (the user's own when it is under the home directory).
inline ov::QEntry quarantineEntry(const ov::ScanReport& report, const std::string& entryId,
                                  const QString& quarantineDir = QStringLiteral("/var/lib/quarantine"),
                                  quint64 isolated = 1700000000, uint uid = 0)
{
    ov::QEntry entry;
    entry.set_entry_id(entryId);
    entry.set_chunk_id("chunk-");
    entry.set_quarantine_dir(quarantineDir.toStdString());
    entry.set_restore_path(report.object());
    entry.set_creation_time(isolated);
    *entry.mutable_report() = report;
    ov::FileStat* stat = entry.mutable_stat();
    stat->set_dev(1);
    stat->set_ino(2);
    stat->set_size(4096);
    stat->set_uid(uid);
    stat->set_mtime(isolated - 3600);
    stat->set_ctime(isolated - 3600);
    return entry;
}

inline ov::QEntryOperation quarantineOperation(ov::QEntryAction action, ov::ErrorCode result)
{
    ov::QEntryOperation op;
    op.set_action(action);
    op.set_action_time(1700000100);
    op.set_result(result);
    return op;
}

class QuarantineFixture
{
public:
    QuarantineFixture()
    {
        QString error;
        if (!m_db.open(m_dir.filePath(QStringLiteral("quarantine.db")), &error))
            qFatal("quarantine fixture: %s", qPrintable(error));
    }

    QString path() const { return m_db.path(); }
    orv::QuarantineDatabase& db() { return m_db; }
    const TempDir& dir() const { return m_dir; }

    // A new entry of one infected file; its file id.
    qint64 add(const ov::ScanReport& report, const QString& quarantineDir = QStringLiteral("/var/lib/quarantine"))
    {
        const int n = ++m_entries;
        return m_db.insert(
            quarantineEntry(report, "entry-" + std::to_string(n), quarantineDir, 1700000000 + quint64(n)));
    }
    qint64 add(const std::string& object, ov::VirusType type = ov::SE_KNOWN_VIRUS)
    {
        return add(Report(object).virus(type, "Test." + object.substr(object.rfind('/') + 1)));
    }
    // The daemon performed `action` on the entry with `result`.
    bool operate(qint64 fileId, ov::QEntryAction action, ov::ErrorCode result = ov::EC_OK)
    {
        const ov::QEntry* known = m_db.entry(fileId);
        if (!known)
            return false;
        ov::QEntry entry = *known;
        *entry.add_history() = quarantineOperation(action, result);
        return m_db.update(fileId, entry);
    }

    // Everything written between begin() and end() goes in one transaction.
    void begin() { QVERIFY(m_db.holdExclusive(0)); }
    void end()
    {
        if (!m_db.isHolding())
            return;
        QSignalSpy ended(&m_db, &orv::QuarantineDatabase::holdEnded);
        QVERIFY(ended.wait(60000));
    }

private:
    TempDir m_dir;
    orv::QuarantineDatabase m_db;
    int m_entries = 0;
};

} // namespace orvtest
