#pragma once

#include "render/BullOutline.h"
#include "render/FloorLight.h"
#include "render/GlResources.h"
#include "render/Meshes.h"
#include "render/SceneDraw.h"
#include "render/Shaders.h"
#include "render/UiLayout.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace bullride {
class Engine;
class GameObject;
class Lamp;
class ModelView;
class Log;
} // namespace bullride

namespace bullride::render {

// A lamp as it lights a frame: where it stands, how far it reaches, its colour.
struct LampLight {
    glm::vec3 position{0.0f};
    float reach = 0.0f;
    Colour colour;
};

// What the frame draws over or instead of the scene as it stands, for drawing only.
struct SceneExtras {
    const DrawnPoses* poses = nullptr;
    // Drawn in place of the scene's meshes (a moment replayed slowly); null: the live scene.
    const std::vector<MeshDraw>* replay = nullptr;
    // Drawn with the scene's meshes (dust, confetti).
    std::vector<MeshDraw> extra;
    // The whole picture moved by this many pixels (a shake), at most this far each way.
    glm::vec2 shakePixels{0.0f};
    static constexpr float kMostShakePixels = 32.0f;
};

// Draws the 3D part of the active scene: meshes lit by the scene's light and lamps, soft
// shadows and pools of lamp light on the floor. The shapes are placed in the world on the
// CPU and drawn in a handful of draws a frame (a software rasteriser pays dearly for each draw
// and each copy of a shape); what never moves is placed once and kept on the GPU until it
// changes.
class SceneRenderer {
public:
    bool init(Log& log);
    // Into the bound framebuffer, inside `viewport`, which is already cleared to the sky.
    void draw(const Engine& engine, const Viewport& viewport, const SceneExtras& extras);
    // The same in two steps: `prepare` places the frame's shapes on the CPU and makes no
    // drawing call, so it can run while OpenGL still finishes the frame before; `submit`
    // then draws what was prepared (nothing if nothing was, or it was drawn already). A
    // `draw` in between takes the prepared frame's place.
    void prepare(const Engine& engine, const Viewport& viewport, const SceneExtras& extras);
    void submit();
    // A prepared frame for `viewport` waits to be submitted.
    bool preparedFor(const Viewport& viewport) const {
        return prepared_.ready && prepared_.viewport == viewport;
    }
    // The prepared frame draws nothing (no camera, or nothing in its sight to draw).
    bool preparedNothing() const { return !prepared_.ready || prepared_.nothing; }
    // One model view's stage, seen from its own camera under its own light, into `area` (in
    // drawable pixels) of `framebuffer`, showing only inside `scissor`; the depth there is
    // cleared first. `hiddenToo`: the models put on it but not shown are drawn too; `turn`:
    // its models turned about their upright axis by that many degrees.
    void drawStage(const GameObject& stage, const Viewport& area, const Viewport& scissor,
                   GLuint framebuffer, bool hiddenToo = false, float turn = 0.0f);
    // Draws issued by the last frame.
    int lastDrawCalls() const { return drawCalls_; }
    // Times the still part of the scene was placed again since start.
    int stillRebuilds() const { return stillRebuilds_; }

private:
    void renderStage(const GameObject& stage, const ModelView& view, std::vector<MeshDraw>& meshes,
                     const Viewport& area, const Viewport& scissor);
    struct Light {
        Colour sky, ambient, light;
        glm::vec3 direction{0.0f, -1.0f, 0.0f};
    };
    void useLight(const ShaderProgram& program, const glm::mat4& viewProjection, const Light& light,
                  glm::vec3 eye, const std::vector<LampLight>& lamps, bool haze);
    // How finely a round shape is cut: fewer facets for what is small on the screen.
    enum Detail { Fine, Medium, Coarse, kDetails };
    Detail detailFor(const MeshDraw& d) const;
    const MeshData& shape(Shape shape, float capsuleHeight, Detail detail);
    // `dropBackFaces`: leaves out the triangles facing away from the eye (for what is placed
    // again every frame, seen from a perspective camera).
    void append(Batch& batch, const MeshDraw& d, bool dropBackFaces = false);
    // A soft mark on the floor: a square (two triangles), the disc in it faded per pixel.
    void appendMark(Batch& batch, const glm::mat4& model, const Colour& colour);
    static constexpr std::size_t kMarkIndices = 6;

    // The steps of `prepare`.
    struct FrameMeshes {
        std::vector<const MeshDraw*> still, moving, clear; // clear: see-through
    };
    struct FrameLamps {
        std::vector<const Lamp*> lamps;
        std::vector<glm::vec3> positions;
    };
    void forgetUnusedStages();
    static FrameMeshes meshesByKind(const std::vector<MeshDraw>& scene,
                                    const std::vector<MeshDraw>& extra);
    static FrameLamps frameLamps(const Engine& engine);
    static std::size_t poolIndices(const FrameLamps& lamps);
    std::uint64_t stillKey(glm::vec3 lightDirection, const glm::mat4& unshaken, const Viewport& vp,
                           bool perspective, const std::vector<const MeshDraw*>& still,
                           const FrameLamps& lamps) const;
    // Shadows of `draws` from the scene's light and from each lamp that throws them; those
    // wholly out of what `seenFrom` shows are left out.
    void appendShadows(const std::vector<const MeshDraw*>& draws, Batch& marks,
                       const glm::mat4& seenFrom, glm::vec3 lightDirection,
                       const FrameLamps& lamps);
    void placeStill(const std::vector<const MeshDraw*>& still, const FrameLamps& lamps,
                    const glm::mat4& unshaken, const Viewport& vp, glm::vec3 lightDirection);
    // The moving and the see-through meshes, placed every frame.
    void placeMoving(FrameMeshes& meshes, const FrameLamps& lamps, const glm::mat4& viewProjection,
                     glm::vec3 lightDirection);

    // Scratch of append: a shape's corners placed, and where each went in the batch.
    std::vector<glm::vec3> placed_;
    std::vector<std::uint32_t> remap_;
    ShaderProgram lit_;
    ShaderProgram floor_; // the lit floor with the still marks looked up
    ShaderProgram marks_;
    ShaderProgram line_; // the line round the bull, in its two tones
    MeshData shapes_[kDetails][6];
    std::map<int, MeshData> capsules_[kDetails];
    glm::vec3 eye_{0.0f};
    // Pixels a metre spans at a metre's distance (at any distance, for a flat projection).
    float focalPixels_ = 1000.0f;
    bool perspective_ = true;
    // The still meshes and their shadows (kept), the moving ones and theirs (every frame),
    // the see-through ones.
    Batch still_, stillMarks_, moving_, movingMarks_, clear_;
    // Where the floor begins in the still batch (it is placed last), and the still marks
    // baked for it.
    std::size_t stillFloorFirst_ = 0;
    FloorLight floorLight_;
    // The still marks baked for the floor just placed; false: they are blended over it.
    bool bakeFloorLight();
    // The still part; the floor with its marks looked up when they were baked.
    void drawStill();
    void drawLine(const glm::mat4& viewProjection);
    // Triangles [first, first + count) of what `b` uploaded, as one draw (none when empty).
    void drawRange(const Batch& b, std::size_t first = 0, std::size_t count = SIZE_MAX);
    Batch stage_, stageMarks_;
    struct StageStill {
        std::unique_ptr<Batch> meshes, marks;
        std::uint64_t key = 0;
        long usedAt = 0;
    };
    std::unordered_map<const GameObject*, StageStill> stageStill_;
    struct StageImage {
        std::unique_ptr<OffscreenTarget> picture;
        std::uint64_t key = 0;
        long usedAt = 0;
    };
    std::unordered_map<const GameObject*, StageImage> stageImages_;
    long frames_ = 0;
    static constexpr long kStageKeptFrames = 600;
    std::uint64_t stillKey_ = 0;
    // What `prepare` left for `submit`: where and how to draw the batches it filled.
    struct PreparedFrame {
        bool ready = false;
        bool stillPlaced = false; // the still batches were filled anew: to upload
        Viewport viewport;
        glm::mat4 viewProjection{1.0f};
        glm::mat4 unshaken{1.0f};
        glm::ivec2 shake{0};
        Light light;
        glm::vec3 eye{0.0f};
        std::vector<LampLight> lamps;
        std::size_t poolIndices = 0;
        std::size_t lineFrom = 0; // where the line round the bull begins among what moves
        bool lampMarks = false;   // lamps throw pools or shadows on the floor
        bool nothing = false;     // no mesh to draw
    };
    PreparedFrame prepared_;
    // The line round the bull and its rider, placed with what moves.
    BullOutline outline_;
    int pictureHeight_ = 0;
    int drawCalls_ = 0;
    int stillRebuilds_ = 0;
};

} // namespace bullride::render
