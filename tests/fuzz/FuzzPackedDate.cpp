// The packed 64-bit date form saved under "sysString". A text or number that unpacks is a
// moment that packs back to the same number; any moment packed unpacks to itself.
//
// Input: 8 bytes of ticks, 2 bytes of zone offset in minutes (little end first), then a text.
#include "FuzzSupport.h"

#include "dates/Calendar.h"
#include "dates/PackedDateTime.h"

#include <charconv>
#include <string>

using namespace bullride;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input(data, size);
    const std::uint64_t raw = input.u64();
    const std::uint8_t low = input.byte();
    const std::uint8_t high = input.byte();
    const int offsetMinutes = static_cast<std::int16_t>(low | high << 8) % 1441;
    const FixedOffsetTimeZone zone(offsetMinutes * 60);
    const std::string_view text = input.rest();

    const LocalTime moment = clampToSupportedRange(LocalTime{static_cast<std::int64_t>(raw)});
    const auto back = unpackLocalTimeText(packLocalTimeText(moment, zone), zone);
    if (!back || *back != moment)
        fuzz::broken("a packed moment does not unpack to itself: " + std::to_string(moment.ticks));

    const auto fromNumber = unpackLocalTime(static_cast<std::int64_t>(raw), zone);
    if (fromNumber && packLocalTime(*fromNumber, zone) != static_cast<std::int64_t>(raw))
        fuzz::broken("unpacked " + std::to_string(static_cast<std::int64_t>(raw)) +
                     " but packs it as " + std::to_string(packLocalTime(*fromNumber, zone)));

    if (const auto fromText = unpackLocalTimeText(text, zone)) {
        std::int64_t number = 0;
        const char* end = text.data() + text.size();
        if (std::from_chars(text.data(), end, number).ptr != end)
            fuzz::broken("unpacked \"" + std::string(text) + "\", which is no number");
        if (packLocalTime(*fromText, zone) != number)
            fuzz::broken("unpacked \"" + std::string(text) + "\" but packs it as " +
                         std::to_string(packLocalTime(*fromText, zone)));
    }
    return 0;
}
