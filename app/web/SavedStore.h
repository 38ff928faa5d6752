#pragma once

#include "services/KeyValueStore.h"

#include <memory>

namespace bullride::web {

// The save store as the page keeps it: the SQLite store on the page's file system, which also
// notes each commit that changed something, so the page writes the file back to IndexedDB, and
// says progress cannot be saved once the page's storage is refused (or it is another tab's).
class SavedStore final : public KeyValueStore {
public:
    SavedStore(std::unique_ptr<KeyValueStore> store, bool refused)
        : store_(std::move(store)), refused_(refused) {}

    int getInt(std::string_view key, int defaultValue = 0) const override {
        return store_->getInt(key, defaultValue);
    }
    std::string getText(std::string_view key, std::string_view defaultValue = {}) const override {
        return store_->getText(key, defaultValue);
    }
    void setInt(std::string_view key, int value) override {
        store_->setInt(key, value);
        written_ = true;
    }
    void setText(std::string_view key, std::string_view value) override {
        store_->setText(key, value);
        written_ = true;
    }
    void commitFrame() override {
        store_->commitFrame();
        committed_ = committed_ || written_;
        written_ = false;
    }
    void close() override {
        store_->close();
        committed_ = true;
    }
    bool savesProgress() const override { return !refused_ && store_->savesProgress(); }
    // A store that keeps its file but whose commits fail (a full quota) says so, as on the
    // desktop; refused storage saves nothing this run.
    SaveHealth saveHealth() const override {
        return refused_ ? SaveHealth::NotThisRun : store_->saveHealth();
    }

    void refuse() { refused_ = true; }
    // True once after each commit that wrote something.
    bool takeCommitted() {
        const bool was = committed_;
        committed_ = false;
        return was;
    }

private:
    std::unique_ptr<KeyValueStore> store_;
    bool refused_;
    bool written_ = false;
    bool committed_ = false;
};

} // namespace bullride::web
