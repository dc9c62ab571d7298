// Scan cards of scans that the file-check stand-in runs, over real local
// sockets, in the program's object graph: whatever order the daemon's
// answers, the threat list's confirmations and the actions' results take,
// each card ends closable with figures that are the truth. Automatic actions
// failing for many threats; one file reached twice by one scan; a threat
// found again after its scan finished, and one the scan never reported; a
// history row committed seconds after it was notified, and one committed
// after the threat list and the card gave up waiting for it.
#include "components/appconfigmodel.h"
#include "core/scantask.h"
#include "core/subscribemanager.h"
#include "scan/model/scanmodelmanager.h"
#include "scan/pages/multiscanwidget.h"
#include "scan/pages/scaninfowidget.h"
#include "scan/pages/scannerview.h"
#include "standin/fcheck/testthreats.h"
#include "threats/model/threatsmodel.h"
#include "ui/colormanager.h"
#include "ui/fontmanager.h"
#include "ui/thememodel.h"

#include "tests/support/framedtestclient.h"
#include "tests/support/logcapture.h"
#include "tests/support/standinprogram.h"
#include "tests/support/subprocess.h"
#include "tests/support/themefixture.h"

#include "linux_gui_config.pb.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// The program against the stand-ins with the scans page, as the main window
// holds it: every scan the manager announces gets its card.
struct Program : orvtest::StandinProgram
{
    QWidget window;
    MultiScanWidget* page = nullptr;

    Program()
    {
        inventory->threatsSubscribeManager()->setRetryInterval(300ms);
        ThemeModel* theme = inventory->themeModel();
        theme->colorManager()->registerWidget(&window, 1);
        theme->fontManager()->registerWidget(&window);
        auto* layout = new QVBoxLayout(&window);
        page = new MultiScanWidget(inventory.get(), &window);
        layout->addWidget(page);
        window.resize(720, 520);
        QObject::connect(scans(), &ScanModelManager::newScan, page, &MultiScanWidget::onScanStatrted);
    }

    ScanModelManager* scans() const { return inventory->scanModelManager(); }

    // The waits for a history row notified before its commit, shortened:
    // the threat list's (some 30 s) to a fraction of a second, the card's
    // after its last news (40 s) to `cardWait`.
    void shortWaits(ScanInfoWidget* card, std::chrono::milliseconds cardWait)
    {
        inventory->threatsModel()->setMissingRowWait(DbBackoff{10ms, 100ms, 8});
        card->model()->setConfirmationWait(cardWait);
    }

    // Every threat of the list neutralised.
    bool listNeutralized() const
    {
        ThreatsModel* threats = inventory->threatsModel();
        for (int row = 0; row < threats->rowCount(); ++row) {
            if (!threats->item(threats->index(row, 0))->isNeutralized())
                return false;
        }
        return threats->rowCount() > 0 && threats->activeThreatsCount() == 0;
    }

    // Connected, the threat list up, and `autoAction` applied to every
    // threat found (none: each waits for the user).
    bool ready(ov::FileAction autoAction = ov::FILE_ACTION_REPORT)
    {
        connect();
        if (!QTest::qWaitFor([this] { return inventory->threatsModel()->state() == ThreatsModel::Connected; },
                             orvtest::scaledMs(20000)))
            return false;
        ov::AppConfig config = configd.config(ov::APP_LINUX_GUI);
        const bool automatic = autoAction != ov::FILE_ACTION_REPORT;
        ov::LinuxGUIConfig* gui = config.MutableExtension(ov::linux_gui_config);
        gui->set_auto_applying(automatic);
        gui->set_on_known_virus(autoAction);
        gui->set_on_incurable(autoAction);
        configd.setConfig(config);
        return QTest::qWaitFor(
            [this, automatic] { return inventory->appConfigModel()->linuxGUIAutoApplying() == automatic; }, orvtest::scaledMs(10000));
    }

    // Scans `paths` as a drop does; the card of the task once accepted.
    ScanInfoWidget* scan(const QStringList& paths)
    {
        QSignalSpy started(scans(), &ScanModelManager::newScan);
        scans()->onNewScanRequest(ScanTask::pathsScanTask(fileListFromPaths(paths)));
        if (!started.wait(orvtest::scaledMs(10000)))
            return nullptr;
        return page->card(qlonglong(uint(started.at(0).at(0).value<ScanningModelPtr>()->taskId())));
    }
};

// What the card shows: its state, its figures, the buttons shown.
QString onCard(const ScanInfoWidget* card)
{
    QStringList buttons;
    for (QPushButton* button : {card->stopButton(), card->neutralizeButton(), card->closeButton(),
                                card->detailsButton()}) {
        if (!button->isHidden())
            buttons << button->text() + (button->isEnabled() ? QString() : QStringLiteral(" (off)"));
    }
    return QStringLiteral("state %1, threats %2, neutralized %3, %4")
        .arg(card->model()->state())
        .arg(card->scannerView()->threatsValue()->text(), card->scannerView()->neutralizedValue()->text(),
             buttons.join(QLatin1Char(' ')));
}

QString expected(ScanningModel::ModelState state, int threats, int neutralized, const QString& buttons)
{
    return QStringLiteral("state %1, threats %2, neutralized %3, %4").arg(state).arg(threats).arg(neutralized).arg(buttons);
}

} // namespace

class tst_ScanCardLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { orv::registerThreatMetaTypes(); }

    // The daemon fails the automatic action of some threats: the card ends
    // closable and counts every threat once and every threat neutralised,
    // however late the threat list confirms them.
    void failedAutomaticActions_data()
    {
        QTest::addColumn<int>("threats");
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("action");
        QTest::newRow("20, every delete fails") << 20 << 20 << int(ov::FILE_ACTION_DELETE);
        QTest::newRow("20 quarantined, one fails") << 20 << 1 << int(ov::FILE_ACTION_QUARANTINE);
        QTest::newRow("3, two fail") << 3 << 2 << int(ov::FILE_ACTION_QUARANTINE);
    }
    void failedAutomaticActions()
    {
        QFETCH(int, threats);
        QFETCH(int, failures);
        QFETCH(int, action);

        Program p;
        for (int i = 0; i < threats; ++i)
            p.write(QStringLiteral("bin/eicar%1.com").arg(i), orv::eicarTestString());
        QVERIFY(p.ready(ov::FileAction(action)));
        orv::FaultRule rule;
        rule.tag = QStringLiteral("THREATS_OP_RESPONSE");
        rule.times = failures;
        rule.error = ov::EC_IO_ERROR;
        p.fcheck.faults().add(rule);

        ScanInfoWidget* card = p.scan({p.sandbox});
        QVERIFY(card);
        QTRY_COMPARE_WITH_TIMEOUT(onCard(card),
                                  expected(ScanningModel::NeutralizationFailed, threats, threats - failures,
                                           QStringLiteral("Close Details")),
                                  orvtest::scaledMs(30000));
        // The threat list has the failures too, however late it confirms
        // them.
        QTRY_COMPARE_WITH_TIMEOUT(card->model()->failedNeutralizationsCount(), failures, orvtest::scaledMs(20000));
        QCOMPARE(p.inventory->threatsModel()->rowCount(), threats);
        QCOMPARE(onCard(card), expected(ScanningModel::NeutralizationFailed, threats, threats - failures,
                                        QStringLiteral("Close Details")));
    }

    // A folder and a file in it, both given: the scan reaches the file
    // twice, and it is one threat, reported to the daemon once.
    void oneFileNamedTwice()
    {
        Program p;
        const QString eicar = p.write("bin/eicar.com", orv::eicarTestString());
        QVERIFY(p.ready());
        ScanInfoWidget* card = p.scan({p.sandbox + QStringLiteral("/bin"), eicar});
        QVERIFY(card);
        QTRY_COMPARE_WITH_TIMEOUT(onCard(card),
                                  expected(ScanningModel::FinishedWithThreats, 1, 0, QStringLiteral("Neutralize")),
                                  orvtest::scaledMs(20000));
        QCOMPARE(card->model()->threatReportsCount(), 2);
        QCOMPARE(p.fcheck.requestCount(QStringLiteral("THREAT_OP_REQUEST")), 1);

        card->model()->onNeutralizeScanRequest(ov::THREAT_OP_DELETE);
        QTRY_COMPARE_WITH_TIMEOUT(onCard(card), expected(ScanningModel::Completed, 1, 1, QStringLiteral("Close")),
                                  orvtest::scaledMs(10000));
        QVERIFY(!QFile::exists(eicar));
    }

    // After the scan has finished, the daemon records its threat found
    // again under its task, and another threat, one it never reported: the
    // card stays finished, with its own threat once.
    void foundAgainAfterTheScan()
    {
        Program p;
        const QString eicar = p.write("bin/eicar.com", orv::eicarTestString());
        QVERIFY(p.ready());
        ScanInfoWidget* card = p.scan({eicar});
        QVERIFY(card);
        const QString finished = expected(ScanningModel::FinishedWithThreats, 1, 0, QStringLiteral("Neutralize"));
        QTRY_COMPARE_WITH_TIMEOUT(onCard(card), finished, orvtest::scaledMs(20000));
        const quint32 taskId = quint32(card->model()->taskId());
        const qint64 threatId = card->model()->threats().at(0)->threatId();

        QSignalSpy recaptured(p.inventory->threatsModel(), &ThreatsModel::threatRecaptured);
        QString error;
        QVERIFY2(p.fcheck.injectRecapture(threatId, taskId, &error), qPrintable(error));
        const qint64 other =
            p.fcheck.injectFileMonitorDetection(QFile::encodeName(p.sandbox + QStringLiteral("/elsewhere")),
                                                QStringLiteral("Orv.Test.Other"), &error)
                .threatId;
        QVERIFY2(other, qPrintable(error));
        QVERIFY2(p.fcheck.injectRecapture(other, taskId, &error), qPrintable(error));
        QTRY_COMPARE_WITH_TIMEOUT(recaptured.count(), 2, orvtest::scaledMs(10000));
        QCOMPARE(onCard(card), finished);

        card->model()->onNeutralizeScanRequest(ov::THREAT_OP_DELETE);
        QTRY_COMPARE_WITH_TIMEOUT(onCard(card), expected(ScanningModel::Completed, 1, 1, QStringLiteral("Close")),
                                  orvtest::scaledMs(10000));
    }

    // The daemon notifies a neutralisation's history row, then commits it
    // long after the threat list has given up on it: the card leaves
    // Neutralizing after its wait, closable, and once the row is committed
    // the card and the list show the threats neutralised.
    void aNeutralisationCommittedAfterTheWaits_data()
    {
        QTest::addColumn<int>("threats");
        QTest::newRow("1 threat") << 1;
        QTest::newRow("3 threats") << 3;
    }
    void aNeutralisationCommittedAfterTheWaits()
    {
        QFETCH(int, threats);
        Program p;
        QStringList files;
        for (int i = 0; i < threats; ++i)
            files << p.write(QStringLiteral("bin/eicar%1.com").arg(i), orv::eicarTestString());
        QVERIFY(p.ready());
        ScanInfoWidget* card = p.scan({p.sandbox});
        QVERIFY(card);
        QTRY_COMPARE_WITH_TIMEOUT(
            onCard(card), expected(ScanningModel::FinishedWithThreats, threats, 0, QStringLiteral("Neutralize")),
            orvtest::scaledMs(30000));
        const int cardWait = 1000;
        p.shortWaits(card, std::chrono::milliseconds(cardWait));
        // Well after both waits (the card's counts from its last news).
        const int commitDelay = orvtest::scaledMs(10000);
        p.fcheck.notifyNextBeforeCommit(commitDelay);
        orvtest::LogCapture log;

        card->model()->onNeutralizeScanRequest(ov::THREAT_OP_DELETE);
        QTRY_COMPARE_WITH_TIMEOUT(
            onCard(card), expected(ScanningModel::NeutralizationFailed, threats, 0, QStringLiteral("Close Details")),
            commitDelay);
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("no history row")), commitDelay);
        // Both before the commit: the card and the list gave up, no row came.
        QVERIFY(p.fcheck.threatDatabase()->isHolding());
        for (const ThreatPtr& threat : card->model()->threats())
            QVERIFY(
                log.contains(QStringLiteral("threat %1 got no result of its neutralisation").arg(threat->threatId())));

        QTRY_COMPARE_WITH_TIMEOUT(onCard(card),
                                  expected(ScanningModel::Completed, threats, threats, QStringLiteral("Close")),
                                  commitDelay + orvtest::scaledMs(20000));
        QTRY_VERIFY_WITH_TIMEOUT(p.listNeutralized(), orvtest::scaledMs(10000));
        for (const QString& file : qAsConst(files))
            QVERIFY(!QFile::exists(file));
    }

    // Another client of the daemon deleted the threat, its row committed
    // after the threat list gave up on it; the card's Neutralize asks again
    // and the daemon refuses (the threat is neutralised already): the card
    // and the list show it neutralised, not failed.
    void aSecondNeutraliseOfANeutralisedThreat()
    {
        Program p;
        const QString eicar = p.write("bin/eicar.com", orv::eicarTestString());
        QVERIFY(p.ready());
        ScanInfoWidget* card = p.scan({p.sandbox});
        QVERIFY(card);
        QTRY_COMPARE_WITH_TIMEOUT(onCard(card),
                                  expected(ScanningModel::FinishedWithThreats, 1, 0, QStringLiteral("Neutralize")),
                                  orvtest::scaledMs(30000));
        p.shortWaits(card, std::chrono::milliseconds(orvtest::scaledMs(10000)));
        const qint64 threatId = card->model()->threats().at(0)->threatId();
        orvtest::LogCapture log;
        p.fcheck.notifyNextBeforeCommit(orvtest::scaledMs(4000));

        orvtest::FramedTestClient other;
        QVERIFY(other.connectTo(p.dir.filePath(QStringLiteral("fcheck.sock"))));
        fc::ClientMessage request;
        request.set_tag(fc::ClientMessage::THREAT_OP_REQUEST);
        request.set_serial(1);
        request.set_threat_id(threatId);
        request.set_op(ov::THREAT_OP_DELETE);
        QVERIFY(other.send(request));
        // Answered once committed; the list gave up on the row before.
        QTRY_VERIFY_WITH_TIMEOUT(!other.withTag<fc::ServerMessage>(fc::ServerMessage::THREATS_OP_RESPONSE).isEmpty(),
                                 orvtest::scaledMs(20000));
        QVERIFY(!QFile::exists(eicar));
        QVERIFY(log.contains(QStringLiteral("no history row")));
        ThreatsModel* threats = p.inventory->threatsModel();
        QVERIFY(!threats->threat(threatId)->isNeutralized());

        card->model()->onNeutralizeScanRequest(ov::THREAT_OP_DELETE);
        QTRY_COMPARE_WITH_TIMEOUT(onCard(card), expected(ScanningModel::Completed, 1, 1, QStringLiteral("Close")),
                                  orvtest::scaledMs(10000));
        QVERIFY(log.contains(QStringLiteral("but the database has it neutralised")));
        QCOMPARE(threats->threat(threatId)->state(), ThreatItem::Neutralized);
        const QString action = threats->index(0, ThreatsModel::ActionColumn).data().toString();
        QVERIFY2(!action.contains(QStringLiteral("Failed")), qPrintable(action));
        QCOMPARE(threats->activeThreatsCount(), 0);
        QCOMPARE(card->model()->failedNeutralizationsCount(), 0);
    }

    // The daemon notifies the detection's history row 3 s before it
    // commits it, and nothing else names the threat: the threat list waits
    // for the row, and the card ends with the threat found, then
    // neutralised.
    void aHistoryRowCommittedLate()
    {
        Program p;
        p.write("bin/eicar.com", orv::eicarTestString());
        QVERIFY(p.ready());
        orvtest::LogCapture log;
        p.fcheck.notifyNextBeforeCommit(3000);
        ScanInfoWidget* card = p.scan({p.sandbox});
        QVERIFY(card);
        QTRY_COMPARE_WITH_TIMEOUT(onCard(card),
                                  expected(ScanningModel::FinishedWithThreats, 1, 0, QStringLiteral("Neutralize")),
                                  orvtest::scaledMs(30000));
        QVERIFY(log.contains(QStringLiteral("before its commit")));
        QVERIFY(!log.contains(QStringLiteral("no history row")));

        card->model()->onNeutralizeScanRequest(ov::THREAT_OP_DELETE);
        QTRY_COMPARE_WITH_TIMEOUT(onCard(card), expected(ScanningModel::Completed, 1, 1, QStringLiteral("Close")),
                                  orvtest::scaledMs(10000));
    }
};

QTEST_MAIN(tst_ScanCardLink)
#include "tst_scancardlink.moc"
