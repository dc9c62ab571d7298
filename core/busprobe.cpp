/*
 * Finds out whether a D-Bus server answers at one of the given addresses, within one time limit.
 * probeBus() walks the address list, connects to a Unix socket and holds the start of a client's
 * conversation on it: authentication, then the Hello call. The bytes that come back go to
 * BusAnswer, which buffers them and reports its state; on Accepted the caller has to send Hello
 * and then feed again. The sockets do not block, so each wait goes through poll() against the same
 * deadline.
 */
#include "core/busprobe.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace orv {

namespace {

// The longest authentication line taken: a server's OK carries a 32-digit
// guid.
constexpr size_t kMaxBusLine = 1024;
// Hello's serial: the reply names it.
constexpr uint32_t kBusHelloSerial = 1;

// Rounds up to a multiple of `to`: alignTo(13, 8) is 16, and 16 stays 16.
size_t alignTo(size_t at, size_t to)
{
    return (at + to - 1) / to * to;
}

// Put together byte by byte, so neither the host's byte order nor the alignment of `at` matters.
uint32_t busRead32(const unsigned char* at, bool little)
{
    return little ? uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24
                  : uint32_t(at[3]) | uint32_t(at[2]) << 8 | uint32_t(at[1]) << 16 | uint32_t(at[0]) << 24;
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Needs a character that isHexDigit() accepts. The bit 0x20 turns upper case into lower: 'B'
// becomes 'b', which gives 11.
int hexDigitValue(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// Least significant byte first, to match the 'l' with which busHelloRequest() starts its message.
void busPut32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += char((value >> (8 * i)) & 0xff);
}

// One header field whose value is a string (little-endian), aligned.
void busPutStringField(std::string& out, char code, char signature, const std::string& value)
{
    // Every field starts on a multiple of 8. The four bytes put next (code, signature length,
    // signature, nul) bring the string's length to the multiple of 4 that it needs. That length
    // leaves out the closing nul.
    out.resize(alignTo(out.size(), 8), '\0');
    out += code;
    out += '\1';
    out += signature;
    out += '\0';
    busPut32(out, uint32_t(value.size()));
    out += value;
    out += '\0';
}

} // namespace

// Undoes the %XX escapes of an address value: "%2ftmp" gives "/tmp". After a false return, `out`
// holds what was decoded before the bad escape.
bool unescapeBusValue(const std::string& value, std::string* out)
{
    out->clear();
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            *out += value[i];
            continue;
        }
        // A '%' needs two more characters: in "a%2" it stands at 1, and 1 + 2 reaches the size 3,
        // so the value is refused before anything past its end is read.
        if (i + 2 >= value.size() || !isHexDigit(value[i + 1]) || !isHexDigit(value[i + 2]))
            return false;
        *out += char(hexDigitValue(value[i + 1]) * 16 + hexDigitValue(value[i + 2]));
        i += 2;
    }
    return true;
}

BusAnswer::State BusAnswer::feed(const char* data, size_t size)
{
    // These three outcomes are final, and later bytes cannot change them. After More or Accepted
    // the reading goes on.
    if (m_state == State::Answered || m_state == State::Rejected || m_state == State::NotABus)
        return m_state;
    // Only the first kMaxBytes count, however they come: what the reader
    // decides never depends on the pieces.
    m_buffer.append(data, std::min(size, kMaxBytes - m_buffer.size()));
    m_state = take();
    // A full buffer takes no more bytes, so More would keep the caller waiting for something that
    // can never be used.
    if (m_state == State::More && m_buffer.size() >= kMaxBytes)
        m_state = State::NotABus;
    return m_state;
}

// Reads in two stages. Until the server's line has been accepted, it looks for that line and
// reports Accepted once, which is the caller's cue to send Hello. From then on it reads messages
// from m_taken until one is the reply, one is malformed, or the bytes run out.
BusAnswer::State BusAnswer::take()
{
    if (!m_accepted) {
        const size_t end = m_buffer.find("\r\n");
        // A line of the greatest length ends within kMaxBusLine + 2 bytes, its "\r\n" included, so
        // 1026 bytes without an end cannot hold a valid line.
        if (end == std::string::npos)
            return m_buffer.size() >= kMaxBusLine + 2 ? State::NotABus : State::More;
        if (end > kMaxBusLine)
            return State::NotABus;
        const std::string line = m_buffer.substr(0, end);
        // The first message starts right after the line's "\r\n".
        m_taken = end + 2;
        // "OK " has to be followed by at least one hex digit and nothing else.
        if (line.compare(0, 3, "OK ") == 0 && line.size() > 3
            && std::all_of(line.begin() + 3, line.end(), [](char c) { return isHexDigit(c); })) {
            m_accepted = true;
            return State::Accepted;
        }
        // The bare word and the word with text after it both count, as in "REJECTED EXTERNAL"; a
        // longer word such as "REJECTEDX" does not.
        if (line == "REJECTED" || line.compare(0, 9, "REJECTED ") == 0 || line == "ERROR"
            || line.compare(0, 6, "ERROR ") == 0)
            return State::Rejected;
        return State::NotABus;
    }
    // The loop ends because each message taken moves m_taken on by at least 16 bytes. Accepted
    // never leaves it, so callers see that state only for the line.
    for (;;) {
        const State state = takeMessage();
        if (state != State::Accepted)
            return state;
    }
}

// One message from m_taken: Accepted when it was taken and was not the
// reply (the next may be), else the outcome.
BusAnswer::State BusAnswer::takeMessage()
{
    const size_t available = m_buffer.size() - m_taken;
    // The fixed part of a header: four single bytes, then the body's length, the serial and the
    // length of the fields, 4 bytes each.
    if (available < 16)
        return State::More;
    const auto* message = reinterpret_cast<const unsigned char*>(m_buffer.data() + m_taken);
    if (message[0] != 'l' && message[0] != 'B')
        return State::NotABus;
    // The first byte gives the sender's byte order, which holds for every number in the message.
    const bool little = message[0] == 'l';
    const unsigned char type = message[1];
    // The types are call, return, error and signal; the byte at 3 is the protocol's version.
    if (type < 1 || type > 4 || message[3] != 1)
        return State::NotABus;
    const uint32_t bodyLength = busRead32(message + 4, little);
    const uint32_t serial = busRead32(message + 8, little);
    const uint32_t fieldsLength = busRead32(message + 12, little);
    // Zero is no valid serial. Lengths above kMaxBytes could never fit in the buffer, and refusing
    // them here keeps the sums below small.
    if (serial == 0 || bodyLength > kMaxBytes || fieldsLength > kMaxBytes)
        return State::NotABus;
    const size_t fieldsEnd = 16 + size_t(fieldsLength);
    // The fields are padded to a multiple of 8 before the body: with 61 bytes of fields and a body
    // of 20, fieldsEnd is 77, the body starts at 80 and total is 100.
    const size_t total = alignTo(fieldsEnd, 8) + bodyLength;
    if (available < total)
        return State::More;

    // The header fields: each a code and a variant of one basic type, as
    // every field the protocol has; the reply's serial is field 5.
    bool replies = false;
    // Offsets count from the start of the message, as the protocol's alignment does, not from the
    // start of the buffer.
    size_t at = 16;
    while (at < fieldsEnd) {
        at = alignTo(at, 8);
        // The alignment may have moved `at` past the end of the fields; this catches that as well
        // as a field that is cut short.
        if (at + 4 > fieldsEnd)
            return State::NotABus;
        const unsigned char code = message[at];
        const unsigned char signatureLength = message[at + 1];
        const char signature = char(message[at + 2]);
        if (code == 0 || signatureLength != 1 || message[at + 3] != 0)
            return State::NotABus;
        at += 4;
        size_t need = 0;
        // Each case aligns `at` for its type and sets `need` to the bytes that the value takes
        // from there. Strings also step over their length and count their closing nul.
        switch (signature) {
        case 'y':
            need = 1;
            break;
        case 'n':
        case 'q':
            at = alignTo(at, 2);
            need = 2;
            break;
        case 'b':
        case 'i':
        case 'u':
        case 'h':
            at = alignTo(at, 4);
            need = 4;
            break;
        case 'x':
        case 't':
        case 'd':
            at = alignTo(at, 8);
            need = 8;
            break;
        case 's':
        case 'o': {
            at = alignTo(at, 4);
            if (at + 4 > fieldsEnd)
                return State::NotABus;
            const uint32_t length = busRead32(message + at, little);
            // Refused before it is added to anything, so that a huge length cannot distort the
            // bounds check that follows.
            if (length > fieldsEnd)
                return State::NotABus;
            at += 4;
            need = size_t(length) + 1;
            // The bounds come first: only then is the byte at the string's end known to lie within
            // the fields.
            if (at + need > fieldsEnd || message[at + length] != 0)
                return State::NotABus;
            break;
        }
        case 'g': {
            if (at + 1 > fieldsEnd)
                return State::NotABus;
            // A signature's length is a single byte, so unlike a string it needs no alignment.
            const size_t length = message[at];
            at += 1;
            need = length + 1;
            if (at + need > fieldsEnd || message[at + length] != 0)
                return State::NotABus;
            break;
        }
        default:
            return State::NotABus;
        }
        // Covers the types of fixed size, and has to stand before the serial is read below.
        if (at + need > fieldsEnd)
            return State::NotABus;
        if (code == 5 && signature == 'u' && busRead32(message + at, little) == kBusHelloSerial)
            replies = true;
        at += need;
    }
    // An error sent in reply to Hello counts too: it shows that a bus is reading and answering.
    if ((type == 2 || type == 3) && replies)
        return State::Answered;
    // Something else first (a signal): the reply may follow.
    m_taken += total;
    return State::Accepted;
}

// Builds the opening of the authentication: the nul byte that the protocol wants first, then the
// uid's decimal digits, each written as the hex code of its character. The uid 1000 becomes
// "31303030".
std::string busAuthRequest(uid_t uid)
{
    static const char kHex[] = "0123456789abcdef";
    std::string request(1, '\0');
    request += "AUTH EXTERNAL ";
    for (const char digit : std::to_string(uid)) {
        request += kHex[(unsigned char)digit >> 4];
        request += kHex[(unsigned char)digit & 15];
    }
    request += "\r\n";
    return request;
}

// Builds the Hello call, which has no body. The length of the fields is known only once they are
// written, so a zero holds its place. BEGIN, which ends the authentication, goes in front last,
// since the padding counts from the start of the message.
std::string busHelloRequest()
{
    std::string message;
    message += 'l';
    message += '\1'; // a method call
    message += '\0';
    message += '\1'; // the protocol's version
    busPut32(message, 0);
    busPut32(message, kBusHelloSerial);
    busPut32(message, 0); // the fields' length, below
    busPutStringField(message, 1, 'o', "/org/freedesktop/DBus");
    busPutStringField(message, 2, 's', "org.freedesktop.DBus");
    busPutStringField(message, 3, 's', "Hello");
    busPutStringField(message, 6, 's', "org.freedesktop.DBus");
    // The fields end at 125 here, so their length is 109 without the 16 fixed bytes.
    const uint32_t fieldsLength = uint32_t(message.size() - 16);
    for (int i = 0; i < 4; ++i)
        message[12 + i] = char((fieldsLength >> (8 * i)) & 0xff);
    // The header has to end on a multiple of 8, so 125 grows to 128; the length written above does
    // not include this padding.
    message.resize(alignTo(message.size(), 8), '\0');
    return "BEGIN\r\n" + message;
}

namespace {

int64_t probeNowMs()
{
    struct timespec now = {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Waits until `fd` is ready for `events`, at most until `deadline`.
bool probeWait(int fd, short events, int64_t deadline)
{
    for (;;) {
        // Worked out anew on each pass, so that interrupted polls do not stretch the wait.
        const int64_t left = deadline - probeNowMs();
        if (left <= 0)
            return false;
        struct pollfd ready = {fd, events, 0};
        const int got = ::poll(&ready, 1, int(left));
        // An error or a hang-up also makes poll() return above 0; the caller's next call on the
        // socket then shows which it was.
        if (got > 0)
            return true;
        if (got < 0 && errno != EINTR)
            return false;
    }
}

// Sends all the bytes, in as many pieces as the socket takes, waiting for room when it is full.
// False when the deadline passes or the connection fails.
bool probeSend(int fd, const std::string& bytes, int64_t deadline)
{
    size_t at = 0;
    while (at < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would
        // end the program by default.
        const ssize_t sent = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (sent > 0) {
            at += size_t(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && probeWait(fd, POLLOUT, deadline))
            continue;
        return false;
    }
    return true;
}

// One address of a list: a Unix socket's name, or why it is none.
struct BusEntry
{
    enum Kind { Socket, Unknown } kind = Unknown;
    std::string name;
    bool abstract = false;
};

// Splits one address into its key and value pairs: "unix:path=/run/bus,guid=12ab" gives the socket
// "/run/bus". Another transport, a broken escape or an unexpected key gives an entry of kind
// Unknown.
BusEntry busEntryOf(const std::string& address)
{
    static const std::string kUnix = "unix:";
    BusEntry entry;
    if (address.compare(0, kUnix.size(), kUnix) != 0)
        return entry;
    int named = 0;
    size_t from = kUnix.size();
    while (from < address.size()) {
        size_t comma = address.find(',', from);
        if (comma == std::string::npos)
            comma = address.size();
        const std::string pair = address.substr(from, comma - from);
        const size_t equals = pair.find('=');
        if (equals == std::string::npos)
            return BusEntry();
        const std::string key = pair.substr(0, equals);
        std::string value;
        // Unescaped only after the split, so that a "%2c" in a value does not end the pair as a
        // comma would.
        if (!unescapeBusValue(pair.substr(equals + 1), &value))
            return BusEntry();
        if (key == "path" || key == "abstract") {
            entry.name = value;
            entry.abstract = key == "abstract";
            ++named;
        } else if (key != "guid") {
            // tmpdir, dir, runtime: a server's, not a client's.
            return BusEntry();
        }
        from = comma + 1;
    }
    // Exactly one of path and abstract has to be given, and it must not be empty.
    if (named != 1 || entry.name.empty())
        return BusEntry();
    entry.kind = BusEntry::Socket;
    return entry;
}

// InTime means that the deadline passed with the connection neither made nor refused.
enum class BusConnected { Yes, No, InTime };

// Connects `fd` to the socket of `entry`. A listener whose queue is full (a
// stopped server's) refuses a connection that does not wait: tried again
// until `deadline`.
BusConnected connectToBus(int fd, const BusEntry& entry, int64_t deadline)
{
    struct sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // A path ends at its nul, an abstract name starts with one.
    if (entry.name.size() >= sizeof address.sun_path || (!entry.abstract && entry.name.find('\0') != std::string::npos))
        return BusConnected::No;
    // An abstract name goes in one byte later, which leaves the zeroed first byte as its leading
    // nul.
    std::memcpy(address.sun_path + (entry.abstract ? 1 : 0), entry.name.data(), entry.name.size());
    // The length has to be exact for an abstract name, where trailing zero bytes would be part of
    // the name. For "abc" it adds 1 + 3 to the offset of sun_path; for the path "/run/bus" it adds
    // 8 and the closing nul.
    const socklen_t length = socklen_t(offsetof(struct sockaddr_un, sun_path) + (entry.abstract ? 1 : 0)
                                       + entry.name.size() + (entry.abstract ? 0 : 1));
    for (;;) {
        if (::connect(fd, reinterpret_cast<const struct sockaddr*>(&address), length) == 0)
            return BusConnected::Yes;
        if (errno == EINTR)
            continue;
        if (errno == EINPROGRESS) {
            int error = 0;
            socklen_t size = sizeof error;
            if (!probeWait(fd, POLLOUT, deadline))
                return BusConnected::InTime;
            // Being writable only means that the attempt is over; SO_ERROR tells whether it
            // succeeded.
            return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0 ? BusConnected::Yes
                                                                                            : BusConnected::No;
        }
        if (errno != EAGAIN)
            return BusConnected::No;
        // The queue was full. The poll() without descriptors below is a plain pause of at most 20
        // ms, shorter when less time is left.
        const int64_t left = deadline - probeNowMs();
        if (left <= 0)
            return BusConnected::InTime;
        ::poll(nullptr, 0, int(std::min<int64_t>(left, 20)));
    }
}

// The authentication and Hello on the connected `fd`.
BusProbe converseWithBus(int fd, int64_t deadline)
{
    if (!probeSend(fd, busAuthRequest(::geteuid()), deadline))
        return BusProbe::NotABus;
    BusAnswer answer;
    char chunk[4096];
    for (;;) {
        if (!probeWait(fd, POLLIN, deadline))
            return BusProbe::Silent;
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        // Readiness is no promise of data, so these cases go back to the wait, which still ends at
        // the deadline.
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        // Closed, or cut off, before the answer.
        if (got <= 0)
            return BusProbe::NotABus;
        BusAnswer::State state = answer.feed(chunk, size_t(got));
        // Hello may be sent only after the line was accepted. The empty feed then makes the reader
        // look at bytes that arrived together with the line, which would otherwise wait for the
        // next recv().
        while (state == BusAnswer::State::Accepted) {
            if (!probeSend(fd, busHelloRequest(), deadline))
                return BusProbe::NotABus;
            state = answer.feed("", 0);
        }
        switch (state) {
        case BusAnswer::State::Answered:
            return BusProbe::Answers;
        // The server speaks the protocol but did not let this user in, so whether it answers Hello
        // stays open.
        case BusAnswer::State::Rejected:
            return BusProbe::NotProbed;
        case BusAnswer::State::NotABus:
            return BusProbe::NotABus;
        case BusAnswer::State::More:
        case BusAnswer::State::Accepted:
            break;
        }
    }
}

} // namespace

BusProbe probeBus(const std::string& addresses, int boundMs)
{
    // One deadline for the whole list, so more addresses do not mean a longer probe. A negative
    // bound counts as 0.
    const int64_t deadline = probeNowMs() + std::max(boundMs, 0);
    size_t from = 0;
    while (from < addresses.size()) {
        size_t semicolon = addresses.find(';', from);
        if (semicolon == std::string::npos)
            semicolon = addresses.size();
        const std::string address = addresses.substr(from, semicolon - from);
        from = semicolon + 1;
        // Skips the gaps left by a doubled or leading semicolon.
        if (address.empty())
            continue;
        const BusEntry entry = busEntryOf(address);
        // An address that cannot be tried here ends the probe, as a client might connect to it
        // before the ones that follow.
        if (entry.kind != BusEntry::Socket)
            return BusProbe::NotProbed;
        // Without SOCK_NONBLOCK, connect() or recv() could block past the deadline.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return BusProbe::NotProbed;
        const BusConnected connected = connectToBus(fd, entry, deadline);
        // Stands for a refused connection, the only outcome after which the next address is tried.
        BusProbe outcome = BusProbe::Unreachable;
        if (connected == BusConnected::InTime)
            outcome = BusProbe::Silent;
        else if (connected == BusConnected::Yes)
            outcome = converseWithBus(fd, deadline);
        ::close(fd);
        // libdbus takes the first address that it can connect to.
        if (outcome != BusProbe::Unreachable)
            return outcome;
    }
    // Also the result for an empty list, or one of semicolons only.
    return BusProbe::Unreachable;
}

} // namespace orv
