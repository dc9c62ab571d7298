// The quarantine's values and its reading: entry items (states, texts,
// members, owner and quarantine type), the database reader on real files
// from the stand-in's writer (full read, id lists, waiting for a locked file,
// a damaged one) and the quarantine model under the model tester (batches,
// emptiness, actions and their answers, a new subscription).
#include "tests/threats/quarantinefixture.h"
#include "threats/model/quarantinedbworker.h"
#include "threats/model/quarantinemodel.h"
#include "threats/quarantineitem.h"

#include "core/useraccount.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <unistd.h>

using namespace std::chrono_literals;
using orvtest::quarantineEntry;
using orvtest::quarantineOperation;
using orvtest::Report;

// QSignalSpy keeps signal arguments as QVariant, and value<ov::QEntryAction>() in
// actionsAndAnswers needs this declaration to read the action back. It has to stand at global
// scope, outside the anonymous namespace, because the macro specializes a template of Qt's.
Q_DECLARE_METATYPE(ov::QEntryAction)

namespace {

using Ops = QList<QPair<int, int>>; // action, result

// Each call builds the same entry, "e1" with the single virus V.1, and only the history differs,
// so one item can be fed growing versions of one entry. The pairs are plain ints and are cast
// unchecked: {4, 5} becomes one operation with action 4 and result 5.
ov::QEntry entryWith(const Ops& history)
{
    ov::QEntry entry = quarantineEntry(Report("/data/v.exe").virus(ov::SE_KNOWN_VIRUS, "V.1"), "e1");
    for (const auto& [action, result] : history)
        *entry.add_history() = quarantineOperation(ov::QEntryAction(action), ov::ErrorCode(result));
    return entry;
}

// Bounds for the waiting on a locked file. Eight attempts, with at most 20 ms of blocking and 40
// ms of delay each, come to about 480 ms: longer than the 150 ms hold the reader has to outlast,
// and well below the 3000 ms hold it has to give up on.
QuarantineDBOptions quickOptions()
{
    QuarantineDBOptions options;
    options.connectionName = QStringLiteral("quarantine-test");
    options.busyTimeoutMs = 20;
    options.busy.firstDelay = 5ms;
    options.busy.maxDelay = 40ms;
    options.busy.attempts = 8;
    return options;
}

// Argument 0 of entriesLoaded: the entries found, by file id. Needs at least one emission, so the
// callers check the spy's count first.
EntriesMap lastMap(const QSignalSpy& spy)
{
    return spy.last().at(0).value<EntriesMap>();
}
// Argument 1 of the same emission: the ids asked for but no longer in the database. A full read
// leaves it empty.
EntriesIds lastRemoved(const QSignalSpy& spy)
{
    return spy.last().at(1).value<EntriesIds>();
}

// The model with its tester and its outgoing requests.
struct Model
{
    // Declared first because the tester and the spies below take its address. Members are
    // destroyed in reverse order, so all of them go before the model does.
    QuarantineModel model{nullptr, quickOptions()};
    // Checks the model's consistency whenever rows or data change. In this mode a violation fails
    // the running test, so every test that uses Model also covers the begin/end calls and the
    // parent indexes without a line of its own.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    // The signal's argument is false when the first rows arrive and true when the last ones go.
    QSignalSpy empty{&model, &QuarantineModel::becomeEmpty};
    QSignalSpy requests{&model, &QuarantineModel::actionRequest};
    QSignalSpy animations{&model, &QuarantineModel::animationRequest};
    QSignalSpy stops{&model, &QuarantineModel::stopAnimation};

    // Subscribing only starts the reading, so the wait asks for both the state and the row count;
    // Connected alone does not show that the rows are in. False means the wait timed out.
    bool open(const QString& path, int rows)
    {
        model.onQuarantineSubscribed(path.toStdString());
        return QTest::qWaitFor([&] { return model.state() == QuarantineModel::Connected && model.rowCount() == rows; });
    }
    // Reports changed entries the way the daemon does, as ids without content: the model has to
    // read the database again to learn what happened. All records carry the same entry id "x", so
    // only the file id tells them apart.
    void notify(const QList<qint64>& ids)
    {
        google::protobuf::RepeatedPtrField<fc::QEntryId> records;
        for (const qint64 id : ids) {
            fc::QEntryId* record = records.Add();
            record->set_file_id(id);
            record->set_entry_id("x");
        }
        model.onQuarantineNotification(records);
    }
    // A top-level cell only. An invalid index gives an empty string as well, so an empty result
    // alone does not prove that the cell exists.
    QString cell(int row, int column) const { return model.index(row, column).data().toString(); }
    // The item belongs to the model. Tests that change the rows copy its key beforehand instead of
    // holding the pointer.
    QuarantineItem* itemAt(int row) const { return model.item(model.index(row, 0)); }
};

} // namespace

// The tests that read a database make their own QuarantineFixture, so none relies on rows left by
// another; only the type registrations of initTestCase are shared.
class tst_QuarantineModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy looks up argument types by the name written in the signal's signature, so the
        // names here must match that spelling and be registered before the first spy is made.
        qRegisterMetaType<ov::QEntryAction>("ov::QEntryAction");
        qRegisterMetaType<EntriesMap>("EntriesMap");
        qRegisterMetaType<EntriesIds>("EntriesIds");
    }

    // --- items ---------------------------------------------------------------

    void itemStates_data()
    {
        // Pairs of action and result. As the expected texts show, action 1 deletes, 2 restores and
        // 4 rescans; result 0 is success.
        QTest::addColumn<Ops>("history");
        QTest::addColumn<int>("busyAction"); // 0: none
        QTest::addColumn<int>("failedWith"); // the daemon's error answer; 0: none
        // As the rows show, 0 is idle, 1 busy and 2 failed.
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("actionText");
        QTest::addColumn<QString>("threatText");

        QTest::newRow("new entry") << Ops() << 0 << 0 << 0 << "Delete"
                                   << "V.1";
        QTest::newRow("deleting") << Ops() << 1 << 0 << 1 << "Deleting…"
                                  << "V.1";
        QTest::newRow("restoring") << Ops() << 2 << 0 << 1 << "Restoring…"
                                   << "V.1";
        // The threat cell is blank while a rescan runs, since the page puts its running dots
        // there. Deleting and restoring keep the name.
        QTest::newRow("rescanning hides the threat") << Ops() << 4 << 0 << 1 << "Rescanning…"
                                                     << "";
        QTest::newRow("clean rescan") << Ops{{4, 0}} << 0 << 0 << 0 << "Delete"
                                      << "Not a threat";
        // The failure sets the state, but the rescan does not become the item's last operation, so
        // there is no action to name and the text is empty.
        QTest::newRow("failed rescan is not kept") << Ops{{4, 5}} << 0 << 0 << 2 << ""
                                                   << "V.1";
        // The item takes {1, 5} first and keeps it when {4, 5} arrives, so the text still speaks
        // of the delete.
        QTest::newRow("failed rescan keeps the earlier") << Ops{{1, 5}, {4, 5}} << 0 << 0 << 2 << "Deleting failed"
                                                         << "V.1";
        // The successful rescan stays the last operation and keeps "Not a threat", while the later
        // failure only changes the state. A rescan has no failure text of its own, hence the
        // "Unknown action".
        QTest::newRow("clean rescan then failed one") << Ops{{4, 0}, {4, 5}} << 0 << 0 << 2 << "Unknown action failed"
                                                      << "Not a threat";
        QTest::newRow("failed restore") << Ops{{2, 27}} << 0 << 0 << 2 << "Restoring failed"
                                        << "V.1";
        // Action 3 is not treated as a rescan: its failure is kept as the last operation, where
        // {4, 5} alone leaves the text empty.
        QTest::newRow("the neutral rescan value") << Ops{{3, 5}} << 0 << 0 << 2 << "Unknown action failed"
                                                  << "V.1";
        // Nothing is in the entry's history here; the failed delete comes from the busy action
        // combined with the daemon's answer 13.
        QTest::newRow("delete refused") << Ops() << 1 << 13 << 2 << "Deleting failed"
                                        << "V.1";
        // A refusal by answer differs from a failed rescan read from the history: the row returns
        // to idle (0) instead of failed (2).
        QTest::newRow("rescan refused: idle again") << Ops() << 4 << 13 << 0 << "Delete"
                                                    << "V.1";
        QTest::newRow("rescan refused after a clean one") << Ops{{4, 0}} << 4 << 13 << 0 << "Delete"
                                                          << "Not a threat";
    }
    void itemStates()
    {
        QFETCH(Ops, history);
        QFETCH(int, busyAction);
        QFETCH(int, failedWith);
        // The operations arrive one by one, as the model reads them.
        QuarantineItem item(entryWith({}));
        // Each update carries the whole history so far, as a re-read entry does: for {4, 0}, {4,
        // 5} first the one operation, then both. With an empty history only the constructor has
        // run.
        for (int i = 0; i < history.size(); ++i)
            item.updateFromEntry(entryWith(history.mid(0, i + 1)));
        if (busyAction) {
            // The action is set along with the state because the busy text is chosen by it: busy
            // with action 1 reads "Deleting…", with 2 "Restoring…".
            item.setAction(busyAction);
            item.setState(QuarantineItem::Busy);
        }
        if (failedWith)
            item.onOperationFailed(failedWith);
        QTEST(item.state(), "state");
        QTEST(item.actionColumnText(), "actionText");
        QTEST(item.threatText(), "threatText");
        // A refused delete is recorded on the item as its last operation, with the daemon's code
        // as the result. A refused rescan records nothing, so action 4 is left out.
        if (failedWith && busyAction != 4)
            QCOMPARE(int(item.lastOperation()->result()), failedWith);
    }

    void itemMembers()
    {
        // Two infected members, one of them inside a nested archive, beside a clean file and an
        // archive holding only a clean file. The last two must not become rows.
        const ov::ScanReport report =
            Report("/data/bundle.zip")
                .archive()
                .item(Report("a.exe").virus(ov::SE_ADWARE, "Ad.A"))
                .item(Report("clean.txt"))
                .item(Report("inner.zip").archive().item(Report("b.exe").virus(ov::SE_KNOWN_VIRUS, "V.B")))
                .item(Report("empty.zip").archive().item(Report("c.txt")));
        // The quarantine folder lies below the home of the user running the test, which makes this
        // a user quarantine; the loop below expects the members to say the same.
        ov::QEntry entry = quarantineEntry(report, "e7", QDir::homePath() + "/.q", 1700000000, 4321);
        *entry.add_history() = quarantineOperation(ov::QENTRY_ACTION_CURE, ov::EC_OK);
        QuarantineItem item(entry);
        // Here the key differs from the entry id "e7". An entry that carries nothing but an id
        // uses that id, as the bare one in ownerTimesAndEmptyEntries does.
        QCOMPARE(item.key(), QByteArray("chunk-e7"));
        QCOMPARE(item.threatText(), QStringLiteral("Not a threat"));
        // Members without viruses, and archives without such members, go.
        QCOMPARE(item.childCount(), 2);
        // Children keep the report's order once the clean ones are dropped: a.exe at 0, inner.zip
        // at 1.
        QuarantineItem* a = item.children().at(0);
        QuarantineItem* inner = item.children().at(1);
        QCOMPARE(a->path(), QStringLiteral("bundle.zip/a.exe"));
        QCOMPARE(inner->childCount(), 1);
        QuarantineItem* b = inner->children().at(0);
        // Only the direct parent's name precedes a member.
        QCOMPARE(b->path(), QStringLiteral("inner.zip/b.exe"));
        QCOMPARE(b->parent(), inner);
        QCOMPARE(b->rowInParent(), 0);
        // Members answer with the entry's key, owner, quarantine type and rescan result, so an
        // action on a member can be traced to its entry. The isolation time is the exception: it
        // shows in the entry's row only.
        for (const QuarantineItem* member : {a, inner, b}) {
            QCOMPARE(member->key(), item.key());
            QCOMPARE(member->size(), quint64(4096));
            QCOMPARE(member->uid(), 4321u);
            QVERIFY(member->userQuarantine());
            QVERIFY(member->isNotThreat());
            QVERIFY(member->isolationTimeText().isEmpty());
        }
        // Every change reaches every descendant.
        item.setAction(ov::QENTRY_ACTION_DELETE);
        item.setState(QuarantineItem::Busy);
        QCOMPARE(b->actionColumnText(), QStringLiteral("Deleting…"));
        // The error is given to the top item alone; b, two levels down, has to turn to failed as
        // well.
        item.onOperationFailed(ov::EC_PERMISSION_DENIED);
        QCOMPARE(b->state(), int(QuarantineItem::Failed));
        QCOMPARE(b->actionColumnText(), QStringLiteral("Deleting failed"));
    }

    void quarantineType_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("home");
        QTest::addColumn<bool>("user");
        QTest::newRow("the home itself") << "/home/al"
                                         << "/home/al" << true;
        QTest::newRow("below the home") << "/home/al/.q"
                                        << "/home/al" << true;
        // The home's path is a plain string prefix of this folder, but not a whole path component,
        // so a bare startsWith would wrongly accept it.
        QTest::newRow("a longer name") << "/home/alice/.q"
                                       << "/home/al" << false;
        // A trailing slash on the home must not change the answer of the second row.
        QTest::newRow("home with a slash") << "/home/al/.q"
                                           << "/home/al/" << true;
        QTest::newRow("elsewhere") << "/var/lib/q"
                                   << "/home/al" << false;
        QTest::newRow("none") << ""
                              << "/home/al" << false;
        QTest::newRow("case differs") << "/home/AL/.q"
                                      << "/home/al" << false;
    }
    void quarantineType()
    {
        // Both paths are parameters, so the rows do not depend on the home of the user running the
        // test.
        QFETCH(QString, dir);
        QFETCH(QString, home);
        QTEST(QuarantineItem::isUnderHome(dir, home), "user");
    }

    void ownerTimesAndEmptyEntries()
    {
        ov::QEntry entry = entryWith({});
        // The test's own uid, so the account lookup below has a name to find on any machine where
        // that user has an account.
        entry.mutable_stat()->set_uid(uint(::getuid()));
        const auto me = orv::lookupUserAccount(::getuid());
        QVERIFY(me);
        QCOMPARE(QuarantineItem(entry).ownerText(), QFile::decodeName(me->name));
        // Above 2147483647, the largest signed 32-bit value: passed through an int it would print
        // as -294967296. The text must show the unsigned number.
        entry.mutable_stat()->set_uid(3999999999u);
        QCOMPARE(QuarantineItem(entry).ownerText(), QStringLiteral("unknown (UID 3999999999)"));
        QVERIFY(!QuarantineItem(entry).isolationTimeText().isEmpty());
        QVERIFY(!QuarantineItem(entry).userQuarantine());

        // Nothing but an id: an empty, idle row.
        ov::QEntry bare;
        bare.set_entry_id("bare");
        const QuarantineItem item(bare);
        QVERIFY(item.name().isEmpty());
        QCOMPARE(item.size(), quint64(0));
        QVERIFY(item.isolationTimeText().isEmpty());
        QVERIFY(item.modificationTimeText().isEmpty());
        QCOMPARE(item.state(), int(QuarantineItem::Idle));
        QCOMPARE(item.key(), QByteArray("bare"));
    }

    // --- reader ----------------------------------------------------------------

    void readerFullReadAndLists()
    {
        orvtest::QuarantineFixture fx;
        const qint64 a = fx.add("/data/a.exe");
        const qint64 b = fx.add("/data/b.exe");
        const qint64 c = fx.add("/data/c.exe");
        // Removed before the first read, so b is missing from the full list and later counts as
        // gone when asked for by id.
        QVERIFY(fx.db().remove(b));
        {
            // A row the writer never made: a blob that does not parse.
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
            // A second connection to the same file, in a block of its own: the QSqlDatabase and
            // QSqlQuery objects must be gone before removeDatabase is called, or Qt warns that the
            // connection is still in use.
            raw.setDatabaseName(fx.path());
            QVERIFY(raw.open());
            QSqlQuery insert(raw);
            QVERIFY(insert.prepare(QStringLiteral("INSERT INTO file(file_id, entry) VALUES(?, ?)")));
            insert.addBindValue(100);
            insert.addBindValue(QByteArray("\xff\xff\xff garbage"));
            QVERIFY(insert.exec());
            insert.finish();
            raw.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));

        QuarantineDBWorker worker(nullptr, quickOptions());
        QSignalSpy loaded(&worker, &QuarantineDBWorker::entriesLoaded);
        QSignalSpy connected(&worker, &QuarantineDBWorker::dbConnected);
        // Queued before the full read: waits for it.
        worker.loadEntriesInfo({c});
        worker.connectDb(fx.path());
        QCOMPARE(connected.count(), 1);
        // Several times the first retry delay of 5 ms, so a list that did not wait for the full
        // read would have been answered by now.
        QTest::qWait(30);
        QCOMPARE(loaded.count(), 0);
        // With the file free, the full read finishes inside the call. The queued list {c} follows
        // from the event loop, hence the QTRY_COMPARE for the second emission.
        worker.loadEntries();
        QCOMPARE(loaded.count(), 1);
        // Ascending file ids, without the removed b. Row 100 is listed although its blob cannot be
        // parsed: one bad entry does not stop the read.
        QCOMPARE(lastMap(loaded).keys(), (QList<qint64>{a, c, 100}));
        QCOMPARE(lastMap(loaded).value(a).report().object(), std::string("/data/a.exe"));
        QVERIFY(lastRemoved(loaded).isEmpty());
        QTRY_COMPARE(loaded.count(), 2);
        QCOMPARE(lastMap(loaded).keys(), QList<qint64>{c});

        // Missing and repeated ids: a listed entry is never also gone.
        worker.loadEntriesInfo({c, 99, a, c, 99, b});
        // An empty request is answered too, with an empty map and no removed ids, so the two calls
        // bring the count from 2 to 4.
        worker.loadEntriesInfo({});
        QTRY_COMPARE(loaded.count(), 4);
        // The third emission answers the long list; the fourth, read through lastMap and
        // lastRemoved, answers the empty one.
        const QList<QVariant> first = loaded.at(2);
        QCOMPARE(first.at(0).value<EntriesMap>().keys(), (QList<qint64>{a, c}));
        // 99 was asked for twice and is reported once. The order is that of first mention in the
        // request: 99, then b.
        QCOMPARE(first.at(1).value<EntriesIds>(), (EntriesIds{99, b}));
        QVERIFY(lastMap(loaded).isEmpty());
        QVERIFY(lastRemoved(loaded).isEmpty());

        // A second connect drops what was queued and starts afresh.
        QSignalSpy disconnected(&worker, &QuarantineDBWorker::dbDisconnected);
        worker.loadEntriesInfo({a});
        worker.connectDb(fx.path());
        QCOMPARE(disconnected.count(), 1);
        QCOMPARE(connected.count(), 2);
        QCOMPARE(worker.pendingCount(), 0);
    }

    void readerWaitsForALockedFileAndGivesUpOnBadOnes()
    {
        orvtest::QuarantineFixture fx;
        const qint64 a = fx.add("/data/a.exe");
        QuarantineDBWorker worker(nullptr, quickOptions());
        QSignalSpy loaded(&worker, &QuarantineDBWorker::entriesLoaded);
        QSignalSpy failed(&worker, &QuarantineDBWorker::dbError);
        worker.connectDb(fx.path());

        // Held briefly: read once it is free.
        QVERIFY(fx.db().holdExclusive(150));
        worker.loadEntries();
        QTRY_COMPARE(loaded.count(), 1);
        QCOMPARE(lastMap(loaded).keys(), QList<qint64>{a});
        QCOMPARE(failed.count(), 0);

        // Held for longer than the reader waits: the error state, no spin.
        QVERIFY(fx.db().holdExclusive(3000));
        worker.loadEntriesInfo({a});
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(worker.state(), QuarantineDBWorker::Error);
        QCOMPARE(loaded.count(), 1);
        // Nothing is read in the error state.
        worker.loadEntries();
        QCOMPARE(loaded.count(), 1);
        QSignalSpy ended(&fx.db(), &orv::QuarantineDatabase::holdEnded);
        // The reader gave up long before the 3000 ms were over, so the spy is in place in time.
        // Without the wait the next step would meet the lock instead of the damage.
        QVERIFY(ended.wait(10000));

        // A damaged file fails at once.
        QVERIFY(fx.db().corrupt());
        // Connecting again is what leaves the error state; without it loadEntries would be
        // ignored, as just shown.
        worker.connectDb(fx.path());
        worker.loadEntries();
        QTRY_COMPARE(failed.count(), 2);
        QCOMPARE(worker.state(), QuarantineDBWorker::Error);

        // A missing one as well.
        worker.connectDb(fx.dir().filePath(QStringLiteral("none/missing.db")));
        // The folder "none" does not exist either, so SQLite cannot create the file on opening.
        // The failure comes inside connectDb, and the count is compared without waiting.
        QCOMPARE(failed.count(), 3);
    }

    // --- model -----------------------------------------------------------------

    void modelFollowsTheDatabase()
    {
        orvtest::QuarantineFixture fx;
        const qint64 a = fx.add("/data/a.exe");
        const qint64 b = fx.add(
            Report("/data/bundle.zip")
                .archive()
                .item(Report("x.exe").virus(ov::SE_ADWARE, "Ad.X"))
                .item(Report("deep.zip").archive().item(Report("y.exe").virus(ov::SE_KNOWN_VIRUS, "V.Y"))));
        Model m;
        QCOMPARE(m.model.state(), QuarantineModel::Disconnected);
        QSignalSpy inserted(&m.model, &QAbstractItemModel::rowsInserted);
        QVERIFY(m.open(fx.path(), 2));
        // One insertion for the whole read, in ascending file id.
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(m.empty.count(), 1);
        QCOMPARE(m.empty.last().at(0).toBool(), false);
        QCOMPARE(m.cell(0, 0), QStringLiteral("a.exe"));
        QCOMPARE(m.cell(1, 2), QStringLiteral("Infected archive"));
        QCOMPARE(m.cell(0, 1), QStringLiteral("Delete"));
        // The model hands out an image name, not a picture, and likewise a number instead of a
        // brush for the colour, so it can be tested without a GUI application.
        QCOMPARE(m.model.index(0, 0).data(Qt::DecorationRole).toString(), QStringLiteral("i13_quarantine.png"));
        QCOMPARE(m.model.index(1, 0).data(Qt::DecorationRole).toString(), QStringLiteral("i13_archive.png"));
        // Colour numbers by row: 26 for an idle entry, 27 for a member (below), 25 for a busy
        // entry and 24 for a failed one (in actionsAndAnswers).
        QCOMPARE(m.model.index(0, 0).data(Qt::ForegroundRole).toInt(), 26);
        QCOMPARE(m.model.index(0, 1).data(Qt::UserRole).toBool(), true);
        QCOMPARE(m.model.index(0, 0).data(Qt::UserRole).toBool(), false);
        // Sorting gets the QDateTime itself, since the displayed text need not sort in time order.
        QCOMPARE(m.model.index(0, 4).data(QuarantineModel::SortRole).toDateTime(), m.itemAt(0)->isolationTime());

        // A member of a member and back.
        const QModelIndex deep = m.model.index(1, 0, m.model.index(1, 0));
        const QModelIndex y = m.model.index(0, 0, deep);
        QCOMPARE(y.data().toString(), QStringLiteral("y.exe"));
        QCOMPARE(m.model.parent(y), deep);
        QCOMPARE(m.model.parent(deep), m.model.index(1, 0));
        QCOMPARE(m.model.index(0, 4, deep).data().toString(), QString());
        QCOMPARE(m.model.index(0, 1, deep).data(Qt::UserRole).toBool(), false);
        QCOMPARE(m.model.index(0, 0, deep).data(Qt::ForegroundRole).toInt(), 27);

        // One batch adds, updates and removes.
        const qint64 c = fx.add("/data/c.exe");
        const qint64 d = fx.add("/data/d.exe");
        // Of the four ids in the batch, b is an update, a is gone, and c and d are new.
        QVERIFY(fx.operate(b, ov::QENTRY_ACTION_CURE));
        QVERIFY(fx.db().remove(a));
        inserted.clear();
        // Given out of order on purpose of the check: the rows must still come out as b, c, d, in
        // ascending file id.
        m.notify({d, b, c, a});
        QTRY_COMPARE(m.model.rowCount(), 3);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(m.cell(0, 0), QStringLiteral("bundle.zip"));
        QCOMPARE(m.cell(0, 2), QStringLiteral("Not a threat"));
        // The sort value of a row that is no threat is empty, although the cell shows a text.
        QCOMPARE(m.model.index(0, 2).data(QuarantineModel::SortRole).toString(), QString());
        QCOMPARE(m.cell(1, 0), QStringLiteral("c.exe"));
        QCOMPARE(m.cell(2, 0), QStringLiteral("d.exe"));
        QCOMPARE(m.model.fileIdOf(m.itemAt(0)->key()), b);
        QCOMPARE(m.model.fileIdOf(QByteArray("chunk-entry-1")), -1);
        // No new signal: the list changed but did not become empty or stop being so.
        QCOMPARE(m.empty.count(), 1);

        // The last rows go: empty again.
        QVERIFY(fx.db().remove(b) && fx.db().remove(c) && fx.db().remove(d));
        m.notify({b, c, d});
        QTRY_COMPARE(m.empty.count(), 2);
        QCOMPARE(m.empty.last().at(0).toBool(), true);
        QCOMPARE(m.model.rowCount(), 0);
    }

    void actionsAndAnswers()
    {
        orvtest::QuarantineFixture fx;
        const qint64 a = fx.add("/data/a.exe");
        const qint64 b = fx.add("/data/b.exe");
        Model m;
        QVERIFY(m.open(fx.path(), 2));
        // Copies, since the rows these keys come from change and one of them is removed further
        // down.
        const QByteArray keyA = m.itemAt(0)->key();
        const QByteArray keyB = m.itemAt(1)->key();

        m.model.requestAction(ov::QENTRY_ACTION_DELETE, QByteArray("not listed"));
        QCOMPARE(m.requests.count(), 0);

        // A delete refused by the daemon.
        m.model.requestAction(ov::QENTRY_ACTION_DELETE, keyA);
        QCOMPARE(m.requests.count(), 1);
        QCOMPARE(m.requests.last().at(0).value<ov::QEntryAction>(), ov::QENTRY_ACTION_DELETE);
        QCOMPARE(m.requests.last().at(1).toLongLong(), a);
        QCOMPARE(m.cell(0, 1), QStringLiteral("Deleting…"));
        QCOMPARE(m.model.index(0, 0).data(Qt::ForegroundRole).toInt(), 25);
        // Made after the request, so that the count covers the change caused by the answer alone.
        QSignalSpy changed(&m.model, &QAbstractItemModel::dataChanged);
        m.model.onOpResponse(a, ov::EC_PERMISSION_DENIED);
        QCOMPARE(m.cell(0, 1), QStringLiteral("Deleting failed"));
        QCOMPARE(m.model.index(0, 0).data(Qt::ForegroundRole).toInt(), 24);
        // Only its row is announced.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.last().at(1).toModelIndex().row(), 0);

        // A rescan: animated, busy through a successful answer, settled by
        // the re-read entry.
        m.model.requestAction(ov::QENTRY_ACTION_CURE, keyB);
        QCOMPARE(m.animations.count(), 1);
        QCOMPARE(m.animations.last().at(0).toModelIndex(), m.model.index(1, 2));
        QCOMPARE(m.cell(1, 1), QStringLiteral("Rescanning…"));
        QCOMPARE(m.cell(1, 2), QString());
        m.model.onOpResponse(b, ov::EC_OK);
        QCOMPARE(m.cell(1, 1), QStringLiteral("Rescanning…"));
        QVERIFY(fx.operate(b, ov::QENTRY_ACTION_CURE));
        // Earlier answers may have stopped animations already, so only the difference is compared.
        const int stops = m.stops.count();
        m.notify({b});
        QTRY_COMPARE(m.cell(1, 2), QStringLiteral("Not a threat"));
        QCOMPARE(m.cell(1, 1), QStringLiteral("Delete"));
        QCOMPARE(m.stops.count(), stops + 1);
        QCOMPARE(m.stops.last().at(0).toModelIndex(), m.model.index(1, 2));

        // A restore into a folder passes the folder on.
        m.model.requestAction(ov::QENTRY_ACTION_RESTORE, keyA, QByteArray("/tmp/x\xe9"));
        // The byte 0xe9 is not valid UTF-8 here. A path passed through a QString would come out
        // changed, so it travels as bytes.
        QCOMPARE(m.requests.last().at(2).toByteArray(), QByteArray("/tmp/x\xe9"));
        // An error answer for an entry no longer listed changes nothing.
        QVERIFY(fx.db().remove(a));
        m.notify({a});
        QTRY_COMPARE(m.model.rowCount(), 1);
        m.model.onOpResponse(a, ov::EC_IO_ERROR);
        QCOMPARE(m.model.rowCount(), 1);
    }

    void newSubscriptionRebuildsAndErrorsKeepTheRows()
    {
        orvtest::QuarantineFixture fx;
        fx.add("/data/a.exe");
        Model m;
        QSignalSpy errors(&m.model, &QuarantineModel::error);
        QSignalSpy reset(&m.model, &QAbstractItemModel::modelReset);
        QVERIFY(m.open(fx.path(), 1));
        fx.add("/data/b.exe");
        m.model.onQuarantineSubscribed(fx.path().toStdString());
        QTRY_COMPARE(m.model.rowCount(), 2);
        // The spy was there before the first subscription, so this is the only reset of both.
        QCOMPARE(reset.count(), 1);
        QCOMPARE(m.empty.count(), 3); // false, true, false
        // The old rows are cleared before the new ones are read, even for the same path.
        QCOMPARE(m.empty.at(1).at(0).toBool(), true);

        // The database breaks while listed: the error state, the rows stay.
        QVERIFY(fx.db().corrupt());
        // Damage goes unnoticed until something is read; the notification causes that read.
        m.notify({1});
        QTRY_COMPARE(m.model.state(), QuarantineModel::Error);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(m.model.rowCount(), 2);

        // An alarm closes the database and empties the list.
        m.model.onQuarantineAlarm(ov::EC_LINK_DISCONNECTED);
        QTRY_COMPARE(m.model.state(), QuarantineModel::Disconnected);
        QCOMPARE(m.model.rowCount(), 0);
    }
};

// Runs with a QCoreApplication only, so nothing these tests reach may create a widget or a pixmap.
QTEST_GUILESS_MAIN(tst_QuarantineModel)
#include "tst_quarantinemodel.moc"
