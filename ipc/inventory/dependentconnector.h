#pragma once

#include "ipc/inventory/connectionmanager.h"

// Runs against the suite's installed configuration daemon: starts nothing,
// counts as privileged only while an administrator token is held, and on the
// first connection after a first start or a major upgrade asks the daemon to
// start the web monitor and the file monitor. The mark of the first run is
// cleared once the daemon has handled both requests on that connection; a
// connection lost before leaves it for the next.
class DependentConnector : public ConnectionManager
{
    Q_OBJECT
public:
    DependentConnector(ModelInventory* inventory, QObject* parent);

    bool isPrivileged() const override;
    bool canElevatePrivileges() const override;
    bool canLowerPrivileges() const override;
    // ORV_PUBLIC_SOCKET as it is now, else the installed daemon's socket.
    QString publicSocketPath() const override;
    bool startDaemon() override;

protected:
    void onConfigdConnected() override;

private:
    // Both start requests were answered, or a configuration notification
    // came after them (the daemon handles a connection's requests in order).
    void onStartsHandled();

    ModelInventory* const m_inventory;
    // Starts sent on this connection and not yet answered.
    bool m_gatePending = false;
    bool m_corvelPending = false;
};
