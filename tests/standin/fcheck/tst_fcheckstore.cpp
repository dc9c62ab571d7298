// The file-check stand-in's threat and quarantine databases, checked with the
// readers' own statements: rows, NULLs, integer affinity of history ids,
// uniqueness of quarantine ids, and the faults (held transactions, a corrupt
// file) as a reader meets them.
#include "standin/fcheck/quarantinedatabase.h"
#include "standin/fcheck/threatdatabase.h"
#include "tests/standin/fcheck/readerqueries.h"
#include "tests/support/tempdir.h"

#include <QSignalSpy>
#include <QTest>

using orv::HistoryRow;
using orv::ThreatDatabase;
using orv::ThreatEvent;

namespace {

// The size and the single known virus are fixed, so the tests tell reports apart by object path
// alone.
ov::ScanReport reportFor(const QByteArray& object, const char* virus = "Test.Virus")
{
    ov::ScanReport report;
    report.set_object(object.toStdString());
    report.set_size(42);
    ov::Virus* entry = report.add_virus();
    entry->set_type(ov::SE_KNOWN_VIRUS);
    entry->set_name(virus);
    return report;
}

// The task decides the origin: with a task id the row comes from APP_LINUX_GUI, and with
// std::nullopt it comes from APP_LINUX_CORVEL and has no task. The threat id is left unset here,
// because addThreat hands it back in its result.
HistoryRow detection(const QByteArray& object, qint64 moment, std::optional<quint32> task = 7u)
{
    HistoryRow row;
    row.moment = moment;
    row.origin = task ? ov::APP_LINUX_GUI : ov::APP_LINUX_CORVEL;
    row.taskId = task;
    row.report = reportFor(object);
    return row;
}

// Every action row carries the moment 2000, even when its detection is dated 3000, so the tests
// rely on history ids and not on time for the order. The row has no report, so any report a reader
// shows for it has to come from the detection.
HistoryRow action(qint64 threatId, ThreatEvent event, bool neutralized, int errorCode = 0,
                  std::optional<quint32> task = {})
{
    HistoryRow row;
    row.threatId = threatId;
    row.moment = 2000;
    row.origin = ov::APP_LINUX_GUI;
    row.taskId = task;
    row.event = event;
    row.neutralized = neutralized;
    row.errorCode = errorCode;
    if (errorCode)
        row.errorWhat = QStringLiteral("failed on purpose");
    return row;
}

// The chunk id is constant, so two entries built here clash exactly when their ids are equal. A
// test that needs the same id in another chunk has to change the chunk itself.
ov::QEntry entryFor(const QByteArray& object, const QByteArray& id)
{
    ov::QEntry entry;
    entry.set_entry_id(id.toStdString());
    entry.set_chunk_id("chunk");
    entry.set_restore_path(object.toStdString());
    entry.set_creation_time(1700000000);
    *entry.mutable_report() = reportFor(object);
    entry.mutable_stat()->set_dev(1);
    entry.mutable_stat()->set_ino(2);
    return entry;
}

// Sorting makes the comparison independent of the order in which the query returns rows, so
// expected lists must be written in ascending order.
QList<qint64> ids(const QList<readers::ThreatRow>& rows)
{
    QList<qint64> out;
    for (const readers::ThreatRow& row : rows)
        out.append(row.threatId);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// The tests share nothing but the temporary directory. Each one opens its own file name in it, so
// history ids start from 1 in each threat database; a new test needs a new name too.
class tst_FcheckStore : public QObject
{
    Q_OBJECT
private slots:
    void threatListFollowsHistory();
    void infoQueriesReadNotifiedRows();
    void reopenedDatabaseKeepsItsState();
    void quarantineRowsAsTheReaderSeesThem();
    void quarantineRefusesTakenIdsAndIncompleteEntries();
    void deferredCommitStaysInvisibleToReaders();
    void exclusiveHoldLocksReadersOut();
    void corruptDatabaseFailsReadersAndWriter();

private:
    orvtest::TempDir m_dir;
};

void tst_FcheckStore::threatListFollowsHistory()
{
    ThreatDatabase db;
    QVERIFY2(db.open(m_dir.filePath("list.db")), qPrintable(db.lastError()));
    // Zero stands for an empty history, so the first row written gets id 1.
    QCOMPARE(db.maxHistoryId(), 0);

    const auto a = db.addThreat(QStringLiteral("alice"), detection("/s/a", 1000));
    const auto b = db.addThreat(QStringLiteral("alice"), detection("/s/b", 1001));
    const auto c = db.addThreat(QStringLiteral("bob"), detection("/s/c", 1002, std::nullopt));
    QVERIFY(a.threatId && b.threatId && c.threatId);
    // History ids run across all threats and owners: this is bob's first detection, yet it gets 3
    // after alice's two.
    QCOMPARE(c.historyId, 3);
    const qint64 quarantined = db.addHistory(action(a.threatId, ThreatEvent::Quarantined, true));
    // An attempt that failed is still a history row, but with neutralized false it leaves the
    // threat active.
    const qint64 failedCure = db.addHistory(action(b.threatId, ThreatEvent::Cured, false, ov::EC_CAN_NOT_BE_CURED));
    const qint64 recapture = db.addHistory(action(a.threatId, ThreatEvent::Other, false, 0, 9u));
    QCOMPARE(quarantined, 4);
    QCOMPARE(failedCure, 5);
    QCOMPARE(recapture, 6);
    QCOMPARE(db.maxHistoryId(), 6);

    readers::ReadOnlyDb reader(db.path());
    QVERIFY2(reader.isOpen(), qPrintable(reader.error()));
    bool ok = false;
    // Up to the detections: all three listed, each with its detection as latest row.
    QList<readers::ThreatRow> rows = readers::listThreats(reader, 3, &ok);
    QVERIFY(ok);
    QCOMPARE(ids(rows), (QList<qint64>{a.threatId, b.threatId, c.threatId}));
    // The quarantined one leaves the list; the failed cure stays with its error;
    // the event 6 row never counts as the latest state.
    rows = readers::listThreats(reader, 6, &ok);
    QVERIFY(ok);
    QCOMPARE(ids(rows), (QList<qint64>{b.threatId, c.threatId}));
    for (const readers::ThreatRow& row : rows) {
        if (row.threatId == b.threatId) {
            // With the limit at 6, the latest row for this threat is the failed cure, id 5, while
            // the report checked below still comes from its detection, id 2.
            QCOMPARE(row.latestId, failedCure);
            QCOMPARE(row.latestEvent, 2);
            QCOMPARE(row.latestErrorCode, int(ov::EC_CAN_NOT_BE_CURED));
            QCOMPARE(row.latestErrorWhat.toString(), QStringLiteral("failed on purpose"));
            QCOMPARE(row.detectionReport.object(), std::string("/s/b"));
            QCOMPARE(row.owner, QStringLiteral("alice"));
        } else {
            // A file-monitor detection has no task.
            QVERIFY(row.detectionTaskId.isNull());
            QCOMPARE(row.detectionOrigin, int(ov::APP_LINUX_CORVEL));
        }
    }
    // Zero means no active threat for the path. The later Other row has neutralized false, yet it
    // does not bring the quarantined threat back.
    QCOMPARE(db.activeThreatFor("/s/a"), 0);
    QCOMPARE(db.activeThreatFor("/s/b"), b.threatId);
}

void tst_FcheckStore::infoQueriesReadNotifiedRows()
{
    ThreatDatabase db;
    QVERIFY(db.open(m_dir.filePath("info.db")));
    // Ten threats first, so that ids of two digits compare as numbers, not text.
    for (int i = 0; i < 10; ++i)
        QVERIFY(db.addThreat(QStringLiteral("u"), detection("/s/f" + QByteArray::number(i), 1000 + i)).threatId);
    const auto t = db.addThreat(QStringLiteral("u"), detection("/s/x", 3000, 12u));
    // The loop used ids 1 to 10, so this detection is 11 and the deletion below is 12. Compared as
    // text, "9" would sort after "11".
    QCOMPARE(t.historyId, 11);
    const qint64 deleted = db.addHistory(action(t.threatId, ThreatEvent::Deleted, true));

    readers::ReadOnlyDb reader(db.path());
    bool found = false;
    // The lookup takes a history id, not a threat id. The deletion, row 12, is already stored, but
    // asking for 11 must still give the state at detection: event 1, task 12, not neutralized.
    readers::ThreatRow row = readers::threatInfo(reader, t.historyId, &found);
    QVERIFY(found);
    QCOMPARE(row.threatId, t.threatId);
    QCOMPARE(row.detectionId, t.historyId);
    QCOMPARE(row.latestId, t.historyId);
    QCOMPARE(row.latestEvent, 1);
    QCOMPARE(row.latestTaskId.toUInt(), 12u);
    QCOMPARE(row.latestNeutralized.toInt(), 0);
    QVERIFY(row.latestErrorWhat.isNull());

    // Asking for the deletion row keeps the detection id at 11 and takes event, task and
    // neutralized from row 12.
    row = readers::threatInfo(reader, deleted, &found);
    QVERIFY(found);
    QCOMPARE(row.detectionId, t.historyId);
    QCOMPARE(row.latestEvent, 4);
    QCOMPARE(row.latestNeutralized.toInt(), 1);
    QVERIFY(row.latestTaskId.isNull());

    bool agentFound = false;
    const readers::AgentRow agent = readers::agentThreatInfo(reader, deleted, &agentFound);
    QVERIFY(agentFound);
    QCOMPARE(agent.threatId, t.threatId);
    QCOMPARE(agent.event, 4);
    QCOMPARE(agent.detectionReport.object(), std::string("/s/x"));

    // A history id that does not exist gives no row.
    readers::threatInfo(reader, deleted + 1, &found);
    // The flag was true after the earlier lookups, so the query itself has to clear it.
    QVERIFY(!found);
}

void tst_FcheckStore::reopenedDatabaseKeepsItsState()
{
    const QString path = m_dir.filePath("reopen.db");
    qint64 active = 0;
    {
        // The inner scope destroys this database object before the same path is opened again, so
        // what follows is read back from the file.
        ThreatDatabase db;
        QVERIFY(db.open(path));
        const auto gone = db.addThreat(QStringLiteral("u"), detection("/s/gone", 1));
        QVERIFY(db.addHistory(action(gone.threatId, ThreatEvent::Ignored, true)));
        active = db.addThreat(QStringLiteral("u"), detection("/s/here", 2)).threatId;
    }
    ThreatDatabase db;
    QVERIFY(db.open(path));
    // Three rows were written: the first detection, its Ignored action and the second detection.
    QCOMPARE(db.maxHistoryId(), 3);
    QCOMPARE(db.activeThreatFor("/s/here"), active);
    QCOMPARE(db.activeThreatFor("/s/gone"), 0);
    QVERIFY(db.threat(active));
    QCOMPARE(db.threat(active)->detectionReport.object(), std::string("/s/here"));
    // A new row continues the numbering.
    QCOMPARE(db.addHistory(action(active, ThreatEvent::Other, false, 0, 3u)), 4);
}

void tst_FcheckStore::quarantineRowsAsTheReaderSeesThem()
{
    orv::QuarantineDatabase db;
    QVERIFY(db.open(m_dir.filePath("q.db")));
    const qint64 first = db.insert(entryFor("/s/a", "e1"));
    const qint64 second = db.insert(entryFor("/s/b", "e2"));
    QVERIFY(first > 0 && second > first);

    // This is a copy; the added operation reaches the database only through update below.
    ov::QEntry changed = *db.entry(second);
    ov::QEntryOperation* op = changed.add_history();
    op->set_action(ov::QENTRY_ACTION_CURE);
    op->set_action_time(1700000100);
    op->set_result(ov::EC_OK);
    QVERIFY(db.update(second, changed));

    readers::ReadOnlyDb reader(db.path());
    bool ok = false;
    QMap<qint64, ov::QEntry> all = readers::quarantineEntries(reader, readers::quarantineAllSql(), &ok);
    QVERIFY(ok);
    QCOMPARE(all.keys(), (QList<qint64>{first, second}));
    // Protobuf's IsInitialized confirms that every required field survived the trip through the
    // database.
    QVERIFY(all.value(first).IsInitialized());
    QCOMPARE(all.value(second).history_size(), 1);
    QCOMPARE(all.value(second).history(0).action(), ov::QENTRY_ACTION_CURE);

    // Removing the newest row never frees its id for the next entry.
    QVERIFY(db.remove(second));
    const qint64 third = db.insert(entryFor("/s/c", "e3"));
    QVERIFY(third > second);
    const QMap<qint64, ov::QEntry> some =
        readers::quarantineEntries(reader, readers::quarantineIdsSql({second, third, first}), &ok);
    QVERIFY(ok);
    // The removed id is left out without making the query fail, and QMap sorts its keys, so the
    // order of the requested ids does not matter.
    QCOMPARE(some.keys(), (QList<qint64>{first, third}));
    // The empty id list that a notification without entries produces.
    QVERIFY(readers::quarantineEntries(reader, readers::quarantineIdsSql({}), &ok).isEmpty());
    QVERIFY(ok);
}

void tst_FcheckStore::quarantineRefusesTakenIdsAndIncompleteEntries()
{
    orv::QuarantineDatabase db;
    QVERIFY(db.open(m_dir.filePath("q2.db")));
    QVERIFY(db.insert(entryFor("/s/a", "same")) > 0);
    QCOMPARE(db.insert(entryFor("/s/b", "same")), 0);
    // Uniqueness covers chunk and entry id together: the same entry id is accepted in another
    // chunk.
    ov::QEntry otherChunk = entryFor("/s/b", "same");
    otherChunk.set_chunk_id("other");
    QVERIFY(db.insert(otherChunk) > 0);
    ov::QEntry incomplete = entryFor("/s/c", "x");
    incomplete.clear_stat();
    QCOMPARE(db.insert(incomplete), 0);
    // Refused inserts leave nothing behind; only the two accepted entries count.
    QCOMPARE(db.fileIds().size(), 2);
}

void tst_FcheckStore::deferredCommitStaysInvisibleToReaders()
{
    ThreatDatabase db;
    QVERIFY(db.open(m_dir.filePath("defer.db")));
    readers::ReadOnlyDb reader(db.path());
    QSignalSpy ended(&db, &orv::SqliteStore::holdEnded);

    // The deferral applies to the next write, so the hold is checked after addThreat and not here.
    db.deferNextCommit(150);
    const auto first = db.addThreat(QStringLiteral("u"), detection("/s/a", 1));
    QVERIFY(first.historyId);
    QVERIFY(db.isHolding());
    // A write made meanwhile joins the held transaction.
    const auto second = db.addThreat(QStringLiteral("u"), detection("/s/b", 2));
    QVERIFY(second.historyId);
    // Starting from true proves that the query reported the missing row.
    bool found = true;
    readers::threatInfo(reader, first.historyId, &found);
    QVERIFY(!found);
    // Waiting runs the event loop until the hold ends. The second row being visible afterwards
    // shows that it was committed with the held transaction.
    QVERIFY(ended.wait(2000));
    QVERIFY(!db.isHolding());
    readers::threatInfo(reader, second.historyId, &found);
    QVERIFY(found);
}

void tst_FcheckStore::exclusiveHoldLocksReadersOut()
{
    orv::QuarantineDatabase db;
    QVERIFY(db.open(m_dir.filePath("hold.db")));
    const qint64 id = db.insert(entryFor("/s/a", "e"));
    QVERIFY(db.holdExclusive(300));
    // A second hold is refused while the first is still in force.
    QVERIFY(!db.holdExclusive(300));
    {
        // The limit of 50 is well below the hold of 300, so this reader gives up while the lock is
        // still there.
        readers::ReadOnlyDb impatient(db.path(), 50);
        bool ok = true;
        readers::quarantineEntries(impatient, readers::quarantineAllSql(), &ok);
        QVERIFY(!ok);
    }
    // A removal during the hold is seen once the hold has ended.
    QVERIFY(db.remove(id));
    // The wait succeeds only for a signal that arrives while it runs, so nothing before it may run
    // the event loop past the end of the hold.
    QSignalSpy ended(&db, &orv::SqliteStore::holdEnded);
    QVERIFY(ended.wait(2000));
    readers::ReadOnlyDb reader(db.path());
    bool ok = false;
    QVERIFY(readers::quarantineEntries(reader, readers::quarantineAllSql(), &ok).isEmpty());
    QVERIFY(ok);
}

void tst_FcheckStore::corruptDatabaseFailsReadersAndWriter()
{
    ThreatDatabase db;
    QVERIFY(db.open(m_dir.filePath("corrupt.db")));
    QVERIFY(db.addThreat(QStringLiteral("u"), detection("/s/a", 1)).threatId);
    QVERIFY(db.corrupt());
    {
        readers::ReadOnlyDb reader(db.path());
        bool ok = true;
        readers::listThreats(reader, 1, &ok);
        QVERIFY(!ok);
    }
    // A failed write shows as threat id 0, with the reason in lastError.
    QCOMPARE(db.addThreat(QStringLiteral("u"), detection("/s/b", 2)).threatId, 0);
    QVERIFY(!db.lastError().isEmpty());
}

// The guiless main provides the core application whose event loop the signal waits need. The moc
// include must follow because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_FcheckStore)
#include "tst_fcheckstore.moc"
