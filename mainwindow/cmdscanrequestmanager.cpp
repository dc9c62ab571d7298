/*
 * Holds a scan request back until the file-check link has an outcome, then signals that outcome
 * once and hands out the request's type and paths. Receivers must be connected before start(),
 * because ready() can come from inside that call. Otherwise both link signals lead to one slot,
 * which goes by the link's state at that moment, not by which signal woke it.
 */
#include "mainwindow/cmdscanrequestmanager.h"

#include "ipc/inventory/connectionmanager.h"

CmdScanRequestManager::CmdScanRequestManager(const GuiApplicationMessage& message, ConnectionManager* connections,
                                             QObject* parent)
    : QObject(parent)
    , m_message(message)
    , m_connections(connections)
{
}

void CmdScanRequestManager::start()
{
    if (m_connections->isFileCheckConnected()) {
        emit ready();
        return;
    }
    connect(m_connections, &ConnectionManager::fileCheckConnected, this,
            &CmdScanRequestManager::onFileCheckStateChanged);
    connect(m_connections, &ConnectionManager::fileCheckDisconnected, this,
            &CmdScanRequestManager::onFileCheckStateChanged);
}

void CmdScanRequestManager::onFileCheckStateChanged()
{
    // Once only: the main window deletes the manager later, and another
    // state change may come before it does.
    disconnect(m_connections, nullptr, this, nullptr);
    if (m_connections->isFileCheckConnected())
        emit ready();
    else
        emit error();
}

int CmdScanRequestManager::scanType() const
{
    return m_message.type();
}

QStringList CmdScanRequestManager::paths() const
{
    QStringList out;
    // Bytes that are not valid UTF-8 do not survive the decoding, so a scan has to take files()
    // instead.
    for (const std::string& path : m_message.path())
        out << QString::fromStdString(path);
    return out;
}

FileList CmdScanRequestManager::files() const
{
    FileList out;
    for (const std::string& path : m_message.path())
        out.append(File(path, false, true));
    return out;
}
