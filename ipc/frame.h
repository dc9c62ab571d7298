#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QIODevice;

namespace google {
namespace protobuf {
class Message;
}
} // namespace google

namespace orv {

// Largest body a frame may carry, in both directions. A directory listing of
// 100 000 entries stays far below it; a larger announced length can only come
// from a broken or hostile peer.
constexpr quint32 kMaxFrameBodySize = 64u * 1024u * 1024u;

// Size of the length header in front of every body (native byte order).
constexpr int kFrameHeaderSize = 4;

// Cuts a byte stream into frame bodies: a 4-byte native-order length, then that
// many bytes. The reader keeps the length of a frame whose header it has taken
// while the body is still incomplete; everything else stays in the device.
class FrameReader
{
public:
    enum class Status {
        NeedMore,  // no complete frame in the device (or the stream is broken)
        Frame,     // `body` holds the next frame's body
        Malformed, // the header announced more than kMaxFrameBodySize
    };

    // Takes the next complete frame out of `device`. A zero-length frame is
    // consumed and delivers nothing. After Malformed the stream cannot be
    // resynchronised: every later call discards what the device holds and
    // returns NeedMore until reset().
    Status next(QIODevice& device, QByteArray& body);

    // Forgets a partly received frame and a broken state (on disconnection).
    void reset();

    // Body length of the frame being received; 0 while a header is awaited.
    quint32 pendingLength() const { return m_pending; }
    bool isBroken() const { return m_broken; }

private:
    quint32 m_pending = 0;
    bool m_broken = false;
};

// Serialises `message` into one frame (header and body). Refuses, with the
// reason in `error`, a message that lacks a required field (serialising it would
// abort the process) or whose body would exceed kMaxFrameBodySize.
bool encodeFrame(const google::protobuf::Message& message, QByteArray& frame, QString* error = nullptr);

// The frame that carries `body` unchanged (any bytes, also an invalid message).
QByteArray encodeFrameBody(const QByteArray& body);

} // namespace orv
