#include "core/qtlocalpeer.h"

#include "core/boundedwait.h"
#include "core/logging.h"
#include "core/peercredentials.h"
#include "core/peerframereader.h"
#include "core/privatedirectory.h"
#include "core/settingsplace.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QtDebug>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kAck[] = "ack";
constexpr int kAckSize = 3;
// The second connection attempt waits for a first copy that is still starting.
constexpr int kConnectRetryDelayMs = 250;
// How much of an incoming message one read takes at a time.
constexpr qint64 kReadChunk = 64 * 1024;

} // namespace

// Reads one message from one connection without blocking the event loop. The
// whole exchange has a deadline; an oversized length, an early close or the
// deadline drops the connection without an acknowledgement.
class PeerReception : public QObject
{
    Q_OBJECT

public:
    PeerReception(QLocalSocket* socket, int deadlineMs)
        : QObject(socket)
        , m_socket(socket)
    {
        socket->setReadBufferSize(kReadChunk);
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, &PeerReception::onDeadline);
        connect(socket, &QLocalSocket::readyRead, this, &PeerReception::onReadyRead);
        connect(socket, &QLocalSocket::disconnected, this, &PeerReception::onDisconnected);
        m_deadline.start(deadlineMs);
        if (socket->bytesAvailable() > 0)
            QTimer::singleShot(0, this, &PeerReception::onReadyRead);
    }

    // The end has begun: a message not yet whole is dropped unanswered (its
    // sender waits for the end); one answered was taken before it.
    void abandon()
    {
        if (m_reader.state() == orv::PeerFrameReader::State::Reading)
            drop();
    }

signals:
    void received(const QString& message);

private:
    void onReadyRead()
    {
        if (m_reader.state() != orv::PeerFrameReader::State::Reading) {
            m_socket->read(m_socket->bytesAvailable()); // nothing more is expected
            return;
        }
        while (m_socket->bytesAvailable() > 0 && m_reader.state() == orv::PeerFrameReader::State::Reading)
            m_reader.feed(m_socket->read(kReadChunk));

        if (m_reader.hasFailed()) {
            qCWarning(lcDefault, "QtLocalPeer: dropped a message that announced %u bytes (at most %u are taken)",
                     m_reader.announcedLength(), m_reader.maxLength());
            drop();
        } else if (m_reader.isComplete()) {
            acknowledge();
        }
    }

    void acknowledge()
    {
        m_socket->write(kAck, kAckSize);
        m_socket->flush();
        const QString text = m_reader.text();
        // Closing waits for "ack" to be written; the deadline still bounds it.
        m_socket->disconnectFromServer();
        emit received(text);
    }

    void onDisconnected()
    {
        if (m_reader.state() == orv::PeerFrameReader::State::Reading)
            qCWarning(lcDefault, "QtLocalPeer: the sender closed the connection after %d of %u bytes",
                     m_reader.payload().size(), m_reader.announcedLength());
        m_socket->deleteLater();
    }

    void onDeadline()
    {
        if (m_reader.state() == orv::PeerFrameReader::State::Reading)
            qCWarning(lcDefault, "QtLocalPeer: Message reception failed: no whole message within %d ms",
                     m_deadline.interval());
        drop();
    }

    void drop()
    {
        m_deadline.stop();
        disconnect(m_socket, nullptr, this, nullptr);
        m_socket->abort();
        m_socket->deleteLater();
    }

    QLocalSocket* m_socket;
    orv::PeerFrameReader m_reader;
    QTimer m_deadline;
};

QtLocalPeer::QtLocalPeer(QObject* parent, const QString& appId)
    : QObject(parent)
    , m_id(appId)
{
    if (m_id.isEmpty())
        m_id = QCoreApplication::applicationFilePath();

    QString prefix = m_id;
    if (appId.isEmpty())
        prefix = m_id.section(QLatin1Char('/'), -1);
    prefix.remove(QRegularExpression(QStringLiteral("[^a-zA-Z]")));
    prefix.truncate(6);

    const QByteArray idBytes = m_id.toUtf8();
    const quint16 checksum = qChecksum(idBytes.constData(), uint(idBytes.size()));
    m_socketName = QLatin1String("qtsingleapp-") + prefix + QLatin1Char('-') + QString::number(checksum, 16)
                   + QLatin1Char('-') + QString::number(::getuid(), 16);

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);

    QString problem;
    m_directory = privateRuntimeDirectory(&problem);
    if (m_directory.isEmpty()) {
        qCritical("QtLocalPeer: no private directory for the single-instance channel: %s",
                  qUtf8Printable(problem));
        return;
    }
    m_lockFile.setFileName(lockFilePath());
    if (!m_lockFile.open(QIODevice::ReadWrite))
        qCritical("QtLocalPeer: cannot open the lock file %s: %s", qUtf8Printable(lockFilePath()),
                  m_lockFile.refusedWhy().isEmpty() ? std::strerror(m_lockFile.lastErrno())
                                                    : qUtf8Printable(m_lockFile.refusedWhy()));
}

QtLocalPeer::~QtLocalPeer()
{
    // The socket goes while the lock is held: once it is let go, the name
    // may be the next first copy's.
    m_server->close();
}

QString QtLocalPeer::socketPath() const
{
    return m_directory.isEmpty() ? QString() : m_directory + QLatin1Char('/') + m_socketName;
}

QString QtLocalPeer::lockFilePath() const
{
    return m_directory.isEmpty() ? QString() : socketPath() + QLatin1String("-lockfile");
}

QString QtLocalPeer::privateRuntimeDirectory(QString* error)
{
    QString problem;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        if (orv::isPrivateDirectory(runtime, &problem))
            return QDir::cleanPath(QFile::decodeName(runtime));
        qCWarning(lcDefault, "QtLocalPeer: XDG_RUNTIME_DIR %s %s; using the temporary directory",
                 runtime.constData(), qUtf8Printable(problem));
    }

    const QString dir = QDir::cleanPath(QDir::tempPath()) + QStringLiteral("/orvane-runtime-%1").arg(::getuid());
    const QByteArray encoded = QFile::encodeName(dir);
    if (orv::makePrivateDirectory(encoded, &problem))
        return dir;
    problem = dir + QLatin1Char(' ') + problem;
    if (error)
        *error = problem;
    return QString();
}

bool QtLocalPeer::isClient()
{
    if (m_role == Role::First || m_role == Role::Alone)
        return false;
    if (!m_lockFile.isOpen()) {
        // Reported when the file was opened; another copy may run, but we cannot know.
        m_role = Role::Alone;
        return false;
    }
    if (!m_lockFile.lock(QtLP_Private::QtLockedFile::WriteLock, false)) {
        if (m_lockFile.lockHeldElsewhere())
            return true;
        qCritical("QtLocalPeer: cannot lock %s: %s; running without the single-instance channel",
                  qUtf8Printable(lockFilePath()), std::strerror(m_lockFile.lastErrno()));
        m_role = Role::Alone;
        return false;
    }
    m_role = Role::First;

    // Holding the lock, a socket of ours at our name was left by a copy that
    // died. Anything else there is not ours: Qt's listen with access options
    // renames its socket over the name, so it is refused before.
    const QByteArray native = QFile::encodeName(socketPath());
    struct stat there = {};
    bool listening = false;
    if (::lstat(native.constData(), &there) == 0 && (!S_ISSOCK(there.st_mode) || there.st_uid != ::geteuid())) {
        qCWarning(lcDefault, "QtSingleCoreApplication: listen on local socket failed, %s is not a socket of ours",
                 native.constData());
    } else {
        listening = m_server->listen(socketPath());
        if (!listening && m_server->serverError() == QAbstractSocket::AddressInUseError) {
            orv::removeOwnSocket(native);
            listening = m_server->listen(socketPath());
        }
        if (!listening)
            qCWarning(lcDefault, "QtSingleCoreApplication: listen on local socket failed, %s",
                     qPrintable(m_server->errorString()));
    }
    connect(m_server, &QLocalServer::newConnection, this, &QtLocalPeer::receiveConnection);
    return false;
}

namespace {

// The message's bytes; false, with a line, when it is too long to send.
bool payloadOf(const QString& message, QByteArray* payload)
{
    *payload = message.toUtf8();
    if (quint32(payload->size()) <= orv::PeerFrameReader::kDefaultMaxLength)
        return true;
    qCWarning(lcDefault, "QtLocalPeer: a message of %d bytes is too long to send", payload->size());
    return false;
}

} // namespace

bool QtLocalPeer::sendMessage(const QString& message, int timeout)
{
    QByteArray payload;
    if (!isClient() || !payloadOf(message, &payload))
        return false;
    const orv::BoundedWait bounded(kConnectRetryDelayMs + 6 * qint64(qMax(timeout, 0)));
    Delivery delivery = deliver(payload, timeout);
    // The second attempt waits for a first copy that is still starting.
    if (delivery == Delivery::NoListener) {
        QThread::msleep(kConnectRetryDelayMs);
        delivery = deliver(payload, timeout);
    }
    return delivery == Delivery::Delivered;
}

QtLocalPeer::Start QtLocalPeer::startOrHandOff(const QString& message, int timeout)
{
    QByteArray payload;
    if (isClient() && !payloadOf(message, &payload))
        return Start::NotTaken;
    QElapsedTimer waited;
    waited.start();
    bool said = false;
    for (;;) {
        if (!isClient()) {
            if (said)
                qCInfo(lcDefault, "QtLocalPeer: the copy before ended %lld ms into the wait; this one is the first",
                       waited.elapsed());
            return Start::First;
        }
        switch (deliver(payload, timeout)) {
        case Delivery::Delivered:
            return Start::HandedOff;
        case Delivery::NotAnswered:
            return Start::NotTaken;
        case Delivery::NoListener:
            break;
        }
        // The lock is held and nobody listens (any more): that copy is
        // ending, or started a moment ago. Its message is not handed to a
        // copy on its way out; this start runs once that one has ended.
        if (waited.elapsed() >= m_endingWaitMs) {
            qCWarning(lcDefault, "QtLocalPeer: the copy that holds %s has not listened for %d ms; not started",
                      qUtf8Printable(lockFilePath()), m_endingWaitMs);
            return Start::NotTaken;
        }
        if (!said && waited.elapsed() >= kConnectRetryDelayMs) {
            qCInfo(lcDefault, "QtLocalPeer: the copy that runs is ending; this start waits for its end, at most %d ms",
                   m_endingWaitMs);
            said = true;
        }
        QThread::msleep(kEndingPollMs);
    }
}

QtLocalPeer::Delivery QtLocalPeer::deliver(const QByteArray& payload, int timeout)
{
    // Each step's wait has its end: the connect, the write, the answer.
    const orv::BoundedWait bounded(3 * qint64(qMax(timeout, 0)));
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(timeout / 2))
        return socket.error() == QLocalSocket::SocketTimeoutError ? Delivery::NotAnswered : Delivery::NoListener;

    uid_t listener = 0;
    if (!orv::peerUid(socket, &listener) || listener != ::getuid()) {
        qCWarning(lcDefault, "QtLocalPeer: the listener at %s is not a process of this user; nothing sent",
                  qUtf8Printable(socketPath()));
        return Delivery::NotAnswered;
    }

    // A connection closed before "ack" came is one that an ending copy
    // dropped, or never took.
    const auto unanswered = [&socket] {
        return socket.state() == QLocalSocket::ConnectedState ? Delivery::NotAnswered : Delivery::NoListener;
    };
    socket.write(orv::PeerFrameReader::frame(payload));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeout))
            return unanswered();
    }
    const QDeadlineTimer deadline(timeout);
    QByteArray answer;
    while (answer.size() < kAckSize) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
        answer += socket.read(kAckSize - answer.size());
    }
    return answer == QByteArray(kAck, kAckSize) ? Delivery::Delivered : unanswered();
}

void QtLocalPeer::endBegins()
{
    if (m_role != Role::First || m_ending)
        return;
    m_ending = true;
    // The socket goes with the listener: a start meanwhile finds nobody
    // there, and waits for the lock.
    m_server->close();
    emit dropReceptions();
    m_lockFile.keepLockedUntilProcessEnd();
}

void QtLocalPeer::receiveConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        uid_t sender = 0;
        const bool known = orv::peerUid(*socket, &sender);
        if (!known || sender != ::getuid()) {
            qCWarning(lcDefault, "QtLocalPeer: refused a connection from %s",
                     known ? qPrintable(QStringLiteral("uid %1").arg(sender)) : "an unknown user");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto* reception = new PeerReception(socket, m_receiveDeadlineMs);
        connect(reception, &PeerReception::received, this, &QtLocalPeer::messageReceived);
        connect(this, &QtLocalPeer::dropReceptions, reception, &PeerReception::abandon);
    }
}

#include "qtlocalpeer.moc"
