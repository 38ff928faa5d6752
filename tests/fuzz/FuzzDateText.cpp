// The date-and-time texts of every culture the game knows. A text that parses is exactly the
// text the culture writes for that moment; any moment written reads back to the same second.
//
// Input: 8 bytes of ticks (little end first), then a text.
#include "FuzzSupport.h"

#include "dates/Calendar.h"
#include "dates/CurrentCulture.h"
#include "dates/DateText.h"

#include <string>

using namespace bullride;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input(data, size);
    const LocalTime moment{static_cast<std::int64_t>(input.u64())};
    const std::string_view text = input.rest();

    // Written moments come back to the whole second, clamped to the years a save can hold.
    const LocalTime clamped = clampToSupportedRange(moment);
    const LocalTime second{clamped.ticks - clamped.ticks % kTicksPerSecond};
    for (const Culture* culture : knownCultures()) {
        const std::string written = formatGeneralDateTime(moment, *culture);
        const auto back = parseGeneralDateTime(written, *culture);
        if (!back || *back != second)
            fuzz::broken(culture->name + " cannot read back \"" + written + "\"");
    }
    for (const Culture* culture : knownCultures()) {
        const auto parsed = parseGeneralDateTime(text, *culture);
        if (!parsed)
            continue;
        if (!isInSupportedRange(*parsed) || parsed->ticks % kTicksPerSecond != 0)
            fuzz::broken(culture->name + " read \"" + std::string(text) +
                         "\" as a moment it never writes");
        const std::string written = formatGeneralDateTime(*parsed, *culture);
        if (written != text)
            fuzz::broken(culture->name + " read \"" + std::string(text) + "\" but writes \"" +
                         written + "\" for that moment");
    }
    return 0;
}
