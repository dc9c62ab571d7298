/*
 * Runs one real QtSingleApplication, made in main, through colour contrast, theme and font
 * signals, messages from another process's side of the socket, Unix signals and the end of the
 * event loop. The test slots share that application and QtTest runs them in the order they are
 * declared, which matters. The message test makes this process the first copy and so opens the
 * socket that a later test watches disappear. Once that later test has left the event loop the
 * hand-offs are over, so a new test that needs them belongs before it. Application-wide state that
 * a slot changes, such as palette, font or activation window, is put back at its end.
 */
#include "core/boundedwait.h"
#include "core/colorcontrast.h"
#include "core/palettecontroller.h"
#include "core/peerframereader.h"
#include "core/qtlocalpeer.h"
#include "core/qtsingleapplication.h"
#include "core/unixsignalhandler.h"

#include "tests/support/expectnothing.h"
#include "tests/support/subprocess.h"
#include "tests/support/unixclient.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

QPalette paletteWithWindowText(const QColor& color)
{
    QPalette palette;
    palette.setColor(QPalette::WindowText, color);
    return palette;
}

// The open socket descriptors of this process.
QSet<int> socketDescriptors()
{
    // Each entry of this folder is a link named by the descriptor's number, and a socket's link
    // leads to "socket:[inode]". QDir lists entries that lead to sockets only with the System
    // filter. The target may come back with a folder in front, so the text is searched for
    // anywhere in it.
    QSet<int> result;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& name : fds.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files)) {
        if (QFileInfo(fds.filePath(name)).symLinkTarget().contains(QLatin1String("socket:")))
            result.insert(name.toInt());
    }
    return result;
}

} // namespace

class tst_QtSingleApplication : public QObject
{
    Q_OBJECT

private:
    // The unchecked cast holds because main constructs a QtSingleApplication before any slot runs.
    QtSingleApplication* app() const { return static_cast<QtSingleApplication*>(qApp); }

private slots:
    void contrast_data()
    {
        QTest::addColumn<QColor>("windowText");
        // Contrast with white is 1.05 / (luminance + 0.05): 1.05 / 0.2312 gives 4.54 for grey 118,
        // and 1.05 / 0.2345 gives 4.48 for grey 119.
        QTest::addColumn<double>("luminance");
        // A theme counts as dark when its window text is too light to be read on white, so white
        // text means dark.
        QTest::addColumn<bool>("dark");
        QTest::newRow("black") << QColor(Qt::black) << 0.0 << false;
        QTest::newRow("white") << QColor(Qt::white) << 1.0 << true;
        // Ratios 4.54 and 4.48 on either side of 4.5.
        QTest::newRow("grey 118, just enough contrast") << QColor(118, 118, 118) << 0.1812 << false;
        QTest::newRow("grey 119, too little") << QColor(119, 119, 119) << 0.1845 << true;
        // Channel values below the WCAG knee (0.03928) are linear.
        QTest::newRow("dark blue") << QColor(0, 0, 10) << 0.0722 * (10 / 255.0) / 12.92 << false;
    }
    void contrast()
    {
        QFETCH(QColor, windowText);
        QFETCH(double, luminance);
        QFETCH(bool, dark);
        // The grey rows give their luminance to four decimals, so the tolerance is half a unit of
        // the last one.
        QVERIFY(qAbs(relativeLuminance(windowText.redF(), windowText.greenF(), windowText.blueF()) - luminance) < 5e-5);
        // Asked both ways round, since the ratio takes the lighter colour over the darker
        // whichever comes first.
        QCOMPARE(hasSufficientContrast(Qt::white, windowText), !dark);
        QCOMPARE(hasSufficientContrast(windowText, Qt::white), !dark);

        PaletteController controller(paletteWithWindowText(windowText));
        QCOMPARE(controller.isDarkTheme(), dark);
        // The opposite colour must turn the verdict: the black row goes from light to dark, the
        // white row from dark to light. A verdict kept from the constructor would fail here.
        controller.setPalette(paletteWithWindowText(dark ? Qt::black : Qt::white));
        QCOMPARE(controller.isDarkTheme(), !dark);
        QCOMPARE(controller.palette().color(QPalette::WindowText), QColor(dark ? Qt::black : Qt::white));
    }

    void linearizeUsesTheWcagKnee()
    {
        // 0.04 lies between the WCAG knee and the sRGB one: the curve applies.
        QVERIFY(qAbs(linearizeChannel(0.03928) - 0.03928 / 12.92) < 1e-12);
        // At 0.04 the linear part and the curve differ by only about 5e-7, so a looser tolerance
        // could not tell which one was used.
        QVERIFY(qAbs(linearizeChannel(0.04) - std::pow((0.04 + 0.055) / 1.055, 2.4)) < 1e-12);
    }

    void paletteAndFontChanges()
    {
        QSignalSpy theme(app(), &QtSingleApplication::themeChanged);
        QSignalSpy font(app(), &QtSingleApplication::fontChanged);
        const QPalette original = QApplication::palette();
        const QFont originalFont = QApplication::font();

        QApplication::setPalette(paletteWithWindowText(QColor(230, 230, 230)));
        QTRY_COMPARE(theme.count(), 1);
        QCOMPARE(theme.at(0).at(1).toBool(), true);
        QCOMPARE(theme.at(0).at(0).value<QPalette>().color(QPalette::WindowText), QColor(230, 230, 230));
        QVERIFY(app()->isDarkTheme());

        QApplication::setPalette(paletteWithWindowText(QColor(20, 20, 20)));
        QTRY_COMPARE(theme.count(), 2);
        QCOMPARE(theme.at(1).at(1).toBool(), false);
        QVERIFY(!app()->isDarkTheme());

        QFont bigger = originalFont;
        bigger.setPointSize(originalFont.pointSize() + 5);
        QApplication::setFont(bigger);
        QTRY_COMPARE(font.count(), 1);
        QCOMPARE(font.at(0).at(0).value<QFont>().pointSize(), bigger.pointSize());
        // The condition is true when something unwanted has happened: a signal repeated late, or a
        // font change that also announces a theme.
        QVERIFY(orvtest::expectNothingFor(20, [&] { return font.count() != 1 || theme.count() != 2; }));

        QApplication::setPalette(original);
        QApplication::setFont(originalFont);
    }

    void messagesReachTheApplicationAndActivate()
    {
        // Has to come first: the client below connects to the socket that this start opens.
        QCOMPARE(int(app()->startOrHandOff("to myself", 1000)), int(QtLocalPeer::Start::First));
        QWidget window;
        window.showMinimized();
        QVERIFY(window.windowState() & Qt::WindowMinimized);
        app()->setActivationWindow(&window);
        QCOMPARE(app()->activationWindow(), &window);
        QSignalSpy received(app(), &QtSingleApplication::messageReceived);

        // Stands in for a second copy by writing a framed message straight to the socket.
        orvtest::UnixClient client;
        QVERIFY(client.connectTo(app()->peer()->socketPath()));
        QVERIFY(client.send(orv::PeerFrameReader::frame("show yourself")));
        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("show yourself"));
        QVERIFY(!(window.windowState() & Qt::WindowMinimized));

        // Without activation on message the window stays as it is.
        window.showMinimized();
        app()->setActivationWindow(&window, false);
        QVERIFY(client.connectTo(app()->peer()->socketPath()));
        QVERIFY(client.send(orv::PeerFrameReader::frame("again")));
        QTRY_COMPARE(received.count(), 2);
        QVERIFY(window.windowState() & Qt::WindowMinimized);
        // The window is local to this slot, so the application must let go of it before it is
        // destroyed.
        app()->setActivationWindow(nullptr);
    }

    void signalBridge()
    {
        // Taken before the bridge is fetched, so that the difference below is its socket pair
        // alone. Any other socket opened in between would upset the count of two.
        const QSet<int> before = socketDescriptors();
        UnixSignalHandler* bridge = UnixSignalHandler::instance();
        QStringList order;
        connect(bridge, &UnixSignalHandler::sigIntReceipt, this, [&] { order << "INT"; });
        connect(bridge, &UnixSignalHandler::sigTermReceipt, this, [&] { order << "TERM"; });
        connect(bridge, &UnixSignalHandler::sigUsr1Receipt, this, [&] { order << "USR1"; });
        connect(bridge, &UnixSignalHandler::sigHupReceipt, this, [&] { order << "HUP"; });
        bridge->install();
        // SIGINT comes twice in a row and SIGTERM again after others, so merging equal signals or
        // grouping them by kind would give a different list.
        for (int sig : {SIGINT, SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGTERM})
            QVERIFY(orvtest::sendSignal(QCoreApplication::applicationPid(), sig));
        QTRY_COMPARE(order, (QStringList{"INT", "INT", "TERM", "HUP", "USR1", "TERM"}));
        QVERIFY(orvtest::expectNothingFor(20, [&] { return order.size() != 6; }));

        // Neither end of the pair survives an exec.
        const QSet<int> pair = socketDescriptors() - before;
        QCOMPARE(pair.size(), 2);
        for (int fd : pair)
            QVERIFY(::fcntl(fd, F_GETFD) & FD_CLOEXEC);

        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGUSR1})
            bridge->setDefaultHandler(sig);
        // The lambdas hold a reference to the local list while the test object lives on, so a
        // later signal would write to a list that is gone.
        disconnect(bridge, nullptr, this, nullptr);
    }

    // Last: the event loop left is an end, whatever left it; from then on
    // the first copy takes no hand-offs.
    void leavingTheEventLoopEndsTheHandOffs()
    {
        const QString socketPath = app()->peer()->socketPath();
        QVERIFY(QFileInfo::exists(socketPath));
        QVERIFY(!app()->peer()->isEnding());
        // Queued, so that it runs inside exec(); a quit before the loop starts would have no
        // effect.
        QTimer::singleShot(0, app(), &QCoreApplication::quit);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(app()->peer()->isEnding());
        QVERIFY(!QFileInfo::exists(socketPath));
        orvtest::UnixClient late;
        QVERIFY(!late.connectTo(socketPath));
    }

    // After the end above: every end that leaves the event loop has begun
    // the end's budget before anything connected to aboutToQuit runs (a
    // wait for threads, a last write), whatever the order of their
    // connections; the close of a program's last window too.
    void everyEndBeginsTheBudgetFirst_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("code");
        QTest::newRow("quit()") << "quit" << 0;
        QTest::newRow("exit(3)") << "exit" << 3;
        QTest::newRow("the last window closed") << "lastWindow" << 0;
    }
    void everyEndBeginsTheBudgetFirst()
    {
        QFETCH(QString, end);
        QFETCH(int, code);
        // The signal bridge's release of its notifier at the quit begins it
        // too, in a program that has one: out of the way, so that the
        // application's own beginning is what is looked at.
        disconnect(app(), &QCoreApplication::aboutToQuit, UnixSignalHandler::instance(), nullptr);
        // The earlier ends in this process have already begun the budget; without the reset the
        // records below would be true whatever this row does.
        orv::EndBudget::resetForTests();
        // One entry for each recorder that runs, so the final comparison also shows that
        // aboutToQuit came exactly once.
        QList<bool> begun;
        const auto record = [&begun] { begun << orv::EndBudget::hasBegun(); };
        const QMetaObject::Connection first = connect(app(), &QCoreApplication::aboutToQuit, this, record);
        QWidget window;
        if (end == QLatin1String("lastWindow")) {
            window.show();
            // The close has to act on a window that is really shown, as closing the last visible
            // one is what ends the loop.
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTimer::singleShot(0, &window, &QWidget::close);
        } else if (end == QLatin1String("exit")) {
            QTimer::singleShot(0, app(), [code] { QCoreApplication::exit(code); });
        } else {
            QTimer::singleShot(0, app(), &QCoreApplication::quit);
        }
        // Connected after the end was scheduled, while the first was connected before it: both
        // must find the budget begun.
        const QMetaObject::Connection second = connect(app(), &QCoreApplication::aboutToQuit, this, record);
        // Bounded: an end that never comes fails the row.
        QTimer never;
        never.setSingleShot(true);
        // No row expects -1, so a loop ended by this timer fails the comparison of exit codes.
        connect(&never, &QTimer::timeout, app(), [] { QCoreApplication::exit(-1); });
        never.start(orvtest::scaledMs(10000));
        QCOMPARE(QApplication::exec(), code);
        disconnect(first);
        disconnect(second);
        QCOMPARE(begun, (QList<bool>{true, true}));
        orv::EndBudget::resetForTests();
    }
};

int main(int argc, char** argv)
{
    // Made by hand because QTEST_MAIN would create a plain QApplication, which app() could not
    // cast. It is declared before the test object and so outlives it.
    QtSingleApplication app(QStringLiteral("tst-singleapp"), argc, argv);
    tst_QtSingleApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_qtsingleapplication.moc"
