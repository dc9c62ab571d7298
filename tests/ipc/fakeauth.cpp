// A stand-in for the authentication tool, driven by the environment:
//   FAKEAUTH_RECORD  file that gets one line "run", the arguments (one per
//                    line) and, for CXAuthentification, "stdin:" with the hex
//                    of the frame read from standard input
//   FAKEAUTH_TOKEN   hex of the bytes to print on standard output
//   FAKEAUTH_EXIT    exit code (default 0)
//   FAKEAUTH_HOLD    file whose appearance the tool waits for before it ends
//   FAKEAUTH_CRASH   abort after printing
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string unhex(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        out += char(std::stoi(text.substr(i, 2), nullptr, 16));
    return out;
}

// Reads exactly n bytes, fewer only at the end of input.
std::string readInput(size_t n)
{
    std::string out;
    char buffer[4096];
    while (out.size() < n) {
        const ssize_t got = read(0, buffer, std::min(sizeof buffer, n - out.size()));
        if (got <= 0)
            break;
        out.append(buffer, size_t(got));
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    std::string record = "run\n";
    for (int i = 1; i < argc; ++i)
        record += std::string(argv[i]) + "\n";
    if (argc > 1 && std::strcmp(argv[1], "CXAuthentification") == 0) {
        std::string frame = readInput(4);
        if (frame.size() == 4) {
            const size_t n = (size_t(uint8_t(frame[0])) << 24) | (size_t(uint8_t(frame[1])) << 16)
                             | (size_t(uint8_t(frame[2])) << 8) | size_t(uint8_t(frame[3]));
            frame += readInput(n);
        }
        record += "stdin:" + hex(frame) + "\n";
    }
    if (!env("FAKEAUTH_RECORD").empty()) {
        if (FILE* file = std::fopen(env("FAKEAUTH_RECORD").c_str(), "ab")) {
            std::fwrite(record.data(), 1, record.size(), file);
            std::fclose(file);
        }
    }
    const std::string token = unhex(env("FAKEAUTH_TOKEN"));
    std::fwrite(token.data(), 1, token.size(), stdout);
    std::fflush(stdout);
    const std::string hold = env("FAKEAUTH_HOLD");
    while (!hold.empty() && access(hold.c_str(), F_OK) != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!env("FAKEAUTH_CRASH").empty())
        std::abort();
    return env("FAKEAUTH_EXIT").empty() ? 0 : std::atoi(env("FAKEAUTH_EXIT").c_str());
}
