#pragma once

namespace bullride {

class Log;
class Random;
class WallClock;
class AppServices;
class AdvertService;
class KeyValueStore;
class AudioSink;
class Display;
class Resources;
struct Culture;

// The engine's outside world, each behind a small interface with a headless implementation.
// The caller owns them; they outlive the engine.
struct Services {
    Log* log = nullptr;
    Random* random = nullptr;
    WallClock* clock = nullptr;
    AppServices* app = nullptr;
    KeyValueStore* store = nullptr;
    AudioSink* audio = nullptr;       // may stay null: sounds then go nowhere
    Display* display = nullptr;       // may stay null: no window to size or capture
    const Culture* culture = nullptr; // the device's culture; null means en-US
    Resources* resources = nullptr;   // what ships with the game; null means nothing does
    AdvertService* adverts = nullptr; // rewarded videos; null means the run has none
};

} // namespace bullride
