/*
 * Fills an engine with a fixed set of objects through build() and keeps pointers to those the
 * tests need, along with counters that the button callbacks raise. A test sends input, then reads
 * the counters and the active state of the objects. The callbacks capture this, so the TestScene
 * must stay at one address for as long as the built buttons can fire. The pointers are null until
 * build() runs and refer to objects created by the engine.
 */
#pragma once

#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Lighting.h"
#include "engine/MeshShape.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"
#include "widgets/UIRect.h"
#include "widgets/UIText.h"

#include <string>

namespace bullride::testing {

// A small scene of our own for the front end: a lit red box in front of a camera on a green
// ground, and a canvas with a bar, a label and two buttons (one under a full-screen shade
// that starts hidden).
struct TestScene {
    GameObject* box = nullptr;
    GameObject* canvas = nullptr;
    GameObject* bar = nullptr;
    GameObject* holder = nullptr;
    GameObject* pause = nullptr;
    GameObject* shade = nullptr;
    GameObject* resume = nullptr;
    int holderPresses = 0, holderReleases = 0, holderClicks = 0;
    int pauseClicks = 0, resumeClicks = 0;

    // Puts an object on the canvas by its anchor, a fraction of the parent's size, plus an offset
    // in canvas units. The default pivot makes that point the middle of the rectangle.
    static UIRect& rect(GameObject& o, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                        glm::vec2 pivot = {0.5f, 0.5f}) {
        auto* r = o.add<UIRect>();
        r->anchor = anchor;
        r->pivot = pivot;
        r->anchoredPosition = pos;
        r->size = size;
        return *r;
    }

    void build(Engine& e) {
        auto* light = e.create("Light").add<Lighting>();
        light->sky = {0.2f, 0.4f, 0.9f, 1.0f};
        GameObject& cam = e.create("Main Camera");
        cam.transform().localPosition = {0.0f, 1.0f, 6.0f};
        cam.add<Camera>()->fieldOfViewDegrees = 50.0f;
        GameObject& ground = e.create("Ground");
        auto* g = ground.add<MeshShape>();
        g->shape = Shape::Box;
        g->size = {20.0f, 0.1f, 20.0f};
        g->offset = {0.0f, -0.05f, 0.0f};
        g->colour = {0.1f, 0.6f, 0.1f, 1.0f};
        g->castsShadow = false;
        box = &e.create("Box");
        box->transform().localPosition = {0.0f, 1.0f, 0.0f};
        auto* m = box->add<MeshShape>();
        m->shape = Shape::Box;
        m->colour = {0.9f, 0.1f, 0.1f, 1.0f};

        canvas = &e.create("Canvas");
        // Anchor and pivot both sit in the corner, so positions in the tests count from there,
        // with y going up.
        rect(*canvas, {0, 0}, {0, 0}, {540, 960}, {0, 0});
        bar = &e.create("HealthBar", {}, canvas);
        rect(*bar, {0.5f, 1.0f}, {0, -70}, {370, 26});
        auto* img = bar->add<UIImage>();
        img->colour = {0.2f, 0.9f, 0.3f, 1.0f};
        img->filled = true;

        holder = &e.create("HolderButton", {}, canvas);
        // The middle lands at (540 - 115, 0 + 140) = (425, 140), the point the pointer tests
        // press. Change this and they miss.
        rect(*holder, {1.0f, 0.0f}, {-115, 140}, {200, 200});
        holder->add<UIImage>()->colour = {0.2f, 0.45f, 0.85f, 1.0f};
        auto* hb = holder->add<UIButton>();
        hb->onPress.push_back([this] { ++holderPresses; });
        hb->onRelease.push_back([this] { ++holderReleases; });
        hb->onClick.push_back([this] { ++holderClicks; });
        GameObject& label = e.create("HolderLabel", {}, holder);
        rect(label, {0.5f, 0.5f}, {0, 0}, {200, 200});
        label.add<UIText>()->text = "HOLD";

        pause = &e.create("PauseButton", {}, canvas);
        rect(*pause, {1.0f, 1.0f}, {-48, -48}, {70, 70});
        pause->add<UIImage>()->colour = {0.1f, 0.1f, 0.1f, 1.0f};
        // The callback reads shade when clicked, not now, so it may be set before the shade exists
        // further down.
        pause->add<UIButton>()->onClick.push_back([this] {
            ++pauseClicks;
            shade->setActive(true);
            pause->setActive(false);
        });

        // Made after the holder and as large as the canvas, so once active it covers the holder.
        shade = &e.create("PausedScreen", {}, canvas);
        rect(*shade, {0.5f, 0.5f}, {0, 0}, {540, 960});
        shade->add<UIImage>()->colour = {0.0f, 0.0f, 0.0f, 0.55f};
        resume = &e.create("ResumeButton", {}, shade);
        rect(*resume, {0.5f, 0.5f}, {0, -110}, {300, 80});
        resume->add<UIImage>()->colour = {0.2f, 0.7f, 0.35f, 1.0f};
        resume->add<UIButton>()->onClick.push_back([this] {
            ++resumeClicks;
            shade->setActive(false);
            pause->setActive(true);
        });
        // Hidden last, once the resume button hangs below it, so the scene starts with only the
        // pause button to click.
        shade->setActive(false);
    }
};

} // namespace bullride::testing
