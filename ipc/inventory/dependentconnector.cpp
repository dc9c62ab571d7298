#include "ipc/inventory/dependentconnector.h"

#include "core/settings.h"
#include "ipc/configdipclink.h"
#include "ipc/environmentoverrides.h"
#include "ipc/inventory/configdresponsehandler.h"
#include "ipc/inventory/modelinventory.h"
#include "scan/model/scanmodelmanager.h"

DependentConnector::DependentConnector(ModelInventory* inventory, QObject* parent)
    : ConnectionManager(inventory, parent)
    , m_inventory(inventory)
{
    // Either answer counts, success or error: the daemon has handled the
    // request. The first of each tag on the connection is the first run's,
    // which went out before anything else.
    connect(responseHandler(), &ConfigdResponseHandler::gotGateStartResult, this, [this] {
        if (!m_gatePending)
            return;
        m_gatePending = false;
        if (!m_corvelPending)
            onStartsHandled();
    });
    connect(responseHandler(), &ConfigdResponseHandler::gotCorvelStartResult, this, [this] {
        if (!m_corvelPending)
            return;
        m_corvelPending = false;
        if (!m_gatePending)
            onStartsHandled();
    });
    connect(configdLink(), &ConfigdIPCLink::configReceived, this, [this] {
        if (m_gatePending || m_corvelPending)
            onStartsHandled();
    });
    // Requests that a lost connection took with it were never handled: the
    // mark stays for the next connection.
    connect(this, &ConnectionManager::configDDisconnected, this, [this] {
        m_gatePending = false;
        m_corvelPending = false;
    });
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
    m_gatePending = m_corvelPending = settings->value(Settings::FirstRun, Settings::General).toBool();
    if (m_gatePending) {
        configdLink()->sendStartGateRequest();
        configdLink()->sendStartCorvelRequest();
    } else if (!settings->isWritten()) {
        // An earlier write is held back (a full disk, no right to the
        // file): what it holds, the version among it, is tried now rather
        // than only at the next retry.
        settings->sync();
    }
}

void DependentConnector::onStartsHandled()
{
    m_gatePending = false;
    m_corvelPending = false;
    m_inventory->settings()->setValue(false, Settings::FirstRun, Settings::General);
}
