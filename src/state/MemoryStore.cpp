/*
 * Both reads look the key up once and check its kind before touching the value, so an absent key
 * and one of the other kind look the same to the caller.
 */
#include "state/MemoryStore.h"

namespace bullride {

int MemoryStore::getInt(std::string_view key, int defaultValue) const {
    const ValueMap::Item* item = values_.find(key);
    if (!item || item->second.value.kind != ValueKind::Int)
        return defaultValue;
    return item->second.value.number;
}

std::string MemoryStore::getText(std::string_view key, std::string_view defaultValue) const {
    const ValueMap::Item* item = values_.find(key);
    if (!item || item->second.value.kind != ValueKind::Text)
        return std::string(defaultValue);
    return item->second.value.text;
}

} // namespace bullride
