// Every road by which a user names a file to scan keeps the file system's
// bytes: the program's command line (a first copy, and a second copy handing
// its paths to the running one) and a drop on the home page, on the scanner
// page and on the object chooser. Over awkward names (bytes that are not
// UTF-8, a line feed, a tab, a leading dash) the file-check daemon must get
// the very bytes of the file's path, and find the test threat in the file.
#include "core/scantask.h"
#include "mainwindow/deskwidget.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowwidget.h"
#include "scan/pages/scanwidget.h"
#include "scan/scanobjectsmodel.h"
#include "standin/fcheck/testthreats.h"
#include "standin/standinconnection.h"
#include "ui/button.h"
#include "ui/chooser/customchoosewidget.h"

#include "tests/support/expectnothing.h"
#include "tests/support/standinprogram.h"
#include "tests/support/subprocess.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <tuple>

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

// What a drop from another program carries, as the platform hands it over:
// the drag source's bytes. (QMimeData::setData would read a URL list as text
// at once.)
class SentUriList : public QMimeData
{
public:
    explicit SentUriList(const QByteArray& uriList)
        : m_uriList(uriList)
    {
    }
    bool hasFormat(const QString& mimeType) const override { return mimeType == QLatin1String("text/uri-list"); }
    QStringList formats() const override { return {QStringLiteral("text/uri-list")}; }

protected:
    QVariant retrieveData(const QString& mimeType, QVariant::Type) const override
    {
        return hasFormat(mimeType) ? QVariant(m_uriList) : QVariant();
    }

private:
    QByteArray m_uriList;
};

// A drag source's URL list, as it sent it: the enter event's answer, and the
// drop delivered whatever that was.
bool dropUriList(QWidget* target, const QByteArray& uriList)
{
    SentUriList mime(uriList);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent event(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
    return enter.isAccepted();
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
        // For the spies on the drop signals, which carry the task.
        qRegisterMetaType<QSharedPointer<ScanTask>>();
        m_p = std::make_unique<orvtest::StandinProgram>();
        m_window = std::make_unique<MainWindow>(m_p->inventory.get());
        m_p->connect();
        QTRY_VERIFY_WITH_TIMEOUT(m_p->connections()->isFileCheckConnected(), orvtest::scaledMs(20000));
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
            copy->waitForFinished(orvtest::scaledMs(30000));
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
        case Road::ScannerPageDrop:
        case Road::ChooserDrop: {
            QWidget* target = dropTarget(road);
            QVERIFY(target);
            drop(target, path);
            if (road == Road::ChooserDrop) {
                QVERIFY(scannerPage()->scanButton()->isEnabled());
                scannerPage()->scanButton()->click();
            }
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
        QTRY_VERIFY_WITH_TIMEOUT(startsOrEnds(), orvtest::scaledMs(60000));
        QCOMPARE(m_p->fcheck.requestCount(QStringLiteral("START_SCAN_REQUEST")), before + 1);
        const fc::ScanRequest request = m_p->fcheck.requests(QStringLiteral("START_SCAN_REQUEST"))
                                            .at(before)
                                            .message<fc::ClientMessage>()
                                            .scan_request();
        QCOMPARE(includedPaths(request), QByteArrayList{path});
        // Found in that very file.
        QTRY_VERIFY_WITH_TIMEOUT(m_p->fcheck.threatDatabase()->activeThreatFor(path) != 0, orvtest::scaledMs(20000));
        const orv::ThreatDatabase::Threat* threat =
            m_p->fcheck.threatDatabase()->threat(m_p->fcheck.threatDatabase()->activeThreatFor(path));
        QCOMPARE(QByteArray::fromStdString(threat->detectionReport.object()), path);
        QCOMPARE(threat->detectionReport.virus_size(), 1);
        QCOMPARE(QByteArray::fromStdString(threat->detectionReport.virus(0).name()), kThreatName);
    }

    // A drop names local files only: a file URL without a path, with a
    // relative one or on another host names none, and a drop of nothing else
    // asks for no scan. The URL list is read as the bytes it came as, so a
    // drag source that sends a name raw, not percent-encoded, gets that very
    // file scanned, not its look-alike (the replacement characters).
    void dropsNameOnlyLocalFiles_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QByteArray>("uriList"); // DIR: the row's folder, from its leading slash
        QTest::addColumn<bool>("scanned");       // DIR/bad\xff\xfe.bin, alone

        const std::pair<const char*, Road> roads[] = {
            {"home page", Road::HomePageDrop},
            {"scanner page", Road::ScannerPageDrop},
            {"object chooser", Road::ChooserDrop},
        };
        const std::tuple<const char*, QByteArray, bool> lists[] = {
            {"empty path", "file://\r\n", false},
            {"no path at all", "file:\r\n", false},
            {"relative path", "file:bad%FF%FE.bin\r\n", false},
            {"another host", "file://otherhostDIR/bad%FF%FE.bin\r\n", false},
            {"raw bytes", "file://DIR/bad\xff\xfe.bin\r\n", true},
            {"localhost, line feeds only", "file://localhostDIR/bad%FF%FE.bin\n", true},
            {"only the local one of several", "# a comment\r\nfile://otherhostDIR/x\r\nfile://DIR/bad%ff%fe.bin\r\n",
             true},
        };
        for (const auto& [roadName, road] : roads) {
            for (const auto& [listName, list, scanned] : lists)
                QTest::addRow("%s, %s", roadName, listName) << road << list << scanned;
        }
    }

    void dropsNameOnlyLocalFiles()
    {
        QFETCH(Road, road);
        QFETCH(QByteArray, uriList);
        QFETCH(bool, scanned);

        const QString folder = m_p->dir.mkdir(QStringLiteral("sandbox/row%1").arg(++m_rows));
        const QByteArray dir = QFile::encodeName(QDir(folder).canonicalPath());
        const QByteArray path = dir + "/bad\xff\xfe.bin";
        QVERIFY(m_p->dir.writeBytes(path, orv::testThreatMarker(kThreatName, ov::SE_ADWARE)));
        // What the name becomes as text: never to be scanned in its place.
        QVERIFY(m_p->dir.writeBytes(dir + "/bad\xef\xbf\xbd\xef\xbf\xbd.bin", "clean"));
        // The folder as it is, with its leading slash.
        uriList.replace("DIR", dir);

        QWidget* target = dropTarget(road);
        QVERIFY(target);
        ScanObjectsModel* chosen = scannerPage() ? scannerPage()->objectsModel() : nullptr;
        const int chosenBefore = chosen ? chosen->rowCount() : 0;
        QSignalSpy deskRequests(m_window->deskPage(), &DeskWidget::dataReceived);
        QVERIFY(deskRequests.isValid());
        const int before = m_p->fcheck.requestCount(QStringLiteral("START_SCAN_REQUEST"));

        QCOMPARE(dropUriList(target, uriList), scanned);
        if (!scanned) {
            // Nothing taken up, at once: no task, nothing chosen.
            QCOMPARE(deskRequests.count(), 0);
            if (road == Road::ChooserDrop) {
                QCOMPARE(chosen->rowCount(), chosenBefore);
                QVERIFY(!scannerPage()->scanButton()->isEnabled());
            }
            QVERIFY(orvtest::expectNothingFor(
                200, [&] { return m_p->fcheck.requestCount(QStringLiteral("START_SCAN_REQUEST")) != before; }));
            return;
        }
        if (road == Road::ChooserDrop) {
            QCOMPARE(chosen->rowCount(), chosenBefore + 1);
            QVERIFY(scannerPage()->scanButton()->isEnabled());
            scannerPage()->scanButton()->click();
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_p->fcheck.requestCount(QStringLiteral("START_SCAN_REQUEST")) > before, orvtest::scaledMs(60000));
        QCOMPARE(m_p->fcheck.requestCount(QStringLiteral("START_SCAN_REQUEST")), before + 1);
        const fc::ScanRequest request = m_p->fcheck.requests(QStringLiteral("START_SCAN_REQUEST"))
                                            .at(before)
                                            .message<fc::ClientMessage>()
                                            .scan_request();
        QCOMPARE(includedPaths(request), QByteArrayList{path});
    }

private:
    ScanWidget* scannerPage() const
    {
        return qobject_cast<ScanWidget*>(m_window->navigation()->page(MainWindowTool::SCANNER));
    }

    // The widget a drop of this road goes to, on show; the chooser emptied
    // of earlier rows' choices.
    QWidget* dropTarget(Road road)
    {
        if (road == Road::HomePageDrop) {
            m_window->navigation()->setCurrentTool(MainWindowTool::DESK);
            return m_window->deskPage();
        }
        m_window->openScanner();
        ScanWidget* scanner = scannerPage();
        if (!scanner)
            return nullptr;
        if (road == Road::ScannerPageDrop) {
            scanner->goToMainView();
            return scanner;
        }
        scanner->goToCustomView();
        scanner->objectsModel()->setItems(scanner->objectsModel()->scanOptions(), {});
        return scanner->chooser();
    }

    // The running copy that second copies hand their paths to; started once.
    bool startHost()
    {
        if (m_host)
            return m_host->state() == QProcess::Running;
        // Known by a connection id newer than any so far: a count would also
        // take in an earlier copy's connection that the stand-in has not yet
        // seen close, and miss the host's.
        int newest = 0;
        for (const orv::StandinConnection* connection : m_p->fcheck.connections())
            newest = std::max(newest, connection->id());
        m_host = std::make_unique<QProcess>();
        m_host->setProcessEnvironment(m_environment);
        m_host->setProcessChannelMode(QProcess::ForwardedChannels);
        m_host->start(orvtest::programPath(QStringLiteral("orvane-gui")), QStringList{});
        // It answers copies from before it connects to the daemons.
        return QTest::qWaitFor(
            [&] {
                const QList<orv::StandinConnection*> now = m_p->fcheck.connections();
                return std::any_of(now.begin(), now.end(),
                                   [&](const orv::StandinConnection* connection) { return connection->id() > newest; });
            },
            orvtest::scaledMs(60000));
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
