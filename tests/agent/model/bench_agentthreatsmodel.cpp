// The tray agent's figure for a burst of threat history ids: 5 000
// notifications arriving through its file-check link over a real socket, each
// read from a real database written by the file-check stand-in's writer on
// "AgentThreatsThread", until every one has become a threat event on the GUI
// thread; and the longest time the GUI thread was kept from its 1 ms timer
// meanwhile. Prints the figures; fails only on a wrong result or a hang. Full
// size in a release build (ORV_BENCH_AGENT_THREATS overrides the count).
#include "agent/agentfcipclink.h"
#include "agent/model/agentthreatsmodel.h"

#include "tests/support/gapmeter.h"
#include "tests/support/socketpair.h"
#include "tests/threats/threatfixture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QTest>
#include <QTimer>

#include <thread>

using orv::ThreatEvent;
using orvtest::GapMeter;
using orvtest::processCpuMs;
using orvtest::ThreatFixture;

namespace {

int burstSize()
{
    return orvtest::benchSize("ORV_BENCH_AGENT_THREATS", 5000, 1000);
}

} // namespace

class bench_AgentThreatsModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the agent runs: no debug output.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    }

    void notificationBurst()
    {
        const int count = burstSize();
        ThreatFixture db;
        QList<qint64> ids;
        db.begin();
        // Detections, and for every fourth threat a cure after it: both
        // kinds of row and event.
        for (int i = 0; ids.size() < count; ++i) {
            const auto t = db.detect("/home/user/Downloads/burst-" + std::to_string(i) + ".exe", ov::SE_KNOWN_VIRUS, 7);
            ids << t.historyId;
            if (i % 4 == 3 && ids.size() < count)
                ids << db.event(t.threatId, ThreatEvent::Cured, true);
        }
        db.end();

        AgentThreatsModel model;
        QLocalSocket socket;
        AgentFcIPCLink link(&socket, nullptr);
        orvtest::SocketPair pair;
        QVERIFY(pair.attach(socket));
        connect(&link, &AgentFcIPCLink::threatsNotification, &model, &AgentThreatsModel::onThreatsNotification);
        int events = 0;
        connect(&model, &AgentThreatsModel::threatDetected, this, [&] { ++events; });
        connect(&model, &AgentThreatsModel::threatNeutralized, this, [&] { ++events; });

        model.onThreatsSubscribed(db.path().toStdString(), 0);
        QVERIFY(QTest::qWaitFor([&] { return model.state() == AgentThreatsModel::Connected; }, 10000));

        const QByteArray frames = orvtest::threatNotificationFrames(ids);
        QVERIFY(!frames.isEmpty());

        GapMeter gaps;
        QElapsedTimer clock;
        QEventLoop loop;
        double took = -1;
        connect(&model, &AgentThreatsModel::threatDetected, &loop, [&] {
            if (events == count && took < 0) {
                took = clock.nsecsElapsed() / 1e6;
                loop.quit();
            }
        });
        connect(&model, &AgentThreatsModel::threatNeutralized, &loop, [&] {
            if (events == count && took < 0) {
                took = clock.nsecsElapsed() / 1e6;
                loop.quit();
            }
        });
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        gaps.start();
        clock.start();
        const double cpu = processCpuMs();
        // The daemon writes as fast as the socket takes it.
        std::thread daemon([&] { pair.write(frames); });
        loop.exec();
        const double cpuTook = processCpuMs() - cpu;
        daemon.join();
        QVERIFY2(took >= 0, qPrintable(QStringLiteral("%1 of %2 events").arg(events).arg(count)));
        QCOMPARE(model.detectedCount(), count - count / 5);
        QCOMPARE(model.neutralizedCount(), count / 5);
        qInfo("burst of %d threat notifications drained: %.1f ms (processor time %.1f ms); longest GUI-thread gap "
              "%.2f ms (its own work %.2f ms)",
              count, took, cpuTook, gaps.longestMs(), gaps.longestCpuMs());
    }
};

QTEST_GUILESS_MAIN(bench_AgentThreatsModel)
#include "bench_agentthreatsmodel.moc"
