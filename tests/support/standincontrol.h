#pragma once

#include <QJsonObject>
#include <QString>

namespace orvtest {

// One command on the control socket of a running orvane-standin (one JSON
// object per line each way); an empty object when it does not answer within
// scaledMs(timeoutMs) (subprocess.h).
QJsonObject standinControl(const QString& path, const QJsonObject& command, int timeoutMs = 10000);

// Whether the process runs (a zombie does not).
bool processAlive(qint64 pid);

} // namespace orvtest
