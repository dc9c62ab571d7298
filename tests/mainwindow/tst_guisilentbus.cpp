// orvane-gui as a process on an X display (xcb, whose accessibility bridge
// connects to the session bus while the first widgets are made), with a
// session bus that takes the connection and never answers: a socket of the
// test's that accepts and never reads, and a private dbus-daemon stopped
// before the start. Qt's first connection would wait for that bus for good;
// the program's probe finds it silent within its bound, takes no bus for the
// run and says so in one line. The main window shows within a few seconds
// and SIGTERM ends the program at once. The control: an address that nothing
// listens at, no bus known at once, nothing said.
#include "core/busprobe.h"
#include "tests/support/configdalone.h"
#include "tests/support/hungsoundserver.h"
#include "tests/support/privatedbus.h"
#include "tests/support/standincontrol.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

enum class Bus {
    // A socket that accepts and never reads.
    Silent,
    // A dbus-daemon, stopped before the program starts.
    Stopped,
    // The control: nothing listens at the address.
    Dead,
};

const QByteArray kNoBusLine = "did not answer within 2 s: no session bus for this run";

} // namespace

class tst_GuiSilentBus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("STANDIN.debug=false"));
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "the suite runs on an X server of its own");
    }
    void windowShowsAndEnds_data();
    void windowShowsAndEnds();
};

void tst_GuiSilentBus::windowShowsAndEnds_data()
{
    QTest::addColumn<int>("bus");
    QTest::newRow("a socket that accepts and never answers") << int(Bus::Silent);
    QTest::newRow("a dbus-daemon stopped before the start") << int(Bus::Stopped);
    QTest::newRow("control: nothing listens at the address") << int(Bus::Dead);
}

void tst_GuiSilentBus::windowShowsAndEnds()
{
    QFETCH(int, bus);
    orvtest::ConfigdAlone standin;
    QVERIFY2(standin.listen(), qPrintable(standin.error));
    const QString socketPath = standin.dir.filePath(QStringLiteral("bus"));
    std::unique_ptr<orvtest::HungSoundServer> silent;
    std::unique_ptr<orvtest::PrivateDBus> daemon;
    QString address = QStringLiteral("unix:path=") + socketPath;
    switch (Bus(bus)) {
    case Bus::Silent:
        silent = std::make_unique<orvtest::HungSoundServer>(socketPath);
        QVERIFY2(silent->error().isEmpty(), qPrintable(silent->error()));
        break;
    case Bus::Stopped:
        daemon = std::make_unique<orvtest::PrivateDBus>();
        QVERIFY2(daemon->isValid(), "dbus-daemon did not start");
        address = daemon->address();
        // Resumed and ended with the object, whatever happens here.
        QVERIFY(daemon->hang());
        break;
    case Bus::Dead:
        break;
    }

    const QString control = standin.dir.filePath(QStringLiteral("control"));
    // The test's own display (xcb), not the shared one.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORV_PUBLIC_SOCKET"), standin.socket);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), standin.dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("ORV_GUI_TEST_CONTROL"), control);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    QProcess gui;
    QByteArray err;
    gui.setProcessEnvironment(env);
    QObject::connect(&gui, &QProcess::readyReadStandardError, &gui, [&] { err += gui.readAllStandardError(); });
    QElapsedTimer clock;
    clock.start();
    gui.start(orvtest::programPath(QStringLiteral("orvane-gui")), QStringList());
    auto end = qScopeGuard([&] { orvtest::endProcess(gui); });

    const auto shown = [&] {
        const QJsonArray windows = orvtest::standinControl(control, {{"cmd", "state"}}).value("windows").toArray();
        return std::any_of(windows.begin(), windows.end(), [](const QJsonValue& window) {
            return window.toObject().value("class").toString() == QLatin1String("MainWindow");
        });
    };
    // Held for good without the probe: any bound tells the two apart.
    QVERIFY2(QTest::qWaitFor([&] { return shown() || gui.state() == QProcess::NotRunning; },
                             orv::kBusProbeMs + orvtest::programStartMs()),
             err.right(3000).constData());
    QVERIFY2(shown(), err.right(3000).constData());
    qInfo("The main window showed %lld ms after the start", clock.elapsed());
    if (silent)
        QVERIFY2(silent->taken(orvtest::programStartMs()), "the program never connected to the bus");
    if (Bus(bus) == Bus::Dead)
        QVERIFY2(!err.contains(kNoBusLine), err.right(3000).constData());
    else
        QVERIFY2(err.count(kNoBusLine) == 1, err.right(3000).constData());

    QString why;
    QVERIFY2(orvtest::endWithSignal(gui, &why),
             qPrintable(why + QLatin1Char('\n') + QString::fromLocal8Bit(err.right(3000))));
}

QTEST_GUILESS_MAIN(tst_GuiSilentBus)
#include "tst_guisilentbus.moc"
