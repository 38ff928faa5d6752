#pragma once

#include "desktop/GlResources.h"
#include "desktop/Shaders.h"
#include "desktop/UiLayout.h"

#include <map>
#include <memory>

namespace bullride {
class Engine;
class Log;
} // namespace bullride

namespace bullride::desktop {

// Draws the 3D part of the active scene: meshes lit by the scene's light, blob shadows on the
// ground, the sky as the background.
class SceneRenderer {
public:
    bool init(Log& log);
    // Into the bound framebuffer, inside `viewport`. `destinationAlpha`: the framebuffer keeps
    // alpha, which lets overlapping shadows darken only as much as the darkest of them.
    void draw(const Engine& engine, const Viewport& viewport, bool destinationAlpha);

private:
    const GpuMesh& mesh(int shape, float capsuleHeight);

    ShaderProgram lit_;
    ShaderProgram shadow_;
    ShaderProgram darken_;
    GpuMesh shapes_[6];
    std::map<int, std::unique_ptr<GpuMesh>> capsules_;
    GpuMesh disc_;
    UnitQuad fullScreen_;
};

} // namespace bullride::desktop
