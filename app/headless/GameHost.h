#pragma once

#include "common/RunServices.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bullride {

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
// clock, headless application services and the SQLite store (RunServices), with the log and
// the sounds handed to whoever listens.
class GameHost {
public:
    explicit GameHost(const HostOptions& options);
    ~GameHost();

    Engine& engine() { return *engine_; }
    ListenedLog& log() { return log_; }
    ListenedAudio& audio() { return audio_; }
    SettableWallClock& clock() { return *services_.settableClock(); }
    HeadlessAppServices& app() { return *services_.headlessApp(); }
    KeyValueStore& store() { return services_.store(); }
    Random& random() { return services_.random(); }
    ResourceShelf& resources() { return services_.resources(); }
    SimulatedAdvertService& adverts() { return services_.adverts(); }
    // The seed the run was started with.
    std::uint64_t seed() const { return services_.seed(); }

    // Runs one frame and moves the wall clock on by the same time.
    void step(double dt);
    // Quits the application: quit hooks, then the store is committed and closed.
    void quit();

private:
    ListenedLog log_;
    ListenedAudio audio_;
    RunServices services_;
    std::unique_ptr<Engine> engine_;
    bool quit_ = false;
};

} // namespace bullride
