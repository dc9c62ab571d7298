#pragma once

#include "core/auth.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <optional>

class AuthInventory;
class QDialog;

// One run of the authentication tool: connects to the configuration daemon
// and opens the dialog of the requested job (administrator credentials, or
// the central-protection connection). finished() ends the tool, on the first
// of: the dialog closed, the daemon lost or unreachable, nothing to do.
class AuthTask : public QObject
{
    Q_OBJECT
public:
    // How long run() waits for the daemon's socket.
    static constexpr int kConnectTimeoutMs = 2000;

    AuthTask(Auth::AuthType type, const std::optional<QString>& text, QObject* parent = nullptr);
    ~AuthTask() override;

    AuthInventory* inventory() const { return m_inventory; }
    QDialog* dialog() const { return m_dialog.data(); }

signals:
    void finished();

public slots:
    // Opens the dialog once the daemon is reachable; ends the task when
    // there is no dialog or no daemon.
    void run();

private:
    AuthInventory* m_inventory = nullptr;
    // Parentless (a window of its own); freed with the task.
    QSharedPointer<QDialog> m_dialog;
};
