#pragma once

#include "common/RunServices.h"
#include "engine/Engine.h"
#include "render/AdvertPanel.h"
#include "render/FrameRenderer.h"
#include "render/InputMapper.h"
#include "render/InputRouting.h"

#include <memory>

namespace bullride::render {

// For a shell that has no surface of its own to close: the page's canvas outlives the game.
struct NoSurface {};

// What a shell builds around one engine: the run's services, the surface it draws on (the
// desktop's window), the renderer, the speakers, the display, the engine and the input routed
// to the game or to the advertising panel. Any of them may be missing when opening stopped
// early. Torn down in the one order that is safe: the game quits (its hooks run, the save is
// committed); the renderer lets go of the panel's overlay; the routing, the panel and the input
// let go of the engine; the engine goes before the display and the speakers it draws and plays
// on; the renderer before the surface its context belongs to; the services, with the save, last.
template <class Audio, class Display, class Surface = NoSurface> struct ShellParts {
    ShellParts() = default;
    ShellParts(const ShellParts&) = delete;
    ShellParts& operator=(const ShellParts&) = delete;

    ~ShellParts() {
        quit();
        if (renderer)
            renderer->setOverlay(nullptr);
        routing.reset();
        advertPanel.reset();
        input.reset();
        engine.reset();
        display.reset();
        audio.reset();
        renderer.reset();
        surface.reset();
        services.reset();
    }

    // Once, and only with an engine: nothing is left held down, the quit hooks run and the save
    // is committed.
    void quit() {
        if (hasQuit || !engine)
            return;
        hasQuit = true;
        input->releaseAll();
        engine->quit();
    }

    // The panel follows the service; while it is up the renderer draws it over the game and
    // the game's input lets go of everything.
    void followAdvert() {
        const bool wasShown = advertPanel->shown();
        advertPanel->update();
        if (advertPanel->shown() && !wasShown)
            input->releaseAll(); // the game under the video holds nothing down
        renderer->setOverlay(advertPanel->shown() ? &advertPanel->ui() : nullptr);
    }

    std::unique_ptr<RunServices> services;
    std::unique_ptr<Surface> surface;
    std::unique_ptr<FrameRenderer> renderer;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<Display> display;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<InputMapper> input;
    std::unique_ptr<AdvertPanel> advertPanel;
    std::unique_ptr<InputRouting> routing;
    bool hasQuit = false;
};

} // namespace bullride::render
