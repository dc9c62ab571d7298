/*
 * Keeps one web server configuration and signals its replacement; a change wished by the user is
 * only passed on.
 */
#include "components/linkcheckermodel.h"

#include "core/logging.h"
#include "orvane-proto/redact.h"

#include <QDebug>

LinkCheckerModel::LinkCheckerModel(QObject* parent)
    : QObject(parent)
{
}

void LinkCheckerModel::useConfig(const ov::HTTPDConfig& config)
{
    if (lcConfigBank().isDebugEnabled())
        qCDebug(lcConfigBank) << "HTTPD config:" << QString::fromStdString(orv::redactedText(config));
    // Stored before the signal, so a directly connected slot reads the new one from config().
    m_config = config;
    emit configChanged(config);
}

void LinkCheckerModel::changeConfig(const ov::HTTPDConfig& config)
{
    emit configChangedByUser(config);
}
