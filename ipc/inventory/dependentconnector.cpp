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
    const bool firstRun = settings->value(Settings::FirstRun, Settings::General).toBool();
    if (firstRun) {
        configdLink()->sendStartGateRequest();
        configdLink()->sendStartCorvelRequest();
    }
    // Storing the mark writes the store. Needed on a first run, and while an
    // earlier write is held back (a full disk, the file-size limit): what it
    // holds, the version among it, is written now rather than lost at exit,
    // which would start the monitors again at the next start. Otherwise the
    // file has the mark already, and rewriting and flushing it at every
    // connection would only cost the GUI thread.
    if (firstRun || !settings->isWritten())
        settings->setValue(false, Settings::FirstRun, Settings::General);
}
