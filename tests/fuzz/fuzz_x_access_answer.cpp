// Feeds arbitrary bytes, in arbitrary pieces, to the reader of an X
// server's answers to the settling as root (the connection setup's answer,
// then the replies to what it asks: the access list, X-Resource, the
// accessibility bus's atom, the clients and the property): the pieces
// never change the outcome, an outcome once reached stays, only a list of
// root's alone gets an answer, and what it tells stays within the bytes.
#include "core/rootdisplay.h"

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

using State = orv::XAccessAnswer::State;

struct Outcome
{
    State state = State::More;
    std::string requests;
    size_t clients = 0;
    std::vector<std::string> buses;

    bool operator==(const Outcome& other) const
    {
        return state == other.state && requests == other.requests && clients == other.clients
               && buses == other.buses;
    }
};

// Feeds `bytes` in pieces of the sizes `sizes` gives in turn (0: the rest),
// as the judge does: once requests are taken, what came with the answer
// that asked for them is taken.
Outcome feedAll(const std::string& bytes, const std::string& sizes)
{
    orv::XAccessAnswer answer("root");
    Outcome outcome;
    size_t at = 0;
    size_t turn = 0;
    while (at < bytes.size()) {
        size_t piece = sizes.empty() ? 0 : static_cast<unsigned char>(sizes[turn++ % sizes.size()]);
        if (piece == 0 || piece > bytes.size() - at)
            piece = bytes.size() - at;
        const State before = outcome.state;
        outcome.state = answer.feed(bytes.data() + at, piece);
        at += piece;
        while (outcome.state == State::Send) {
            const std::string requests = answer.takeRequests();
            expect(!requests.empty() && requests.size() % 4 == 0);
            outcome.requests += requests;
            outcome.state = answer.feed("", 0);
        }
        if (before == State::Answered || before == State::Others)
            expect(outcome.state == before);
    }
    if (outcome.state == State::Answered) {
        outcome.clients = answer.clients().size();
        outcome.buses = answer.accessibilityBuses();
        size_t told = 0;
        for (const std::string& bus : outcome.buses)
            told += bus.size();
        expect(told <= bytes.size());
    }
    return outcome;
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
    const Outcome whole = feedAll(bytes, {});
    expect(feedAll(bytes, sizes) == whole);
    // One byte at a time, for short inputs.
    if (bytes.size() < 4096)
        expect(feedAll(bytes, std::string(1, '\1')) == whole);
    // An answer needs a setup that succeeded (with a screen) and four
    // replies of 32 bytes at least, the client ids naming one client.
    if (whole.state == State::Answered)
        expect(bytes.size() >= 48 + 4 * 32 + 12 && bytes[0] == 1 && whole.clients > 0);
    return 0;
}
