// Feeds arbitrary bytes, in arbitrary pieces, to the reader of an X
// server's answer to the settling as root (the connection setup's answer,
// then ListHosts' reply): the pieces never change the outcome, an outcome
// once reached stays, and only a list of root's alone lets root in.
#include "core/rootdisplay.h"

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

using State = orv::XAccessAnswer::State;

// Feeds `bytes` in pieces of the sizes `sizes` gives in turn (0: the rest),
// as the judge does: after the setup's answer, what came with it is taken.
State feedAll(const std::string& bytes, const std::string& sizes)
{
    orv::XAccessAnswer answer("root");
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
        while (state == State::SetupDone)
            state = answer.feed("", 0);
        if (before == State::RootsOnly || before == State::Others)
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
    // One byte at a time, for short inputs.
    if (bytes.size() < 4096)
        expect(feedAll(bytes, std::string(1, '\1')) == whole);
    // Root's list needs a setup that succeeded and a reply saying access is on.
    if (whole == State::RootsOnly)
        expect(bytes.size() >= 40 && bytes[0] == 1);
    return 0;
}
