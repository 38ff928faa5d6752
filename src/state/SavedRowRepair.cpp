/*
 * Turns one raw table row into a typed value, or rejects it with a warning. repairLoadedRow checks
 * the key and the kind's column type first, then picks by kind: integers go through repairInteger,
 * texts are moved out of the row. Nothing is written here; the repaired flag tells the caller that
 * the stored form differs from the value returned.
 */
#include "state/SavedRowRepair.h"

#include <cmath>
#include <limits>
#include <utility>

namespace bullride {

namespace {

std::optional<RepairedValue> repairInteger(const LoadedRow& row, Log& log) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    RepairedValue out;
    std::int64_t value = row.intValue;
    if (row.valueType == SQLITE_FLOAT && !std::isnan(row.realValue)) {
        // Compare in double first: casting a huge double to int64 is undefined.
        double d = std::trunc(row.realValue);
        // Truncation goes toward zero: 3.9 gives 3 and -3.9 gives -3, while 1e12 gives 2147483647.
        // The result is already in range, so the check further down only acts on stored integers.
        value = d < static_cast<double>(lo)   ? lo
                : d > static_cast<double>(hi) ? hi
                                              : static_cast<std::int64_t>(d);
        out.repaired = true;
        log.warning("saved integer " + quotedKey(row.key) + " holds a fraction (" +
                    std::to_string(row.realValue) + "); using " + std::to_string(value));
    } else if (row.valueType != SQLITE_INTEGER) {
        log.warning("saved integer " + quotedKey(row.key) + " holds no number; ignored");
        return std::nullopt;
    }
    if (value < lo || value > hi) {
        // A stored 3000000000 becomes 2147483647.
        std::int64_t clamped = value < lo ? lo : hi;
        log.warning("saved integer " + quotedKey(row.key) + " = " + std::to_string(value) +
                    " is outside the 32-bit range; clamped to " + std::to_string(clamped));
        value = clamped;
        out.repaired = true;
    }
    out.value.kind = ValueKind::Int;
    out.value.number = static_cast<int>(value);
    return out;
}

} // namespace

std::string quotedKey(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

std::optional<RepairedValue> repairLoadedRow(LoadedRow& row, Log& log) {
    if (row.keyMissing || row.kindType != SQLITE_INTEGER) {
        log.warning("saved row " + quotedKey(row.key) + " has no key or kind; ignored");
        return std::nullopt;
    }
    if (row.kind == static_cast<std::int64_t>(ValueKind::Int))
        return repairInteger(row, log);
    if (row.kind == static_cast<std::int64_t>(ValueKind::Text)) {
        // Only NULL is refused; an empty string is a real value.
        if (row.valueType == SQLITE_NULL) {
            log.warning("saved text " + quotedKey(row.key) + " holds nothing; ignored");
            return std::nullopt;
        }
        RepairedValue out;
        out.value.kind = ValueKind::Text;
        // This empties the caller's row, so row.text must not be used afterwards.
        out.value.text = std::move(row.text);
        return out;
    }
    log.warning("saved key " + quotedKey(row.key) + " has unknown kind " +
                std::to_string(row.kind) + "; ignored");
    return std::nullopt;
}

} // namespace bullride
