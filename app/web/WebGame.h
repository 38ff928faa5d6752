#pragma once

#include "base/Log.h"
#include "common/RunServices.h"
#include "engine/Engine.h"
#include "render/AdvertPanel.h"
#include "render/FrameRenderer.h"
#include "render/InputMapper.h"
#include "render/InputRouting.h"
#include "render/RideFeel.h"
#include "render/UiLayout.h"
#include "web/SavedStore.h"
#include "web/WebAudio.h"
#include "web/WebDisplay.h"

#include <memory>
#include <string>

namespace bullride::web {

// How the page's storage came out at start-up.
enum class Storage {
    Ours,    // IndexedDB loaded, this tab holds the save's lock
    Taken,   // another tab of the game holds it: this one plays from memory
    Refused, // IndexedDB could not be opened: memory only
};

struct WebOptions {
    HostOptions host;
    Storage storage = Storage::Ours;
    bool audio = true;
    bool tutorialSeen = false; // a test page may start on a save past its tutorial
};

// The game in a page: the services around one engine, the renderer on the canvas's WebGL2
// context, the speakers and the input. The context is current when it opens.
class WebGame {
public:
    static std::unique_ptr<WebGame> open(const WebOptions& options, Log& log, std::string& error);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    Engine& engine() { return *engine_; }
    render::InputRouting& routing() { return *routing_; }
    render::InputMapper& input() { return *input_; }
    RunServices& services() { return *services_; }
    SavedStore& store() { return *store_; }
    // Null without sound.
    WebAudio* audio() { return audio_.get(); }

    // The canvas's size in CSS pixels and in drawing pixels.
    void setSize(int cssWidth, int cssHeight, int drawWidth, int drawHeight);
    render::ViewMapping mapping() const;
    void step(double dt);
    void draw();
    // The tab was hidden or the phone locked: a ride pauses as its pause button does.
    void pageHidden();
    bool quitRequested() const;
    void quit();

private:
    WebGame() = default;
    void followAdvert();

    std::unique_ptr<RunServices> services_;
    SavedStore* store_ = nullptr;
    std::unique_ptr<render::FrameRenderer> renderer_;
    std::unique_ptr<WebAudio> audio_;
    std::unique_ptr<WebDisplay> display_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<render::InputMapper> input_;
    std::unique_ptr<render::AdvertPanel> advertPanel_;
    std::unique_ptr<render::InputRouting> routing_;
    render::RideFeel feel_;
    int cssWidth_ = 390, cssHeight_ = 844, drawWidth_ = 390, drawHeight_ = 844;
    bool quit_ = false;
};

} // namespace bullride::web
