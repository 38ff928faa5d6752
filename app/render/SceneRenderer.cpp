#include "render/SceneRenderer.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Lamp.h"
#include "engine/Lighting.h"
#include "engine/ModelView.h"
#include "render/ByteHash.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bullride::render {

namespace {
glm::vec3 rgb(const Colour& c) {
    return {c.r, c.g, c.b};
}

bool drawable(const glm::mat4& model) {
    const float det = glm::determinant(glm::mat3(model));
    return std::isfinite(det) && std::abs(det) > 1e-12f;
}

glm::mat4 blobMatrix(const ShadowBlob& b) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), b.centre + glm::vec3(0, 0.012f, 0));
    m = glm::rotate(m, glm::radians(b.yawDegrees), {0.0f, 1.0f, 0.0f});
    return glm::scale(m, {b.radius.x * 2.0f, 1.0f, b.radius.y * 2.0f});
}

// What the camera sees: six planes, each facing in (a point inside is in front of all six).
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection) {
        const glm::mat4 t = glm::transpose(viewProjection); // its rows as columns
        const glm::vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                     t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (int i = 0; i < 6; ++i) {
            const float length = glm::length(glm::vec3(planes[i]));
            planes_[i] = length > 0.0f ? planes[i] / length : glm::vec4(0, 0, 0, 1);
        }
    }
    // False only when the whole shape is out of sight: its bounding sphere is behind a plane.
    bool mayShow(const MeshDraw& d) const {
        // The unit shapes fit in a box of side 1 (a capsule is that many diameters tall), so
        // the model's axes bound how far any corner lies from the centre.
        const float extent = 0.5f * std::max(1.0f, d.capsuleHeight + 0.25f);
        const float radius =
            extent * (glm::length(glm::vec3(d.model[0])) + glm::length(glm::vec3(d.model[1])) +
                      glm::length(glm::vec3(d.model[2])));
        return mayShow(glm::vec3(d.model[3]), radius);
    }
    bool mayShow(const glm::vec3& centre, float radius) const {
        for (const glm::vec4& p : planes_)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius)
                return false;
        return true;
    }

private:
    glm::vec4 planes_[6];
};

std::vector<LampLight> lampLights(const std::vector<const Lamp*>& lamps,
                                  const std::vector<glm::vec3>& positions) {
    std::vector<LampLight> lights;
    for (std::size_t i = 0; i < lamps.size() && i < positions.size(); ++i)
        lights.push_back({positions[i], lamps[i]->reach, lamps[i]->colour});
    return lights;
}

// A shake moves the whole picture on the screen by whole pixels.
glm::vec2 shakeInPixels(glm::vec2 shakePixels) {
    return glm::clamp(glm::round(shakePixels), -SceneExtras::kMostShakePixels,
                      SceneExtras::kMostShakePixels);
}

glm::mat4 shaken(const glm::mat4& unshaken, glm::vec2 shakePixels, const Viewport& vp) {
    const glm::vec2 shake = shakeInPixels(shakePixels);
    return glm::translate(glm::mat4(1.0f), {2.0f * shake.x / static_cast<float>(vp.width),
                                            2.0f * shake.y / static_cast<float>(vp.height), 0.0f}) *
           unshaken;
}

// How finely each level of detail cuts the round shapes.
struct Tessellation {
    int sphereSlices, sphereStacks, cylinderSlices, capsuleSlices, capStacks, coneSlices;
};
constexpr Tessellation kTessellations[] = {
    {9, 6, 10, 9, 2, 9}, {7, 5, 8, 7, 2, 7}, {5, 4, 6, 5, 1, 6}};

// Solid meshes: depth tested and written, back faces culled, no blending.
void useSolidMeshState() {
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_TRUE);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CCW);
    gl::Disable(GL_BLEND);
}

// Floor marks: blended over the floor just in front of it, writing no depth.
void useFloorMarkState(const ShaderProgram& marks, const glm::mat4& viewProjection) {
    gl::Enable(GL_BLEND);
    gl::BlendEquation(GL_FUNC_ADD);
    gl::DepthMask(GL_FALSE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    gl::PolygonOffset(-1.0f, -4.0f);
    gl::UseProgram(marks.id());
    gl::UniformMatrix4fv(marks.uniform("uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
}
} // namespace

bool SceneRenderer::init(Log& log) {
    if (!lit_.build("lit", kLitVertexShader, kLitFragmentShader, log) ||
        !floor_.build("floor", kLitVertexShader, kFloorFragmentShader, log) ||
        !marks_.build("marks", kShadowVertexShader, kShadowFragmentShader, log) ||
        !line_.build("line", kLitVertexShader, kLineFragmentShader, log))
        return false;
    for (int level = 0; level < kDetails; ++level) {
        const Tessellation& t = kTessellations[level];
        MeshData* kind = shapes_[level];
        kind[static_cast<int>(Shape::Box)] = makeBox();
        kind[static_cast<int>(Shape::Sphere)] = makeSphere(t.sphereSlices, t.sphereStacks);
        kind[static_cast<int>(Shape::Cylinder)] = makeCylinder(t.cylinderSlices);
        kind[static_cast<int>(Shape::Capsule)] = makeCapsule(1.0f, t.capsuleSlices, t.capStacks);
        kind[static_cast<int>(Shape::Cone)] = makeCone(t.coneSlices);
        kind[static_cast<int>(Shape::Plane)] = makePlane();
    }
    return true;
}

const MeshData& SceneRenderer::shape(Shape s, float capsuleHeight, Detail detail) {
    if (s == Shape::Capsule && capsuleHeight > 1.01f) {
        const int key = static_cast<int>(std::lround(capsuleHeight * 4.0f));
        auto& kept = capsules_[detail];
        auto it = kept.find(key);
        if (it == kept.end()) {
            const Tessellation& t = kTessellations[detail];
            it = kept.emplace(key, makeCapsule(static_cast<float>(key) / 4.0f, t.capsuleSlices,
                                               t.capStacks))
                     .first;
        }
        return it->second;
    }
    const int i = static_cast<int>(s);
    return shapes_[detail][i < 0 || i > 5 ? 0 : i];
}

SceneRenderer::Detail SceneRenderer::detailFor(const MeshDraw& d) const {
    const glm::mat3 linear(d.model);
    const float x = glm::length(linear[0]), y = glm::length(linear[1]), z = glm::length(linear[2]);
    const float distance = glm::length(glm::vec3(d.model[3]) - eye_);
    // Small and far off (the crowd, the spinners): a few facets do.
    if (std::max({x, y, z}) < 1.2f && distance > 12.0f)
        return Coarse;
    // How wide the round part shows: a sphere whole, the rest across their axis.
    const float round = d.shape == Shape::Sphere ? std::max({x, y, z}) : std::max(x, z);
    const float pixels = round * focalPixels_ / (perspective_ ? std::max(distance, 0.1f) : 1.0f);
    if (pixels < 14.0f)
        return Coarse;
    return pixels < 48.0f ? Medium : Fine;
}

void SceneRenderer::append(Batch& batch, const MeshDraw& d, bool dropBackFaces) {
    const glm::mat3 linear(d.model);
    const MeshData& m = shape(d.shape, d.capsuleHeight, detailFor(d));
    const glm::mat3 normal = glm::transpose(glm::inverse(linear));
    // A mirrored shape keeps its outside out: its triangles are turned around.
    const bool mirrored = glm::determinant(linear) < 0.0f;
    auto vertex = [&](const glm::vec3& p, std::size_t i) {
        const glm::vec3 n = normal * m.normals[i];
        batch.vertices.push_back(
            {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {d.colour.r, d.colour.g, d.colour.b, d.colour.a}});
    };
    if (!dropBackFaces) {
        const auto base = static_cast<std::uint32_t>(batch.vertices.size());
        for (std::size_t i = 0; i < m.positions.size(); ++i)
            vertex(glm::vec3(d.model * glm::vec4(m.positions[i], 1.0f)), i);
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            batch.indices.push_back(base + m.indices[i]);
            batch.indices.push_back(base + m.indices[mirrored ? i + 2 : i + 1]);
            batch.indices.push_back(base + m.indices[mirrored ? i + 1 : i + 2]);
        }
        return;
    }
    // A triangle facing away from the eye would be culled by the GPU anyway, but a software
    // rasteriser still pays for taking it in, and for each corner it is given: only the
    // triangles facing the eye go in, with only their corners.
    placed_.clear();
    for (const glm::vec3& p : m.positions)
        placed_.push_back(glm::vec3(d.model * glm::vec4(p, 1.0f)));
    remap_.assign(m.positions.size(), UINT32_MAX);
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const std::uint32_t corners[3] = {m.indices[i], m.indices[mirrored ? i + 2 : i + 1],
                                          m.indices[mirrored ? i + 1 : i + 2]};
        const glm::vec3 &a = placed_[corners[0]], &b = placed_[corners[1]],
                        &c = placed_[corners[2]];
        if (!(glm::dot(glm::cross(b - a, c - a), eye_ - a) > 0.0f))
            continue;
        for (std::uint32_t k : corners) {
            if (remap_[k] == UINT32_MAX) {
                remap_[k] = static_cast<std::uint32_t>(batch.vertices.size());
                vertex(placed_[k], k);
            }
            batch.indices.push_back(remap_[k]);
        }
    }
}

void SceneRenderer::appendMark(Batch& batch, const glm::mat4& model, const Colour& c) {
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    for (const glm::vec2 at : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f),
                               glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, 0.5f)}) {
        const glm::vec3 p = glm::vec3(model * glm::vec4(at.x, 0.0f, -at.y, 1.0f));
        batch.vertices.push_back({{p.x, p.y, p.z}, {at.x, at.y, 0.0f}, {c.r, c.g, c.b, c.a}});
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        batch.indices.push_back(base + i);
}

void SceneRenderer::useLight(const ShaderProgram& program, const glm::mat4& viewProjection,
                             const Light& light, glm::vec3 eye, const std::vector<LampLight>& lamps,
                             bool haze) {
    gl::UseProgram(program.id());
    gl::UniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
    glm::vec3 toLight = -light.direction;
    toLight = glm::length(toLight) > 1e-6f ? glm::normalize(toLight) : glm::vec3(0, 1, 0);
    const glm::vec3 lightColour = rgb(light.light), ambient = rgb(light.ambient),
                    sky = rgb(light.sky);
    gl::Uniform3fv(program.uniform("uToLight"), 1, glm::value_ptr(toLight));
    gl::Uniform3fv(program.uniform("uLightColour"), 1, glm::value_ptr(lightColour));
    gl::Uniform3fv(program.uniform("uAmbient"), 1, glm::value_ptr(ambient));
    gl::Uniform3fv(program.uniform("uSky"), 1, glm::value_ptr(sky));
    gl::Uniform3fv(program.uniform("uEye"), 1, glm::value_ptr(eye));
    const float hazeRange[4] = {18.0f, 60.0f, haze ? 0.55f : 0.0f, 0.0f};
    gl::Uniform4fv(program.uniform("uHaze"), 1, hazeRange);
    float lampPos[16] = {}, lampColour[12] = {};
    const int lampCount = static_cast<int>(std::min<std::size_t>(lamps.size(), 4));
    for (int i = 0; i < lampCount; ++i) {
        const LampLight& l = lamps[static_cast<std::size_t>(i)];
        const glm::vec3 p = l.position;
        const float at[4] = {p.x, p.y, p.z, std::max(l.reach, 0.01f)};
        std::memcpy(lampPos + i * 4, at, sizeof at);
        const float c[3] = {l.colour.r, l.colour.g, l.colour.b};
        std::memcpy(lampColour + i * 3, c, sizeof c);
    }
    gl::Uniform1i(program.uniform("uPointCount"), lampCount);
    gl::Uniform4fv(program.uniform("uPointPosition"), 4, lampPos);
    gl::Uniform3fv(program.uniform("uPointColour"), 4, lampColour);
}

void SceneRenderer::drawStage(const GameObject& stage, const Viewport& area,
                              const Viewport& scissor, GLuint framebuffer, bool hiddenToo,
                              float turn) {
    const ModelView* view = stage.get<ModelView>();
    if (!view || area.width <= 0 || area.height <= 0 || scissor.width <= 0 || scissor.height <= 0)
        return;
    std::vector<MeshDraw> meshes = collectStage(stage, hiddenToo, turn);
    // An empty stage (its model hidden on a locked page) shows what is behind it.
    if (meshes.empty())
        return;
    // A whole scene where nothing moves (an arena's preview) is drawn once into a picture of
    // its own and copied into the frame after, wherever its page has slid to.
    const bool still =
        view->background.a > 0.0f &&
        std::all_of(meshes.begin(), meshes.end(), [](const MeshDraw& d) { return d.stationary; });
    if (!still) {
        renderStage(stage, *view, meshes, area, scissor);
        return;
    }
    ByteHash h;
    h.add(view, sizeof(ModelView));
    h.add(&area.width, sizeof(int));
    h.add(&area.height, sizeof(int));
    for (const MeshDraw& d : meshes) {
        h.add(glm::value_ptr(d.model), sizeof(glm::mat4));
        h.add(&d.colour, sizeof(Colour));
    }
    StageImage& image = stageImages_[&stage];
    image.usedAt = frames_;
    if (!image.picture || image.key != h.value) {
        if (!image.picture)
            image.picture = std::make_unique<OffscreenTarget>();
        if (!image.picture->ensure(area.width, area.height)) {
            renderStage(stage, *view, meshes, area, scissor);
            return;
        }
        image.picture->bind();
        const Viewport whole{0, 0, area.width, area.height};
        renderStage(stage, *view, meshes, whole, whole);
        gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        image.key = h.value;
    }
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(scissor.x, scissor.y, scissor.width, scissor.height);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, image.picture->framebuffer());
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    gl::BlitFramebuffer(0, 0, area.width, area.height, area.x, area.y, area.x + area.width,
                        area.y + area.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void SceneRenderer::renderStage(const GameObject& stage, const ModelView& modelView,
                                std::vector<MeshDraw>& meshes, const Viewport& area,
                                const Viewport& scissor) {
    const ModelView* view = &modelView;
    const float aspect = static_cast<float>(area.width) / static_cast<float>(area.height);
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    if (glm::length(glm::cross(view->target - view->eye, up)) < 1e-5f)
        up = {0.0f, 0.0f, -1.0f};
    const glm::mat4 projection = glm::perspective(
        glm::radians(std::clamp(view->fieldOfViewDegrees, 1.0f, 179.0f)), aspect, 0.1f, 200.0f);
    const glm::mat4 viewProjection = projection * glm::lookAt(view->eye, view->target, up);
    eye_ = view->eye;
    focalPixels_ = projection[1][1] * static_cast<float>(area.height) * 0.5f;
    perspective_ = true;

    // The lamps on the stage (a stadium's floodlights) light it; none of the scene's do.
    std::vector<LampLight> lamps;
    const glm::mat4 toStage = glm::inverse(drawMatrix(stage));
    std::vector<const GameObject*> open(stage.children().begin(), stage.children().end());
    while (!open.empty()) {
        const GameObject* o = open.back();
        open.pop_back();
        if (!o->activeSelf())
            continue;
        if (const Lamp* lamp = o->get<Lamp>(); lamp && lamp->enabled())
            lamps.push_back({glm::vec3(toStage * drawMatrix(*o)[3]), lamp->reach, lamp->colour});
        open.insert(open.end(), o->children().begin(), o->children().end());
    }
    std::sort(meshes.begin(), meshes.end(), [&](const MeshDraw& a, const MeshDraw& b) {
        return glm::length(glm::vec3(a.model[3]) - view->eye) <
               glm::length(glm::vec3(b.model[3]) - view->eye);
    });
    // What stands still on the stage (an arena's ring and stands) is placed once and kept, as
    // the scene's own still part is; the rest (a turning model, the crowd) every frame.
    StageStill& still = stageStill_[&stage];
    still.usedAt = frames_;
    ByteHash h;
    h.add(glm::value_ptr(view->lightDirection), sizeof(glm::vec3));
    h.add(glm::value_ptr(view->eye), sizeof(glm::vec3)); // what faces it is kept
    for (const MeshDraw& d : meshes)
        if (d.stationary) {
            h.add(glm::value_ptr(d.model), sizeof(glm::mat4));
            h.add(&d.colour, sizeof(Colour));
            h.add(&d.castsShadow, sizeof(bool));
        }
    const bool rebuild = !still.meshes || h.value != still.key;
    if (rebuild) {
        if (!still.meshes) {
            still.meshes = std::make_unique<Batch>();
            still.marks = std::make_unique<Batch>();
        }
        still.meshes->clear();
        still.marks->clear();
    }
    stage_.clear();
    stageMarks_.clear();
    for (const MeshDraw& d : meshes) {
        if (!drawable(d.model) || d.colour.a <= 0.0f || (d.stationary && !rebuild))
            continue;
        Batch& into = d.stationary ? *still.meshes : stage_;
        Batch& marks = d.stationary ? *still.marks : stageMarks_;
        append(into, d, true);
        if (!d.castsShadow)
            continue;
        if (auto blob = shadowFor(d.model, view->lightDirection))
            appendMark(marks, blobMatrix(*blob), {0, 0, 0, blob->strength});
    }
    if (rebuild) {
        still.meshes->upload();
        still.marks->upload();
        still.key = h.value;
    }
    stage_.upload();
    stageMarks_.upload();

    gl::Viewport(area.x, area.y, area.width, area.height);
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(scissor.x, scissor.y, scissor.width, scissor.height);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    if (view->background.a > 0.0f) {
        gl::ClearColor(view->background.r, view->background.g, view->background.b, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        gl::Clear(GL_DEPTH_BUFFER_BIT);
    }
    useSolidMeshState();
    // A view with a sky of its own is a whole scene and hazes like one; a model on a card
    // stays sharp.
    useLight(lit_, viewProjection,
             {view->background.a > 0.0f ? view->background : Colour{1, 1, 1, 1}, view->ambient,
              view->light, view->lightDirection},
             view->eye, lamps, view->background.a > 0.0f);
    for (const Batch* b : {still.meshes.get(), &stage_})
        if (b->uploadedIndices() > 0) {
            b->draw(0, b->uploadedIndices());
            ++drawCalls_;
        }
    if (stageMarks_.uploadedIndices() + still.marks->uploadedIndices() > 0) {
        useFloorMarkState(marks_, viewProjection);
        gl::BlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        for (const Batch* b : {still.marks.get(), &stageMarks_})
            if (b->uploadedIndices() > 0) {
                b->draw(0, b->uploadedIndices());
                ++drawCalls_;
            }
        gl::Disable(GL_POLYGON_OFFSET_FILL);
        gl::DepthMask(GL_TRUE);
        gl::Disable(GL_BLEND);
    }
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_DEPTH_TEST);
    gl::BindVertexArray(0);
}

void SceneRenderer::draw(const Engine& engine, const Viewport& vp, const SceneExtras& extras) {
    prepare(engine, vp, extras);
    submit();
}

void SceneRenderer::prepare(const Engine& engine, const Viewport& vp, const SceneExtras& extras) {
    prepared_.ready = false;
    forgetUnusedStages();
    const Lighting fallback;
    const Lighting* light = engine.findComponent<Lighting>();
    if (!light)
        light = &fallback;
    const float aspect = static_cast<float>(vp.width) / static_cast<float>(std::max(vp.height, 1));
    const std::optional<CameraView> view = cameraView(engine, aspect);
    if (!view)
        return;
    const glm::mat4 unshaken = view->projection * view->view;
    const glm::mat4 viewProjection = shaken(unshaken, extras.shakePixels, vp);

    eye_ = view->eye;
    perspective_ = view->projection[2][3] != 0.0f;
    focalPixels_ = view->projection[1][1] * static_cast<float>(vp.height) * 0.5f;
    std::vector<MeshDraw> live;
    if (!extras.replay)
        live = collectMeshes(engine, extras.poses);
    FrameMeshes meshes = meshesByKind(extras.replay ? *extras.replay : live, extras.extra);
    const FrameLamps lamps = frameLamps(engine);
    outline_.find(engine);
    pictureHeight_ = vp.height;

    // The still part is placed again only when something in it changed, or the camera moved
    // or turned (only what faces the eye and what it may see is kept).
    const std::uint64_t key =
        stillKey(light->lightDirection, unshaken, vp, perspective_, meshes.still, lamps);
    if (key != stillKey_ ||
        (!prepared_.stillPlaced && still_.uploadedIndices() + stillMarks_.uploadedIndices() == 0)) {
        placeStill(meshes.still, lamps, unshaken, vp, light->lightDirection);
        prepared_.stillPlaced = true;
        stillKey_ = key;
        ++stillRebuilds_;
    }
    placeMoving(meshes, lamps, viewProjection, light->lightDirection);
    prepared_.nothing = meshes.still.empty() && meshes.moving.empty() && meshes.clear.empty();

    prepared_.viewport = vp;
    prepared_.viewProjection = viewProjection;
    prepared_.unshaken = unshaken;
    prepared_.shake = glm::ivec2(shakeInPixels(extras.shakePixels));
    prepared_.light = {light->sky, light->ambient, light->light, light->lightDirection};
    prepared_.eye = view->eye;
    prepared_.lamps = lampLights(lamps.lamps, lamps.positions);
    prepared_.poolIndices = poolIndices(lamps);
    prepared_.lampMarks = std::any_of(lamps.lamps.begin(), lamps.lamps.end(), [](const Lamp* l) {
        return l->poolRadius > 0.0f || l->castsShadows;
    });
    prepared_.ready = true;
}

void SceneRenderer::forgetUnusedStages() {
    // Stages not drawn for a while (a page long out of view, a scene gone) let go of what
    // they kept.
    ++frames_;
    std::erase_if(stageStill_, [this](const auto& kept) {
        return kept.second.usedAt < frames_ - kStageKeptFrames;
    });
    std::erase_if(stageImages_, [this](const auto& kept) {
        return kept.second.usedAt < frames_ - kStageKeptFrames;
    });
}

SceneRenderer::FrameMeshes SceneRenderer::meshesByKind(const std::vector<MeshDraw>& scene,
                                                       const std::vector<MeshDraw>& extra) {
    FrameMeshes m;
    m.still.reserve(scene.size());
    m.moving.reserve(scene.size() + extra.size());
    for (const std::vector<MeshDraw>* list : {&scene, &extra})
        for (const MeshDraw& d : *list) {
            if (!drawable(d.model) || d.colour.a <= 0.0f)
                continue;
            if (d.colour.a < 0.999f)
                m.clear.push_back(&d);
            else
                (d.stationary ? m.still : m.moving).push_back(&d);
        }
    return m;
}

SceneRenderer::FrameLamps SceneRenderer::frameLamps(const Engine& engine) {
    FrameLamps l;
    for (const GameObject* o : engine.objects()) {
        if (!o->activeInHierarchy())
            continue;
        const Lamp* lamp = o->get<Lamp>();
        if (lamp && lamp->enabled() && !onStage(*o)) {
            l.lamps.push_back(lamp);
            l.positions.push_back(o->transform().worldPosition());
        }
    }
    return l;
}

std::size_t SceneRenderer::poolIndices(const FrameLamps& lamps) {
    std::size_t indices = 0;
    for (const Lamp* lamp : lamps.lamps)
        if (lamp->poolRadius > 0.0f)
            indices += kMarkIndices;
    return indices;
}

std::uint64_t SceneRenderer::stillKey(glm::vec3 lightDirection, const glm::mat4& unshaken,
                                      const Viewport& vp, bool perspective,
                                      const std::vector<const MeshDraw*>& still,
                                      const FrameLamps& lamps) const {
    ByteHash h;
    h.add(glm::value_ptr(lightDirection), sizeof(glm::vec3));
    h.add(glm::value_ptr(eye_), sizeof(glm::vec3));
    h.add(glm::value_ptr(unshaken), sizeof(glm::mat4));
    h.add(&vp.width, sizeof vp.width);
    h.add(&vp.height, sizeof vp.height);
    h.add(&perspective, sizeof perspective);
    for (const MeshDraw* d : still) {
        h.add(glm::value_ptr(d->model), sizeof(glm::mat4));
        h.add(&d->colour, sizeof(Colour));
        h.add(&d->castsShadow, sizeof(bool));
    }
    for (std::size_t i = 0; i < lamps.lamps.size(); ++i) {
        h.add(glm::value_ptr(lamps.positions[i]), sizeof(glm::vec3));
        h.add(&lamps.lamps[i]->colour, sizeof(Colour));
        h.add(glm::value_ptr(lamps.lamps[i]->aim), sizeof(glm::vec3));
        h.add(&lamps.lamps[i]->poolRadius, sizeof(float));
        h.add(&lamps.lamps[i]->castsShadows, sizeof(bool));
    }
    return h.value;
}

void SceneRenderer::appendShadows(const std::vector<const MeshDraw*>& draws, Batch& marks,
                                  const glm::mat4& seenFrom, glm::vec3 lightDirection,
                                  const FrameLamps& lamps) {
    const Frustum seen(seenFrom);
    auto mark = [&](const ShadowBlob& blob, float strength) {
        if (seen.mayShow(blob.centre, std::max(blob.radius.x, blob.radius.y)))
            appendMark(marks, blobMatrix(blob), {0, 0, 0, strength});
    };
    for (const MeshDraw* d : draws) {
        if (!d->castsShadow)
            continue;
        if (auto blob = shadowFor(d->model, lightDirection))
            mark(*blob, blob->strength);
        for (std::size_t i = 0; i < lamps.lamps.size(); ++i) {
            if (!lamps.lamps[i]->castsShadows)
                continue;
            if (auto blob = shadowFor(d->model, glm::vec3(d->model[3]) - lamps.positions[i]))
                mark(*blob, blob->strength * 0.45f);
        }
    }
}

void SceneRenderer::placeStill(const std::vector<const MeshDraw*>& still, const FrameLamps& lamps,
                               const glm::mat4& unshaken, const Viewport& vp,
                               glm::vec3 lightDirection) {
    still_.clear();
    stillMarks_.clear();
    // Nearest first, the floor itself last: the depth test then spares every pixel of
    // what is hidden behind, the floor's above all.
    auto top = [](const MeshDraw* d) {
        float up = 0.0f;
        for (int c = 0; c < 3; ++c)
            up += 0.5f * std::abs(d->model[c][1]);
        return d->model[3][1] + up;
    };
    std::vector<const MeshDraw*> byTop = still;
    std::stable_sort(byTop.begin(), byTop.end(), [&](const MeshDraw* a, const MeshDraw* b) {
        const bool floorA = top(a) < 0.05f, floorB = top(b) < 0.05f;
        if (floorA != floorB)
            return floorB;
        if (floorA)
            return top(a) > top(b);
        return glm::length(glm::vec3(a->model[3]) - eye_) <
               glm::length(glm::vec3(b->model[3]) - eye_);
    });
    // What lies wholly outside the picture, even one shaken by the most a landing shakes
    // it, is left out.
    const glm::mat4 seenFrom =
        glm::scale(glm::mat4(1.0f),
                   {vp.width / (vp.width + 2.0f * SceneExtras::kMostShakePixels),
                    vp.height / (vp.height + 2.0f * SceneExtras::kMostShakePixels), 1.0f}) *
        unshaken;
    const Frustum seen(seenFrom);
    stillFloorFirst_ = SIZE_MAX;
    for (const MeshDraw* d : byTop)
        if (seen.mayShow(*d)) {
            if (stillFloorFirst_ == SIZE_MAX && top(d) < 0.05f)
                stillFloorFirst_ = still_.indices.size();
            append(still_, *d, perspective_);
        }
    stillFloorFirst_ = std::min(stillFloorFirst_, still_.indices.size());
    // Pools of lamp light first: the shadows darken them too.
    for (const Lamp* lamp : lamps.lamps)
        if (lamp->poolRadius > 0.0f) {
            ShadowBlob pool;
            pool.centre = lamp->aim;
            pool.radius = glm::vec2(lamp->poolRadius);
            appendMark(
                stillMarks_, blobMatrix(pool),
                {lamp->colour.r * 0.30f, lamp->colour.g * 0.30f, lamp->colour.b * 0.30f, 1.0f});
        }
    appendShadows(still, stillMarks_, seenFrom, lightDirection, lamps);
}

void SceneRenderer::placeMoving(FrameMeshes& meshes, const FrameLamps& lamps,
                                const glm::mat4& viewProjection, glm::vec3 lightDirection) {
    moving_.clear();
    movingMarks_.clear();
    // Nearest first, so the depth test spares the pixels behind.
    std::vector<const MeshDraw*>& moving = meshes.moving;
    std::sort(moving.begin(), moving.end(), [&](const MeshDraw* a, const MeshDraw* b) {
        return glm::length(glm::vec3(a->model[3]) - eye_) <
               glm::length(glm::vec3(b->model[3]) - eye_);
    });
    // What moves is placed every frame, so what is wholly out of sight is left out (its
    // shadow may still show).
    const Frustum frustum(viewProjection);
    for (const MeshDraw* d : moving)
        if (frustum.mayShow(*d))
            append(moving_, *d, perspective_);
    const BullOutline::View seen{eye_, focalPixels_, perspective_, pictureHeight_};
    prepared_.lineFrom = moving_.indices.size();
    for (const MeshDraw* d : moving)
        if (outline_.outlines(*d) && frustum.mayShow(*d))
            outline_.appendLine(moving_, *d, shape(d->shape, d->capsuleHeight, detailFor(*d)),
                                seen);
    appendShadows(moving, movingMarks_, viewProjection, lightDirection, lamps);
    // See-through meshes, far first.
    clear_.clear();
    std::vector<const MeshDraw*>& clear = meshes.clear;
    std::erase_if(clear, [&](const MeshDraw* d) { return !frustum.mayShow(*d); });
    std::sort(clear.begin(), clear.end(), [&](const MeshDraw* a, const MeshDraw* b) {
        return glm::length(glm::vec3(a->model[3]) - eye_) >
               glm::length(glm::vec3(b->model[3]) - eye_);
    });
    for (const MeshDraw* d : clear)
        append(clear_, *d);
}

void SceneRenderer::submit() {
    drawCalls_ = 0;
    if (!prepared_.ready)
        return;
    prepared_.ready = false;
    if (prepared_.stillPlaced) {
        still_.upload();
        stillMarks_.upload();
        prepared_.stillPlaced = false;
        if (!bakeFloorLight())
            floorLight_.forget();
    }
    moving_.upload();
    movingMarks_.upload();
    clear_.upload();
    const Viewport& vp = prepared_.viewport;
    const glm::mat4& viewProjection = prepared_.viewProjection;
    const std::size_t poolIndices = prepared_.poolIndices;

    gl::Viewport(vp.x, vp.y, vp.width, vp.height);
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(vp.x, vp.y, vp.width, vp.height);
    useSolidMeshState();

    // The still arena (the floor, the stands) holds most of the frame's pixels and is quick to
    // hand over: it goes first and at once, so a software rasteriser fills it on its own
    // threads while what moves, the line, the marks and the UI are still being given to it,
    // rather than starting on the whole frame only at its end. Drawn before the bull, the floor
    // behind it is shaded and then covered, which costs less than waiting.
    // Haze starts past the arena and is strongest far beyond it.
    useLight(lit_, viewProjection, prepared_.light, prepared_.eye, prepared_.lamps, true);
    drawStill();
    gl::Flush();
    // The floor may have had a program of its own; the lit one keeps its uniforms.
    gl::UseProgram(lit_.id());
    drawRange(moving_, 0, prepared_.lineFrom);
    drawLine(viewProjection);

    // Floor marks write no depth: pools of lamp light brighten the floor, soft shadows darken
    // it (colour times one minus the shadow's alpha).
    useFloorMarkState(marks_, viewProjection);
    if (!floorLight_.ready() && poolIndices > 0) {
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        drawRange(stillMarks_, 0, poolIndices);
    }
    gl::BlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    if (!floorLight_.ready())
        drawRange(stillMarks_, poolIndices);
    drawRange(movingMarks_);
    gl::Disable(GL_POLYGON_OFFSET_FILL);

    // See-through meshes last, far first, over everything, without hiding each other.
    if (clear_.uploadedIndices() > 0) {
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        gl::UseProgram(lit_.id());
        drawRange(clear_);
    }
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_DEPTH_TEST);
    gl::BindVertexArray(0);
}

void SceneRenderer::drawLine(const glm::mat4& viewProjection) {
    if (moving_.uploadedIndices() <= prepared_.lineFrom)
        return;
    gl::UseProgram(line_.id());
    gl::UniformMatrix4fv(line_.uniform("uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
    const glm::vec3 inner = rgb(BullOutline::kInner), outer = rgb(BullOutline::kOuter);
    gl::Uniform3fv(line_.uniform("uLineInner"), 1, glm::value_ptr(inner));
    gl::Uniform3fv(line_.uniform("uLineOuter"), 1, glm::value_ptr(outer));
    drawRange(moving_, prepared_.lineFrom);
}

void SceneRenderer::drawRange(const Batch& b, std::size_t first, std::size_t count) {
    count = std::min(count, b.uploadedIndices() - std::min(first, b.uploadedIndices()));
    if (count == 0)
        return;
    b.draw(first, count);
    ++drawCalls_;
}

bool SceneRenderer::bakeFloorLight() {
    // Under lamps the floor carries layer on layer of marks (each pool, and a shadow of each
    // caster from each lamp), which one look-up on every floor pixel beats; in daylight each
    // caster has one shadow, and blending those few is cheaper than the look-up.
    if (!prepared_.lampMarks || stillMarks_.uploadedIndices() == 0 ||
        stillFloorFirst_ >= still_.uploadedIndices())
        return false;
    const Viewport& vp = prepared_.viewport;
    return floorLight_.bake(stillMarks_, prepared_.poolIndices, marks_, prepared_.unshaken,
                            vp.width, vp.height, static_cast<int>(SceneExtras::kMostShakePixels));
}

void SceneRenderer::drawStill() {
    if (!floorLight_.ready()) {
        drawRange(still_);
        return;
    }
    drawRange(still_, 0, stillFloorFirst_);
    useLight(floor_, prepared_.viewProjection, prepared_.light, prepared_.eye, prepared_.lamps,
             true);
    // The frame's pixel, unshaken, on the baked picture: the shake moved the floor by it.
    const Viewport& vp = prepared_.viewport;
    const int margin = floorLight_.margin();
    gl::Uniform2i(floor_.uniform("uFloorLightAt"), margin - vp.x - prepared_.shake.x,
                  margin - vp.y - prepared_.shake.y);
    gl::Uniform1i(floor_.uniform("uFloorLight"), 1);
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, floorLight_.texture());
    gl::ActiveTexture(GL_TEXTURE0);
    drawRange(still_, stillFloorFirst_);
}

} // namespace bullride::render
