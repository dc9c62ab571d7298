/*
 * Forwards two of the link's delegate callbacks to models looked up in the inventory at each call;
 * the inventory is not owned and must outlive the handler's use.
 */
#include "auth/authconfigdresponsehandler.h"

#include "auth/authcxmodel.h"
#include "auth/authinventory.h"
#include "components/appconfigmodel.h"

AuthConfigdResponseHandler::AuthConfigdResponseHandler(AuthInventory* inventory)
    : m_inventory(inventory)
{
}

void AuthConfigdResponseHandler::onConfigNotification(const ov::AppConfig& config, quint32 revision)
{
    m_inventory->appConfigModel()->onConfigReceived(config, revision);
}

void AuthConfigdResponseHandler::onConnectToCxResponse(ov::ErrorCode code)
{
    m_inventory->cxModel()->onConnected(code);
}
