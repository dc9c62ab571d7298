// Feeds arbitrary bytes, in arbitrary pieces, to the reader of a session
// bus's answer to the probe (the authentication's line, then the messages up
// to the reply to Hello): the pieces never change the outcome, an outcome
// once reached stays, and only an accepted authentication followed by a
// whole message can be an answer.
#include "core/busprobe.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void expect(bool condition)
{
    if (!condition)
        std::abort();
}

using State = orv::BusAnswer::State;

bool final(State state)
{
    return state == State::Answered || state == State::Rejected || state == State::NotABus;
}

// Feeds `bytes` in pieces of the sizes `sizes` gives in turn (0: the rest),
// as the probe does: once accepted, what came with the line is taken.
State feedAll(const std::string& bytes, const std::string& sizes)
{
    orv::BusAnswer answer;
    State state = State::More;
    size_t at = 0;
    size_t turn = 0;
    while (at < bytes.size()) {
        size_t piece = sizes.empty() ? 0 : static_cast<unsigned char>(sizes[turn++ % sizes.size()]);
        if (piece == 0 || piece > bytes.size() - at)
            piece = bytes.size() - at;
        const State before = state;
        state = answer.feed(bytes.data() + at, piece);
        at += piece;
        while (state == State::Accepted)
            state = answer.feed("", 0);
        if (final(before))
            expect(state == before);
    }
    return state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    // The first byte: how many of the next ones give the pieces' sizes.
    const size_t count = std::min<size_t>(data[0] % 8, size - 1);
    const std::string sizes(reinterpret_cast<const char*>(data) + 1, count);
    const std::string bytes(reinterpret_cast<const char*>(data) + 1 + count, size - 1 - count);
    const State whole = feedAll(bytes, {});
    expect(feedAll(bytes, sizes) == whole);
    if (bytes.size() < 4096)
        expect(feedAll(bytes, std::string(1, '\1')) == whole);
    // An answer needs the server's OK and a message's 16 bytes after it.
    if (whole == State::Answered)
        expect(bytes.compare(0, 3, "OK ") == 0 && bytes.size() >= 3 + 2 + 16);
    return 0;
}
