/*
 * Sends a JSON command over a fresh connection and reads one line back; also tells running
 * processes from ended ones.
 */
#include "tests/support/standincontrol.h"

#include "tests/support/subprocess.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QLocalSocket>

namespace orvtest {

QJsonObject standinControl(const QString& path, const QJsonObject& command, int timeoutMs)
{
    // Connecting and waiting for the reply share this one budget.
    QDeadlineTimer deadline(scaledMs(timeoutMs));
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return {};
    socket.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    // The reply may arrive in pieces.
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return {};
    }
    return QJsonDocument::fromJson(socket.readLine()).object();
}

bool processAlive(qint64 pid)
{
    // 0 means no such process.
    const char state = processState(pid);
    return state != 0 && state != 'Z';
}

} // namespace orvtest
