#include "auth/tokenframereader.h"

namespace orv {

bool TokenFrameReader::feed(const char* data, int size)
{
    while (size > 0 && !m_broken) {
        const int used = m_frame.feed(data, size);
        data += used;
        size -= used;
        m_started = true;
        switch (m_frame.state()) {
        case PeerFrameReader::State::Reading:
            break;
        case PeerFrameReader::State::Complete:
            m_token = m_frame.payload();
            ++m_frames;
            m_frame = PeerFrameReader(kMaxTokenSize);
            m_started = false;
            break;
        case PeerFrameReader::State::Failed:
            // The null marker is a whole frame; any other length over the
            // limit leaves no way to find the next frame.
            if (m_frame.announcedLength() != kNoToken) {
                m_broken = true;
                break;
            }
            m_token.reset();
            ++m_frames;
            m_frame = PeerFrameReader(kMaxTokenSize);
            m_started = false;
            break;
        }
    }
    return !m_broken;
}

bool TokenFrameReader::isInsideFrame() const
{
    return m_started && !m_broken;
}

} // namespace orv
