// The call that tells the tray agent to reload its settings, on a private
// session bus with a small agent of the test's own: the call arrives after
// the store was written, each change makes one call, and neither a missing
// nor a hung agent holds the program up.
#include "core/settings.h"
#include "desktop/agentnotifier.h"
#include "tests/support/expectnothing.h"
#include "tests/support/fakeagent.h"
#include "tests/support/privatedbus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <memory>

class tst_AgentNotifier : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reloadArrivesAfterTheStoreWasWritten();
    void noAgentReturnsAtOnce();
    void hungAgentDoesNotHoldTheProgram();

private:
    orvtest::PrivateDBus m_bus;
};

void tst_AgentNotifier::initTestCase()
{
    QVERIFY2(m_bus.useAsSessionBus(), "dbus-daemon did not start");
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    QCoreApplication::setOrganizationName(QStringLiteral("orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("orvane-gui"));
}

void tst_AgentNotifier::reloadArrivesAfterTheStoreWasWritten()
{
    Settings settings;
    orvtest::AgentThread agent(m_bus.address(), settings.fileName());
    QVERIFY(agent.registered);
    AgentNotifier notifier;

    // As the general settings page does: store, then tell the agent, which
    // finds the new value.
    settings.setValue(false, Settings::PlaySound, Settings::General);
    notifier.onSettingsChanged();
    QTRY_COMPARE(agent.agent.seen(), QStringList{"false"});
    settings.setValue(true, Settings::PlaySound, Settings::General);
    notifier.onSettingsChanged();
    QTRY_COMPARE(agent.agent.seen(), (QStringList{"false", "true"}));

    // Two changes in a row, two calls; nothing merged.
    settings.setValue(false, Settings::PlaySound, Settings::General);
    notifier.onSettingsChanged();
    notifier.onSettingsChanged();
    QTRY_COMPARE(agent.agent.seen().size(), 4);
    QCOMPARE(agent.agent.seen().mid(2), (QStringList{"false", "false"}));
    QVERIFY(orvtest::expectNothingFor(100, [&] { return agent.agent.seen().size() != 4; }));
}

void tst_AgentNotifier::noAgentReturnsAtOnce()
{
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(AgentNotifier::kService));
    AgentNotifier notifier;
    QElapsedTimer clock;
    clock.start();
    notifier.onSettingsChanged();
    notifier.onSettingsChanged();
    // A call that waited would take the reply's time-out.
    QVERIFY2(clock.elapsed() < AgentNotifier::kReplyTimeout.count() / 2, qPrintable(QString::number(clock.elapsed())));
}

void tst_AgentNotifier::hungAgentDoesNotHoldTheProgram()
{
    Settings settings;
    orvtest::AgentThread agent(m_bus.address(), settings.fileName());
    agent.agent.hang = true;
    AgentNotifier notifier;
    QElapsedTimer clock;
    clock.start();
    notifier.onSettingsChanged();
    QVERIFY2(clock.elapsed() < AgentNotifier::kReplyTimeout.count() / 2, qPrintable(QString::number(clock.elapsed())));
    QTRY_COMPARE(agent.agent.seen().size(), 1);
}

QTEST_MAIN(tst_AgentNotifier)
#include "tst_agentnotifier.moc"
