/*
 * Carries messages to one client over a local socket and reports the client's frames and its end
 * through signals. The sending methods end in enqueue(), which stamps the bytes with a due time;
 * flush() then writes from the head of a single queue as far as the clock allows. A delayed item
 * therefore holds back what was queued behind it. Only send() consults the fault plan. close() is
 * a queue item as well, while abort() skips the queue, and onDisconnected() lets closed() go out
 * once.
 */
#include "standin/standinconnection.h"

#include "ipc/frame.h"
#include "ipc/ipclink.h"
#include "orvane-proto/redact.h"
#include "standin/faultplan.h"
#include "standin/standinlog.h"

#include <QJsonDocument>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace orv {

namespace {
// Looks the field up by name through reflection, so it works for any envelope type. Null when the
// field is missing, repeated, not an enumeration or not set.
const google::protobuf::EnumValueDescriptor* tagValue(const google::protobuf::Message& envelope)
{
    const auto* field = envelope.GetDescriptor()->FindFieldByName("tag");
    if (!field || field->type() != google::protobuf::FieldDescriptor::TYPE_ENUM || field->is_repeated())
        return nullptr;
    if (!envelope.GetReflection()->HasField(envelope, field))
        return nullptr;
    return envelope.GetReflection()->GetEnum(envelope, field);
}

// The body of an envelope that holds only field 1 (tag) with `number`.
QByteArray tagOnlyBody(quint32 number)
{
    // The key byte is the field number shifted left by three plus wire type 0: 1 << 3 gives 0x08.
    QByteArray body(1, char(0x08)); // field 1, varint
    // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02. The test comes last so that 0 still yields one byte.
    do {
        quint8 byte = number & 0x7f;
        number >>= 7;
        if (number)
            byte |= 0x80;
        body.append(char(byte));
    } while (number);
    return body;
}
} // namespace

QString envelopeTagName(const google::protobuf::Message& envelope)
{
    const auto* value = tagValue(envelope);
    return value ? QString::fromStdString(value->name()) : QStringLiteral("?");
}

int envelopeTagNumber(const google::protobuf::Message& envelope)
{
    const auto* value = tagValue(envelope);
    return value ? value->number() : 0;
}

StandinConnection::StandinConnection(int id, QLocalSocket* socket, FaultPlan* faults, const QString& label,
                                     QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_socket(socket)
    , m_framed(new FramedSocket(socket, this))
    , m_faults(faults)
    , m_label(label)
    , m_timer(new QTimer(this))
{
    // The connection takes over the socket, which is destroyed with it.
    m_socket->setParent(this);
    // Started before anything can be queued, since due times are milliseconds on this clock.
    m_clock.start();
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &StandinConnection::flush);
    connect(m_framed, &FramedSocket::frameReceived, this, &StandinConnection::frameReceived);
    connect(m_framed, &IPCLink::ipcError, this, [this] {
        qCWarning(lcStandin()).noquote() << m_label << "broken frame header from the client; closing";
    });
    connect(m_socket, &QLocalSocket::disconnected, this, &StandinConnection::onDisconnected);
}

StandinConnection::~StandinConnection()
{
    // The members are still alive here, so onDisconnected() can still run if abort() emits
    // disconnected().
    m_socket->abort();
}

bool StandinConnection::isOpen() const
{
    return m_socket->state() == QLocalSocket::ConnectedState;
}

bool StandinConnection::send(const google::protobuf::Message& envelope)
{
    const QString tag = envelopeTagName(envelope);
    QByteArray frame;
    QString why;
    // A message that cannot be framed, or a client that is gone, returns before the fault plan is
    // asked for a rule.
    if (!encodeFrame(envelope, frame, &why)) {
        qCWarning(lcStandin()).noquote() << m_label << tag << "not sent:" << why;
        return false;
    }
    if (!isOpen())
        return false;
    qCDebug(lcStandin()).noquote() << m_label << "->" << QString::fromStdString(redactedShortText(envelope));

    const std::optional<FaultRule> fault = m_faults ? m_faults->takeTransport(tag, m_id) : std::nullopt;
    if (!fault) {
        enqueue(frame, 0, false);
        return true;
    }
    qCInfo(lcStandin()).noquote() << m_label << "fault on" << tag << QString::fromUtf8(QJsonDocument(fault->toJson()).toJson(QJsonDocument::Compact));
    bool closeAfter = fault->closeAfter;
    // The first that is set wins: raw bytes, then half a frame, then drop. Raw bytes and half
    // frames can still be duplicated and delayed below.
    if (fault->raw) {
        frame = *fault->raw;
    } else if (fault->halfFrame) {
        // The header stays whole and still announces the full length: of an 11-byte body, 5 bytes
        // are sent.
        frame.truncate(kFrameHeaderSize + (frame.size() - kFrameHeaderSize) / 2);
        closeAfter = true;
    } else if (fault->drop) {
        // Nothing is written for a dropped message, yet the result is true. A requested close is
        // still queued with its delay.
        if (closeAfter)
            enqueue(QByteArray(), fault->delayMs, true);
        return true;
    }
    // The first copy never carries the close, because flush() clears the queue on closing and the
    // second copy would be lost.
    if (fault->duplicate)
        enqueue(frame, fault->delayMs, false);
    enqueue(frame, fault->delayMs, closeAfter);
    return true;
}

void StandinConnection::sendPartial(const google::protobuf::Message& envelope)
{
    qCDebug(lcStandin()).noquote() << m_label << "-> (partial)" << QString::fromStdString(redactedShortText(envelope));
    // Partial serialization skips the check for required fields, so an incomplete envelope can be
    // sent as well.
    enqueue(encodeFrameBody(QByteArray::fromStdString(envelope.SerializePartialAsString())), 0, false);
}

void StandinConnection::sendRaw(const QByteArray& bytes)
{
    qCDebug(lcStandin()).noquote() << m_label << "-> raw" << bytes.size() << "bytes";
    enqueue(bytes, 0, false);
}

void StandinConnection::sendHalfFrame(const google::protobuf::Message& envelope)
{
    QByteArray frame = encodeFrameBody(QByteArray::fromStdString(envelope.SerializePartialAsString()));
    frame.truncate(kFrameHeaderSize + (frame.size() - kFrameHeaderSize) / 2);
    qCDebug(lcStandin()).noquote() << m_label << "-> half of" << envelopeTagName(envelope) << "then close";
    enqueue(frame, 0, true);
}

void StandinConnection::sendTagNumber(quint32 number)
{
    qCDebug(lcStandin()).noquote() << m_label << "-> tag number" << number;
    enqueue(encodeFrameBody(tagOnlyBody(number)), 0, false);
}

void StandinConnection::close()
{
    // An item without bytes writes nothing; it only closes once its turn in the queue comes.
    enqueue(QByteArray(), 0, true);
}

void StandinConnection::abort()
{
    // Emptied before the socket is aborted, so that nothing queued is left for a later flush().
    m_queue.clear();
    m_timer->stop();
    m_socket->abort();
    // abort() on a connected socket emits disconnected(); on one already
    // closing it may not, so make sure the service hears of it once.
    onDisconnected();
}

void StandinConnection::enqueue(const QByteArray& bytes, int delayMs, bool closeAfter)
{
    // Negative delays count as 0. At clock 1000 a delay of 500 gives due 1500; a message queued at
    // 1100 without delay still waits behind it until 1500.
    m_queue.append(Outgoing{bytes, m_clock.elapsed() + qMax(0, delayMs), closeAfter});
    flush();
}

void StandinConnection::flush()
{
    // A write can run handlers that delete this object, so the loop condition tests this guard
    // before it reads the queue again.
    QPointer<StandinConnection> alive(this);
    while (alive && !m_queue.isEmpty()) {
        const qint64 now = m_clock.elapsed();
        const Outgoing& head = m_queue.first();
        if (head.due > now) {
            // Starting a running timer restarts it, so repeated calls leave one pending timeout,
            // for the head of the queue.
            m_timer->start(int(head.due - now));
            return;
        }
        // Taken out before writing, so a nested flush() from a handler cannot send the same item
        // twice.
        const Outgoing item = m_queue.takeFirst();
        if (!isOpen()) {
            m_queue.clear();
            return;
        }
        if (!item.bytes.isEmpty())
            m_framed->sendRaw(item.bytes);
        if (item.closeAfter) {
            // Items queued behind a close are dropped. disconnectFromServer() lets the socket
            // write its pending bytes before it closes.
            m_queue.clear();
            m_socket->disconnectFromServer();
            return;
        }
    }
}

void StandinConnection::onDisconnected()
{
    if (m_closedEmitted)
        return;
    // Set before the signal goes out, so a second call, such as the one at the end of abort(),
    // returns at once.
    m_closedEmitted = true;
    m_queue.clear();
    m_timer->stop();
    qCDebug(lcStandin()).noquote() << m_label << "closed";
    emit closed(m_id);
}

} // namespace orv
