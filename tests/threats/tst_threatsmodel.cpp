// The threat model over a real threat database (written by the file-check
// stand-in's writer) with its reader on its own thread, under the item model
// tester: the list, the merge of history notifications, neutralising, failure
// answers and answers without a result, the active count and the order of
// the signals the scans rely on.
#include "core/errortranslator.h"
#include "threats/model/threatsmodel.h"

#include "tests/support/logcapture.h"
#include "tests/threats/threatfixture.h"

#include <QAbstractItemModelTester>
#include <QHash>
#include <QTest>

using orv::ThreatEvent;
using orvtest::Report;
using orvtest::ThreatFixture;

Q_DECLARE_METATYPE(ov::ErrorCode)

namespace {

// The model, its configuration of operations by kind, and everything it
// says, in order, as short texts.
struct Harness
{
    Harness()
        : model(&translator, [this](ov::VirusType type) { return ops.value(type, ov::THREAT_OP_REPORT); }, nullptr,
                quickReader())
        , tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
        ops = {{ov::SE_KNOWN_VIRUS, ov::THREAT_OP_CURE_OR_QUARANTINE}, {ov::SE_ADWARE, ov::THREAT_OP_DELETE}};
        QObject::connect(&model, &ThreatsModel::threatDetected, [this](const ThreatPtr& t) {
            events << QStringLiteral("detected:%1").arg(t->threatId());
        });
        QObject::connect(&model, &ThreatsModel::threatRecaptured, [this](uint task, const ThreatPtr& t) {
            events << QStringLiteral("recaptured:%1:%2").arg(task).arg(t->threatId());
        });
        QObject::connect(&model, &ThreatsModel::threatDetectedByCorvel,
                         [this](qlonglong id) { events << QStringLiteral("corvel:%1").arg(id); });
        QObject::connect(&model, &ThreatsModel::threatNeutralized, [this](qlonglong id, ov::ErrorCode ec) {
            events << QStringLiteral("neutralized:%1:%2").arg(id).arg(int(ec));
        });
        QObject::connect(&model, &ThreatsModel::threatOpWithoutResult,
                         [this](qlonglong id) { events << QStringLiteral("withoutResult:%1").arg(id); });
        QObject::connect(&model, &ThreatsModel::firstThreatDetected, [this] { events << QStringLiteral("first"); });
        QObject::connect(&model, &ThreatsModel::activeThreatsChanged,
                         [this](int n) { events << QStringLiteral("active:%1").arg(n); });
        QObject::connect(&model, &ThreatsModel::stateChanged,
                         [this] { events << QStringLiteral("state:%1").arg(int(model.state())); });
        QObject::connect(&model, &ThreatsModel::error, [this] { events << QStringLiteral("error"); });
        QObject::connect(&model, &ThreatsModel::disconnected, [this] { events << QStringLiteral("disconnected"); });
        QObject::connect(&model, &ThreatsModel::neutralizeRequest, [this](qlonglong id, ov::ThreatOp op) {
            events << QStringLiteral("request:%1:%2").arg(id).arg(int(op));
        });
    }

    static ThreatsDBWorker::Options quickReader()
    {
        // Two harnesses may be alive at once: each reader its own connection.
        static int serial = 0;
        ThreatsDBWorker::Options options;
        options.connectionName = QStringLiteral("threats-%1").arg(++serial);
        options.missingRowDelay = std::chrono::milliseconds(5);
        options.missingRowMaxDelay = options.missingRowDelay;
        options.missingRowAttempts = 5;
        return options;
    }

    // Subscribes to `db` and waits for the connected state with `rows`
    // listed threats. Whatever the reader says later (a notification served)
    // comes after the list.
    bool subscribe(ThreatFixture& db, int rows, qint64 historyId = -1)
    {
        model.onThreatsSubscribed(db.path().toStdString(), historyId < 0 ? db.maxHistoryId() : historyId);
        return QTest::qWaitFor(
            [&] { return model.state() == ThreatsModel::Connected && model.rowCount() == rows; }, 10000);
    }

    // Notifies a row and waits until the model has said `last`.
    bool notify(qint64 historyId, const QString& last)
    {
        model.onThreatsNotification(historyId);
        return QTest::qWaitFor([&] { return events.contains(last); }, 10000);
    }

    QStringList take()
    {
        const QStringList taken = events;
        events.clear();
        return taken;
    }

    int row(qint64 threatId) const
    {
        for (int r = 0; r < model.rowCount(); ++r) {
            if (model.item(model.index(r, 0))->threatId() == threatId)
                return r;
        }
        return -1;
    }
    QString cell(qint64 threatId, int column, int role = Qt::DisplayRole) const
    {
        return model.index(row(threatId), column).data(role).toString();
    }

    ErrorTranslator translator;
    QHash<int, ov::ThreatOp> ops;
    QStringList events;
    ThreatsModel model;
    QAbstractItemModelTester tester;
};

} // namespace

class tst_ThreatsModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<ov::ErrorCode>("ov::ErrorCode"); }

    void listedThreats()
    {
        ThreatFixture db;
        const auto archive = db.detect(Report("/home/alice/a.zip")
                                           .archive()
                                           .item(Report("clean"))
                                           .item(Report("dir/evil").virus(ov::SE_JOKE, "Joke.X")));
        const auto adware = db.detect("/home/alice/ad", ov::SE_ADWARE);
        const auto known = db.detect("/home/alice/worm", ov::SE_KNOWN_VIRUS);
        const auto gone = db.detect("/home/alice/gone");
        db.event(gone.threatId, ThreatEvent::Deleted, true);

        Harness h;
        QVERIFY(h.subscribe(db, 3));
        QCOMPARE(h.take(), (QStringList{"state:3", "first", "active:3"}));
        QCOMPARE(h.model.activeThreatsCount(), 3);
        QVERIFY(h.model.hasActiveThreats());
        QCOMPARE(h.model.columnCount(), 4);
        QCOMPARE(h.model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Action"));
        QVERIFY(!h.model.headerData(4, Qt::Horizontal).isValid());
        QVERIFY(!h.model.headerData(0, Qt::Vertical).isValid());

        // Rows in database order; operations from the configuration, an
        // archive always quarantined.
        QCOMPARE(h.row(archive.threatId), 0);
        QCOMPARE(h.cell(archive.threatId, 0), QStringLiteral("a.zip"));
        QCOMPARE(h.cell(archive.threatId, 1), QStringLiteral("Infected archive"));
        QCOMPARE(h.cell(archive.threatId, 2), QStringLiteral("Quarantine"));
        QCOMPARE(h.cell(archive.threatId, 3), QStringLiteral("/home/alice/a.zip"));
        QCOMPARE(h.cell(archive.threatId, 0, Qt::DecorationRole), QStringLiteral("i13_archive.png"));
        QCOMPARE(h.cell(adware.threatId, 2), QStringLiteral("Delete"));
        QCOMPARE(h.cell(known.threatId, 2), QStringLiteral("Cure"));
        QCOMPARE(h.cell(known.threatId, 0, Qt::DecorationRole), QStringLiteral("i13_quarantine.png"));
        QCOMPARE(h.model.index(h.row(known.threatId), 1).data(Qt::ForegroundRole).toInt(), 26);

        // The archive's infected member, under it.
        const QModelIndex top = h.model.index(0, 0);
        QCOMPARE(h.model.rowCount(top), 1);
        const QModelIndex member = h.model.index(0, 0, top);
        QCOMPARE(member.data().toString(), QStringLiteral("evil"));
        QCOMPARE(h.model.index(0, 3, top).data().toString(), QString());
        QCOMPARE(h.model.index(0, 2, top).data().toString(), QStringLiteral("Quarantine"));
        QCOMPARE(member.data(Qt::DecorationRole).toString(), QString());
        QCOMPARE(member.data(Qt::ForegroundRole).toInt(), 27);
        QCOMPARE(h.model.parent(member), top);

        // Only the Action cell of a top-level row opens the action menu.
        QVERIFY(h.model.flags(h.model.index(0, 2)) & Qt::ItemIsEditable);
        QVERIFY(h.model.index(0, 2).data(Qt::UserRole).toBool());
        QVERIFY(!(h.model.flags(h.model.index(0, 1)) & Qt::ItemIsEditable));
        QVERIFY(!(h.model.flags(h.model.index(0, 2, top)) & Qt::ItemIsEditable));
        QVERIFY(!h.model.index(0, 2, top).data(Qt::UserRole).toBool());
        QVERIFY(!h.model.index(0, 0).data(Qt::ToolTipRole).isValid());
        QVERIFY(!h.model.index(5, 0).isValid());
        QVERIFY(!h.model.index(0, 0, h.model.index(0, 1)).isValid());
    }

    void emptyListSaysNothing()
    {
        ThreatFixture db;
        Harness h;
        QVERIFY(h.subscribe(db, 0));
        // Nothing comes of the empty list; the first threat says so.
        const auto t = db.detect("/s/first", ov::SE_KNOWN_VIRUS, 2);
        QVERIFY(h.notify(t.historyId, "first"));
        QCOMPARE(h.take(), (QStringList{"state:3", QString("detected:%1").arg(t.threatId), "active:1", "first"}));

        // Closing a connected model whose list is empty: no count change.
        ThreatFixture empty;
        Harness e;
        QVERIFY(e.subscribe(empty, 0));
        e.take();
        e.model.closeDb();
        QTRY_COMPARE(e.model.state(), ThreatsModel::Disconnected);
        QCOMPARE(e.take(), (QStringList{"state:0", "disconnected"}));
    }

    void notificationsMerge()
    {
        ThreatFixture db;
        const auto listed = db.detect("/s/listed", ov::SE_KNOWN_VIRUS, 4);
        Harness h;
        QVERIFY(h.subscribe(db, 1));
        h.take();

        // A new threat of a scan task.
        const auto scanned = db.detect("/s/scanned", ov::SE_ADWARE, 11);
        QVERIFY(h.notify(scanned.historyId, "active:2"));
        QCOMPARE(h.take(), (QStringList{QString("detected:%1").arg(scanned.threatId), "active:2"}));
        QCOMPARE(h.cell(scanned.threatId, 2), QStringLiteral("Delete"));

        // One of the file monitor (no task).
        const auto monitored = db.detect(Report("/s/mon").virus(ov::SE_KNOWN_VIRUS, "M"), 0, ov::APP_LINUX_CORVEL);
        QVERIFY(h.notify(monitored.historyId, "active:3"));
        QCOMPARE(h.take(), (QStringList{QString("corvel:%1").arg(monitored.threatId), "active:3"}));

        // Found again by a scan: only the recapture.
        const qint64 again = db.event(listed.threatId, ThreatEvent::Other, false, 0, QString(), 12);
        QVERIFY(h.notify(again, QString("recaptured:12:%1").arg(listed.threatId)));
        QCOMPARE(h.take(), QStringList{QString("recaptured:12:%1").arg(listed.threatId)});

        // A newer detection replaces the row in place, with its operation.
        const ThreatItem* before = h.model.item(h.model.index(0, 0));
        const qint64 newer = db.redetect(listed.threatId, Report("/s/listed").virus(ov::SE_ADWARE, "Ad.New"), 13);
        QVERIFY(h.notify(newer, QString("detected:%1").arg(listed.threatId)));
        QVERIFY(QTest::qWaitFor([&] { return h.events.size() >= 3; }, 5000));
        QCOMPARE(h.take(), (QStringList{"active:2", QString("detected:%1").arg(listed.threatId), "active:3"}));
        QCOMPARE(h.model.rowCount(), 3);
        QCOMPARE(h.row(listed.threatId), 0);
        QVERIFY(h.model.item(h.model.index(0, 0)) != before);
        QCOMPARE(h.cell(listed.threatId, 1), QStringLiteral("Ad.New"));
        QCOMPARE(h.cell(listed.threatId, 2), QStringLiteral("Delete"));

        // A cure that failed, then one that worked.
        const qint64 failed = db.event(scanned.threatId, ThreatEvent::Cured, false, ov::EC_CAN_NOT_BE_CURED);
        QVERIFY(h.notify(failed, QString("neutralized:%1:%2").arg(scanned.threatId).arg(int(ov::EC_CAN_NOT_BE_CURED))));
        QCOMPARE(h.model.index(h.row(scanned.threatId), 0).data(Qt::ForegroundRole).toInt(), 24);
        const qint64 deleted = db.event(scanned.threatId, ThreatEvent::Deleted, true);
        QVERIFY(h.notify(deleted, "active:2"));
        QCOMPARE(h.take(), (QStringList{QString("neutralized:%1:%2").arg(scanned.threatId).arg(int(ov::EC_CAN_NOT_BE_CURED)),
                                        QString("neutralized:%1:0").arg(scanned.threatId), "active:2"}));
        QCOMPARE(h.cell(scanned.threatId, 2), QStringLiteral("Delete (Success)"));
        QCOMPARE(h.model.index(h.row(scanned.threatId), 0).data(Qt::ForegroundRole).toInt(), 25);
        // Neutralised threats stay listed until the next load.
        QCOMPARE(h.model.rowCount(), 3);

        // A second neutralising row does not count the threat twice.
        const qint64 twice = db.event(scanned.threatId, ThreatEvent::Ignored, true);
        h.model.onThreatsNotification(twice);
        QTRY_COMPARE(h.cell(scanned.threatId, 2), QStringLiteral("Ignore (Success)"));
        QCOMPARE(h.model.activeThreatsCount(), 2);
        QCOMPARE(h.take(), QStringList());
    }

    void newThreatAlreadyNeutralised()
    {
        ThreatFixture db;
        Harness h;
        QVERIFY(h.subscribe(db, 0));
        h.take();
        const auto t = db.detect("/s/quick", ov::SE_KNOWN_VIRUS, 3);
        const qint64 cured = db.event(t.threatId, ThreatEvent::Cured, true);
        QVERIFY(h.notify(cured, "first"));
        QCOMPARE(h.take(), (QStringList{QString("detected:%1").arg(t.threatId), QString("neutralized:%1:0").arg(t.threatId),
                                        "first"}));
        QCOMPARE(h.model.activeThreatsCount(), 0);
        QCOMPARE(h.model.rowCount(), 1);
    }

    void neutralising()
    {
        ThreatFixture db;
        const auto known = db.detect("/s/known", ov::SE_KNOWN_VIRUS, 7);      // Cure or quarantine
        const auto joke = db.detect("/s/joke", ov::SE_JOKE, 7);                // Report
        const auto riskware = db.detect("/s/risk", ov::SE_RISKWARE, 8);       // Report
        const auto done = db.detect("/s/done", ov::SE_ADWARE, 8);             // Delete, neutralised below
        Harness h;
        QVERIFY(h.subscribe(db, 4));
        QCOMPARE(h.model.unsetActionCount(), 2);
        const qint64 del = db.event(done.threatId, ThreatEvent::Deleted, true);
        QVERIFY(h.notify(del, "active:3"));
        h.take();

        // One threat, from its menu.
        QSignalSpy changed(&h.model, &QAbstractItemModel::dataChanged);
        h.model.neutralize(joke.threatId, ov::FILE_ACTION_QUARANTINE);
        QCOMPARE(h.take(), QStringList{QString("request:%1:2").arg(joke.threatId)});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex(), h.model.index(h.row(joke.threatId), 0));
        QCOMPARE(changed.first().at(1).toModelIndex(), h.model.index(h.row(joke.threatId), 3));
        QCOMPARE(h.cell(joke.threatId, 2), QStringLiteral("Moving…"));
        QCOMPARE(h.model.index(h.row(joke.threatId), 0).data(Qt::ForegroundRole).toInt(), 25);
        // Busy: asked again, unchanged.
        h.model.neutralize(joke.threatId, ov::FILE_ACTION_DELETE);
        QCOMPARE(h.take(), QStringList{QString("request:%1:5").arg(joke.threatId)});
        QCOMPARE(h.cell(joke.threatId, 2), QStringLiteral("Moving…"));
        QCOMPARE(changed.count(), 1);
        // Neutralised or unknown: nothing.
        h.model.neutralize(done.threatId, ov::FILE_ACTION_CURE);
        h.model.neutralize(12345, ov::FILE_ACTION_CURE);
        QCOMPARE(h.take(), QStringList());

        // Everything, Report standing for "no action": skipped.
        h.model.neutralizeAll(ov::THREAT_OP_REPORT);
        QCOMPARE(h.take(), QStringList{QString("request:%1:3").arg(known.threatId)});
        // The joke was busy already and keeps its pending action; the known
        // virus is busy curing now; the riskware has no operation.
        QCOMPARE(h.cell(known.threatId, 2), QStringLiteral("Curing…"));
        QCOMPARE(h.cell(riskware.threatId, 2), QStringLiteral("No action"));
        QCOMPARE(h.model.unsetActionCount(), 2);

        // The threats of a task, with a default for the unset ones.
        const ThreatsList task = {h.model.threat(riskware.threatId), h.model.threat(done.threatId)};
        h.model.neutralizeThreats(task, ov::THREAT_OP_QUARANTINE);
        QCOMPARE(h.take(), QStringList{QString("request:%1:2").arg(riskware.threatId)});
        QCOMPARE(h.cell(riskware.threatId, 2), QStringLiteral("Moving…"));

        // The daemon did it: a history row.
        const qint64 quarantined = db.event(riskware.threatId, ThreatEvent::Quarantined, true);
        QVERIFY(h.notify(quarantined, "active:2"));
        QCOMPARE(h.cell(riskware.threatId, 2), QStringLiteral("Quarantine (Success)"));
        QCOMPARE(h.model.unsetActionCount(), 1);
    }

    void failureAnswers()
    {
        ThreatFixture db;
        const auto a = db.detect("/s/a", ov::SE_KNOWN_VIRUS);
        const auto b = db.detect("/s/b", ov::SE_JOKE);
        const auto c = db.detect("/s/c", ov::SE_KNOWN_VIRUS);
        Harness h;
        QVERIFY(h.subscribe(db, 3));
        const qint64 cured = db.event(c.threatId, ThreatEvent::Cured, true);
        QVERIFY(h.notify(cured, "active:2"));
        h.take();

        h.model.neutralize(a.threatId, ov::FILE_ACTION_QUARANTINE);
        h.take();
        QSignalSpy changed(&h.model, &QAbstractItemModel::dataChanged);
        h.model.onThreatOpResponse(a.threatId, ov::EC_IO_ERROR);
        // Recorded once the database has been asked.
        QTRY_COMPARE(h.events, QStringList{QString("neutralized:%1:%2").arg(a.threatId).arg(int(ov::EC_IO_ERROR))});
        h.take();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(h.cell(a.threatId, 2), QStringLiteral("Quarantine (Failed - IO error.)"));
        QCOMPARE(h.model.index(h.row(a.threatId), 0).data(Qt::ForegroundRole).toInt(), 24);
        QCOMPARE(h.model.activeThreatsCount(), 2);
        // Failed is not busy: it may be tried again.
        h.model.neutralize(a.threatId, ov::FILE_ACTION_DELETE);
        QCOMPARE(h.cell(a.threatId, 2), QStringLiteral("Moving…"));
        h.take();

        // A pending Report that failed still shows the failure.
        h.model.onThreatOpResponse(b.threatId, ov::EC_NOT_READY);
        QTRY_COMPARE(h.model.threat(b.threatId)->state(), ThreatItem::Failed);
        QCOMPARE(h.cell(b.threatId, 2), QStringLiteral("Report (Failed - Not ready.)"));

        // A failure for a neutralised threat and one for a threat not listed
        // change nothing.
        changed.clear();
        h.take();
        h.model.onThreatOpResponse(c.threatId, ov::EC_INVALID_STATE);
        h.model.onThreatOpResponse(999, ov::EC_IO_ERROR);
        QCOMPARE(h.take(), QStringList());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(h.cell(a.threatId, 2), QStringLiteral("Moving…"));
        QCOMPARE(h.cell(c.threatId, 2), QStringLiteral("Cure (Success)"));
    }

    // A request fails: the threat's row and the scans show what the
    // database holds for it. The code is the request's, not the threat's
    // fate: an earlier request may have done the work, its row not read.
    void aFailedRequestShowsTheDatabase_data()
    {
        QTest::addColumn<int>("earlier"); // the database's newest row: 0 the detection, else its event
        QTest::addColumn<bool>("neutralized");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("active");
        QTest::newRow("deleted earlier, its row unread")
            << int(ThreatEvent::Deleted) << true << int(ov::EC_INVALID_STATE) << "Delete (Success)" << 1;
        QTest::newRow("quarantined earlier, asked to delete")
            << int(ThreatEvent::Quarantined) << true << int(ov::EC_RECORD_NOT_FOUND) << "Quarantine (Success)" << 1;
        QTest::newRow("nothing done") << 0 << false << int(ov::EC_IO_ERROR) << "Delete (Failed - IO error.)" << 2;
        QTest::newRow("a failure row of its own")
            << int(ThreatEvent::Deleted) << false << int(ov::EC_IO_ERROR) << "Delete (Failed - IO error.)" << 2;
    }
    void aFailedRequestShowsTheDatabase()
    {
        QFETCH(int, earlier);
        QFETCH(bool, neutralized);
        QFETCH(int, code);
        QFETCH(QString, shown);
        QFETCH(int, active);

        ThreatFixture db;
        const auto a = db.detect("/s/a", ov::SE_ADWARE);
        db.detect("/s/b", ov::SE_ADWARE);
        Harness h;
        QVERIFY(h.subscribe(db, 2));
        // Written, and never notified (or notified and given up on).
        if (earlier)
            db.event(a.threatId, ThreatEvent(earlier), neutralized, neutralized ? 0 : int(ov::EC_IO_ERROR));
        h.model.neutralize(a.threatId, ov::FILE_ACTION_DELETE);
        h.take();

        h.model.onThreatOpResponse(a.threatId, ov::ErrorCode(code));
        const QString told = QString("neutralized:%1:%2").arg(a.threatId).arg(neutralized ? 0 : code);
        QTRY_VERIFY2(h.events.contains(told), qPrintable(h.events.join(' ')));
        QTRY_COMPARE(h.cell(a.threatId, 2), shown);
        QCOMPARE(h.model.threat(a.threatId)->state(), neutralized ? ThreatItem::Neutralized : ThreatItem::Failed);
        QCOMPARE(h.model.activeThreatsCount(), active);
        // Told once, and never as failed when it is neutralised.
        QCOMPARE(h.events.count(told), 1);
        if (neutralized)
            QVERIFY(!h.events.contains(QString("neutralized:%1:%2").arg(a.threatId).arg(code)));
    }

    // A notified row that is not there gets the reader's patience, then is
    // skipped; it is read again at the next news, so a late commit still
    // shows: a later notification, or the daemon's answer to a request.
    void aSkippedRowIsReadAgain_data()
    {
        QTest::addColumn<QString>("news");
        QTest::newRow("a later notification") << "notification";
        QTest::newRow("the answer to a request") << "answer";
    }
    void aSkippedRowIsReadAgain()
    {
        QFETCH(QString, news);
        ThreatFixture db;
        const auto a = db.detect("/s/a", ov::SE_ADWARE);
        const auto b = db.detect("/s/b", ov::SE_ADWARE);
        Harness h;
        QVERIFY(h.subscribe(db, 2));
        h.take();
        orvtest::LogCapture log;
        const qint64 late = db.maxHistoryId() + 1;
        h.model.onThreatsNotification(late);
        QTRY_VERIFY(log.contains(QString("no history row %1").arg(late)));
        // Committed now; nothing names it again.
        QCOMPARE(db.event(a.threatId, ThreatEvent::Deleted, true), late);
        QVERIFY(h.model.threat(a.threatId)->lastEventIsDetection());

        if (news == "notification") {
            const qint64 other = db.event(b.threatId, ThreatEvent::Deleted, false, ov::EC_IO_ERROR);
            h.model.onThreatsNotification(other);
        } else {
            h.model.onThreatOpDone(a.threatId);
        }
        QTRY_COMPARE(h.cell(a.threatId, 2), QStringLiteral("Delete (Success)"));
        QVERIFY(h.events.contains(QString("neutralized:%1:0").arg(a.threatId)));
        if (news == "notification") {
            QTRY_COMPARE(h.cell(b.threatId, 2), QStringLiteral("Delete (Failed - IO error.)"));
            QCOMPARE(h.model.activeThreatsCount(), 1);
        }
        // Read once more, it changes nothing.
        h.take();
        h.model.onThreatsNotification(late);
        QTRY_VERIFY(log.contains(QString("row %1 changes nothing").arg(late)));
        QCOMPARE(h.take(), QStringList());
        QCOMPARE(h.cell(a.threatId, 2), QStringLiteral("Delete (Success)"));
    }

    void answerWithoutResult()
    {
        ThreatFixture db;
        const auto a = db.detect("/s/a", ov::SE_KNOWN_VIRUS);
        const auto b = db.detect("/s/b", ov::SE_KNOWN_VIRUS);
        Harness h;
        QVERIFY(h.subscribe(db, 2));
        const QString idle = h.cell(a.threatId, 2);
        // b's latest record is a failure of its own.
        h.model.neutralize(b.threatId, ov::FILE_ACTION_DELETE);
        h.model.onThreatOpResponse(b.threatId, ov::EC_IO_ERROR);
        QTRY_COMPARE(h.model.threat(b.threatId)->state(), ThreatItem::Failed);
        const QString failed = h.cell(b.threatId, 2);
        QVERIFY2(failed.endsWith(QStringLiteral("(Failed - IO error.)")), qPrintable(failed));
        h.model.neutralize(a.threatId, ov::FILE_ACTION_CURE);
        h.model.neutralize(b.threatId, ov::FILE_ACTION_QUARANTINE);
        QCOMPARE(h.model.threat(a.threatId)->state(), ThreatItem::Busy);
        QCOMPARE(h.model.threat(b.threatId)->state(), ThreatItem::Busy);
        h.take();

        // Neither an operation nor an error: nothing was done. Each threat is
        // busy no more and shows what its latest record says; no failure is
        // recorded, and the scans hear of it.
        QSignalSpy changed(&h.model, &QAbstractItemModel::dataChanged);
        h.model.onThreatOpResponse(a.threatId, ov::EC_OK);
        h.model.onThreatOpResponse(b.threatId, ov::EC_OK);
        QCOMPARE(h.take(), (QStringList{QString("withoutResult:%1").arg(a.threatId),
                                        QString("withoutResult:%1").arg(b.threatId)}));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(h.model.threat(a.threatId)->state(), ThreatItem::Idle);
        QCOMPARE(h.cell(a.threatId, 2), idle);
        QCOMPARE(h.model.index(h.row(a.threatId), 0).data(Qt::ForegroundRole).toInt(), 26);
        QVERIFY(h.model.threat(a.threatId)->lastEventIsDetection());
        QCOMPARE(h.model.threat(b.threatId)->state(), ThreatItem::Failed);
        QCOMPARE(h.cell(b.threatId, 2), failed);
        QCOMPARE(h.model.activeThreatsCount(), 2);
        // It may be asked again.
        h.model.neutralize(a.threatId, ov::FILE_ACTION_DELETE);
        QCOMPARE(h.take(), QStringList{QString("request:%1:5").arg(a.threatId)});
        QCOMPARE(h.model.threat(a.threatId)->state(), ThreatItem::Busy);
    }

    void configurationChange()
    {
        ThreatFixture db;
        const auto a = db.detect("/s/a", ov::SE_JOKE);
        const auto b = db.detect("/s/b", ov::SE_KNOWN_VIRUS);
        Harness h;
        QVERIFY(h.subscribe(db, 2));
        QCOMPARE(h.cell(a.threatId, 2), QStringLiteral("No action"));
        h.ops[ov::SE_JOKE] = ov::THREAT_OP_IGNORE;
        h.ops[ov::SE_KNOWN_VIRUS] = ov::THREAT_OP_DELETE;
        QSignalSpy changed(&h.model, &QAbstractItemModel::dataChanged);
        h.model.reapplyThreatOps();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex(), h.model.index(0, 0));
        QCOMPARE(changed.first().at(1).toModelIndex(), h.model.index(1, 3));
        QCOMPARE(h.cell(a.threatId, 2), QStringLiteral("Ignore"));
        QCOMPARE(h.cell(b.threatId, 2), QStringLiteral("Delete"));
    }

    void closingAndAlarm()
    {
        ThreatFixture db;
        db.detect("/s/a");
        db.detect("/s/b");
        Harness h;
        QVERIFY(h.subscribe(db, 2));
        h.take();
        h.model.onThreatsAlarm(ov::EC_LINK_DISCONNECTED);
        QTRY_COMPARE(h.model.state(), ThreatsModel::Disconnected);
        QCOMPARE(h.take(), (QStringList{"active:0", "state:0", "disconnected"}));
        QCOMPARE(h.model.rowCount(), 0);
        QVERIFY(h.model.isEmpty());
        QVERIFY(!h.model.hasActiveThreats());
        // Subscribed again: loaded again.
        QVERIFY(h.subscribe(db, 2));
        QCOMPARE(h.take(), (QStringList{"state:3", "first", "active:2"}));
    }

    // Notifications of a subscription that ends in the same turn are not
    // served from the next one.
    void notificationsDoNotOutliveTheirSubscription()
    {
        ThreatFixture db;
        const auto a = db.detect("/s/a", ov::SE_KNOWN_VIRUS, 1);
        const qint64 subscribedAt = db.maxHistoryId();
        const auto b = db.detect("/s/b", ov::SE_KNOWN_VIRUS, 1);
        Harness h;
        QVERIFY(h.subscribe(db, 1, subscribedAt));
        h.model.onThreatsNotification(b.historyId);
        h.model.onThreatsAlarm(ov::EC_OK);
        h.model.onThreatsSubscribed(db.path().toStdString(), subscribedAt);
        const auto c = db.detect("/s/c", ov::SE_KNOWN_VIRUS, 1);
        QVERIFY(h.notify(c.historyId, QString("detected:%1").arg(c.threatId)));
        QCOMPARE(h.model.rowCount(), 2);
        QCOMPARE(h.row(a.threatId), 0);
        QCOMPARE(h.row(c.threatId), 1);
        QCOMPARE(h.row(b.threatId), -1);
    }

    // A burst is merged over several turns, in the order it was notified.
    void burstKeepsItsOrder()
    {
        ThreatFixture db;
        Harness h;
        QVERIFY(h.subscribe(db, 0));
        QList<qint64> threats;
        db.begin();
        for (int i = 0; i < 200; ++i)
            threats << db.detect("/s/burst" + std::to_string(i), ov::SE_KNOWN_VIRUS, 1).threatId;
        db.end();
        for (int i = 0; i < threats.size(); ++i)
            h.model.onThreatsNotification(i + 1);
        QTRY_COMPARE_WITH_TIMEOUT(h.model.rowCount(), 200, 30000);
        for (int row = 0; row < threats.size(); ++row)
            QCOMPARE(h.model.item(h.model.index(row, 0))->threatId(), threats.at(row));
        QCOMPARE(h.model.activeThreatsCount(), 200);
        QCOMPARE(h.events.count("first"), 1);
    }

    void databaseErrorKeepsRows()
    {
        ThreatFixture db;
        db.detect("/s/a");
        Harness h;
        QVERIFY(h.subscribe(db, 1));
        h.take();
        QVERIFY(db.db().corrupt());
        h.model.onThreatsNotification(db.maxHistoryId());
        QTRY_COMPARE(h.model.state(), ThreatsModel::Error);
        QCOMPARE(h.take(), (QStringList{"state:1", "disconnected", "error"}));
        QCOMPARE(h.model.rowCount(), 1);

        // A damaged file from the start: connected, then the error.
        Harness fresh;
        fresh.model.onThreatsSubscribed(db.path().toStdString(), 1);
        QTRY_COMPARE(fresh.model.state(), ThreatsModel::Error);
        QCOMPARE(fresh.take(), (QStringList{"state:3", "state:1", "disconnected", "error"}));
    }
};

QTEST_GUILESS_MAIN(tst_ThreatsModel)
#include "tst_threatsmodel.moc"
