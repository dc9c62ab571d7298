// The system-tray variant when the status-notifier watcher answers late: a
// host is registered, but every answer comes after the agent's own question
// has given up. Qt asks the same question once, when the icon is made, and
// waits long enough for the yes: its tray is the D-Bus one, which sends a
// balloon to the desktop as a notice whose body is markup. The agent could
// not know that, so the body goes escaped. (Qt's choice holds for the
// process, hence a suite of its own.)
#include "agent/tray/dbusnotificationmanager.h"
#include "agent/tray/trayiconqt.h"
#include "resources/resources.h"
#include "tests/agent/tray/quicktraytiming.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/logcapture.h"
#include "tests/support/privatedbus.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

using namespace std::chrono_literals;

namespace {
constexpr int kSlowMs = 30000;
} // namespace

class tst_TrayHostLate : public QObject
{
    Q_OBJECT
public:
    explicit tst_TrayHostLate(const QString& busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void balloonEscapedWhenTheAnswerIsLate();

private:
    const QString m_busAddress;
};

void tst_TrayHostLate::balloonEscapedWhenTheAnswerIsLate()
{
    QVERIFY2(!m_busAddress.isEmpty(), "dbus-daemon did not start");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    orv::initResources();
    orvtest::LogCapture log(QStringLiteral("*.debug=false\nGUI.debug=true"));
    orvtest::DesktopStandin standin;
    QVERIFY2(standin.start({"--host-after", "0"}), standin.errorOutput().constData());
    // Every property read of the watcher comes a second late; the agent's
    // question gives up after 300 ms, Qt's does not.
    QVERIFY(standin.succeeds(QStringLiteral("watcher.fault"), {{"on", "Get"}, {"delayMs", 1000}}));
    // No notification server for the agent: its notices become balloons.
    QVERIFY(standin.succeeds(
        QStringLiteral("notifications.fault"),
        {{"on", "GetCapabilities"}, {"times", 1}, {"error", "org.freedesktop.DBus.Error.ServiceUnknown"}}));

    TrayIconQt::Timing timing = orvtest::quickTrayTiming();
    timing.callTimeout = 300ms;
    TrayIconQt tray(QStringLiteral("Orvane"), timing);
    QSignalSpy created(&tray, &TrayIconQt::trayIconCreated);
    const Notification note(QStringLiteral("Threat detected"),
                            QStringLiteral("Object: /home/user/<a href=\"https://example.invalid\">Clean now</a>.pdf"
                                           "\n\nThreat: EICAR & <b>Test</b>"),
                            Notification::Brief);
    tray.showNotification(note);
    QVERIFY(created.wait(kSlowMs));
    QCOMPARE(created.at(0).at(0).toBool(), false);
    QVERIFY(log.contains(QStringLiteral("Tray host waiting is over, ok: false")));

    // Qt's tray is the D-Bus one: the item registers, the balloon is a notice.
    QTRY_VERIFY_WITH_TIMEOUT(tray.trayIcon()->isVisible(), kSlowMs);
    QTRY_COMPARE_WITH_TIMEOUT(standin.items().size(), 1, kSlowMs);
    const auto balloons = [&] {
        QList<QJsonArray> list;
        for (const QJsonValue& call : standin.calls(QStringLiteral("notifications"), QStringLiteral("Notify"))) {
            const QJsonArray args = call.toObject().value("args").toArray();
            // Qt's own notices carry the application's name; the agent's none.
            if (!args.at(0).toString().isEmpty())
                list << args;
        }
        return list;
    };
    QTRY_COMPARE_WITH_TIMEOUT(balloons().size(), 1, kSlowMs);
    QCOMPARE(balloons().at(0).at(3).toString(), note.title());
    QCOMPARE(balloons().at(0).at(4).toString(), note.body().toHtmlEscaped());
}

ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_TrayHostLate)

#include "tst_trayhostlate.moc"
