/*
 * Runs the listening socket of one service and carries its clients up to the point where the
 * derived class answers them. listen() frees the path, opens the socket and, where the context
 * names a group, shares it. onNewConnection() then wraps a client in a StandinConnection whose
 * frames go to the derived handleFrame(), and acceptRequest() turns such a frame into a parsed and
 * recorded request. The control commands work on the same connections, request list and fault plan
 * as the live traffic. Nothing here is locked, so calls belong on the thread that runs the
 * service's event loop.
 */
#include "standin/standinservice.h"

#include "core/peercredentials.h"
#include "orvane-proto/redact.h"
#include "standin/controlregistry.h"
#include "standin/scenario.h"
#include "standin/standinconnection.h"
#include "standin/standincontext.h"
#include "standin/standinlog.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLocalServer>
#include <QLocalSocket>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace orv {

namespace {

// Whether some process accepts connections on the socket at `path`.
bool socketIsLive(const QByteArray& path)
{
    // Zeroed, so that the copied path ends in a null byte. The length check keeps room for that
    // byte: a path that fills sun_path completely is already too long and counts as not live.
    sockaddr_un address{};
    if (path.size() >= int(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // EAGAIN stands for a listener whose queue is full, so it counts as live too. errno is looked
    // at within this expression because close() below may overwrite it.
    const bool live = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0
                      || errno == EAGAIN;
    ::close(fd);
    return live;
}

QJsonObject requestToJson(const ReceivedRequest& request, const google::protobuf::Message& prototype)
{
    // Parsed anew from the stored bytes, as a record keeps no message object. The partial parse
    // also takes a body without its required fields. The token's bytes are not copied into the
    // reply, only whether there was one.
    std::unique_ptr<google::protobuf::Message> message(prototype.New());
    message->ParsePartialFromArray(request.body.constData(), request.body.size());
    return {{QStringLiteral("connection"), request.connection},
            {QStringLiteral("tag"), request.tagName},
            {QStringLiteral("hasToken"), request.hasToken},
            {QStringLiteral("at"), double(request.receivedAt)},
            {QStringLiteral("peerPid"), double(request.peerPid)},
            {QStringLiteral("peerWaitedMs"), double(request.peerWaitedMs)},
            {QStringLiteral("waitedMs"), double(request.waitedMs)},
            {QStringLiteral("heldUpMs"), double(request.heldUpMs)},
            {QStringLiteral("text"), QString::fromStdString(redactedShortText(*message))}};
}

} // namespace

bool prepareSocketPath(const QString& path, QString* error)
{
    const QByteArray native = QFile::encodeName(path);
    // lstat() judges a symbolic link as itself, so a link is refused below even when it points to
    // a socket or an empty file.
    struct stat info;
    if (::lstat(native.constData(), &info) != 0) {
        // Nothing at the path is the plain good case; any other failure is reported, since it
        // leaves unknown what is there.
        if (errno == ENOENT)
            return true;
        *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    const bool placeholder = S_ISREG(info.st_mode) && info.st_size == 0;
    if (S_ISSOCK(info.st_mode)) {
        if (socketIsLive(native)) {
            *error = QStringLiteral("%1: another service listens there").arg(path);
            return false;
        }
    } else if (!placeholder) {
        *error = QStringLiteral("%1: exists and is neither a socket nor an empty placeholder file").arg(path);
        return false;
    }
    // The entry has to go because bind() fails on a path that exists, even when nobody listens on
    // it any more.
    if (::unlink(native.constData()) != 0) {
        *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

bool shareWithGroup(const QString& path, gid_t group, QString* error)
{
    // Returns false so that callers can write `return fail(...)`; `error` is written without a
    // null check and must point to a string.
    const auto fail = [&](const QString& why) {
        *error = QStringLiteral("%1: not opened to group %2: %3").arg(path).arg(group).arg(why);
        return false;
    };
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat there;
    if (::stat(folder.constData(), &there) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    // Whoever owns the folder can rename or replace its entries whatever its mode says, so only
    // this user and root will do as owners.
    if (there.st_uid != ::geteuid() && there.st_uid != 0)
        return fail(QStringLiteral("its folder belongs to user %1, who could put something else there").arg(there.st_uid));
    // Mode 1777, as /tmp usually has, passes because the sticky bit keeps users from replacing
    // each other's entries. Mode 0775 without that bit is refused; the mask drops the file type,
    // so the message shows "0775".
    if ((there.st_mode & (S_IWGRP | S_IWOTH)) && !(there.st_mode & S_ISVTX))
        return fail(QStringLiteral("its folder is writable by others (mode %1), who could put something else there")
                        .arg(there.st_mode & 07777, 4, 8, QLatin1Char('0')));
    // O_PATH because a socket cannot be opened for reading or writing. With O_NOFOLLOW added, a
    // link yields a descriptor of the link itself, which the S_ISSOCK test below then turns down.
    const int fd = ::open(QFile::encodeName(path).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info;
    QString why;
    if (::fstat(fd, &info) != 0)
        why = QString::fromLocal8Bit(std::strerror(errno));
    else if (!S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid())
        why = QStringLiteral("not a socket of this process's user");
    // The descriptor, not the path, from here on; chmod has no form for a
    // descriptor opened with O_PATH but its /proc link.
    else if (::fchownat(fd, "", uid_t(-1), group, AT_EMPTY_PATH) != 0
             || ::chmod(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), 0660) != 0)
        why = QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    // `error` is touched only on failure. The reason was put into `why` before close(), which
    // could have changed errno.
    return why.isEmpty() || fail(why);
}

bool shareDataWithGroup(const QString& path, gid_t group, mode_t mode, QString* error)
{
    // O_NOFOLLOW makes the open itself fail on a link. O_NONBLOCK matters for a FIFO at the path:
    // without it the open would wait for a writer instead of going on to the type check, which
    // refuses it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat info;
    QString why;
    // A failed open skips fstat(), so errno belongs to whichever call failed. Further down the
    // group changes before the mode does: the other way round, the new group bits would for a
    // moment serve the old group. uid_t(-1) leaves the owner as it is.
    if (fd < 0 || ::fstat(fd, &info) != 0)
        why = QString::fromLocal8Bit(std::strerror(errno));
    else if (!(S_ISDIR(info.st_mode) || S_ISREG(info.st_mode)) || info.st_uid != ::geteuid())
        why = QStringLiteral("not a folder or file of this process's user");
    else if (::fchown(fd, uid_t(-1), group) != 0 || ::fchmod(fd, mode) != 0)
        why = QString::fromLocal8Bit(std::strerror(errno));
    if (fd >= 0)
        ::close(fd);
    if (!why.isEmpty())
        *error = QStringLiteral("%1: not opened to group %2: %3").arg(path).arg(group).arg(why);
    return why.isEmpty();
}

StandinService::StandinService(const QString& name, StandinContext* context, QObject* parent)
    : QObject(parent)
    , m_name(name)
    , m_context(context)
    , m_server(new QLocalServer(this))
{
    // Lets requestReceived carry its record through a queued connection, which copies the argument
    // by its registered type.
    qRegisterMetaType<orv::ReceivedRequest>();
    // Has to be set before listen(), which applies it when it makes the socket. shareWithGroup()
    // widens the access afterwards where a group is configured.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &StandinService::onNewConnection);
    // Runs while the derived part is not built yet; addService() asks only for name(), and m_name
    // is already set. A service without a context works too, but is not found by others.
    if (m_context)
        m_context->addService(this);
}

// Every connection was handed a pointer to m_faults, a member that is gone once this destructor is
// through. Leaving the connections to QObject's later deletion of children would let them outlive
// it.
StandinService::~StandinService()
{
    // The connections go first, while the derived part is gone already: they
    // must not call back into it.
    for (StandinConnection* connection : qAsConst(m_connections)) {
        disconnect(connection, nullptr, this, nullptr);
        delete connection;
    }
    m_connections.clear();
}

bool StandinService::listen(const QString& path, QString* error)
{
    QString why;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Set before anything can fail, so socketPath() and a later `listen` command without a path
    // use this one even after a failed attempt. It is absolute, so a change of working directory
    // does not move it.
    m_path = absolute;
    // Its own listener has to go first: prepareSocketPath() would otherwise connect to it and
    // report that another service listens there.
    if (m_server->isListening())
        m_server->close();
    // The order counts: the path is freed, the socket made, and only then is there something to
    // give to the group. The group step is skipped while socketGroup() is -1.
    if (!prepareSocketPath(absolute, &why) || !m_server->listen(absolute)
        || (m_context && m_context->socketGroup() >= 0 && !shareWithGroup(absolute, gid_t(m_context->socketGroup()), &why))) {
        // The two helpers fill `why` themselves, so an empty one means that QLocalServer::listen()
        // failed.
        if (why.isEmpty())
            why = QStringLiteral("%1: %2").arg(absolute, m_server->errorString());
        // Also undoes a listen that worked when only the sharing failed, so no socket stays open
        // with the wrong access.
        m_server->close();
        qCWarning(lcStandin()).noquote() << m_name << "cannot listen:" << why;
        if (error)
            *error = why;
        return false;
    }
    m_listeningSince = QDateTime::currentMSecsSinceEpoch();
    if (m_context)
        m_context->markListening();
    qCInfo(lcStandin()).noquote() << m_name << "listens on" << absolute;
    return true;
}

void StandinService::stopListening()
{
    if (!m_server->isListening())
        return;
    // Closes only the listener; the sockets already handed out belong to their connections, which
    // stay in m_connections. m_path is kept for listening again.
    m_server->close();
    qCInfo(lcStandin()).noquote() << m_name << "stopped listening on" << m_path;
}

bool StandinService::isListening() const
{
    return m_server->isListening();
}

QList<StandinConnection*> StandinService::connections() const
{
    // QMap sorts by key and ids only grow, which gives the order from oldest to newest.
    // lastConnection() relies on the same rule.
    return m_connections.values();
}

StandinConnection* StandinService::lastConnection() const
{
    return m_connections.isEmpty() ? nullptr : m_connections.last();
}

void StandinService::closeConnections(bool abort)
{
    // values() makes a copy on purpose: the handler of `closed` takes entries out of m_connections
    // and may run during this loop. It deletes with deleteLater(), so the copied pointers stay
    // usable here.
    for (StandinConnection* connection : m_connections.values()) {
        if (abort)
            connection->abort();
        else
            connection->close();
    }
}

QList<ReceivedRequest> StandinService::requests(const QString& tagName) const
{
    QList<ReceivedRequest> matching;
    for (const ReceivedRequest& request : m_requests) {
        if (request.tagName == tagName)
            matching.append(request);
    }
    return matching;
}

int StandinService::requestCount(const QString& tagName) const
{
    return int(std::count_if(m_requests.begin(), m_requests.end(),
                             [&tagName](const ReceivedRequest& r) { return r.tagName == tagName; }));
}

QString StandinService::label(int id) const
{
    return QStringLiteral("%1#%2").arg(m_name).arg(id);
}

void StandinService::onNewConnection()
{
    // One newConnection signal may stand for several waiting clients, so the queue is emptied.
    // With m_connectionsToDrop at 2 and three clients waiting, the first two are aborted and the
    // third becomes a connection.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (m_connectionsToDrop > 0) {
            --m_connectionsToDrop;
            qCDebug(lcStandin()).noquote() << m_name << "drops a client unread";
            socket->abort();
            // The socket is a child of the server and would otherwise stay until the server is
            // destroyed. A dropped client uses up no id and causes neither clientConnected nor
            // clientDisconnected.
            socket->deleteLater();
            continue;
        }
        const int id = m_nextId++;
        auto* connection = new StandinConnection(id, socket, &m_faults, label(id), this);
        m_connections.insert(id, connection);
        connect(connection, &StandinConnection::frameReceived, this,
                [this, connection](const QByteArray& body) { handleFrame(connection, body); });
        connect(connection, &StandinConnection::closed, this, [this, connection](int closedId) {
            // take() both looks up and removes, so a second `closed` finds null and ends here. The
            // entry is gone before connectionClosed() and clientDisconnected run, and
            // connection(closedId) is null in both.
            if (m_connections.take(closedId) != connection)
                return;
            connectionClosed(closedId);
            emit clientDisconnected(closedId);
            // Not a plain delete: this runs inside a signal of that very connection.
            connection->deleteLater();
        });
        qCDebug(lcStandin()).noquote() << label(id) << "connected";
        // The derived class sets up its state for the connection before listeners of
        // clientConnected hear of it.
        connectionOpened(connection);
        emit clientConnected(id);
    }
}

bool StandinService::acceptRequest(StandinConnection* connection, const QByteArray& body,
                                   google::protobuf::Message& request)
{
    // Parsed partially first: a full parse would also log the failure itself.
    if (!request.ParsePartialFromArray(body.constData(), body.size()) || !request.IsInitialized()) {
        qCWarning(lcStandin()).noquote() << label(connection->id()) << "frame of" << body.size()
                                         << "bytes is not a valid" << QString::fromStdString(request.GetTypeName())
                                         << "(missing:" << QString::fromStdString(request.InitializationErrorString())
                                         << "); closing";
        // Nothing is recorded for such a frame, so the request list and counts hold only complete
        // envelopes.
        connection->abort();
        return false;
    }
    ReceivedRequest record;
    record.connection = connection->id();
    record.tag = envelopeTagNumber(request);
    record.tagName = envelopeTagName(request);
    record.body = body;
    record.receivedAt = QDateTime::currentMSecsSinceEpoch();
    // Without a socket or peer credentials the record keeps its defaults, a peerPid of 0 and a
    // peerWaitedMs of -1.
    const QLocalSocket* socket = connection->socket();
    if (const std::optional<PeerCredentials> peer = socket ? peerCredentials(*socket) : std::nullopt) {
        record.peerPid = peer->pid;
        record.peerWaitedMs = waitedForCoreMs(QStringLiteral("/proc/%1/schedstat").arg(peer->pid));
    }
    if (m_context) {
        record.waitedMs = m_context->waitedForCoreMs();
        record.heldUpMs = m_context->longestHeldUpMs();
    }
    if (const auto* field = request.GetDescriptor()->FindFieldByName("token")) {
        const auto* reflection = request.GetReflection();
        record.hasToken = reflection->HasField(request, field);
        // A `token` field of another type still sets hasToken, but leaves record.token empty.
        if (record.hasToken && field->type() == google::protobuf::FieldDescriptor::TYPE_BYTES)
            record.token = QByteArray::fromStdString(reflection->GetString(request, field));
    }
    qCDebug(lcStandin()).noquote() << label(connection->id()) << "<-" << QString::fromStdString(redactedShortText(request));
    // Appended before the signal, so a directly connected slot already finds the request in
    // requests(). Both happen before this returns, and so before the caller can answer the client.
    m_requests.append(record);
    emit requestReceived(record);
    return true;
}

// The one table behind the key names, the help and the applying of a section. "listen" and
// "enabled" name no function because this class does not act on them; they are listed so that they
// count as known keys.
const ScenarioKey<StandinService> StandinService::kScenarioKeys[] = {
    {"faults", "[fault rules, each as the command fault takes it]", &StandinService::applyFaults},
    {"listen", "false: the service does not listen at start", nullptr},
    {"enabled", "false: the service does not run", nullptr},
};

QStringList StandinService::baseScenarioKeys()
{
    return scenarioKeyNames(kScenarioKeys);
}

QStringList StandinService::scenarioHelp()
{
    return scenarioKeyHelp(kScenarioKeys);
}

bool StandinService::applyScenario(const QJsonObject& section, const Scenario& scenario, QString* error)
{
    // The keys of the derived service are its own to check.
    return applyScenarioKeys(this, kScenarioKeys, section, scenario, error);
}

bool StandinService::applyFaults(const QJsonValue& value, const Scenario&, QString* error)
{
    for (const QJsonValue& item : value.toArray()) {
        const std::optional<FaultRule> rule = FaultRule::fromJson(item.toObject(), error);
        if (!rule)
            return false;
        // Adds to the rules already there and replaces none. Rules that precede an invalid item
        // stay in force when this returns false.
        m_faults.add(*rule);
    }
    return true;
}

StandinConnection* StandinService::commandTarget(const QJsonObject& args, QString& error) const
{
    // Ids start at 1, so a "connection" that is not a number reads as 0 and ends in the error; it
    // does not fall back to the newest connection.
    StandinConnection* target = args.contains(QStringLiteral("connection"))
                                    ? connection(args.value(QStringLiteral("connection")).toInt())
                                    : lastConnection();
    if (!target)
        error = QStringLiteral("no such connection");
    return target;
}

// A handler is reached through its entry here: a new command needs both. All share one signature,
// with `reply` for results and `error` for the reason when they return false.
const ControlCommand<StandinService> StandinService::kCommands[] = {
    {"fault", "adds a fault rule (keys of a scenario fault)", &StandinService::commandFault},
    {"faults", "lists the fault rules", &StandinService::commandFaults},
    {"clearFaults", "removes every fault rule", &StandinService::commandClearFaults},
    {"requests",
     "the received requests {tag?}: connection, tag, hasToken, at, redacted text; peerPid, peerWaitedMs, waitedMs and "
     "heldUpMs (how long the client and the stand-ins waited for a core, their longest piece of work)",
     &StandinService::commandRequests},
    {"clearRequests", "forgets the received requests", &StandinService::commandClearRequests},
    {"connections", "ids of the open connections", &StandinService::commandConnections},
    {"close", "closes a connection {connection?, abort?}", &StandinService::commandClose},
    {"send", "sends an envelope in text form {text, connection?, partial?}", &StandinService::commandSend},
    {"sendRaw", "writes bytes {hex | base64, connection?}", &StandinService::commandSendRaw},
    {"sendHalfFrame", "writes half of an envelope's frame, then closes {text, connection?}",
     &StandinService::commandSendHalfFrame},
    {"sendTag", "sends an envelope holding only a tag number, declared or not {number, connection?}",
     &StandinService::commandSendTag},
    {"stopListening", "refuses new clients", &StandinService::commandStopListening},
    {"listen", "listens again {path?}", &StandinService::commandListen},
    {"dropConnections", "accepts the next clients and closes them unread {count}",
     &StandinService::commandDropConnections},
};

void StandinService::registerCommands(ControlRegistry& registry)
{
    // The table is static and the same for all services; the name prefix and `this` tell one
    // service's commands from another's.
    registry.add(m_name + QLatin1Char('.'), this, kCommands);
}

bool StandinService::commandFault(const QJsonObject& args, QJsonObject&, QString& error)
{
    QJsonObject rule = args;
    // "cmd" names the control command itself; what remains are the keys of the rule.
    rule.remove(QStringLiteral("cmd"));
    const std::optional<FaultRule> parsed = FaultRule::fromJson(rule, &error);
    if (parsed)
        m_faults.add(*parsed);
    return bool(parsed);
}

bool StandinService::commandFaults(const QJsonObject&, QJsonObject& reply, QString&)
{
    QJsonArray rules;
    for (const FaultRule& rule : m_faults.rules())
        rules.append(rule.toJson());
    reply.insert(QStringLiteral("faults"), rules);
    return true;
}

bool StandinService::commandClearFaults(const QJsonObject&, QJsonObject&, QString&)
{
    m_faults.clear();
    return true;
}

bool StandinService::commandRequests(const QJsonObject& args, QJsonObject& reply, QString&)
{
    // A missing tag reads as an empty string, which selects every request.
    const QString tag = args.value(QStringLiteral("tag")).toString();
    QJsonArray list;
    for (const ReceivedRequest& request : qAsConst(m_requests)) {
        if (tag.isEmpty() || request.tagName == tag)
            list.append(requestToJson(request, incomingPrototype()));
    }
    reply.insert(QStringLiteral("requests"), list);
    return true;
}

bool StandinService::commandClearRequests(const QJsonObject&, QJsonObject&, QString&)
{
    m_requests.clear();
    return true;
}

bool StandinService::commandConnections(const QJsonObject&, QJsonObject& reply, QString&)
{
    QJsonArray ids;
    for (int id : m_connections.keys())
        ids.append(id);
    reply.insert(QStringLiteral("connections"), ids);
    return true;
}

bool StandinService::commandClose(const QJsonObject& args, QJsonObject&, QString& error)
{
    StandinConnection* target = commandTarget(args, error);
    if (!target)
        return false;
    if (args.value(QStringLiteral("abort")).toBool())
        target->abort();
    else
        target->close();
    return true;
}

bool StandinService::commandSend(const QJsonObject& args, QJsonObject&, QString& error)
{
    StandinConnection* target = commandTarget(args, error);
    if (!target)
        return false;
    // One flag steers both the parsing of the text and the way of sending, so an envelope that
    // lacks required fields is let through by both or by neither.
    const bool partial = args.value(QStringLiteral("partial")).toBool();
    std::unique_ptr<google::protobuf::Message> envelope(outgoingPrototype().New());
    if (!messageFromText(args.value(QStringLiteral("text")).toString(), envelope.get(), &error, partial))
        return false;
    if (partial)
        target->sendPartial(*envelope);
    else
        target->send(*envelope);
    return true;
}

bool StandinService::commandSendRaw(const QJsonObject& args, QJsonObject&, QString& error)
{
    StandinConnection* target = commandTarget(args, error);
    if (!target)
        return false;
    // "hex" wins when both are given. Qt's decoder skips characters that are not hex digits, so
    // "00 1f" gives two bytes.
    if (args.contains(QStringLiteral("hex")))
        target->sendRaw(QByteArray::fromHex(args.value(QStringLiteral("hex")).toString().toLatin1()));
    else
        target->sendRaw(QByteArray::fromBase64(args.value(QStringLiteral("base64")).toString().toLatin1()));
    return true;
}

bool StandinService::commandSendHalfFrame(const QJsonObject& args, QJsonObject&, QString& error)
{
    StandinConnection* target = commandTarget(args, error);
    if (!target)
        return false;
    std::unique_ptr<google::protobuf::Message> envelope(outgoingPrototype().New());
    // Always parsed as partial: the frame is cut off anyway, so the text need not give every
    // required field.
    if (!messageFromText(args.value(QStringLiteral("text")).toString(), envelope.get(), &error, true))
        return false;
    target->sendHalfFrame(*envelope);
    return true;
}

bool StandinService::commandSendTag(const QJsonObject& args, QJsonObject&, QString& error)
{
    StandinConnection* target = commandTarget(args, error);
    if (!target)
        return false;
    // Read as a double because toInt() gives 0 for anything above 2147483647, while a quint32
    // reaches 4294967295.
    target->sendTagNumber(quint32(args.value(QStringLiteral("number")).toDouble()));
    return true;
}

bool StandinService::commandStopListening(const QJsonObject&, QJsonObject&, QString&)
{
    stopListening();
    return true;
}

bool StandinService::commandListen(const QJsonObject& args, QJsonObject&, QString& error)
{
    // Without a path it returns to the one last given to listen(), which makes it the counterpart
    // of stopListening.
    return listen(args.value(QStringLiteral("path")).toString(m_path), &error);
}

bool StandinService::commandDropConnections(const QJsonObject& args, QJsonObject&, QString& error)
{
    // The default of -1 turns a missing or non-integer count into the error below. A valid count
    // replaces what is left of an earlier one, so 0 ends the dropping.
    const int count = args.value(QStringLiteral("count")).toInt(-1);
    if (count < 0) {
        error = QStringLiteral("count: a number of connections, 0 or more");
        return false;
    }
    dropNextConnections(count);
    return true;
}

} // namespace orv
