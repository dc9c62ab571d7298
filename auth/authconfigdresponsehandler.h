#pragma once

#include "auth/authconfigdipclink.h"

class AuthInventory;

// Hands the answers that concern the tool's models to them: the
// configuration notifications to the configuration cache, the connect
// answer to the central-protection result model.
class AuthConfigdResponseHandler : public AuthConfigdIPCLink::delegate
{
public:
    explicit AuthConfigdResponseHandler(AuthInventory* inventory);

    void onConfigNotification(const ov::AppConfig& config, quint32 revision) override;
    void onConnectToCxResponse(ov::ErrorCode code) override;

private:
    AuthInventory* const m_inventory;
};
