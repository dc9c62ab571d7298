#include "ipc/inventory/dependentconnector.h"

#include "core/settings.h"
#include "ipc/configdipclink.h"
#include "ipc/environmentoverrides.h"
#include "ipc/inventory/modelinventory.h"
#include "scan/model/scanmodelmanager.h"

DependentConnector::DependentConnector(ModelInventory* inventory, QObject* parent)
    : ConnectionManager(inventory, parent)
    , m_inventory(inventory)
{
}

bool DependentConnector::isPrivileged() const
{
    return hasPrivileges();
}

bool DependentConnector::canElevatePrivileges() const
{
    return true;
}

bool DependentConnector::canLowerPrivileges() const
{
    // A scan started with the token would lose its rights half-way.
    return !m_inventory->scanModelManager()->hasRootScans();
}

QString DependentConnector::publicSocketPath() const
{
    return envPublicSocket(readEnvironmentOverrides());
}

bool DependentConnector::startDaemon()
{
    return true;
}

void DependentConnector::onConfigdConnected()
{
    Settings* settings = m_inventory->settings();
    // Written once: every later connection (each start, each reconnection)
    // would rewrite and flush the settings file on the GUI thread.
    if (settings->value(Settings::FirstRun, Settings::General).toBool()) {
        configdLink()->sendStartGateRequest();
        configdLink()->sendStartCorvelRequest();
        settings->setValue(false, Settings::FirstRun, Settings::General);
    }
}
