#include "desktop/DesktopGame.h"

#include "platform/AudioSource.h"
#include "render/LoadingPicture.h"
#include "scenes/GameScenes.h"
#include "scenes/GameSounds.h"
#include "scenes/ShippedResources.h"

#include <SDL2/SDL.h>

#include <climits>

namespace bullride::desktop {

using render::AdvertPanel;
using render::DesktopKey;
using render::drawLoadingPicture;
using render::FrameRenderer;
using render::Image;
using render::InputMapper;
using render::PointerEvent;
using render::ViewMapping;

namespace {
constexpr long kMousePointer = LONG_MIN;

std::optional<DesktopKey> keyFor(SDL_Keycode key) {
    switch (key) {
    case SDLK_SPACE:
        return DesktopKey::Space;
    case SDLK_s:
        return DesktopKey::S;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: // a phone's back button
        return DesktopKey::Escape;
    case SDLK_g:
        return DesktopKey::G;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return DesktopKey::Enter;
    default:
        return std::nullopt;
    }
}

// Touches arrive as finger events too; their copies as mouse events are skipped, and so is a
// mouse moved with no button down.
// `mappingOf` is asked only for a pointer's event.
template <class MappingOf>
std::optional<PointerEvent> pointerEventOf(const SDL_Event& ev, MappingOf mappingOf) {
    using Kind = PointerEvent::Kind;
    switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
            return std::nullopt;
        return PointerEvent{ev.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, kMousePointer,
                            mappingOf().windowToReference({static_cast<float>(ev.button.x),
                                                           static_cast<float>(ev.button.y)})};
    case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID || !(ev.motion.state & SDL_BUTTON_LMASK))
            return std::nullopt;
        return PointerEvent{Kind::Move, kMousePointer,
                            mappingOf().windowToReference({static_cast<float>(ev.motion.x),
                                                           static_cast<float>(ev.motion.y)})};
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return PointerEvent{ev.type == SDL_FINGERDOWN ? Kind::Down
                            : ev.type == SDL_FINGERUP ? Kind::Up
                                                      : Kind::Move,
                            static_cast<long>(ev.tfinger.fingerId),
                            mappingOf().normalizedToReference({ev.tfinger.x, ev.tfinger.y})};
    default:
        return std::nullopt;
    }
}
} // namespace

std::unique_ptr<DesktopGame> DesktopGame::open(const DesktopOptions& options, std::string& error) {
    std::unique_ptr<DesktopGame> g(new DesktopGame());
    if (options.log) {
        g->log_ = options.log;
    } else {
        g->ownLog_ = std::make_unique<StderrLog>();
        g->log_ = g->ownLog_.get();
    }
    Log& log = *g->log_;
    // The sound device opens and the sounds are made on their own thread while the window
    // opens.
    if (options.audio) {
        g->audio_ = std::make_unique<MixerAudio>(log, options.audioDriver);
        if (options.gameScenes) {
            g->audio_->prepare(gameSounds());
            g->audio_->prepare(frontEndSounds());
        }
    }
    g->window_ = Window::open(options.window, log, error);
    if (!g->window_)
        return nullptr;
    // Something to look at at once; all that follows happens behind it.
    g->loadingPicture_ = drawLoadingPicture(g->window_->drawableSize(), options.loadingPictureOnly);
    g->window_->swap();
    if (options.loadingPictureOnly)
        return g;

    HostOptions host = options.host;
    host.systemClock = true;
    host.desktopApp = true;
    g->services_ = std::make_unique<RunServices>(host, log);
    g->renderer_ = std::make_unique<FrameRenderer>(log);
    if (!g->renderer_->init()) {
        error = "the shaders do not build on this OpenGL";
        return nullptr;
    }
    g->display_ = std::make_unique<DesktopDisplay>(
        log, options.captureFolder.empty() ? defaultCaptureFolder() : options.captureFolder);

    g->engine_ =
        std::make_unique<Engine>(g->services_->services(g->audio_.get(), g->display_.get()));
    g->input_ = std::make_unique<InputMapper>(*g->engine_);
    // Taps find what is drawn where they land, a rising card's buttons included.
    g->input_->setDrawnLayout([feel = &g->feel_](const Engine& e) { return feel->layout(e); });
    g->advertPanel_ = std::make_unique<AdvertPanel>(g->services_->adverts(), log);
    g->routing_ = std::make_unique<render::InputRouting>(*g->input_, *g->advertPanel_);
    if (options.gameScenes) {
        registerGameScenes(*g->engine_);
        shipGameResources(g->services_->resources());
    }
    g->syncSize();
    return g;
}

DesktopGame::~DesktopGame() {
    if (engine_)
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
    window_.reset();
    services_.reset();
}

void DesktopGame::quit() {
    if (quit_ || !engine_)
        return;
    quit_ = true;
    input_->releaseAll();
    engine_->quit();
}

bool DesktopGame::startScene(int buildIndex) {
    if (!engine_->hasScene(buildIndex))
        return false;
    return engine_->loadSceneImmediately(buildIndex);
}

ViewMapping DesktopGame::mapping() const {
    const glm::ivec2 w = window_->size();
    const glm::ivec2 d = window_->drawableSize();
    return ViewMapping::make(w.x, w.y, d.x, d.y);
}

void DesktopGame::syncSize() {
    const glm::ivec2 d = window_->drawableSize();
    display_->setSize(d.x, d.y);
    engine_->screen() = {display_->width(), display_->height()};
}

void DesktopGame::followAdvert() {
    const bool wasShown = advertPanel_->shown();
    advertPanel_->update();
    if (advertPanel_->shown() && !wasShown)
        input_->releaseAll(); // the game under the video holds nothing down
    renderer_->setOverlay(advertPanel_->shown() ? &advertPanel_->ui() : nullptr);
}

void DesktopGame::handleEvent(const SDL_Event& ev) {
    followAdvert();
    // A video in front of the game takes every touch; Escape (a phone's back) closes it.
    if (advertPanel_->shown()) {
        handleAdvertEvent(ev);
        return;
    }
    switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const std::optional<DesktopKey> key = keyFor(ev.key.keysym.sym);
        if (!key)
            break;
        if (ev.type == SDL_KEYDOWN)
            routing_->keyDown(*key, ev.key.repeat != 0);
        else
            routing_->keyUp(*key);
        break;
    }
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            input_->releaseAll();
        break;
    default:
        if (const std::optional<PointerEvent> p = pointerEventOf(ev, [this] { return mapping(); }))
            routing_->pointer(*p);
        break;
    }
}

void DesktopGame::handleAdvertEvent(const SDL_Event& ev) {
    if (ev.type == SDL_KEYDOWN) {
        if (const std::optional<DesktopKey> key = keyFor(ev.key.keysym.sym))
            routing_->keyDown(*key, ev.key.repeat != 0);
        return;
    }
    if (const std::optional<PointerEvent> p = pointerEventOf(ev, [this] { return mapping(); }))
        routing_->pointer(*p);
}

bool DesktopGame::pollEvents() {
    bool open = true;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT)
            open = false;
        else
            handleEvent(ev);
    }
    return open;
}

void DesktopGame::step(double dt) {
    syncSize();
    // Heard from the first frame on: the ride's moments reach the feel as they happen.
    feel_.follow(*engine_);
    engine_->step(dt);
    feel_.observe(*engine_);
    if (feel_.rewardSoundDue())
        playRewardSound();
    services_->frameDone(dt);
    followAdvert();
}

void DesktopGame::playRewardSound() {
    AudioSink* sink = engine_->audio();
    const AudioSource* source = engine_->findComponent<AudioSource>(true);
    if (!sink || !source)
        return;
    static const AudioClipRef clip = gameSound(render::CountUps::kSound);
    sink->playOneShot(*source, *clip);
}

std::optional<Image> DesktopGame::capture(int superSize, std::string& error) {
    syncSize();
    followAdvert();
    superSize = std::clamp(superSize, 1, DesktopDisplay::kMaxSuperSize);
    return renderer_->capture(*engine_, display_->width() * superSize,
                              display_->height() * superSize, error, feel_.extras(*engine_));
}

void DesktopGame::drawAndPresent() {
    present();
    prepareFrame();
    drawPrepared();
    present();
}

void DesktopGame::prepareFrame() {
    syncSize();
    followAdvert();
    extras_ = feel_.extras(*engine_);
    renderer_->prepare(*engine_, mapping(), extras_);
}

void DesktopGame::present() {
    if (!drawnUnshown_)
        return;
    window_->swap();
    drawnUnshown_ = false;
}

void DesktopGame::drawPrepared() {
    renderer_->draw(*engine_, mapping(), extras_);
    display_->afterFrame([this](int w, int h, bool full) { window_->resize(w, h, full); },
                         [this](int w, int h, std::string& error) {
                             return renderer_->capture(*engine_, w, h, error,
                                                       feel_.extras(*engine_));
                         });
    renderer_->endFrame();
    // OpenGL starts on the frame now, not when it is shown.
    gl::Flush();
    drawnUnshown_ = true;
}

void DesktopGame::clearAndPresent() {
    present();
    syncSize();
    renderer_->clear(mapping());
    window_->swap();
}

bool DesktopGame::quitRequested() const {
    return services_->app().quitRequested();
}

} // namespace bullride::desktop
