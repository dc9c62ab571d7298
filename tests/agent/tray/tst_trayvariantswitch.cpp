// The tray icon manager switching between the system-tray icon and the
// status notice again and again (as a settings reload does), on Qt's D-Bus
// tray: the desktop stand-in's watcher with a host and its notification
// service, on a private X server and session bus. What the process holds,
// its session-bus connections and open files, stays where it was: an icon
// made and deleted leaves no connection of its own behind.
#include "agent/tray/trayiconmanager.h"
#include "agent/tray/trayiconqt.h"
#include "core/settings.h"
#include "resources/resources.h"
#include "tests/agent/tray/quicktraytiming.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/privatedbus.h"
#include "tests/support/steadyvalue.h"
#include "tests/support/subprocess.h"
#include "tests/support/waituntil.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QJsonArray>
#include <QTest>

namespace {

// A sanitizer build on a loaded machine.
const int kSlowMs = orvtest::scaledMs(30000);
constexpr int kRoundTrips = 10;

} // namespace

class tst_TrayVariantSwitch : public QObject
{
    Q_OBJECT
public:
    explicit tst_TrayVariantSwitch(const QString& busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void switchesLeaveNothingBehind();

private:
    const QString m_busAddress;
};

void tst_TrayVariantSwitch::switchesLeaveNothingBehind()
{
    QVERIFY2(!m_busAddress.isEmpty(), "dbus-daemon did not start");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    orv::initResources();
    orvtest::DesktopStandin desktop;
    QVERIFY2(desktop.start({"--host-after", "0"}), desktop.errorOutput().constData());

    Settings settings;
    settings.setValue(false, Settings::UseNotificationStatus, Settings::Agent);
    TrayIconManager manager(&settings, QStringLiteral("Orvane"),
                            TrayIconManager::standardVariants(orvtest::quickTrayTiming()));
    const auto useStatusNotice = [&](bool status) {
        settings.setValue(status, Settings::UseNotificationStatus, Settings::Agent);
        manager.updateTrayIcon();
    };
    const auto roundTrip = [&] {
        useStatusNotice(true);
        if (!QTest::qWaitFor([&] { return desktop.items().isEmpty(); }, kSlowMs))
            return false;
        useStatusNotice(false);
        return QTest::qWaitFor([&] { return desktop.items().size() == 1; }, kSlowMs);
    };
    ORV_WAIT_COMPARE(desktop.items().size(), 1, kSlowMs);
    QVERIFY(qobject_cast<TrayIconQt*>(manager.icon()));
    // Once before counting: whatever the first switch sets up for good.
    QVERIFY(roundTrip());
    const qint64 pid = QCoreApplication::applicationPid();
    const auto openFiles = [pid] { return orvtest::openFilesOf(pid).size(); };
    // Counted once they hold still: a link of the old variant may still be closing.
    const std::optional<int> connections = orvtest::steadyValue([pid] { return orvtest::busConnectionsOf(pid); });
    QVERIFY2(connections, "the bus connections did not hold still");
    const std::optional<int> files = orvtest::steadyValue(openFiles);
    QVERIFY2(files, qPrintable(orvtest::openFilesOf(pid).join(QLatin1Char('\n'))));
    QVERIFY(*connections >= 1);

    for (int i = 0; i < kRoundTrips; ++i)
        QVERIFY2(roundTrip(), qPrintable(QStringLiteral("round trip %1").arg(i + 1)));
    QVERIFY(qobject_cast<TrayIconQt*>(manager.icon()));
    // The old variants go with the event loop.
    ORV_WAIT_COMPARE(orvtest::busConnectionsOf(pid), *connections, 10000);
    ORV_WAIT_COMPARE(openFiles(), *files, 10000);
}

ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_TrayVariantSwitch)

#include "tst_trayvariantswitch.moc"
