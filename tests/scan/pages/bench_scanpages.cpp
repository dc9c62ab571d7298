// The two figures of what the user sees of scans:
// - the report of a scan with 100 000 skipped objects and 1 000 threats,
//   from the click to the dialog shown and painted, and its export with
//   every line;
// - a scan streaming 10 000 skipped-object reports and 1 000 threat reports
//   at 200 ms intervals, its threats confirmed by the threat list from a
//   real database on the reader's thread, with its card and the threat list
//   on screen: the longest time the GUI thread was kept from its 1 ms timer.
// Prints the figures; fails only on a wrong result or a hang. Full size in a
// release build; a tenth under the sanitizers.
#include "ipc/inventory/modelinventory.h"
#include "scan/model/scanmodelmanager.h"
#include "scan/model/scanningmodel.h"
#include "scan/pages/multiscanwidget.h"
#include "scan/pages/scaninfowidget.h"
#include "tests/scan/scaninfobuilder.h"
#include "tests/support/gapmeter.h"
#include "tests/support/tempdir.h"
#include "tests/support/themedinventory.h"
#include "tests/threats/threatfixture.h"
#include "threats/model/threatsmodel.h"
#include "threats/pages/detectedthreatswidget.h"
#include "threats/pages/threatdetailsdialog.h"
#include "ui/colormanager.h"
#include "ui/fontmanager.h"
#include "ui/thememodel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <unistd.h>

#include <string>
#include <vector>

using orvtest::GapMeter;
using orvtest::Info;
using orvtest::Report;

namespace {

// Frames, database rows and models of both tests carry this one id, so that reports and
// confirmations meet in the same scan.
constexpr quint32 kTask = 7;

// Divisor for the workload: with NDEBUG the counts stay whole, otherwise 100000 skipped objects
// become 10000.
int scale()
{
#ifdef NDEBUG
    return 1;
#else
    return 10; // sanitizer builds: keep the suite quick
#endif
}

std::string skippedPath(int i)
{
    // Spreads the files over 211 folders while the number in the name keeps each path unique: 212
    // gives tree-1/locked-212.dat. The report test counts exported lines by the start of this
    // path.
    return "/home/user/Projects/tree-" + std::to_string(i % 211) + "/locked-" + std::to_string(i) + ".dat";
}

std::string threatPath(int i)
{
    // The export check matches the start of this path too, so the two must change together.
    return "/home/user/Downloads/setup-" + std::to_string(i) + ".exe";
}

ov::ScanReport threatReport(int i)
{
    // Odd numbers are adware and even ones known viruses, each with its own threat name.
    return Report(threatPath(i)).virus(i % 2 ? ov::SE_ADWARE : ov::SE_KNOWN_VIRUS, "Orv.Test." + std::to_string(i));
}

} // namespace

class bench_ScanPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the programs run: no debug output.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
        orv::registerThreatMetaTypes();
    }

    // Loads a finished scan into a model in one notification, then times the dialog and the export
    // separately.
    void reportOfAHugeScan()
    {
        const int skipped = 100000 / scale();
        const int threats = 1000 / scale();
        ScanningModel model(kTask);
        Info info(kTask, fc::SCAN_STATE_FINISHED);
        info.details("FullScan", ::getuid(), 1700000000).progress(500000, 500000, true);
        // One object in seven, beginning with 0, is a read error and the rest are access errors,
        // so the report has two kinds of reason to show.
        for (int i = 0; i < skipped; ++i)
            info.skipped(Report(skippedPath(i)).error(i % 7 ? ov::SE_NO_ACCESS : ov::SE_READ_ERROR));
        for (int i = 0; i < threats; ++i)
            info.threat(1000 + i, threatReport(i));
        info.result(ov::EC_OK, 1700003600);
        model.onScanInfoNotification(info);
        // The ids repeat those in the frame, 1000 + i, so each confirmation belongs to a threat
        // already reported.
        for (int i = 0; i < threats; ++i)
            model.addThreat(orvtest::confirmedThreat(1000 + i, kTask, threatPath(i)));
        // Checked before timing: figures from a model that lost objects would mean nothing.
        QCOMPARE(model.skippedItems().size(), skipped);
        QCOMPARE(model.threats().size(), threats);

        // Made before the clock starts, so its cost stays out of the figures.
        orvtest::ThemedInventory screen(QSize(1200, 700));
        QElapsedTimer clock;
        clock.start();
        const double cpu = orvtest::processCpuMs();
        auto* dialog = new ThreatDetailsDialog(&screen.inventory, &screen.window);
        dialog->setScanningModel(&model);
        const double built = clock.nsecsElapsed() / 1e6;
        dialog->resize(800, 600);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // repaint() paints at once, where update() would merely schedule it, so the next reading
        // includes the painting.
        dialog->textView()->viewport()->repaint();
        // Counted from the same start as the composing time, which it therefore includes.
        const double shown = clock.nsecsElapsed() / 1e6;
        const double cpuShown = orvtest::processCpuMs() - cpu;

        orvtest::TempDir dir;
        const QString path = dir.filePath(QStringLiteral("report.txt"));
        // Restarted so that the export is timed alone; its reading is taken before the file is
        // read back.
        clock.restart();
        QString error;
        QVERIFY2(dialog->exportTo(path, &error), qPrintable(error));
        const double exported = clock.nsecsElapsed() / 1e6;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        int skippedLines = 0, threatLines = 0, lines = 0;
        // Skipped objects and threats are recognised by how their lines begin; the total also
        // takes in whatever else the report holds.
        while (!file.atEnd()) {
            const QByteArray line = file.readLine();
            ++lines;
            if (line.startsWith("/home/user/Projects/tree-"))
                ++skippedLines;
            else if (line.startsWith("/home/user/Downloads/setup-"))
                ++threatLines;
        }
        QCOMPARE(skippedLines, skipped);
        QCOMPARE(threatLines, threats);
        qInfo("scan report of %d skipped objects and %d threats: composed in %.1f ms, shown and painted in "
              "%.1f ms (processor time %.1f ms); export of its %d lines %.1f ms",
              skipped, threats, built, shown, cpuShown, lines, exported);
        delete dialog;
    }

    void streamingScanKeepsTheGuiResponsive()
    {
        const int skipped = 10000 / scale();
        const int threats = 1000 / scale();
        // 50 frames at full size, each with 200 skipped objects and 20 threats; 10 frames at the
        // reduced size, with 100 and 10.
        const int ticks = 50 / (scale() == 1 ? 1 : 5);

        // The daemon's threat database, every row written before the scan:
        // the notifications then name them one by one.
        orvtest::ThreatFixture db;
        // Filled in step: entry i of both lists belongs to threatReport(i). Frames use the threat
        // ids, notifications the history ids.
        QList<qint64> historyIds, threatIds;
        db.begin();
        for (int i = 0; i < threats; ++i) {
            const auto written = db.detect(threatReport(i), kTask);
            historyIds << written.historyId;
            threatIds << written.threatId;
        }
        db.end();

        // What the link receives: one scan information frame per 200 ms.
        std::vector<std::string> frames;
        // Both positions carry over from frame to frame, so each object is reported once.
        int nextSkipped = 0, nextThreat = 0;
        for (int tick = 0; tick < ticks; ++tick) {
            Info info(kTask, fc::SCAN_STATE_RUNNING);
            if (tick == 0)
                info.details("FullScan", ::getuid(), 1700000000);
            // A running total rather than a share per frame, so rounding loses nothing: at full
            // size the first frame ends at 10000 * 1 / 50 = 200 and the last at exactly 10000.
            const int skippedUntil = skipped * (tick + 1) / ticks;
            const int threatsUntil = threats * (tick + 1) / ticks;
            // Taken before the loops below move on, so a frame shows the progress reached before
            // its own reports: the second one says 4000 of 200000.
            info.progress(quint64(nextSkipped * 20), quint64(skipped * 20), tick > ticks / 2,
                          skippedPath(nextSkipped));
            for (; nextSkipped < skippedUntil; ++nextSkipped)
                info.skipped(Report(skippedPath(nextSkipped)).error(ov::SE_NO_ACCESS));
            for (; nextThreat < threatsUntil; ++nextThreat)
                info.threat(threatIds.at(nextThreat), threatReport(nextThreat));
            // Serialised ahead of the run, so the timed part pays for parsing but not for building
            // frames.
            frames.push_back(info.get().SerializeAsString());
        }
        // One more frame, without reports, carries the result: 51 in all at full size.
        fc::ScanInfo last = Info(kTask, fc::SCAN_STATE_FINISHED)
                                .progress(quint64(skipped * 20), quint64(skipped * 20), true)
                                .result(ov::EC_OK, 1700000600);
        frames.push_back(last.SerializeAsString());

        orvtest::ThemedInventory screen(QSize(1200, 700));
        ThreatsModel* threatList = screen.inventory.threatsModel();
        // The test is the daemon: no requests leave.
        QObject::disconnect(threatList, &ThreatsModel::neutralizeRequest, nullptr, nullptr);
        ScanModelManager* scans = screen.inventory.scanModelManager();
        QObject::disconnect(scans, &ScanModelManager::detectThreatOpRequest, nullptr, nullptr);
        auto* layout = new QHBoxLayout;
        screen.layout->addLayout(layout);
        auto* cards = new MultiScanWidget(&screen.inventory, &screen.window);
        auto* list = new DetectedThreatsWidget(&screen.inventory, &screen.window);
        layout->addWidget(cards);
        layout->addWidget(list);
        // Connected before the scan is announced below, or the page would miss it and have no
        // card.
        connect(scans, &ScanModelManager::newScan, cards, &MultiScanWidget::onScanStatrted);
        threatList->onThreatsSubscribed(db.path().toStdString(), 0);
        // Streaming waits for the list to be connected, so that opening the database is not part
        // of the measured run.
        QVERIFY(QTest::qWaitFor([&] { return threatList->state() == ThreatsModel::Connected; }, 10000));
        scans->onNewScanningStarted(1, kTask, ov::EC_OK);
        const ScanningModelPtr model = scans->model(kTask);
        QVERIFY(model);
        screen.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen.window));

        GapMeter gaps;
        QElapsedTimer clock;
        size_t sent = 0;
        int notified = 0;
        QTimer daemon;
        daemon.setInterval(200);
        // Runs on the GUI thread, so parsing and handling a frame count towards the stall. The
        // timer is declared after what the lambda captures by reference and is destroyed first.
        connect(&daemon, &QTimer::timeout, this, [&] {
            // The timer goes on firing after the last frame while the wait below lasts; this keeps
            // it from reading past the end.
            if (sent == frames.size())
                return;
            // What the link does with a frame: parse it and hand it on.
            fc::ScanInfo info;
            info.ParseFromString(frames[sent++]);
            scans->onScanInfoNotification(info);
            // The daemon records the threats it reported and notifies them.
            for (const fc::ScanInfoReport& report : info.report()) {
                // Skipped objects share this list but carry no threat id. Threats come in the
                // order they were written, so a plain counter finds the history row of each.
                if (report.has_threat_id())
                    threatList->onThreatsNotification(historyIds.at(notified++));
            }
        });
        gaps.start();
        clock.start();
        const double cpu = orvtest::processCpuMs();
        daemon.start();
        // The wait runs the event loop, which delivers the frames and paints the window. Sending
        // everything is not enough: the model must also reach its final state. At full size the
        // frames alone take about 10 s of the 120 s allowed.
        const bool settled = QTest::qWaitFor(
            [&] { return sent == frames.size() && model->state() == ScanningModel::FinishedWithThreats; }, 120000);
        const double took = clock.nsecsElapsed() / 1e6;
        const double cpuTook = orvtest::processCpuMs() - cpu;
        // Read before the checks, whose own work would otherwise count.
        const double longest = gaps.longestMs();
        const double longestCpu = gaps.longestCpuMs();
        QVERIFY2(settled, qPrintable(QStringLiteral("state %1, %2 of %3 frames").arg(model->state()).arg(sent).arg(frames.size())));
        // Nothing may be lost or counted twice on the way: the card's model and the threat list
        // must both arrive at the totals sent.
        QCOMPARE(model->skippedCount(), skipped);
        QCOMPARE(model->threatsCount(), threats);
        QCOMPARE(threatList->rowCount(), threats);
        const ScanInfoWidget* card = cards->card(kTask);
        QVERIFY(card);
        qInfo("a scan streaming %d skipped objects and %d threats in %d frames at 200 ms, with its card and the "
              "threat list shown: longest GUI stall %.1f ms, longest run of GUI-thread work %.1f ms, over %.0f ms "
              "(processor time %.1f ms)",
              skipped, threats, int(frames.size()), longest, longestCpu, took, cpuTook);
    }
};

// Supplies main() with an application object, which the widgets need. The moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(bench_ScanPages)
#include "bench_scanpages.moc"
