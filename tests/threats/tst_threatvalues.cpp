// The values of threat handling: the action vocabulary, the item store,
// history records built from database values, threat items and the words of
// the reports.
#include "threats/itemstore.h"
#include "threats/threataction.h"
#include "threats/threathistoryrecord.h"
#include "threats/threatitem.h"
#include "threats/threattexts.h"

#include "tests/support/scanreportbuilder.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <vector>

using orvtest::Report;

namespace {

// Stands in for what the database keeps as a report blob; the tests feed these bytes back through
// the ThreatHistoryRecord constructor.
QByteArray bytesOf(const ov::ScanReport& report)
{
    // The partial form serializes even when required fields are unset, so a sparsely built report
    // still gives bytes.
    const std::string bytes = report.SerializePartialAsString();
    return QByteArray(bytes.data(), int(bytes.size()));
}

// Sets only event, neutralized flag, report, error code and, if given, error text. History id,
// moment, origin and task id stay unset, and tests for a missing origin or task id rely on that; a
// test that needs one sets it on the returned record.
ThreatHistoryRecord record(int event, bool neutralized, const ov::ScanReport& report = ov::ScanReport(),
                           int errorCode = 0, const QString& what = QString())
{
    ThreatHistoryRecord r;
    r.setEvent(ThreatEventType(event));
    r.setNeutralized(neutralized);
    r.setScanReport(report);
    r.setErrorCode(ov::ErrorCode(errorCode));
    // A null string leaves the error text unset, while an empty but non-null one would set it.
    // That keeps "no text" apart from "empty text".
    if (!what.isNull())
        r.setErrorWhat(what);
    return r;
}

// The report goes into the detection record only; `latest` is what drives state and last action.
// Id 7 and owner "user" are fixed, and threatItemChildren() checks for both values.
ThreatItem threatOf(const ov::ScanReport& report, const ThreatHistoryRecord& latest)
{
    ThreatHistoryRecord detection = record(ThreatDetected, false, report);
    return ThreatItem(7, QStringLiteral("user"), detection, latest);
}

// An invalid variant, without even a type. historyRecordFromNulls() sets it against typed nulls.
const QVariant kNull;

} // namespace

// Lets actionsAllowed_data() use the report as a column type. It must stand at global scope and
// before the first use in QTest::addColumn or QFETCH.
Q_DECLARE_METATYPE(ov::ScanReport)

class tst_ThreatValues : public QObject
{
    Q_OBJECT

private slots:
    void categoryAndOperationTexts()
    {
        QCOMPARE(ThreatAction::categoryText(ov::SE_KNOWN_VIRUS), QStringLiteral("Infected objects"));
        QCOMPARE(ThreatAction::categoryText(ov::SE_VIRUS_MODIFICATION), QStringLiteral("Incurable objects"));
        QCOMPARE(ThreatAction::categoryText(ov::SE_HACKTOOL), QStringLiteral("Hacktools"));
        // Categories outside the vocabulary give an empty text, not a placeholder; virusTypeText()
        // answers "?" for the same values, see reportTexts().
        QVERIFY(ThreatAction::categoryText(ov::VirusType(0)).isEmpty());
        QVERIFY(ThreatAction::categoryText(ov::VirusType(9)).isEmpty());
        QVERIFY(ThreatAction::categoryText(ov::VirusType(0)).isEmpty()); // asked again: still nothing

        // The short text differs in three rows: both combined operations shrink to "Cure", and
        // Report becomes "No action".
        const struct { ov::ThreatOp op; const char* text; const char* shortText; } ops[] = {
            {ov::THREAT_OP_CURE, "Cure", "Cure"},
            {ov::THREAT_OP_QUARANTINE, "Quarantine", "Quarantine"},
            {ov::THREAT_OP_CURE_OR_QUARANTINE, "Cure; if incurable, quarantine", "Cure"},
            {ov::THREAT_OP_CURE_OR_DELETE, "Cure; if incurable, delete", "Cure"},
            {ov::THREAT_OP_DELETE, "Delete", "Delete"},
            {ov::THREAT_OP_REPORT, "Report", "No action"},
            {ov::THREAT_OP_IGNORE, "Ignore", "Ignore"},
        };
        for (const auto& row : ops) {
            QCOMPARE(ThreatAction::threatOpText(row.op), QString::fromUtf8(row.text));
            QCOMPARE(ThreatAction::threatOpShortText(row.op), QString::fromUtf8(row.shortText));
        }
        // 0 and 8 lie just outside the valid operations 1 to 7.
        QVERIFY(ThreatAction::threatOpText(ov::ThreatOp(0)).isEmpty());
        QVERIFY(ThreatAction::threatOpShortText(ov::ThreatOp(8)).isEmpty());
    }

    // Actions are plain ints here so that rows can hold 0 and 6, the values on either side of the
    // valid range 1 to 5. Both must give three empty texts.
    void fileActionTexts_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("past");
        QTest::addColumn<QString>("progress");
        QTest::newRow("cure") << 1 << "Cure" << "Cured" << "Curing…";
        QTest::newRow("quarantine") << 2 << "Quarantine" << "Quarantined" << "Moving…";
        // Only the progress text is shared with quarantine; the other two forms stay distinct.
        QTest::newRow("delete moves too") << 3 << "Delete" << "Deleted" << "Moving…";
        QTest::newRow("report") << 4 << "Report" << "Reported" << "Reporting…";
        QTest::newRow("ignore") << 5 << "Ignore" << "Ignored" << "Ignoring…";
        QTest::newRow("none") << 0 << "" << "" << "";
        QTest::newRow("beyond") << 6 << "" << "" << "";
    }
    void fileActionTexts()
    {
        QFETCH(int, action);
        const auto a = ov::FileAction(action);
        QTEST(ThreatAction::fileActionText(a), "text");
        QTEST(ThreatAction::fileActionPastText(a), "past");
        QTEST(ThreatAction::fileActionProgressText(a), "progress");
    }

    void allowedOpsAndConversions()
    {
        // QList compares in order, so these lists fix the sequence of the operations as well as
        // the set. Plain cure is in neither list: curing is offered only together with a fallback.
        const QList<ov::ThreatOp> cures = {ov::THREAT_OP_CURE_OR_QUARANTINE, ov::THREAT_OP_CURE_OR_DELETE,
                                           ov::THREAT_OP_QUARANTINE, ov::THREAT_OP_DELETE};
        const QList<ov::ThreatOp> others = {ov::THREAT_OP_QUARANTINE, ov::THREAT_OP_DELETE, ov::THREAT_OP_REPORT};
        QCOMPARE(ThreatAction::allowedThreatOps(ov::SE_KNOWN_VIRUS), cures);
        QCOMPARE(ThreatAction::allowedThreatOps(ov::SE_VIRUS_MODIFICATION), cures);
        // 0 and 9 have no category text, yet they still get the general list rather than an empty
        // one.
        for (int category : {0, 3, 4, 8, 9})
            QCOMPARE(ThreatAction::allowedThreatOps(ov::VirusType(category)), others);

        // Indexed by operation minus one. Operations 1, 3 and 4 all become action 1, cure, because
        // a file action has no room for a fallback; operation 5, delete, becomes action 3.
        const int toAction[] = {1, 2, 1, 1, 3, 4, 5};
        for (int op = 1; op <= 7; ++op)
            QCOMPARE(int(ThreatAction::toFileAction(ov::ThreatOp(op))), toAction[op - 1]);
        // Actions 3, 4 and 5 land on operations 5, 6 and 7, since 3 and 4 are the combined
        // operations that no single action can name.
        const int toOp[] = {1, 2, 5, 6, 7};
        for (int action = 1; action <= 5; ++action)
            QCOMPARE(int(ThreatAction::toThreatOp(ov::FileAction(action))), toOp[action - 1]);
        // The round trip loses the fallback: operation 4 becomes action 1, which comes back as
        // operation 1. Code that needs the fallback must keep the operation itself.
        QCOMPARE(ThreatAction::toThreatOp(ThreatAction::toFileAction(ov::THREAT_OP_CURE_OR_DELETE)),
                 ov::THREAT_OP_CURE);
    }

    // The fallback counts only when the first action is cure: 1 with 2 gives 3, 1 with 3 gives 4.
    // Cure with any other listed fallback gives quarantine, 2. Delete gives 5 whatever the
    // fallback, and quarantine, report and ignore end up as quarantine.
    void combinedThreatOp_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("fallback");
        QTest::addColumn<int>("op");
        QTest::newRow("cure, quarantine") << 1 << 2 << 3;
        QTest::newRow("cure, delete") << 1 << 3 << 4;
        QTest::newRow("cure, report") << 1 << 4 << 2;
        QTest::newRow("cure, cure") << 1 << 1 << 2;
        QTest::newRow("delete, anything") << 3 << 2 << 5;
        QTest::newRow("delete, nothing") << 3 << 0 << 5;
        QTest::newRow("quarantine") << 2 << 3 << 2;
        QTest::newRow("report") << 4 << 2 << 2;
        QTest::newRow("ignore") << 5 << 5 << 2;
    }
    void combinedThreatOp()
    {
        QFETCH(int, action);
        QFETCH(int, fallback);
        const ov::ThreatOp op = ThreatAction::combinedThreatOp(ov::FileAction(action), ov::FileAction(fallback));
        // QTEST reads the column in the type of its first argument, so the enum has to be cast to
        // match the int column.
        QTEST(int(op), "op");
        // Holds for each row: the results 2, 3, 4 and 5 are exactly the operations offered for a
        // known virus. Plain cure, 1, must not come out.
        QVERIFY(ThreatAction::allowedThreatOps(ov::SE_KNOWN_VIRUS).contains(op));
    }

    // Mixes valid and unknown keys from six threads at once. A lookup that inserted a default
    // entry for a missing key would write to a table the other threads are reading.
    void lookupsFromManyThreads()
    {
        // Every thread asks for keys that are in no table: nothing may change
        // the shared tables under the others' feet.
        std::atomic<int> wrong{0};
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < 6; ++t) {
            // `t` is captured by value because the loop changes it while threads are already
            // running; `wrong` is shared by reference and therefore atomic. Failures are counted,
            // because a QVERIFY in here would return from the lambda only, not from the test.
            threads.emplace_back(QThread::create([&wrong, t] {
                for (int i = 0; i < 5000; ++i) {
                    // Keys run from 0 to 11, and adding `t` starts each thread at a different key.
                    // Thread 5, for instance, begins at 5 and soon asks for 6, which has no text.
                    const int key = (i + t) % 12;
                    const QString text = ThreatAction::fileActionText(ov::FileAction(key));
                    if (text.isEmpty() != (key < 1 || key > 5))
                        ++wrong;
                    // These two results are dropped: the calls are here to put the other tables
                    // under the same concurrent load.
                    ThreatAction::categoryText(ov::VirusType(key));
                    ThreatAction::threatOpShortText(ov::ThreatOp(key));
                }
            }));
            threads.back()->start();
        }
        // The threads must have ended before the count is read, since they still add to it through
        // a reference. A thread that hangs fails the test after 30 seconds instead of blocking it
        // forever.
        for (auto& thread : threads)
            QVERIFY(thread->wait(30000));
        QCOMPARE(wrong.load(), 0);
    }

    void metaTypes()
    {
        // Has to come first: looking a type up by name finds only names that have been registered.
        orv::registerThreatMetaTypes();
        for (const char* name : {"ov::ThreatOp", "ov::FileAction", "ThreatItem", "ThreatPtr", "ThreatsList"})
            QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
        // The enums must also survive a trip through QVariant with type and value intact.
        const QVariant op = QVariant::fromValue(ov::THREAT_OP_DELETE);
        QCOMPARE(op.value<ov::ThreatOp>(), ov::THREAT_OP_DELETE);
        QCOMPARE(QVariant::fromValue(ov::FILE_ACTION_IGNORE).value<ov::FileAction>(), ov::FILE_ACTION_IGNORE);
    }

    // An item is reached by id or by row, and the two must stay in step through insert, remove and
    // clear. insert() takes the row first, then the id. Unknown ids are no error: indexOf() gives
    // -1, and find() and item() give null.
    void itemStore()
    {
        ItemStore<int> store;
        QCOMPARE(store.indexOf(1), -1);
        QVERIFY(store.isEmpty());
        auto a = QSharedPointer<int>::create(10), b = QSharedPointer<int>::create(20),
             c = QSharedPointer<int>::create(30);
        store.insert(0, 1, a);
        store.insert(1, 2, b);
        store.insert(0, 3, c); // moves the others down
        QCOMPARE(store.items(), (QList<int*>{c.data(), a.data(), b.data()}));
        // Id 2 went in at row 1 and was pushed to row 2 by the insert at row 0, so the row found
        // for an id must follow later inserts.
        QCOMPARE(store.indexOf(2), 2);
        QCOMPARE(store.item(3), c.data());
        QCOMPARE(store.find(1), a);
        QVERIFY(!store.find(9));
        QVERIFY(!store.item(9));

        store.remove(9); // absent: nothing
        QCOMPARE(store.count(), 3);

        // Replaced in place.
        const int row = store.indexOf(1);
        // The row is noted before the removal, because afterwards indexOf(1) could no longer tell
        // it. Here it is 1, between ids 3 and 2.
        auto replacement = QSharedPointer<int>::create(11);
        QWeakPointer<int> old = a;
        // Without giving up the local share, the weak pointer would stay alive after remove() and
        // the check below would prove nothing.
        a.reset();
        store.remove(1);
        QVERIFY(old.isNull()); // the store held the last share
        store.insert(row, 1, replacement);
        QCOMPARE(store.count(), 3);
        QCOMPARE(store.at(row), replacement.data());

        // Another holder keeps a removed item alive.
        store.remove(2);
        QCOMPARE(*b, 20);
        QVERIFY(!store.contains(2));
        QCOMPARE(store.count(), 2);

        // Two entries, ids 3 and 1, are still in the store at this point, so clear() has something
        // to drop. Both the count and the lookup by id must forget them.
        store.clear();
        QCOMPARE(store.count(), 0);
        QVERIFY(store.isEmpty());
        QVERIFY(!store.contains(1) && !store.contains(3));
    }

    // Each of the nine values can be missing on its own, and a has...() call is the way to tell.
    // The getters still answer with defaults, so origin() or event() alone can't show whether the
    // database held a value.
    void historyRecordFromNulls()
    {
        const ThreatHistoryRecord r(kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull);
        QVERIFY(!r.hasHistoryId() && !r.hasMoment() && !r.hasOrigin() && !r.hasTaskId() && !r.hasEvent()
                && !r.hasScanReport() && !r.hasNeutralized() && !r.hasErrorCode() && !r.hasErrorWhat());
        QCOMPARE(r.origin(), int(ov::APP_LINUX_GUI));
        QCOMPARE(r.event(), int(ThreatOtherEvent));
        QVERIFY(r.moment().isNull());

        // SQL NULLs carry a type and are null; invalid variants have none.
        const QVariant typedNull(QVariant::LongLong);
        // The sixth value is the report blob and the ninth the error text, hence their own null
        // types.
        const ThreatHistoryRecord typed(typedNull, typedNull, typedNull, typedNull, typedNull,
                                        QVariant(QVariant::ByteArray), typedNull, typedNull,
                                        QVariant(QVariant::String));
        QVERIFY(!typed.hasHistoryId() && !typed.hasScanReport() && !typed.hasNeutralized() && !typed.hasErrorWhat());
    }

    // The expected seconds show how a moment is read: as an unsigned 32-bit number. 3000000000
    // stays positive although it is beyond the signed range, and 2^32 + 5 keeps only its low 32
    // bits, which is 5.
    void historyRecordValues_data()
    {
        QTest::addColumn<QVariant>("moment");
        QTest::addColumn<QVariant>("blob");
        QTest::addColumn<qint64>("seconds");   // expected, since the epoch
        QTest::addColumn<bool>("hasReport");
        QTest::addColumn<QString>("object");
        const QByteArray good = bytesOf(Report("/x").virus(ov::SE_JOKE, "J"));
        QTest::newRow("epoch and a report") << QVariant(qlonglong(0)) << QVariant(good) << qint64(0) << true << "/x";
        QTest::newRow("2^32 wraps") << QVariant(qlonglong(1) << 32) << QVariant(good) << qint64(0) << true << "/x";
        QTest::newRow("2^32 + 5 wraps to 5") << QVariant((qlonglong(1) << 32) + 5) << QVariant(good) << qint64(5)
                                             << true << "/x";
        QTest::newRow("unsigned above 2^31") << QVariant(qlonglong(3000000000LL)) << QVariant(good)
                                             << qint64(3000000000LL) << true << "/x";
        // The has-report flag says that the column held a value, not that the value could be
        // parsed. A caller must be ready for a present but empty report.
        QTest::newRow("garbage blob still sets the flag") << QVariant(qlonglong(60)) << QVariant(QByteArray("\xff\xff"))
                                                          << qint64(60) << true << "";
        // Empty is not null: QByteArray("") counts as a report with nothing in it, whereas the
        // null variant in the next row counts as no report.
        QTest::newRow("empty blob") << QVariant(qlonglong(60)) << QVariant(QByteArray("")) << qint64(60) << true << "";
        QTest::newRow("null blob") << QVariant(qlonglong(60)) << QVariant(QVariant::ByteArray) << qint64(60) << false
                                   << "";
        // Cut in the middle of the second virus: what came before is kept.
        QTest::newRow("truncated blob keeps its beginning")
            << QVariant(qlonglong(1)) << QVariant(good + QByteArray("\x32\x05\x08", 3)) << qint64(1) << true << "/x";
        // The moment is still flagged as present, so unreadable text looks the same as a real time
        // at the epoch.
        QTest::newRow("text that is no number gives second 0")
            << QVariant(QStringLiteral("soon")) << QVariant(good) << qint64(0) << true << "/x";
    }
    void historyRecordValues()
    {
        QFETCH(QVariant, moment);
        QFETCH(QVariant, blob);
        QFETCH(qint64, seconds);
        QFETCH(bool, hasReport);
        QFETCH(QString, object);
        // The constructor takes its values by position: id, moment, origin, task id, event,
        // report, neutralized, error code, error text. Only moment and blob vary by row; the rest
        // are fixed and checked below, so a bad blob must not disturb its neighbours.
        const ThreatHistoryRecord r(QVariant(qlonglong(42)), moment, QVariant(201), QVariant(qlonglong(4294967295LL)),
                                    QVariant(3), blob, QVariant(0), QVariant(6), QVariant(QStringLiteral("gone")));
        QVERIFY(r.hasMoment());
        QCOMPARE(r.moment().toSecsSinceEpoch(), seconds);
        // The moment is handed out in local time, although it is stored as seconds since the
        // epoch.
        QCOMPARE(r.moment().timeSpec(), Qt::LocalTime);
        QCOMPARE(r.hasScanReport(), hasReport);
        QCOMPARE(QString::fromStdString(r.scanReport().object()), object);
        QCOMPARE(r.historyId(), qint64(42));
        QCOMPARE(r.origin(), 201);
        // The largest unsigned 32-bit value: a task id passed through a signed int would not come
        // back as this number.
        QCOMPARE(r.taskId(), 4294967295u);
        QCOMPARE(r.event(), 3);
        // A stored 0 is a value: the flag is set and the answer is false, unlike a null, which
        // leaves the flag unset.
        QVERIFY(r.hasNeutralized());
        QCOMPARE(r.neutralized(), false);
        QCOMPARE(r.errorCode(), 6);
        QCOMPARE(r.errorWhat(), QStringLiteral("gone"));
    }

    void eventOfAction()
    {
        // Indexed by action. Cure, quarantine and delete give events 2, 3 and 4, report gives 1,
        // the detection event, and ignore gives 5. The unknown actions 0 and 6 also end as 5, so
        // the event is always set.
        const int events[] = {5, 2, 3, 4, 1, 5, 5};
        for (int action = 0; action <= 6; ++action) {
            ThreatHistoryRecord r;
            r.setEventFromAction(ov::FileAction(action));
            QVERIFY(r.hasEvent());
            QCOMPARE(r.event(), events[action]);
        }
    }

    void threatItemChildren()
    {
        // An archive: a clean file, an infected file, a nested archive with
        // nothing infected, a nested archive with an infected member.
        const Report archive = Report("/home/u/a.zip")
                                   .archive()
                                   .item(Report("clean.txt"))
                                   .item(Report("dir/bad.exe").virus(ov::SE_KNOWN_VIRUS, "K"))
                                   .item(Report("empty.zip").archive().item(Report("ok")))
                                   .item(Report("in.zip").archive().item(Report("worm").virus(ov::SE_RISKWARE, "R")));
        const ThreatItem item = threatOf(archive, record(ThreatDetected, false));
        // Four members go in and two come out: an entry is kept only if it, or something inside
        // it, is infected. Positions in children() are therefore not positions in the report.
        QCOMPARE(item.children().size(), 2);
        const ThreatItem* bad = item.children().at(0).data();
        // A member's path starts with the bare name of its container, not with the full path:
        // "a.zip", not "/home/u/a.zip".
        QCOMPARE(bad->path(), QStringLiteral("a.zip/dir/bad.exe"));
        QCOMPARE(bad->name(), QStringLiteral("bad.exe"));
        // Compared by address: the child leads back to this very object, not to an equal one.
        QCOMPARE(bad->parent(), &item);
        const ThreatItem* inner = item.children().at(1).data();
        QCOMPARE(inner->path(), QStringLiteral("a.zip/in.zip"));
        QCOMPARE(inner->children().size(), 1);
        // Only the direct container is put in front, so the worm is "in.zip/worm" and "a.zip" is
        // not repeated.
        QCOMPARE(inner->children().first()->path(), QStringLiteral("in.zip/worm"));
        QCOMPARE(inner->children().first()->threatId(), qint64(7)); // shares the threat's info

        // Members of something that is no archive are not listed.
        const ThreatItem plain = threatOf(Report("/f").virus(ov::SE_ADWARE, "A").item(Report("m").virus(ov::SE_JOKE, "J")),
                                          record(ThreatDetected, false));
        QVERIFY(plain.children().isEmpty());
        QCOMPARE(plain.threatName(), QStringLiteral("A"));
        QCOMPARE(plain.owner(), QStringLiteral("user"));
    }

    // The state follows from the latest record. Neutralized wins whatever the event; otherwise
    // event 1, the detection, means idle and the other events tried mean failed. The text is the
    // event's action with the outcome in brackets; events 0 and 6 name no action, which leaves the
    // leading space.
    void threatItemState_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<bool>("neutralized");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("detected") << 1 << false << int(ThreatItem::Idle) << "Cure";
        QTest::newRow("cured") << 2 << true << int(ThreatItem::Neutralized) << "Cure (Success)";
        QTest::newRow("quarantined") << 3 << true << int(ThreatItem::Neutralized) << "Quarantine (Success)";
        QTest::newRow("cure failed") << 2 << false << int(ThreatItem::Failed) << "Cure (Failed - disk on fire)";
        QTest::newRow("ignored") << 5 << true << int(ThreatItem::Neutralized) << "Ignore (Success)";
        QTest::newRow("other event, no action") << 6 << true << int(ThreatItem::Neutralized) << " (Success)";
        QTest::newRow("event 0 failed") << 0 << false << int(ThreatItem::Failed) << " (Failed - disk on fire)";
    }
    void threatItemState()
    {
        QFETCH(int, event);
        QFETCH(bool, neutralized);
        // The error text is set in every row, yet it may show only in the failed ones.
        ThreatItem item = threatOf(Report("/f").virus(ov::SE_KNOWN_VIRUS, "K"),
                                   record(event, neutralized, ov::ScanReport(), 0, QStringLiteral("disk on fire")));
        // Matters for the "detected" row only: with nothing done yet, the text is the short form
        // of the chosen operation, "Cure". The other rows must take theirs from the event instead.
        item.setOp(ov::THREAT_OP_CURE_OR_DELETE);
        QTEST(int(item.state()), "state");
        QTEST(item.lastActionText(), "text");
        QCOMPARE(item.isNeutralized(), neutralized);
    }

    void threatItemTexts()
    {
        ThreatItem item = threatOf(Report("/f").virus(ov::SE_KNOWN_VIRUS, "K"), record(ThreatDetected, false));
        // While the item is idle, the text shows what is planned, in the short wording, so Report
        // reads "No action".
        item.setOp(ov::THREAT_OP_REPORT);
        QCOMPARE(item.lastActionText(), QStringLiteral("No action"));
        item.setOp(ov::THREAT_OP_CURE_OR_QUARANTINE);
        QCOMPARE(item.lastActionText(), QStringLiteral("Cure"));
        item.setPendingAction(ov::FILE_ACTION_DELETE);
        // A busy item shows the progress text of the pending action, no longer the chosen
        // operation; for delete that is "Moving…".
        item.setState(ThreatItem::Busy);
        QCOMPARE(item.lastActionText(), QStringLiteral("Moving…"));
        // A copy shares the info: a change through one shows through both.
        ThreatItem copy = item;
        copy.setState(ThreatItem::Failed);
        QCOMPARE(item.state(), ThreatItem::Failed);
        // A failed cure without an error text.
        item.setLatestRecord(record(ThreatCured, false));
        // Read through the copy although the record was set on the original. The missing error
        // text leaves its place empty, with the dash still there.
        QCOMPARE(copy.lastActionText(), QStringLiteral("Cure (Failed - )"));
        // A detection puts a busy item back to idle.
        item.setState(ThreatItem::Busy);
        item.setLatestRecord(record(ThreatDetected, false));
        QCOMPARE(item.state(), ThreatItem::Idle);
        QVERIFY(item.lastEventIsDetection());
    }

    void originNames()
    {
        const struct { int origin; const char* name; } names[] = {
            {40, "Corvel Guard for SMB"}, {200, "Scanner"}, {201, "Corvel Guard"}, {202, "Corvel Guard for NSS"},
            {300, "Command line tool"}, {400, "Central protection agent"}, {203, ""}};
        // The last origin, 203, has no name and gives an empty string, not the "Scanner" used when
        // the origin is missing altogether.
        for (const auto& row : names) {
            ThreatHistoryRecord detection = record(ThreatDetected, false);
            detection.setOrigin(ov::Application(row.origin));
            QCOMPARE(ThreatItem(1, QString(), detection, detection).originName(), QString::fromUtf8(row.name));
        }
        // No origin: the scanner.
        QCOMPARE(threatOf(Report("/f"), record(1, false)).originName(), QStringLiteral("Scanner"));
    }

    // The two records carry different facts so that a mix-up shows: history id, task id, time and
    // size must come from the detection, last origin and last action from the latest record.
    void detectionFacts()
    {
        ThreatHistoryRecord detection = record(ThreatDetected, false, Report("/f").size(1536));
        detection.setHistoryId(12);
        detection.setTaskId(0);
        detection.setMoment(QDateTime::fromSecsSinceEpoch(1000000000));
        ThreatHistoryRecord latest = record(ThreatCured, true);
        latest.setOrigin(ov::APP_CXSCAN);
        latest.setErrorCode(ov::EC_OK);
        const ThreatItem item(3, QStringLiteral("o"), detection, latest);
        QCOMPARE(item.detectionId(), qint64(12));
        QVERIFY(item.hasTaskId()); // present, even as 0
        QCOMPARE(item.objectSize(), quint64(1536));
        QCOMPARE(item.lastOrigin(), int(ov::APP_CXSCAN));
        // The expected text is built with the same locale and time zone calls, because the short
        // format differs between machines.
        QCOMPARE(item.detectionTimeText(),
                 QLocale::system().toString(QDateTime::fromSecsSinceEpoch(1000000000), QLocale::ShortFormat));
        QCOMPARE(item.lastFileAction(), ov::FILE_ACTION_CURE);
        QVERIFY(!threatOf(Report("/f"), record(1, false)).hasTaskId());
        // A report without a size reads as 0, so the number alone can't tell an empty object from
        // an unknown size.
        QCOMPARE(threatOf(Report("/f"), record(1, false)).objectSize(), quint64(0));
    }

    // These are the rules for one item, and they differ from the lists of allowedThreatOps(): a
    // modification is offered combined cures there, but here plain cure is refused. The kind of
    // object counts too: a boot object with a modification may only be reported.
    void actionsAllowed_data()
    {
        QTest::addColumn<ov::ScanReport>("report");
        QTest::addColumn<bool>("member");
        QTest::addColumn<QString>("allowed"); // actions 1-5 as C Q D R I, '-' refused
        // .get() hands over the ov::ScanReport itself; the type of each value must match its
        // column, and the builder is another type.
        QTest::newRow("known virus") << Report("/f").virus(ov::SE_KNOWN_VIRUS, "K").get() << false << "CQDR-";
        QTest::newRow("modification") << Report("/f").virus(ov::SE_VIRUS_MODIFICATION, "M").get() << false << "-QDR-";
        QTest::newRow("adware") << Report("/f").virus(ov::SE_ADWARE, "A").get() << false << "CQDRI";
        QTest::newRow("boot, modification: report only")
            << Report("/dev/sda").boot().virus(ov::SE_VIRUS_MODIFICATION, "M").get() << false << "---R-";
        QTest::newRow("archive") << Report("/a.zip").archive().get() << false << "-QDR-";
        QTest::newRow("archive member") << Report("/a.zip").archive().item(Report("x").virus(ov::SE_JOKE, "J")).get()
                                        << true << "-QDRI";
    }
    void actionsAllowed()
    {
        QFETCH(ov::ScanReport, report);
        QFETCH(bool, member);
        QFETCH(QString, allowed);
        const ThreatItem top = threatOf(report, record(ThreatDetected, false));
        // `top` must stay a named object, since `item` is only a reference to it or to one of its
        // children. The first child works as the member because the archive row has a single,
        // infected entry.
        const ThreatItem& item = member ? *top.children().first() : top;
        QString got;
        const char letters[] = "CQDRI";
        // Builds one letter per action in fixed order, so that a failure shows all five answers at
        // once. Action 3 takes letter index 2, 'D', if allowed and '-' if not.
        for (int action = 1; action <= 5; ++action)
            got += item.isActionAllowed(ov::FileAction(action)) ? QLatin1Char(letters[action - 1]) : QLatin1Char('-');
        QCOMPARE(got, allowed);
    }

    void reportTexts()
    {
        QCOMPARE(virusTypeText(ov::SE_KNOWN_VIRUS), QStringLiteral("infected with"));
        QCOMPARE(virusTypeText(ov::SE_UNKNOWN_VIRUS), QStringLiteral("probably infected with"));
        QCOMPARE(virusTypeText(ov::SE_HACKTOOL), QStringLiteral("contains an intrusion tool"));
        QCOMPARE(virusTypeText(ov::VirusType(0)), QStringLiteral("?"));
        QCOMPARE(virusTypeText(ov::VirusType(9)), QStringLiteral("?"));

        QCOMPARE(scanErrorText(ov::SE_ARCH_INVALID_HEADER), QStringLiteral("Bad archive header."));
        QCOMPARE(scanErrorText(ov::SE_COMPRESSION_LIMIT), QStringLiteral("Compression rate limit reached."));
        QCOMPARE(scanErrorText(ov::SE_UNEXPECTED_ERROR), QStringLiteral("Unexpected error."));
        // Codes without wording of their own keep their number, so 35 reads "Error 35" and can
        // still be looked up.
        for (int bare : {0, 10, 35, 43, 46, 48, 99, 1000})
            QCOMPARE(scanErrorText(ov::ScanError(bare)), QStringLiteral("Error %1").arg(bare));

        QCOMPARE(reportActionText(ov::FILE_ACTION_QUARANTINE), QStringLiteral("Quarantine"));
        QCOMPARE(reportActionText(ov::FILE_ACTION_IGNORE), QStringLiteral("Ignore"));
        // An unknown action reads as "Ignore" in reports, while fileActionText() gives an empty
        // text for the same value.
        QCOMPARE(reportActionText(ov::FileAction(0)), QStringLiteral("Ignore"));
        // In quarantine the cure action is worded "Scan", so these texts can't be swapped for the
        // file action ones.
        QCOMPARE(quarantineActionText(ov::QENTRY_ACTION_CURE), QStringLiteral("Scan"));
        QCOMPARE(quarantineActionText(ov::QENTRY_ACTION_RESCAN), QStringLiteral("Rescan"));
        QCOMPARE(quarantineActionText(ov::QENTRY_ACTION_RESTORE), QStringLiteral("Restore"));
    }

    // The next unit starts at 1023 of the current one, not at 1024. 1023 bytes are 0.999 KB and
    // print as "1.00 KB", which keeps a value such as "1023 B" from appearing.
    void sizeText_data()
    {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << quint64(0) << "-";
        QTest::newRow("one byte") << quint64(1) << "1 B";
        QTest::newRow("1022") << quint64(1022) << "1022 B";
        QTest::newRow("1023 is a kilobyte") << quint64(1023) << "1.00 KB";
        QTest::newRow("1024") << quint64(1024) << "1.00 KB";
        QTest::newRow("1536") << quint64(1536) << "1.50 KB";
        // 1047551 bytes are still under the limit, but 1022.999 KB rounds up to "1023.00" in
        // print. The unit is chosen from the exact value, before rounding.
        QTest::newRow("just below 1023 KB") << quint64(1023 * 1024 - 1) << "1023.00 KB";
        QTest::newRow("1023 KB is a megabyte") << quint64(1023 * 1024) << "1.00 MB";
        QTest::newRow("1 MB") << quint64(1024 * 1024) << "1.00 MB";
        // 1072693248 is 1023 * 1024 * 1024, the first value that counts as gigabytes.
        QTest::newRow("1023 MB is a gigabyte") << quint64(1072693248) << "1.00 GB";
        // Gigabytes are the largest unit: 5 * 2^40 divided by 2^30 is 5120.
        QTest::newRow("five terabytes stay gigabytes") << (quint64(5) << 40) << "5120.00 GB";
    }
    void sizeText()
    {
        QFETCH(quint64, bytes);
        // A locale with a decimal comma changes nothing.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German));
        // The leading :: is needed because this slot has the same name and would hide the
        // function.
        const QString text = ::sizeText(bytes);
        // Put back before the check: QTEST returns on a mismatch, and the German default would
        // then leak into the tests that follow.
        QLocale::setDefault(saved);
        QTEST(text, "text");
    }
};

// Generates a main() with a QCoreApplication, so the tests run without a display. The moc include
// after it is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_ThreatValues)
#include "tst_threatvalues.moc"
