#include "state/MemoryStore.h"

namespace bullride {

int MemoryStore::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.isText)
        return defaultValue;
    return it->second.number;
}

std::string MemoryStore::getText(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->second.isText)
        return std::string(defaultValue);
    return it->second.text;
}

void MemoryStore::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.emplace(std::string(key), Value{}).first;
    it->second.isText = false;
    it->second.number = value;
    it->second.text.clear();
}

void MemoryStore::setText(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.emplace(std::string(key), Value{}).first;
    it->second.isText = true;
    it->second.number = 0;
    it->second.text.assign(value);
}

bool MemoryStore::contains(std::string_view key) const {
    return values_.find(key) != values_.end();
}

} // namespace bullride
