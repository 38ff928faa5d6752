#pragma once

#include "services/KeyValueStore.h"
#include "state/ValueMap.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bullride {

// A store that lives only in memory, for unit tests of the components that use the store.
// Same rules as the saved store: a read of the other kind gets the caller's default, and a
// write of the other kind replaces the value and its kind. commitFrame and close do nothing.
class MemoryStore final : public KeyValueStore {
public:
    int getInt(std::string_view key, int defaultValue = 0) const override;
    std::string getText(std::string_view key, std::string_view defaultValue = {}) const override;
    void setInt(std::string_view key, int value) override { values_.setInt(key, value); }
    void setText(std::string_view key, std::string_view value) override {
        values_.setText(key, value);
    }
    void commitFrame() override {}
    void close() override {}
    bool savesProgress() const override { return savesProgress_; }
    // Stands for a save that cannot be written.
    void setSavesProgress(bool saves) { savesProgress_ = saves; }
    SaveHealth saveHealth() const override {
        return health_ ? *health_ : KeyValueStore::saveHealth();
    }
    // Stands for a save in that state (a disk that is full, another copy holding the save).
    void setSaveHealth(SaveHealth health) { health_ = health; }

    // For tests that check a key was (or was not) written at all.
    bool contains(std::string_view key) const { return values_.find(key) != nullptr; }
    std::size_t size() const { return values_.size(); }

private:
    ValueMap values_;
    bool savesProgress_ = true;
    std::optional<SaveHealth> health_;
};

} // namespace bullride
