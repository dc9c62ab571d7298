// The agent's threat events on real SQLite files written by the file-check
// stand-in's writer: which rows give which event, the three counts, and how
// the reader copes with rows that are not there, a locked or damaged file and
// ids notified before the database is open.
#include "agent/model/agentthreatsmodel.h"

#include "tests/support/logcapture.h"
#include "tests/threats/threatfixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using orv::ThreatEvent;
using orvtest::Report;
using orvtest::ThreatFixture;

namespace {

ThreatsDBWorker::Options quickReader()
{
    ThreatsDBWorker::Options options;
    options.missingRowDelay = std::chrono::milliseconds(5);
    options.missingRowMaxDelay = options.missingRowDelay;
    options.missingRowAttempts = 10;
    return options;
}

// The model with its events written down in order, one line each.
struct Agent
{
    explicit Agent(const ThreatsDBWorker::Options& options = quickReader())
        : model(std::make_unique<AgentThreatsModel>(nullptr, options))
        , errors(model.get(), &AgentThreatsModel::error)
        , states(model.get(), &AgentThreatsModel::stateChanged)
    {
        QObject::connect(model.get(), &AgentThreatsModel::threatDetected, [this](const QString& o, const QString& t) {
            events << QStringLiteral("detected %1 %2").arg(o, t);
        });
        QObject::connect(model.get(), &AgentThreatsModel::threatNeutralized,
                         [this](ThreatEventType action, ov::ErrorCode ec, const QString& o, const QString& t) {
                             events << QStringLiteral("action %1 ec %2 %3 %4").arg(action).arg(ec).arg(o, t);
                         });
    }

    void subscribe(const ThreatFixture& db) { model->onThreatsSubscribed(db.path().toStdString(), db.maxHistoryId()); }
    void notify(qint64 historyId) { model->onThreatsNotification(historyId); }
    QList<int> counts() const
    {
        return {model->detectedCount(), model->neutralizedCount(), model->failedCount()};
    }

    std::unique_ptr<AgentThreatsModel> model;
    QSignalSpy errors, states;
    QStringList events;
};

} // namespace

class tst_AgentThreatsModel : public QObject
{
    Q_OBJECT

private slots:
    void eventsAndCounts()
    {
        ThreatFixture db;
        Agent agent;
        agent.subscribe(db);
        QTRY_COMPARE(agent.model->state(), AgentThreatsModel::Connected);

        const auto a = db.detect("/s/a");
        const auto b = db.detect("/s/b");
        QList<qint64> ids{a.historyId, b.historyId};
        ids << db.event(b.threatId, ThreatEvent::Cured, true);
        // First fails, then succeeds: neutralised, no longer failed.
        const auto c = db.detect("/s/c");
        ids << c.historyId << db.event(c.threatId, ThreatEvent::Quarantined, false, ov::EC_IO_ERROR)
            << db.event(c.threatId, ThreatEvent::Deleted, true);
        // First succeeds, then fails: in both sets.
        const auto d = db.detect("/s/d");
        ids << d.historyId << db.event(d.threatId, ThreatEvent::Cured, true)
            << db.event(d.threatId, ThreatEvent::Ignored, false, ov::EC_PERMISSION_DENIED);
        // Event 6 is counted (as failed with an error) but says nothing.
        const auto e = db.detect("/s/e");
        db.event(e.threatId, ThreatEvent::Other, false, ov::EC_IO_ERROR);
        ids << db.maxHistoryId();
        const auto f = db.detect("/s/f");
        db.event(f.threatId, ThreatEvent::Other, true);
        ids << db.maxHistoryId();
        for (qint64 id : ids)
            agent.notify(id);

        const QStringList expected{
            "detected /s/a Test./s/a",
            "detected /s/b Test./s/b",
            QStringLiteral("action 2 ec 0 /s/b Test./s/b"),
            "detected /s/c Test./s/c",
            QStringLiteral("action 3 ec %1 /s/c Test./s/c").arg(ov::EC_IO_ERROR),
            QStringLiteral("action 4 ec 0 /s/c Test./s/c"),
            "detected /s/d Test./s/d",
            QStringLiteral("action 2 ec 0 /s/d Test./s/d"),
            QStringLiteral("action 5 ec %1 /s/d Test./s/d").arg(ov::EC_PERMISSION_DENIED),
        };
        QTRY_COMPARE(agent.events, expected);
        // a b c d e f detected; b c d neutralised; d and e failed.
        QTRY_COMPARE(agent.counts(), (QList<int>{6, 3, 2}));
        QVERIFY(agent.errors.isEmpty());
    }

    // The object and threat of an action come from the threat's newest
    // detection at or before the action's row, not from later ones.
    void objectFromNewestEarlierDetection()
    {
        ThreatFixture db;
        const auto a = db.detect(Report("/s/old").virus(ov::SE_KNOWN_VIRUS, "First"));
        db.redetect(a.threatId, Report("/s/renamed").virus(ov::SE_KNOWN_VIRUS, "Second"));
        const qint64 cure = db.event(a.threatId, ThreatEvent::Cured, true);
        db.redetect(a.threatId, Report("/s/later").virus(ov::SE_KNOWN_VIRUS, "Third"));
        Agent agent;
        agent.subscribe(db);
        agent.notify(cure);
        QTRY_COMPARE(agent.events, QStringList{"action 2 ec 0 /s/renamed Second"});
    }

    // Notified while the subscription is not confirmed yet: read once the
    // database is open, in order.
    void idsBeforeTheConnectionAreServed()
    {
        ThreatFixture db;
        const auto a = db.detect("/s/a");
        const auto b = db.detect("/s/b");
        Agent agent;
        agent.notify(a.historyId);
        agent.notify(b.historyId);
        QTest::qWait(0);
        agent.subscribe(db);
        QTRY_COMPARE(agent.events, (QStringList{"detected /s/a Test./s/a", "detected /s/b Test./s/b"}));
    }

    // A notified row that never comes is given up after a few tries; the
    // reader stays up and the next threat is still told.
    void missingRowDoesNotStopTheReader()
    {
        ThreatFixture db;
        orvtest::LogCapture log;
        Agent agent;
        agent.subscribe(db);
        agent.notify(db.maxHistoryId() + 50);
        const auto a = db.detect("/s/a");
        agent.notify(a.historyId);
        QTRY_COMPARE(agent.events, QStringList{"detected /s/a Test./s/a"});
        QCOMPARE(agent.model->state(), AgentThreatsModel::Connected);
        QVERIFY(agent.errors.isEmpty());
        QVERIFY(log.contains(QStringLiteral("no history row")));
    }

    void lockedDatabaseIsWaitedFor()
    {
        ThreatFixture db;
        Agent agent;
        agent.subscribe(db);
        QTRY_COMPARE(agent.model->state(), AgentThreatsModel::Connected);
        const auto a = db.detect("/s/a");
        QVERIFY(db.db().holdExclusive(300));
        agent.notify(a.historyId);
        QTRY_COMPARE_WITH_TIMEOUT(agent.events, QStringList{"detected /s/a Test./s/a"}, 10000);
        QVERIFY(agent.errors.isEmpty());
    }

    // A damaged file is an error once (the subscription is dropped); the
    // next subscription opens the database afresh and the counts restart.
    void damagedDatabaseAndResubscription()
    {
        ThreatFixture db;
        const auto a = db.detect("/s/a");
        Agent agent;
        agent.subscribe(db);
        agent.notify(a.historyId);
        QTRY_COMPARE(agent.counts(), (QList<int>{1, 0, 0}));

        ThreatFixture broken;
        broken.detect("/s/x");
        QVERIFY(broken.db().corrupt());
        agent.subscribe(broken);
        agent.notify(broken.maxHistoryId());
        QTRY_COMPARE(agent.errors.count(), 1);
        QCOMPARE(agent.model->state(), AgentThreatsModel::Error);
        QCOMPARE(agent.counts(), (QList<int>{0, 0, 0}));

        agent.subscribe(db);
        const auto b = db.detect("/s/b");
        agent.notify(b.historyId);
        QTRY_COMPARE(agent.events.last(), QStringLiteral("detected /s/b Test./s/b"));
        QCOMPARE(agent.model->state(), AgentThreatsModel::Connected);
        QCOMPARE(agent.counts(), (QList<int>{1, 0, 0}));
        QCOMPARE(agent.errors.count(), 1);
    }

    // An alarm (and a lost link, through closeDb) empties the sets; ids
    // notified just before it are not read into the next subscription.
    void alarmEmptiesTheSets()
    {
        ThreatFixture db;
        const auto a = db.detect("/s/a");
        db.event(a.threatId, ThreatEvent::Cured, false, ov::EC_IO_ERROR);
        Agent agent;
        agent.subscribe(db);
        agent.notify(a.historyId);
        agent.notify(db.maxHistoryId());
        QTRY_COMPARE(agent.counts(), (QList<int>{1, 0, 1}));
        agent.notify(a.historyId);
        agent.model->onThreatsAlarm(ov::EC_NO_FILE_CHECK);
        QTRY_COMPARE(agent.model->state(), AgentThreatsModel::Disconnected);
        QCOMPARE(agent.counts(), (QList<int>{0, 0, 0}));
        const int told = agent.events.size();
        agent.subscribe(db);
        QTRY_COMPARE(agent.model->state(), AgentThreatsModel::Connected);
        const auto b = db.detect("/s/b");
        agent.notify(b.historyId);
        QTRY_COMPARE(agent.events.size(), told + 1);
        QCOMPARE(agent.events.last(), QStringLiteral("detected /s/b Test./s/b"));
    }

    // The agent quits while its reader waits out a locked database with ids
    // queued: the model goes at once, without waiting for the lock.
    void destructionWithReadsPendingIsPrompt()
    {
        ThreatFixture db;
        db.begin();
        for (int i = 0; i < 50; ++i)
            db.detect("/s/many-" + std::to_string(i));
        db.end();
        ThreatsDBWorker::Options options = quickReader();
        options.busyAttempts = 1000;
        Agent agent(options);
        agent.subscribe(db);
        QTRY_COMPARE(agent.model->state(), AgentThreatsModel::Connected);
        QVERIFY(db.db().holdExclusive(20000));
        for (qint64 id = 1; id <= db.maxHistoryId(); ++id)
            agent.notify(id);
        QTest::qWait(50);
        QElapsedTimer clock;
        clock.start();
        agent.model.reset();
        // Far below the lock's 20 s: the reader gave up its wait, not the lock.
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_GUILESS_MAIN(tst_AgentThreatsModel)
#include "tst_agentthreatsmodel.moc"
