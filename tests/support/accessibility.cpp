/*
 * Reads and drives the accessible objects of other programs through blocking and pending D-Bus
 * calls. connect() has to succeed first: it obtains the bus address and opens a named connection,
 * which the later methods look up again through m_connectionName. From there a caller turns a
 * process id or a program name into a bus name, takes a snapshot() of that service, picks a node
 * with the free find functions and hands it to an action method, which uses only the node's
 * service and path. Focus is a separate route: followFocus() installs a watcher, and focused()
 * then queries whatever object it recorded last.
 */
#include "tests/support/accessibility.h"

#include "tests/support/subprocess.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDBusVariant>
#include <QList>
#include <QObject>
#include <QPair>

#include <functional>

namespace orvtest {

namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kDeviceEvents = QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");
const QString kDeviceEventsInterface = QStringLiteral("org.a11y.atspi.DeviceEventController");
// The accessibility bus starts on demand (a launcher and a second daemon).
const int kStartTimeoutMs = orvtest::scaledMs(25000);
// A sanitizer build of the program under load answers slowly, but answers.
const int kCallTimeoutMs = orvtest::scaledMs(10000);
// Bits of an AT-SPI state set.
constexpr int kStateChecked = 4;
constexpr int kStateEnabled = 8;
constexpr int kStateVisible = 30;

// Failure does not throw: an error or a time-out comes back as a message whose type is not
// ReplyMessage. That is why callers test the type before they read the arguments.
QDBusMessage call(const QDBusConnection& bus, const QString& service, const QString& path, const QString& interface,
                  const QString& method, const QVariantList& args = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(args);
    return bus.call(message, QDBus::Block, kCallTimeoutMs);
}

// (bus name, object path) pairs of an "a(so)" reply.
QList<QPair<QString, QString>> objectRefs(const QDBusMessage& reply)
{
    // A failed call and an empty array both give an empty list, so callers can loop over the
    // result without a check of their own.
    QList<QPair<QString, QString>> refs;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return refs;
    // The const matters: on a non-const QDBusArgument, beginStructure() and endArray() select the
    // overloads that write instead of read.
    const QDBusArgument array = reply.arguments().at(0).value<QDBusArgument>();
    array.beginArray();
    while (!array.atEnd()) {
        QString service;
        QDBusObjectPath path;
        array.beginStructure();
        array >> service >> path;
        array.endStructure();
        refs.append({service, path.path()});
    }
    array.endArray();
    return refs;
}

// Joins the 32-bit words of a state set into one number, low word first, so that a state's number
// is its bit position. The words {0x40000100, 0} set bits 8 and 30, which read as enabled and
// visible. A failed call gives 0, so each state then counts as off.
quint64 stateBits(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return 0;
    QList<uint> words;
    const QVariant value = reply.arguments().at(0);
    // The array can still be marshalled inside a QDBusArgument or already be a list; both forms
    // are accepted.
    if (value.canConvert<QDBusArgument>())
        value.value<QDBusArgument>() >> words;
    else
        words = value.value<QList<uint>>();
    quint64 bits = 0;
    // The limit of two words keeps the shift at 0 or 32; a third word would shift a 64-bit value
    // by 64, which is undefined. The cast must come before the shift for the same reason, since a
    // uint cannot be shifted by 32.
    for (int i = 0; i < words.size() && i < 2; ++i)
        bits |= quint64(words.at(i)) << (32 * i);
    return bits;
}

// Serves two reply shapes: a property read with Get wraps its value in a D-Bus variant, while
// methods such as GetRoleName return the string directly. An error gives an empty string, which
// looks the same as an empty value.
QString firstString(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    const QVariant value = reply.arguments().at(0);
    return value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant().toString() : value.toString();
}

} // namespace

// Keeps the object of the last focus event (a state change "focused" to 1).
class AccessibilityFocusWatcher : public QObject
{
    Q_OBJECT
public:
    // Both strings are written together from one message; an empty service means that no focus
    // event has arrived yet.
    QString service;
    QString path;

public slots:
    // Taking the whole message is what gives access to the sender and the object path, which are
    // not among the signal's arguments. The event an object sends on losing focus carries 0 and is
    // ignored, so the last holder stays recorded. Delivery goes through the event loop, so a test
    // must let it run before it asks for focused().
    void stateChanged(const QDBusMessage& message)
    {
        const QVariantList args = message.arguments();
        if (args.size() >= 2 && args.at(0).toString() == QLatin1String("focused") && args.at(1).toInt() == 1) {
            service = message.service();
            path = message.path();
        }
    }
};

AccessibilityBus::AccessibilityBus() = default;

AccessibilityBus::~AccessibilityBus()
{
    // The name is empty until connect() has received an address, so an instance that never got
    // that far closes nothing.
    if (!m_connectionName.isEmpty())
        QDBusConnection::disconnectFromBus(m_connectionName);
}

bool AccessibilityBus::connect(QString* error, const QString& sessionAddress)
{
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                      QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    // A session bus given by address gets a connection name of its own, which leaves the process's
    // default session connection untouched. It serves for this one question and is closed right
    // after it.
    const QString sessionName = QStringLiteral("orvtest-accessibility-session");
    // Uses the longer start time-out, because this call may have to wait until the accessibility
    // bus has been launched.
    const QDBusMessage reply =
        (sessionAddress.isEmpty() ? QDBusConnection::sessionBus()
                                  : QDBusConnection::connectToBus(sessionAddress, sessionName))
            .call(ask, QDBus::Block, kStartTimeoutMs);
    if (!sessionAddress.isEmpty())
        QDBusConnection::disconnectFromBus(sessionName);
    const QString address = firstString(reply);
    // An empty address covers both a failed call and a reply without a usable string; only in the
    // first case does errorMessage() add a reason.
    if (address.isEmpty()) {
        if (error)
            *error = QStringLiteral("no accessibility bus: %1").arg(reply.errorMessage());
        return false;
    }
    // Stored before the connection is tried, so the destructor also removes the entry of an
    // attempt that failed.
    m_connectionName = QStringLiteral("orvtest-accessibility");
    const QDBusConnection bus = QDBusConnection::connectToBus(address, m_connectionName);
    if (!bus.isConnected()) {
        if (error)
            *error = QStringLiteral("cannot connect to the accessibility bus %1: %2")
                         .arg(address, bus.lastError().message());
        return false;
    }
    return true;
}

// The children of the registry's root stand for the registered programs. Their entries hold bus
// names, not process ids, so the bus daemon is asked who owns each name.
QString AccessibilityBus::application(qint64 pid) const
{
    const QDBusConnection bus(m_connectionName);
    const QDBusMessage reply = call(bus, kRegistry, kRootPath, kAccessible, QStringLiteral("GetChildren"));
    for (const auto& ref : objectRefs(reply)) {
        const QDBusReply<uint> owner = bus.interface()->servicePid(ref.first);
        // A program that left the bus after the list was read gives an invalid reply and is passed
        // over.
        if (owner.isValid() && qint64(owner.value()) == pid)
            return ref.first;
    }
    return {};
}

QString AccessibilityBus::applicationNamed(const QString& name) const
{
    const QDBusConnection bus(m_connectionName);
    const QDBusMessage reply = call(bus, kRegistry, kRootPath, kAccessible, QStringLiteral("GetChildren"));
    for (const auto& ref : objectRefs(reply)) {
        // Each candidate costs one blocking call. One that fails to answer yields an empty string
        // and so does not match a non-empty name.
        const QString own = firstString(call(bus, ref.first, ref.second, kProperties, QStringLiteral("Get"),
                                             {kAccessible, QStringLiteral("Name")}));
        if (own == name)
            return ref.first;
    }
    return {};
}

// Works in two passes. The first walks the tree breadth first into a flat list, sending all
// questions of a level before waiting for an answer; the second copies the visible objects out
// depth first and renumbers their parents. An empty service, as application() returns for an
// unregistered program, gives an empty tree.
AccessibleTree AccessibilityBus::snapshot(const QString& service) const
{
    if (service.isEmpty())
        return {};
    const QDBusConnection bus(m_connectionName);
    // Level by level, the questions about every object of a level in flight
    // together: a window of a few hundred objects costs a few round trips per
    // level instead of five per object.
    struct Object
    {
        AccessibleNode node;
        // Starts as true because the root is never asked for its state and would otherwise be
        // dropped together with the whole tree.
        bool visible = true;
        // Indices into `objects`, which stay valid when that list grows and reallocates, as
        // pointers would not.
        QList<int> children;
        // QDBusPendingCall has no public default constructor, so an error call fills the place
        // until the real one is sent. For the root, state and role keep this placeholder and are
        // not read.
        QDBusPendingCall state{QDBusPendingCall::fromError(QDBusError())};
        QDBusPendingCall role{QDBusPendingCall::fromError(QDBusError())};
        QDBusPendingCall name{QDBusPendingCall::fromError(QDBusError())};
        QDBusPendingCall description{QDBusPendingCall::fromError(QDBusError())};
        QDBusPendingCall childList{QDBusPendingCall::fromError(QDBusError())};
    };
    // Sends the question and returns at once; the wait happens later, in `answer`.
    const auto ask = [&](const AccessibleNode& node, const QString& interface, const QString& method,
                         const QVariantList& args = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
        message.setArguments(args);
        return bus.asyncCall(message, kCallTimeoutMs);
    };
    QVector<Object> objects;
    Object root;
    root.node.service = service;
    root.node.path = kRootPath;
    root.node.role = QStringLiteral("application");
    objects.append(root);
    QList<int> level{0};
    while (!level.isEmpty()) {
        for (int index : qAsConst(level)) {
            // A reference is fine here because this loop adds nothing to `objects`. The loop below
            // does, and therefore indexes afresh each time.
            Object& object = objects[index];
            // Only the root has a negative parent. Its role is already set, and its state is not
            // needed.
            if (object.node.parent >= 0) {
                object.state = ask(object.node, kAccessible, QStringLiteral("GetState"));
                object.role = ask(object.node, kAccessible, QStringLiteral("GetRoleName"));
            }
            object.name = ask(object.node, kProperties, QStringLiteral("Get"), {kAccessible, QStringLiteral("Name")});
            object.description =
                ask(object.node, kProperties, QStringLiteral("Get"), {kAccessible, QStringLiteral("Description")});
            object.childList = ask(object.node, kAccessible, QStringLiteral("GetChildren"));
        }
        QList<int> next;
        for (int index : qAsConst(level)) {
            const auto answer = [](QDBusPendingCall& call) {
                // Blocks until this one reply is in. The others of the level are under way
                // meanwhile, so the waits overlap instead of adding up.
                call.waitForFinished();
                return call.reply();
            };
            if (objects[index].node.parent >= 0) {
                const quint64 state = stateBits(answer(objects[index].state));
                // An object that fails to answer, for instance because it was destroyed during the
                // walk, has state 0 and so counts as hidden.
                objects[index].visible = state & (quint64(1) << kStateVisible);
                objects[index].node.enabled = state & (quint64(1) << kStateEnabled);
                objects[index].node.checked = state & (quint64(1) << kStateChecked);
                objects[index].node.role = firstString(answer(objects[index].role));
            }
            objects[index].node.name = firstString(answer(objects[index].name));
            objects[index].node.description = firstString(answer(objects[index].description));
            const QDBusMessage children = answer(objects[index].childList);
            // The children were asked for before the visibility was known; for a hidden object the
            // list is dropped here, so the walk goes no deeper.
            if (!objects[index].visible)
                continue;
            for (const auto& ref : objectRefs(children)) {
                Object child;
                child.node.service = ref.first;
                child.node.path = ref.second;
                // For now this is an index into `objects`; the second pass replaces it with the
                // position in the result.
                child.node.parent = index;
                child.node.depth = objects[index].node.depth + 1;
                // The current size is the index the child is about to get, so both lists must be
                // filled before the append. With five objects stored, the child becomes number 5.
                objects[index].children.append(objects.size());
                next.append(objects.size());
                objects.append(child);
            }
        }
        level = next;
    }

    // Depth first, the hidden objects and what is below them left out.
    AccessibleTree tree;
    // Renumbers while copying. If the walk stored the root as 0, its children A and B as 1 and 2,
    // and A's child as 3, the result is root 0, A 1, A's child 2, B 3. It is a std::function
    // because it has to call itself. Depths need no change, since a node is kept only when its
    // ancestors are.
    const std::function<void(int, int)> add = [&](int index, int parent) {
        const Object& object = objects.at(index);
        if (!object.visible)
            return;
        AccessibleNode node = object.node;
        node.parent = parent;
        // Taken before the append, so it is this node's own position, which its children receive
        // as their parent.
        const int position = tree.size();
        tree.append(node);
        for (int child : object.children)
            add(child, position);
    };
    add(0, -1);
    return tree;
}

bool AccessibilityBus::doAction(const AccessibleNode& node, const QString& action) const
{
    const QDBusConnection bus(m_connectionName);
    const QString interface = QStringLiteral("org.a11y.atspi.Action");
    // DoAction takes a number, not a name. Index 0 serves the empty `action` without asking for
    // the list.
    int index = 0;
    if (!action.isEmpty()) {
        const QDBusMessage reply = call(bus, node.service, node.path, interface, QStringLiteral("GetActions"));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return false;
        const QDBusArgument array = reply.arguments().at(0).value<QDBusArgument>();
        QStringList names;
        array.beginArray();
        while (!array.atEnd()) {
            QString name;
            QString description;
            QString keys;
            array.beginStructure();
            array >> name >> description >> keys;
            array.endStructure();
            names << name;
        }
        array.endArray();
        // The position in the GetActions reply is the number DoAction expects: for the names
        // "Press" and "ShowMenu", asking for "ShowMenu" sends 1. An unknown name fails without
        // touching the object.
        index = names.indexOf(action);
        if (index < 0)
            return false;
    }
    const QDBusMessage reply = call(bus, node.service, node.path, interface, QStringLiteral("DoAction"), {index});
    // True needs both a proper reply and the program's own yes in it.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().at(0).toBool();
}

bool AccessibilityBus::click(const AccessibleNode& node) const
{
    const QDBusConnection bus(m_connectionName);
    // Typed as uint because the D-Bus signature of the call follows from the C++ types of the
    // arguments.
    constexpr uint kScreenCoordinates = 0;
    const QDBusMessage extents = call(bus, node.service, node.path, QStringLiteral("org.a11y.atspi.Component"),
                                      QStringLiteral("GetExtents"), {kScreenCoordinates});
    if (extents.type() != QDBusMessage::ReplyMessage || extents.arguments().isEmpty())
        return false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    const QDBusArgument box = extents.arguments().at(0).value<QDBusArgument>();
    box.beginStructure();
    box >> x >> y >> width >> height;
    box.endStructure();
    // An object without an area has no middle to click, so nothing is sent.
    if (width <= 0 || height <= 0)
        return false;
    // A box at 100,40 of size 81 by 20 is clicked at 140,50; the halves are rounded down and so
    // stay inside the box.
    const QDBusMessage reply = call(bus, kRegistry, kDeviceEvents, kDeviceEventsInterface,
                                    QStringLiteral("GenerateMouseEvent"),
                                    {x + width / 2, y + height / 2, QStringLiteral("b1c")});
    // Says only that the registry accepted the request. The program handles the click later, so a
    // test has to wait for its effect.
    return reply.type() == QDBusMessage::ReplyMessage;
}

// Takes no node: the key goes wherever the focus is, so the caller must have put it there first.
// As with click(), true means accepted, not yet handled.
bool AccessibilityBus::pressKey(int keysym) const
{
    const QDBusConnection bus(m_connectionName);
    constexpr uint kBySymbol = 3; // press and release the key of a key symbol
    const QDBusMessage reply = call(bus, kRegistry, kDeviceEvents, kDeviceEventsInterface,
                                    QStringLiteral("GenerateKeyboardEvent"), {keysym, QString(), kBySymbol});
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool AccessibilityBus::setText(const AccessibleNode& node, const QString& text) const
{
    const QDBusConnection bus(m_connectionName);
    const QDBusMessage reply = call(bus, node.service, node.path, QStringLiteral("org.a11y.atspi.EditableText"),
                                    QStringLiteral("SetTextContents"), {text});
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().at(0).toBool();
}

bool AccessibilityBus::followFocus(QString* error)
{
    QDBusConnection bus(m_connectionName);
    // Calling this again starts afresh: the previous watcher is destroyed along with its
    // subscription, and the focus it had recorded is forgotten.
    m_focus = std::make_unique<AccessibilityFocusWatcher>();
    // The empty service and path match any sender and any object. Subscribing before the
    // registration below means that no event is missed in between.
    if (!bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                     QStringLiteral("StateChanged"), m_focus.get(), SLOT(stateChanged(QDBusMessage)))) {
        if (error)
            *error = QStringLiteral("cannot watch the focus events: %1").arg(bus.lastError().message());
        return false;
    }
    // The programs send focus events only while someone listens for them:
    // the registry tells them.
    for (const QString& event : {QStringLiteral("Object:StateChanged:focused"), QStringLiteral("Focus:")}) {
        const QDBusMessage reply = call(bus, kRegistry, QStringLiteral("/org/a11y/atspi/registry"), kRegistry,
                                        QStringLiteral("RegisterEvent"), {event, QStringList(), QString()});
        // The first refusal ends the loop; both events must be accepted for success.
        if (reply.type() != QDBusMessage::ReplyMessage) {
            if (error)
                *error = QStringLiteral("the registry refused %1: %2").arg(event, reply.errorMessage());
            return false;
        }
    }
    return true;
}

// The watcher remembers only where the object is; the rest is asked for now, in blocking calls. If
// the object has gone meanwhile, role and name come back empty while service and path stay set.
// Parent, depth and description keep their defaults, so the node does not belong to a snapshot.
AccessibleNode AccessibilityBus::focused() const
{
    AccessibleNode node;
    if (!m_focus || m_focus->service.isEmpty())
        return node;
    const QDBusConnection bus(m_connectionName);
    node.service = m_focus->service;
    node.path = m_focus->path;
    node.role = firstString(call(bus, node.service, node.path, kAccessible, QStringLiteral("GetRoleName")));
    node.name = firstString(call(bus, node.service, node.path, kProperties, QStringLiteral("Get"),
                                 {kAccessible, QStringLiteral("Name")}));
    const quint64 state = stateBits(call(bus, node.service, node.path, kAccessible, QStringLiteral("GetState")));
    node.enabled = state & (quint64(1) << kStateEnabled);
    node.checked = state & (quint64(1) << kStateChecked);
    return node;
}

// The result points into `tree`, so the tree must be kept in a variable and left unchanged while
// the pointer is used. With `contains`, an empty name matches the first node of the role.
const AccessibleNode* findNode(const AccessibleTree& tree, const QString& role, const QString& name, bool contains)
{
    for (const AccessibleNode& node : tree) {
        if (node.role == role && (contains ? node.name.contains(name) : node.name == name))
            return &node;
    }
    return nullptr;
}

// The pointer has the same lifetime rule as in findNode(). The description must match as a whole,
// and an empty one finds the first node of the role without a description.
const AccessibleNode* findDescribed(const AccessibleTree& tree, const QString& role, const QString& description)
{
    for (const AccessibleNode& node : tree) {
        if (node.role == role && node.description == description)
            return &node;
    }
    return nullptr;
}

QStringList nodeNames(const AccessibleTree& tree, const QString& role)
{
    // Empty and repeated names are kept, so the list's size is the number of nodes with that role.
    QStringList names;
    for (const AccessibleNode& node : tree) {
        if (node.role == role)
            names << node.name;
    }
    return names;
}

QString describeTree(const AccessibleTree& tree)
{
    QString text;
    for (const AccessibleNode& node : tree) {
        // Two spaces per level: a disabled button OK at depth 1 with the tool tip Save prints as "
        // push button: OK [Save] (off)".
        text += QString(node.depth * 2, QLatin1Char(' ')) + node.role + QStringLiteral(": ") + node.name;
        if (!node.description.isEmpty())
            text += QStringLiteral(" [%1]").arg(node.description);
        // The root's state is never read, so its `enabled` is false without meaning anything; the
        // parent test keeps "(off)" from its line.
        if (!node.enabled && node.parent >= 0)
            text += QStringLiteral(" (off)");
        if (node.checked)
            text += QStringLiteral(" (checked)");
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace orvtest

#include "accessibility.moc"
