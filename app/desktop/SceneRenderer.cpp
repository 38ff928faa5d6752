/*
 * Renders a frame of the scene in ordered passes: clear to the sky, opaque meshes, blob shadows,
 * then see-through meshes. The passes build on the depth, blend and mask state left by earlier
 * ones, so they can't be reordered freely. The shadow pass has two forms: with alpha in the
 * framebuffer the blobs gather there as a mask that is applied in one go, otherwise each blends
 * straight onto the colour. init must succeed before draw, as it builds the programs and uploads
 * the meshes that draw uses.
 */
#include "desktop/SceneRenderer.h"

#include "desktop/Meshes.h"
#include "desktop/SceneDraw.h"
#include "platform/Engine.h"
#include "platform/Lighting.h"
#include "platform/Log.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>

namespace bullride::desktop {

namespace {
// Darkens what is drawn by the framebuffer's alpha (the shadow mask).
const char* const kDarkenVertex = R"(
layout(location = 0) in vec2 aCorner;
void main() { gl_Position = vec4(aCorner * 2.0 - 1.0, 0.0, 1.0); }
)";
// The black output is multiplied by GL_ZERO when blended, so only the framebuffer's alpha decides
// how dark a pixel gets.
const char* const kDarkenFragment = R"(
layout(location = 0) out vec4 fragColour;
void main() { fragColour = vec4(0.0, 0.0, 0.0, 1.0); }
)";

glm::vec3 rgb(const Colour& c) {
    return {c.r, c.g, c.b};
}
} // namespace

bool SceneRenderer::init(Log& log) {
    if (!lit_.build("lit", kLitVertexShader, kLitFragmentShader, log) ||
        !shadow_.build("shadow", kShadowVertexShader, kShadowFragmentShader, log) ||
        !darken_.build("darken", kDarkenVertex, kDarkenFragment, log))
        return false;
    shapes_[static_cast<int>(Shape::Box)].upload(makeBox());
    shapes_[static_cast<int>(Shape::Sphere)].upload(makeSphere());
    shapes_[static_cast<int>(Shape::Cylinder)].upload(makeCylinder());
    shapes_[static_cast<int>(Shape::Capsule)].upload(makeCapsule(1.0f));
    shapes_[static_cast<int>(Shape::Cone)].upload(makeCone());
    shapes_[static_cast<int>(Shape::Plane)].upload(makePlane());
    disc_.upload(makeShadowDisc());
    fullScreen_.upload();
    return true;
}

const GpuMesh& SceneRenderer::mesh(int shape, float capsuleHeight) {
    // Taller capsules get their own mesh, built on first use and kept, with heights rounded to
    // quarters so that a changing height can't create endless meshes. 1.6 gives key 6 and a mesh
    // of height 1.5; 1.1 gives key 4, height 1.
    if (shape == static_cast<int>(Shape::Capsule) && capsuleHeight > 1.01f) {
        const int key = static_cast<int>(std::lround(capsuleHeight * 4.0f));
        auto& slot = capsules_[key];
        if (!slot) {
            slot = std::make_unique<GpuMesh>();
            slot->upload(makeCapsule(static_cast<float>(key) / 4.0f));
        }
        return *slot;
    }
    if (shape < 0 || shape > 5)
        shape = 0;
    return shapes_[shape];
}

void SceneRenderer::draw(const Engine& engine, const Viewport& vp, bool destinationAlpha) {
    const Lighting fallback;
    const Lighting* light = engine.findComponent<Lighting>();
    if (!light)
        light = &fallback;

    // glViewport does not limit glClear, the scissor does. Clearing also obeys the colour and
    // depth masks, so both are opened before it.
    gl::Viewport(vp.x, vp.y, vp.width, vp.height);
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(vp.x, vp.y, vp.width, vp.height);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(light->sky.r, light->sky.g, light->sky.b, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    const float aspect = static_cast<float>(vp.width) / static_cast<float>(std::max(vp.height, 1));
    // Asked for after the clear, so a scene without a camera still shows its sky.
    const std::optional<CameraView> view = cameraView(engine, aspect);
    if (!view)
        return;
    const glm::mat4 viewProjection = view->projection * view->view;
    const std::vector<MeshDraw> draws = collectMeshes(engine);

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::Disable(GL_BLEND);

    gl::UseProgram(lit_.id());
    gl::UniformMatrix4fv(lit_.uniform("uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
    glm::vec3 toLight = -light->lightDirection;
    // A direction of almost no length can't be normalised without dividing by zero, so the light
    // then comes from straight above.
    toLight = glm::length(toLight) > 1e-6f ? glm::normalize(toLight) : glm::vec3(0, 1, 0);
    gl::Uniform3fv(lit_.uniform("uToLight"), 1, glm::value_ptr(toLight));
    const glm::vec3 lightColour = rgb(light->light), ambient = rgb(light->ambient),
                    sky = rgb(light->sky);
    gl::Uniform3fv(lit_.uniform("uLightColour"), 1, glm::value_ptr(lightColour));
    gl::Uniform3fv(lit_.uniform("uAmbient"), 1, glm::value_ptr(ambient));
    gl::Uniform3fv(lit_.uniform("uSky"), 1, glm::value_ptr(sky));
    gl::Uniform3fv(lit_.uniform("uEye"), 1, glm::value_ptr(view->eye));
    // Haze starts past the arena and is full far beyond it.
    const float haze[4] = {18.0f, 60.0f, 0.0f, 0.0f};
    // At a distance of 39 the shader gets (39 - 18) / (60 - 18) = 0.5, which its factor of 0.55
    // turns into 27.5% sky.
    gl::Uniform4fv(lit_.uniform("uHaze"), 1, haze);
    const GLint modelLoc = lit_.uniform("uModel");
    const GLint normalLoc = lit_.uniform("uNormalMatrix");
    const GLint colourLoc = lit_.uniform("uColour");

    auto drawMesh = [&](const MeshDraw& d) {
        const glm::mat3 linear(d.model);
        const float det = glm::determinant(linear);
        // A mesh flattened to nothing on one axis has a zero determinant and no inverse for the
        // normals, so it is skipped.
        if (!std::isfinite(det) || std::abs(det) < 1e-12f)
            return;
        // The inverse transpose keeps normals at right angles to their surface under uneven
        // scaling: a scale of 2 on x becomes 0.5 for the normal's x.
        const glm::mat3 normal = glm::transpose(glm::inverse(linear));
        // A mirrored transform turns the triangles around.
        gl::FrontFace(det < 0.0f ? GL_CW : GL_CCW);
        gl::UniformMatrix4fv(modelLoc, 1, GL_FALSE, glm::value_ptr(d.model));
        gl::UniformMatrix3fv(normalLoc, 1, GL_FALSE, glm::value_ptr(normal));
        const float colour[4] = {d.colour.r, d.colour.g, d.colour.b, d.colour.a};
        gl::Uniform4fv(colourLoc, 1, colour);
        mesh(static_cast<int>(d.shape), d.capsuleHeight).draw();
    };

    for (const MeshDraw& d : draws)
        if (d.colour.a >= 0.999f)
            drawMesh(d);
    gl::FrontFace(GL_CCW);

    // Shadow blobs on the ground, over the opaque scene, under anything see-through.
    gl::Enable(GL_BLEND);
    // Blobs are still tested against depth, so nearer things hide them, but they leave no depth of
    // their own. The polygon offset, with the small lift in the matrix below, keeps them from
    // flickering against the ground.
    gl::DepthMask(GL_FALSE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    gl::PolygonOffset(-1.0f, -4.0f);
    gl::UseProgram(shadow_.id());
    const GLint mvpLoc = shadow_.uniform("uModelViewProjection");
    const GLint strengthLoc = shadow_.uniform("uStrength");
    if (destinationAlpha) {
        // The darkest blob over a pixel wins: the mask collects in alpha with MAX.
        gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        // Only alpha is writable here, so this empties the mask and leaves the drawn colours
        // alone.
        gl::ClearColor(0, 0, 0, 0);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        // Blobs of 0.3 and 0.5 over one pixel leave 0.5. GL_MAX ignores the blend factors.
        gl::BlendEquation(GL_MAX);
        gl::BlendFunc(GL_ONE, GL_ONE);
    } else {
        gl::BlendEquation(GL_FUNC_ADD);
        gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    for (const MeshDraw& d : draws) {
        if (!d.castsShadow || d.colour.a < 0.5f)
            continue;
        const std::optional<ShadowBlob> blob = shadowFor(d.model);
        if (!blob)
            continue;
        glm::mat4 m = glm::translate(glm::mat4(1.0f), blob->centre + glm::vec3(0, 0.012f, 0));
        m = glm::scale(m, {blob->radius.x * 2.0f, 1.0f, blob->radius.y * 2.0f});
        const glm::mat4 mvp = viewProjection * m;
        gl::UniformMatrix4fv(mvpLoc, 1, GL_FALSE, glm::value_ptr(mvp));
        // Without the mask, overlapping blobs multiply, so each is weakened: two of strength 0.5
        // become 0.3 each and leave 0.7 * 0.7 = 0.49 of the colour where both are full.
        gl::Uniform1f(strengthLoc, destinationAlpha ? blob->strength : blob->strength * 0.6f);
        disc_.draw();
    }
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    if (destinationAlpha) {
        // colour *= 1 - mask, then the alpha back to opaque.
        gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        gl::BlendEquation(GL_FUNC_ADD);
        gl::BlendFunc(GL_ZERO, GL_ONE_MINUS_DST_ALPHA);
        // The quad has to reach every pixel of the viewport, whatever depth the scene left there.
        gl::Disable(GL_DEPTH_TEST);
        gl::UseProgram(darken_.id());
        fullScreen_.bind();
        fullScreen_.draw();
        gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl::Enable(GL_DEPTH_TEST);
    }

    // See-through meshes last, over everything, without hiding each other.
    gl::BlendEquation(GL_FUNC_ADD);
    // The alpha factors keep the framebuffer's alpha as it is, so see-through meshes don't make
    // the picture itself see-through.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Uniforms belong to their program, so the camera and light values set for the opaque pass
    // still hold.
    gl::UseProgram(lit_.id());
    for (const MeshDraw& d : draws)
        if (d.colour.a < 0.999f && d.colour.a > 0.0f)
            drawMesh(d);
    gl::FrontFace(GL_CCW);
    // Depth writes go back on, or a later depth clear would do nothing.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_DEPTH_TEST);
    gl::BindVertexArray(0);
}

} // namespace bullride::desktop
