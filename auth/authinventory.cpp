/*
 * Builds the tool's shared objects on demand: a getter creates its object at the first call, with
 * the inventory as parent, and returns the same pointer afterwards. The connection manager is the
 * exception: it stays null until init() runs.
 */
#include "auth/authinventory.h"

#include "auth/authconnectionmanager.h"
#include "auth/authcxmodel.h"
#include "components/appconfigmodel.h"
#include "core/errortranslator.h"
#include "core/settings.h"
#include "ui/thememodel.h"

AuthInventory::AuthInventory(QObject* parent)
    : QObject(parent)
{
}

void AuthInventory::init()
{
    // A second call must neither replace the connection manager nor connect clear() again.
    if (m_connectionManager)
        return;
    m_connectionManager = new AuthConnectionManager(this, this);
    themeModel();
    AppConfigModel* configs = appConfigModel();
    // Configuration from a lost daemon is dropped from the cache.
    connect(m_connectionManager, &AuthConnectionManager::configDDisconnected, configs, &AppConfigModel::clear);
}

AppConfigModel* AuthInventory::appConfigModel()
{
    if (!m_appConfigModel)
        m_appConfigModel = new AppConfigModel(this);
    return m_appConfigModel;
}

AuthCXModel* AuthInventory::cxModel()
{
    if (!m_cxModel)
        m_cxModel = new AuthCXModel(this);
    return m_cxModel;
}

ThemeModel* AuthInventory::themeModel()
{
    if (!m_themeModel)
        m_themeModel = new ThemeModel(this);
    return m_themeModel;
}

Settings* AuthInventory::settings()
{
    if (!m_settings)
        m_settings = new Settings(this);
    return m_settings;
}

ErrorTranslator* AuthInventory::errorTranslator()
{
    if (!m_errorTranslator)
        m_errorTranslator = new ErrorTranslator(this);
    return m_errorTranslator;
}
