#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace orv {

// Reads one message of the single-instance channel: a 32-bit big-endian length
// followed by that many bytes. Pure: it is fed bytes as they arrive and never
// touches a socket, so it can be driven from tests and a fuzzer alike. The
// buffer grows with what arrives, never with what the length announces.
class PeerFrameReader
{
public:
    enum class State { Reading, Complete, Failed };

    static constexpr quint32 kDefaultMaxLength = 4u * 1024u * 1024u;

    explicit PeerFrameReader(quint32 maxLength = kDefaultMaxLength);

    // Consumes bytes of the frame and returns how many were used; bytes after
    // a complete frame, and every byte once the reader failed, are not.
    int feed(const char* data, int size);
    int feed(const QByteArray& data) { return feed(data.constData(), data.size()); }

    State state() const { return m_state; }
    bool isComplete() const { return m_state == State::Complete; }
    bool hasFailed() const { return m_state == State::Failed; }

    // The announced length, once the four length bytes arrived.
    quint32 announcedLength() const { return m_length; }
    quint32 maxLength() const { return m_maxLength; }

    // The bytes received after the length word so far.
    const QByteArray& payload() const { return m_payload; }

    // The message text of a complete frame: the payload up to its first zero
    // byte, decoded as UTF-8.
    QString text() const;

    // The frame that carries `payload`.
    static QByteArray frame(const QByteArray& payload);

private:
    quint32 m_maxLength;
    State m_state = State::Reading;
    char m_header[4] = {};
    int m_headerSize = 0;
    quint32 m_length = 0;
    QByteArray m_payload;
};

} // namespace orv
