#pragma once

#include "engine/Colour.h"
#include "render/DrawnFirst.h"
#include "render/GlResources.h"
#include "render/PictureArt.h"
#include "render/SceneDraw.h"
#include "render/Shaders.h"
#include "render/TextCache.h"
#include "render/UiAtlas.h"
#include "render/UiLayout.h"
#include "widgets/UIText.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace bullride {
class Engine;
class GameObject;
class UIButton;
class UIImage;
class Log;
} // namespace bullride

namespace bullride::render {

// How a button's image looks in its state.
Colour buttonLook(Colour colour, bool pressed, bool interactable);

// The corner radius a UI image is drawn with, in layout units: buttons are rounded by a
// quarter of their shorter side, bars are pills, pictures named "RoundPanel" are cards.
float cornerRadius(const GameObject& object, const ScreenRect& area);

// Drawn over the scene's UI for drawing only: rectangles and texts in order, and colours laid
// over images of the scene (the grip bar's warning colours).
struct UiOverlay {
    struct Item {
        enum class Kind { Quad, Text, Picture } kind = Kind::Quad;
        ScreenRect area; // a quad's or picture's rectangle; a text's box (centred in it)
        Colour colour;
        float corner = 0.0f; // quads
        std::string text;    // texts
        float fontSize = 28.0f;
        float scale = 1.0f;  // texts: drawn this much larger than set, about the box's centre
        Art art = Art::None; // pictures
    };
    std::vector<Item> items;
    // Tints over the 3D scene, under the scene's UI.
    std::vector<Item> under;
    std::unordered_map<const GameObject*, Colour> imageColour;
    // A model view's models drawn turned about their upright axis by this many degrees.
    std::unordered_map<const GameObject*, float> stageTurn;
    // Texts drawn with other words than their own this frame (a balance counting up).
    std::unordered_map<const GameObject*, std::string> textOverride;
    // The scene's UI as laid out for this frame, when that was already done (it is not
    // done twice a frame).
    std::optional<std::vector<UiNode>> layout;

    void quad(ScreenRect area, Colour colour, float corner = 0.0f) {
        items.push_back({Item::Kind::Quad, area, colour, corner, {}, 0.0f, 1.0f, Art::None});
    }
    void label(ScreenRect box, std::string text, float fontSize, Colour colour,
               float scale = 1.0f) {
        items.push_back(
            {Item::Kind::Text, box, colour, 0.0f, std::move(text), fontSize, scale, Art::None});
    }
    void picture(ScreenRect area, Art art, Colour colour) {
        items.push_back({Item::Kind::Picture, area, colour, 0.0f, {}, 0.0f, 1.0f, art});
    }
};

// Offered all of a frame's UI rectangles before any is drawn, in order, and where the models
// go among them, to keep those that stand still from frame to frame as a picture under the rest.
class UiStillKeeper {
public:
    virtual ~UiStillKeeper() = default;
    // What the keeper may do with the queued rectangles.
    struct Queue {
        // A key for each rectangle: where it is, in what colours, from what picture.
        const std::vector<std::uint64_t>& keys;
        // Each one's place in the layout.
        const std::vector<ScreenRect>& areas;
        // The models' stages among them.
        const std::vector<StageSpot>& stages;
        // Takes those marked off the queue; `draw`: draws them first, in their order, into
        // the framebuffer bound now (otherwise the frame already shows them).
        std::function<void(const std::vector<bool>& which, bool draw)> take;
    };
    // What is left in the queue afterwards is drawn into the frame, the models among it.
    virtual void offer(const Queue& queue) = 0;
};

// Draws the UI over the scene: images (flat colours, rounded buttons and cards, bars by their
// fill, pictures as our drawings), texts and buttons in their pressed and disabled looks.
class UiRenderer {
public:
    explicit UiRenderer(Log& log) : text_(log) {}
    bool init(Log& log);
    // Draws a model view's stage where the UI reaches it (its node), in the UI's order.
    // `hiddenToo`: the stage is a locked page's, whose hidden model is drawn dimmed under
    // its padlock.
    using StageDrawer = std::function<void(const UiNode&, bool hiddenToo)>;
    // `keeper`: offered the frame's rectangles first (see UiStillKeeper).
    void draw(const Engine& engine, const ViewMapping& mapping, const UiOverlay& overlay = {},
              const StageDrawer& drawStage = {}, UiStillKeeper* keeper = nullptr);
    // Once a frame, after drawing.
    void endFrame() {
        text_.endFrame();
        atlas_.endFrame();
    }
    // The world's flat pictures (a menu's backdrop) where the camera shows them. Rectangles the
    // UI has queued meanwhile (a keeper drawing the backdrop under them) wait for their turn.
    void drawSprites(const std::vector<SpriteDraw>& sprites, const ViewMapping& mapping);

    ~UiRenderer();

private:
    // Queues a rectangle; runs of the same picture go to the GPU in one draw at the end.
    void quad(const ScreenRect& r, const Colour& c, const Texture& picture, float corner = 0.0f,
              float shown = 1.0f, float u0 = 0.0f, float u1 = 1.0f);
    // A rectangle's edges across one axis, in the layout, in clip space and in the rectangle
    // (0..1); `count` of them, its two edges and any cuts between.
    struct Edges {
        float layout[4], clip[4], local[4];
        int count;
    };
    // Cuts a rounded rectangle's edges where its plain middle begins and ends (rimCuts); false
    // when it is drawn whole.
    bool cutRim(const ScreenRect& r, float radius, Edges& xs, Edges& ys) const;
    // Narrows a rectangle's edges from `start` over `size` to those of a mask from `lo` to
    // `hi` (`reference`: the layout's extent along the axis).
    static void clipEdges(Edges& e, float start, float size, float lo, float hi, float reference);
    void flush();
    // The frame's rectangles to the keeper; `stages` follow what it takes off the queue.
    void offerQueued(UiStillKeeper& keeper, const Viewport& vp, std::vector<StageSpot>& stages);
    std::vector<std::uint64_t> queuedKeys() const;
    // Takes the first `count` queued rectangles off; `draw`: flushed first.
    void takeFirst(std::size_t count, bool draw);
    // Takes the rectangles marked off; `draw`: flushed first.
    void takeMarked(const std::vector<bool>& which, bool draw);
    // The GL state the UI draws with, inside the letterboxed picture.
    void begin(const Viewport& vp);
    void drawText(const std::string& text, float fontSize, TextAlign align, const ScreenRect& box,
                  Colour colour, float scale, float grow);
    const Texture& art(Art a);

    // What one laid-out node is drawn with: its area (sunk when its button is held) and its
    // button's state.
    struct NodeLook {
        ScreenRect area;
        const UIButton* button = nullptr;
        bool held = false, greyed = false;
    };
    // A locked page's padlock waits for its stage, so that the page's hidden model is drawn
    // dimmed behind it.
    struct WaitingPadlock {
        const GameObject* stage = nullptr;
        ScreenRect square;
        Colour veil, tint;
        float corner = 0.0f;
        Art art = Art::None;
    };
    void drawImage(const UIImage& img, const UiNode& node, const NodeLook& look,
                   const UiOverlay& overlay, bool drawsStages, WaitingPadlock& padlock);
    void drawOverlayItems(const std::vector<UiOverlay::Item>& items, float scale);

    struct Corner {
        float position[2], uv[2], local[2], colour[4], round[4];
        float reference[2], clip[4]; // where it is in the layout; what of the layout it may show in
    };
    ScreenRect clip_ = referenceScreen();
    // By what a rectangle needs: 1 its picture sampled, 2 its shape cut (see the shader).
    static constexpr int kPrograms = 4;
    ShaderProgram programs_[kPrograms];
    Texture white_;
    std::map<Art, Texture> art_;
    TextCache text_;
    UiAtlas atlas_;
    // One per queued rectangle: its picture and its program; equal neighbours share a draw.
    struct Run {
        GLuint texture = 0;
        int program = 0;
        bool operator==(const Run&) const = default;
    };
    // The rectangles queued for the next flush: six corners each, and one of the rest each.
    struct Queued {
        std::vector<Corner> corners;
        std::vector<Run> runs;
        std::vector<ScreenRect> areas;      // where it is in the layout
        std::vector<std::uint64_t> serials; // the serial of the picture it shows
        std::size_t size() const { return runs.size(); }
        // Emptied, keeping what it has room for.
        void clear();
        // Those marked taken off into a queue of their own, in their order.
        Queued takeMarked(const std::vector<bool>& which);
    };
    Queued queued_;
    std::vector<std::uint64_t> keys_;
    std::vector<Corner> ordered_;
    GLuint vao_ = 0, vbo_ = 0;
    std::size_t vboBytes_ = 0;
    float pixelsPerUnit_ = 1.0f;
    int viewportWidth_ = 0, viewportHeight_ = 0;
    bool cutRims_ = true;
    int draws_ = 0;

public:
    // Draws issued by the last frame's UI.
    int lastDraws() const { return draws_; }
};

} // namespace bullride::render
