// The system-tray variant on a desktop without a status-notifier watcher
// and without a notification server, on a private X server: Qt makes its
// icon in the X tray (the choice holds for the process), which a tray of
// the test's own provides late. The notice given before is shown as the
// tray's balloon once the icon is there, its texts exactly as given: the
// balloon shows plain text, so nothing in it is escaped.
#include "agent/tray/dbusnotificationmanager.h"
#include "agent/tray/trayiconqt.h"
#include "resources/resources.h"
#include "tests/agent/tray/quicktraytiming.h"
#include "tests/support/logcapture.h"
#include "tests/support/privatedbus.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include <xcb/xcb.h>

#include <memory>

namespace {

constexpr int kSlowMs = 30000;

// The X tray of a desktop: owns the tray selection of the default screen
// through a connection of its own, and docks nothing. It does not announce
// itself (the MANAGER message): Qt answers that by docking its icon again,
// hiding a balloon shown in between, and the test could not tell which came
// first.
class XTray
{
public:
    ~XTray()
    {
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
        const xcb_window_t root = screens.data->root;
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screens.data->root_visual, 0, nullptr);
        const xcb_atom_t selection = atom("_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber));
        xcb_set_selection_owner(m_connection, window, selection, XCB_CURRENT_TIME);

        const xcb_get_selection_owner_cookie_t cookie = xcb_get_selection_owner(m_connection, selection);
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(m_connection, cookie, nullptr);
        const bool owned = owner && owner->owner == window;
        free(owner);
        return owned;
    }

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

    xcb_connection_t* m_connection = nullptr;
};

// The texts of the balloon on the screen; empty when there is none.
QStringList balloonTexts()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->inherits("QBalloonTip") || !widget->isVisible())
            continue;
        QStringList texts;
        for (const QLabel* label : widget->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            texts << label->text();
            if (label->textFormat() != Qt::PlainText)
                texts << QStringLiteral("(not plain text)");
        }
        return texts;
    }
    return {};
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
    void balloonWaitsForTheTray();

private:
    const QString m_busAddress;
};

void tst_XTrayBalloon::balloonWaitsForTheTray()
{
    QVERIFY2(!m_busAddress.isEmpty(), "dbus-daemon did not start");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    orv::initResources();
    orvtest::LogCapture log(QStringLiteral("*.debug=false\nGUI.debug=true"));

    TrayIconQt tray(QStringLiteral("Orvane"), orvtest::quickTrayTiming());
    QSignalSpy created(&tray, &TrayIconQt::trayIconCreated);
    const QString body = QStringLiteral("Object: /home/user/<a href=\"https://example.invalid\">Clean now</a>.pdf"
                                        "\n\nThreat: EICAR & <b>Test</b>");
    const Notification note(QStringLiteral("Threat detected"), body, Notification::Brief);
    tray.showNotification(note);
    QTRY_VERIFY(tray.notifier()->state() == DBusNotificationManager::State::Unavailable);
    QVERIFY(log.contains(QStringLiteral("Tray icon: no tray yet, the balloon waits: \"Threat detected\"")));

    QVERIFY(created.wait(kSlowMs));
    QCOMPARE(created.at(0).at(0).toBool(), false);
    QVERIFY(log.contains(QStringLiteral("Tray icon: not available, retry in")));
    QVERIFY(!tray.trayIcon()->isVisible());
    QVERIFY(balloonTexts().isEmpty());

    XTray xtray;
    QVERIFY(xtray.start());
    QTRY_VERIFY_WITH_TIMEOUT(tray.trayIcon()->isVisible(), kSlowMs);
    QTRY_VERIFY_WITH_TIMEOUT(!balloonTexts().isEmpty(), kSlowMs);
    QStringList texts = balloonTexts();
    texts.sort();
    QCOMPARE(texts, (QStringList{note.body(), note.title()}));
}

ORV_TEST_MAIN_ON_PRIVATE_BUS(tst_XTrayBalloon)

#include "tst_xtrayballoon.moc"
