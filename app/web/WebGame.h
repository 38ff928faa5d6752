#pragma once

#include "base/Log.h"
#include "common/RunServices.h"
#include "engine/Engine.h"
#include "render/AdvertPanel.h"
#include "render/FrameRenderer.h"
#include "render/InputMapper.h"
#include "render/InputRouting.h"
#include "render/RideFeel.h"
#include "render/ShellParts.h"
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
// context, the speakers and the input, torn down in the order render::ShellParts keeps. The
// context is current when it opens.
class WebGame {
public:
    static std::unique_ptr<WebGame> open(const WebOptions& options, Log& log, std::string& error);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    Engine& engine() { return *parts_.engine; }
    render::InputRouting& routing() { return *parts_.routing; }
    render::InputMapper& input() { return *parts_.input; }
    RunServices& services() { return *parts_.services; }
    SavedStore& store() { return *store_; }
    // Null without sound.
    WebAudio* audio() { return parts_.audio.get(); }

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

    SavedStore* store_ = nullptr; // the services' store
    render::RideFeel feel_;
    int cssWidth_ = 390, cssHeight_ = 844, drawWidth_ = 390, drawHeight_ = 844;
    // Last: torn down first, in its own order, while the feel is still there.
    render::ShellParts<WebAudio, WebDisplay> parts_;
};

} // namespace bullride::web
