/*
 * Assembles the game for a page and runs it frame by frame. open builds the parts in the order
 * they depend on one another, ending with the menu; step advances the engine and lets feel_
 * observe the result, and draw turns that state into a picture, then serves captures and sound.
 * setSize supplies the sizes that mapping and the engine's screen work from.
 */
#include "web/WebGame.h"

#include "engine/GameObject.h"
#include "scenes/GameScenes.h"
#include "scenes/GameSounds.h"
#include "scenes/ShippedResources.h"
#include "state/SavedKeys.h"
#include "state/SceneLayout.h"
#include "widgets/UIButton.h"

#include <emscripten.h>

namespace bullride::web {

namespace {
// What the start-up spent on each of its steps, for the log.
class StartUpSteps {
public:
    void done(const char* step) {
        const double now = emscripten_get_now();
        // Each step is timed from the end of the one before, giving text such as "sound 12 ms,
        // save 30 ms".
        text_ += (text_.empty() ? "" : ", ") + std::string(step) + " " +
                 std::to_string(static_cast<int>(now - last_)) + " ms";
        last_ = now;
    }
    const std::string& text() const { return text_; }

private:
    double last_ = emscripten_get_now();
    std::string text_;
};
} // namespace

std::unique_ptr<WebGame> WebGame::open(const WebOptions& options, Log& log, std::string& error) {
    std::unique_ptr<WebGame> g(new WebGame());
    StartUpSteps steps;
    auto& p = g->parts_;
    // The clips are made between the frames that follow, never inside one.
    if (options.audio) {
        p.audio = std::make_unique<WebAudio>(log);
        p.audio->prepare(gameSounds());
        steps.done("sound");
    }
    HostOptions host = options.host;
    const bool refused = options.storage != Storage::Ours;
    // Set before RunServices is built from host. store_ only borrows the wrapper; the returned
    // pointer owns it.
    host.wrapStore = [&g, refused](std::unique_ptr<KeyValueStore> store) {
        auto saved = std::make_unique<SavedStore>(std::move(store), refused);
        g->store_ = saved.get();
        return saved;
    };
    p.services = std::make_unique<RunServices>(host, log);
    steps.done("save");
    p.renderer = std::make_unique<render::FrameRenderer>(log);
    if (!p.renderer->init()) {
        error = "the shaders do not build on this WebGL2";
        return nullptr;
    }
    steps.done("shaders");
    p.display = std::make_unique<WebDisplay>(log);
    // Audio and display are made before the engine's services take their addresses; with sound off
    // the audio pointer is null.
    p.engine = std::make_unique<Engine>(p.services->services(p.audio.get(), p.display.get()));
    p.input = std::make_unique<render::InputMapper>(*p.engine);
    // Taps find what is drawn where they land, a rising card's buttons included.
    p.input->setDrawnLayout([feel = &g->feel_](const Engine& e) { return feel->layout(e); });
    p.advertPanel = std::make_unique<render::AdvertPanel>(p.services->adverts(), log);
    p.routing = std::make_unique<render::InputRouting>(*p.input, *p.advertPanel);
    registerGameScenes(*p.engine);
    shipGameResources(p.services->resources());
    // Written before the menu loads, so code run by that load already finds it.
    if (options.tutorialSeen)
        p.services->store().setInt(keys::TutorialShown, 1);
    if (!p.engine->loadSceneImmediately(kMenuScene)) {
        error = "the menu does not load";
        return nullptr;
    }
    steps.done("menu");
    log.info("start-up: " + steps.text());
    return g;
}

WebGame::~WebGame() = default;

void WebGame::quit() {
    parts_.quit();
}

bool WebGame::quitRequested() const {
    return parts_.hasQuit || parts_.services->app().quitRequested();
}

void WebGame::setSize(int cssWidth, int cssHeight, int drawWidth, int drawHeight) {
    // Sizes below 1 become 1, so ratios between the two sizes stay finite. At two drawn pixels to
    // the CSS pixel, 360 x 640 comes with 720 x 1280, and the engine's screen gets the latter.
    cssWidth_ = std::max(cssWidth, 1);
    cssHeight_ = std::max(cssHeight, 1);
    drawWidth_ = std::max(drawWidth, 1);
    drawHeight_ = std::max(drawHeight, 1);
    parts_.display->setSize(drawWidth_, drawHeight_);
    parts_.engine->screen() = {parts_.display->width(), parts_.display->height()};
}

render::ViewMapping WebGame::mapping() const {
    return render::ViewMapping::make(cssWidth_, cssHeight_, drawWidth_, drawHeight_);
}

void WebGame::step(double dt) {
    // Called on both sides of the step: here for what changed between frames, and again below for
    // what the step itself changed.
    parts_.followAdvert();
    parts_.engine->step(dt);
    feel_.observe(*parts_.engine);
    parts_.services->frameDone(dt);
    parts_.followAdvert();
}

void WebGame::draw() {
    // prepare and draw share these extras and so describe the same moment; a capture asks for its
    // own.
    const render::FrameExtras extras = feel_.extras(*parts_.engine);
    parts_.renderer->prepare(*parts_.engine, mapping(), extras);
    parts_.renderer->draw(*parts_.engine, mapping(), extras);
    parts_.display->afterFrame([this](int w, int h, std::string& error) {
        return parts_.renderer->capture(*parts_.engine, w, h, error, feel_.extras(*parts_.engine));
    });
    parts_.renderer->endFrame();
    if (parts_.audio)
        parts_.audio->afterFrame();
}

void WebGame::pageHidden() {
    // Held touches are let go first, since their end may never reach a hidden page. A scene
    // without a PauseButton just carries on.
    parts_.input->releaseAll();
    if (GameObject* o = parts_.engine->findByName("PauseButton"))
        if (UIButton* b = o->get<UIButton>())
            b->click();
}

} // namespace bullride::web
