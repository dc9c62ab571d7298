#pragma once

#include "standin/fcheck/sqlitestore.h"

#include "scan_report.pb.h"

#include <QByteArray>
#include <QHash>
#include <QMap>

#include <optional>

namespace orv {

// Event numbers of the history table.
enum class ThreatEvent : int {
    Detected = 1,
    Cured = 2,
    Quarantined = 3,
    Deleted = 4,
    Ignored = 5,
    Other = 6, // a renewed detection of a known threat by a scan
};

// One history row as written.
struct HistoryRow
{
    qint64 threatId = 0;
    qint64 moment = 0;            // seconds since the epoch
    int origin = 0;               // ov::Application
    std::optional<quint32> taskId; // none for file-monitor detections
    ThreatEvent event = ThreatEvent::Detected;
    ov::ScanReport report;
    bool neutralized = false;
    int errorCode = 0;
    QString errorWhat;
};

// The file-check daemon's threat database: the threats and every event of
// their history. The writer keeps what it needs of each threat in memory.
class ThreatDatabase : public SqliteStore
{
    Q_OBJECT
public:
    struct Threat
    {
        qint64 id = 0;
        QString owner;
        ov::ScanReport detectionReport; // of the newest detection
        int detectionOrigin = 0;
        bool neutralized = false;       // by the newest row that is no event 6
    };

    explicit ThreatDatabase(QObject* parent = nullptr);

    // A new threat with its detection row. Zero when the write failed.
    struct Written
    {
        qint64 threatId = 0;
        qint64 historyId = 0;
    };
    Written addThreat(const QString& owner, const HistoryRow& detection);
    // One more history row of a known threat; 0 when the write failed.
    qint64 addHistory(const HistoryRow& row);

    qint64 maxHistoryId() const { return m_maxHistoryId; }
    const Threat* threat(qint64 threatId) const;
    // The known threat, not neutralised, whose detection names this object.
    qint64 activeThreatFor(const QByteArray& object) const;
    QList<qint64> threatIds() const { return m_threats.keys(); }

protected:
    QStringList schema() const override;
    bool load() override;

private:
    qint64 insertHistory(const HistoryRow& row);
    void apply(const HistoryRow& row);

    QMap<qint64, Threat> m_threats;
    qint64 m_maxHistoryId = 0;
};

} // namespace orv
