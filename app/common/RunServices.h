#pragma once

#include "base/Log.h"
#include "dates/Calendar.h"
#include "dates/DateText.h"
#include "dates/WallClock.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "services/AppServices.h"
#include "services/KeyValueStore.h"
#include "services/Services.h"
#include "services/SimulatedAdvertService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace bullride {

class MemoryStore;

// What a run's services are made of. The defaults are a headless run's: a scratch save in
// memory, a settable clock, nothing leaving the process.
struct HostOptions {
    std::optional<std::string> savePath; // --save; none: a scratch save, or see playerSave
    bool playerSave = false;             // with no savePath: the player's own save file
    bool memoryStore = false;            // unit tests: no file at all
    std::uint64_t seed = 1;
    // A settable clock that starts here and moves on with every frame; none: one that starts
    // at the real local time, or the real clock itself with systemClock.
    std::optional<LocalTime> now;
    bool systemClock = false;
    const TimeZone* zone = nullptr; // the settable clock's zone; null: the system's
    PlatformKind platform = PlatformKind::Desktop;
    bool offline = false;
    bool desktopApp = false;          // addresses go to the desktop's opener, for real
    const Culture* culture = nullptr; // the device's culture; null: en-US
    // The simulated advertising service: its delays, and whether its time is the wall clock's
    // or moves with the frames (stepped: every headless run, test and fixed-frame capture).
    SimulatedAdSettings adverts{.clock = ServiceTimeline::Clock::Stepped};
    // Put around the opened save store (the browser's, which writes the file back to the
    // page's storage and says when progress cannot be saved); none: the store as opened.
    std::function<std::unique_ptr<KeyValueStore>(std::unique_ptr<KeyValueStore>)> wrapStore;
};

// The services of one run, made in one place for every kind of run and for the tests: the
// seeded random source, the wall clock, the application services, the saved state and the
// advertising service (the simulated one: a real service would be made here instead). The
// front end adds its sound and display and builds the engine on services(). The log must
// outlive this; the store is closed on destruction.
class RunServices {
public:
    RunServices(const HostOptions& options, Log& log);
    RunServices(const RunServices&) = delete;
    RunServices& operator=(const RunServices&) = delete;

    Services services(AudioSink* audio = nullptr, Display* display = nullptr);

    Log& log() const { return log_; }
    Random& random() { return random_; }
    WallClock& clock() { return *clock_; }
    // Null when the run reads the real clock.
    SettableWallClock* settableClock() { return settableClock_; }
    AppServices& app() { return *app_; }
    // Null unless the run has headless application services.
    HeadlessAppServices* headlessApp() { return headlessApp_; }
    KeyValueStore& store() { return *store_; }
    // Null unless the run keeps its state in memory.
    MemoryStore* memoryStore() { return memoryStore_; }
    // What ships with the game, by name; the scenes' assembly puts it on the shelf.
    ResourceShelf& resources() { return resources_; }
    // The advertising service of the run.
    SimulatedAdvertService& adverts() { return *adverts_; }
    // The save file; empty for a save in memory (a scratch save's).
    const std::string& savePath() const { return savePath_; }
    std::uint64_t seed() const { return seed_; }

    // A frame of `dt` seconds has passed: a settable clock and a stepped advertising service
    // move on with it.
    void frameDone(double dt);

private:
    Log& log_;
    std::uint64_t seed_;
    const Culture* culture_;
    Random random_;
    SystemTimeZone systemZone_;
    std::unique_ptr<WallClock> clock_;
    SettableWallClock* settableClock_ = nullptr;
    std::unique_ptr<AppServices> app_;
    HeadlessAppServices* headlessApp_ = nullptr;
    ResourceShelf resources_;
    std::string savePath_;
    std::unique_ptr<KeyValueStore> store_;
    MemoryStore* memoryStore_ = nullptr;
    std::unique_ptr<SimulatedAdvertService> adverts_; // its thread reads app_
};

} // namespace bullride
