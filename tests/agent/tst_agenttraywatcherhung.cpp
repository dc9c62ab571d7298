// orvane-gui-agent on a desktop whose status-notifier watcher holds its name
// and does not answer (stopped before the agent starts), on a private X
// server and session bus with the service stand-ins. Qt's own question to
// the watcher, made with the first tray icon, waits 25 s for each of its
// calls with the event loop held: the agent makes its icon only once the
// watcher has answered a question of its own, asked asynchronously. So a
// threat found before or after the host wait (30 s) reaches the
// notification server that comes, at once, and SIGTERM ends the agent at
// once at any moment: during the host wait, after it, or once the watcher,
// resumed, has the agent's icon.
#include "tests/agent/standinservices.h"
#include "tests/agent/tray/serverstop.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <memory>

namespace {

const int kSlowMs = orvtest::programStartMs();
// The agent's host wait (30 s) is over: it says so, or that the watcher
// does not answer.
constexpr const char* kHostWaitOver[] = {"Tray host waiting is over",
                                         "Tray icon: the tray's watcher does not answer"};
// "At once", against Qt's question held 25 s (twice, one call after the
// other): well below that, whatever the scale, and above a sanitizer
// build's end on a machine at load 80.
const int kAtOnceMs = qMin(orvtest::scaledMs(12000), 15000);
const QString kThreat = QStringLiteral("Threat detected");

// The titles of the notices the stand-in shows now.
QStringList shownTitles(const orvtest::DesktopStandin& server)
{
    QStringList titles;
    const QJsonArray open =
        server.control(QStringLiteral("notifications.list")).value(QStringLiteral("notifications")).toArray();
    for (const QJsonValue& notice : open)
        titles << notice.toObject().value(QStringLiteral("summary")).toString();
    return titles;
}

} // namespace

class tst_AgentTrayWatcherHung : public QObject
{
    Q_OBJECT
public:
    explicit tst_AgentTrayWatcherHung(const QString& busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void initTestCase();
    void cleanup();
    void noticesGoOnAndTheAgentEnds_data();
    void noticesGoOnAndTheAgentEnds();

private:
    QByteArray agentLog()
    {
        m_agentLog += m_agent->readAllStandardError();
        return m_agentLog;
    }
    QByteArray tail() { return "orvane-gui-agent:\n" + agentLog().right(4000); }
    bool injectThreat(int number) const
    {
        return m_services
            .control({{"cmd", "fcheck.injectDetection"},
                      {"path", QStringLiteral("/home/user/Downloads/invoice-%1.pdf.exe").arg(number)},
                      {"name", "EICAR Test"}})
            .value(QStringLiteral("ok"))
            .toBool();
    }

    const QString m_busAddress;
    orvtest::StandinServices m_services;
    std::unique_ptr<QProcess> m_agent;
    QByteArray m_agentLog;
};

void tst_AgentTrayWatcherHung::initTestCase()
{
    QVERIFY2(!m_busAddress.isEmpty(), "dbus-daemon did not start");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(m_services.start(kSlowMs));
}

void tst_AgentTrayWatcherHung::cleanup()
{
    // QtTest cuts a failure's message short: the agent's log in full.
    if (m_agent && QTest::currentTestFailed())
        qInfo().noquote() << tail();
    if (m_agent)
        orvtest::endProcess(*m_agent);
    m_agent.reset();
}

void tst_AgentTrayWatcherHung::noticesGoOnAndTheAgentEnds_data()
{
    // When SIGTERM comes: "host wait" (within the agent's wait for a tray
    // host), "past" (a moment past the wait, when the icon would be made),
    // "threat past" (the same, a second threat first), "resumed" (the
    // watcher resumed past the wait: the icon is made then).
    QTest::addColumn<QString>("when");
    QTest::newRow("during the host wait") << "host wait";
    QTest::newRow("past the host wait") << "past";
    QTest::newRow("past the host wait, a threat first") << "threat past";
    QTest::newRow("the watcher resumed past the host wait") << "resumed";
}

void tst_AgentTrayWatcherHung::noticesGoOnAndTheAgentEnds()
{
    QFETCH(QString, when);
    orvtest::DesktopStandin watcher;
    QVERIFY2(watcher.start({"--watcher"}), watcher.errorOutput().constData());
    orvtest::ServerStop stop(watcher);
    QVERIFY2(stop.stopped(), qPrintable(stop.why()));

    m_agentLog.clear();
    const QSet<int> subscribersBefore = m_services.threatsSubscribers();
    m_agent = std::make_unique<QProcess>();
    m_agent->setProcessEnvironment(
        m_services.agentEnvironment(QStringLiteral("GUI.debug=true\nCONNECTION.debug=true")));
    m_agent->start(orvtest::programPath(QStringLiteral("orvane-gui-agent")), QStringList());
    QVERIFY(m_agent->waitForStarted(orvtest::programStartMs()));

    // A threat, then a notification server: the notice reaches it.
    QVERIFY2(m_services.waitNewThreatsSubscriber(subscribersBefore, kSlowMs), tail().constData());
    QVERIFY(injectThreat(1));
    orvtest::DesktopStandin server;
    QVERIFY2(server.start({"--notifications"}), server.errorOutput().constData());
    QTRY_VERIFY2_WITH_TIMEOUT(shownTitles(server).contains(kThreat), tail().constData(), kSlowMs);

    if (when != QLatin1String("host wait")) {
        const auto waitOver = [this] {
            const QByteArray log = agentLog();
            return log.contains(kHostWaitOver[0]) || log.contains(kHostWaitOver[1]);
        };
        QTRY_VERIFY2_WITH_TIMEOUT(waitOver(), tail().constData(), 30000 + kSlowMs);
        // A moment into what follows (Qt's question, asked at once).
        QTest::qWait(1000);
        if (when == QLatin1String("resumed")) {
            QVERIFY2(stop.resume(), qPrintable(stop.why()));
            QTRY_VERIFY2_WITH_TIMEOUT(watcher.items().size() == 1, tail().constData(), kSlowMs);
        } else if (when == QLatin1String("threat past")) {
            // Past the host wait, when Qt's question would hold the agent:
            // a second threat (a burst of its own) reaches the server at once.
            QVERIFY(injectThreat(2));
            QElapsedTimer sinceFound;
            sinceFound.start();
            QTRY_VERIFY2_WITH_TIMEOUT(shownTitles(server).count(kThreat) == 2, tail().constData(),
                                      kSlowMs);
            QVERIFY2(sinceFound.elapsed() < kAtOnceMs, qPrintable(QString::number(sinceFound.elapsed())));
        }
    }

    QElapsedTimer sinceSignal;
    sinceSignal.start();
    QString error;
    QVERIFY2(orvtest::sendSignal(*m_agent, SIGTERM, &error), qPrintable(error));
    m_agent->waitForFinished(kSlowMs);
    const qint64 tookMs = sinceSignal.elapsed();
    qInfo("The agent ended %lld ms after SIGTERM", tookMs);
    QVERIFY2(m_agent->state() == QProcess::NotRunning && tookMs < kAtOnceMs, qPrintable(QString::number(tookMs)));
    QCOMPARE(m_agent->exitStatus(), QProcess::NormalExit);
    QVERIFY2(!agentLog().contains("Tray host waiting is over") || when == QLatin1String("resumed"),
             tail().constData());
}

ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_AgentTrayWatcherHung)

#include "tst_agenttraywatcherhung.moc"
