// The threat database reader on real SQLite files written by the file-check
// stand-in's writer: what the list and the info query give, and how it copes
// with a row that is not there, a database held locked and a damaged file.
#include "core/errortranslator.h"
#include "threats/model/threatsdbworker.h"

#include "tests/support/expectnothing.h"
#include "tests/support/logcapture.h"
#include "tests/threats/threatfixture.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using orv::ThreatEvent;
using orvtest::Report;
using orvtest::ThreatFixture;

namespace {

// A reader on the test's thread with spies on everything it says.
struct Reader
{
    explicit Reader(const ThreatsDBWorker::Options& options = quick())
        : worker(&translator, nullptr, options)
        , connected(&worker, &ThreatsDBWorker::dbConnected)
        , disconnected(&worker, &ThreatsDBWorker::dbDisconnected)
        , failed(&worker, &ThreatsDBWorker::dbError)
        , loaded(&worker, &ThreatsDBWorker::threatsLoaded)
        , info(&worker, &ThreatsDBWorker::threatInfoLoaded)
    {
    }

    static ThreatsDBWorker::Options quick()
    {
        ThreatsDBWorker::Options options;
        options.missingRowDelay = std::chrono::milliseconds(5);
        options.missingRowMaxDelay = options.missingRowDelay;
        options.missingRowAttempts = 10;
        return options;
    }

    ThreatsList list() const { return loaded.isEmpty() ? ThreatsList() : loaded.last().at(0).value<ThreatsList>(); }
    ThreatPtr infoAt(int i) const { return info.at(i).at(1).value<ThreatPtr>(); }
    QList<qlonglong> infoIds() const
    {
        QList<qlonglong> ids;
        for (const QList<QVariant>& args : info)
            ids << args.at(0).toLongLong();
        return ids;
    }

    ErrorTranslator translator;
    ThreatsDBWorker worker;
    QSignalSpy connected, disconnected, failed, loaded, info;
};

QList<qint64> idsOf(const ThreatsList& threats)
{
    QList<qint64> ids;
    for (const ThreatPtr& threat : threats)
        ids << threat->threatId();
    return ids;
}

} // namespace

class tst_ThreatsDBWorker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        orv::registerThreatMetaTypes();
        qRegisterMetaType<QSqlError>("QSqlError");
    }

    void listSemantics()
    {
        ThreatFixture db;
        const auto plain = db.detect("/s/plain", ov::SE_ADWARE);
        const auto cured = db.detect("/s/cured");
        db.event(cured.threatId, ThreatEvent::Cured, true);
        const auto recaptured = db.detect("/s/recaptured");
        db.event(recaptured.threatId, ThreatEvent::Other, true, 0, QString(), 9); // never gives the state
        const auto failed = db.detect("/s/failed");
        db.event(failed.threatId, ThreatEvent::Cured, false, ov::EC_IO_ERROR, "daemon words");
        const auto redetected = db.detect("/s/re");
        const qint64 newer = db.redetect(redetected.threatId, Report("/s/re").virus(ov::SE_JOKE, "Joke"));
        const auto laterCured = db.detect("/s/later");
        const qint64 subscribedAt = db.maxHistoryId();
        db.event(laterCured.threatId, ThreatEvent::Quarantined, true); // after the subscription's id
        db.detect("/s/after"); // after it too: not listed
        db.redetect(cured.threatId, Report("/s/cured").virus(ov::SE_KNOWN_VIRUS, "Again")); // after it as well

        Reader reader;
        reader.worker.connectDb(db.path(), subscribedAt);
        QCOMPARE(reader.connected.count(), 1);
        QCOMPARE(reader.worker.state(), ThreatsDBWorker::Connected);
        reader.worker.loadThreats();
        QCOMPARE(reader.loaded.count(), 1);
        const ThreatsList list = reader.list();
        QCOMPARE(idsOf(list), (QList<qint64>{plain.threatId, recaptured.threatId, failed.threatId,
                                             redetected.threatId, laterCured.threatId}));
        QCOMPARE(list.at(0)->owner(), QStringLiteral("alice"));
        QCOMPARE(list.at(0)->virusType(), int(ov::SE_ADWARE));
        QCOMPARE(list.at(0)->state(), ThreatItem::Idle);
        QCOMPARE(list.at(1)->latestRecord().historyId(), recaptured.historyId);
        // The failed cure: its row gives the state, our words its text.
        QCOMPARE(list.at(2)->state(), ThreatItem::Failed);
        QCOMPARE(list.at(2)->lastErrorText(), reader.translator.errorText(ov::EC_IO_ERROR));
        QCOMPARE(list.at(2)->detectionId(), failed.historyId);
        // The newest detection up to the id gives the object.
        QCOMPARE(list.at(3)->detectionId(), newer);
        QCOMPARE(list.at(3)->threatName(), QStringLiteral("Joke"));
        QCOMPARE(list.at(4)->state(), ThreatItem::Idle);
        QVERIFY(reader.failed.isEmpty());
    }

    void emptyListAndNothingWhenDisconnected()
    {
        ThreatFixture db;
        Reader reader;
        reader.worker.loadThreats();
        QVERIFY(reader.loaded.isEmpty());
        reader.worker.connectDb(db.path(), 0);
        reader.worker.loadThreats();
        QCOMPARE(reader.loaded.count(), 1);
        QVERIFY(reader.list().isEmpty());
        reader.worker.disconnectDb();
        QCOMPARE(reader.disconnected.count(), 1);
        reader.worker.loadThreats();
        QCOMPARE(reader.loaded.count(), 1);
    }

    void infoSemantics()
    {
        ThreatFixture db;
        const auto a = db.detect("/s/a");
        Reader reader;
        reader.worker.connectDb(db.path(), db.maxHistoryId());
        const auto b = db.detect("/s/b", ov::SE_RISKWARE, 5);
        const qint64 cure = db.event(a.threatId, ThreatEvent::Cured, true);
        const qint64 recapture = db.event(b.threatId, ThreatEvent::Other, false, 0, QString(), 8);
        const qint64 failed = db.event(b.threatId, ThreatEvent::Deleted, false, 999, "kept as written");

        // Queued before the list: served after it, in order, twice if asked twice.
        for (qint64 id : {b.historyId, cure, recapture, recapture, failed})
            reader.worker.loadThreatInfo(id);
        QVERIFY(orvtest::expectNothingFor(20, [&] { return !reader.info.isEmpty(); }));
        reader.worker.loadThreats();
        QTRY_COMPARE(reader.info.count(), 5);
        QCOMPARE(reader.infoIds(), (QList<qlonglong>{b.historyId, cure, recapture, recapture, failed}));

        const ThreatPtr detected = reader.infoAt(0);
        QCOMPARE(detected->threatId(), b.threatId);
        QVERIFY(detected->lastEventIsDetection());
        QCOMPARE(detected->taskId(), 5u);
        const ThreatPtr curedA = reader.infoAt(1);
        QCOMPARE(curedA->detectionId(), a.historyId);
        QCOMPARE(curedA->latestRecord().historyId(), cure);
        QVERIFY(curedA->isNeutralized());
        QCOMPARE(reader.infoAt(2)->latestRecord().event(), int(ThreatOtherEvent));
        QCOMPARE(reader.infoAt(2)->latestRecord().taskId(), 8u);
        // A code without words of ours keeps the daemon's.
        QCOMPARE(reader.infoAt(4)->lastErrorText(), QStringLiteral("kept as written"));
        QCOMPARE(reader.worker.pendingCount(), 0);
    }

    void reconnectKeepsOrDropsQueuedIds()
    {
        ThreatFixture db;
        const auto a = db.detect("/s/a");
        Reader reader;
        // Queued while disconnected: kept by a connect from there.
        reader.worker.loadThreatInfo(a.historyId);
        reader.worker.connectDb(db.path(), 0);
        reader.worker.loadThreats();
        QTRY_COMPARE(reader.info.count(), 1);

        // Queued while connected and not loaded: dropped by a new connect.
        reader.worker.connectDb(db.path(), db.maxHistoryId());
        reader.worker.loadThreatInfo(a.historyId);
        reader.worker.connectDb(db.path(), db.maxHistoryId());
        QCOMPARE(reader.disconnected.count(), 2);
        QCOMPARE(reader.connected.count(), 3);
        QCOMPARE(reader.worker.pendingCount(), 0);
    }

    // A notified row that is not there (yet) is asked for a few times, then
    // skipped with a warning: the rest flows and the reader stays up.
    void missingRowIsSkipped()
    {
        ThreatFixture db;
        const auto a = db.detect("/s/a");
        orvtest::LogCapture log;
        Reader reader;
        reader.worker.connectDb(db.path(), db.maxHistoryId());
        reader.worker.loadThreats();
        reader.worker.loadThreatInfo(a.historyId + 100);
        reader.worker.loadThreatInfo(a.historyId);
        QTRY_COMPARE(reader.info.count(), 1);
        QCOMPARE(reader.infoIds(), QList<qlonglong>{a.historyId});
        QVERIFY(reader.failed.isEmpty());
        QCOMPARE(reader.worker.state(), ThreatsDBWorker::Connected);
        QVERIFY(log.contains(QStringLiteral("no history row")));
    }

    void lateRowIsServed()
    {
        ThreatFixture db;
        db.detect("/s/a");
        ThreatsDBWorker::Options options = Reader::quick();
        options.missingRowDelay = options.missingRowMaxDelay = std::chrono::milliseconds(20);
        Reader reader(options);
        reader.worker.connectDb(db.path(), db.maxHistoryId());
        reader.worker.loadThreats();
        // Notified before its commit: written a moment later.
        reader.worker.loadThreatInfo(db.maxHistoryId() + 1);
        QVERIFY(orvtest::expectNothingFor(30, [&] { return !reader.info.isEmpty(); }));
        const auto late = db.detect("/s/late");
        QTRY_COMPARE(reader.info.count(), 1);
        QCOMPARE(reader.infoAt(0)->threatId(), late.threatId);
        QVERIFY(reader.failed.isEmpty());
    }

    // A database the daemon holds locked is waited for, in the list and in
    // the notifications alike.
    void heldWriteLockIsWaitedFor()
    {
        ThreatFixture db;
        const auto a = db.detect("/s/a");
        Reader reader;
        reader.worker.connectDb(db.path(), db.maxHistoryId());
        QVERIFY(db.db().holdExclusive(400));
        reader.worker.loadThreats();
        QTRY_COMPARE_WITH_TIMEOUT(reader.loaded.count(), 1, 10000);
        QCOMPARE(idsOf(reader.list()), QList<qint64>{a.threatId});

        const qint64 cure = db.event(a.threatId, ThreatEvent::Cured, true);
        QVERIFY(db.db().holdExclusive(400));
        reader.worker.loadThreatInfo(cure);
        QTRY_COMPARE_WITH_TIMEOUT(reader.info.count(), 1, 10000);
        QVERIFY(reader.failed.isEmpty());
    }

    // ... but not for ever.
    void lockHeldTooLongIsAnError()
    {
        ThreatFixture db;
        db.detect("/s/a");
        ThreatsDBWorker::Options options = Reader::quick();
        options.busyTimeoutMs = 20;
        options.busyMaxDelay = std::chrono::milliseconds(20);
        options.busyAttempts = 3;
        Reader reader(options);
        reader.worker.connectDb(db.path(), db.maxHistoryId());
        QVERIFY(db.db().holdExclusive(5000));
        reader.worker.loadThreats();
        QTRY_COMPARE(reader.failed.count(), 1);
        QVERIFY(reader.loaded.isEmpty());
        QCOMPARE(reader.worker.state(), ThreatsDBWorker::Error);
        const QSqlError error = reader.failed.first().at(0).value<QSqlError>();
        QCOMPARE(error.nativeErrorCode().toInt() & 0xff, 5);
    }

    // A damaged file reaches the error state at once and stays quiet.
    void corruptFileFailsWithoutSpinning()
    {
        ThreatFixture db;
        const auto a = db.detect("/s/a");
        QVERIFY(db.db().corrupt());
        orvtest::LogCapture log;
        // A file taken for a locked one would be read again only after a
        // minute: the error state comes with the first read, or not in time.
        ThreatsDBWorker::Options options = Reader::quick();
        options.busyFirstDelay = std::chrono::minutes(1);
        options.busyMaxDelay = options.busyFirstDelay;
        Reader reader(options);
        reader.worker.connectDb(db.path(), db.maxHistoryId());
        reader.worker.loadThreats();
        QTRY_COMPARE(reader.failed.count(), 1);
        QCOMPARE(reader.worker.state(), ThreatsDBWorker::Error);
        reader.worker.loadThreatInfo(a.historyId);
        const int lines = log.entries().size();
        // Nothing more is tried.
        QVERIFY(orvtest::expectNothingFor(100, [&] {
            return log.entries().size() != lines || reader.failed.count() != 1 || !reader.info.isEmpty();
        }));

        // Another connect starts afresh.
        reader.worker.connectDb(db.path() + ".missing", 0);
        QCOMPARE(reader.disconnected.count(), 1);
        QCOMPARE(reader.failed.count(), 2);
    }

    // A history table whose id column has no declared type: only an id bound
    // as a number finds its row.
    void historyIdWithoutIntegerAffinity()
    {
        orvtest::TempDir dir;
        const QString path = dir.filePath("typeless.db");
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "typeless-writer");
            raw.setDatabaseName(path);
            QVERIFY(raw.open());
            QSqlQuery q(raw);
            QVERIFY(q.exec("CREATE TABLE threat(threat_id, owner_user)"));
            QVERIFY(q.exec("CREATE TABLE history(history_id, threat_id, moment, origin, task_id, event, "
                           "scanreport, neutralized, error_code, error_what)"));
            QVERIFY(q.exec("INSERT INTO threat VALUES(1, 'bob')"));
            QVERIFY(q.prepare("INSERT INTO history VALUES(5, 1, 100, 200, 3, 1, ?, 0, 0, NULL)"));
            const std::string blob = Report("/t/x").virus(ov::SE_KNOWN_VIRUS, "K").get().SerializeAsString();
            q.addBindValue(QByteArray::fromStdString(blob));
            QVERIFY(q.exec());
            raw.close();
        }
        QSqlDatabase::removeDatabase("typeless-writer");

        Reader reader;
        reader.worker.connectDb(path, 5);
        reader.worker.loadThreats();
        QCOMPARE(idsOf(reader.list()), QList<qint64>{1});
        reader.worker.loadThreatInfo(5);
        QTRY_COMPARE(reader.info.count(), 1);
        QCOMPARE(reader.infoAt(0)->path(), QStringLiteral("/t/x"));
    }

    // Many notifications are served in time-boxed turns: all of them, in
    // order, each once.
    void burstIsServedInOrder()
    {
        ThreatFixture db;
        Reader reader;
        reader.worker.connectDb(db.path(), 0);
        reader.worker.loadThreats();
        db.begin();
        QList<qlonglong> ids;
        for (int i = 0; i < 300; ++i)
            ids << db.detect("/s/burst" + std::to_string(i)).historyId;
        db.end();
        for (qlonglong id : ids)
            reader.worker.loadThreatInfo(id);
        QTRY_COMPARE_WITH_TIMEOUT(reader.info.count(), 300, 30000);
        QCOMPARE(reader.infoIds(), ids);
    }
};

QTEST_GUILESS_MAIN(tst_ThreatsDBWorker)
#include "tst_threatsdbworker.moc"
