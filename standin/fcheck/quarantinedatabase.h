#pragma once

#include "standin/fcheck/sqlitestore.h"

#include "quarantine.pb.h"

#include <QMap>

namespace orv {

// The file-check daemon's quarantine database: one encoded `QEntry` per row of
// the table `file`. The pair of chunk and entry id is unique, which the writer
// checks before every insert.
class QuarantineDatabase : public SqliteStore
{
    Q_OBJECT
public:
    explicit QuarantineDatabase(QObject* parent = nullptr);

    // The new row's file id; 0 when the entry is incomplete, its ids are taken
    // or the write failed.
    qint64 insert(const ov::QEntry& entry);
    bool update(qint64 fileId, const ov::QEntry& entry);
    bool remove(qint64 fileId);

    const ov::QEntry* entry(qint64 fileId) const;
    QList<qint64> fileIds() const { return m_entries.keys(); }

protected:
    QStringList schema() const override;
    bool load() override;

private:
    bool write(const QString& statement, const QVariantList& values, qint64* insertedId = nullptr);

    QMap<qint64, ov::QEntry> m_entries;
};

} // namespace orv
