#pragma once

#include "ipc/configdipclink.h"

class Inventory;

// Hands the configuration daemon's answers that the agent follows straight to
// the inventory's models and to the connection manager; everything else is
// the delegate's empty default. Owned by the configuration-daemon link; the
// inventory outlives it.
class AgentConfigdResponseHandler : public ConfigdIPCLink::delegate
{
public:
    explicit AgentConfigdResponseHandler(Inventory* inventory);

    void onConfigNotification(const ov::AppConfig& config, quint32 revision) override;
    void onFileCheckResponse(const ov::Configd2PublicMessage& message) override;
    void onCxAgentResponse(const ov::Configd2PublicMessage& message) override;
    void onAppInfoNotification(const google::protobuf::RepeatedPtrField<ov::AppInfo>& infos) override;
    void onUpdateNotification(const ov::UpdateInfo& info) override;
    void onStartUpdateError(ov::ErrorCode code) override;
    void onStartUpdateAttempt(quint32 attemptId) override;
    void onStartCorvelResponse(ov::ErrorCode code) override;
    void onStopCorvelResponse(ov::ErrorCode code) override;
    void onStartGateResponse(ov::ErrorCode code) override;
    void onStopGateResponse(ov::ErrorCode code) override;
    void onIncidentsNotification(const google::protobuf::RepeatedPtrField<ov::NetIncident>& incidents) override;

private:
    Inventory* const m_inventory;
};
