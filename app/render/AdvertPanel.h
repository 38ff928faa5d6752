#pragma once

#include "engine/Engine.h"
#include "render/InputMapper.h"

#include <glm/glm.hpp>

namespace bullride {
class GameObject;
class Log;
class SimulatedAdvertService;
class UIImage;
class UIText;
} // namespace bullride

namespace bullride::render {

// The simulated service's video as the player sees it: a full-screen panel of its own over the
// game, marked "Advert", with the seconds left, a moving picture, a progress bar and a close
// button. Closing early is the player's skip (fallback) or close before the reward (primary).
// It is a small UI tree in an engine of its own that never runs a frame, drawn by the window's
// UI renderer and hit by its own input, so the game under it gets no touch.
class AdvertPanel {
public:
    AdvertPanel(SimulatedAdvertService& ads, Log& log);

    // Follows the service: shown while its video covers the screen, with the time left.
    void update();
    bool shown() const { return shown_; }
    const Engine& ui() const { return ui_; }

    void pointerDown(long pointer, glm::vec2 reference) { input_.pointerDown(pointer, reference); }
    void pointerUp(long pointer, glm::vec2 reference) { input_.pointerUp(pointer, reference); }
    // The phone's back button, or Escape: the same as the close button.
    void back();

private:
    SimulatedAdvertService& ads_;
    Engine ui_;
    InputMapper input_;
    GameObject* root_ = nullptr;
    UIText* countdown_ = nullptr;
    UIText* source_ = nullptr;
    UIImage* picture_ = nullptr;
    UIImage* progress_ = nullptr;
    bool shown_ = false;
};

} // namespace bullride::render
