/*
 * Keeps the saved values and tells the writer whether anything really changed. Both setters get
 * their item from slotFor, then compare before assigning, so writing an equal value reports no
 * change.
 */
#include "state/ValueMap.h"

namespace bullride {

const ValueMap::Item* ValueMap::find(std::string_view key) const {
    auto it = items_.find(key);
    return it == items_.end() ? nullptr : &*it;
}

ValueMap::Write ValueMap::slotFor(std::string_view key, ValueKind kind) {
    auto it = items_.find(key);
    // A new key counts as changed even when the value equals the default: a first setInt of 0
    // skips the assignment but still returns changed.
    if (it == items_.end()) {
        Entry entry;
        entry.value.kind = kind;
        return {*items_.emplace(std::string(key), std::move(entry)).first, true, false};
    }
    SavedValue& value = it->second.value;
    if (value.kind == kind)
        return {*it, false, false};
    value.kind = kind;
    value.number = 0;
    value.text.clear();
    return {*it, true, true};
}

ValueMap::Write ValueMap::setInt(std::string_view key, int value) {
    Write write = slotFor(key, ValueKind::Int);
    SavedValue& slot = write.item.second.value;
    if (slot.number != value) {
        slot.number = value;
        write.changed = true;
    }
    return write;
}

ValueMap::Write ValueMap::setText(std::string_view key, std::string_view value) {
    Write write = slotFor(key, ValueKind::Text);
    SavedValue& slot = write.item.second.value;
    if (slot.text != value) {
        slot.text.assign(value);
        write.changed = true;
    }
    return write;
}

std::pair<ValueMap::Item*, bool> ValueMap::insert(std::string key, SavedValue value) {
    Entry entry;
    entry.value = std::move(value);
    // For a duplicate key the value already in the map stays and the bool is false.
    auto [it, inserted] = items_.try_emplace(std::move(key), std::move(entry));
    return {&*it, inserted};
}

} // namespace bullride
