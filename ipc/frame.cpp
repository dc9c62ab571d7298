#include "ipc/frame.h"

#include <QIODevice>

#include <google/protobuf/message.h>

#include <cstring>

namespace orv {

FrameReader::Status FrameReader::next(QIODevice& device, QByteArray& body)
{
    if (m_broken) {
        // Nothing after a bad header can be trusted to start a frame.
        if (device.isOpen() && device.bytesAvailable() > 0)
            device.skip(device.bytesAvailable());
        return Status::NeedMore;
    }
    for (;;) {
        if (m_pending == 0) {
            if (device.bytesAvailable() < kFrameHeaderSize)
                return Status::NeedMore;
            quint32 length = 0;
            if (device.read(reinterpret_cast<char*>(&length), kFrameHeaderSize) != kFrameHeaderSize)
                return Status::NeedMore;
            if (length > kMaxFrameBodySize) {
                m_broken = true;
                return Status::Malformed;
            }
            if (length == 0)
                continue;
            m_pending = length;
        }
        if (device.bytesAvailable() < qint64(m_pending))
            return Status::NeedMore;
        body = device.read(qint64(m_pending));
        if (body.size() != int(m_pending)) {
            // The device lied about what it holds; the stream is out of step.
            m_broken = true;
            return Status::Malformed;
        }
        // Cleared before the body is handed on, so a receiver that re-enters
        // the event loop finds a clean header state.
        m_pending = 0;
        return Status::Frame;
    }
}

void FrameReader::reset()
{
    m_pending = 0;
    m_broken = false;
}

bool encodeFrame(const google::protobuf::Message& message, QByteArray& frame, QString* error)
{
    if (!message.IsInitialized()) {
        if (error)
            *error = QStringLiteral("missing required fields: %1")
                       .arg(QString::fromStdString(message.InitializationErrorString()));
        return false;
    }
    const size_t size = message.ByteSizeLong();
    if (size > kMaxFrameBodySize) {
        if (error)
            *error = QStringLiteral("body of %1 bytes exceeds the limit of %2 bytes").arg(size).arg(kMaxFrameBodySize);
        return false;
    }
    const quint32 length = quint32(size);
    frame.resize(kFrameHeaderSize + int(size));
    std::memcpy(frame.data(), &length, kFrameHeaderSize);
    // The sizes were cached by ByteSizeLong just above.
    message.SerializeWithCachedSizesToArray(reinterpret_cast<quint8*>(frame.data()) + kFrameHeaderSize);
    return true;
}

QByteArray encodeFrameBody(const QByteArray& body)
{
    const quint32 length = quint32(body.size());
    QByteArray frame(kFrameHeaderSize, Qt::Uninitialized);
    std::memcpy(frame.data(), &length, kFrameHeaderSize);
    frame += body;
    return frame;
}

} // namespace orv
