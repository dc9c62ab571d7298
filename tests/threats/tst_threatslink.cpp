// The threat model in the program's object graph against the file-check
// stand-in over real local sockets: a scan of a sandbox fills the list,
// neutralising goes through the daemon and its database, the configured
// operations follow the configuration, an alarm or a lost link empties the
// list until the subscription is back, and a damaged database drops it.
#include "components/appconfigmodel.h"
#include "components/corvelmodel.h"
#include "core/subscribemanager.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/fcipclink.h"
#include "ipc/inventory/modelinventory.h"
#include "standin/configd/configdstandin.h"
#include "standin/fcheck/fcheckstandin.h"
#include "standin/fcheck/testthreats.h"
#include "standin/standincontext.h"
#include "tests/support/environment.h"
#include "threats/model/quarantinemodel.h"
#include "threats/model/threatsmodel.h"
#include "threats/threataction.h"

#include "tests/support/desktopstandin.h"
#include "tests/support/privatedbus.h"
#include "tests/support/standinprogram.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include "linux_gui_config.pb.h"

#include <QDBusArgument>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Short enough to keep the tests quick, yet long enough to measure:
// alarmResubscribesAfterTheInterval uses the same constant as the least time that must pass before
// the program subscribes again.
constexpr auto kResubscribe = 300ms;

// The program in dependent mode against both stand-ins in this process.
struct Program : orvtest::StandinProgram
{
    Program()
    {
        inventory->threatsSubscribeManager()->setRetryInterval(kResubscribe);
        inventory->quarantineSubscribeManager()->setRetryInterval(kResubscribe);
        connect();
    }

    ThreatsModel* threats() const { return inventory->threatsModel(); }

    // The list is up with `rows` threats.
    bool listed(int rows, int timeoutMs = 20000) const
    {
        // The state is tested along with the count because a disconnected model has no rows
        // either. listed(0) therefore means "subscribed and empty", which the tests wait for
        // before they cause a detection.
        return QTest::qWaitFor(
            [&] { return threats()->state() == ThreatsModel::Connected && threats()->rowCount() == rows; },
            timeoutMs);
    }

    // One infected file scanned and listed; its path.
    QString listOneThreat()
    {
        // Waits for the live, empty list before scanning, so the threat comes in as a notification
        // and not with the first load. An empty string means that one of the two waits ran out;
        // callers check for it first.
        const QString path = write(QStringLiteral("one.com"), orv::eicarTestString());
        if (!listed(0))
            return QString();
        scan({path});
        return listed(1) ? path : QString();
    }

    // The row of the threat whose object is `path`; -1 when not listed.
    int rowOf(const QString& path) const
    {
        for (int row = 0; row < threats()->rowCount(); ++row) {
            // Matches the text shown in the path column, so `path` must be spelled as the model
            // displays it. Only top-level rows are searched, not the members of an archive.
            if (threats()->index(row, ThreatsModel::PathColumn).data().toString() == path)
                return row;
        }
        return -1;
    }
    ThreatItem* threatAt(const QString& path) const
    {
        // Looks the item up afresh on each call. Don't hold the pointer while events are
        // processed: a newer detection replaces the row's item, and a lost subscription removes
        // the rows.
        const int row = rowOf(path);
        return row < 0 ? nullptr : threats()->item(threats()->index(row, 0));
    }
    QString actionOf(const QString& path) const
    {
        return threats()->index(rowOf(path), ThreatsModel::ActionColumn).data().toString();
    }
    int subscriptions() const { return fcheck.requestCount(QStringLiteral("SUBSCRIBE_TO_THREATS")); }
};

// Takes the expected text from the program's own configuration model, so the tests don't depend on
// which operation the configuration happens to give a kind of threat.
QString configuredText(Program& p, ov::VirusType type)
{
    return ThreatAction::threatOpShortText(p.inventory->appConfigModel()->linuxGUIThreatOp(type));
}

} // namespace

// Lets an error code travel in a QVariant, which is how QSignalSpy stores signal arguments. The
// macro has to stand at global scope, hence after the unnamed namespace.
Q_DECLARE_METATYPE(ov::ErrorCode)

class tst_ThreatsLink : public QObject
{
    Q_OBJECT

private slots:
    // Registration by name must come before the first spy on threatNeutralized: QSignalSpy looks
    // up the parameter type at run time and could not record the code otherwise.
    void initTestCase() { qRegisterMetaType<ov::ErrorCode>("ov::ErrorCode"); }

    // Follows three kinds of threat from scan to outcome: one that can be cured, one whose cure
    // fails and one that is quarantined. The clean file shows that the scan lists infected files
    // only, three rows for four files.
    void scanFillsTheListAndNeutralisingGoesThroughTheDatabase()
    {
        Program p;
        const QString curable = p.write("docs/macro.doc", "text\n" + orv::testThreatMarker("Orv.Test.Macro", ov::SE_KNOWN_VIRUS) + "more text\n");
        const QString incurable = p.write("bin/eicar.com", orv::eicarTestString());
        const QString adware = p.write("bin/toolbar.sh", orv::testThreatMarker("Orv.Test.Toolbar", ov::SE_ADWARE));
        p.write("docs/clean.txt", "nothing here");
        QVERIFY(p.listed(0));
        // The spies are set up once the empty list is live, so they count just what the scan
        // brings: three detections, but a single firstThreatDetected for the step from no threats
        // to some.
        QSignalSpy detected(p.threats(), &ThreatsModel::threatDetected);
        QSignalSpy first(p.threats(), &ThreatsModel::firstThreatDetected);

        p.scan({p.sandbox});
        QVERIFY(p.listed(3));
        QCOMPARE(detected.count(), 3);
        QCOMPARE(first.count(), 1);
        QCOMPARE(p.threats()->activeThreatsCount(), 3);
        const int macroRow = p.rowOf(curable);
        QVERIFY(macroRow >= 0);
        QCOMPARE(p.threats()->index(macroRow, ThreatsModel::NameColumn).data().toString(), QStringLiteral("macro.doc"));
        QCOMPARE(p.threats()->index(macroRow, ThreatsModel::ThreatColumn).data().toString(),
                 QStringLiteral("Orv.Test.Macro"));
        QCOMPARE(p.threats()->index(p.rowOf(incurable), ThreatsModel::ThreatColumn).data().toString(),
                 orv::eicarThreatName());
        // Each threat with the operation the configuration gives its kind.
        QCOMPARE(p.actionOf(curable), configuredText(p, ov::SE_KNOWN_VIRUS));
        QCOMPARE(p.actionOf(adware), configuredText(p, ov::SE_ADWARE));
        // Makes sure that the comparison above was with a real operation and not with Report,
        // which stands for "no action".
        QVERIFY(p.actionOf(adware) != ThreatAction::threatOpShortText(ov::THREAT_OP_REPORT));
        QVERIFY(p.threatAt(curable)->hasTaskId());

        // Cured, failed, quarantined: each outcome as the database records it.
        QSignalSpy neutralized(p.threats(), &ThreatsModel::threatNeutralized);
        // The three requests go out without waiting for each other, so their answers and history
        // rows may come back interleaved. Each outcome is then awaited by path, not by order.
        p.threats()->neutralize(p.threatAt(curable)->threatId(), ov::FILE_ACTION_CURE);
        p.threats()->neutralize(p.threatAt(incurable)->threatId(), ov::FILE_ACTION_CURE);
        p.threats()->neutralize(p.threatAt(adware)->threatId(), ov::FILE_ACTION_QUARANTINE);
        // neutralize() marks the row busy before it returns. This has to be checked here, before
        // the next QTRY macro runs the event loop and lets the result replace the text.
        QCOMPARE(p.actionOf(adware), QStringLiteral("Moving…"));
        QTRY_COMPARE_WITH_TIMEOUT(p.actionOf(curable), QStringLiteral("Cure (Success)"), orvtest::scaledMs(10000));
        QTRY_COMPARE_WITH_TIMEOUT(p.actionOf(adware), QStringLiteral("Quarantine (Success)"), orvtest::scaledMs(10000));
        QTRY_COMPARE_WITH_TIMEOUT(p.threatAt(incurable)->state(), ThreatItem::Failed, orvtest::scaledMs(10000));
        // Only the start is compared, since the reason for the failure follows it in the text.
        QVERIFY(p.actionOf(incurable).startsWith(QStringLiteral("Cure (Failed - ")));
        // A failed cure leaves its threat active: three found less one cured and one quarantined
        // makes 1.
        QCOMPARE(p.threats()->activeThreatsCount(), 1);
        QVERIFY(!orvtest::readAll(curable).contains("ORVANE-TEST-THREAT"));
        QVERIFY(!QFile::exists(adware));
        QVERIFY(QFile::exists(incurable));
        // The failed cure is reported through threatNeutralized as well, with its error code, so
        // all three requests count here.
        QTRY_VERIFY(neutralized.count() >= 3);

        // The next subscription lists only what is left.
        p.fcheck.alarmThreats(ov::EC_OK);
        // Neutralised rows stay listed until the list is loaded again. The count thus goes from 3
        // to 0 with the alarm and then to 1, the file whose cure failed.
        QVERIFY(p.listed(0, 5000));
        QVERIFY(p.listed(1));
        QVERIFY(p.rowOf(incurable) >= 0);
    }

    void configurationChangeReappliesTheOperations()
    {
        Program p;
        const QString adware = p.write("ad.sh", orv::testThreatMarker("Orv.Test.Ad", ov::SE_ADWARE));
        QVERIFY(p.listed(0));
        p.scan({adware});
        QVERIFY(p.listed(1));
        QCOMPARE(p.actionOf(adware), configuredText(p, ov::SE_ADWARE));
        const QString before = p.actionOf(adware);
        // This is a copy; the daemon's configuration changes only when setConfig() hands it back.
        ov::AppConfig config = p.configd.config(ov::APP_LINUX_GUI);
        ov::LinuxGUIConfig* gui = config.MutableExtension(ov::linux_gui_config);
        // Picks an operation that differs from the present one, so the shown text must change:
        // Delete becomes Quarantine, anything else becomes Delete.
        gui->set_on_adware(gui->on_adware() == ov::FILE_ACTION_DELETE ? ov::FILE_ACTION_QUARANTINE
                                                                      : ov::FILE_ACTION_DELETE);
        p.configd.setConfig(config);
        // Waiting for the text to change comes first. Until the new configuration arrives, row and
        // configuration agree on the old operation, and the comparison below would pass without
        // proving anything.
        QTRY_VERIFY(p.actionOf(adware) != before);
        QCOMPARE(p.actionOf(adware), configuredText(p, ov::SE_ADWARE));
    }

    void alarmResubscribesAfterTheInterval()
    {
        Program p;
        QVERIFY(!p.listOneThreat().isEmpty());
        const int subscriptions = p.subscriptions();
        QSignalSpy disconnected(p.threats(), &ThreatsModel::disconnected);
        QElapsedTimer clock;
        // Started before the alarm, so the measured time covers the whole wait. Only the lower
        // bound of 300 ms is checked against it; the upper one is the timeout of the wait for the
        // new subscription.
        clock.start();
        p.fcheck.alarmThreats(ov::EC_DB_COMMON_ERROR);
        QTRY_COMPARE(p.threats()->rowCount(), 0);
        QCOMPARE(disconnected.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(p.subscriptions(), subscriptions + 1, orvtest::scaledMs(10000));
        QVERIFY2(clock.elapsed() >= kResubscribe.count(), qPrintable(QString::number(clock.elapsed())));
        QVERIFY(p.listed(1));
    }

    void linkLossEmptiesTheListUntilItReturns()
    {
        Program p;
        QVERIFY(!p.listOneThreat().isEmpty());
        QSignalSpy lost(p.connections(), &ConnectionManager::fileCheckDisconnected);
        QSignalSpy disconnected(p.threats(), &ThreatsModel::disconnected);
        // The id is copied out now because the item goes when the list is emptied.
        const qlonglong threatId = p.threats()->item(p.threats()->index(0, 0))->threatId();
        // A request open when the link drops fails; the list goes with the link.
        p.threats()->neutralize(threatId, ov::FILE_ACTION_DELETE);
        p.fcheck.closeConnections(true);
        QTRY_VERIFY(lost.count() >= 1);
        QTRY_COMPARE(p.threats()->state(), ThreatsModel::Disconnected);
        // Needs no wait of its own: the rows are already gone when the model reports itself
        // disconnected.
        QCOMPARE(p.threats()->rowCount(), 0);
        QVERIFY(disconnected.count() >= 1);
        // Reconnected and subscribed again by itself.
        QVERIFY(p.listed(1));
    }

    void monitorDetectionsAndRecaptures()
    {
        Program p;
        QVERIFY(p.listed(0));
        QSignalSpy byMonitor(p.threats(), &ThreatsModel::threatDetectedByCorvel);
        QSignalSpy recaptured(p.threats(), &ThreatsModel::threatRecaptured);
        const QString path = p.write("dl/worm.com", orv::eicarTestString());
        QString error;
        const orv::ThreatDatabase::Written written = p.fcheck.injectFileMonitorDetection(QFile::encodeName(path), {}, &error);
        QVERIFY2(written.historyId, qPrintable(error));
        QVERIFY(p.listed(1));
        // A detection that belongs to no scan task is announced by this signal in place of
        // threatDetected, with the threat's id as its argument.
        QCOMPARE(byMonitor.count(), 1);
        QCOMPARE(byMonitor.first().first().toLongLong(), written.threatId);

        // Found again by a scan: the same row, and the scan is told.
        QVERIFY(p.fcheck.injectRecapture(written.threatId, 77, &error));
        QTRY_COMPARE(recaptured.count(), 1);
        // The first argument is the task that found the threat again, here the 77 passed to
        // injectRecapture().
        QCOMPARE(recaptured.first().at(0).toUInt(), 77u);
        QCOMPARE(p.threats()->rowCount(), 1);

        // The file monitor's page counts the threat once, and its
        // neutralisation; the counts start again when the list is lost.
        CorvelModel* corvel = p.inventory->corvelModel();
        QCOMPARE(corvel->threatsCount(), 1);
        QCOMPARE(corvel->neutralizedCount(), 0);
        p.threats()->neutralize(written.threatId, ov::FILE_ACTION_DELETE);
        // The two counts are independent: neutralising raises this one from 0 to 1 and leaves the
        // number of detected threats at 1, unlike the list's active count, which falls.
        QTRY_COMPARE(corvel->neutralizedCount(), 1);
        QCOMPARE(corvel->threatsCount(), 1);
        p.fcheck.closeConnections(true);
        QTRY_COMPARE(corvel->threatsCount(), 0);
        QCOMPARE(corvel->neutralizedCount(), 0);
    }

    void failuresAndADamagedDatabase()
    {
        Program p;
        const QString path = p.listOneThreat();
        QVERIFY(!path.isEmpty());
        const qlonglong threatId = p.threatAt(path)->threatId();

        // The daemon refuses the action: the row says so, nothing is neutralised.
        orv::FaultRule refusal;
        refusal.tag = QStringLiteral("THREATS_OP_RESPONSE");
        refusal.error = ov::EC_PERMISSION_DENIED;
        p.fcheck.faults().add(refusal);
        QSignalSpy neutralized(p.threats(), &ThreatsModel::threatNeutralized);
        p.threats()->neutralize(threatId, ov::FILE_ACTION_DELETE);
        QTRY_COMPARE_WITH_TIMEOUT(p.threatAt(path)->state(), ThreatItem::Failed, orvtest::scaledMs(10000));
        QTRY_VERIFY(!neutralized.isEmpty());
        QCOMPARE(neutralized.first().at(1).value<ov::ErrorCode>(), ov::EC_PERMISSION_DENIED);
        QCOMPARE(p.threats()->activeThreatsCount(), 1);
        QVERIFY(QFile::exists(path));

        // A damaged database: the model fails, the subscription is dropped
        // and not asked for again until the daemon says so.
        QSignalSpy failed(p.threats(), &ThreatsModel::error);
        // Damage is noticed only when the database is read, so the notification that follows is
        // there to make the model's reader go to it.
        QVERIFY(p.fcheck.corruptDatabase(true));
        p.threats()->onThreatsNotification(1);
        QTRY_COMPARE(failed.count(), 1);
        // A database error keeps the rows on show, whereas an alarm or a lost link empties the
        // list.
        QCOMPARE(p.threats()->rowCount(), 1);
        QTRY_COMPARE(p.fcheck.requestCount(QStringLiteral("UNSUBSCRIBE_FROM_THREATS")), 1);
    }

    void theDockShowsTheActiveCount()
    {
        // Declared before the program so that it is destroyed after it: the bus has to be there
        // for as long as the program may send on it.
        orvtest::PrivateDBus bus;
        QVERIFY(bus.useAsSessionBus());
        // The desktop name is needed only while the program is being built. It is removed right
        // after, so that later tests don't run as if under Unity.
        orvtest::setEnv("XDG_CURRENT_DESKTOP", "Unity");
        Program p;
        orvtest::unsetEnv("XDG_CURRENT_DESKTOP");
        orvtest::DBusSignalRecorder launcher;
        QVERIFY(launcher.listen(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                QStringLiteral("Update")));
        p.write("a.com", orv::eicarTestString());
        p.write("b.com", orv::eicarTestString());
        QVERIFY(p.listed(0));
        p.scan({p.sandbox});
        QVERIFY(p.listed(2));
        // The launcher hears each change of the count, in order, the last one last.
        const auto lastCount = [&launcher] {
            // Reads the count from the property map that is the signal's second argument; a map
            // inside a message arrives as a QDBusArgument, hence the cast. With no update yet the
            // result is -1, which can't be mistaken for a real count.
            const QList<QVariantList> updates = launcher.arguments(QStringLiteral("Update"));
            return updates.isEmpty()
                       ? -1
                       : qdbus_cast<QVariantMap>(updates.last().at(1)).value(QStringLiteral("count")).toLongLong();
        };
        QTRY_COMPARE(lastCount(), 2);
    }

    // A threat quarantined from the threat list shows in the quarantine, and
    // each operation there ends with its row removed or updated.
    void quarantinedThreatsAreRestoredDeletedAndRescanned()
    {
        Program p;
        QStringList paths;
        for (const char* name : {"one.com", "two.com", "three.com", "four.com", "five.com"})
            paths << p.write(QStringLiteral("bin/") + QLatin1String(name), orv::eicarTestString());
        QuarantineModel* quarantine = p.inventory->quarantineModel();
        QVERIFY(p.listed(0));
        // The quarantine has a subscription of its own, so a connected threat list doesn't imply
        // that this one is ready.
        QTRY_COMPARE(quarantine->state(), QuarantineModel::Connected);
        p.scan({p.sandbox});
        QVERIFY(p.listed(5));
        for (const QString& path : qAsConst(paths))
            p.threats()->neutralize(p.threatAt(path)->threatId(), ov::FILE_ACTION_QUARANTINE);
        QTRY_COMPARE_WITH_TIMEOUT(quarantine->rowCount(), 5, orvtest::scaledMs(10000));
        for (const QString& path : qAsConst(paths))
            QVERIFY(!QFile::exists(path));
        // Gives the key that requestAction() expects for the entry that came from `path`, or an
        // empty one when no row matches.
        const auto keyOf = [quarantine](const QString& path) {
            for (int row = 0; row < quarantine->rowCount(); ++row) {
                const QModelIndex index = quarantine->index(row, QuarantineModel::PathColumn);
                if (index.data().toString() == path)
                    return quarantine->item(index)->key();
            }
            return QByteArray();
        };
        // Goes from path to key to file id and then finds the row with that id, so the cell is
        // read from wherever the entry stands now. An empty string means no such row.
        const auto cellOf = [&](const QString& path, int column) {
            const qint64 fileId = quarantine->fileIdOf(keyOf(path));
            for (int row = 0; row < quarantine->rowCount(); ++row) {
                if (quarantine->fileIdOf(quarantine->item(quarantine->index(row, 0))->key()) == fileId)
                    return quarantine->index(row, column).data().toString();
            }
            return QString();
        };

        // Back in place.
        quarantine->requestAction(ov::QENTRY_ACTION_RESTORE, keyOf(paths[0]));
        QTRY_COMPARE(quarantine->rowCount(), 4);
        QCOMPARE(orvtest::readAll(paths[0]), orv::eicarTestString());
        // Into a folder, under the entry's own name; a file is no folder.
        const QString folder = p.dir.mkdir(QStringLiteral("sandbox/restored"));
        // paths[0] was restored just above and is a plain file again, which makes it a target that
        // must be refused. The entry stays in the list and the next request uses it again.
        quarantine->requestAction(ov::QENTRY_ACTION_RESTORE, keyOf(paths[1]), QFile::encodeName(paths[0]));
        QTRY_COMPARE(cellOf(paths[1], QuarantineModel::ActionColumn), QStringLiteral("Restoring failed"));
        quarantine->requestAction(ov::QENTRY_ACTION_RESTORE, keyOf(paths[1]), QFile::encodeName(folder));
        QTRY_COMPARE(quarantine->rowCount(), 3);
        QCOMPARE(orvtest::readAll(folder + QStringLiteral("/two.com")), orv::eicarTestString());
        // Deleted for good.
        quarantine->requestAction(ov::QENTRY_ACTION_DELETE, keyOf(paths[2]));
        // The rows count down with each operation that ends an entry: 5, then 4 and 3 after the
        // two restores, then 2 after the deletion. The two left are for the rescans.
        QTRY_COMPARE(quarantine->rowCount(), 2);
        QVERIFY(!QFile::exists(paths[2]));

        // A rescan that still finds the threat leaves the entry as it was.
        p.fcheck.setRescanVerdict(orv::FcheckStandin::RescanVerdict::Infected);
        quarantine->requestAction(ov::QENTRY_ACTION_CURE, keyOf(paths[3]));
        QCOMPARE(cellOf(paths[3], QuarantineModel::ActionColumn), QStringLiteral("Rescanning…"));
        QTRY_COMPARE(cellOf(paths[3], QuarantineModel::ActionColumn), QStringLiteral("Delete"));
        QCOMPARE(cellOf(paths[3], QuarantineModel::ThreatColumn), orv::eicarThreatName());
        // A clean one marks it.
        p.fcheck.setRescanVerdict(orv::FcheckStandin::RescanVerdict::Clean);
        quarantine->requestAction(ov::QENTRY_ACTION_CURE, keyOf(paths[4]));
        QTRY_COMPARE(cellOf(paths[4], QuarantineModel::ThreatColumn), QStringLiteral("Not a threat"));
        QCOMPARE(cellOf(paths[4], QuarantineModel::ActionColumn), QStringLiteral("Delete"));

        // An alarm empties the list until the subscription is back.
        p.fcheck.alarmQuarantine(ov::EC_OK);
        QTRY_COMPARE(quarantine->rowCount(), 0);
        // The two rescanned entries come back, as neither verdict removed its entry from the
        // quarantine.
        QTRY_COMPARE_WITH_TIMEOUT(quarantine->rowCount(), 2, orvtest::scaledMs(10000));
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc output is included below
// because the test class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ThreatsLink)
#include "tst_threatslink.moc"
