// Feeds the reader of the token frames on the authentication tool's standard
// input arbitrary bytes, cut into pieces of an arbitrary size, and compares
// it with a reading of the whole input at once.
#include "auth/tokenframereader.h"

#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

using orv::TokenFrameReader;

namespace {

void verify(bool condition)
{
    if (!condition)
        std::abort();
}

struct WholeReading
{
    int frames = 0;
    std::optional<QByteArray> token;
    bool broken = false;
};

// The frames of the whole input, one after the other.
WholeReading readWhole(const QByteArray& input)
{
    WholeReading out;
    int at = 0;
    while (input.size() - at >= 4) {
        const quint32 length = qFromBigEndian<quint32>(input.constData() + at);
        if (length == TokenFrameReader::kNoToken) {
            ++out.frames;
            out.token.reset();
            at += 4;
            continue;
        }
        if (length > TokenFrameReader::kMaxTokenSize) {
            out.broken = true;
            break;
        }
        if (quint32(input.size() - at - 4) < length)
            break;
        ++out.frames;
        out.token = input.mid(at + 4, int(length));
        at += 4 + int(length);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // Byte 0: the piece size.
    const int piece = 1 + data[0] % 64;
    const QByteArray input(reinterpret_cast<const char*>(data + 1), int(std::min<std::size_t>(size - 1, 1 << 20)));

    TokenFrameReader reader;
    for (int offset = 0; offset < input.size(); offset += piece) {
        const bool wasBroken = reader.isBroken();
        const bool ok = reader.feed(input.constData() + offset, std::min(piece, input.size() - offset));
        verify(ok == !reader.isBroken());
        verify(!wasBroken || reader.isBroken());
    }
    const WholeReading whole = readWhole(input);
    verify(reader.frameCount() == whole.frames);
    verify(reader.token() == whole.token);
    verify(reader.isBroken() == whole.broken);
    verify(!reader.token() || quint32(reader.token()->size()) <= TokenFrameReader::kMaxTokenSize);
    return 0;
}
