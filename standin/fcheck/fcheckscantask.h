#pragma once

#include "standin/fcheck/accessidentity.h"
#include "standin/fcheck/testthreats.h"
#include "standin/fcheck/treewalker.h"

#include "fcheck_client_ipc.pb.h"

#include <QObject>
#include <QQueue>

class QTimer;

namespace orv {

// One scan task of the file-check stand-in: walks the included paths and
// scans every regular file for test threats on the service's thread, a slice
// at a time, so that progress can be reported while it runs. The walk runs
// ahead of the scan: `files_to_scan` grows until the walk has ended
// (`traverse_done`). States go pending → running → finishing → finished;
// the service turns each step and each scanned object into scan information.
class FcheckScanTask : public QObject
{
    Q_OBJECT
public:
    FcheckScanTask(quint32 id, const fc::ScanRequest& request, const fc::ScanDetails& details,
                   const AccessIdentity& who, QObject* parent = nullptr);

    quint32 id() const { return m_id; }
    fc::ScanState state() const { return m_state; }
    bool isFinished() const { return m_state == fc::SCAN_STATE_FINISHED; }
    const fc::ScanDetails& details() const { return m_details; }
    const fc::ScanRequest& request() const { return m_request; }
    const AccessIdentity& identity() const { return m_who; }
    fc::ScanProgress progress() const;
    // Present once finished.
    fc::ScanResult result() const;

    // Milliseconds between two scanned files (0: as fast as the files go).
    void setPace(int msPerFile);
    // Directories the walk passes over (TreeWalker::setPassOver).
    void setPassOver(TreeWalker::PassOver passOver) { m_walker.setPassOver(std::move(passOver)); }

    // Begins running on the next turn of the event loop.
    void start();
    // Stops walking and scanning; the task finishes with
    // EC_INTERRUPTED_BY_USER. Nothing happens once it is finishing.
    void interrupt();

signals:
    void stateChanged(orv::FcheckScanTask* task);
    // One scanned object: clean, infected, or not scanned (report with
    // error). The scan follows an included link and reports what it found
    // under the name as given; `linkedPath` is then the file scanned, resolved,
    // which an action on a threat in it must reach. Empty otherwise.
    void objectScanned(orv::FcheckScanTask* task, const orv::TestThreatVerdict& verdict,
                       const QByteArray& linkedPath);

private:
    void step();
    void walk(int budget);
    void scanOne(const TreeWalker::Item& item);
    void setState(fc::ScanState state);
    void finishWith(ov::ErrorCode status);

    const quint32 m_id;
    const fc::ScanRequest m_request;
    const fc::ScanDetails m_details;
    const AccessIdentity m_who;
    TreeWalker m_walker;
    QQueue<TreeWalker::Item> m_queue;
    QTimer* const m_timer;
    fc::ScanState m_state = fc::SCAN_STATE_PENDING;
    quint64 m_toScan = 0;
    quint64 m_scanned = 0;
    QByteArray m_scanningNow;
    bool m_traverseDone = false;
    ov::ErrorCode m_finalStatus = ov::EC_OK;
    quint64 m_stopTime = 0;
    int m_pace = 0;
};

} // namespace orv
