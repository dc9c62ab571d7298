// Feeds the single-instance frame reader arbitrary bytes, cut into pieces of
// an arbitrary size, under an arbitrary limit, and checks what it promises.
#include "core/peerframereader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using orv::PeerFrameReader;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // Byte 0: a small limit (even values) or the real one; byte 1: the piece size.
    const quint32 limit = (data[0] & 1) ? PeerFrameReader::kDefaultMaxLength : quint32(data[0]);
    const int piece = 1 + data[1] % 32;
    const char* bytes = reinterpret_cast<const char*>(data + 2);
    const int total = int(std::min<std::size_t>(size - 2, 1 << 20));

    PeerFrameReader reader(limit);
    int consumed = 0;
    for (int offset = 0; offset < total; offset += piece) {
        const int length = std::min(piece, total - offset);
        const bool wasReading = reader.state() == PeerFrameReader::State::Reading;
        const int used = reader.feed(bytes + offset, length);
        check(used >= 0 && used <= length);
        check(wasReading || used == 0);
        // While still reading, every byte offered is taken.
        check(reader.state() != PeerFrameReader::State::Reading || used == length);
        consumed += used;
    }

    check(quint32(reader.payload().size()) <= limit);
    switch (reader.state()) {
    case PeerFrameReader::State::Complete: {
        check(quint32(reader.payload().size()) == reader.announcedLength());
        // What it read is exactly the frame it was given.
        check(PeerFrameReader::frame(reader.payload()) == QByteArray(bytes, consumed));
        check(reader.text().size() <= reader.payload().size());
        break;
    }
    case PeerFrameReader::State::Failed:
        check(reader.announcedLength() > limit && consumed == 4 && reader.payload().isEmpty());
        break;
    case PeerFrameReader::State::Reading:
        check(consumed == total);
        check(consumed < 4 || quint32(reader.payload().size()) < reader.announcedLength());
        break;
    }
    return 0;
}
