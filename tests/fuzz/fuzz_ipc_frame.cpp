// Feeds the daemon links' frame reader arbitrary bytes in pieces of arbitrary
// size and checks it against a one-shot reading of the whole input.
#include "ipc/frame.h"

#include <QIODevice>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Plays the input to FrameReader through a device that grows piece by piece, and collects the
// bodies it reports. The same bytes are then read in one go by a simple second parser, and bodies,
// order and broken state must match. How the bytes are cut must therefore not affect the result.
// At the end a reset must clear the reader's state.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

// A sequential device whose bytes arrive piece by piece, like a socket's.
class PieceDevice : public QIODevice
{
public:
    // Unbuffered keeps QIODevice from reading ahead, so m_pos moves only by what the reader asks
    // for.
    PieceDevice() { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    void append(const char* data, int size) { m_data.append(data, size); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_data.size() - m_pos + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        // With nothing left this gives 0, which on a sequential device means no data for now; -1
        // would signal an error or the end.
        const qint64 n = std::min<qint64>(max, m_data.size() - m_pos);
        std::memcpy(data, m_data.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_pos = 0;
};

// The frames of a complete input, read in one go; `broken` when a header
// announces more than the limit.
std::vector<QByteArray> reference(const char* data, int size, bool* broken)
{
    std::vector<QByteArray> bodies;
    *broken = false;
    int at = 0;
    while (size - at >= orv::kFrameHeaderSize) {
        quint32 length = 0;
        std::memcpy(&length, data + at, sizeof length);
        // Tested before the body's length is compared with what is left, so an oversized header
        // counts as broken even if its body never arrives.
        if (length > orv::kMaxFrameBodySize) {
            *broken = true;
            break;
        }
        if (size - at - orv::kFrameHeaderSize < qint64(length))
            break;
        // An empty frame yields no body but its header is still skipped, matching the check below
        // that a reported body is never empty.
        if (length > 0)
            bodies.emplace_back(data + at + orv::kFrameHeaderSize, int(length));
        at += orv::kFrameHeaderSize + int(length);
    }
    return bodies;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // Gives 1 to 64: a first byte of 63 makes pieces of 64, and 64 wraps round to 1.
    const int piece = 1 + data[0] % 64;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const int total = int(std::min<std::size_t>(size - 1, 1 << 20));

    PieceDevice device;
    orv::FrameReader reader;
    std::vector<QByteArray> bodies;
    int malformed = 0;
    QByteArray body;
    for (int offset = 0; offset < total; offset += piece) {
        device.append(bytes + offset, std::min(piece, total - offset));
        // One piece can complete several small frames, so the reader is asked until it reports
        // something other than a frame.
        for (;;) {
            const orv::FrameReader::Status status = reader.next(device, body);
            if (status == orv::FrameReader::Status::Frame) {
                check(!body.isEmpty() && quint32(body.size()) <= orv::kMaxFrameBodySize);
                bodies.push_back(body);
                continue;
            }
            if (status == orv::FrameReader::Status::Malformed)
                ++malformed;
            break;
        }
        check(reader.pendingLength() <= orv::kMaxFrameBodySize);
    }

    bool broken = false;
    check(bodies == reference(bytes, total, &broken));
    // Pieces keep coming after a bad header, so a count of exactly 1 means the reader reports the
    // break once and then stays broken without repeating it.
    check(malformed == (broken ? 1 : 0) && reader.isBroken() == broken);
    reader.reset();
    check(reader.pendingLength() == 0 && !reader.isBroken());
    return 0;
}
