/*
 * Writes and reads date-times by a culture's patterns, and formats numbers by a pattern of zeros.
 * Both date directions split the same joined date and time pattern into tokens and walk them in
 * order, so a culture's own output can be read back to the whole second. The parser collects
 * fields into optional slots and checks them together only after the last token, because a day
 * depends on its month and year and an hour on its designator. Number formatting works on decimal
 * digits held as text, which lets it round and carry without further floating-point steps.
 */
#include "dates/DateText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bullride {

namespace {

enum class Field { Literal, Day, Month, Year, Hour12, Hour24, Minute, Second, Designator };

// One piece of a pattern. The literal is filled only for Literal tokens, and padded means that the
// letter was written twice.
struct Token {
    Field field = Field::Literal;
    bool padded = false;
    std::string literal;
};

bool isPatternLetter(char c) {
    return c == 'd' || c == 'M' || c == 'y' || c == 'h' || c == 'H' || c == 'm' || c == 's' ||
           c == 't';
}

// Call it only for letters that isPatternLetter accepts; the default stands for 't', the one
// letter left.
Field fieldFor(char letter) {
    switch (letter) {
    case 'd':
        return Field::Day;
    case 'M':
        return Field::Month;
    case 'y':
        return Field::Year;
    case 'h':
        return Field::Hour12;
    case 'H':
        return Field::Hour24;
    case 'm':
        return Field::Minute;
    case 's':
        return Field::Second;
    default:
        return Field::Designator;
    }
}

std::vector<Token> tokenize(std::string_view pattern) {
    std::vector<Token> tokens;
    auto addLiteral = [&tokens](std::string_view text) {
        // Neighbouring literal text joins one token, so ordinary characters and unsupported letter
        // runs are matched as a single string.
        if (tokens.empty() || tokens.back().field != Field::Literal)
            tokens.push_back(Token{});
        tokens.back().literal.append(text);
    };
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (!isPatternLetter(c)) {
            addLiteral(pattern.substr(i, 1));
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        const Field field = fieldFor(c);
        // Only "yyyy", "tt" and runs of one or two other letters are fields. A run such as "yy" or
        // "MMM" is kept as literal text, so it is printed as it stands and expected as it stands
        // when parsing.
        bool known = false;
        if (field == Field::Year)
            known = run == 4;
        else if (field == Field::Designator)
            known = run == 2;
        else
            known = run <= 2;
        if (known)
            tokens.push_back(Token{field, run == 2, {}});
        else
            addLiteral(pattern.substr(i, run));
        i += run;
    }
    return tokens;
}

void appendNumber(std::string& out, int value, int minDigits) {
    char buf[16];
    // minDigits is a minimum: 7 with 2 gives "07", and a longer value is written in full.
    std::snprintf(buf, sizeof buf, "%0*d", minDigits, value);
    out += buf;
}

std::string fullPattern(const Culture& culture) {
    return culture.shortDatePattern + " " + culture.longTimePattern;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads the digits a field is written with: exactly `width` for padded fields, else one or two
// digits with no leading zero (the formatter never writes one).
bool readField(std::string_view text, std::size_t& pos, std::size_t width, bool fixedWidth,
               int& out) {
    std::size_t len = 0;
    if (fixedWidth) {
        // pos must not be past the end of the text, or this unsigned subtraction would wrap.
        if (text.size() - pos < width)
            return false;
        len = width;
        for (std::size_t i = 0; i < len; ++i)
            if (!isDigit(text[pos + i]))
                return false;
    } else {
        // Takes at most two digits, so from "123" it reads 12 and leaves the 3 for the next token
        // to refuse.
        while (len < 2 && pos + len < text.size() && isDigit(text[pos + len]))
            ++len;
        // A lone "0" is accepted, for a minute say, but "07" is not.
        if (len == 0 || (len == 2 && text[pos] == '0'))
            return false;
    }
    int value = 0;
    for (std::size_t i = 0; i < len; ++i)
        value = value * 10 + (text[pos + i] - '0');
    // Reached only on success, so a failed read leaves both pos and out as they were.
    pos += len;
    out = value;
    return true;
}

// A field read twice (say "d" and "dd" in one pattern) must agree with itself.
bool assign(std::optional<int>& slot, int value) {
    if (slot && *slot != value)
        return false;
    slot = value;
    return true;
}

} // namespace

const Culture& Culture::enUS() {
    // Built on the first call and kept until the program ends, so references may be held and
    // compared by address.
    static const Culture c{"en-US", "M/d/yyyy", "h:mm:ss tt", "AM", "PM", '.'};
    return c;
}

const Culture& Culture::invariant() {
    static const Culture c{"invariant", "MM/dd/yyyy", "HH:mm:ss", "AM", "PM", '.'};
    return c;
}

const Culture& Culture::german() {
    static const Culture c{"de-DE", "dd.MM.yyyy", "HH:mm:ss", "AM", "PM", ','};
    return c;
}

std::string formatGeneralDateTime(LocalTime t, const Culture& culture) {
    // Clamping first keeps the year in 1..9999, so four digits are enough and the parser accepts
    // the result. Sub-second ticks are dropped. 14:07:09 on 5 March 2024 gives "3/5/2024 2:07:09
    // PM" in en-US and "05.03.2024 14:07:09" in German.
    const CivilTime c = toCivil(clampToSupportedRange(t));
    std::string out;
    for (const Token& token : tokenize(fullPattern(culture))) {
        const int minDigits = token.padded ? 2 : 1;
        switch (token.field) {
        case Field::Literal:
            out += token.literal;
            break;
        case Field::Day:
            appendNumber(out, c.day, minDigits);
            break;
        case Field::Month:
            appendNumber(out, c.month, minDigits);
            break;
        case Field::Year:
            appendNumber(out, c.year, 4);
            break;
        case Field::Hour12:
            // Hours 0 and 12 both show as 12; the designator tells them apart.
            appendNumber(out, c.hour % 12 == 0 ? 12 : c.hour % 12, minDigits);
            break;
        case Field::Hour24:
            appendNumber(out, c.hour, minDigits);
            break;
        case Field::Minute:
            appendNumber(out, c.minute, minDigits);
            break;
        case Field::Second:
            appendNumber(out, c.second, minDigits);
            break;
        case Field::Designator:
            out += c.hour < 12 ? culture.amDesignator : culture.pmDesignator;
            break;
        }
    }
    return out;
}

std::optional<LocalTime> parseGeneralDateTime(std::string_view text, const Culture& culture) {
    // An empty slot means that the pattern had no such field, which differs from a field read as
    // 0.
    std::optional<int> year, month, day, hour12, hour24, minute, second, pm;
    std::size_t pos = 0;
    for (const Token& token : tokenize(fullPattern(culture))) {
        int value = 0;
        bool ok = true;
        switch (token.field) {
        case Field::Literal:
            ok = text.substr(pos).starts_with(token.literal);
            pos += ok ? token.literal.size() : 0;
            break;
        case Field::Year:
            ok = readField(text, pos, 4, true, value) && assign(year, value);
            break;
        case Field::Designator: {
            const std::string_view rest = text.substr(pos);
            const std::string& am = culture.amDesignator;
            const std::string& pmText = culture.pmDesignator;
            const bool amHit = !am.empty() && rest.starts_with(am);
            const bool pmHit = !pmText.empty() && rest.starts_with(pmText);
            if (!amHit && !pmHit) {
                ok = false;
            } else {
                // Longest match wins when one designator is a prefix of the other.
                const bool isPm = pmHit && (!amHit || pmText.size() > am.size());
                ok = assign(pm, isPm ? 1 : 0);
                pos += isPm ? pmText.size() : am.size();
            }
            break;
        }
        default: {
            ok = readField(text, pos, 2, token.padded, value);
            // Leaves the outer switch with ok still false, so the parse fails below before any
            // slot is touched.
            if (!ok)
                break;
            std::optional<int>* slot = nullptr;
            switch (token.field) {
            case Field::Day:
                slot = &day;
                break;
            case Field::Month:
                slot = &month;
                break;
            case Field::Hour12:
                slot = &hour12;
                break;
            case Field::Hour24:
                slot = &hour24;
                break;
            case Field::Minute:
                slot = &minute;
                break;
            default:
                slot = &second;
                break;
            }
            ok = assign(*slot, value);
            break;
        }
        }
        if (!ok)
            return std::nullopt;
    }
    // Text left over after the last token makes the whole parse fail.
    if (pos != text.size())
        return std::nullopt;

    // Date parts that the pattern lacks default to 1, and time parts to 0.
    const int y = year.value_or(1);
    const int mo = month.value_or(1);
    const int d = day.value_or(1);
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo))
        return std::nullopt;

    int hour = 0;
    if (hour12 && (*hour12 < 1 || *hour12 > 12))
        return std::nullopt;
    // A 24-hour field decides the hour, and any 12-hour field or designator must then agree: 15
    // goes with 3 and PM, but not with 4 or AM.
    if (hour24) {
        if (*hour24 > 23)
            return std::nullopt;
        hour = *hour24;
        if (hour12 && *hour12 % 12 != hour % 12)
            return std::nullopt;
        if (pm && (*pm == 1) != (hour >= 12))
            return std::nullopt;
    } else if (hour12) {
        // 12 counts as 0 before the PM half-day is added: 12 AM is 0, 12 PM is 12 and 3 PM is 15.
        // Without a designator the hour is taken as AM.
        hour = *hour12 % 12 + (pm.value_or(0) == 1 ? 12 : 0);
    }
    const int mi = minute.value_or(0);
    const int s = second.value_or(0);
    if (mi > 59 || s > 59)
        return std::nullopt;
    return makeLocalTime(y, mo, d, hour, mi, s);
}

std::string formatNumberPattern(double value, std::string_view pattern, const Culture& culture) {
    // Split the pattern into literal prefix, the number part (zeros and one point), suffix.
    std::size_t start = 0;
    // If the pattern has neither a zero nor a point, all of it becomes prefix and the rounded
    // whole number follows.
    while (start < pattern.size() && pattern[start] != '0' && pattern[start] != '.')
        ++start;
    std::size_t end = start;
    int intZeros = 0;
    int decimals = 0;
    bool seenPoint = false;
    while (end < pattern.size()) {
        const char c = pattern[end];
        if (c == '0') {
            ++(seenPoint ? decimals : intZeros);
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            // Any other character, or a second point, ends the number part and starts the suffix.
            break;
        }
        ++end;
    }
    const std::string_view prefix = pattern.substr(0, start);
    const std::string_view suffix = pattern.substr(end);

    // These must return before the digit loop, which looks for an 'e' that the printed forms of
    // NaN and infinity lack. They carry no prefix or suffix.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";

    // 15 significant digits: d.dddddddddddddde[+-]XX
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string digits;
    digits.reserve(15);
    const char* p = buf;
    // Only digits are copied, so it does not matter which decimal mark the C locale prints.
    for (; *p != 'e'; ++p)
        if (isDigit(*p))
            digits += *p;
    const int exponent = std::atoi(p + 1);
    const int pointPos = exponent + 1; // digits before the decimal point

    std::string intPart, fracPart;
    if (pointPos <= 0) {
        // Restores the zeros after the point: 0.05 prints with exponent -2, so pointPos is -1 and
        // the fraction starts "05".
        fracPart = std::string(static_cast<std::size_t>(-pointPos), '0') + digits;
    } else if (pointPos < static_cast<int>(digits.size())) {
        intPart = digits.substr(0, static_cast<std::size_t>(pointPos));
        fracPart = digits.substr(static_cast<std::size_t>(pointPos));
    } else {
        // The number has more whole digits than the 15 kept, so zeros fill the rest.
        intPart = digits + std::string(static_cast<std::size_t>(pointPos) - digits.size(), '0');
    }
    const std::size_t keep = static_cast<std::size_t>(decimals);
    // One digit beyond those kept must exist, since it decides the rounding.
    if (fracPart.size() < keep + 1)
        fracPart.resize(keep + 1, '0');
    // Halves round away from zero, judged on the 15 digits rather than the binary value: 1.005 to
    // two decimals gives 1.01.
    const bool roundUp = fracPart[keep] >= '5';
    fracPart.resize(keep);

    // Whole and fraction are joined so that a carry can cross the point. For 9.996 to two
    // decimals, "999" turns into "000" and gains a leading 1, and "1000" splits into "10" and
    // "00".
    std::string all = intPart + fracPart;
    if (roundUp) {
        std::size_t i = all.size();
        while (i > 0 && all[i - 1] == '9') {
            all[i - 1] = '0';
            --i;
        }
        if (i == 0)
            all.insert(all.begin(), '1');
        else
            ++all[i - 1];
    }
    std::string whole = all.substr(0, all.size() - keep);
    const std::string frac = all.substr(all.size() - keep);
    // Strips the leading zeros, then pads back to the pattern's count: 7 under "000" gives "007",
    // and 0.5 under ".00" gives ".50".
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? std::string() : whole.substr(firstNonZero);
    if (whole.size() < static_cast<std::size_t>(intZeros))
        whole.insert(0, static_cast<std::size_t>(intZeros) - whole.size(), '0');

    // Tested after rounding, so -0.001 to two decimals is written without a minus sign.
    const bool isZero = all.find_first_not_of('0') == std::string::npos;
    std::string out;
    // The sign goes before the prefix: -5 under "$0" gives "-$5".
    if (value < 0 && !isZero)
        out += '-';
    out += prefix;
    out += whole;
    if (keep > 0) {
        out += culture.decimalSeparator;
        out += frac;
    }
    out += suffix;
    return out;
}

} // namespace bullride
