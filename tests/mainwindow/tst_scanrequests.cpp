// Scans asked of the main window against the stand-ins over real local
// sockets: the command-line request manager waits for the file-check daemon;
// the window carries out requests and drops, and says why a scan cannot
// start (the daemon's refusal in its own words, "Scanner is not available."
// for a request the daemon never saw), asks before closing under running
// scans; and as real programs, `orvane-gui --FullScan` and a second copy
// given paths each produce exactly one scan request at the daemon.
#include "core/boundedwait.h"
#include "core/scantask.h"
#include "mainwindow/cmdscanrequestmanager.h"
#include "mainwindow/deskwidget.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowwidget.h"
#include "scan/model/scanmodelmanager.h"
#include "scan/pages/scanwidget.h"

#include "tests/support/expectnothing.h"
#include "tests/support/standinprogram.h"
#include "tests/support/subprocess.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace std::chrono_literals;

namespace {

const QString kScanError = QStringLiteral("Cannot start scanning: Scanner is not available.");

// Answers every message box that comes up while it lives, keeping its text.
class BoxAnswerer
{
public:
    explicit BoxAnswerer(QMessageBox::ButtonRole role = QMessageBox::AcceptRole)
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this, role] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            texts << box->text();
            for (QAbstractButton* button : box->buttons()) {
                if (box->buttonRole(button) == role) {
                    button->click();
                    return;
                }
            }
            box->reject();
        });
        m_timer.start();
    }
    QStringList texts;

private:
    QTimer m_timer;
};

struct Window : orvtest::StandinProgram
{
    std::unique_ptr<MainWindow> window;

    Window()
    {
        window = std::make_unique<MainWindow>(inventory.get());
        fcheck.setScanPace(50);
    }
    ~Window() { window.reset(); }

    ScanModelManager* scans() const { return inventory->scanModelManager(); }
    bool fileCheckUp() const
    {
        return QTest::qWaitFor([this] { return connections()->isFileCheckConnected(); }, orvtest::scaledMs(20000));
    }
    int starts() const { return fcheck.requestCount(QStringLiteral("START_SCAN_REQUEST")); }
    fc::ScanRequest lastStart() const
    {
        return fcheck.requests(QStringLiteral("START_SCAN_REQUEST")).last().message<fc::ClientMessage>().scan_request();
    }
};

GuiApplicationMessage scanMessage(int type, const QStringList& paths = {})
{
    GuiApplicationMessage message;
    message.set_tag(GuiApplicationMessage::START_SCAN_REQUEST);
    if (type)
        message.set_type(GuiApplicationMessage::ScanType(type));
    for (const QString& path : paths)
        message.add_path(QFile::encodeName(path).toStdString());
    return message;
}

QStringList includedPaths(const fc::ScanRequest& request)
{
    QStringList paths;
    for (const std::string& path : request.included_path())
        paths << QFile::decodeName(QByteArray::fromStdString(path));
    return paths;
}

// The scanner's lines show what a copy started.
QProcessEnvironment guiEnvironment()
{
    return orvtest::guiEnvironment(QStringLiteral("SCANNER.debug=true"));
}

} // namespace

class tst_ScanRequests : public QObject
{
    Q_OBJECT

private slots:
    // A window closed before began the end's budget, which this process
    // outlives.
    void init() { orv::EndBudget::resetForTests(); }

    void requestWaitsForTheFileCheckDaemon()
    {
        orvtest::StandinProgram p;
        // Not connected: it waits; two requests both go when the link does,
        // in the order they were made.
        QList<int> order;
        CmdScanRequestManager first(scanMessage(0), p.connections());
        CmdScanRequestManager second(scanMessage(GuiApplicationMessage::USER, {"/a", "/b"}), p.connections());
        QCOMPARE(first.scanType(), int(GuiApplicationMessage::EXPRESS));
        QCOMPARE(second.paths(), (QStringList{"/a", "/b"}));
        QCOMPARE(second.files().size(), 2);
        QCOMPARE(second.files().at(1).path, std::string("/b"));
        QObject::connect(&first, &CmdScanRequestManager::ready, [&] { order << 1; });
        QObject::connect(&second, &CmdScanRequestManager::ready, [&] { order << 2; });
        QSignalSpy errors(&first, &CmdScanRequestManager::error);
        first.start();
        second.start();
        QVERIFY(order.isEmpty());
        p.connect();
        QTRY_COMPARE(order, (QList<int>{1, 2}));
        QCOMPARE(errors.count(), 0);

        // Connected: ready before start() returns.
        CmdScanRequestManager third(scanMessage(GuiApplicationMessage::FULL), p.connections());
        QSignalSpy ready(&third, &CmdScanRequestManager::ready);
        third.start();
        QCOMPARE(ready.count(), 1);
    }

    void errorOnTheFirstLoss()
    {
        orvtest::StandinProgram p;
        p.connect();
        QTRY_VERIFY_WITH_TIMEOUT(p.connections()->isFileCheckConnected(), orvtest::scaledMs(20000));
        p.fcheck.stopListening();
        p.fcheck.closeConnections(true);
        QTRY_VERIFY(!p.connections()->isFileCheckConnected());
        // Asked while down; the daemon is still away at the next attempt.
        CmdScanRequestManager request(scanMessage(GuiApplicationMessage::FULL), p.connections());
        QSignalSpy ready(&request, &CmdScanRequestManager::ready);
        QSignalSpy errors(&request, &CmdScanRequestManager::error);
        request.start();
        QVERIFY(errors.wait(orvtest::scaledMs(10000)));
        QVERIFY(orvtest::expectNothingFor(300, [&] { return errors.count() > 1 || ready.count() > 0; }));
    }

    void windowCarriesOutRequestsAndDrops()
    {
        Window w;
        w.connect();
        QVERIFY(w.fileCheckUp());
        QSignalSpy started(w.scans(), &ScanModelManager::newScan);
        const QString a = w.write(QString::fromUtf8("données/a.txt"), "a");
        const QString b = w.write("b.txt", "b");

        w.window->handleMessage(scanMessage(GuiApplicationMessage::USER, {a, b}));
        QTRY_COMPARE(w.starts(), 1);
        QCOMPARE(includedPaths(w.lastStart()), (QStringList{a, b}));
        QCOMPARE(w.lastStart().comment(), std::string("CustomScan"));
        // The new scan may already have been announced while the start was awaited.
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, orvtest::scaledMs(10000));

        w.window->handleMessage(scanMessage(GuiApplicationMessage::FULL));
        QTRY_COMPARE(w.starts(), 2);
        QCOMPARE(includedPaths(w.lastStart()), QStringList{"/"});
        QCOMPARE(w.lastStart().boot_dev_path_size(), 1);

        // A custom request opens the scanner and starts nothing; neither
        // does another message.
        w.window->handleMessage(scanMessage(GuiApplicationMessage::CUSTOM));
        // The user picks the objects in the scanner's custom view.
        QTRY_COMPARE(w.window->navigation()->currentTool(), MainWindowTool::SCANNER);
        auto* scanner = qobject_cast<ScanWidget*>(w.window->navigation()->page(MainWindowTool::SCANNER));
        QVERIFY(scanner);
        QCOMPARE(scanner->currentView(), ScanWidget::CustomView);
        GuiApplicationMessage show;
        show.set_tag(GuiApplicationMessage::APP_NOTIFICATION);
        w.window->handleMessage(show);
        QVERIFY(orvtest::expectNothingFor(300, [&] { return w.starts() != 2; }));

        // The dashboard's drop.
        emit w.window->deskPage()->dataReceived(ScanTask::pathsScanTask(fileListFromPaths({b})));
        QTRY_COMPARE(w.starts(), 3);
        QCOMPARE(includedPaths(w.lastStart()), QStringList{b});
    }

    void scansThatCannotStartSaySo()
    {
        Window w;
        BoxAnswerer answerer;
        // The daemon goes away while a request waits for it.
        w.fcheck.stopListening();
        w.window->handleMessage(scanMessage(GuiApplicationMessage::FULL));
        w.connect();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.texts, QStringList{kScanError}, orvtest::scaledMs(10000));

        // A scan the daemon refuses, one box each, with the daemon's reason
        // (its text's own full stop, no second one).
        QString error;
        QVERIFY(w.fcheck.listen(w.dir.filePath(QStringLiteral("fcheck.sock")), &error));
        QVERIFY(w.fileCheckUp());
        w.refuseStarts(1, ov::EC_PERMISSION_DENIED);
        w.refuseStarts(1, ov::EC_NO_VIRUS_BASES);
        const QString b = w.write("b.txt", "b");
        w.window->handleMessage(scanMessage(GuiApplicationMessage::USER, {b}));
        QTRY_COMPARE(answerer.texts.size(), 2);
        // A drop the daemon refuses says so the same way.
        emit w.window->deskPage()->dataReceived(ScanTask::pathsScanTask(fileListFromPaths({b})));
        QTRY_COMPARE(answerer.texts.size(), 3);
        QVERIFY(orvtest::expectNothingFor(300, [&] { return answerer.texts.size() != 3; }));
        QCOMPARE(answerer.texts, (QStringList{kScanError, "Cannot start scanning: Permission denied.",
                                              "Cannot start scanning: No virus databases."}));
        QCOMPARE(w.scans()->taskIds(), QList<qlonglong>());
    }

    void aWaitingRequestGoesWithTheWindow()
    {
        Window w;
        BoxAnswerer answerer;
        w.fcheck.stopListening();
        w.window->handleMessage(scanMessage(GuiApplicationMessage::FULL));
        QPointer<CmdScanRequestManager> request = w.window->findChild<CmdScanRequestManager*>();
        QVERIFY(request);
        w.window.reset();
        QVERIFY(!request);
        // The daemon cannot be reached now: nobody is left to tell.
        QSignalSpy lost(w.connections(), &ConnectionManager::fileCheckDisconnected);
        w.connect();
        QVERIFY(lost.wait(orvtest::scaledMs(10000)));
        QVERIFY(answerer.texts.isEmpty());
    }

    void closingAsksWhileScansRun()
    {
        Window w;
        w.connect();
        QVERIFY(w.fileCheckUp());
        for (int i = 0; i < 40; ++i)
            w.write(QStringLiteral("many/f%1").arg(i), "x");
        QSignalSpy closing(w.window.get(), &MainWindow::closeApplication);
        w.window->show();
        w.window->handleMessage(scanMessage(GuiApplicationMessage::USER, {w.sandbox}));
        QTRY_VERIFY(w.scans()->hasRunningScans());
        {
            BoxAnswerer keep(QMessageBox::RejectRole);
            QVERIFY(!w.window->close());
            QCOMPARE(keep.texts, QStringList{"All the active scan tasks will be terminated."});
        }
        QCOMPARE(closing.count(), 0);
        QVERIFY(w.window->isVisible());
        {
            BoxAnswerer exit(QMessageBox::AcceptRole);
            QVERIFY(w.window->close());
            QCOMPARE(exit.texts.size(), 1);
        }
        QCOMPARE(closing.count(), 1);
    }

    void programsStartOneScanEach()
    {
        orvtest::StandinProgram p;
        p.fcheck.setScanPace(1000);
        // Over 200 bytes, with two-byte and four-byte characters.
        const QString longPath =
            p.write(QString::fromUtf8("Überprüfung données/") + QString(120, 'd')
                        + QString::fromUtf8("/данные 測試 \xf0\x9f\x94\x8d/ファイル.txt"),
                    "x");
        QVERIFY(QFile::encodeName(longPath).size() > 200);
        const QString plain = p.write("plain.txt", "x");

        QProcess first;
        first.setProcessEnvironment(guiEnvironment());
        first.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        QByteArray firstErr;
        QObject::connect(&first, &QProcess::readyReadStandardError, [&] { firstErr += first.readAllStandardError(); });
        first.start(orvtest::programPath(QStringLiteral("orvane-gui")), {"--FullScan"});
        QTRY_COMPARE_WITH_TIMEOUT(p.fcheck.requestCount(QStringLiteral("START_SCAN_REQUEST")), 1, orvtest::scaledMs(60000));
        const fc::ScanRequest full = p.fcheck.requests(QStringLiteral("START_SCAN_REQUEST"))
                                         .at(0)
                                         .message<fc::ClientMessage>()
                                         .scan_request();
        QCOMPARE(includedPaths(full), QStringList{"/"});
        QCOMPARE(full.comment(), std::string("FullScan"));
        QTRY_VERIFY_WITH_TIMEOUT(firstErr.contains("Scan [ 1 ] started"), orvtest::scaledMs(20000));

        const orvtest::ProcessResult second = orvtest::runProgram(orvtest::programPath(QStringLiteral("orvane-gui")),
                                                                  {longPath, plain}, guiEnvironment(), 60000);
        QVERIFY2(second.finished && second.exitCode == 0, second.err.constData());
        QCOMPARE(second.out, QByteArray("Orvane for Linux is already running\n"));
        QTRY_COMPARE_WITH_TIMEOUT(p.fcheck.requestCount(QStringLiteral("START_SCAN_REQUEST")), 2, orvtest::scaledMs(20000));
        const fc::ScanRequest paths = p.fcheck.requests(QStringLiteral("START_SCAN_REQUEST"))
                                          .at(1)
                                          .message<fc::ClientMessage>()
                                          .scan_request();
        QCOMPARE(paths.included_path_size(), 2);
        QCOMPARE(QByteArray::fromStdString(paths.included_path(0)), QFile::encodeName(longPath));
        QCOMPARE(QByteArray::fromStdString(paths.included_path(1)), QFile::encodeName(plain));
        QVERIFY(orvtest::expectNothingFor(
            500, [&] { return p.fcheck.requestCount(QStringLiteral("START_SCAN_REQUEST")) != 2; }));
        QTRY_VERIFY_WITH_TIMEOUT(firstErr.contains("Scan [ 2 ] started"), orvtest::scaledMs(20000));
        QString error;
        QVERIFY2(orvtest::endWithSignal(first, &error), qPrintable(error));
    }
};

QTEST_MAIN(tst_ScanRequests)
#include "tst_scanrequests.moc"
