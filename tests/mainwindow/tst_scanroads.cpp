// Every road by which a user names a file to scan keeps the file system's
// bytes: the program's command line (a first copy, and a second copy handing
// its paths to the running one) and a drop on the home page, on the scanner
// page and on the object chooser. Over awkward names (bytes that are not
// UTF-8, a line feed, a tab, a leading dash) the file-check daemon must get
// the very bytes of the file's path, and find the test threat in the file.
#include "mainwindow/deskwidget.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowwidget.h"
#include "scan/pages/scanwidget.h"
#include "scan/scanobjectsmodel.h"
#include "standin/fcheck/testthreats.h"
#include "ui/button.h"
#include "ui/chooser/customchoosewidget.h"

#include "tests/support/standinprogram.h"
#include "tests/support/subprocess.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

enum class Road { FirstCopy, SecondCopy, HomePageDrop, ScannerPageDrop, ChooserDrop };

const QByteArray kThreatName("Orvane.Test.Roads");

// QProcess passes its arguments as text; a shell's printf gives back any
// bytes. `program` is run with `args`, each exactly these bytes.
QStringList shellArguments(const QString& program, const QByteArrayList& args)
{
    QString script;
    QString words;
    for (int i = 0; i < args.size(); ++i) {
        QString octal;
        for (const char c : args.at(i))
            octal += QStringLiteral("\\%1").arg(uint(uchar(c)), 3, 8, QLatin1Char('0'));
        // The dot keeps a line feed at the end from being cut off.
        script += QStringLiteral("a%1=$(printf '%2.'); ").arg(i).arg(octal);
        words += QStringLiteral(" \"${a%1%.}\"").arg(i);
    }
    return {QStringLiteral("-c"), script + QStringLiteral("exec \"$0\"") + words, program};
}

// A file manager's drop: the URL list as it comes over the drag.
void drop(QWidget* target, const QByteArray& path)
{
    QMimeData mime;
    mime.setData(QStringLiteral("text/uri-list"), "file://" + path.toPercentEncoding("/") + "\r\n");
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent event(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

QByteArrayList includedPaths(const fc::ScanRequest& request)
{
    QByteArrayList paths;
    for (const std::string& path : request.included_path())
        paths << QByteArray::fromStdString(path);
    return paths;
}

} // namespace

Q_DECLARE_METATYPE(Road)

class tst_ScanRoads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_p = std::make_unique<orvtest::StandinProgram>();
        m_window = std::make_unique<MainWindow>(m_p->inventory.get());
        m_p->connect();
        QTRY_VERIFY_WITH_TIMEOUT(m_p->connections()->isFileCheckConnected(), 20000);
        m_environment = orvtest::guiEnvironment(QStringLiteral("*.debug=false"));
    }

    // A first copy is ended after its row, however the row went.
    void cleanup()
    {
        if (!m_firstCopy)
            return;
        std::unique_ptr<QProcess> copy = std::move(m_firstCopy);
        if (QTest::currentTestFailed()) {
            copy->kill();
            copy->waitForFinished();
            return;
        }
        QString error;
        QVERIFY2(orvtest::endWithSignal(*copy, &error), qPrintable(error));
    }

    void cleanupTestCase()
    {
        if (m_host) {
            QString error;
            QVERIFY2(orvtest::endWithSignal(*m_host, &error), qPrintable(error));
        }
        m_window.reset();
        m_p.reset();
    }

    void bytesReachTheScanner_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QByteArray>("name");

        // The first copies before the copy that the second copies find.
        const std::pair<const char*, Road> roads[] = {
            {"first copy", Road::FirstCopy},
            {"second copy", Road::SecondCopy},
            {"home page drop", Road::HomePageDrop},
            {"scanner page drop", Road::ScannerPageDrop},
            {"object chooser drop", Road::ChooserDrop},
        };
        const std::pair<const char*, QByteArray> names[] = {
            {"not UTF-8", QByteArray("bad\xff\xfename.bin")},
            {"line feed", QByteArray("new\nline.bin")},
            {"tab", QByteArray("tab\there.bin")},
            {"leading dash", QByteArray("-dash.bin")},
            {"plain", QByteArray("plain.bin")},
        };
        for (const auto& [roadName, road] : roads) {
            for (const auto& [nameName, name] : names)
                QTest::addRow("%s, %s", roadName, nameName) << road << name;
        }
    }

    void bytesReachTheScanner()
    {
        QFETCH(Road, road);
        QFETCH(QByteArray, name);

        // A folder of its own per row, so that each detection is a new threat.
        const QString folder = m_p->dir.mkdir(QStringLiteral("sandbox/row%1").arg(++m_rows));
        const QByteArray dir = QFile::encodeName(QDir(folder).canonicalPath());
        const QByteArray path = dir + '/' + name;
        QVERIFY(m_p->dir.writeBytes(path, orv::testThreatMarker(kThreatName, ov::SE_ADWARE)));

        const int before = m_p->fcheck.requestCount(QStringLiteral("START_SCAN_REQUEST"));
        // Given as the user in that folder would: a dash name after "--".
        const QByteArrayList args = name.startsWith('-') ? QByteArrayList{"--", name} : QByteArrayList{name};
        switch (road) {
        case Road::FirstCopy:
            m_firstCopy = std::make_unique<QProcess>();
            m_firstCopy->setProcessEnvironment(m_environment);
            m_firstCopy->setProcessChannelMode(QProcess::ForwardedChannels);
            m_firstCopy->setWorkingDirectory(QFile::decodeName(dir));
            m_firstCopy->start(QStringLiteral("/bin/sh"),
                             shellArguments(orvtest::programPath(QStringLiteral("orvane-gui")), args));
            break;
        case Road::SecondCopy: {
            QVERIFY(startHost());
            const orvtest::ProcessResult second =
                orvtest::runProgram(QStringLiteral("/bin/sh"),
                                    shellArguments(orvtest::programPath(QStringLiteral("orvane-gui")), args),
                                    m_environment, 60000, {}, QFile::decodeName(dir));
            QVERIFY2(second.finished && second.exitCode == 0, second.err.constData());
            // Handed over, not scanned by a copy of its own.
            QCOMPARE(second.out, QByteArray("Orvane for Linux is already running\n"));
            break;
        }
        case Road::HomePageDrop:
            m_window->navigation()->setCurrentTool(MainWindowTool::DESK);
            drop(m_window->deskPage(), path);
            break;
        case Road::ScannerPageDrop: {
            m_window->openScanner();
            ScanWidget* scanner = scannerPage();
            QVERIFY(scanner);
            scanner->goToMainView();
            drop(scanner, path);
            break;
        }
        case Road::ChooserDrop: {
            m_window->openScanner();
            ScanWidget* scanner = scannerPage();
            QVERIFY(scanner);
            scanner->goToCustomView();
            // Only what this row drops.
            scanner->objectsModel()->setItems(scanner->objectsModel()->scanOptions(), {});
            drop(scanner->chooser(), path);
            QVERIFY(scanner->scanButton()->isEnabled());
            scanner->scanButton()->click();
            break;
        }
        }
        if (QTest::currentTestFailed())
            return;

        // A first copy that ends (a path it takes for missing) asks for nothing.
        const auto startsOrEnds = [&] {
            return m_p->fcheck.requestCount(QStringLiteral("START_SCAN_REQUEST")) > before
                   || (m_firstCopy && m_firstCopy->state() == QProcess::NotRunning);
        };
        QTRY_VERIFY_WITH_TIMEOUT(startsOrEnds(), 60000);
        QCOMPARE(m_p->fcheck.requestCount(QStringLiteral("START_SCAN_REQUEST")), before + 1);
        const fc::ScanRequest request = m_p->fcheck.requests(QStringLiteral("START_SCAN_REQUEST"))
                                            .at(before)
                                            .message<fc::ClientMessage>()
                                            .scan_request();
        QCOMPARE(includedPaths(request), QByteArrayList{path});
        // Found in that very file.
        QTRY_VERIFY_WITH_TIMEOUT(m_p->fcheck.threatDatabase()->activeThreatFor(path) != 0, 20000);
        const orv::ThreatDatabase::Threat* threat =
            m_p->fcheck.threatDatabase()->threat(m_p->fcheck.threatDatabase()->activeThreatFor(path));
        QCOMPARE(QByteArray::fromStdString(threat->detectionReport.object()), path);
        QCOMPARE(threat->detectionReport.virus_size(), 1);
        QCOMPARE(QByteArray::fromStdString(threat->detectionReport.virus(0).name()), kThreatName);
    }

private:
    ScanWidget* scannerPage() const
    {
        return qobject_cast<ScanWidget*>(m_window->navigation()->page(MainWindowTool::SCANNER));
    }

    // The running copy that second copies hand their paths to; started once.
    bool startHost()
    {
        if (m_host)
            return m_host->state() == QProcess::Running;
        const int connected = m_p->fcheck.connections().size();
        m_host = std::make_unique<QProcess>();
        m_host->setProcessEnvironment(m_environment);
        m_host->setProcessChannelMode(QProcess::ForwardedChannels);
        m_host->start(orvtest::programPath(QStringLiteral("orvane-gui")), QStringList{});
        // It answers copies from before it connects to the daemons.
        return QTest::qWaitFor([&] { return m_p->fcheck.connections().size() > connected; }, 60000);
    }

    std::unique_ptr<orvtest::StandinProgram> m_p;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<QProcess> m_firstCopy;
    std::unique_ptr<QProcess> m_host;
    QProcessEnvironment m_environment;
    int m_rows = 0;
};

QTEST_MAIN(tst_ScanRoads)
#include "tst_scanroads.moc"
