#pragma once

// A real threat database, written by the file-check stand-in's own writer,
// for the reader, model and benchmark tests.

#include "ipc/frame.h"
#include "standin/fcheck/threatdatabase.h"

#include "tests/support/scanreportbuilder.h"
#include "tests/support/tempdir.h"

#include "fcheck_client_ipc.pb.h"

#include <QSignalSpy>
#include <QTest>

namespace orvtest {

class ThreatFixture
{
public:
    struct Ids
    {
        qint64 threatId = 0;
        qint64 historyId = 0;
    };

    ThreatFixture()
    {
        QString error;
        if (!m_db.open(m_dir.filePath(QStringLiteral("threats.db")), &error))
            qFatal("threat fixture: %s", qPrintable(error));
    }

    QString path() const { return m_db.path(); }
    orv::ThreatDatabase& db() { return m_db; }
    qint64 maxHistoryId() const { return m_db.maxHistoryId(); }

    // A new threat, detected by scan task `taskId` (0: none, the file
    // monitor's way) from `origin`.
    Ids detect(const ov::ScanReport& report, quint32 taskId = 1, int origin = 200, const QString& owner = "alice")
    {
        orv::HistoryRow row;
        row.moment = ++m_clock;
        row.origin = origin;
        if (taskId)
            row.taskId = taskId;
        row.report = report;
        const orv::ThreatDatabase::Written written = m_db.addThreat(owner, row);
        return {written.threatId, written.historyId};
    }
    Ids detect(const std::string& object, ov::VirusType type = ov::SE_KNOWN_VIRUS, quint32 taskId = 1,
               int origin = 200)
    {
        return detect(Report(object).virus(type, "Test." + object), taskId, origin);
    }

    // One more event of a known threat; its history id.
    qint64 event(qint64 threatId, orv::ThreatEvent event, bool neutralized, int errorCode = 0,
                 const QString& what = QString(), quint32 taskId = 0)
    {
        const orv::ThreatDatabase::Threat* threat = m_db.threat(threatId);
        orv::HistoryRow row;
        row.threatId = threatId;
        row.moment = ++m_clock;
        row.origin = 200;
        if (taskId)
            row.taskId = taskId;
        row.event = event;
        row.report = threat ? threat->detectionReport : ov::ScanReport();
        row.neutralized = neutralized;
        row.errorCode = errorCode;
        row.errorWhat = what;
        return m_db.addHistory(row);
    }
    // A new detection row of a known threat (a later detection of the same
    // object), with its own report.
    qint64 redetect(qint64 threatId, const ov::ScanReport& report, quint32 taskId = 2)
    {
        orv::HistoryRow row;
        row.threatId = threatId;
        row.moment = ++m_clock;
        row.origin = 200;
        row.taskId = taskId;
        row.event = orv::ThreatEvent::Detected;
        row.report = report;
        return m_db.addHistory(row);
    }

    // Everything written between begin() and end() goes in one transaction:
    // fast for big fixtures.
    void begin() { QVERIFY(m_db.holdExclusive(0)); }
    void end()
    {
        if (!m_db.isHolding())
            return;
        QSignalSpy ended(&m_db, &orv::ThreatDatabase::holdEnded);
        QVERIFY(ended.wait(60000));
    }

private:
    TempDir m_dir;
    orv::ThreatDatabase m_db;
    qint64 m_clock = 1700000000;
};

// The file-check daemon's notifications of these history rows, framed as on
// the wire, one after the other; empty if one could not be encoded.
inline QByteArray threatNotificationFrames(const QList<qint64>& historyIds)
{
    QByteArray frames;
    for (qint64 id : historyIds) {
        fc::ServerMessage message;
        message.set_tag(fc::ServerMessage::THREATS_NOTIFICATION);
        message.set_history_id(id);
        QByteArray frame;
        if (!orv::encodeFrame(message, frame))
            return QByteArray();
        frames += frame;
    }
    return frames;
}

} // namespace orvtest
