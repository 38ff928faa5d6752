#pragma once

#include "platform/AppServices.h"
#include "platform/AudioSource.h"
#include "platform/Calendar.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/WallClock.h"

#include "platform/DateText.h"
#include <cstdint>
#include <functional>
#include <memory>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bullride {

// What a headless run is started with.
struct HostOptions {
    std::optional<std::string> savePath; // none: a fresh temporary store
    std::uint64_t seed = 1;
    std::optional<LocalTime> now; // none: the real local time at start
    PlatformKind platform = PlatformKind::Desktop;
    bool offline = false;
    // The device's culture; null: en-US, so that scripts read the same everywhere.
    const Culture* culture = nullptr;
};

// Fans log lines and played sounds out to whoever listens (the runner's output). Lines written
// before anyone listens (opening the save, say) are kept and handed to the first listener.
class ListenedLog : public Log {
public:
    void listen(std::function<void(LogLevel, std::string_view)> listener) {
        listener_ = std::move(listener);
        if (!listener_)
            return;
        auto early = std::move(early_);
        early_.clear();
        for (const auto& [level, line] : early)
            listener_(level, line);
    }
    void write(LogLevel level, std::string_view line) override {
        if (listener_)
            listener_(level, line);
        else if (early_.size() < kEarlyLinesKept)
            early_.emplace_back(level, std::string(line));
    }

private:
    static constexpr std::size_t kEarlyLinesKept = 1000; // a run nobody listens to stays small
    std::function<void(LogLevel, std::string_view)> listener_;
    std::vector<std::pair<LogLevel, std::string>> early_;
};

class ListenedAudio : public AudioSink {
public:
    std::function<void(const AudioClip&)> listener;
    void play(const AudioSource&, const AudioClip& clip, bool) override { notify(clip); }
    void playOneShot(const AudioSource&, const AudioClip& clip) override { notify(clip); }
    void pause(const AudioSource&) override {}

private:
    void notify(const AudioClip& clip) {
        if (listener)
            listener(clip);
    }
};

// The services and the engine of one headless run: a seeded random source, a settable wall
// clock, headless application services and the SQLite store.
class GameHost {
public:
    explicit GameHost(const HostOptions& options);
    ~GameHost();

    Engine& engine() { return *engine_; }
    ListenedLog& log() { return log_; }
    ListenedAudio& audio() { return audio_; }
    SettableWallClock& clock() { return *clock_; }
    HeadlessAppServices& app() { return *app_; }
    KeyValueStore& store() { return *store_; }
    Random& random() { return random_; }
    // The seed the run was started with.
    std::uint64_t seed() const { return seed_; }

    // Runs one frame and moves the wall clock on by the same time.
    void step(double dt);
    // Quits the application: quit hooks, then the store is committed and closed.
    void quit();

private:
    ListenedLog log_;
    ListenedAudio audio_;
    Random random_;
    SystemTimeZone zone_;
    std::unique_ptr<SettableWallClock> clock_;
    std::unique_ptr<HeadlessAppServices> app_;
    std::unique_ptr<KeyValueStore> store_;
    std::string tempDir_;
    std::unique_ptr<Engine> engine_;
    bool quit_ = false;
    std::uint64_t seed_;
};

} // namespace bullride
