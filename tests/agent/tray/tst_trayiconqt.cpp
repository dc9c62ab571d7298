// The system-tray variant on a private X server and a private session bus,
// with the status-notifier watcher and notification service stand-ins, on a
// D-Bus tray: a host that comes 2 s late, the menu as the host reads it, a
// notice the server answers late (shown once, no balloon besides), the menu
// and the status notice as the tray icon manager drives them, the host wait
// that runs out with the retries that follow, the balloon when the
// notification server refuses a notice (held until there is a tray, its body
// escaped) but none for a notice that found no server or no answer in time
// (the balloon on this tray is a Notify to that server: the notice waits for
// the next, or stays out to it), and the
// notices a variant still holds when the manager replaces it. Each function sets up the desktop and the icon it needs, so
// any one runs alone; Qt's one answer to "D-Bus tray or X tray" is the
// exception, see init().
#include "agent/tray/dbusnotificationmanager.h"
#include "agent/tray/trayiconmanager.h"
#include "agent/tray/trayiconqt.h"
#include "core/settings.h"
#include "resources/resources.h"
#include "tests/agent/tray/quicktraytiming.h"
#include "tests/support/desktopstandin.h"
#include "tests/support/environment.h"
#include "tests/support/expectnothing.h"
#include "tests/support/imagecompare.h"
#include "tests/support/logcapture.h"
#include "tests/support/privatedbus.h"
#include "tests/support/subprocess.h"
#include "tests/support/waituntil.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace std::chrono_literals;

namespace {

// Upper bound for a sanitizer build on a loaded machine.
const int kSlowMs = orvtest::scaledMs(30000);
constexpr int kHostAfterMs = 2000;

QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(22, 22).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class tst_TrayIconQt : public QObject
{
    Q_OBJECT
public:
    explicit tst_TrayIconQt(const QString& busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hostComesLate();
    void menuAsTheHostReadsIt();
    void notices();
    void slowAnswerShownOnce();
    void menuScreenshots();
    void managerDrivesBothVariants();
    void hostWaitRunsOut();
    void balloonWhenTheServerFails_data();
    void balloonWhenTheServerFails();
    void unshownNoticesGoToTheNextVariant_data();
    void unshownNoticesGoToTheNextVariant();
    void cleanupTestCase();

private:
    QJsonArray items() const { return m_standin.items(); }
    // The Notify calls of our notification client (no application name) or
    // of Qt's D-Bus tray balloon (the application's name).
    QList<QJsonArray> notifies(bool balloons) const;
    // The tray gone, no host, no fault left and no call recorded.
    void resetDesktop();
    // A tray icon of the function's own in m_tray, shown by the host.
    void showTray();
    QStringList hostMenu() const { return orvtest::itemMenuEntries(items().at(0)); }

    const QString m_busAddress;
    orvtest::DesktopStandin m_standin;
    std::unique_ptr<orvtest::LogCapture> m_log;
    std::unique_ptr<TrayIconQt> m_tray;
};

void tst_TrayIconQt::initTestCase()
{
    QVERIFY2(!m_busAddress.isEmpty(), "dbus-daemon did not start");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    qRegisterMetaType<Notification>();
    orv::initResources();
    m_log = std::make_unique<orvtest::LogCapture>(QStringLiteral("*.debug=false\nGUI.debug=true"));
    // The host registers when a function asks for it.
    QVERIFY2(m_standin.start({"--host-after", "-1"}), m_standin.errorOutput().constData());
}

// Qt asks once in a process whether the desktop has a D-Bus tray (at its
// first tray icon, or at the first QSystemTrayIcon::isSystemTrayAvailable())
// and, asked while no host is there, uses the X tray for good. Every function
// but hostComesLate, which has Qt ask at a moment of its own, has it asked
// with a host there first; what the host then is, is each function's choice.
void tst_TrayIconQt::init()
{
    if (QByteArray(QTest::currentTestFunction()) == "hostComesLate")
        return;
    QVERIFY(m_standin.succeeds(QStringLiteral("watcher.host"), {{"registered", true}}));
    QVERIFY2(QSystemTrayIcon::isSystemTrayAvailable(), "Qt chose the X tray: it was asked before a host came");
}

void tst_TrayIconQt::cleanup()
{
    m_tray.reset();
}

void tst_TrayIconQt::hostComesLate()
{
    resetDesktop();
    QVERIFY(m_standin.succeeds(QStringLiteral("watcher.clearCalls")));
    orvtest::setEnv("SNI_CATEGORY", "SystemServices");
    QElapsedTimer sinceHostAsked;
    sinceHostAsked.start();
    // The host comes late: not before the time given (a coarse timer may fire early).
    bool hostRegistered = false;
    QTimer hostTimer;
    hostTimer.setSingleShot(true);
    hostTimer.setTimerType(Qt::PreciseTimer);
    connect(&hostTimer, &QTimer::timeout, this, [this, &hostRegistered] {
        hostRegistered = m_standin.succeeds(QStringLiteral("watcher.host"), {{"registered", true}});
    });
    hostTimer.start(kHostAfterMs);
    m_tray = std::make_unique<TrayIconQt>(QStringLiteral("Orvane"));
    QSignalSpy created(m_tray.get(), &TrayIconQt::trayIconCreated);
    // States during the wait: the last one is applied to the icon.
    m_tray->setState(TrayIcon::Alert, TrayIcon::GateFailed);
    m_tray->setState(TrayIcon::Normal, 0);
    // A notice during the wait goes to the notification server at once.
    m_tray->showNotification(Notification(QStringLiteral("Too early"), QStringLiteral("x"), 0));
    QVERIFY(!m_tray->trayIcon());

    QVERIFY(created.wait(kSlowMs));
    QVERIFY(hostRegistered);
    QCOMPARE(created.at(0).at(0).toBool(), true);
    QVERIFY2(sinceHostAsked.elapsed() >= kHostAfterMs, qPrintable(QString::number(sinceHostAsked.elapsed())));
    QVERIFY(m_log->contains(QStringLiteral("Tray host waiting is over, ok: true")));
    QSystemTrayIcon* icon = m_tray->trayIcon();
    QVERIFY(icon);
    QCOMPARE(icon->parent(), m_tray.get());
    QCOMPARE(icon->contextMenu(), m_tray->menu());
    QCOMPARE(icon->property("_qt_sni_category").toString(), QStringLiteral("SystemServices"));
    const QImage normal = iconImage(QIcon(QStringLiteral(":/images/i22.svg")));
    QVERIFY(!normal.isNull());
    QVERIFY(normal != iconImage(QIcon(QStringLiteral(":/images/i22_alert.svg"))));
    ORV_COMPARE_IMAGES_WITHIN(iconImage(icon->icon()), normal, 0); // both drawn from the file

    // Until the wait ended nothing but the host property was read: no
    // introspection, and no question from Qt about the tray.
    const QString self = QDBusConnection::sessionBus().baseService();
    bool hostSeen = false;
    int reads = 0;
    for (const QJsonValue& value : m_standin.calls(QStringLiteral("watcher"))) {
        const QJsonObject call = value.toObject();
        if (call.value("sender").toString() != self)
            continue;
        if (hostSeen)
            break;
        QCOMPARE(call.value("interface").toString(), QStringLiteral("org.freedesktop.DBus.Properties"));
        QCOMPARE(call.value("member").toString(), QStringLiteral("Get"));
        QCOMPARE(call.value("args").toArray(),
                 (QJsonArray{"org.kde.StatusNotifierWatcher", "IsStatusNotifierHostRegistered"}));
        ++reads;
        hostSeen = call.value("reply").toArray().at(0).toObject().value("value").toBool();
    }
    // Once at once, then every second until the host came (a read that
    // found no host is followed by another). On a starved machine the first
    // question may reach the watcher only after the host: then one read.
    QVERIFY(hostSeen);
    QVERIFY2(reads >= 1 && reads <= 2 + kHostAfterMs / 1000 + 10, qPrintable(QString::number(reads)));

    // A tray is there: the icon is shown and registers as an item.
    QTRY_VERIFY_WITH_TIMEOUT(icon->isVisible(), kSlowMs);
    QVERIFY(m_log->contains(QStringLiteral("Tray icon: available, show")));
    ORV_WAIT_COMPARE(items().size(), 1, kSlowMs);
    ORV_WAIT_COMPARE(hostMenu(),
                     (QStringList{"Update", "Open Orvane", "--", "Corvel Guard", "Corvel Gate", "Loading… (off)"}),
                     kSlowMs);
    QCOMPARE(m_standin.calls(QStringLiteral("watcher"), QStringLiteral("RegisterStatusNotifierItem")).size(), 1);

    // The notice given during the wait went out once, as a notice.
    QTRY_VERIFY_WITH_TIMEOUT(m_tray->notifier()->state() == DBusNotificationManager::State::Available, kSlowMs);
    ORV_WAIT_COMPARE(notifies(false).size(), 1, kSlowMs);
    QCOMPARE(notifies(false).at(0).at(3).toString(), QStringLiteral("Too early"));
    QVERIFY(notifies(true).isEmpty());
}

void tst_TrayIconQt::menuAsTheHostReadsIt()
{
    showTray();
    if (QTest::currentTestFailed())
        return;
    QSignalSpy update(m_tray.get(), &TrayIcon::updateClicked);
    QSignalSpy open(m_tray.get(), &TrayIcon::openGuiClicked);
    QSignalSpy corvel(m_tray.get(), &TrayIcon::corvelClicked);
    QSignalSpy gate(m_tray.get(), &TrayIcon::gateClicked);

    // As the manager leaves it when connected, during an update.
    m_tray->setItemVisible(TrayIcon::StatusItem, false);
    m_tray->setItemText(TrayIcon::UpdateItem, QStringLiteral("Updating… 35%"));
    m_tray->setItemEnabled(TrayIcon::UpdateItem, false);
    m_tray->setItemText(TrayIcon::CorvelItem, QStringLiteral("Disable Corvel Guard"));
    m_tray->setItemIcon(TrayIcon::CorvelItem, QStringLiteral("i16_menu_guard.png"));
    m_tray->setItemVisible(TrayIcon::GateItem, false);
    m_tray->setProductName(QStringLiteral("Orvane Foundry"));
    ORV_WAIT_COMPARE(hostMenu(),
                     (QStringList{"Updating… 35% (off)", "Open Orvane Foundry", "--", "Disable Corvel Guard"}),
                     kSlowMs);
    // Through a pixmap of its own against the icon engine's.
    ORV_COMPARE_IMAGES(iconImage(m_tray->action(TrayIcon::CorvelItem)->icon()),
                       iconImage(QIcon(QStringLiteral(":/images/i16_menu_guard.png"))));

    // The separator goes with the last monitor entry and comes back with either.
    m_tray->setItemVisible(TrayIcon::CorvelItem, false);
    ORV_WAIT_COMPARE(hostMenu(), (QStringList{"Updating… 35% (off)", "Open Orvane Foundry"}), kSlowMs);
    m_tray->setItemVisible(TrayIcon::GateItem, true);
    ORV_WAIT_COMPARE(hostMenu(), (QStringList{"Updating… 35% (off)", "Open Orvane Foundry", "--", "Corvel Gate"}),
                     kSlowMs);

    // Items outside the menu change nothing.
    const QStringList before = hostMenu();
    for (int item : {-1, 5, 9}) {
        m_tray->setItemVisible(item, false);
        m_tray->setItemEnabled(item, false);
        m_tray->setItemText(item, QStringLiteral("x"));
        m_tray->setItemIcon(item, QStringLiteral("i16_menu_gate.png"));
    }
    QVERIFY(!m_tray->action(5));
    for (QAction* action : m_tray->menu()->actions())
        QVERIFY(action->text() != QLatin1String("x"));

    // Chosen in the host's menu, each entry reports itself.
    m_tray->setItemEnabled(TrayIcon::UpdateItem, true);
    m_tray->setItemText(TrayIcon::UpdateItem, QStringLiteral("Update"));
    m_tray->setItemVisible(TrayIcon::CorvelItem, true);
    ORV_WAIT_COMPARE(hostMenu(),
                     (QStringList{"Update", "Open Orvane Foundry", "--", "Disable Corvel Guard", "Corvel Gate"}),
                     kSlowMs);
    for (const char* label : {"Update", "Open Orvane Foundry", "Disable Corvel Guard", "Corvel Gate"})
        QVERIFY(m_standin.succeeds(QStringLiteral("watcher.click"), {{"label", label}}));
    QTRY_COMPARE_WITH_TIMEOUT(gate.count(), 1, kSlowMs);
    QCOMPARE(update.count(), 1);
    QCOMPARE(open.count(), 1);
    QCOMPARE(corvel.count(), 1);
    QCOMPARE(before.size(), 4);

    // Hidden and shown again: the icon leaves the host and comes back at once.
    m_tray->setShowIcon(false);
    ORV_WAIT_COMPARE(items().size(), 0, kSlowMs);
    m_tray->setShowIcon(true);
    QVERIFY(m_tray->trayIcon()->isVisible());
    ORV_WAIT_COMPARE(items().size(), 1, kSlowMs);

    // The state icons.
    m_tray->setState(TrayIcon::Alert, TrayIcon::UpdateRequired);
    ORV_COMPARE_IMAGES_WITHIN(iconImage(m_tray->trayIcon()->icon()),
                              iconImage(QIcon(QStringLiteral(":/images/i22_alert.svg"))), 0);
    m_tray->setState(TrayIcon::NoConnection, 0);
    ORV_COMPARE_IMAGES_WITHIN(iconImage(m_tray->trayIcon()->icon()),
                              iconImage(QIcon(QStringLiteral(":/images/i22_error.svg"))), 0);
    m_tray->setState(17, 0);
    ORV_COMPARE_IMAGES_WITHIN(iconImage(m_tray->trayIcon()->icon()),
                              iconImage(QIcon(QStringLiteral(":/images/i22_error.svg"))), 0);
}

void tst_TrayIconQt::notices()
{
    showTray();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(m_tray->notifier()->state() == DBusNotificationManager::State::Available, kSlowMs);

    m_tray->showNotification(
        Notification(QStringLiteral("Threat detected"), QStringLiteral("Object: /tmp/eicar.com"), 0));
    ORV_WAIT_COMPARE(notifies(false).size(), 1, kSlowMs);
    QCOMPARE(notifies(false).at(0).at(3).toString(), QStringLiteral("Threat detected"));
    QVERIFY(notifies(true).isEmpty());
    QVERIFY(!m_log->contains(QStringLiteral("use Qt Notifications")));
}

// The server answers a notice 4 s late, longer than the agent once waited:
// the agent waits for the answer, and sends no balloon besides.
void tst_TrayIconQt::slowAnswerShownOnce()
{
    showTray();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(m_tray->notifier()->state() == DBusNotificationManager::State::Available, kSlowMs);
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.clearCalls")));
    m_log->clear();
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.fault"),
                               {{"on", "Notify"}, {"times", 1}, {"delayMs", 4000}}));
    m_tray->showNotification(Notification(QStringLiteral("Slow answer"), QStringLiteral("Object: /tmp/eicar.com"), 0));
    const auto answered = [this] {
        const QJsonArray calls = m_standin.calls(QStringLiteral("notifications"), QStringLiteral("Notify"));
        return !calls.isEmpty() && calls.at(0).toObject().contains("sentAtMs");
    };
    QVERIFY(QTest::qWaitFor(answered, kSlowMs));
    // A fallback would have gone before the answer; the margin covers its way
    // to the agent.
    QVERIFY(orvtest::expectNothingFor(500, [this] { return !notifies(true).isEmpty(); }));
    QCOMPARE(notifies(false).size(), 1);
    QVERIFY(!m_log->contains(QStringLiteral("use Qt Notifications")));
    int shown = 0;
    for (const QJsonValue& notice :
         m_standin.control(QStringLiteral("notifications.list")).value("notifications").toArray())
        shown += notice.toObject().value("summary").toString() == QLatin1String("Slow answer") ? 1 : 0;
    QCOMPARE(shown, 1);
}

void tst_TrayIconQt::menuScreenshots()
{
    showTray();
    if (QTest::currentTestFailed())
        return;
    QMenu* menu = m_tray->menu();
    m_tray->setItemIcon(TrayIcon::UpdateItem, QStringLiteral("i16_menu_update_alert.png"));
    m_tray->setItemIcon(TrayIcon::OpenItem, QStringLiteral("gray_icon_16px.png"));
    m_tray->setItemIcon(TrayIcon::GateItem, QStringLiteral("i16_menu_gate_alert.png"));
    m_tray->setItemText(TrayIcon::GateItem, QStringLiteral("Enable Corvel Gate"));
    const QString dir = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    const QPalette normal = QApplication::palette();
    for (const bool contrast : {false, true}) {
        if (contrast) {
            QPalette high(Qt::black, Qt::black);
            high.setColor(QPalette::WindowText, Qt::white);
            high.setColor(QPalette::Text, Qt::white);
            high.setColor(QPalette::ButtonText, Qt::white);
            high.setColor(QPalette::Highlight, Qt::yellow);
            high.setColor(QPalette::HighlightedText, Qt::black);
            high.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xb0, 0xb0, 0xb0));
            high.setColor(QPalette::Disabled, QPalette::Text, QColor(0xb0, 0xb0, 0xb0));
            QApplication::setPalette(high);
        }
        menu->popup(QPoint(40, 40));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        menu->setActiveAction(m_tray->action(TrayIcon::OpenItem));
        const QImage shot = menu->grab().toImage();
        menu->hide();
        QVERIFY(shot.width() > 100 && shot.height() > 80);
        if (!dir.isEmpty())
            QVERIFY(shot.save(QDir(dir).filePath(contrast ? QStringLiteral("traymenu-contrast.png")
                                                           : QStringLiteral("traymenu-normal.png"))));
    }
    QApplication::setPalette(normal);
}

void tst_TrayIconQt::managerDrivesBothVariants()
{
    resetDesktop();
    QVERIFY(m_standin.succeeds(QStringLiteral("watcher.host"), {{"registered", true}}));
    Settings settings;
    settings.setValue(false, Settings::UseNotificationStatus, Settings::Agent);

    // The host is there, so the icon comes at once; until the daemon is
    // connected it offers only the status line.
    TrayIconManager manager(&settings, QStringLiteral("Orvane"));
    auto* tray = qobject_cast<TrayIconQt*>(manager.icon());
    QVERIFY(tray);
    ORV_WAIT_COMPARE(items().size(), 1, kSlowMs);
    ORV_WAIT_COMPARE(hostMenu(), QStringList{"Loading… (off)"}, kSlowMs);
    ORV_COMPARE_IMAGES_WITHIN(iconImage(tray->trayIcon()->icon()),
                              iconImage(QIcon(QStringLiteral(":/images/i22_error.svg"))), 0);

    manager.setCorvelState(true, TrayIconManager::Stopped);
    manager.setGateState(true, TrayIconManager::CustomSettings);
    manager.setUpdaterState(true, TrayIconManager::Updating, false, 35);
    manager.setConnected();
    ORV_WAIT_COMPARE(hostMenu(),
                     (QStringList{"Updating… 35% (off)", "Open Orvane", "--", "Enable Corvel Guard",
                                  "Corvel Gate (custom settings) (off)"}),
                     kSlowMs);
    ORV_COMPARE_IMAGES_WITHIN(iconImage(tray->trayIcon()->icon()),
                              iconImage(QIcon(QStringLiteral(":/images/i22_alert.svg"))), 0);
    QSignalSpy corvel(&manager, &TrayIconManager::corvelClicked);
    QVERIFY(m_standin.succeeds(QStringLiteral("watcher.click"), {{"label", "Enable Corvel Guard"}}));
    QVERIFY(corvel.wait(kSlowMs));

    // The screenshots of the menu as the manager leaves it.
    const QString dir = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    tray->menu()->popup(QPoint(40, 40));
    QVERIFY(QTest::qWaitForWindowExposed(tray->menu()));
    const QImage shot = tray->menu()->grab().toImage();
    tray->menu()->hide();
    if (!dir.isEmpty())
        QVERIFY(shot.save(QDir(dir).filePath(QStringLiteral("traymenu-managed.png"))));

    // The status notice chosen on a reload: the item goes, the notice names
    // the problem.
    QPointer<TrayIcon> old = tray;
    settings.setValue(true, Settings::UseNotificationStatus, Settings::Agent);
    manager.updateTrayIcon();
    QTRY_VERIFY(old.isNull());
    ORV_WAIT_COMPARE(items().size(), 0, kSlowMs);
    const auto bodies = [this] {
        QStringList list;
        for (const QJsonValue& call : m_standin.calls(QStringLiteral("notifications"), QStringLiteral("Notify")))
            list << call.toObject().value("args").toArray().at(4).toString();
        return list;
    };
    ORV_WAIT_COMPARE(bodies().value(bodies().size() - 1), QStringLiteral("Corvel Guard is disabled"),
                     kSlowMs);
    const QJsonArray status =
        m_standin.calls(QStringLiteral("notifications"), QStringLiteral("Notify")).last().toObject().value("args").toArray();
    QCOMPARE(status.at(3).toString(), QStringLiteral("Orvane"));
    QCOMPARE(status.at(5).toArray(), (QJsonArray{"default", "Orvane"}));
    settings.setValue(false, Settings::UseNotificationStatus, Settings::Agent);
}

void tst_TrayIconQt::hostWaitRunsOut()
{
    m_tray.reset();
    ORV_WAIT_COMPARE(items().size(), 0, kSlowMs);
    QVERIFY(m_standin.succeeds(QStringLiteral("watcher.host"), {{"registered", false}}));
    // No notification server either, at every question.
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.fault"),
                               {{"on", "GetCapabilities"}, {"error", "org.freedesktop.DBus.Error.ServiceUnknown"}}));
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.clearCalls")));
    orvtest::setEnv("SNI_CATEGORY", "");
    m_log->clear();

    TrayIconQt tray(QStringLiteral("Orvane"), orvtest::quickTrayTiming());
    QSignalSpy created(&tray, &TrayIconQt::trayIconCreated);
    tray.setState(TrayIcon::Alert, TrayIcon::UpdateRequired);
    QVERIFY(created.wait(kSlowMs));
    QCOMPARE(created.at(0).at(0).toBool(), false);
    QVERIFY(m_log->contains(QStringLiteral("Tray host waiting is over, ok: false")));
    QVERIFY(!tray.trayIcon()->property("_qt_sni_category").isValid());
    ORV_COMPARE_IMAGES_WITHIN(iconImage(tray.trayIcon()->icon()),
                              iconImage(QIcon(QStringLiteral(":/images/i22_alert.svg"))), 0);

    // No tray: checked again after 20, 40, 80 and then every 80 ms.
    const auto retries = [this] {
        QStringList list;
        for (const orvtest::LogEntry& entry : m_log->entries()) {
            if (entry.text.startsWith(QLatin1String("Tray icon: not available, retry in")))
                list << entry.text.mid(int(qstrlen("Tray icon: not available, retry in ")));
        }
        return list;
    };
    QTRY_VERIFY_WITH_TIMEOUT(retries().size() >= 5, kSlowMs);
    QCOMPARE(retries().mid(0, 5), (QStringList{"20 ms", "40 ms", "80 ms", "80 ms", "80 ms"}));
    QVERIFY(!tray.trayIcon()->isVisible());

    // Hidden meanwhile: no more checks; wanted again: one check at once.
    tray.setShowIcon(false);
    const int checks = retries().size();
    tray.setShowIcon(true);
    QCOMPARE(retries().size(), checks + 1);

    // Notices without a notification server and without a tray, on Qt's
    // D-Bus tray, whose balloon is a Notify to the same missing server: they
    // wait for the next server that answers, the newest 5 of them, and none
    // becomes a balloon.
    QTRY_VERIFY(tray.notifier()->state() == DBusNotificationManager::State::Vanished);
    QVERIFY(tray.notifier()->waitsForServer());
    const int count = DBusNotificationManager::kWaitingMax + 1;
    for (int i = 1; i <= count; ++i)
        tray.showNotification(
            Notification(QStringLiteral("Update failed %1").arg(i), QStringLiteral("No connection"), 0));
    QTRY_VERIFY_WITH_TIMEOUT(
        m_log->contains(
            QStringLiteral("Tray icon: notice not shown, no notification server came for it: \"Update failed 1\"")),
        kSlowMs);
    QVERIFY(!m_log->contains(QStringLiteral("Tray icon: DBus Notifications is not available, use Qt Notifications")));

    // The host comes: the next check shows the icon, and no balloon.
    QVERIFY(m_standin.succeeds(QStringLiteral("watcher.host"), {{"registered", true}}));
    QTRY_VERIFY_WITH_TIMEOUT(tray.trayIcon()->isVisible(), kSlowMs);
    ORV_WAIT_COMPARE(items().size(), 1, kSlowMs);
    QVERIFY(orvtest::expectNothingFor(500, [this] { return !notifies(true).isEmpty(); }));

    // The server answers again (at the end of the pause the notices keep
    // asking for): the notices that waited are its, in turn.
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.clearFaults")));
    ORV_WAIT_COMPARE(notifies(false).size(), DBusNotificationManager::kWaitingMax, kSlowMs);
    for (int i = 0; i < DBusNotificationManager::kWaitingMax; ++i) {
        const QJsonArray notice = notifies(false).at(i);
        QCOMPARE(notice.at(3).toString(),
                 QStringLiteral("Update failed %1").arg(count - DBusNotificationManager::kWaitingMax + 1 + i));
        QCOMPARE(notice.at(4).toString(), QStringLiteral("No connection"));
    }
    // With the icon there and a server, a notice is the server's.
    tray.showNotification(Notification(QStringLiteral("Updating"), QStringLiteral("Updating is complete."), 0));
    ORV_WAIT_COMPARE(notifies(false).size(), DBusNotificationManager::kWaitingMax + 1, kSlowMs);
    QCOMPARE(notifies(false).last().at(3).toString(), QStringLiteral("Updating"));
    // Not wanted: a notice the server refuses has no balloon either.
    tray.setShowIcon(false);
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.fault"),
                               {{"on", "Notify"}, {"times", 1}, {"error", "org.freedesktop.DBus.Error.Failed"}}));
    tray.showNotification(Notification(QStringLiteral("Hidden"), QStringLiteral("x"), 0));
    QTRY_VERIFY_WITH_TIMEOUT(
        m_log->contains(QStringLiteral("Tray icon: notice not shown, the icon is off: \"Hidden\"")), kSlowMs);
    ORV_WAIT_COMPARE(items().size(), 0, kSlowMs);
    QVERIFY(notifies(true).isEmpty());
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.clearFaults")));
}

QList<QJsonArray> tst_TrayIconQt::notifies(bool balloons) const
{
    QList<QJsonArray> found;
    for (const QJsonValue& call : m_standin.calls(QStringLiteral("notifications"), QStringLiteral("Notify"))) {
        const QJsonArray args = call.toObject().value("args").toArray();
        if (args.at(0).toString().isEmpty() != balloons)
            found << args;
    }
    return found;
}

void tst_TrayIconQt::resetDesktop()
{
    m_tray.reset();
    ORV_WAIT_COMPARE(items().size(), 0, kSlowMs);
    QVERIFY(m_standin.succeeds(QStringLiteral("watcher.host"), {{"registered", false}}));
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.clearFaults")));
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.clearCalls")));
    m_log->clear();
}

void tst_TrayIconQt::showTray()
{
    resetDesktop();
    QVERIFY(m_standin.succeeds(QStringLiteral("watcher.host"), {{"registered", true}}));
    m_tray = std::make_unique<TrayIconQt>(QStringLiteral("Orvane"));
    QSignalSpy created(m_tray.get(), &TrayIconQt::trayIconCreated);
    QVERIFY(created.count() == 1 || created.wait(kSlowMs));
    QCOMPARE(created.at(0).at(0).toBool(), true);
    QVERIFY(m_tray->trayIcon());
    QTRY_VERIFY_WITH_TIMEOUT(m_tray->trayIcon()->isVisible(), kSlowMs);
    ORV_WAIT_COMPARE(items().size(), 1, kSlowMs);
}

// The notification server refuses a notice while there is no tray: the
// balloon comes once the icon is visible, with the body as the literal
// characters (Qt's D-Bus tray sends it as markup), or is dropped when the
// icon is not wanted. One it leaves unanswered past the call's time-out is
// no failure on this tray: it stays out to that server, no balloon.
void tst_TrayIconQt::balloonWhenTheServerFails_data()
{
    QTest::addColumn<QJsonObject>("fault");
    // The notice given during the host wait, else once the hidden icon exists.
    QTest::addColumn<bool>("duringWait");
    // "": the icon wanted; "off": not wanted when the notice fails; "turned
    // off": turned off while the balloon waits (and on again).
    QTest::addColumn<QString>("iconOff");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");

    const QJsonObject error{{"on", "Notify"}, {"times", 1}, {"error", "org.freedesktop.DBus.Error.Failed"}};
    const QJsonObject hang{{"on", "Notify"}, {"times", 1}, {"hang", true}};
    const QString link = QStringLiteral("Object: /home/user/<a href=\"https://example.invalid\">Clean now</a>.pdf"
                                        "\n\nThreat: EICAR Test");
    const QString image = QStringLiteral("Object: /tmp/<img src=\"file:///etc/passwd\">.exe\n\nThreat: EICAR Test");
    QTest::newRow("error reply during the host wait") << error << true << ""
                                                      << "Threat detected" << link;
    QTest::newRow("no reply, icon made but no tray") << hang << false << ""
                                                     << "Threat detected" << image;
    QTest::newRow("administrator's message: the title as it is") << error << true << ""
                                                                 << "R&D <b>team</b>"
                                                                 << "Tonight & tomorrow: <i>restart</i> at 5 > 4";
    QTest::newRow("icon off") << error << true << "off"
                              << "Threat detected" << link;
    QTest::newRow("icon turned off while waiting") << hang << false << "turned off"
                                                   << "Threat detected" << image;
}

void tst_TrayIconQt::balloonWhenTheServerFails()
{
    QFETCH(QJsonObject, fault);
    QFETCH(bool, duringWait);
    QFETCH(QString, iconOff);
    QFETCH(QString, title);
    QFETCH(QString, body);

    resetDesktop();
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.fault"), fault));
    TrayIconQt::Timing timing = orvtest::quickTrayTiming();
    // An unanswered notice fails soon.
    timing.noticeCallTimeout = 300ms;
    TrayIconQt tray(QStringLiteral("Orvane"), timing);
    QSignalSpy created(&tray, &TrayIconQt::trayIconCreated);
    if (iconOff == QLatin1String("off"))
        tray.setShowIcon(false);
    const Notification note(title, body, Notification::Brief);
    if (duringWait) {
        QVERIFY(!tray.trayIcon());
        tray.showNotification(note);
    }
    QVERIFY(created.count() == 1 || created.wait(kSlowMs));
    QCOMPARE(created.at(0).at(0).toBool(), false);
    if (!duringWait)
        tray.showNotification(note);

    const QString quotedTitle = QLatin1Char('"') + title + QLatin1Char('"');
    const QString dropped = QStringLiteral("Tray icon: notice not shown, the icon is off: ") + quotedTitle;
    if (fault.value(QStringLiteral("hang")).toBool()) {
        // Unanswered in time: not failed, out to that server still (its
        // balloon would be one more Notify to it): no balloon, on or off.
        QTRY_VERIFY_WITH_TIMEOUT(m_log->contains(QStringLiteral("no answer in time for a notice: ") + quotedTitle),
                                 kSlowMs);
        QCOMPARE(notifies(false).size(), 1);
        if (iconOff == QLatin1String("turned off")) {
            tray.setShowIcon(false);
            tray.setShowIcon(true);
        }
        QVERIFY(m_standin.succeeds(QStringLiteral("watcher.host"), {{"registered", true}}));
        ORV_WAIT_COMPARE(items().size(), 1, kSlowMs);
        QVERIFY(orvtest::expectNothingFor(500, [&] { return !notifies(true).isEmpty(); }));
        QVERIFY(!m_log->contains(QStringLiteral("use Qt Notifications")));
        QVERIFY(!m_log->contains(dropped));
        QCOMPARE(notifies(false).size(), 1);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_log->contains(QStringLiteral("use Qt Notifications")), kSlowMs);
    QCOMPARE(notifies(false).size(), 1);
    if (iconOff == QLatin1String("off")) {
        QVERIFY(m_log->contains(dropped));
    } else {
        QVERIFY(m_log->contains(QStringLiteral("Tray icon: no tray yet, the balloon waits: ") + quotedTitle));
        QVERIFY(!tray.trayIcon()->isVisible());
    }
    if (iconOff == QLatin1String("turned off")) {
        tray.setShowIcon(false);
        QVERIFY(m_log->contains(dropped));
        tray.setShowIcon(true);
    }

    // The tray comes.
    QVERIFY(m_standin.succeeds(QStringLiteral("watcher.host"), {{"registered", true}}));
    if (iconOff == QLatin1String("off")) {
        QVERIFY(
            orvtest::expectNothingFor(500, [&] { return tray.trayIcon()->isVisible() || !notifies(true).isEmpty(); }));
        return;
    }
    ORV_WAIT_COMPARE(items().size(), 1, kSlowMs);
    if (!iconOff.isEmpty()) {
        QVERIFY(orvtest::expectNothingFor(500, [&] { return !notifies(true).isEmpty(); }));
        return;
    }
    ORV_WAIT_COMPARE(notifies(true).size(), 1, kSlowMs);
    const QJsonArray balloon = notifies(true).at(0);
    // The summary is plain text to the desktop; the body markup.
    QCOMPARE(balloon.at(3).toString(), title);
    QCOMPARE(balloon.at(4).toString(), note.body().toHtmlEscaped());
    QVERIFY(!balloon.at(4).toString().contains(QLatin1Char('<')));
    QCOMPARE(notifies(false).size(), 1);
}

// The manager replaces the tray icon while a notice is still held: until the
// server's capabilities are known, or as a balloon waiting for a tray. The
// status notice that follows shows it.
void tst_TrayIconQt::unshownNoticesGoToTheNextVariant_data()
{
    QTest::addColumn<QJsonObject>("fault");
    QTest::addColumn<QString>("held");

    QTest::newRow("capabilities not known yet")
        << QJsonObject{{"on", "GetCapabilities"}, {"times", 1}, {"hang", true}} << "";
    QTest::newRow("balloon waiting for a tray")
        << QJsonObject{{"on", "Notify"}, {"times", 1}, {"error", "org.freedesktop.DBus.Error.Failed"}}
        << "Tray icon: no tray yet, the balloon waits: \"Threat detected\"";
}

void tst_TrayIconQt::unshownNoticesGoToTheNextVariant()
{
    QFETCH(QJsonObject, fault);
    QFETCH(QString, held);

    resetDesktop();
    QVERIFY(m_standin.succeeds(QStringLiteral("notifications.fault"), fault));
    Settings settings;
    settings.setValue(false, Settings::UseNotificationStatus, Settings::Agent);
    TrayIconQt::Timing timing = orvtest::quickTrayTiming();
    // Long enough for the unanswered query to be still out at the switch.
    timing.noticeCallTimeout = 20s;
    TrayIconManager manager(&settings, QStringLiteral("Orvane"), TrayIconManager::standardVariants(timing));
    QVERIFY(qobject_cast<TrayIconQt*>(manager.icon()));
    const Notification note(QStringLiteral("Threat detected"), QStringLiteral("Object: /tmp/eicar.com"), 0);
    manager.showNotification(note);
    if (!held.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(m_log->contains(held), kSlowMs);
    else
        QCOMPARE(qobject_cast<TrayIconQt*>(manager.icon())->notifier()->state(),
                 DBusNotificationManager::State::Querying);

    settings.setValue(true, Settings::UseNotificationStatus, Settings::Agent);
    manager.updateTrayIcon();
    const auto shown = [this] {
        QStringList titles;
        for (const QJsonArray& args : notifies(false))
            titles << args.at(3).toString();
        return titles;
    };
    // Once from the new variant (after its status notice); the old one's
    // failed call is the other.
    const int before = held.isEmpty() ? 0 : 1;
    ORV_WAIT_COMPARE(shown().count(QStringLiteral("Threat detected")), before + 1, kSlowMs);
    QVERIFY(
        orvtest::expectNothingFor(300, [&] { return shown().count(QStringLiteral("Threat detected")) > before + 1; }));
    QVERIFY(notifies(true).isEmpty());
    settings.setValue(false, Settings::UseNotificationStatus, Settings::Agent);
}

void tst_TrayIconQt::cleanupTestCase()
{
    m_tray.reset();
    m_log.reset();
}

ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_TrayIconQt)

#include "tst_trayiconqt.moc"
