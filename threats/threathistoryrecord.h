#pragma once

#include "core/threateventtype.h"

#include "action.pb.h"
#include "application.pb.h"
#include "error.pb.h"
#include "scan_report.pb.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// One event in the life of a detected threat: a row of the threat database's
// history table, or an event the program makes up in the same shape (a threat
// reported by a running scan, a neutralising request the daemon refused).
// Every member is optional: while its flag is clear it reads as its default
// and users treat it as missing.
class ThreatHistoryRecord
{
public:
    // Every member at its default, every flag clear.
    ThreatHistoryRecord() = default;
    // From the nine history columns in the order history_id, moment, origin,
    // task_id, event, scanreport, neutralized, error_code, error_what. A NULL
    // or unconvertible value leaves its member unset. `moment` keeps the low
    // 32 bits of its seconds; the blob is parsed as far as it goes.
    ThreatHistoryRecord(const QVariant& historyId, const QVariant& moment, const QVariant& origin,
                        const QVariant& taskId, const QVariant& event, const QVariant& scanReport,
                        const QVariant& neutralized, const QVariant& errorCode, const QVariant& errorWhat);

    // Id of the history row; the daemon numbers rows in ascending order. 0.
    qint64 historyId() const { return m_historyId.value; }
    bool hasHistoryId() const { return m_historyId.present; }
    // When it happened, local time. Null.
    QDateTime moment() const;
    bool hasMoment() const { return m_moment.present; }
    // ov::Application that produced the event (200 a scan of this program,
    // 201 the file monitor). 200.
    int origin() const { return m_origin.value; }
    bool hasOrigin() const { return m_origin.present; }
    // File-check scan task of the event. 0.
    quint32 taskId() const { return m_taskId.value; }
    bool hasTaskId() const { return m_taskId.present; }
    // ThreatEventType. 6 (other).
    int event() const { return m_event.value; }
    bool hasEvent() const { return m_event.present; }
    // The object's report at that event. Empty.
    const ov::ScanReport& scanReport() const { return m_scanReport.value; }
    bool hasScanReport() const { return m_scanReport.present; }
    // The threat counts as neutralised after this event. false.
    bool neutralized() const { return m_neutralized.value; }
    bool hasNeutralized() const { return m_neutralized.present; }
    // ov::ErrorCode of the event's action. 0.
    int errorCode() const { return m_errorCode.value; }
    bool hasErrorCode() const { return m_errorCode.present; }
    // Text of that result. Empty.
    const QString& errorWhat() const { return m_errorWhat.value; }
    bool hasErrorWhat() const { return m_errorWhat.present; }

    // Each setter stores the value and sets its flag.
    void setHistoryId(qint64 id) { m_historyId.set(id); }
    void setMoment(const QDateTime& moment);
    void setOrigin(ov::Application origin) { m_origin.set(origin); }
    void setTaskId(quint32 taskId) { m_taskId.set(taskId); }
    void setEvent(ThreatEventType event) { m_event.set(event); }
    void setScanReport(const ov::ScanReport& report) { m_scanReport.set(report); }
    void setNeutralized(bool neutralized) { m_neutralized.set(neutralized); }
    void setErrorCode(ov::ErrorCode code) { m_errorCode.set(code); }
    void setErrorWhat(const QString& what) { m_errorWhat.set(what); }
    // The event that a requested action stands for: Cure → cured, Quarantine
    // → quarantined, Delete → deleted, Report → detected, anything else →
    // ignored.
    void setEventFromAction(ov::FileAction action);

    static ThreatEventType eventOfAction(ov::FileAction action);

private:
    template <typename T>
    struct Optional
    {
        T value;
        bool present = false;
        void set(const T& v)
        {
            value = v;
            present = true;
        }
    };

    Optional<qint64> m_historyId{0};
    // Milliseconds since the epoch, made a local date-time when asked for:
    // the local conversion is far dearer than anything else in a row, and
    // the list reads tens of thousands of records that nobody looks at.
    Optional<qint64> m_moment{0};
    bool m_momentValid = false;
    Optional<int> m_origin{ov::APP_LINUX_GUI};
    Optional<quint32> m_taskId{0};
    Optional<int> m_event{ThreatOtherEvent};
    Optional<ov::ScanReport> m_scanReport{};
    Optional<bool> m_neutralized{false};
    Optional<int> m_errorCode{0};
    Optional<QString> m_errorWhat{};
};
