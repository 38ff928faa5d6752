/*
 * Reads and writes floating-point text through the C library, keeping the locale's decimal point
 * out of the result. Reading goes from numberEnd, which alone decides how far the number reaches,
 * to strtof or strtod on a copy of just that stretch. Writing finds the fewest digits that read
 * back equal, lays them out both fixed and scientific, and keeps the shorter text.
 */
#include "dates/FloatChars.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace bullride::portable {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsWithWord(const char* p, const char* last, const char* word) {
    const std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(last - p) < n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if ((p[i] | 0x20) != word[i])
            return false;
    return true;
}

// The end of the longest number at `p` in from_chars' grammar (after the sign), or `p` when
// there is none.
const char* numberEnd(const char* p, const char* last) {
    // The longer word goes first: were "inf" tried before it, "infinity" would end after three
    // characters.
    if (startsWithWord(p, last, "infinity"))
        return p + 8;
    if (startsWithWord(p, last, "inf"))
        return p + 3;
    if (startsWithWord(p, last, "nan")) {
        const char* q = p + 3;
        if (q != last && *q == '(') {
            const char* r = q + 1;
            while (r != last &&
                   (isDigit(*r) || ((*r | 0x20) >= 'a' && (*r | 0x20) <= 'z') || *r == '_'))
                ++r;
            // The parenthesis counts only when closed: "nan(1)" is taken whole, but "nan(1" ends
            // after "nan".
            if (r != last && *r == ')')
                return r + 1;
        }
        return q;
    }
    const char* q = p;
    bool digits = false;
    while (q != last && isDigit(*q)) {
        ++q;
        digits = true;
    }
    if (q != last && *q == '.') {
        ++q;
        while (q != last && isDigit(*q)) {
            ++q;
            digits = true;
        }
    }
    if (!digits)
        return p;
    // An exponent is taken only with a digit in it, so "2e+" ends after the "2".
    if (q != last && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        if (e != last && (*e == '+' || *e == '-'))
            ++e;
        if (e != last && isDigit(*e)) {
            while (e != last && isDigit(*e))
                ++e;
            q = e;
        }
    }
    return q;
}

// The C library reads and writes numbers with the locale's decimal point: the text is handed
// over with that point, and read back with ours.
char localePoint() {
    const char* point = std::localeconv()->decimal_point;
    return point && point[0] && !point[1] ? point[0] : '.';
}

// A float goes straight to strtof: passing through double would round twice and could miss the
// nearest float.
template <class T> T readWithC(const char* text, char** end) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, end);
    else
        return std::strtod(text, end);
}

template <class T> std::from_chars_result parse(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-')
        ++p;
    const char* stop = numberEnd(p, last);
    if (stop == p)
        return {first, std::errc::invalid_argument};
    // The C functions need a terminator, which the caller's range need not have. The cut also
    // holds them to our grammar: of "0x10" they see only "0".
    std::string text(first, stop);
    const char point = localePoint();
    for (char& c : text)
        if (c == '.')
            c = point;
    char* end = nullptr;
    errno = 0;
    const T read = readWithC<T>(text.c_str(), &end);
    // ERANGE alone does not decide, since a C library may set it for a tiny but usable result,
    // such as 1e-310 in a double.
    if (errno == ERANGE && (std::isinf(read) || read == T(0)))
        return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

struct Digits {
    std::string digits; // significant digits, no point, no trailing zeros beyond the first
    int exponent = 0;   // of the first digit
};

// The fewest significant digits that read back as `value` (finite, above zero).
template <class T> Digits shortestDigits(T value) {
    const char point = localePoint();
    char buf[64];
    const int most = std::is_same_v<T, float> ? 9 : 17;
    // For 0.25, one digit gives 2e-01, which reads back different, and two give 2.5e-01, which
    // matches. The text is read back as T, so 0.1f stops at one digit although its widened double
    // has more.
    for (int precision = 1; precision <= most; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(value));
        if (readWithC<T>(buf, nullptr) == value || precision == most)
            break;
    }
    Digits d;
    const char* e = std::strchr(buf, 'e');
    for (const char* c = buf; c != e; ++c)
        if (isDigit(*c))
            d.digits += *c;
        else if (*c != point && *c != '.')
            break;
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    d.exponent = std::atoi(e + 1);
    return d;
}

std::string scientific(const Digits& d) {
    std::string s(1, d.digits[0]);
    if (d.digits.size() > 1)
        s += '.' + d.digits.substr(1);
    const int e = std::abs(d.exponent);
    s += d.exponent < 0 ? "e-" : "e+";
    if (e < 10)
        s += '0';
    s += std::to_string(e);
    return s;
}

// A whole number is written with all its digits, exactly, as printf writes it.
std::string fixed(const Digits& d, double value) {
    // Digits "125" become "0.00125" with exponent -3 and "12.5" with exponent 1.
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    if (d.exponent >= n - 1) {
        // 2^60 has the shortest digits 1152921504606847 but is written 1152921504606846976. The
        // largest double takes 309 digits, which buf holds.
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    const std::size_t whole = static_cast<std::size_t>(d.exponent) + 1;
    return d.digits.substr(0, whole) + '.' + d.digits.substr(whole);
}

template <class T> std::to_chars_result write(char* first, char* last, T value) {
    // Taken from signbit because -0.0 compares equal to zero; it is written "-0".
    std::string s = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) {
        s += "nan";
    } else if (std::isinf(value)) {
        s += "inf";
    } else if (value == T(0)) {
        s += '0';
    } else {
        const Digits d = shortestDigits(std::fabs(value));
        const std::string f = fixed(d, std::fabs(static_cast<double>(value)));
        const std::string e = scientific(d);
        // 10000 ties with "1e+04" at five characters and stays fixed; 100000 becomes "1e+05".
        s += f.size() <= e.size() ? f : e;
    }
    // The length is checked before copying, so a short buffer is left untouched.
    if (static_cast<std::ptrdiff_t>(s.size()) > last - first)
        return {last, std::errc::value_too_large};
    // to_chars writes no terminator.
    std::copy(s.begin(), s.end(), first);
    return {first + s.size(), std::errc()};
}

} // namespace

std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    return write(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, float value) {
    return write(first, last, value);
}

} // namespace bullride::portable
