#pragma once

#include "LeakCheckSupport.h"
#include "TestWindowOptions.h"
#include "common/Autoplay.h"
#include "desktop/DesktopGame.h"
#include "desktop/PngWriter.h"
#include "render/FramePacer.h"
#include "render/UiLayout.h"
#include "ride/GameManager.h"
#include "uimanager/UIManager.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace bullride::testing {

// The game in a real (virtual) window, as the window tests drive it: opened on fresh run
// statics, stepped with fixed frames, clicked with the mouse at points of the layout, and
// captured. With `captures` set to a folder, kept pictures are written there as PNG files.
// Without a display the test is skipped.
class WindowTest : public ::testing::Test {
protected:
    void TearDown() override {
        game.reset();
        UIManager::resetRunStatics();
    }

    // False, with the test skipped, when there is no display to draw on.
    bool openWindow(const desktop::DesktopOptions& options) {
        GameManager::gameStart = true;
        UIManager::resetRunStatics();
        game = desktop::DesktopGame::open(options, error);
        if (!game) {
            skipWithoutDisplay();
            return false;
        }
        keepLoadedLibrariesForLeakCheck();
        return true;
    }

    // One fixed frame; a test that looks at the window's own frames draws them too.
    virtual void frame() { game->step(render::kFixedFrameSeconds); }
    // The frames of `seconds`, each after the bot's turn when one plays.
    void runFor(double seconds, AutoplayBot* bot = nullptr) {
        for (long i = render::framesForSeconds(seconds); i > 0; --i) {
            if (bot)
                bot->beforeFrame(render::kFixedFrameSeconds);
            frame();
        }
    }

    render::Image shot() {
        std::string why;
        std::optional<render::Image> img = game->capture(1, why);
        EXPECT_TRUE(img.has_value()) << why;
        return img ? *img : render::Image();
    }
    // Writes the picture as `name`.png into `captures`, when captures are asked for.
    void keep(const render::Image& img, const std::string& name) {
        if (captures.empty())
            return;
        std::filesystem::create_directories(captures);
        std::string why;
        EXPECT_TRUE(desktop::writePng(captures + "/" + name + ".png", img, why)) << why;
    }

    render::UiNode node(const char* name) {
        const std::vector<render::UiNode> nodes = render::layoutUi(game->engine());
        const render::UiNode* n = render::findNode(nodes, name);
        EXPECT_NE(n, nullptr) << name;
        return n ? *n : render::UiNode{};
    }
    static glm::vec2 centre(const render::UiNode& n) {
        return {n.area.x + n.area.width / 2, n.area.y + n.area.height / 2};
    }
    // A point of the reference layout to a pixel of a capture (top row first).
    static glm::ivec2 pixelOf(const render::Image& img, glm::vec2 ref) {
        const render::ViewMapping m =
            render::ViewMapping::make(img.width, img.height, img.width, img.height);
        const glm::vec2 d = m.referenceToDrawable(ref);
        return {static_cast<int>(d.x), img.height - 1 - static_cast<int>(d.y)};
    }

    // The mouse's left button going down or up, or the mouse moved with it held, at a point
    // of the layout: in the window's own coordinates, as SDL reports it.
    SDL_Event mouse(Uint32 type, glm::vec2 ref) {
        const render::ViewMapping m = game->mapping();
        const glm::vec2 d = m.referenceToDrawable(ref);
        SDL_Event ev{};
        ev.type = type;
        const auto x = static_cast<Sint32>(d.x * m.windowWidth / m.drawableWidth);
        const auto y =
            static_cast<Sint32>((m.drawableHeight - d.y) * m.windowHeight / m.drawableHeight);
        if (type == SDL_MOUSEMOTION) {
            ev.motion.x = x;
            ev.motion.y = y;
            ev.motion.state = SDL_BUTTON_LMASK;
        } else {
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.x = x;
            ev.button.y = y;
        }
        return ev;
    }

    CapturedLog log;
    std::string error;
    std::string captures;
    std::unique_ptr<desktop::DesktopGame> game;

private:
    void skipWithoutDisplay() { GTEST_SKIP() << "no display to draw on: " << error; }
};

} // namespace bullride::testing
