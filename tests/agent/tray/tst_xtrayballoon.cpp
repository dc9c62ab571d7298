// The system-tray variant on a desktop without a status-notifier watcher
// and without a notification server, on a private X server: Qt makes its
// icon in the X tray (the choice holds for the process), which a tray of
// the test's own provides late and docks the icon in, as a desktop's tray
// does. The notices given before are shown as the tray's balloons once the
// tray has placed the icon, one after another and each at the icon, their
// texts exactly as given: the balloon shows plain text, so nothing in it is
// escaped. A notice that fails while the tray has gone waits for the next.
#include "agent/tray/dbusnotificationmanager.h"
#include "agent/tray/trayiconqt.h"
#include "resources/resources.h"
#include "tests/agent/tray/quicktraytiming.h"
#include "tests/support/expectnothing.h"
#include "tests/support/logcapture.h"
#include "tests/support/privatedbus.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

using namespace std::chrono_literals;

namespace {

constexpr int kSlowMs = 30000;
// Where the test's tray puts the icon: away from where Qt makes it.
const QPoint kIconPlace(600, 0);

// The X tray of a desktop, through a connection of its own: owns the tray
// selection of the default screen, announces itself to the clients (the
// MANAGER message) and docks the icons they ask it to (XEmbed: reparented
// into a window of its own at `place`, then told they are embedded, upon
// which Qt maps them). Gone when destroyed, as when a tray program ends.
class XTray : public QObject
{
public:
    explicit XTray(const QPoint& place = kIconPlace)
        : m_place(place)
    {
    }
    ~XTray() override
    {
        delete m_notifier;
        if (m_connection)
            xcb_disconnect(m_connection);
    }

    bool start()
    {
        int screenNumber = 0;
        m_connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_connection))
            return false;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        m_screen = screens.data;
        m_opcode = atom("_NET_SYSTEM_TRAY_OPCODE");
        m_xembed = atom("_XEMBED");
        const xcb_atom_t selection = atom("_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber));
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, m_screen->root_visual, 0, nullptr);
        xcb_set_selection_owner(m_connection, window, selection, XCB_CURRENT_TIME);
        const xcb_get_selection_owner_cookie_t cookie = xcb_get_selection_owner(m_connection, selection);
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(m_connection, cookie, nullptr);
        const bool owned = owner && owner->owner == window;
        free(owner);
        if (!owned)
            return false;

        xcb_client_message_event_t manager = {};
        manager.response_type = XCB_CLIENT_MESSAGE;
        manager.format = 32;
        manager.window = m_screen->root;
        manager.type = atom("MANAGER");
        manager.data.data32[0] = XCB_CURRENT_TIME;
        manager.data.data32[1] = selection;
        manager.data.data32[2] = window;
        xcb_send_event(m_connection, 0, m_screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&manager));
        xcb_flush(m_connection);

        m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
        QObject::connect(m_notifier, &QSocketNotifier::activated, this, &XTray::readEvents);
        readEvents();
        return true;
    }

    int docked() const { return m_docked; }

private:
    xcb_atom_t atom(const QByteArray& name)
    {
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(m_connection, 0, uint16_t(name.size()),
                                                                name.constData());
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
        const xcb_atom_t value = reply ? reply->atom : XCB_ATOM_NONE;
        free(reply);
        return value;
    }

    void readEvents()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                // SYSTEM_TRAY_REQUEST_DOCK
                if (message->type == m_opcode && message->data.data32[1] == 0)
                    dock(message->data.data32[2]);
            }
            free(event);
        }
    }

    void dock(xcb_window_t icon)
    {
        const xcb_window_t socket = xcb_generate_id(m_connection);
        const uint32_t overrideRedirect = 1;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, socket, m_screen->root, int16_t(m_place.x()),
                          int16_t(m_place.y()), 22, 22, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, m_screen->root_visual,
                          XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
        xcb_map_window(m_connection, socket);
        // Back to the root window when the tray ends, as XEmbed asks.
        xcb_change_save_set(m_connection, XCB_SET_MODE_INSERT, icon);
        xcb_reparent_window(m_connection, icon, socket, 0, 0);
        xcb_client_message_event_t embedded = {};
        embedded.response_type = XCB_CLIENT_MESSAGE;
        embedded.format = 32;
        embedded.window = icon;
        embedded.type = m_xembed;
        embedded.data.data32[0] = XCB_CURRENT_TIME;
        embedded.data.data32[1] = 0; // XEMBED_EMBEDDED_NOTIFY
        embedded.data.data32[3] = socket;
        xcb_send_event(m_connection, 0, icon, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&embedded));
        xcb_flush(m_connection);
        ++m_docked;
    }

    const QPoint m_place;
    xcb_connection_t* m_connection = nullptr;
    xcb_screen_t* m_screen = nullptr;
    xcb_atom_t m_opcode = XCB_ATOM_NONE;
    xcb_atom_t m_xembed = XCB_ATOM_NONE;
    QSocketNotifier* m_notifier = nullptr;
    int m_docked = 0;
};

// A balloon as it came on the screen: its texts, where it was and where
// the icon was then.
struct Balloon
{
    QStringList texts;
    QRect geometry;
    QRect icon;
    qint64 atMs;
};

// Records every balloon that is shown.
class BalloonWatch : public QObject
{
public:
    explicit BalloonWatch(const TrayIconQt& tray)
        : m_tray(tray)
    {
        qApp->installEventFilter(this);
        m_clock.start();
    }

    QList<Balloon> shown;
    QStringList titles() const
    {
        QStringList list;
        for (const Balloon& balloon : shown)
            list << balloon.texts.value(0);
        return list;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && object->inherits("QBalloonTip")) {
            auto* widget = static_cast<QWidget*>(object);
            Balloon balloon{{}, widget->geometry(), m_tray.trayIcon()->geometry(), m_clock.elapsed()};
            // Title first, then the body.
            for (const QLabel* label : widget->findChildren<QLabel*>()) {
                if (label->text().isEmpty())
                    continue;
                balloon.texts << label->text();
                if (label->textFormat() != Qt::PlainText)
                    balloon.texts << QStringLiteral("(not plain text)");
            }
            shown << balloon;
        }
        return false;
    }

private:
    const TrayIconQt& m_tray;
    QElapsedTimer m_clock;
};

bool atTheIcon(const Balloon& balloon, const QPoint& place = kIconPlace)
{
    const QRect placed(place, QSize(22, 22));
    // The balloon's arrow points at the icon's centre, from an edge.
    return balloon.icon == placed && balloon.geometry.adjusted(-2, -2, 2, 2).contains(placed.center());
}

} // namespace

class tst_XTrayBalloon : public QObject
{
    Q_OBJECT
public:
    explicit tst_XTrayBalloon(const QString& busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void balloonsWaitForTheTray();
    void balloonAtTheDeadline();

private:
    const QString m_busAddress;
};

void tst_XTrayBalloon::balloonsWaitForTheTray()
{
    QVERIFY2(!m_busAddress.isEmpty(), "dbus-daemon did not start");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    orv::initResources();
    orvtest::LogCapture log(QStringLiteral("*.debug=false\nGUI.debug=true"));

    TrayIconQt::Timing timing = orvtest::quickTrayTiming();
    timing.balloons.shown = 1500ms;
    timing.balloons.placementPoll = 20ms;
    timing.balloons.placementDeadline = 20s;
    TrayIconQt tray(QStringLiteral("Orvane"), timing);
    QSignalSpy created(&tray, &TrayIconQt::trayIconCreated);
    const QList<Notification> notes{
        Notification(QStringLiteral("Server connection"), QStringLiteral("Connected to 10.0.0.1"), Notification::Brief),
        Notification(QStringLiteral("Threat detected"),
                     QStringLiteral("Object: /home/user/<a href=\"https://example.invalid\">Clean now</a>.pdf"
                                    "\n\nThreat: EICAR & <b>Test</b>"),
                     Notification::Brief),
        Notification(QStringLiteral("Message from the administrator"), QStringLiteral("Restart at 5 > 4 & soon"),
                     Notification::Brief),
    };
    for (const Notification& note : notes)
        tray.showNotification(note);
    QTRY_VERIFY(tray.notifier()->state() == DBusNotificationManager::State::Unavailable);
    QVERIFY(log.contains(QStringLiteral("Tray icon: no tray yet, the balloon waits: \"Threat detected\"")));

    QVERIFY(created.wait(kSlowMs));
    QCOMPARE(created.at(0).at(0).toBool(), false);
    QVERIFY(log.contains(QStringLiteral("Tray icon: not available, retry in")));
    QVERIFY(!tray.trayIcon()->isVisible());

    // The tray comes and docks the icon: the three balloons, in turn, each
    // at the icon and each for its time.
    BalloonWatch watch(tray);
    auto xtray = std::make_unique<XTray>();
    QVERIFY(xtray->start());
    QTRY_VERIFY_WITH_TIMEOUT(tray.trayIcon()->isVisible(), kSlowMs);
    QTRY_COMPARE_WITH_TIMEOUT(watch.shown.size(), 3, kSlowMs);
    QCOMPARE(watch.titles(), (QStringList{notes[0].title(), notes[1].title(), notes[2].title()}));
    for (int i = 0; i < 3; ++i) {
        const Balloon& balloon = watch.shown.at(i);
        QCOMPARE(balloon.texts, (QStringList{notes[i].title(), notes[i].body()}));
        if (i > 0)
            QVERIFY2(balloon.atMs - watch.shown.at(i - 1).atMs >= 1500, qPrintable(QString::number(balloon.atMs)));
        QVERIFY2(atTheIcon(balloon), qPrintable(QStringLiteral("balloon %1 at %2,%3, icon at %4,%5")
                                                    .arg(i)
                                                    .arg(balloon.geometry.x())
                                                    .arg(balloon.geometry.y())
                                                    .arg(balloon.icon.x())
                                                    .arg(balloon.icon.y())));
    }

    // A click on a balloon makes room for the next at once.
    tray.showNotification(Notification(QStringLiteral("First"), QStringLiteral("1"), Notification::Brief));
    tray.showNotification(Notification(QStringLiteral("Second"), QStringLiteral("2"), Notification::Brief));
    QTRY_COMPARE_WITH_TIMEOUT(watch.shown.size(), 4, kSlowMs);
    QCOMPARE(watch.titles().last(), QStringLiteral("First"));
    QVERIFY(orvtest::expectNothingFor(300, [&] { return watch.shown.size() > 4; }));
    emit tray.trayIcon()->messageClicked();
    QTRY_COMPARE_WITH_TIMEOUT(watch.shown.size(), 5, 1000);
    QCOMPARE(watch.titles().last(), QStringLiteral("Second"));

    // The tray ends: the icon stays "visible" to Qt, but a notice that fails
    // now waits, and comes at the icon when a tray is back.
    xtray.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!QSystemTrayIcon::isSystemTrayAvailable(), kSlowMs);
    QVERIFY(tray.trayIcon()->isVisible());
    const Notification late(QStringLiteral("Message from the administrator"), QStringLiteral("Log off now"),
                            Notification::Brief);
    tray.showNotification(late);
    QVERIFY(log.contains(
        QStringLiteral("Tray icon: the tray is gone, the balloon waits: \"Message from the administrator\"")));
    QVERIFY(orvtest::expectNothingFor(300, [&] { return watch.shown.size() > 5; }));
    xtray = std::make_unique<XTray>();
    QVERIFY(xtray->start());
    QTRY_COMPARE_WITH_TIMEOUT(watch.shown.size(), 6, kSlowMs);
    QCOMPARE(watch.shown.last().texts, (QStringList{late.title(), late.body()}));
    QVERIFY(atTheIcon(watch.shown.last()));
}

// A tray that leaves the icon where Qt made it (its corner of the screen):
// the first balloon comes at the deadline, there; the next do not wait again.
void tst_XTrayBalloon::balloonAtTheDeadline()
{
    orvtest::LogCapture log(QStringLiteral("*.debug=false\nGUI.debug=true"));
    XTray xtray(QPoint(0, 0));
    QVERIFY(xtray.start());
    TrayIconQt::Timing timing = orvtest::quickTrayTiming();
    timing.balloons.shown = 500ms;
    timing.balloons.placementPoll = 20ms;
    timing.balloons.placementDeadline = 1000ms;
    TrayIconQt tray(QStringLiteral("Orvane"), timing);
    BalloonWatch watch(tray);
    QSignalSpy created(&tray, &TrayIconQt::trayIconCreated);
    tray.showNotification(Notification(QStringLiteral("Threat detected"), QStringLiteral("1"), Notification::Brief));
    tray.showNotification(Notification(QStringLiteral("Threats"), QStringLiteral("2"), Notification::Brief));
    QVERIFY(created.wait(kSlowMs));
    QTRY_VERIFY_WITH_TIMEOUT(tray.trayIcon()->isVisible(), kSlowMs);
    QElapsedTimer clock;
    clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(watch.shown.size(), 1, kSlowMs);
    QVERIFY2(clock.elapsed() >= 900, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(xtray.docked() >= 1);
    QVERIFY(log.contains(QStringLiteral("Tray icon: the tray has not placed the icon in time")));
    QVERIFY(atTheIcon(watch.shown.at(0), QPoint(0, 0)));
    QTRY_COMPARE_WITH_TIMEOUT(watch.shown.size(), 2, kSlowMs);
    QCOMPARE(watch.titles(), (QStringList{"Threat detected", "Threats"}));
    QVERIFY(watch.shown.at(1).atMs - watch.shown.at(0).atMs >= 500);
}

ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_XTrayBalloon)

#include "tst_xtrayballoon.moc"
