#pragma once

#include "platform/KeyValueStore.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace bullride {

// A store that lives only in memory, for unit tests of the components that use the store.
// Same rules as the saved store: a read of the other kind gets the caller's default, and a
// write of the other kind replaces the value and its kind. commitFrame and close do nothing.
class MemoryStore final : public KeyValueStore {
public:
    int getInt(std::string_view key, int defaultValue = 0) const override;
    std::string getText(std::string_view key, std::string_view defaultValue = {}) const override;
    void setInt(std::string_view key, int value) override;
    void setText(std::string_view key, std::string_view value) override;
    void commitFrame() override {}
    void close() override {}

    // For tests that check a key was (or was not) written at all.
    bool contains(std::string_view key) const;
    std::size_t size() const { return values_.size(); }

private:
    struct Value {
        bool isText = false;
        int number = 0;
        std::string text;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

} // namespace bullride
