#pragma once

#include "agent/model/agentmetatypes.h"

#include "fcheck_client_ipc.pb.h"

#include <QMap>
#include <QObject>
#include <QSet>

#include <string>

// Follows the scans that the central protection server orders on this
// computer (origin APP_CXSCAN in the file-check daemon's scan information):
// one start signal per scan, of known kind when the scan's comment names it
// (CxscanComment as JSON), and one finish signal with its final status, or
// with EC_NO_FILE_CHECK for every scan still running when the file-check
// link goes. Lives on the GUI thread.
class ScanModel : public QObject
{
    Q_OBJECT

public:
    explicit ScanModel(QObject* parent = nullptr);

    // Central-server scans of known kind now running.
    int typedScanCount() const { return m_typedScans.size(); }
    // Central-server scans of unknown kind now running.
    int untypedScanCount() const { return m_untypedScans.size(); }

    // The kind a scan's comment names: the JSON form of CxscanComment, its
    // type by name or number. Anything else (not JSON, no or an unknown
    // type, an unknown member) is an express scan.
    static ov::CxscanType kindOfComment(const std::string& comment);

public slots:
    // One scan information notification of the file-check daemon.
    void onScanInfoNotification(const fc::ScanInfo& scanInfo);
    // The file-check link is lost: every tracked scan ends, known kinds
    // first in ascending task order.
    void onFcheckDisconnected();

signals:
    void cxScanStarted(ov::CxscanType type);
    void cxUnknownScanStarted();
    void cxScanFinished(ov::CxscanType type, ov::ErrorCode ec);
    void cxUnknownScanFinished(ov::ErrorCode ec);

private:
    void onStart(const fc::ScanInfo& scanInfo);
    void onFinish(const fc::ScanInfo& scanInfo);

    QMap<quint32, ov::CxscanType> m_typedScans; // ordered by task id
    QSet<quint32> m_untypedScans;
};
