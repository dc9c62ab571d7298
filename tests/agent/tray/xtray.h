#pragma once

#include "agent/tray/trayiconqt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QSet>
#include <QSocketNotifier>
#include <QSystemTrayIcon>

#include <xcb/xcb.h>

#include <cstdlib>

// The X tray of a desktop for the tray suites, and a record of the tray
// icon's balloons.
namespace orvtest {

// Where the test's tray puts the icon: away from where Qt makes it.
inline const QPoint kIconPlace(600, 0);

// The X tray of a desktop, through a connection of its own: owns the tray
// selection of the default screen, announces itself to the clients (the
// MANAGER message) and docks the icons they ask it to (XEmbed: reparented
// into a window of its own at `place`, then told they are embedded, upon
// which Qt maps them), noting which of them are shown (mapped, not hidden
// or destroyed since). Gone when destroyed, as when a tray program ends.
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

    // On `display` (the test's own, DISPLAY, when empty), with the cookie
    // of the file XAUTHORITY names.
    bool start(const QByteArray& display = {})
    {
        int screenNumber = 0;
        m_connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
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
    // The docked icons shown now.
    int shownIcons()
    {
        readEvents();
        return m_shown.size();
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

    void readEvents()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            switch (event->response_type & 0x7f) {
            case XCB_CLIENT_MESSAGE: {
                const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                // SYSTEM_TRAY_REQUEST_DOCK
                if (message->type == m_opcode && message->data.data32[1] == 0)
                    dock(message->data.data32[2]);
                break;
            }
            // What happens to the icons inside their docks.
            case XCB_MAP_NOTIFY:
                m_shown.insert(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window);
                break;
            case XCB_UNMAP_NOTIFY:
                m_shown.remove(reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window);
                break;
            case XCB_DESTROY_NOTIFY:
                m_shown.remove(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
                break;
            default:
                break;
            }
            free(event);
        }
    }

    void dock(xcb_window_t icon)
    {
        const xcb_window_t socket = xcb_generate_id(m_connection);
        const uint32_t values[] = {1, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, socket, m_screen->root, int16_t(m_place.x()),
                          int16_t(m_place.y()), 22, 22, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, m_screen->root_visual,
                          XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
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
    QSet<xcb_window_t> m_shown;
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
    // The clock of Balloon::atMs.
    qint64 nowMs() const { return m_clock.elapsed(); }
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

inline bool atTheIcon(const Balloon& balloon, const QPoint& place = kIconPlace)
{
    const QRect placed(place, QSize(22, 22));
    // The balloon's arrow points at the icon's centre, from an edge.
    return balloon.icon == placed && balloon.geometry.adjusted(-2, -2, 2, 2).contains(placed.center());
}

} // namespace orvtest
