#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace orv {

// Whether a session bus answers, asked before Qt connects to it. Qt's first
// connection (libdbus's registration, its Hello) has no time limit: a bus
// whose socket accepts and never answers (a hung or stopped daemon) would
// hold the first thing that touches the bus for good, Qt's accessibility
// bridge included. So each program asks the bus itself first, on a socket
// of its own, within a bound: the connection, the authentication (EXTERNAL,
// as libdbus does) and Hello. Plain POSIX: it runs before Qt exists.

// The bound of the whole probe.
inline constexpr int kBusProbeMs = 2000;

// No bus: an address that reaches nothing at once, that nobody can take (not
// a socket) and from which the bus library starts nothing.
inline constexpr char kNoSessionBus[] = "unix:path=/dev/null";

// A value of a bus address's key with its "%XX" escapes undone; false when
// an escape is broken.
bool unescapeBusValue(const std::string& value, std::string* out);

// The reader of a bus's answers to the probe: the authentication's line,
// then the messages after BEGIN, up to the reply to Hello. Bytes from the
// other end of a socket, so every length is checked and what it reads is
// bounded.
class BusAnswer
{
public:
    enum class State {
        // More bytes needed.
        More,
        // The authentication is accepted: BEGIN and Hello may be sent now,
        // then More.
        Accepted,
        // The reply (or error) to Hello: the bus answers.
        Answered,
        // The authentication was refused: libdbus would try another way,
        // which the probe does not know.
        Rejected,
        // What no bus sends.
        NotABus,
    };
    // Takes `size` more bytes; once Answered, Rejected or NotABus, stays so.
    State feed(const char* data, size_t size);

    // The most the reader keeps: far above a reply to Hello.
    static constexpr size_t kMaxBytes = 64 * 1024;

private:
    State take();
    State takeMessage();

    std::string m_buffer;
    size_t m_taken = 0;
    bool m_accepted = false;
    State m_state = State::More;
};

// What the probe sends: the nul byte of the credentials and the EXTERNAL
// authentication as `uid`; then BEGIN and Hello (serial 1).
std::string busAuthRequest(uid_t uid);
std::string busHelloRequest();

enum class BusProbe {
    // The bus answered Hello within the bound.
    Answers,
    // A socket accepted and nothing answered within the bound.
    Silent,
    // Something answered that is no bus.
    NotABus,
    // No address of the list could be connected to: Qt's connection fails at
    // once as well.
    Unreachable,
    // A form the probe does not know (another transport, autolaunch, a
    // refused authentication): left to Qt as before.
    NotProbed,
};

// Probes `addresses` (a ';' list, as DBUS_SESSION_BUS_ADDRESS) as libdbus
// would connect: the first Unix socket (unix:path= or unix:abstract=) that
// takes the connection is the bus. At most `boundMs` in all.
BusProbe probeBus(const std::string& addresses, int boundMs = kBusProbeMs);

} // namespace orv
