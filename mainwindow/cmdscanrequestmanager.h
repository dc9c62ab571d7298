#pragma once

#include "core/file.h"

#include "linux_gui_ipc.pb.h"

#include <QObject>
#include <QStringList>

class ConnectionManager;

// Keeps one scan request of the command line or of a later copy of the
// program until the file-check daemon can take it: ready() once the link is
// connected (at once when it already is), error() when the link is reported
// lost first. The main window makes one per request, acts on the first of
// the two signals and deletes it; there is no time-out.
//
// Here rather than in scan/: it waits on the connection manager, which is
// part of the composition root that the scan models sit below.
class CmdScanRequestManager : public QObject
{
    Q_OBJECT

public:
    CmdScanRequestManager(const GuiApplicationMessage& message, ConnectionManager* connections,
                          QObject* parent = nullptr);

    // Emits ready() before returning when the daemon is connected; else
    // waits for its next connection or loss.
    void start();

    // GuiApplicationMessage::ScanType; EXPRESS when the message has none.
    int scanType() const;
    // The paths of a USER request, decoded as UTF-8.
    QStringList paths() const;
    // The same paths as the file system's bytes, exactly as they came.
    FileList files() const;

signals:
    void ready();
    void error();

private:
    void onFileCheckStateChanged();

    const GuiApplicationMessage m_message;
    ConnectionManager* const m_connections;
};
