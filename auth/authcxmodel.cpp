/*
 * Logs the daemon's answer to a connect request as a number and passes it on as a signal.
 */
#include "auth/authcxmodel.h"

#include "core/logging.h"

AuthCXModel::AuthCXModel(QObject* parent)
    : QObject(parent)
{
}

void AuthCXModel::disconnectFromCx()
{
    emit disconnectFromCXRequest();
}

void AuthCXModel::onConnected(ov::ErrorCode err)
{
    qCDebug(lcCx) << "Connect to CX response:" << int(err);
    emit connected(err);
}
