/*
 * Keeps the list of tray items and hosts that register over D-Bus, and drops them when their bus
 * name goes. answer() passes the two register methods to registerItem() and registerHost(); both
 * have watchService() follow the name before they keep an entry, and onServiceUnregistered() takes
 * the entries out again. Each item gets a StatusNotifierItemReader, which reads it as a host
 * would. A host of its own, without a bus name, comes and goes through setOwnHost(), by timer or
 * control command.
 */
#include "standin/desktop/statusnotifierwatcherstandin.h"

#include "standin/controlregistry.h"
#include "standin/desktop/statusnotifieritemreader.h"
#include "standin/standinlog.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QTimer>

#include <algorithm>

namespace orv {

namespace {

// Has to agree with the code below: answer() accepts just these methods with one string, and
// properties() returns values of just these types.
const char kWatcherInterfaceXml[] = R"(    <method name="RegisterStatusNotifierItem">
      <arg name="service" type="s" direction="in"/>
    </method>
    <method name="RegisterStatusNotifierHost">
      <arg name="service" type="s" direction="in"/>
    </method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered">
      <arg type="s"/>
    </signal>
    <signal name="StatusNotifierItemUnregistered">
      <arg type="s"/>
    </signal>
    <signal name="StatusNotifierHostRegistered"/>
    <signal name="StatusNotifierHostUnregistered"/>
)";

// Where an item is looked for when it registers with a bus name alone.
const QString kDefaultItemPath = QStringLiteral("/StatusNotifierItem");

} // namespace

const QString StatusNotifierWatcherStandin::kServiceName = QStringLiteral("org.kde.StatusNotifierWatcher");

StatusNotifierWatcherStandin::StatusNotifierWatcherStandin(int hostAfterMs, QObject* parent)
    : ScriptedDBusObject(QStringLiteral("watcher"), QStringLiteral("/StatusNotifierWatcher"),
                         QStringLiteral("org.kde.StatusNotifierWatcher"), parent)
    , m_hostTimer(new QTimer(this))
{
    m_hostTimer->setSingleShot(true);
    // Not before the time asked for: a coarse timer may fire 5 % early.
    m_hostTimer->setTimerType(Qt::PreciseTimer);
    // Through setOwnHost(), so that the host's coming is announced by a signal.
    connect(m_hostTimer, &QTimer::timeout, this, [this] { setOwnHost(true); });
    // With 0 the host is there from the start and no signal tells of it; with 3000 it comes, with
    // the signal, after three seconds; with a negative number it waits for the command
    // "watcher.host".
    if (hostAfterMs == 0)
        m_ownHost = true;
    else if (hostAfterMs > 0)
        m_hostTimer->start(hostAfterMs);
}

QString StatusNotifierWatcherStandin::interfaceXml() const
{
    return QLatin1String(kWatcherInterfaceXml);
}

// Put together afresh at each call, so it follows the lists without any updating.
QVariantMap StatusNotifierWatcherStandin::properties() const
{
    QStringList items;
    for (const StatusNotifierItemReader* item : m_items)
        items << item->id();
    return {{QStringLiteral("RegisteredStatusNotifierItems"), items},
            {QStringLiteral("IsStatusNotifierHostRegistered"), hostRegistered()},
            {QStringLiteral("ProtocolVersion"), 0}};
}

QDBusMessage StatusNotifierWatcherStandin::answer(const QDBusMessage& message, const QJsonArray&)
{
    const QString member = message.member();
    // Checked here so that registerItem() and registerHost() can take the first argument without
    // looking. A known method called with an integer is refused like an unknown one, the signature
    // "i" named in the error.
    const bool oneString = message.signature() == QLatin1String("s");
    if (member == QLatin1String("RegisterStatusNotifierItem") && oneString)
        return registerItem(message);
    if (member == QLatin1String("RegisterStatusNotifierHost") && oneString)
        return registerHost(message);
    return invalidArgs(message, QStringLiteral("No method %1 with the signature \"%2\"").arg(member, message.signature()));
}

// True when the name is on the bus; it then stays watched until onServiceUnregistered() lets it
// go.
bool StatusNotifierWatcherStandin::watchService(const QString& service)
{
    // Made at first use rather than in the constructor, since the object is put on a connection
    // only by registerOn().
    if (!m_serviceWatcher) {
        m_serviceWatcher = new QDBusServiceWatcher(QString(), connection(), QDBusServiceWatcher::WatchForUnregistration,
                                                   this);
        connect(m_serviceWatcher, &QDBusServiceWatcher::serviceUnregistered, this,
                &StatusNotifierWatcherStandin::onServiceUnregistered);
    }
    // Watched before the check, so that a name that goes right after it is seen going.
    m_serviceWatcher->addWatchedService(service);
    if (connection().interface()->isServiceRegistered(service))
        return true;
    // An earlier item or host may have the same name, and its going may not have been reported
    // yet; without the watch that entry would stay for good.
    if (!isInUse(service))
        m_serviceWatcher->removeWatchedService(service);
    return false;
}

// Items and hosts share one watch per name, so both lists count.
bool StatusNotifierWatcherStandin::isInUse(const QString& service) const
{
    return m_hosts.contains(service)
           || std::any_of(m_items.begin(), m_items.end(),
                          [&](const StatusNotifierItemReader* item) { return item->service() == service; });
}

QDBusMessage StatusNotifierWatcherStandin::registerItem(const QDBusMessage& message)
{
    const QString given = message.arguments().at(0).toString();
    // Either a bus name (the item at the usual path) or a path of the caller.
    const bool byPath = given.startsWith(QLatin1Char('/'));
    // The caller ":1.42" giving "/tray/one" registers that path at ":1.42", with the id
    // ":1.42/tray/one"; giving "org.example.App" it registers "/StatusNotifierItem" at that name.
    const QString service = byPath ? message.service() : given;
    const QString path = byPath ? given : kDefaultItemPath;
    if (service.isEmpty())
        return invalidArgs(message, QStringLiteral("No service given"));
    // Registering again succeeds without a second reader or signal. One service may have several
    // items, as long as their paths differ.
    for (const StatusNotifierItemReader* item : qAsConst(m_items)) {
        if (item->service() == service && item->path() == path)
            return message.createReply();
    }
    if (!watchService(service))
        return invalidArgs(message, QStringLiteral("No such service \"%1\" on the bus").arg(service));
    // The reader starts reading in its constructor; the reply to the caller does not wait for it.
    auto* item = new StatusNotifierItemReader(connection(), service, path, this);
    m_items.append(item);
    qCDebug(lcStandin()).noquote() << "watcher: item registered:" << item->id();
    // Sent after the item is in the list, so that a listener who then asks for the property finds
    // it there, and before the reply, which goes out once this method has returned.
    emitSignal(QStringLiteral("StatusNotifierItemRegistered"), {item->id()});
    return message.createReply();
}

QDBusMessage StatusNotifierWatcherStandin::registerHost(const QDBusMessage& message)
{
    const QString service = message.arguments().at(0).toString();
    if (service.isEmpty())
        return invalidArgs(message, QStringLiteral("No service given"));
    // A host known already gets the plain reply. A new one is announced even when others are
    // registered.
    if (!m_hosts.contains(service)) {
        if (!watchService(service))
            return invalidArgs(message, QStringLiteral("No such service \"%1\" on the bus").arg(service));
        m_hosts.append(service);
        emitSignal(QStringLiteral("StatusNotifierHostRegistered"), {});
    }
    return message.createReply();
}

void StatusNotifierWatcherStandin::setOwnHost(bool registered)
{
    // Before the comparison, so that a command given during the wait settles the matter:
    // "registered": false after one second of three keeps the host from coming, though nothing
    // changes at that moment.
    m_hostTimer->stop();
    if (registered == m_ownHost)
        return;
    // Set before the signal, so that whoever reads the property on receiving it gets the new
    // state.
    m_ownHost = registered;
    qCDebug(lcStandin()) << "watcher: own host registered:" << registered;
    emitSignal(registered ? QStringLiteral("StatusNotifierHostRegistered") : QStringLiteral("StatusNotifierHostUnregistered"),
               {});
}

void StatusNotifierWatcherStandin::onServiceUnregistered(const QString& service)
{
    // A name that comes back is watched again when it registers anew.
    m_serviceWatcher->removeWatchedService(service);
    // Backwards, because one name can have several items: removing index 1 of three moves index 2
    // down to 1, which has been looked at already.
    for (int i = m_items.size() - 1; i >= 0; --i) {
        StatusNotifierItemReader* item = m_items.at(i);
        if (item->service() != service)
            continue;
        // Copied, since the log line and the signal need it after the item is deleted.
        const QString id = item->id();
        // Out of the list before the deletion, so that properties() and items() never meet a
        // dangling pointer.
        m_items.removeAt(i);
        delete item;
        qCDebug(lcStandin()).noquote() << "watcher: item gone:" << id;
        emitSignal(QStringLiteral("StatusNotifierItemUnregistered"), {id});
    }
    if (m_hosts.removeAll(service) > 0)
        emitSignal(QStringLiteral("StatusNotifierHostUnregistered"), {});
}

// Takes an item's id or its bus name; with several items under that name the one registered first
// is found, as it is when nothing is asked for. `error` is set only when the result is null.
StatusNotifierItemReader* StatusNotifierWatcherStandin::findItem(const QJsonObject& args, QString& error) const
{
    const QString wanted = args.value(QStringLiteral("item")).toString();
    for (StatusNotifierItemReader* item : m_items) {
        if (wanted.isEmpty() || item->id() == wanted || item->service() == wanted)
            return item;
    }
    error = wanted.isEmpty() ? QStringLiteral("no item is registered") : QStringLiteral("no item \"%1\"").arg(wanted);
    return nullptr;
}

QJsonArray StatusNotifierWatcherStandin::items() const
{
    QJsonArray list;
    for (const StatusNotifierItemReader* item : m_items)
        list.append(item->toJson());
    return list;
}

void StatusNotifierWatcherStandin::registerCommands(ControlRegistry& registry)
{
    ScriptedDBusObject::registerCommands(registry);
    registry.add(QStringLiteral("watcher.host"),
                 QStringLiteral("the own host {registered?: bool} registers or goes; answers hostRegistered "
                                "(any host) and ownHost"),
                 [this](const QJsonObject& args, QJsonObject& reply, QString& error) {
                     // Left out, it makes the command a mere query; any other value than true or
                     // false, null too, is an error and changes nothing.
                     const QJsonValue registered = args.value(QStringLiteral("registered"));
                     if (registered.isBool()) {
                         setOwnHost(registered.toBool());
                     } else if (!registered.isUndefined()) {
                         error = QStringLiteral("\"registered\" is true or false");
                         return false;
                     }
                     reply.insert(QStringLiteral("hostRegistered"), hostRegistered());
                     reply.insert(QStringLiteral("ownHost"), m_ownHost);
                     // Only hosts registered over D-Bus; the own host has no name to list.
                     reply.insert(QStringLiteral("hosts"), QJsonArray::fromStringList(m_hosts));
                     return true;
                 });
    registry.add(QStringLiteral("watcher.items"),
                 QStringLiteral("the registered items as the host read them: id, service, path, properties, "
                                "menu {revision, layout}, reads, lastError"),
                 [this](const QJsonObject&, QJsonObject& reply, QString&) {
                     // What the readers hold at this moment; no read is started, so a fresh item
                     // may still show empty properties and a null menu.
                     reply.insert(QStringLiteral("items"), items());
                     return true;
                 });
    registry.add(QStringLiteral("watcher.click"),
                 QStringLiteral("clicks a menu entry {item? (id or bus name; default: the first), "
                                "entry (id) | label}"),
                 [this](const QJsonObject& args, QJsonObject& reply, QString& error) {
                     StatusNotifierItemReader* item = findItem(args, error);
                     if (!item)
                         return false;
                     // -1 stands for no entry: "entry" is missing or not a whole number. A label
                     // takes precedence, found or not: {"entry": 4, "label": "Quit"} clicks the
                     // entry labelled Quit or fails, never 4. Labels are found only once the menu
                     // has been read.
                     int entry = args.value(QStringLiteral("entry")).toInt(-1);
                     if (args.contains(QStringLiteral("label")))
                         entry = item->findEntry(args.value(QStringLiteral("label")).toString());
                     if (entry < 0) {
                         error = QStringLiteral("no such menu entry");
                         return false;
                     }
                     // A number given as "entry" is sent on without a look at the menu; click()
                     // sets the error if sending fails.
                     reply.insert(QStringLiteral("entry"), entry);
                     return item->click(entry, &error);
                 });
}

} // namespace orv
