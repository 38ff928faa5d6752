/*
 * Puts the window, sound, services, engine, renderer and input together and runs them frame by
 * frame. open() builds the parts in the order they need each other. Events then go through
 * handleEvent() to the routing, step() advances the engine and lets feel_ watch it, and
 * prepareFrame(), drawPrepared() and present() bring the result to the screen. The window's size
 * is read afresh before a step, a prepared frame or a capture, and drawnUnshown_ remembers whether
 * a drawn frame still awaits its swap.
 */
#include "desktop/DesktopGame.h"

#include "engine/AudioSource.h"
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
// The mouse shares the pointer id space with fingers, so it takes the lowest long, far from small
// finger ids such as 0 or 1.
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
        // motion.state is a mask of the buttons held, so this keeps drags with the left button and
        // drops plain hovering.
        if (ev.motion.which == SDL_TOUCH_MOUSEID || !(ev.motion.state & SDL_BUTTON_LMASK))
            return std::nullopt;
        return PointerEvent{Kind::Move, kMousePointer,
                            mappingOf().windowToReference({static_cast<float>(ev.motion.x),
                                                           static_cast<float>(ev.motion.y)})};
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        // SDL gives finger positions as fractions of the window, 0 to 1, and mouse positions in
        // window units, hence the different conversion here.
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
    // The constructor is private, which rules out make_unique. On an early return of nullptr, g
    // takes down whatever was built so far.
    std::unique_ptr<DesktopGame> g(new DesktopGame());
    if (options.log) {
        g->log_ = options.log;
    } else {
        g->ownLog_ = std::make_unique<StderrLog>();
        g->log_ = g->ownLog_.get();
    }
    Log& log = *g->log_;
    Parts& p = g->parts_;
    // The sound device opens and the sounds are made on their own thread while the window
    // opens.
    if (options.audio) {
        p.audio = std::make_unique<MixerAudio>(log, options.audioDriver);
        if (options.gameScenes) {
            p.audio->prepare(gameSounds());
            p.audio->prepare(frontEndSounds());
        }
    }
    p.surface = Window::open(options.window, log, error);
    if (!p.surface)
        return nullptr;
    // Something to look at at once; all that follows happens behind it.
    g->loadingPicture_ = drawLoadingPicture(p.surface->drawableSize(), options.loadingPictureOnly);
    p.surface->swap();
    // Such a game has a window and perhaps audio, but no engine, renderer, display or input, so
    // the accessors and frame methods that dereference those must not be called on it.
    if (options.loadingPictureOnly)
        return g;

    HostOptions host = options.host;
    host.systemClock = true;
    host.desktopApp = true;
    p.services = std::make_unique<RunServices>(host, log);
    p.renderer = std::make_unique<FrameRenderer>(log);
    if (!p.renderer->init()) {
        error = "the shaders do not build on this OpenGL";
        return nullptr;
    }
    p.display = std::make_unique<DesktopDisplay>(
        log, options.captureFolder.empty() ? defaultCaptureFolder() : options.captureFolder);

    // The audio pointer is null when options.audio is off, which is why playRewardSound() checks
    // the sink.
    p.engine = std::make_unique<Engine>(p.services->services(p.audio.get(), p.display.get()));
    p.input = std::make_unique<InputMapper>(*p.engine);
    // Taps find what is drawn where they land, a rising card's buttons included.
    p.input->setDrawnLayout([feel = &g->feel_](const Engine& e) { return feel->layout(e); });
    p.advertPanel = std::make_unique<AdvertPanel>(p.services->adverts(), log);
    p.routing = std::make_unique<render::InputRouting>(*p.input, *p.advertPanel);
    if (options.gameScenes) {
        registerGameScenes(*p.engine);
        shipGameResources(p.services->resources());
    }
    // Gives the display and the engine's screen their real size before a scene is started.
    g->syncSize();
    return g;
}

DesktopGame::~DesktopGame() = default;

void DesktopGame::quit() {
    parts_.quit();
}

bool DesktopGame::startScene(int buildIndex) {
    if (!parts_.engine->hasScene(buildIndex))
        return false;
    return parts_.engine->loadSceneImmediately(buildIndex);
}

// Events arrive in window units while drawing happens in pixels, so both sizes are needed. On a
// display with two pixels per unit, a 540 x 960 window has a 1080 x 1920 drawable.
ViewMapping DesktopGame::mapping() const {
    const glm::ivec2 w = parts_.surface->size();
    const glm::ivec2 d = parts_.surface->drawableSize();
    return ViewMapping::make(w.x, w.y, d.x, d.y);
}

void DesktopGame::syncSize() {
    const glm::ivec2 d = parts_.surface->drawableSize();
    parts_.display->setSize(d.x, d.y);
    // Read back from the display rather than taken from d, because setSize() raises a 0 to 1; the
    // engine's screen therefore never has an empty side.
    parts_.engine->screen() = {parts_.display->width(), parts_.display->height()};
}

void DesktopGame::handleEvent(const SDL_Event& ev) {
    // Brought up to date before shown() is asked, so that each event is judged by the advert's
    // present state and not by that of the last frame.
    parts_.followAdvert();
    // A video in front of the game takes every touch; Escape (a phone's back) closes it.
    if (parts_.advertPanel->shown()) {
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
            parts_.routing->keyDown(*key, ev.key.repeat != 0);
        else
            parts_.routing->keyUp(*key);
        break;
    }
    case SDL_WINDOWEVENT:
        // A key or button let go while another window has the focus may send no event here, so
        // everything held is released now.
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            parts_.input->releaseAll();
        break;
    default:
        if (const std::optional<PointerEvent> p = pointerEventOf(ev, [this] { return mapping(); }))
            parts_.routing->pointer(*p);
        break;
    }
}

void DesktopGame::handleAdvertEvent(const SDL_Event& ev) {
    if (ev.type == SDL_KEYDOWN) {
        if (const std::optional<DesktopKey> key = keyFor(ev.key.keysym.sym))
            parts_.routing->keyDown(*key, ev.key.repeat != 0);
        return;
    }
    if (const std::optional<PointerEvent> p = pointerEventOf(ev, [this] { return mapping(); }))
        parts_.routing->pointer(*p);
}

bool DesktopGame::pollEvents() {
    bool open = true;
    SDL_Event ev;
    // The queue is drained even after SDL_QUIT; events behind it are still handled, and the caller
    // learns of the closing afterwards.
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
    feel_.follow(*parts_.engine);
    parts_.engine->step(dt);
    // Comes after the engine's step, so that feel_ sees the new state and rewardSoundDue() answers
    // for this frame.
    feel_.observe(*parts_.engine);
    if (feel_.rewardSoundDue())
        playRewardSound();
    parts_.services->frameDone(dt);
    parts_.followAdvert();
}

void DesktopGame::playRewardSound() {
    AudioSink* sink = parts_.engine->audio();
    const AudioSource* source = parts_.engine->findComponent<AudioSource>(true);
    if (!sink || !source)
        return;
    // Looked up once, on the first call that finds both a sink and a source, and kept for the rest
    // of the program.
    static const AudioClipRef clip = gameSound(render::CountUps::kSound);
    sink->playOneShot(*source, *clip);
}

std::optional<Image> DesktopGame::capture(int superSize, std::string& error) {
    syncSize();
    parts_.followAdvert();
    // Held to 1 up to kMaxSuperSize: a request for 9 is drawn at 4 times the window's size, one
    // for 0 at its plain size.
    superSize = std::clamp(superSize, 1, DesktopDisplay::kMaxSuperSize);
    return parts_.renderer->capture(*parts_.engine, parts_.display->width() * superSize,
                                    parts_.display->height() * superSize, error,
                                    feel_.extras(*parts_.engine));
}

void DesktopGame::drawAndPresent() {
    // A frame drawn earlier by drawPrepared() may still be waiting; it is shown first, or the new
    // drawing would replace it unseen. The second present() then shows the new frame.
    present();
    prepareFrame();
    drawPrepared();
    present();
}

void DesktopGame::prepareFrame() {
    syncSize();
    parts_.followAdvert();
    // Stored in a member because drawPrepared() has to draw with the same extras that the renderer
    // was prepared with.
    extras_ = feel_.extras(*parts_.engine);
    parts_.renderer->prepare(*parts_.engine, mapping(), extras_);
}

void DesktopGame::present() {
    // Without a fresh drawing a swap would bring up an old or undefined back buffer, so repeated
    // calls do nothing.
    if (!drawnUnshown_)
        return;
    parts_.surface->swap();
    drawnUnshown_ = false;
}

void DesktopGame::drawPrepared() {
    parts_.renderer->draw(*parts_.engine, mapping(), extras_);
    // Runs after the draw, so captures and a resize cannot disturb the frame while it is being
    // drawn. The sizes passed to the capture callback already include the super-size factor: 540 x
    // 960 at 2 arrives as 1080 x 1920.
    parts_.display->afterFrame(
        [this](int w, int h, bool full) { parts_.surface->resize(w, h, full); },
        [this](int w, int h, std::string& error) {
            return parts_.renderer->capture(*parts_.engine, w, h, error,
                                            feel_.extras(*parts_.engine));
        });
    parts_.renderer->endFrame();
    // OpenGL starts on the frame now, not when it is shown.
    gl::Flush();
    // Only marked here; the swap is left to present(), which lets the caller prepare the next
    // frame while OpenGL works on this one.
    drawnUnshown_ = true;
}

void DesktopGame::clearAndPresent() {
    // Shows a waiting frame before the clear wipes it. The empty frame is then swapped directly,
    // so drawnUnshown_ stays false.
    present();
    syncSize();
    parts_.renderer->clear(mapping());
    parts_.surface->swap();
}

bool DesktopGame::quitRequested() const {
    return parts_.services->app().quitRequested();
}

} // namespace bullride::desktop
