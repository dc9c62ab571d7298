/*
 * Builds repeatable test notifications: the seed and a counter go through a 64-bit mixer, and the
 * result is spent field by field on small tables of sample values. The uuid comes from a separate
 * mix of the full counter, while the contents use the counter modulo a smaller number, so contents
 * repeat and uuids do not. Changing a table's size or the order of the picks changes the data a
 * given seed yields.
 */
#include "standin/cxagent/cxnotificationgenerator.h"

#include <array>
#include <cstdio>
#include <string>

namespace orv {

namespace {

// A bijection on 64-bit values with well-mixed output: distinct inputs give
// distinct uuids, and similar inputs unrelated field choices.
uint64_t mix(uint64_t x)
{
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

std::string uuidText(uint64_t high, uint64_t low)
{
    // 36 characters of uuid text plus the terminating NUL.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", unsigned(high >> 32),
                  unsigned((high >> 16) & 0xffff), unsigned(high & 0xffff), unsigned(low >> 48),
                  static_cast<unsigned long long>(low & 0xffffffffffffull));
    return text;
}

struct Station
{
    const char* id;
    const char* name;
    const char* ip;
};

// The first is the server itself: no station.
constexpr std::array<Station, 7> kStations{{
    {"", "", ""},
    {"st-0001", "ACCOUNTING-01", "10.0.0.11"},
    {"st-0002", "accounting-02", "10.0.0.12"},
    {"st-0003", "Dev box", "10.0.1.7"},
    {"st-0004", "Станция-4", "192.168.5.4"},
    {"st-0005", "Zeta", "fd00::5"},
    {"st-0006", "lab \xC3\xA9t\xC3\xA9", "10.0.2.200"},
}};

constexpr std::array<const char*, 3> kServers{{"tcp://cx-main:2193", "tcp://cx-backup:2193", "cx-branch.example.org"}};

// The literals are split because b and f are hex digits and would otherwise extend the escape
// before them.
constexpr std::array<const char*, 5> kSubjects{{"Threat found", "Station update", "Scan finished",
                                                "\xC3\x9C" "berpr\xC3\xBC" "fung", "approval needed"}};

constexpr std::array<const char*, 4> kBodies{{"", "Details follow.\nSecond line.", "See the server log.",
                                              "<b>not markup</b> & more"}};

constexpr std::array<cx::NotificationType, 7> kTypes{{
    cx::CX_ALERT_TYPE_NONE,
    cx::CX_ALERT_APPROVED_NEWBIE,
    cx::CX_ALERT_INFECTION,
    cx::CX_ALERT_PROCESSING_ERROR,
    cx::CX_ALERT_TOO_MANY_MESSAGES,
    cx::CX_ALERT_CONNECTION_TERMINATED_ABNORMALLY,
    cx::CX_ALERT_ALERT_TYPE_LAST,
}};

constexpr uint64_t kFirstTimestamp = 1700000000; // 2023-11-14
constexpr int kTimestamps = 40;

// Takes one mixed-radix digit off `bits`: the remainder selects the entry, the quotient is left
// for the next pick. With bits 23 and three values it returns the entry at index 2 and leaves 7.
template <typename Array>
const auto& pick(const Array& values, uint64_t& bits)
{
    const auto& value = values[bits % values.size()];
    bits /= values.size();
    return value;
}

} // namespace

std::vector<cx::Notification> generateCxNotifications(int count, uint64_t seed)
{
    std::vector<cx::Notification> out;
    // Must precede the cast to size_t, which would turn a negative count into a huge reserve.
    if (count <= 0)
        return out;
    out.reserve(size_t(count));
    // Fewer distinct contents than notifications: each content comes back
    // about eight times, identical on every field but the uuid.
    const uint64_t contents = uint64_t(count) / 8 + 1;
    for (int i = 0; i < count; ++i) {
        const uint64_t index = uint64_t(i);
        // With count 100 there are 13 contents, so notifications 0, 13 and 26 start from the same
        // bits.
        uint64_t bits = mix(seed * 0x100000001b3ull + index % contents);
        cx::Notification n;
        // Distinct indexes give distinct inputs and mix() is a bijection, so the high half alone
        // keeps the uuids of one call unique.
        const uint64_t idHigh = mix(seed ^ (index << 1));
        n.set_uuid(uuidText(idHigh, mix(idHigh)));
        n.set_server(pick(kServers, bits));
        n.set_subject(pick(kSubjects, bits));
        n.set_body(pick(kBodies, bits));
        n.set_type(pick(kTypes, bits));
        n.set_timestamp(kFirstTimestamp + 3600 * (bits % kTimestamps));
        bits /= kTimestamps;
        const Station& station = pick(kStations, bits);
        n.set_station_id(station.id);
        n.set_station_name(station.name);
        n.set_station_ip(station.ip);
        n.set_is_read(bits % 3 != 0);
        out.push_back(std::move(n));
    }
    return out;
}

} // namespace orv
