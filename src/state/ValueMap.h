#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace bullride {

// The kind of a saved value. The numbers are stored as they are in the save file's kind column:
// never renumber.
enum class ValueKind : std::uint8_t { Int = 1, Text = 2 };

struct SavedValue {
    ValueKind kind = ValueKind::Int;
    int number = 0;
    std::string text;
};

// The saved values in memory, which every read is served from: case-sensitive keys, one value
// and one kind per key. A write of the other kind replaces the value and its kind. Keys are
// never erased, so an item stays at its address for the life of the map.
class ValueMap {
public:
    struct Entry {
        SavedValue value;
        // Bookkeeping of the saved store: the key waits for the next commit; its kind warning
        // has been given.
        bool dirty = false;
        mutable bool kindWarned = false;
    };
    using Item = std::pair<const std::string, Entry>;

    // What a write did: `changed` when the kind or the value differs from before (always for a
    // new key), `kindChanged` when an existing key took the other kind.
    struct Write {
        Item& item;
        bool changed;
        bool kindChanged;
    };

    const Item* find(std::string_view key) const;
    Write setInt(std::string_view key, int value);
    Write setText(std::string_view key, std::string_view value);
    // Adds a value read from the save unless the key is already there.
    std::pair<Item*, bool> insert(std::string key, SavedValue value);

    std::size_t size() const { return items_.size(); }
    template <class Visit> void forEach(Visit visit) {
        for (auto& item : items_)
            visit(item);
    }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    // The item for a write of `kind`: a new one, or the old one emptied when its kind changes.
    Write slotFor(std::string_view key, ValueKind kind);

    std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> items_;
};

} // namespace bullride
