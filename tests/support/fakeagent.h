#pragma once

#include "desktop/agentnotifier.h"
#include "tests/support/subprocess.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDeadlineTimer>
#include <QMutex>
#include <QSettings>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace orvtest {

// The agent's settings interface; it reads the shared store when called,
// as the agent does, and writes down what it found.
class FakeAgent : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "orvanix.LinuxGuiAgent.Settings")
public:
    explicit FakeAgent(const QString& storePath)
        : m_storePath(storePath)
    {
    }

    std::atomic<bool> hang{false};

    QStringList seen() const
    {
        QMutexLocker lock(&m_mutex);
        return m_seen;
    }

public slots:
    void reloadSettings()
    {
        QSettings store(m_storePath, QSettings::IniFormat);
        QMutexLocker lock(&m_mutex);
        m_seen << store.value(QStringLiteral("General/PlaySound")).toString();
        // A hung agent never answers.
        if (hang)
            setDelayedReply(true);
    }

private:
    QString m_storePath;
    mutable QMutex m_mutex;
    QStringList m_seen;
};

// Runs the fake agent on a thread and a bus connection of its own, as the
// real one runs in another process.
class AgentThread
{
public:
    AgentThread(const QString& address, const QString& storePath)
        : agent(storePath)
    {
        thread.start();
        agent.moveToThread(&thread);
        QMetaObject::invokeMethod(
            &agent,
            [this, address] {
                QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("agent"));
                registered = bus.registerObject(AgentNotifier::kPath, &agent, QDBusConnection::ExportAllSlots)
                             && bus.registerService(AgentNotifier::kService);
            },
            Qt::BlockingQueuedConnection);
    }
    ~AgentThread()
    {
        QMetaObject::invokeMethod(
            &agent, [] { QDBusConnection::disconnectFromBus(QStringLiteral("agent")); },
            Qt::BlockingQueuedConnection);
        thread.quit();
        // Its loop has nothing left to do; one that does not end is a fault,
        // said at once rather than at ctest's limit.
        // (Not through Qt's messages: a suite's log capture would keep it.)
        if (!thread.wait(QDeadlineTimer(scaledMs(30000)))) {
            std::fprintf(stderr, "orvtest: the fake agent's thread did not end\n");
            std::abort();
        }
    }

    FakeAgent agent;
    QThread thread;
    bool registered = false;
};

} // namespace orvtest
