/*
 * Runs one job of the tool. The constructor builds the inventory, starts the connection and picks
 * the dialog; run() waits for the socket before it opens that dialog. The dialog's end and the
 * loss of the daemon both come out as finished(), so a receiver must cope with getting it more
 * than once.
 */
#include "auth/authtask.h"

#include "auth/authconnectionmanager.h"
#include "auth/authinventory.h"
#include "auth/authwaydialog.h"
#include "auth/cxconnectdialog.h"
#include "core/logging.h"

#include <QPointer>

AuthTask::AuthTask(Auth::AuthType type, const std::optional<QString>& text, QObject* parent)
    : QObject(parent)
{
    m_inventory = new AuthInventory(this);
    m_inventory->init();
    AuthConnectionManager* connections = m_inventory->connectionManager();
    // A refused connection is reported at once; run() finds it unconnected.
    connections->connectToConfigd();

    if (type == Auth::CXAuthentification) {
        qCDebug(lcAuth) << "cxconnect started";
        connections->startStdinReader();
        m_dialog.reset(new CXConnectDialog(m_inventory));
    } else if (type == Auth::RootAthentification && text) {
        qCDebug(lcAuth) << "auth started";
        m_dialog.reset(new AuthWayDialog(m_inventory, *text));
    }

    connect(connections, &AuthConnectionManager::configDDisconnected, this, &AuthTask::finished);
    if (m_dialog)
        connect(m_dialog.data(), &QDialog::finished, this, &AuthTask::finished);
}

AuthTask::~AuthTask()
{
    // The dialog uses the inventory, a child of the task: it goes first.
    m_dialog.reset();
}

void AuthTask::run()
{
    // No dialog was made, for example for a credentials job without a prompt text.
    if (!m_dialog) {
        emit finished();
        return;
    }
    // The answer can come after the task is gone; the guarded pointer is null then.
    QPointer<AuthTask> self(this);
    m_inventory->connectionManager()->whenConnected(kConnectTimeoutMs, [self](bool connected) {
        if (!self)
            return;
        if (connected)
            self->m_dialog->open();
        else
            emit self->finished();
    });
}
