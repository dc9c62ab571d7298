#pragma once

#include "ipc/ipclink.h"
#include "ipc/peertrust.h"

#include "action.pb.h"
#include "error.pb.h"
#include "fcheck_client_ipc.pb.h"

#include <QHash>

#include <google/protobuf/repeated_field.h>

#include <string>

class File;
class PrivilegesModel;

// Repeated fields handed on by reference into the received message, valid only
// while the signal is being emitted: receivers connect directly and copy.
using RepeatedDirEntry = google::protobuf::RepeatedPtrField<fc::DirEntry>;
using RepeatedQEntryId = google::protobuf::RepeatedPtrField<fc::QEntryId>;

// The link to the file-check daemon: scans, threat and quarantine operations,
// their subscriptions and directory listings. Five requests carry a serial
// from one process-wide counter; their answers are paired by it, and every one
// still open when the connection drops is failed with EC_LINK_DISCONNECTED.
class FcIPCLink : public IPCLink
{
    Q_OBJECT
public:
    // Whether the process at the other end may receive the administrator
    // token. Fixed by whoever builds the link; there is no way to turn it off.
    using PeerCheck = orv::PeerCheck;

    // The token goes only to a peer running as root (see setPeerCheck).
    FcIPCLink(QLocalSocket* socket, PrivilegesModel* privileges, QObject* parent);
    ~FcIPCLink() override;

    // Replaces the peer check: the autonomous connector also trusts its own
    // private daemon (orv::peerIsRootOrSelf); tests stand in for the kernel.
    void setPeerCheck(PeerCheck check);

    // Requests sent and not yet answered nor failed.
    int openRequestCount() const { return m_open.size(); }

    // The serial of the last numbered request of this process.
    static quint32 lastSerial();
    static void setLastSerialForTesting(quint32 serial);

signals:
    void threatsSubscribed(const std::string& dbpath, qlonglong historyId);
    void threatsNotification(qlonglong historyId);
    void threatsAlarm(ov::ErrorCode ec);
    // The report request of a threat that scan `taskId` found failed.
    void threatDetectOpError(uint taskId, qlonglong threatId, ov::ErrorCode ec);
    void threatsOpResponse(qlonglong threatId, ov::ErrorCode ec);
    // The daemon answered a threat operation with its operation: done. The
    // threat's history row says what became of it.
    void threatsOpDone(qlonglong threatId);
    void quarantineSubscribed(const std::string& dbpath);
    void quarantineNotification(const RepeatedQEntryId& entryIds);
    void quarantineAlarm(ov::ErrorCode ec);
    void quarantineOpResponse(qlonglong fileId, ov::ErrorCode ec);
    void startScanResponse(uint serial, uint taskId, ov::ErrorCode ec);
    void rootScanRequestSent(uint serial);
    void interruptScanResponse(uint taskId, ov::ErrorCode ec);
    void scanInfoNotification(const fc::ScanInfo& info);
    void dirEntryListReceived(uint serial, const RepeatedDirEntry& entries);
    void dirEntryListError(uint serial, ov::ErrorCode ec);

public slots:
    void sendSubscribeToScanInfo();
    void sendUnsubscribeFromScanInfo();
    void sendSubscribeToThreats();
    void sendUnsubscribeFromThreats();
    void sendSubscribeToQuarantine();
    void sendUnsubscribeFromQuarantine();
    void sendStartScanRequest(const fc::ScanRequest& request, bool userScan);
    void sendInterruptScanRequest(uint taskId);
    void sendDetectThreatOpRequest(uint taskId, qlonglong threatId, ov::ThreatOp op);
    void sendThreatOpRequest(qlonglong threatId, ov::ThreatOp op);
    // `restorePath`: the directory of a restore elsewhere, in the file
    // system's bytes.
    void sendQuarantineOpRequest(ov::QEntryAction action, qlonglong fileId,
                                 const QByteArray& restorePath = QByteArray());
    uint sendGetListRequest(const File& path);

protected:
    void onMessage(const QByteArray& body) override;

private:
    using Request = fc::ClientMessage;
    using Answer = fc::ServerMessage;

    // What an open serial stands for, and so which signal closes it.
    enum class Kind { StartScan, ListDir, ThreatOp, DetectThreatOp, QuarantineOp };
    struct Open
    {
        Kind kind;
        qlonglong id; // threat id, scan task id or quarantine file id
        // DetectThreatOp: the threat reported, so that its scan settles that
        // one report by the answer.
        qlonglong threatId = 0;
    };

    static quint32 nextSerial();
    void recordOpen(quint32 serial, Kind kind, qlonglong id, qlonglong threatId = 0);
    // Traces, attaches the token when asked and allowed, writes. Returns
    // whether the token went out with a message that was written.
    bool send(fc::ClientMessage& message, bool dump, bool withToken);
    void sendSubscription(fc::ClientMessage::ClientMessageTag tag);
    void sendThreatOp(qlonglong threatId, ov::ThreatOp op, Kind kind, qlonglong recordedId);
    bool attachToken(fc::ClientMessage& message);
    // Removes `serial` when it is open as `kind`; true when it was.
    bool takeOpen(quint32 serial, Kind kind, Open* entry = nullptr);
    void fail(quint32 serial, const Open& entry, ov::ErrorCode ec);
    void failOne(quint32 serial);
    void failAll();
    void dispatch(const fc::ServerMessage& message);
    void onThreatOpResponse(const fc::ServerMessage& message);

    PrivilegesModel* const m_privileges;
    PeerCheck m_peerCheck;
    QHash<quint32, Open> m_open;
};
