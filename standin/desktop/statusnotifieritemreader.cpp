/*
 * Keeps a JSON picture of one item and its menu, filled by asynchronous D-Bus calls. The
 * constructor subscribes to the item's change signals and starts readProperties(); its reply
 * decides whether watchMenu() moves the menu subscriptions to another path or readMenu() fetches a
 * menu still missing. The menu's own signals lead straight to readMenu(). Both reads share the
 * counter and the last error, so these tell of whichever reply came last. toJson(), findEntry()
 * and click() use what has arrived so far and wait for nothing.
 */
#include "standin/desktop/statusnotifieritemreader.h"

#include "standin/desktop/dbusjson.h"
#include "standin/standinlog.h"

#include <QDBusError>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QJsonArray>

namespace orv {

namespace {

const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kMenuInterface = QStringLiteral("com.canonical.dbusmenu");
// A read unanswered for this long fails with a time-out error, at which it is sent again.
constexpr int kCallTimeoutMs = 5000;

// {"type": ..., "value": v} → v
QJsonValue unwrapVariant(const QJsonValue& value)
{
    // Anything but an object of two keys passes unchanged, for toObject() makes an empty object of
    // it: "Quit" stays "Quit", and {"type": "s", "value": "Quit"} gives "Quit" too.
    const QJsonObject object = value.toObject();
    return object.size() == 2 && object.contains(QStringLiteral("type")) ? object.value(QStringLiteral("value")) : value;
}

QJsonObject unwrapMap(const QJsonObject& map)
{
    QJsonObject plain;
    for (auto it = map.begin(); it != map.end(); ++it)
        plain.insert(it.key(), unwrapVariant(it.value()));
    return plain;
}

// A layout node (ia{sv}av) as [id, {properties}, [variants]] → {id, ..., children}.
QJsonObject layoutNode(const QJsonValue& node)
{
    // [5, {"label": {"type": "s", "value": "_Quit"}}, []] becomes {"id": 5, "label": "_Quit",
    // "children": []}. at() past the end gives an undefined value, so a node that is too short
    // ends up without properties or children.
    const QJsonArray fields = node.toArray();
    QJsonObject entry = unwrapMap(fields.at(1).toObject());
    // Inserted after the properties, so that the node's number wins over a property called "id";
    // the same goes for "children" below.
    entry.insert(QStringLiteral("id"), fields.at(0));
    QJsonArray children;
    for (const QJsonValue& child : fields.at(2).toArray())
        children.append(layoutNode(unwrapVariant(child)));
    entry.insert(QStringLiteral("children"), children);
    return entry;
}

// No answer within the call's time-out: a slow item (its process starved on
// a loaded machine) rather than a refusal, so the host asks again instead
// of keeping an empty item for good.
bool unanswered(const QDBusError& error)
{
    // Other errors are taken as the item's answer: the read is not repeated until a change signal
    // asks for it.
    switch (error.type()) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return true;
    default:
        return false;
    }
}

// Depth first, a node before its children, so of several entries with the same label the first in
// menu order is found.
int findLabel(const QJsonObject& node, const QString& label)
{
    QString own = node.value(QStringLiteral("label")).toString();
    // Only the entry's label loses its marks: "_Quit" is found as "Quit", not as "_Quit".
    own.remove(QLatin1Char('_')).remove(QLatin1Char('&'));
    // An entry without a label never matches, not even when an empty label is looked for.
    if (!own.isEmpty() && own == label)
        return node.value(QStringLiteral("id")).toInt();
    for (const QJsonValue& child : node.value(QStringLiteral("children")).toArray()) {
        const int found = findLabel(child.toObject(), label);
        if (found >= 0)
            return found;
    }
    return -1;
}

} // namespace

StatusNotifierItemReader::StatusNotifierItemReader(const QDBusConnection& connection, const QString& service,
                                                   const QString& path, QObject* parent)
    : QObject(parent)
    , m_connection(connection)
    , m_service(service)
    , m_path(path)
{
    // Subscribed before the first read, so that a change during that read leads to another one.
    // The slot takes no arguments; whatever changed, all properties are read again.
    for (const char* change : {"NewTitle", "NewIcon", "NewAttentionIcon", "NewOverlayIcon", "NewToolTip", "NewStatus",
                               "NewMenu"}) {
        m_connection.connect(m_service, m_path, kItemInterface, QLatin1String(change), this, SLOT(readProperties()));
    }
    readProperties();
}

void StatusNotifierItemReader::readProperties()
{
    QDBusMessage get = QDBusMessage::createMethodCall(m_service, m_path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("GetAll"));
    get.setArguments({kItemInterface});
    // The watcher is a child of the reader: deleting the reader drops its pending calls, and their
    // handlers do not run.
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(get, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        // Counts finished reads, failed ones and those of the menu included.
        ++m_reads;
        const QDBusMessage reply = watcher->reply();
        // A failed read leaves the properties of the last good one in place. The repeats have no
        // limit; they end with an answer, another error or the reader's deletion.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            m_lastError = watcher->error().message();
            if (unanswered(watcher->error()))
                readProperties();
            return;
        }
        m_lastError.clear();
        m_properties = unwrapMap(dbusToJson(reply.arguments().at(0)).toObject());
        const QString menuPath = m_properties.value(QStringLiteral("Menu")).toString();
        // An unchanged path with no menu yet means that the menu read failed or is still under
        // way, so it is asked for again.
        if (menuPath != m_menuPath)
            watchMenu(menuPath);
        else if (!m_menuPath.isEmpty() && m_menu.isNull())
            readMenu();
    });
}

void StatusNotifierItemReader::watchMenu(const QString& menuPath)
{
    // The old path is still needed to disconnect, so m_menuPath changes only after the loop. A
    // menu path of "/" counts as no menu.
    for (const char* change : {"LayoutUpdated", "ItemsPropertiesUpdated"}) {
        if (!m_menuPath.isEmpty())
            m_connection.disconnect(m_service, m_menuPath, kMenuInterface, QLatin1String(change), this,
                                    SLOT(readMenu()));
        if (!menuPath.isEmpty() && menuPath != QLatin1String("/"))
            m_connection.connect(m_service, menuPath, kMenuInterface, QLatin1String(change), this, SLOT(readMenu()));
    }
    m_menuPath = menuPath == QLatin1String("/") ? QString() : menuPath;
    // Forgotten at once: an entry id of the old menu would otherwise be clicked at the new path.
    m_menu = QJsonValue();
    if (!m_menuPath.isEmpty())
        readMenu();
}

void StatusNotifierItemReader::readMenu()
{
    // A repeat after a time-out can come here when the item has meanwhile given up its menu.
    if (m_menuPath.isEmpty())
        return;
    QDBusMessage get = QDBusMessage::createMethodCall(m_service, m_menuPath, kMenuInterface, QStringLiteral("GetLayout"));
    // From the root entry (0), to any depth (-1), with all properties (the empty list).
    get.setArguments({0, -1, QStringList()});
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(get, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        ++m_reads;
        const QDBusMessage reply = watcher->reply();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2) {
            m_lastError = watcher->error().message();
            if (unanswered(watcher->error()))
                readMenu();
            return;
        }
        m_lastError.clear();
        m_menu = QJsonObject{{QStringLiteral("revision"), dbusToJson(reply.arguments().at(0))},
                             {QStringLiteral("layout"), layoutNode(dbusToJson(reply.arguments().at(1)))}};
    });
}

QJsonObject StatusNotifierItemReader::toJson() const
{
    return {{QStringLiteral("id"), id()},
            {QStringLiteral("service"), m_service},
            {QStringLiteral("path"), m_path},
            {QStringLiteral("properties"), m_properties},
            {QStringLiteral("menu"), m_menu},
            {QStringLiteral("reads"), m_reads},
            {QStringLiteral("lastError"), m_lastError}};
}

// Without a menu the search starts from an empty object and gives -1.
int StatusNotifierItemReader::findEntry(const QString& label) const
{
    return findLabel(m_menu.toObject().value(QStringLiteral("layout")).toObject(), label);
}

bool StatusNotifierItemReader::click(int entryId, QString* error)
{
    if (m_menuPath.isEmpty()) {
        *error = QStringLiteral("the item has no menu");
        return false;
    }
    QDBusMessage event = QDBusMessage::createMethodCall(m_service, m_menuPath, kMenuInterface, QStringLiteral("Event"));
    // The types make up the signature the menu expects, "isvu": entry, event, data as a variant,
    // and an unsigned time stamp.
    event.setArguments({entryId, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
    // No reply is awaited: true means that the message was handed to the connection, not that the
    // item acted on it.
    if (!m_connection.send(event)) {
        *error = m_connection.lastError().message();
        return false;
    }
    qCDebug(lcStandin()).noquote() << "watcher: clicked entry" << entryId << "of" << id();
    return true;
}

} // namespace orv
