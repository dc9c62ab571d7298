// A stand-in for the PulseAudio simple library with the same four entry
// points, loaded by the sound manager through the same dlopen path. It
// plays nothing: it writes down every call, and can be told to fail. Like
// the real library it aborts on a null stream. Built once complete and once
// without pa_simple_drain (FAKEPA_NO_DRAIN).
#include <pulse/simple.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace {

std::mutex lock;
std::string calls;
int failNew = 0;
int failWrite = 0;
int failDrain = 0;
int openStreams = 0;
// A server that stopped answering: each drain waits until released (at
// most a minute, so that a faulty test does not hang).
bool holdDrain = false;
// A server that accepts the connection and does not answer: each new waits
// until released or for this many milliseconds.
int holdNewMs = 0;
std::condition_variable released;

struct Stream
{
    pa_sample_spec spec;
};

// The streams not freed: one that the manager's end left to a held drain is
// freed with the library.
std::set<std::unique_ptr<Stream>, std::less<>> streams;

long long nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

extern "C" {

pa_simple* pa_simple_new(const char* server, const char* name, pa_stream_direction_t dir, const char* dev,
                         const char* streamName, const pa_sample_spec* ss, const pa_channel_map* map,
                         const pa_buffer_attr* attr, int* error)
{
    std::unique_lock<std::mutex> guard(lock);
    calls += "new " + std::string(name ? name : "-") + "|" + (streamName ? streamName : "-") + "|"
             + std::to_string(ss->format) + "|" + std::to_string(ss->rate) + "|" + std::to_string(ss->channels)
             + "|" + std::to_string(dir) + "|" + (server || dev || map || attr || error ? "args" : "defaults")
             + "\n";
    released.wait_for(guard, std::chrono::milliseconds(holdNewMs), [] { return holdNewMs == 0; });
    if (failNew > 0) {
        --failNew;
        return nullptr;
    }
    ++openStreams;
    auto stream = std::make_unique<Stream>(Stream{*ss});
    Stream* made = stream.get();
    streams.insert(std::move(stream));
    return reinterpret_cast<pa_simple*>(made);
}

int pa_simple_write(pa_simple* s, const void* data, size_t bytes, int* error)
{
    if (!s)
        std::abort();
    std::lock_guard<std::mutex> guard(lock);
    const unsigned first = bytes ? *static_cast<const unsigned char*>(data) : 0;
    calls += "write " + std::to_string(bytes) + " " + std::to_string(first) + " "
             + std::to_string(reinterpret_cast<Stream*>(s)->spec.rate) + " @" + std::to_string(nowMs())
             + (error ? " error" : "") + "\n";
    if (failWrite > 0) {
        --failWrite;
        return -1;
    }
    return 0;
}

#ifndef FAKEPA_NO_DRAIN
int pa_simple_drain(pa_simple* s, int* error)
{
    if (!s)
        std::abort();
    std::unique_lock<std::mutex> guard(lock);
    calls += std::string("drain") + (error ? " error" : "") + "\n";
    released.wait_for(guard, std::chrono::minutes(1), [] { return !holdDrain; });
    if (failDrain > 0) {
        --failDrain;
        return -1;
    }
    return 0;
}
#endif

void pa_simple_free(pa_simple* s)
{
    if (!s)
        std::abort();
    std::lock_guard<std::mutex> guard(lock);
    calls += "free\n";
    --openStreams;
    const auto found = std::find_if(streams.begin(), streams.end(),
                                    [s](const std::unique_ptr<Stream>& one) { return one.get() == reinterpret_cast<Stream*>(s); });
    if (found != streams.end())
        streams.erase(found);
}

// Control of the stand-in.
void fakepa_reset()
{
    std::lock_guard<std::mutex> guard(lock);
    calls.clear();
    failNew = failWrite = failDrain = 0;
    holdDrain = false;
    holdNewMs = 0;
    released.notify_all();
}

void fakepa_fail(int news, int writes, int drains)
{
    std::lock_guard<std::mutex> guard(lock);
    failNew = news;
    failWrite = writes;
    failDrain = drains;
}

void fakepa_hold_drain(int hold)
{
    std::lock_guard<std::mutex> guard(lock);
    holdDrain = hold != 0;
    released.notify_all();
}

// Holds each pa_simple_new (after writing it down) at most `ms`; 0 releases.
void fakepa_hold_new(int ms)
{
    std::lock_guard<std::mutex> guard(lock);
    holdNewMs = ms;
    released.notify_all();
}

// The calls so far, one per line; the length of all of them.
size_t fakepa_calls(char* buffer, size_t size)
{
    std::lock_guard<std::mutex> guard(lock);
    if (buffer && size)
        std::memcpy(buffer, calls.data(), std::min(size, calls.size()));
    return calls.size();
}

int fakepa_open_streams()
{
    std::lock_guard<std::mutex> guard(lock);
    return openStreams;
}

} // extern "C"
