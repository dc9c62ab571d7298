// orvane-gui-agent showing its state as the status notice, on a private
// session bus with the desktop stand-in's notification service answering
// Notify late (or never): the status notice goes with its variant, whether
// the agent ends (SIGTERM) or a settings reload switches it to the tray
// icon, even while the notice's first Notify is still unanswered; at its end
// the agent waits for that answer a moment at most.
#include "core/settings.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <memory>

namespace {

const int kSlowMs = orvtest::scaledMs(30000);
const QString kAgentService = QStringLiteral("orvanix.LinuxGuiAgent");

uint agentServicePid()
{
    const QDBusReply<uint> pid = QDBusConnection::sessionBus().interface()->servicePid(kAgentService);
    return pid.isValid() ? pid.value() : 0;
}

} // namespace

class tst_AgentStatusNotice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void withdrawnWithItsVariant_data();
    void withdrawnWithItsVariant();

private:
    QJsonArray calls(const QString& member) const { return m_desktop->calls(QStringLiteral("notifications"), member); }
    QJsonArray openNotices() const
    {
        return m_desktop->control(QStringLiteral("notifications.list")).value("notifications").toArray();
    }
    QByteArray agentLog()
    {
        m_agentLog += m_agent.readAllStandardError();
        return m_agentLog;
    }

    orvtest::PrivateDBus m_bus;
    std::unique_ptr<orvtest::DesktopStandin> m_desktop;
    QProcess m_agent;
    QByteArray m_agentLog;
};

void tst_AgentStatusNotice::initTestCase()
{
    QVERIFY2(m_bus.useAsSessionBus(), "dbus-daemon did not start");
    // The store the agent reads.
    QCoreApplication::setOrganizationName(QStringLiteral("orvane"));
}

void tst_AgentStatusNotice::cleanup()
{
    orvtest::endProcess(m_agent);
    m_desktop.reset();
}

void tst_AgentStatusNotice::withdrawnWithItsVariant_data()
{
    // How the variant goes: "SIGTERM" (the agent ends) or "switch" (to the
    // tray icon, by a settings reload over D-Bus).
    QTest::addColumn<QString>("end");
    // How late the server answers Notify; -1: never.
    QTest::addColumn<int>("delayMs");

    // Well within the wait at the agent's end.
    QTest::newRow("SIGTERM") << "SIGTERM" << 800;
    QTest::newRow("variant switch") << "switch" << 4000;
    QTest::newRow("SIGTERM, never answered") << "SIGTERM" << -1;
}

void tst_AgentStatusNotice::withdrawnWithItsVariant()
{
    QFETCH(QString, end);
    QFETCH(int, delayMs);

    m_desktop = std::make_unique<orvtest::DesktopStandin>();
    QVERIFY2(m_desktop->start({"--notifications"}), m_desktop->errorOutput().constData());
    const QJsonObject late = delayMs > 0 ? QJsonObject{{"on", "Notify"}, {"delayMs", delayMs}}
                                         : QJsonObject{{"on", "Notify"}, {"hang", true}};
    QVERIFY(m_desktop->succeeds(QStringLiteral("notifications.fault"), late));
    Settings().setValue(true, Settings::UseNotificationStatus, Settings::Agent);

    QProcessEnvironment env = orvtest::guiEnvironment(QStringLiteral("GUI.debug=true"));
    // No daemon: the agent keeps trying, and shows "Loading…" meanwhile.
    env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), QDir::tempPath() + QStringLiteral("/no-daemon"));
    m_agentLog.clear();
    m_agent.setProcessEnvironment(env);
    m_agent.start(orvtest::programPath(QStringLiteral("orvane-gui-agent")), QStringList());
    QVERIFY(m_agent.waitForStarted(orvtest::programStartMs()));

    // The status notice's Notify, not answered yet: the agent ends, or its
    // variant goes, at once. On a loaded machine the answer may have gone
    // first, and then the agent knew the notice when the variant went.
    QJsonArray notifies;
    QTRY_VERIFY2_WITH_TIMEOUT(!(notifies = calls(QStringLiteral("Notify"))).isEmpty(),
                              agentLog().right(3000).constData(), kSlowMs);
    const QJsonObject notify = notifies.at(0).toObject();
    // Told, not failed: what the agent did is still checked.
    const auto unanswered = [](const QJsonObject& call, const char* when) {
        if (call.contains("sentAtMs"))
            qWarning("The answer went before %s: the notice was known, not still unanswered, when its variant went",
                     when);
    };
    QString error;
    if (end == QLatin1String("switch")) {
        QTRY_VERIFY_WITH_TIMEOUT(agentServicePid() == uint(m_agent.processId()), kSlowMs);
        Settings().setValue(false, Settings::UseNotificationStatus, Settings::Agent);
        const QDBusMessage reload = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(kAgentService, QStringLiteral("/orvanix/LinuxGuiAgent"),
                                           QStringLiteral("orvanix.LinuxGuiAgent.Settings"),
                                           QStringLiteral("reloadSettings")),
            QDBus::Block, kSlowMs);
        QVERIFY2(reload.type() == QDBusMessage::ReplyMessage, qPrintable(reload.errorMessage()));
        unanswered(calls(QStringLiteral("Notify")).at(0).toObject(), "the switch");
        QTRY_VERIFY_WITH_TIMEOUT(agentLog().contains("Tray icon: Qt used"), kSlowMs);
        // Closed once the answer has named it; the agent runs on.
        QTRY_VERIFY_WITH_TIMEOUT(calls(QStringLiteral("Notify")).at(0).toObject().contains("sentAtMs"), kSlowMs);
        const auto closes = [this] { return calls(QStringLiteral("CloseNotification")).size(); };
        QTRY_COMPARE_WITH_TIMEOUT(closes(), 1, kSlowMs);
        QCOMPARE(m_agent.state(), QProcess::Running);
    } else {
        unanswered(notify, "the signal");
        // In time, too: the wait for the answer is bounded well inside the
        // grace, and far below the call's own time-out.
        QVERIFY2(orvtest::endWithSignal(m_agent, &error), qPrintable(error));
    }
    QCOMPARE(notify.value("args").toArray().at(4).toString(), QStringLiteral("Loading…"));

    if (delayMs > 0) {
        const QJsonArray closes = calls(QStringLiteral("CloseNotification"));
        QCOMPARE(closes.size(), 1);
        QCOMPARE(closes.at(0).toObject().value("args").toArray().at(0).toInt(),
                 notify.value("reply").toArray().at(0).toInt());
    } else {
        QVERIFY2(agentLog().contains("no answer in time; a fixed notice may stay"), agentLog().right(3000).constData());
    }
    QVERIFY2(openNotices().isEmpty(), qPrintable(QString::number(openNotices().size())));
    if (m_agent.state() != QProcess::NotRunning)
        QVERIFY2(orvtest::endWithSignal(m_agent, &error), qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_AgentStatusNotice)
#include "tst_agentstatusnotice.moc"
