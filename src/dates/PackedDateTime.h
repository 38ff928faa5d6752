#pragma once

#include "dates/Calendar.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bullride {

// The packed 64-bit form of a local date and time, saved as signed decimal text under
// "sysString": UTC ticks since 0001-01-01 in the low 62 bits (a negative count has 2^62 added),
// bit 63 set to mark the value as local. Readings outside years 1..9999 are clamped first.
std::int64_t packLocalTime(LocalTime local, const TimeZone& zone);
std::string packLocalTimeText(LocalTime local, const TimeZone& zone);

// Reverses packLocalTimeText to the tick. nullopt for empty text, anything but an optional '-'
// and digits, a number outside int64, a value without the local mark (or with bit 62 set, which
// the packer never writes), or a date that lands outside years 1..9999 in this zone.
std::optional<LocalTime> unpackLocalTime(std::int64_t packed, const TimeZone& zone);
std::optional<LocalTime> unpackLocalTimeText(std::string_view text, const TimeZone& zone);

} // namespace bullride
