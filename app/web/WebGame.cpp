#include "web/WebGame.h"

#include "menus/SceneLayout.h"
#include "platform/GameObject.h"
#include "platform/UIButton.h"
#include "scenes/GameScenes.h"
#include "scenes/GameSounds.h"
#include "scenes/ShippedResources.h"
#include "state/SavedKeys.h"

#include <emscripten.h>

namespace bullride::web {

namespace {
// What the start-up spent on each of its steps, for the log.
class StartUpSteps {
public:
    void done(const char* step) {
        const double now = emscripten_get_now();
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
    // The clips are made between the frames that follow, never inside one.
    if (options.audio) {
        g->audio_ = std::make_unique<WebAudio>(log);
        g->audio_->prepare(gameSounds());
        steps.done("sound");
    }
    HostOptions host = options.host;
    const bool refused = options.storage != Storage::Ours;
    host.wrapStore = [&g, refused](std::unique_ptr<KeyValueStore> store) {
        auto saved = std::make_unique<SavedStore>(std::move(store), refused);
        g->store_ = saved.get();
        return saved;
    };
    g->services_ = std::make_unique<RunServices>(host, log);
    steps.done("save");
    g->renderer_ = std::make_unique<render::FrameRenderer>(log);
    if (!g->renderer_->init()) {
        error = "the shaders do not build on this WebGL2";
        return nullptr;
    }
    steps.done("shaders");
    g->display_ = std::make_unique<WebDisplay>(log);
    g->engine_ =
        std::make_unique<Engine>(g->services_->services(g->audio_.get(), g->display_.get()));
    g->input_ = std::make_unique<render::InputMapper>(*g->engine_);
    // Taps find what is drawn where they land, a rising card's buttons included.
    g->input_->setDrawnLayout([feel = &g->feel_](const Engine& e) { return feel->layout(e); });
    g->advertPanel_ = std::make_unique<render::AdvertPanel>(g->services_->adverts(), log);
    g->routing_ = std::make_unique<render::InputRouting>(*g->input_, *g->advertPanel_);
    registerGameScenes(*g->engine_);
    shipGameResources(g->services_->resources());
    if (options.tutorialSeen)
        g->services_->store().setInt(keys::TutorialShown, 1);
    if (!g->engine_->loadSceneImmediately(kMenuScene)) {
        error = "the menu does not load";
        return nullptr;
    }
    steps.done("menu");
    log.info("start-up: " + steps.text());
    return g;
}

WebGame::~WebGame() {
    quit();
    if (renderer_)
        renderer_->setOverlay(nullptr);
    routing_.reset();
    advertPanel_.reset();
    input_.reset();
    engine_.reset();
    display_.reset();
    audio_.reset();
    renderer_.reset();
    services_.reset();
}

void WebGame::quit() {
    if (quit_ || !engine_)
        return;
    quit_ = true;
    input_->releaseAll();
    engine_->quit();
}

bool WebGame::quitRequested() const {
    return quit_ || services_->app().quitRequested();
}

void WebGame::setSize(int cssWidth, int cssHeight, int drawWidth, int drawHeight) {
    cssWidth_ = std::max(cssWidth, 1);
    cssHeight_ = std::max(cssHeight, 1);
    drawWidth_ = std::max(drawWidth, 1);
    drawHeight_ = std::max(drawHeight, 1);
    display_->setSize(drawWidth_, drawHeight_);
    engine_->screen() = {display_->width(), display_->height()};
}

render::ViewMapping WebGame::mapping() const {
    return render::ViewMapping::make(cssWidth_, cssHeight_, drawWidth_, drawHeight_);
}

void WebGame::followAdvert() {
    const bool wasShown = advertPanel_->shown();
    advertPanel_->update();
    if (advertPanel_->shown() && !wasShown)
        input_->releaseAll();
    renderer_->setOverlay(advertPanel_->shown() ? &advertPanel_->ui() : nullptr);
}

void WebGame::step(double dt) {
    followAdvert();
    engine_->step(dt);
    feel_.observe(*engine_);
    services_->frameDone(dt);
    followAdvert();
}

void WebGame::draw() {
    const render::FrameExtras extras = feel_.extras(*engine_);
    renderer_->prepare(*engine_, mapping(), extras);
    renderer_->draw(*engine_, mapping(), extras);
    display_->afterFrame([this](int w, int h, std::string& error) {
        return renderer_->capture(*engine_, w, h, error, feel_.extras(*engine_));
    });
    renderer_->endFrame();
    if (audio_)
        audio_->afterFrame();
}

void WebGame::pageHidden() {
    input_->releaseAll();
    if (GameObject* o = engine_->findByName("PauseButton"))
        if (UIButton* b = o->get<UIButton>())
            b->click();
}

} // namespace bullride::web
