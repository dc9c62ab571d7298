/*
 * Builds a ScanningModel by feeding it the notifications a scan would bring, in order, and returns
 * it as soon as the asked state is reached. Each step builds on the one before: pending, then
 * running, finishing or finished, then confirmed threats, then the neutralisation request. Only
 * the states that involve threats go past the early returns.
 */
#pragma once

#include "scan/model/scanningmodel.h"
#include "tests/scan/scaninfobuilder.h"

namespace orvtest {

// A custom scan of task `task`, started by `uid`, in `state`, with two
// threats (ids 100, 101) where threats are part of it: 100 with an
// operation of its own, 101 without.
inline ScanningModelPtr scanModelIn(ScanningModel::ModelState state, quint32 task, uint uid)
{
    auto model = ScanningModelPtr::create(task);
    Info details(task, fc::SCAN_STATE_PENDING);
    details.details("CustomScan", uid, 1700000000);
    model->onScanInfoNotification(details);
    if (state == ScanningModel::Waiting)
        return model;
    if (state == ScanningModel::Running || state == ScanningModel::Aborted) {
        model->onScanInfoNotification(Info(task, fc::SCAN_STATE_RUNNING).progress(4, 10, true, "/home/u/now.txt"));
        if (state == ScanningModel::Aborted)
            model->abortScan(4294967295);
        return model;
    }
    // Progress stands at 10 of 10 but no result has come yet, which is what sets this state apart
    // from the finished ones below.
    if (state == ScanningModel::Summarizing) {
        model->onScanInfoNotification(Info(task, fc::SCAN_STATE_FINISHING).progress(10, 10, true));
        return model;
    }
    // These two share a frame with one skipped object and no threats; the result code alone
    // decides between them.
    if (state == ScanningModel::Completed || state == ScanningModel::Failed) {
        model->onScanInfoNotification(
            Info(task, fc::SCAN_STATE_FINISHED)
                .progress(10, 10, true)
                .skipped(Report("/home/u/locked").error(ov::SE_NO_ACCESS))
                .result(state == ScanningModel::Failed ? ov::EC_IO_ERROR : ov::EC_OK, 1700000065));
        return model;
    }
    // The finishing frame reports the threats by id first; the addThreat calls below confirm the
    // same ids, 100 and 101.
    model->onScanInfoNotification(Info(task, fc::SCAN_STATE_FINISHED)
                                      .progress(10, 10, true)
                                      .threat(100, Report("/home/u/a.exe").virus(ov::SE_KNOWN_VIRUS, "V"))
                                      .threat(101, Report("/home/u/b.exe").virus(ov::SE_ADWARE, "Ad"))
                                      .result(ov::EC_OK, 1700000065));
    model->addThreat(confirmedThreat(100, task, "/home/u/a.exe"));
    model->addThreat(confirmedThreat(101, task, "/home/u/b.exe", ThreatDetected, ov::EC_OK, ov::SE_ADWARE));
    model->threats().at(0)->setOp(ov::THREAT_OP_QUARANTINE);
    model->threats().at(1)->setOp(ov::THREAT_OP_REPORT);
    if (state == ScanningModel::FinishedWithThreats)
        return model;
    // Reached by the states not returned above. For NeutralizationFailed, threat 100 then gets a
    // successful result and 101 gets none here; for any other state both stay without one.
    model->onNeutralizeScanRequest(ov::THREAT_OP_REPORT);
    if (state == ScanningModel::NeutralizationFailed)
        model->addNeutralizedThreat(100, ov::EC_OK);
    return model;
}

} // namespace orvtest
