#include "dates/PackedDateTime.h"

#include <charconv>

namespace bullride {

namespace {
constexpr std::uint64_t kLocalMark = 1ULL << 63;
constexpr std::uint64_t kBit62 = 1ULL << 62;
constexpr std::uint64_t kTickMask = kBit62 - 1;
// UTC ticks a packer can produce never exceed this; larger low bits are a wrapped negative count.
constexpr std::int64_t kLargestUtcTicks =
    kMaxLocalTime.ticks + kMaxZoneOffsetSeconds * kTicksPerSecond;
} // namespace

std::int64_t packLocalTime(LocalTime local, const TimeZone& zone) {
    // Clamping the reading and the zone offset keeps u inside (-2^62, 2^62), so it never
    // reaches the mark bits.
    std::int64_t u = localToUtcTicks(clampToSupportedRange(local), zone);
    if (u < 0)
        u += static_cast<std::int64_t>(kBit62);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(u) | kLocalMark);
}

std::string packLocalTimeText(LocalTime local, const TimeZone& zone) {
    return std::to_string(packLocalTime(local, zone));
}

std::optional<LocalTime> unpackLocalTime(std::int64_t packed, const TimeZone& zone) {
    const auto bits = static_cast<std::uint64_t>(packed);
    if ((bits & kLocalMark) == 0 || (bits & kBit62) != 0)
        return std::nullopt;
    auto utc = static_cast<std::int64_t>(bits & kTickMask);
    // Undo the 2^62 the packer adds to a negative count (a local time just after year 1 in a
    // zone ahead of UTC); taking the low bits alone would land some 14,000 years later.
    if (utc > kLargestUtcTicks)
        utc -= static_cast<std::int64_t>(kBit62);
    const LocalTime local = utcTicksToLocal(utc, zone);
    if (!isInSupportedRange(local))
        return std::nullopt;
    return local;
}

std::optional<LocalTime> unpackLocalTimeText(std::string_view text, const TimeZone& zone) {
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc{} || ptr != last)
        return std::nullopt;
    return unpackLocalTime(value, zone);
}

} // namespace bullride
