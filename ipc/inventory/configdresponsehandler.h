#pragma once

#include "ipc/configdipclink.h"

#include "application.pb.h"
#include "update.pb.h"

#include <QByteArray>
#include <QObject>

class ModelInventory;

// Turns every decoded answer and notification of the configuration daemon
// into calls on the object that owns the data. The connection manager and the
// installed-components model are called directly; what belongs to the
// component models is announced by the signals below, which the inventory
// connects to those models (direct connections, so a model has taken the
// data before the link goes on with the frame).
//
// Owned by the configuration-daemon link; the inventory outlives it.
class ConfigdResponseHandler : public QObject, public ConfigdIPCLink::delegate
{
    Q_OBJECT
public:
    explicit ConfigdResponseHandler(ModelInventory* inventory);

    void onConfigNotification(const ov::AppConfig& config, quint32 revision) override;
    void onFileCheckResponse(const ov::Configd2PublicMessage& message) override;
    void onCxAgentResponse(const ov::Configd2PublicMessage& message) override;
    void onAppInfoNotification(const google::protobuf::RepeatedPtrField<ov::AppInfo>& infos) override;
    void onStatNotification(const google::protobuf::RepeatedPtrField<ov::AppStat>& stats) override;
    void onConnectToCxResponse(ov::ErrorCode code) override;
    void onSetConfigResponse(ov::Application app, ov::ErrorCode code) override;
    void onUpdateNotification(const ov::UpdateInfo& info) override;
    void onStartUpdateError(ov::ErrorCode code) override;
    void onStopUpdateError(ov::ErrorCode code) override;
    void onStopUpdateResponse() override;
    void onStartCorvelResponse(ov::ErrorCode code) override;
    void onStopCorvelResponse(ov::ErrorCode code) override;
    void onStartGateResponse(ov::ErrorCode code) override;
    void onStopGateResponse(ov::ErrorCode code) override;
    void onIncidentsNotification(const google::protobuf::RepeatedPtrField<ov::NetIncident>& incidents) override;
    void onDisconnectedFromCx() override;
    void onDisconnectFromCxError(ov::ErrorCode code) override;
    void onCertificateResponse(const ov::Configd2PublicMessage& message) override;

signals:
    // Configuration cache: a configuration notification and the answer to a
    // change request.
    void gotConfig(const ov::AppConfig& config, quint32 revision);
    void gotSetConfigResult(ov::Application app, ov::ErrorCode code);

    // Status reports, routed by component, then every entry to the status
    // cache.
    void gotCxAgentInfo(const ov::AppInfo& info);
    void gotGatedInfo(const ov::AppInfo& info);
    void gotCorvelInfo(const ov::AppInfo& info);
    void gotFirewallInfo(const ov::AppInfo& info);
    void gotAppInfo(const ov::AppInfo& info);

    // Statistics: objects checked by the web monitor (one report of the gate
    // daemon or of the mail daemon, 64-bit), and the scan speeds of the file
    // monitor and of the web monitor (files per second over the last minute,
    // -1.0 when not reported).
    void gotWebMonitorCount(quint64 count);
    void gotCorvelLoadAverage(double filesPerSecond);
    void gotGatedLoadAverage(double filesPerSecond);
    // Blocked network objects of one incidents notification.
    void gotIncidentCount(int count);

    void gotConnectToCxResult(ov::ErrorCode code);
    void gotDisconnectedFromCx();
    void gotDisconnectFromCxError(ov::ErrorCode code);

    void gotUpdateInfo(const ov::UpdateInfo& info);
    // A failed start or stop of an update; a completed stop is EC_CANCELED.
    void gotUpdateError(ov::ErrorCode code);

    void gotCorvelStartResult(ov::ErrorCode code);
    void gotCorvelStopResult(ov::ErrorCode code);
    void gotGateStartResult(ov::ErrorCode code);
    void gotGateStopResult(ov::ErrorCode code);
    void gotCertificate(const QByteArray& certificate, ov::ErrorCode code);

private:
    ModelInventory* const m_inventory;
};
