#pragma once

#include "base/Log.h"
#include "common/RunServices.h"
#include "desktop/DesktopDisplay.h"
#include "desktop/MixerAudio.h"
#include "desktop/Window.h"
#include "engine/Engine.h"
#include "render/AdvertPanel.h"
#include "render/FrameRenderer.h"
#include "render/Image.h"
#include "render/InputMapper.h"
#include "render/InputRouting.h"
#include "render/RideFeel.h"
#include "render/ShellParts.h"
#include "render/UiLayout.h"

#include <memory>
#include <optional>
#include <string>

union SDL_Event;

namespace bullride::desktop {

using render::AdvertPanel;
using render::FrameExtras;
using render::FrameRenderer;
using render::Image;
using render::InputMapper;
using render::RideFeel;
using render::ViewMapping;

struct DesktopOptions {
    // The save, seed, clock and culture. A window run reads the real clock unless `now` is
    // given, and opens addresses with the desktop's opener.
    HostOptions host;
    WindowOptions window;
    bool audio = true;
    const char* audioDriver = nullptr; // tests: "dummy"
    std::string captureFolder;         // empty: the platform's place for captures
    Log* log = nullptr;                // null: standard error
    bool gameScenes = true;            // register the game's scenes
    // --first-frame: open the window, show the loading picture, read it back and stop there.
    bool loadingPictureOnly = false;
};

// The desktop game: the real services around one engine, the window, the renderer, the
// speakers and the input, torn down in the order render::ShellParts keeps.
class DesktopGame {
public:
    static std::unique_ptr<DesktopGame> open(const DesktopOptions& options, std::string& error);
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    Engine& engine() { return *parts_.engine; }
    InputMapper& input() { return *parts_.input; }
    DesktopDisplay& display() { return *parts_.display; }
    Window& window() { return *parts_.surface; }
    const FrameRenderer& renderer() const { return *parts_.renderer; }
    FrameRenderer& renderer() { return *parts_.renderer; }
    // The full-screen panel of the advertising service's video.
    AdvertPanel& advertPanel() { return *parts_.advertPanel; }
    SimulatedAdvertService& adverts() { return parts_.services->adverts(); }
    MixerAudio* audio() { return parts_.audio.get(); }
    Log& log() { return *log_; }
    KeyValueStore& store() { return parts_.services->store(); }
    const std::string& savePath() const { return parts_.services->savePath(); }

    // The loading picture as shown, with loadingPictureOnly.
    const std::optional<Image>& loadingPicture() const { return loadingPicture_; }

    bool startScene(int buildIndex);
    // Hands the window's events to the input; false once the window was closed.
    bool pollEvents();
    void handleEvent(const SDL_Event& event);
    void handleAdvertEvent(const SDL_Event& event);
    // One engine frame of `dt` seconds (the wall clock moves along when it is ours).
    void step(double dt);
    // Draws the frame, carries out what the game asked of the display, shows the frame.
    void drawAndPresent();
    // The same in three steps, so that the CPU part of a frame runs while OpenGL still
    // finishes the frame before (a software rasteriser works on it in threads of its own):
    // prepareFrame (after the step; no drawing), present (shows the frame drawn last, if it
    // is not shown yet), drawPrepared (hands the prepared frame to OpenGL, which starts on it
    // at once, and carries out what the game asked of the display). Nothing may step the
    // game between prepareFrame and drawPrepared.
    void prepareFrame();
    void present();
    void drawPrepared();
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
    using Parts = render::ShellParts<MixerAudio, DesktopDisplay, Window>;

    DesktopGame() = default;
    void syncSize();
    // The short sound of a payment counting up, through one of the scene's sound sources.
    void playRewardSound();

    std::unique_ptr<StderrLog> ownLog_;
    Log* log_ = nullptr;
    std::optional<Image> loadingPicture_;
    RideFeel feel_;
    FrameExtras extras_;        // the prepared frame's
    bool drawnUnshown_ = false; // a frame was drawn and not swapped in yet
    // Last: torn down first, in its own order, while the log and the feel are still there.
    Parts parts_;
};

} // namespace bullride::desktop
