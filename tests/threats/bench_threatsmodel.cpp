// The two figures of the threat list, on a real database written by the
// file-check stand-in's writer, with the reader on its own thread:
// - subscribe → every listed threat in the model, for 10 000 threats with
//   100 000 history rows;
// - a burst of 10 000 notifications arriving through the file-check link over
//   a real socket → every threat in the model, and the longest time the GUI
//   thread was kept from its 1 ms timer meanwhile.
// Prints the figures; fails only on a wrong result or a hang. Full size in a
// release build (ORV_BENCH_THREATS overrides the number of threats).
#include "core/errortranslator.h"
#include "ipc/fcipclink.h"
#include "ipc/privilegesmodel.h"
#include "threats/model/threatsmodel.h"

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

int threatCount()
{
    return orvtest::benchSize("ORV_BENCH_THREATS", 10000, 500);
}

// Runs the event loop until `model` has `rows` rows; the milliseconds it took
// from `clock`'s start, or -1 after a minute.
double waitForRows(ThreatsModel& model, int rows, const QElapsedTimer& clock)
{
    QEventLoop loop;
    double took = -1;
    auto check = [&] {
        if (model.rowCount() == rows && took < 0) {
            took = clock.nsecsElapsed() / 1e6;
            loop.quit();
        }
    };
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &loop, check);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    check();
    if (took < 0)
        loop.exec();
    return took;
}

ov::ThreatOp configuredOp(ov::VirusType type)
{
    return type == ov::SE_KNOWN_VIRUS ? ov::THREAT_OP_CURE_OR_QUARANTINE : ov::THREAT_OP_QUARANTINE;
}

} // namespace

class bench_ThreatsModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the programs run: no debug output.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    }

    void subscribeToAllRows()
    {
        const int threats = threatCount();
        ThreatFixture db;
        db.begin();
        for (int i = 0; i < threats; ++i) {
            const std::string object = "/home/user/Downloads/folder-" + std::to_string(i % 97) + "/setup-"
                                       + std::to_string(i) + ".exe";
            const auto t = db.detect(object, i % 3 ? ov::SE_KNOWN_VIRUS : ov::SE_ADWARE, quint32(1 + i % 50));
            // Nine more rows each: scans finding it again, actions that failed.
            for (int j = 0; j < 9; ++j) {
                if (j % 3 == 2)
                    db.event(t.threatId, ThreatEvent::Cured, false, ov::EC_CAN_NOT_BE_CURED, "cannot cure");
                else
                    db.event(t.threatId, ThreatEvent::Other, false, 0, QString(), quint32(100 + j));
            }
        }
        db.end();

        ErrorTranslator translator;
        ThreatsModel model(&translator, configuredOp);
        QElapsedTimer clock;
        clock.start();
        const double cpu = processCpuMs();
        model.onThreatsSubscribed(db.path().toStdString(), db.maxHistoryId());
        const double took = waitForRows(model, threats, clock);
        const double cpuTook = processCpuMs() - cpu;
        QVERIFY2(took >= 0, "the list did not arrive");
        QCOMPARE(model.activeThreatsCount(), threats);
        QCOMPARE(model.index(threats - 1, 2).data().toString(),
                 QStringLiteral("Cure (Failed - %1)").arg(translator.errorText(ov::EC_CAN_NOT_BE_CURED)));
        qInfo("subscribe -> %d threats (%lld history rows) in the model: %.1f ms (processor time %.1f ms)",
              threats, db.maxHistoryId(), took, cpuTook);
    }

    void notificationBurst()
    {
        const int threats = threatCount();
        ThreatFixture db;
        QList<qint64> ids;
        db.begin();
        for (int i = 0; i < threats; ++i)
            ids << db.detect("/srv/share/burst-" + std::to_string(i), ov::SE_KNOWN_VIRUS, 7).historyId;
        db.end();

        ErrorTranslator translator;
        ThreatsModel model(&translator, configuredOp);
        QLocalSocket socket;
        PrivilegesModel privileges;
        FcIPCLink link(&socket, &privileges, nullptr);
        orvtest::SocketPair pair;
        QVERIFY(pair.attach(socket));
        connect(&link, &FcIPCLink::threatsNotification, &model, &ThreatsModel::onThreatsNotification);

        // Subscribed before any of them: an empty list.
        model.onThreatsSubscribed(db.path().toStdString(), 0);
        QVERIFY(QTest::qWaitFor([&] { return model.state() == ThreatsModel::Connected; }, 10000));

        const QByteArray frames = orvtest::threatNotificationFrames(ids);
        QVERIFY(!frames.isEmpty());

        GapMeter gaps;
        QElapsedTimer clock;
        gaps.start();
        clock.start();
        const double cpu = processCpuMs();
        // The daemon writes as fast as the socket takes it.
        std::thread daemon([&] { pair.write(frames); });
        const double took = waitForRows(model, threats, clock);
        const double cpuTook = processCpuMs() - cpu;
        daemon.join();
        QVERIFY2(took >= 0, "the notifications were not all merged");
        QCOMPARE(model.activeThreatsCount(), threats);
        qInfo("burst of %d notifications merged: %.1f ms (processor time %.1f ms); longest GUI-thread gap %.2f ms",
              threats, took, cpuTook, gaps.longestMs());
    }
};

QTEST_GUILESS_MAIN(bench_ThreatsModel)
#include "bench_threatsmodel.moc"
