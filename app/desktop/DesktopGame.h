#pragma once

#include "desktop/DesktopDisplay.h"
#include "desktop/FrameRenderer.h"
#include "desktop/Image.h"
#include "desktop/InputMapper.h"
#include "desktop/MixerAudio.h"
#include "desktop/RideFeel.h"
#include "desktop/UiLayout.h"
#include "desktop/Window.h"
#include "platform/AppServices.h"
#include "platform/Calendar.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/WallClock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

union SDL_Event;

namespace bullride::desktop {

struct DesktopOptions {
    // The save file; none: the player's own save. A temporary one with `temporarySave`.
    std::optional<std::string> savePath;
    bool temporarySave = false;
    std::uint64_t seed = 1;
    // A settable clock starting here that moves on with the frames; none: the real clock.
    std::optional<LocalTime> now;
    WindowOptions window;
    bool audio = true;
    const char* audioDriver = nullptr; // tests: "dummy"
    std::string captureFolder;         // empty: the platform's place for captures
    Log* log = nullptr;                // null: standard error
    bool gameScenes = true;            // register the game's scenes
    const Culture* culture = nullptr;  // null: en-US
};

// The desktop game: the real services around one engine, the window, the renderer, the
// speakers and the input. Destroyed in the right order: the engine before what it uses.
class DesktopGame {
public:
    static std::unique_ptr<DesktopGame> open(const DesktopOptions& options, std::string& error);
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    Engine& engine() { return *engine_; }
    InputMapper& input() { return *input_; }
    DesktopDisplay& display() { return *display_; }
    Window& window() { return *window_; }
    MixerAudio* audio() { return audio_.get(); }
    Log& log() { return *log_; }
    KeyValueStore& store() { return *store_; }
    const std::string& savePath() const { return savePath_; }

    bool startScene(int buildIndex);
    // Hands the window's events to the input; false once the window was closed.
    bool pollEvents();
    void handleEvent(const SDL_Event& event);
    // One engine frame of `dt` seconds (the wall clock moves along when it is ours).
    void step(double dt);
    // Draws the frame, carries out what the game asked of the display, shows the frame.
    void drawAndPresent();
    // An empty frame the same window could show: cleared once and swapped (the bench's yardstick).
    void clearAndPresent();
    // The frame as it would be drawn now, `superSize` times the window's size.
    std::optional<Image> capture(int superSize, std::string& error);
    ViewMapping mapping() const;
    bool quitRequested() const;
    const RideFeel& feel() const { return feel_; }
    // Quit hooks, then the save is committed and closed. Also done on destruction.
    void quit();

private:
    DesktopGame() = default;
    void syncSize();

    std::unique_ptr<StderrLog> ownLog_;
    Log* log_ = nullptr;
    std::unique_ptr<Random> random_;
    SystemTimeZone zone_;
    std::unique_ptr<WallClock> clock_;
    SettableWallClock* settableClock_ = nullptr;
    std::unique_ptr<DesktopAppServices> app_;
    std::string tempDir_;
    std::string savePath_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<MixerAudio> audio_;
    std::unique_ptr<DesktopDisplay> display_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<InputMapper> input_;
    RideFeel feel_;
    bool quit_ = false;
};

} // namespace bullride::desktop
