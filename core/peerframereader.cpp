/*
 * Builds one frame from pieces of any size: the header fills first, then the payload, and the
 * state leaves Reading once, for Complete or Failed.
 */
#include "core/peerframereader.h"

#include <QtEndian>

#include <algorithm>

namespace orv {

PeerFrameReader::PeerFrameReader(quint32 maxLength)
    : m_maxLength(maxLength)
{
}

int PeerFrameReader::feed(const char* data, int size)
{
    if (m_state != State::Reading || !data || size <= 0)
        return 0;

    int used = 0;
    // A length word split over several calls resumes at m_headerSize; once it is full, later calls
    // skip this block.
    if (m_headerSize < int(sizeof m_header)) {
        const int take = std::min(size, int(sizeof m_header) - m_headerSize);
        std::copy(data, data + take, m_header + m_headerSize);
        m_headerSize += take;
        used += take;
        if (m_headerSize < int(sizeof m_header))
            return used;
        m_length = qFromBigEndian<quint32>(m_header);
        if (m_length > m_maxLength) {
            m_state = State::Failed;
            return used;
        }
    }

    const quint32 missing = m_length - quint32(m_payload.size());
    // With length 5, two bytes stored and ten offered, this takes 3 and leaves 7 to the caller.
    const int take = int(std::min<quint32>(missing, quint32(size - used)));
    m_payload.append(data + used, take);
    used += take;
    // A zero length completes in the call that brings the fourth header byte.
    if (quint32(m_payload.size()) == m_length)
        m_state = State::Complete;
    return used;
}

QString PeerFrameReader::text() const
{
    const int end = m_payload.indexOf('\0');
    return QString::fromUtf8(m_payload.constData(), end < 0 ? m_payload.size() : end);
}

QByteArray PeerFrameReader::frame(const QByteArray& payload)
{
    QByteArray result(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(payload.size()), result.data());
    result.append(payload);
    return result;
}

} // namespace orv
