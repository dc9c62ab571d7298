#pragma once

#include "core/peerframereader.h"

#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace orv {

// Reads the token frames that the parent writes to the tool's standard
// input: each a 32-bit big-endian length and that many bytes (a byte array
// as Qt's data stream writes it), the length 0xFFFFFFFF standing for "no
// token". Fed bytes as they arrive, in pieces of any size; every complete
// frame replaces the token of the one before. A length above kMaxTokenSize
// breaks the stream: nothing after it is read.
class TokenFrameReader
{
public:
    static constexpr quint32 kMaxTokenSize = 64u * 1024u;
    static constexpr quint32 kNoToken = 0xFFFFFFFFu;

    // Takes all of `data`; false once the stream is broken.
    bool feed(const char* data, int size);
    bool feed(const QByteArray& data) { return feed(data.constData(), data.size()); }

    // The complete frames read so far.
    int frameCount() const { return m_frames; }
    // The token of the last complete frame: nothing for "no token" and
    // before the first frame.
    const std::optional<QByteArray>& token() const { return m_token; }
    bool isBroken() const { return m_broken; }
    // The bytes of a frame whose end has not arrived.
    bool isInsideFrame() const;

private:
    PeerFrameReader m_frame{kMaxTokenSize};
    std::optional<QByteArray> m_token;
    int m_frames = 0;
    bool m_broken = false;
    bool m_started = false;
};

} // namespace orv
