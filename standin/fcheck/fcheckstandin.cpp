// The file-check stand-in: databases, clients, the gate that orders what is
// sent, and directory listings.
#include "standin/fcheck/fcheckstandin.h"

#include "core/peercredentials.h"
#include "core/useraccount.h"
#include "standin/fcheck/dirlisting.h"
#include "standin/fcheck/fcheckscantask.h"
#include "standin/fcheck/fcheckstandin_p.h"
#include "standin/servicenames.h"
#include "standin/standinconnection.h"
#include "standin/standincontext.h"
#include "standin/standinlog.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>

#include <unistd.h>

namespace orv {

using namespace fcheck;

namespace {

// For the service's own user this follows QDir::homePath(), which heeds the HOME variable; other
// users are looked up by account. The result is empty when there is no such account, and
// quarantineDirFor() then falls back.
QString homeOf(uid_t uid)
{
    if (uid == ::geteuid())
        return QDir::homePath();
    const std::optional<UserAccount> account = lookupUserAccount(uid);
    return account ? QFile::decodeName(account->home) : QString();
}

// Who is at the other end of a client's socket.
AccessIdentity peerIdentity(const QLocalSocket* socket)
{
    const std::optional<PeerCredentials> peer = socket ? peerCredentials(*socket) : std::nullopt;
    return peer ? AccessIdentity::forUser(peer->uid, peer->gid) : AccessIdentity::ofProcess();
}

} // namespace

// Falls back to the number when there is no account or it has no name: uid 1234 becomes the text
// 1234.
QString fcheck::userName(uid_t uid)
{
    const std::optional<UserAccount> account = lookupUserAccount(uid);
    return account && !account->name.isEmpty() ? QFile::decodeName(account->name) : QString::number(uid);
}

FcheckStandin::FcheckStandin(StandinContext* context, QObject* parent)
    : StandinService(QString::fromLatin1(kFcheckServiceName), context, parent)
    , m_threats(new ThreatDatabase(this))
    , m_quarantine(new QuarantineDatabase(this))
{
    // Either store can close the gate, so the end of either hold must try to empty it. flushGate()
    // checks for itself that the other store is not still holding.
    connect(m_threats, &SqliteStore::holdEnded, this, &FcheckStandin::flushGate);
    connect(m_quarantine, &SqliteStore::holdEnded, this, &FcheckStandin::flushGate);
}

FcheckStandin::~FcheckStandin() = default;

const google::protobuf::Message& FcheckStandin::incomingPrototype() const
{
    return fc::ClientMessage::default_instance();
}

const google::protobuf::Message& FcheckStandin::outgoingPrototype() const
{
    return fc::ServerMessage::default_instance();
}

bool FcheckStandin::openDatabases(const QString& dir, QString* error)
{
    if (!QDir().mkpath(dir)) {
        if (error)
            *error = QStringLiteral("%1: cannot create the directory").arg(dir);
        return false;
    }
    const QDir base(dir);
    // Threat ids are the database's own.
    m_linkedPaths.clear();
    if (!m_threats->open(base.filePath(QStringLiteral("threats.db")), error)
        || !m_quarantine->open(base.filePath(QStringLiteral("quarantine.db")), error))
        return false;
    // The programs of the group the sockets are opened to read them too.
    const qint64 group = context() ? context()->socketGroup() : -1;
    QString why;
    for (const char* name : {"threats.db", "quarantine.db"}) {
        // A group of -1 means that there is none to share with, and the call is skipped. Mode 0640
        // lets the owner read and write and the group only read.
        if (group >= 0 && !shareDataWithGroup(base.filePath(QLatin1String(name)), gid_t(group), 0640, &why)) {
            if (error)
                *error = why;
            return false;
        }
    }
    return true;
}

// Opens the stores on demand. It returns at once when both are open, and otherwise tries the
// context's data directory on each call, so an earlier failure is not final.
bool FcheckStandin::ensureDatabases()
{
    if (m_threats->isOpen() && m_quarantine->isOpen())
        return true;
    const QString dir = context() ? context()->dataDir() : QString();
    QString error;
    if (dir.isEmpty() || !openDatabases(dir, &error)) {
        qCWarning(lcStandin()).noquote() << name() << "no databases:" << (dir.isEmpty() ? QStringLiteral("no data directory") : error);
        return false;
    }
    return true;
}

// With an override of /tmp/q, uid 1000 gets /tmp/q/1000, which keeps users apart. Without an
// override, a user with no known home gets a directory under the data directory, or under the
// temporary one when there is no context.
QString FcheckStandin::quarantineDirFor(uid_t uid) const
{
    if (!m_quarantineDirOverride.isEmpty())
        return QDir(m_quarantineDirOverride).filePath(QString::number(uid));
    const QString home = homeOf(uid);
    if (home.isEmpty())
        return QDir(context() ? context()->dataDir() : QDir::tempPath()).filePath(QStringLiteral("quarantine"));
    return QDir(home).filePath(QStringLiteral(".orvane-standin/quarantine"));
}

// Applies to the tasks already registered and, through m_pace, to those that createTask() makes
// later. Negative values count as 0, which means no wait between files.
void FcheckStandin::setScanPace(int ms)
{
    m_pace = qMax(0, ms);
    for (FcheckScanTask* task : qAsConst(m_tasks))
        task->setPace(m_pace);
}

// --- sending -----------------------------------------------------------------

void FcheckStandin::post(std::function<void()> send)
{
    // A gate that is not empty blocks sending even when no store is holding, or this message would
    // overtake those queued before it.
    if (m_threats->isHolding() || m_quarantine->isHolding() || !m_gate.isEmpty()) {
        m_gate.append(std::move(send));
        return;
    }
    send();
}

void FcheckStandin::flushGate()
{
    // A queued send may lead back here through holdEnded. The inner call returns, and the loop
    // already running goes on with the queue, so sends are not nested.
    if (m_flushing)
        return;
    m_flushing = true;
    // The holds are read again before each send because a send may bring about a new one. What is
    // left then waits for the next holdEnded.
    while (!m_gate.isEmpty() && !m_threats->isHolding() && !m_quarantine->isHolding())
        m_gate.takeFirst()();
    m_flushing = false;
}

// The connection is looked up at the time of sending, so a message kept in the gate is dropped if
// its client has left meanwhile.
void FcheckStandin::sendTo(int connectionId, const fc::ServerMessage& message)
{
    if (StandinConnection* target = connection(connectionId))
        target->send(message);
}

// --- clients -----------------------------------------------------------------

void FcheckStandin::connectionOpened(StandinConnection* connection)
{
    auto c = std::make_unique<Client>();
    c->id = connection->id();
    c->identity = peerIdentity(connection->socket());
    c->progressTimer = std::make_unique<QTimer>();
    // The timer finds its client by id instead of keeping a pointer. It stays idle until
    // onSubscribeToScanInfo() starts it, and it ends with the client that owns it.
    connect(c->progressTimer.get(), &QTimer::timeout, this, [this, id = c->id] {
        if (Client* subscriber = client(id))
            sendProgress(subscriber);
    });
    qCDebug(lcStandin()).noquote() << name() << "client" << c->id << "is uid" << c->identity.uid;
    // std::move() is only a cast, so c->id can still be read for the key; the assignment empties c
    // afterwards.
    m_clients[c->id] = std::move(c);
}

FcheckStandin::Client* FcheckStandin::client(int id) const
{
    const auto found = m_clients.find(id);
    return found == m_clients.end() ? nullptr : found->second.get();
}

void FcheckStandin::connectionClosed(int id)
{
    m_clients.erase(id);
}

void FcheckStandin::handleFrame(StandinConnection* connection, const QByteArray& body)
{
    fc::ClientMessage request;
    if (!acceptRequest(connection, body, request))
        return;
    Client* c = client(connection->id());
    if (!c)
        return;
    switch (request.tag()) {
    case fc::ClientMessage::START_SCAN_REQUEST:
        onStartScan(c, connection, request);
        break;
    case fc::ClientMessage::INTERRUPT_SCAN_REQUEST:
        onInterruptScan(c, request);
        break;
    case fc::ClientMessage::SUBSCRIBE_TO_SCAN_INFO:
        onSubscribeToScanInfo(c, request);
        break;
    case fc::ClientMessage::UNSUBSCRIBE_FROM_SCAN_INFO:
        // The timer has to stop together with the flag: sendProgress() does not look at scanInfo
        // and would go on sending.
        c->scanInfo = false;
        c->progressTimer->stop();
        c->pendingReports.clear();
        break;
    case fc::ClientMessage::LIST_DIR_REQUEST:
        onListDir(c, request);
        break;
    case fc::ClientMessage::SUBSCRIBE_TO_THREATS:
        // One handler serves both subscriptions: true stands for threats, false for quarantine.
        onSubscribe(c, true);
        break;
    case fc::ClientMessage::UNSUBSCRIBE_FROM_THREATS:
        c->threats = false;
        break;
    case fc::ClientMessage::THREAT_OP_REQUEST:
        onThreatOp(c, request);
        break;
    case fc::ClientMessage::SUBSCRIBE_TO_QUARANTINE:
        onSubscribe(c, false);
        break;
    case fc::ClientMessage::UNSUBSCRIBE_FROM_QUARANTINE:
        c->quarantine = false;
        break;
    case fc::ClientMessage::QUARANTINE_OP_REQUEST:
        onQuarantineOp(c, request);
        break;
    default:
        qCInfo(lcStandin()).noquote() << name() << "ignores"
                                      << QString::fromStdString(fc::ClientMessage::ClientMessageTag_Name(request.tag()));
        break;
    }
}

// --- directory listings --------------------------------------------------------

void FcheckStandin::onListDir(Client* c, const fc::ClientMessage& request)
{
    fc::ServerMessage answer = answerTo(request, Tag::LIST_DIR_RESPONSE);
    // An injected error replaces the listing altogether, and the directory is not read.
    if (const int injected = faults().takeError(tagName(Tag::LIST_DIR_RESPONSE), c->id)) {
        setError(&answer, injected);
    } else {
        const ov::ErrorCode code =
            listDirectory(QByteArray::fromStdString(request.path()), c->identity, &answer);
        if (code != ov::EC_OK)
            setError(&answer, code);
    }
    // Moved, not copied: a listing may hold a hundred thousand entries.
    post([this, id = c->id, answer = std::move(answer)] { sendTo(id, answer); });
}

} // namespace orv
