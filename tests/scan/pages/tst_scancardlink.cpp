// Scan cards of scans that the file-check stand-in runs, over real local
// sockets, in the program's object graph: whatever order the daemon's
// answers, the threat list's confirmations and the actions' results take,
// each card ends closable with figures that are the truth. Automatic actions
// failing for many threats; one file reached twice by one scan; a threat
// found again after its scan finished, and one the scan never reported; a
// history row committed seconds after it was notified.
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
