/*
 * Draws the UI from a queue of rectangles, six corners each, with the models' stages in between.
 * draw() walks the laid-out nodes and queues through quad(), directly or by way of drawImage() and
 * drawText(); flush() groups the queue, uploads it and draws it. quad() reads clip_ and
 * pixelsPerUnit_ at the moment it is called, so both must be set beforehand. The lists in Queued
 * share one index: a run, an area and a serial for every six corners. init() has to succeed before
 * anything is drawn.
 */
#include "render/UiRenderer.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ModelView.h"
#include "engine/Picture.h"
#include "menus/SelectionState.h"
#include "render/ByteHash.h"
#include "render/DrawGroups.h"
#include "render/PointerIndex.h"
#include "render/RoundedRim.h"
#include "render/SceneDraw.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"
#include "widgets/UIText.h"
#include "widgets/UIToggle.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace bullride::render {

// Being disabled wins over being pressed. The weights add up to 1, so colours from 0 to 1 end
// between 0.35 and 0.75: pure red gives 0.35 + 0.4 * 0.30 = 0.47. Alpha is kept.
Colour buttonLook(Colour c, bool pressed, bool interactable) {
    if (!interactable) {
        const float grey = 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
        const float g = 0.35f + 0.4f * grey;
        return {g, g, g, c.a};
    }
    if (pressed)
        return {c.r * 0.65f, c.g * 0.65f, c.b * 0.65f, c.a};
    return c;
}

// The radius is in layout units. The button is asked for first, because its object may carry an
// image too: a button of 200 by 80 gets 20, whatever its picture.
float cornerRadius(const GameObject& o, const ScreenRect& area) {
    const float shorter = std::min(area.width, area.height);
    if (o.get<UIButton>())
        return shorter * 0.25f;
    if (const UIImage* img = o.get<UIImage>()) {
        if (img->filled)
            return shorter * 0.5f;
        // Cards, and the veil of a locked page or tile, which lies on one.
        if (img->pictureName() == "RoundPanel" || artFor(img->pictureName()) == Art::Padlock)
            return std::min(22.0f, shorter * 0.5f);
    }
    return 0.0f;
}

namespace {
// A page's stage for its model, when it has one that is shown.
const GameObject* stageOf(const GameObject& page) {
    // Only direct children are looked at, and the first one shown wins.
    for (const GameObject* child : page.children())
        if (child && child->get<ModelView>() && child->activeInHierarchy())
            return child;
    return nullptr;
}

Colour times(const Colour& a, const Colour& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The nearest button at or above the object: its look reaches the texts and icons on it.
const UIButton* buttonOf(const GameObject* o, const GameObject** owner = nullptr) {
    // Looks at the object, its parent and its grandparent, no further. `owner` is written only
    // when a button is found, so the caller sets it beforehand.
    for (int depth = 0; o && depth < 3; o = o->parent(), ++depth)
        if (const UIButton* b = o->get<UIButton>()) {
            if (owner)
                *owner = o;
            return b;
        }
    return nullptr;
}

// A held button sinks: everything on it shrinks a little towards its middle and drops.
ScreenRect pressedArea(const ScreenRect& r, const ScreenRect& button) {
    // Positions shrink about the button's middle, not each item's own, so everything on it stays
    // in place relative to the rest. On a button 100 wide at x = 0 the left edge moves to 50 - 50
    // * 0.93 = 3.5.
    constexpr float kShrink = 0.93f;
    const float cx = button.x + button.width / 2.0f, cy = button.y + button.height / 2.0f;
    return {cx + (r.x - cx) * kShrink, cy + (r.y - cy) * kShrink - 4.0f, r.width * kShrink,
            r.height * kShrink};
}

constexpr float kButtonLift = 7.0f;    // how far a button stands above its shadow when up
constexpr float kLargestMark = 170.0f; // a picture's drawing on a big image, at the most
} // namespace

bool UiRenderer::init(Log& log) {
    // The index is the program number that quad() puts into a run: bit 0 for textured, bit 1 for
    // shaped. The order here must match that.
    static constexpr const char* kDefines[kPrograms] = {
        "", "#define TEXTURED\n", "#define SHAPED\n", "#define TEXTURED\n#define SHAPED\n"};
    for (int i = 0; i < kPrograms; ++i) {
        if (!programs_[i].build("ui", kUiVertexShader, kUiFragmentShader, log, kDefines[i]))
            return false;
        // A uniform's value stays with its program, so the texture unit is set once here; begin()
        // makes that same unit active.
        gl::UseProgram(programs_[i].id());
        gl::Uniform1i(programs_[i].uniform("uTexture"), 0);
    }
    gl::UseProgram(0);
    // Plain colours are drawn with this one white pixel. quad() knows them by the address of
    // white_, so another white texture would count as a picture.
    Image white(1, 1);
    white.set(0, 0, {255, 255, 255, 255});
    white_.upload(white);
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    constexpr GLsizei stride = sizeof(Corner);
    const struct {
        GLuint location;
        GLint size;
        std::size_t offset;
    } parts[] = {{0, 2, offsetof(Corner, position)}, {1, 2, offsetof(Corner, uv)},
                 {2, 2, offsetof(Corner, local)},    {3, 4, offsetof(Corner, colour)},
                 {4, 4, offsetof(Corner, round)},    {5, 2, offsetof(Corner, reference)},
                 {6, 4, offsetof(Corner, clip)}};
    // The vertex array remembers which buffer was bound when each pointer was set, so vbo_ has to
    // be bound before this loop. flush() then needs only the array itself.
    for (const auto& p : parts) {
        gl::EnableVertexAttribArray(p.location);
        gl::VertexAttribPointer(p.location, p.size, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(p.offset));
    }
    gl::BindVertexArray(0);
    return true;
}

UiRenderer::~UiRenderer() {
    deleteVertexObjects(vao_, {vbo_});
}

// Each drawing is made on first use, at a size of 128, and kept, so later frames use the same
// texture.
const Texture& UiRenderer::art(Art a) {
    auto it = art_.find(a);
    if (it == art_.end())
        it = art_.emplace(a, Texture(drawArt(a, 128))).first;
    return it->second;
}

// `r` and `corner` are in layout units. `shown` is the filled share of the rectangle, and `u0` to
// `u1` the part of the picture's width to use, as fractions of that picture.
void UiRenderer::quad(const ScreenRect& r, const Colour& c, const Texture& picture, float corner,
                      float shown, float u0, float u1) {
    // Asking for what is wanted and negating it also turns away NaN, which fails every comparison.
    // The sum is not finite as soon as one of its parts is not.
    if (!(r.width > 0.0f && r.height > 0.0f && c.a > 0.0f && shown > 0.0f) ||
        !std::isfinite(r.x + r.y + r.width + r.height))
        return;
    // The layout's 0 to 540 and 0 to 960 become -1 to 1 in clip space: x = 270 gives 0.
    const float x0 = r.x / kReferenceWidth * 2.0f - 1.0f, y0 = r.y / kReferenceHeight * 2.0f - 1.0f;
    const float x1 = (r.x + r.width) / kReferenceWidth * 2.0f - 1.0f;
    const float y1 = (r.y + r.height) / kReferenceHeight * 2.0f - 1.0f;
    // Wholly masked away: nothing to draw.
    const float right = r.x + r.width, top = r.y + r.height;
    const float clipRight = clip_.x + clip_.width, clipTop = clip_.y + clip_.height;
    if (right <= clip_.x || top <= clip_.y || r.x >= clipRight || r.y >= clipTop)
        return;
    // Held to half the shorter side, then turned into pixels: at 2 pixels per unit a rectangle of
    // 100 by 40 with a corner of 30 gets 20 * 2 = 40.
    const float radius = std::min(corner, std::min(r.width, r.height) * 0.5f) * pixelsPerUnit_;
    const bool inside = r.x >= clip_.x && r.y >= clip_.y && right <= clipRight && top <= clipTop;
    const float round[4] = {r.width * pixelsPerUnit_, r.height * pixelsPerUnit_, radius, shown};
    // Pictures are stored top row first: the rectangle's bottom samples their last row. A
    // picture in the atlas is sampled where it sits there.
    const bool flat = &picture == &white_;
    GLuint texture = picture.id();
    // Stays at the whole range, 0 to 1, when the atlas gives no place; the picture is then drawn
    // from its own texture.
    UiAtlas::Place at;
    if (!flat)
        if (const std::optional<UiAtlas::Place> placed = atlas_.place(picture)) {
            at = *placed;
            texture = atlas_.id();
        }
    const float du = at.u1 - at.u0, dv = at.v1 - at.v0;
    // Moves fractions of the picture into its place: in a place from 0.25 to 0.5, u0 = 0.5 becomes
    // 0.375.
    u0 = at.u0 + u0 * du;
    u1 = at.u0 + u1 * du;
    const float vTop = at.v0, vBottom = at.v0 + dv;
    const float clip[4] = {clip_.x, clip_.y, clip_.x + clip_.width, clip_.y + clip_.height};
    const bool shaped = radius > 0.0f || shown < 1.0f || !inside;
    // The rectangle's edges, and where it may be cut: in the layout, in clip space and across it.
    Edges xs{{r.x, right}, {x0, x1}, {0.0f, 1.0f}, 2};
    Edges ys{{r.y, top}, {y0, y1}, {0.0f, 1.0f}, 2};
    // Partly masked: drawn over the mask's part of it only, so the pixels the mask throws away
    // are not shaded first (a sliding page's card, the sun's glow under the horizon). Every
    // value varies evenly across the rectangle, so each pixel left gets what it got before;
    // the mask's test stays for the pixels on its edges.
    if (!inside) {
        clipEdges(xs, r.x, r.width, clip_.x, clipRight, kReferenceWidth);
        clipEdges(ys, r.y, r.height, clip_.y, clipTop, kReferenceHeight);
    }
    // Only an unmasked, completely filled plain colour is cut apart, as its shape then comes from
    // the corners alone. cutRim() comes last because it rewrites xs and ys when it succeeds.
    const bool split =
        cutRims_ && flat && shaped && shown >= 1.0f && inside && cutRim(r, radius, xs, ys);
    // At the rectangle's own edges exactly its own values, as when it is drawn whole.
    auto along = [](float a, float b, float t) {
        // In floats a + 1 * (b - a) can miss b by a rounding step, so the ends are returned as
        // they are.
        return t == 0.0f ? a : t == 1.0f ? b : a + t * (b - a);
    };
    auto cornerAt = [&](int i, int j) {
        // `i` and `j` pick an edge on each axis. The size, radius and mask sent along are the
        // whole rectangle's even for a cut piece, so the pieces agree on one shape.
        const float lx = xs.local[i], ly = ys.local[j];
        queued_.corners.push_back({{xs.clip[i], ys.clip[j]},
                                   {along(u0, u1, lx), along(vBottom, vTop, ly)},
                                   {lx, ly},
                                   {c.r, c.g, c.b, c.a},
                                   {round[0], round[1], round[2], round[3]},
                                   {xs.layout[i], ys.layout[j]},
                                   {clip[0], clip[1], clip[2], clip[3]}});
    };
    // Two triangles that share the diagonal. The six corners, run, serial and area must go in
    // together, because flush(), queuedKeys() and takeMarked() find a rectangle's corners at its
    // index times 6.
    auto piece = [&](int i0, int j0, int i1, int j1, bool cut) {
        cornerAt(i0, j0);
        cornerAt(i1, j0);
        cornerAt(i1, j1);
        cornerAt(i0, j0);
        cornerAt(i1, j1);
        cornerAt(i0, j1);
        queued_.runs.push_back({texture, (flat ? 0 : 1) | (cut ? 2 : 0)});
        // The picture's own serial, even when the atlas is sampled, so two pictures that use the
        // same spot in it at different times get different keys.
        queued_.serials.push_back(picture.serial());
        queued_.areas.push_back({xs.layout[i0], ys.layout[j0], xs.layout[i1] - xs.layout[i0],
                                 ys.layout[j1] - ys.layout[j0]});
    };
    if (!split) {
        piece(0, 0, 1, 1, shaped);
        return;
    }
    // The rim (its rows at the bottom and top, its columns at the sides, the corners in them)
    // shaped; the middle, wholly inside, plain.
    piece(0, 0, 3, 1, true);
    piece(0, 2, 3, 3, true);
    piece(0, 1, 1, 2, true);
    piece(2, 1, 3, 2, true);
    // The five pieces meet at their edges without overlapping, so a translucent colour is not
    // blended twice.
    piece(1, 1, 2, 2, false);
}

// Cuts one axis down to what the mask leaves. A start of 100 and size of 200 under a mask from 150
// to 540 give edges 150 and 300, and local 0.25 to 1. quad() has already turned away rectangles
// that miss the mask.
void UiRenderer::clipEdges(Edges& e, float start, float size, float lo, float hi, float reference) {
    const float a = std::max(start, lo), b = std::min(start + size, hi);
    const auto local = [&](float at) {
        return at == start ? 0.0f : at == start + size ? 1.0f : (at - start) / size;
    };
    // An edge that was not cut keeps its exact clip value. The new Edges is built in full before
    // it is assigned, so e.clip still holds the old ends here.
    e = Edges{{a, b},
              {a == start ? e.clip[0] : a / reference * 2.0f - 1.0f,
               b == start + size ? e.clip[1] : b / reference * 2.0f - 1.0f},
              {local(a), local(b)},
              2};
}

// Turns the two edges of each axis into four, at the lines rimCuts() gives for this viewport.
// Without cuts both axes stay untouched and quad() draws the rectangle whole.
bool UiRenderer::cutRim(const ScreenRect& r, float radius, Edges& xs, Edges& ys) const {
    const std::optional<RimCuts> cut = rimCuts(r, radius, viewportWidth_, viewportHeight_);
    if (!cut)
        return false;
    // Works on one axis: from 0 to 100 with cuts at 20 and 80, the local positions become 0, 0.2,
    // 0.8 and 1.
    auto cuts = [](Edges& e, float a, float b, float size) {
        const float near = e.layout[0], far = e.layout[1];
        e = Edges{{near, a, b, far},
                  {e.clip[0], a / size * 2.0f - 1.0f, b / size * 2.0f - 1.0f, e.clip[1]},
                  {0.0f, (a - near) / (far - near), (b - near) / (far - near), 1.0f},
                  4};
    };
    cuts(xs, cut->left, cut->right, kReferenceWidth);
    cuts(ys, cut->bottom, cut->top, kReferenceHeight);
    return true;
}

// Draws all that is queued and leaves the queue empty. The viewport and blending must already be
// set, which begin() does.
void UiRenderer::flush() {
    if (queued_.runs.empty())
        return;
    keys_.clear();
    // The key joins texture and program, as a draw can have only one of each: texture 5 with
    // program 3 gives 5 * 4 + 3 = 23. Two bits are enough for four programs.
    for (const Run& run : queued_.runs)
        keys_.push_back(std::uint64_t{run.texture} << 2 | static_cast<std::uint64_t>(run.program));
    // groups.order says which rectangle comes when, and groups.sizes how many go into each draw.
    // The areas are passed because overlapping rectangles have to keep their order.
    const DrawGroups groups = groupDraws(keys_, queued_.areas);
    ordered_.clear();
    for (std::size_t q : groups.order)
        ordered_.insert(ordered_.end(),
                        queued_.corners.begin() + static_cast<std::ptrdiff_t>(q * 6),
                        queued_.corners.begin() + static_cast<std::ptrdiff_t>(q * 6 + 6));
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // A fresh store each frame, so drawing never waits on the last frame's.
    const std::size_t bytes = ordered_.size() * sizeof(Corner);
    // The size only grows, from 16384 bytes up to the largest upload so far, so a smaller frame
    // still asks for a store of the same size.
    vboBytes_ = std::max({vboBytes_, bytes, std::size_t{16384}});
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), ordered_.data());
    std::size_t first = 0;
    // No run has program -1, so the first group is sure to set its own.
    int program = -1;
    GLuint texture = 0;
    for (std::size_t g = 0; g < groups.sizes.size(); ++g) {
        // The first rectangle of a group stands for all of it: program and texture are read from
        // this run alone.
        const Run& run = queued_.runs[groups.order[first]];
        if (run.program != program) {
            program = run.program;
            gl::UseProgram(programs_[program].id());
        }
        if (run.texture != texture) {
            texture = run.texture;
            gl::BindTexture(GL_TEXTURE_2D, texture);
        }
        gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(first * 6),
                       static_cast<GLsizei>(groups.sizes[g] * 6));
        ++draws_;
        first += groups.sizes[g];
    }
    queued_.clear();
}

// One hash for each queued rectangle, in queue order, over its corners, texture, program and
// picture serial. Bytes are hashed, not values, so even a tiny shift in position gives another
// key.
std::vector<std::uint64_t> UiRenderer::queuedKeys() const {
    std::vector<std::uint64_t> keys(queued_.runs.size());
    for (std::size_t q = 0; q < queued_.runs.size(); ++q) {
        ByteHash h;
        h.add(&queued_.corners[q * 6], 6 * sizeof(Corner));
        h.add(&queued_.runs[q].texture, sizeof(GLuint));
        h.add(&queued_.runs[q].program, sizeof(int));
        h.add(&queued_.serials[q], sizeof(std::uint64_t));
        keys[q] = h.value;
    }
    return keys;
}

void UiRenderer::Queued::clear() {
    corners.clear();
    runs.clear();
    areas.clear();
    serials.clear();
}

// Splits the queue in two and keeps the order in both halves. Rectangles past the end of `which`
// count as unmarked: of four, {true, false, true} returns 0 and 2 and leaves 1 and 3.
UiRenderer::Queued UiRenderer::Queued::takeMarked(const std::vector<bool>& which) {
    Queued marked, rest;
    for (std::size_t q = 0; q < size(); ++q) {
        Queued& to = q < which.size() && which[q] ? marked : rest;
        to.corners.insert(to.corners.end(), corners.begin() + static_cast<std::ptrdiff_t>(q * 6),
                          corners.begin() + static_cast<std::ptrdiff_t>(q * 6 + 6));
        to.runs.push_back(runs[q]);
        to.areas.push_back(areas[q]);
        to.serials.push_back(serials[q]);
    }
    *this = std::move(rest);
    return marked;
}

// A count beyond the end of the queue takes what there is.
void UiRenderer::takeFirst(std::size_t count, bool draw) {
    std::vector<bool> which(queued_.size(), false);
    std::fill_n(which.begin(), std::min(count, which.size()), true);
    takeMarked(which, draw);
}

// Without `draw` the marked rectangles are simply dropped; the rest stays queued either way.
void UiRenderer::takeMarked(const std::vector<bool>& which, bool draw) {
    Queued marked = queued_.takeMarked(which);
    if (!draw)
        return;
    // Those go out while the rest waits.
    std::swap(marked, queued_);
    // queued_ holds the marked ones at this point and `marked` the rest. flush() empties queued_,
    // and the rest then goes back in.
    flush();
    queued_ = std::move(marked);
}

// Shows the keeper the whole queue. Through the callback it takes rectangles out, drawn or
// dropped, and `stages` is corrected to match, so the caller must go on with the changed counts.
void UiRenderer::offerQueued(UiStillKeeper& keeper, const Viewport& vp,
                             std::vector<StageSpot>& stages) {
    const std::vector<std::uint64_t> keys = queuedKeys();
    // Copied, because the callback changes queued_ and `stages` while the keeper may still be
    // reading what it was offered.
    const std::vector<ScreenRect> areas = queued_.areas;
    const std::vector<StageSpot> spots = stages;
    keeper.offer({keys, areas, spots, [&](const std::vector<bool>& which, bool draw) {
                      if (draw)
                          begin(vp);
                      // Each stage stays before the rectangles it was before.
                      for (StageSpot& stage : stages) {
                          // Counts the taken rectangles that lay before this stage: with before =
                          // 5 and 1, 3 and 6 marked, two are taken and 3 remain. The marks of a
                          // further call refer to the shortened queue.
                          std::size_t taken = 0;
                          for (std::size_t q = 0; q < std::min(stage.before, which.size()); ++q)
                              taken += which[q] ? 1 : 0;
                          stage.before -= taken;
                      }
                      takeMarked(which, draw);
                  }});
    // The keeper may have drawn under them meanwhile.
    begin(vp);
}

// Draws a text over its drop shadow, either as one picture or character by character from a strip.
// `scale` is pixels per layout unit; `grow` enlarges the text beyond its font size.
void UiRenderer::drawText(const std::string& text, float fontSize, TextAlign align,
                          const ScreenRect& box, Colour c, float scale, float grow) {
    const float size = fontSize * scale * grow;
    if (!(size > 0.0f) || !std::isfinite(size))
        return;
    // Texts are set at whole pixel sizes from 1 to 512. The width and height below come from what
    // was set, so a larger size is shown at 512.
    const int pixels = static_cast<int>(std::lround(std::clamp(size, 1.0f, 512.0f)));
    // Only a text without line breaks may come from a strip. Otherwise, or when there is no strip
    // for it, the whole text is one picture.
    const TextCache::Strip* strip =
        text.find('\n') == std::string::npos ? text_.stripFor(text, pixels) : nullptr;
    const Texture* t = strip ? &strip->texture : text_.get(text, pixels, align);
    if (!t)
        return;
    float w = static_cast<float>(t->width()) / scale;
    float h = static_cast<float>(t->height()) / scale;
    // The strip's texture is wider than the text, so the width is added up from its characters.
    // The strip must hold each of them, since the index from find() is used directly.
    if (strip) {
        int across = 0;
        for (char ch : text)
            across += strip->width[strip->characters.find(ch)];
        w = static_cast<float>(across) / scale;
        h = static_cast<float>(strip->height) / scale;
    }
    // Too long for its box: set smaller rather than spill over (a grown text may spill).
    float fit = 1.0f;
    // Height may exceed the box by 30 percent before it counts as too long. A text of 125 by 30 in
    // a box of 100 by 20 gets fit = 0.8; its height is then 24, under the 26 allowed.
    if (grow == 1.0f) {
        if (w > box.width && box.width > 0.0f)
            fit = box.width / w;
        if (h * fit > box.height * 1.3f && box.height > 0.0f)
            fit = box.height * 1.3f / h;
    }
    w *= fit;
    h *= fit;
    float x = box.x + (box.width - w) / 2.0f;
    if (align == TextAlign::Left)
        x = box.x;
    else if (align == TextAlign::Right)
        x = box.x + box.width - w;
    float y = box.y + (box.height - h) / 2.0f;
    // The rounding is done in pixels: x = 10.3 at a scale of 2 becomes round(20.6) / 2 = 10.5. A
    // shrunk or grown text is resampled in any case, so it stays where it falls.
    if (fit == 1.0f && grow == 1.0f) {
        // Whole pixels keep the letters sharp.
        x = std::round(x * scale) / scale;
        y = std::round(y * scale) / scale;
    }
    // A sixteenth of the text's pixel size, in whole pixels and at least one: a font of 40 at a
    // scale of 2 gives 5 pixels, or 2.5 units.
    const float drop = std::max(1.0f, std::round(fontSize * grow * scale / 16.0f)) / scale;
    if (!strip) {
        quad({x + drop, y - drop, w, h}, {0.0f, 0.0f, 0.0f, 0.45f * c.a}, *t);
        quad({x, y, w, h}, c, *t);
        return;
    }
    // Character by character from the strip, the shadows first.
    const float unit = w / std::max(1.0f, static_cast<float>([&] {
                                        int n = 0;
                                        for (char ch : text)
                                            n += strip->width[strip->characters.find(ch)];
                                        return n;
                                    }()));
    const float stripWidth = static_cast<float>(t->width());
    for (int pass = 0; pass < 2; ++pass) {
        float at = x;
        for (char ch : text) {
            const std::size_t i = strip->characters.find(ch);
            const float cw = static_cast<float>(strip->width[i]) * unit;
            // The character's columns as fractions of the strip: left 30 and width 12 of 600 give
            // 0.05 to 0.07. quad() maps these on into the atlas if the strip lies there.
            const float u0 = static_cast<float>(strip->left[i]) / stripWidth;
            const float u1 = static_cast<float>(strip->left[i] + strip->width[i]) / stripWidth;
            const ScreenRect r =
                pass == 0 ? ScreenRect{at + drop, y - drop, cw, h} : ScreenRect{at, y, cw, h};
            quad(r, pass == 0 ? Colour{0.0f, 0.0f, 0.0f, 0.45f * c.a} : c, *t, 0.0f, 1.0f, u0, u1);
            at += cw;
        }
    }
}

// Sets the GL state that flush() counts on and notes the viewport's size for cutRim(). It has to
// run again after anything else has drawn, such as a stage or the keeper.
void UiRenderer::begin(const Viewport& vp) {
    gl::Viewport(vp.x, vp.y, vp.width, vp.height);
    viewportWidth_ = vp.width;
    viewportHeight_ = vp.height;
    gl::Enable(GL_SCISSOR_TEST);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendEquation(GL_FUNC_ADD);
    // Colour blends; the framebuffer's alpha stays opaque.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::Scissor(vp.x, vp.y, vp.width, vp.height);
}

// Uses the same queue as the UI, so queued_, clip_ and pixelsPerUnit_ are put aside first and
// restored at the end. Leaving in between would lose the UI's waiting rectangles.
void UiRenderer::drawSprites(const std::vector<SpriteDraw>& sprites, const ViewMapping& mapping) {
    if (mapping.scale() <= 0.0f || sprites.empty())
        return;
    // What the UI queued waits, with the mask it was at.
    Queued waiting = std::exchange(queued_, {});
    const ScreenRect clip = clip_;
    const float pixelsPerUnit = pixelsPerUnit_;
    begin(mapping.viewport);
    pixelsPerUnit_ = mapping.scale();
    clip_ = referenceScreen();
    // A shape's colour runs from its top to its bottom corners, set on the rectangle's six
    // below: it goes in whole.
    cutRims_ = false;
    auto colour = [](Rgba c) {
        return Colour{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    };
    // What covers the picture goes first, its details over it, all blended as the UI is: an
    // opaque colour blends to itself, and the first frame then needs no pipeline states of its
    // own for the backdrop (a software rasteriser compiles each on its first draw). One flush
    // for both: the draws keep the order of whatever overlaps.
    for (bool opaque : {true, false}) {
        for (const SpriteDraw& s : sprites) {
            const PictureRef& p = s.picture;
            const std::vector<SceneryShape> shapes =
                p ? sceneryShapes(p->name) : std::vector<SceneryShape>{};
            // A sprite without shapes is one plain rectangle, white when it has no picture. It
            // goes in the second round, over the opaque shapes.
            if (shapes.empty()) {
                if (!opaque)
                    quad(s.area, p ? Colour{p->r, p->g, p->b, p->a} : Colour{1, 1, 1, 1}, white_);
                continue;
            }
            for (const SceneryShape& shape : shapes) {
                if (shape.opaque != opaque)
                    continue;
                clip_ = referenceScreen();
                if (shape.above > 0.0f) {
                    // `above` is a share of the area's height, and what lies below that line is
                    // masked: 0.4 in an area 100 high at y = 0 leaves 40 to 100.
                    const float y = s.area.y + shape.above * s.area.height;
                    clip_ =
                        intersect(clip_, {s.area.x, y, s.area.width, s.area.y + s.area.height - y});
                }
                // For a disc x0 and y0 are the middle and x1 the radius, as a share of the width
                // in both directions, so it stays round. With a width of 200, x1 = 0.1 gives a
                // radius of 20 in a square of 40.
                if (shape.kind == SceneryShape::Kind::Disc) {
                    const float radius = shape.x1 * s.area.width;
                    quad({s.area.x + shape.x0 * s.area.width - radius,
                          s.area.y + shape.y0 * s.area.height - radius, 2 * radius, 2 * radius},
                         colour(shape.top), white_, radius);
                    continue;
                }
                const ScreenRect r{
                    s.area.x + shape.x0 * s.area.width, s.area.y + shape.y0 * s.area.height,
                    (shape.x1 - shape.x0) * s.area.width, (shape.y1 - shape.y0) * s.area.height};
                quad(r, colour(shape.top), white_, shape.corner * s.area.width);
                // The colour runs down to the bottom one.
                const Colour bottom = colour(shape.bottom);
                for (std::size_t i =
                         queued_.corners.size() - std::min<std::size_t>(6, queued_.corners.size());
                     i < queued_.corners.size(); ++i)
                    if (queued_.corners[i].local[1] == 0.0f)
                        std::copy(&bottom.r, &bottom.r + 4, queued_.corners[i].colour);
            }
        }
    }
    // The sprites go out before the UI's queue comes back, so the two are not grouped together.
    flush();
    cutRims_ = true;
    clip_ = waiting.size() == 0 ? referenceScreen() : clip;
    pixelsPerUnit_ = pixelsPerUnit;
    queued_ = std::move(waiting);
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
}

// Queues from the bottom up: a button's edge, the rectangle, then the picture's drawing. A lock
// over a shown stage is not queued here but handed back in `padlock`, for draw() to put over the
// model.
void UiRenderer::drawImage(const UIImage& img, const UiNode& node, const NodeLook& look,
                           const UiOverlay& overlay, bool drawsStages, WaitingPadlock& padlock) {
    const GameObject& o = img.object();
    const ScreenRect& area = look.area;
    const UIButton* button = look.button;
    const bool held = look.held, greyed = look.greyed;
    Colour c = img.colour;
    if (auto it = overlay.imageColour.find(&o); it != overlay.imageColour.end())
        c = it->second;
    const Art a = img.picture ? artFor(img.picture->name) : Art::None;
    // True for a drawing whose picture name starts with "Icon". Such an image shows the drawing
    // alone, without a rectangle and without the picture's own colour.
    const bool iconOnly = a != Art::None && img.pictureName().rfind("Icon", 0) == 0;
    if (img.picture && !iconOnly)
        c = times(c, {img.picture->r, img.picture->g, img.picture->b, img.picture->a});
    // When the object has a button itself, buttonOf() found that one first, so `button` is not
    // null in the branch below.
    const bool isButton = o.get<UIButton>() != nullptr;
    if (isButton)
        c = buttonLook(c, held, button->interactable && !button->dimmed);
    else if (greyed)
        c = buttonLook(c, false, false);
    // A toggle that is off (a pagination dot of a page not in view) is faint.
    if (const UIToggle* toggle = o.get<UIToggle>(); toggle && !toggle->isOn())
        c.a *= 0.35f;
    // Taken from the laid-out area, not the sunk one, so the radius stays the same while the
    // button is held.
    const float corner = cornerRadius(o, node.area);
    if (isButton && c.a > 0.5f) {
        // The button's edge under it: a held one has sunk onto it.
        // Only its lower rim shows: that much is drawn.
        const float lift = held ? 2.0f : kButtonLift;
        // A button 80 high with a corner of 20 gets an edge 7 + 40 = 47 high. It starts 7 below
        // the button and ends 40 up behind it, where its upper corners are hidden.
        const ScreenRect base{area.x, area.y - lift, area.width,
                              std::min(area.height, 2.0f * corner + lift)};
        quad(base, {c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, c.a}, white_, corner);
    }
    if (!iconOnly)
        quad(area, c, white_, corner, img.filled ? img.fillAmount() : 1.0f);
    if (a == Art::None)
        return;
    // A lock over a whole page is a big mark in its middle, not the page.
    const float side = iconOnly ? std::min(area.width, area.height)
                                : std::min(std::min(area.width, area.height) * 0.8f, kLargestMark);
    // The drawing is square and centred whatever the image's shape. On a panel of 100 by 60 its
    // side is 48; on one of 540 by 960 it would be 432 and is held to 170.
    const ScreenRect square{area.x + (area.width - side) / 2.0f,
                            area.y + (area.height - side) / 2.0f, side, side};
    // A drawing on a panel takes the image's own colour, so an overlay's colour and the held look
    // change the panel but not the mark on it.
    Colour tint = iconOnly ? c : img.colour;
    if (greyed)
        tint = buttonLook(tint, false, false);
    const GameObject* stage =
        drawsStages && img.picture && selection::isLockPicture(img.picture) ? stageOf(o) : nullptr;
    // The stage is a child and so comes later in the nodes. Queued now, the lock would end up
    // under the model; the veil is given 0.62 of the alpha so the model shows through.
    if (stage)
        padlock = {stage, square, {c.r, c.g, c.b, c.a * 0.62f}, tint, corner, a};
    else
        quad(square, tint, art(a));
}

// Overlay items follow their own order and have the whole screen as their mask, whatever the last
// node left in clip_.
void UiRenderer::drawOverlayItems(const std::vector<UiOverlay::Item>& items, float scale) {
    clip_ = referenceScreen();
    for (const UiOverlay::Item& item : items) {
        switch (item.kind) {
        case UiOverlay::Item::Kind::Quad:
            quad(item.area, item.colour, white_, item.corner);
            break;
        case UiOverlay::Item::Kind::Picture:
            if (item.art != Art::None)
                quad(item.area, item.colour, art(item.art));
            break;
        case UiOverlay::Item::Kind::Text:
            // The item's scale goes in as `grow`, held above zero. At any value but 1 drawText()
            // neither shrinks the text to its box nor rounds its position.
            drawText(item.text, item.fontSize, TextAlign::Centre, item.area, item.colour, scale,
                     std::max(item.scale, 0.01f));
            break;
        }
    }
}

// First everything is queued: what lies under, the nodes, then the overlay's items. Next the
// keeper may take rectangles out, and only then is the rest drawn, with each model in its turn.
void UiRenderer::draw(const Engine& engine, const ViewMapping& mapping, const UiOverlay& overlay,
                      const StageDrawer& drawStage, UiStillKeeper* keeper) {
    const Viewport& vp = mapping.viewport;
    const float scale = mapping.scale();
    if (scale <= 0.0f)
        return;
    begin(vp);
    pixelsPerUnit_ = scale;
    draws_ = 0;

    clip_ = referenceScreen();
    for (const UiOverlay::Item& item : overlay.under)
        quad(item.area, item.colour, white_, item.corner);

    std::vector<UiNode> laidOut;
    if (!overlay.layout)
        laidOut = layoutUi(engine);
    // `stages` keeps pointers into this list until the models are drawn, so it must not change
    // during the call.
    const std::vector<UiNode>& nodes = overlay.layout ? *overlay.layout : laidOut;
    PointerIndex<GameObject> nodeOf(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodeOf.set(nodes[i].object, static_cast<int>(i));

    WaitingPadlock padlock;
    // The models' stages wait until all the rectangles are queued.
    struct WaitingStage {
        const UiNode* node;
        bool locked;
    };
    std::vector<WaitingStage> stages;
    std::vector<StageSpot> stageSpots;
    for (const UiNode& node : nodes) {
        const GameObject* o = node.object;
        // The mask is written into the corners as they are queued, so setting clip_ anew for the
        // next node does not affect earlier rectangles.
        clip_ = node.clip;
        const GameObject* owner = nullptr;
        NodeLook look;
        look.button = buttonOf(o, &owner);
        look.greyed = look.button && (!look.button->interactable || look.button->dimmed);
        // `dimmed` greys a button but does not keep it from sinking when pressed.
        look.held = look.button && look.button->pressed() && look.button->interactable;
        look.area = node.area;
        if (look.held) {
            // The area wanted is that of the object which owns the button, often a parent of this
            // one, so it is looked up by object.
            const int* at = nodeOf.find(owner);
            look.area = pressedArea(look.area,
                                    at ? nodes[static_cast<std::size_t>(*at)].area : ScreenRect{});
        }
        const ScreenRect& area = look.area;
        const bool greyed = look.greyed, held = look.held;

        if (const UIImage* img = o->get<UIImage>(); img && img->enabled())
            drawImage(*img, node, look, overlay, static_cast<bool>(drawStage), padlock);

        if (drawStage && o->get<ModelView>()) {
            // The model goes in here, over what is under it and under what comes after. A
            // pixel's worth of room round it: its scissor is rounded to whole pixels.
            const bool locked = padlock.stage == o;
            const float pixel = 1.0f / scale;
            const ScreenRect shown = node.shown();
            // The queue's length at this moment is the number of rectangles that belong under the
            // model.
            stageSpots.push_back({queued_.size(),
                                  {shown.x - pixel, shown.y - pixel, shown.width + 2 * pixel,
                                   shown.height + 2 * pixel}});
            stages.push_back({&node, locked});
            if (locked) {
                // Queued after the spot was noted, so the veil and the lock come out over the
                // model.
                quad(node.area, padlock.veil, white_, padlock.corner * 0.5f);
                quad(padlock.square, padlock.tint, art(padlock.art));
                padlock = {};
            }
        }

        if (const UIText* txt = o->get<UIText>(); txt && txt->enabled() && !txt->text.empty()) {
            Colour c = txt->colour;
            if (greyed)
                c.a *= 0.55f;
            // An overlay may show another string for this object without changing the UIText
            // itself.
            const auto drawn = overlay.textOverride.find(o);
            drawText(drawn != overlay.textOverride.end() ? drawn->second : txt->text,
                     held ? txt->fontSize * 0.93f : txt->fontSize, txt->align, area, c, scale,
                     1.0f);
        }
    }

    drawOverlayItems(overlay.items, scale);
    // This has to come before the loop below, which relies on the counts as corrected for what the
    // keeper took.
    if (keeper)
        offerQueued(*keeper, vp, stageSpots);
    // The rectangles in their order, each model in its turn.
    std::size_t drawn = 0;
    for (std::size_t s = 0; s < stages.size(); ++s) {
        // `before` counts from the start of the queue, but earlier turns have already taken
        // `drawn` of it: spots at 4 and 10 take 4 and then 6. The counts do not fall, as they were
        // noted while the queue grew.
        takeFirst(stageSpots[s].before - drawn, true);
        drawn = stageSpots[s].before;
        drawStage(*stages[s].node, stages[s].locked);
        // Drawing a model may change the viewport and GL state, so both are set again for the
        // rectangles that follow.
        begin(vp);
    }
    // Draws what comes after the last stage, or the whole queue when there is none.
    flush();
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
}

} // namespace bullride::render
