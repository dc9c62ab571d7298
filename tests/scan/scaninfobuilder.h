/*
 * Builds scan messages and threats for tests that have no daemon to send them. Info fills one
 * ScanInfo through chained setters that return the same object, and get() or the implicit
 * conversion hands it to a model. confirmedThreat() makes the threat list's answer to a report
 * made with threat(), so a test has to give both the same threat id.
 */
#pragma once

#include "threats/threatitem.h"

#include "tests/support/scanreportbuilder.h"

#include "fcheck_client_ipc.pb.h"

#include <QDateTime>

#include <string>

namespace orvtest {

// One scan information record of the file-check daemon in one expression:
//   Info(7, fc::SCAN_STATE_RUNNING).progress(3, 10, true).threat(42, Report("a"))
class Info
{
public:
    Info(quint32 taskId, fc::ScanState state)
    {
        m_info.set_task_id(taskId);
        m_info.set_state(state);
    }

    Info& progress(quint64 scanned, quint64 toScan, bool traverseDone, const std::string& now = std::string())
    {
        fc::ScanProgress* p = m_info.mutable_progress();
        p->set_files_scanned(scanned);
        p->set_files_to_scan(toScan);
        p->set_traverse_done(traverseDone);
        // Empty leaves the field absent, not present and empty, so a message without a current
        // object can be built too.
        if (!now.empty())
            p->set_scanning_now(now);
        return *this;
    }
    Info& details(const std::string& comment, quint32 uid, quint64 enqueueTime = 1000)
    {
        fc::ScanDetails* d = m_info.mutable_details();
        d->set_origin(ov::APP_LINUX_GUI);
        d->set_origin_pid(1);
        d->set_origin_uid(uid);
        d->set_enqueue_time(enqueueTime);
        if (!comment.empty())
            d->set_comment(comment);
        return *this;
    }
    Info& result(ov::ErrorCode status, quint64 stopTime = 2000)
    {
        m_info.mutable_result()->set_final_status(status);
        m_info.mutable_result()->set_stop_time(stopTime);
        return *this;
    }
    Info& skipped(const ov::ScanReport& report)
    {
        *m_info.add_report()->mutable_scanreport() = report;
        return *this;
    }
    // The id is what sets a threat report apart from a skipped object; both go into the same
    // repeated field, in call order.
    Info& threat(qint64 threatId, const ov::ScanReport& report)
    {
        fc::ScanInfoReport* r = m_info.add_report();
        *r->mutable_scanreport() = report;
        r->set_threat_id(threatId);
        return *this;
    }

    const fc::ScanInfo& get() const { return m_info; }
    // Refers to the member, so a temporary Info serves within one full expression; to keep the
    // message longer, copy it.
    operator const fc::ScanInfo&() const { return m_info; }

private:
    fc::ScanInfo m_info;
};

// A threat as the threat list confirms it: detected by task `taskId` in
// `path`, its latest event `latest` with `ec`.
inline ThreatPtr confirmedThreat(qint64 threatId, quint32 taskId, const std::string& path,
                                 ThreatEventType latest = ThreatDetected, ov::ErrorCode ec = ov::EC_OK,
                                 ov::VirusType type = ov::SE_KNOWN_VIRUS)
{
    ThreatHistoryRecord detection;
    // Ten ids a threat keep the rows apart: threat 100 gets 1000 for its detection and 1001 for a
    // later event.
    detection.setHistoryId(threatId * 10);
    detection.setMoment(QDateTime::currentDateTime());
    detection.setOrigin(ov::APP_LINUX_GUI);
    detection.setTaskId(taskId);
    detection.setEvent(ThreatDetected);
    detection.setScanReport(Report(path).virus(type, "Orv.Test"));
    detection.setNeutralized(false);
    ThreatHistoryRecord last = detection;
    if (latest != ThreatDetected) {
        last.setHistoryId(threatId * 10 + 1);
        last.setEvent(latest);
        last.setErrorCode(ec);
        // An action that failed leaves the threat open: ThreatQuarantined with EC_IO_ERROR is a
        // confirmed threat that is not neutralised.
        last.setNeutralized(ec == ov::EC_OK);
    }
    return ThreatPtr::create(threatId, QStringLiteral("owner"), detection, last);
}

} // namespace orvtest
