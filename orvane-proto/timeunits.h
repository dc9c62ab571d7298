#pragma once

#include <cstdint>

// Conversions between the milliseconds that configurations store and the whole
// seconds that the programs show and send. 64-bit arithmetic throughout: the
// largest 32-bit millisecond count must not wrap while it is rounded.
namespace orv {

// Whole seconds, halves rounded up: 499 -> 0, 500 -> 1, 1500 -> 2,
// 4294967295 -> 4294967.
constexpr std::uint64_t msToRoundedSeconds(std::uint64_t ms)
{
    return ms / 1000 + (ms % 1000 >= 500 ? 1 : 0);
}

// Seconds as a 32-bit millisecond value, capped at the largest whole second
// that fits.
constexpr std::uint32_t secondsToMs(std::uint64_t seconds)
{
    constexpr std::uint64_t maxSeconds = UINT32_MAX / 1000;
    return std::uint32_t((seconds > maxSeconds ? maxSeconds : seconds) * 1000);
}

// A stored time limit in milliseconds as whole seconds times 1000, the form in
// which the programs send it on (a scan request's per-file limit).
constexpr std::uint32_t roundToWholeSecondsMs(std::uint32_t ms)
{
    return secondsToMs(msToRoundedSeconds(ms));
}

static_assert(msToRoundedSeconds(4294967295u) == 4294967u, "must not wrap");
static_assert(roundToWholeSecondsMs(1499) == 1000 && roundToWholeSecondsMs(1500) == 2000, "halves up");

} // namespace orv
