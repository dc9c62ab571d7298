#pragma once

#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTest>

namespace orvtest {

// The service stand-ins (orvane-standin) as a process of their own, for a
// suite that runs orvane-gui-agent as one: their sockets, control and the
// agent's runtime folder in a folder of the suite's own.
class StandinServices
{
public:
    ~StandinServices()
    {
        if (m_process.state() != QProcess::NotRunning)
            endProcess(m_process);
    }

    // Starts the program; true once its control answers, within `timeoutMs`.
    bool start(int timeoutMs)
    {
        const QString run = m_dir.filePath(QStringLiteral("run"));
        if (!QDir().mkpath(run) || !QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(programPath(QStringLiteral("orvane-standin")),
                        {"--socket", m_dir.filePath(QStringLiteral("public")), "--control",
                         m_dir.filePath(QStringLiteral("control")), "--data-dir", m_dir.filePath(QStringLiteral("lib"))});
        if (!m_process.waitForStarted(programStartMs()))
            return false;
        return QTest::qWaitFor([this] { return !control({{"cmd", "help"}}).isEmpty(); }, timeoutMs);
    }
    QJsonObject control(const QJsonObject& command) const
    {
        return standinControl(m_dir.filePath(QStringLiteral("control")), command);
    }
    QProcess& process() { return m_process; }

    // The connections subscribed to threats now. A detection made before an
    // agent's subscription is no news to it: a test waits for the agent's
    // subscription (a connection not in `before`) first.
    QSet<int> threatsSubscribers() const
    {
        QSet<int> ids;
        const QJsonArray list =
            control({{"cmd", "fcheck.state"}}).value(QStringLiteral("threatsSubscribers")).toArray();
        for (const QJsonValue& id : list)
            ids.insert(id.toInt());
        return ids;
    }
    bool waitNewThreatsSubscriber(const QSet<int>& before, int timeoutMs) const
    {
        return QTest::qWaitFor([&] { return !(threatsSubscribers() - before).isEmpty(); }, timeoutMs);
    }

    // The environment of an agent that connects to them, its log as the
    // rules say.
    QProcessEnvironment agentEnvironment(const QString& loggingRules) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), m_dir.filePath(QStringLiteral("public")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
        return env;
    }

private:
    TempDir m_dir;
    QProcess m_process;
};

} // namespace orvtest
