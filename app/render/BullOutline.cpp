#include "render/BullOutline.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshShape.h"
#include "ride/Bull.h"
#include "ride/GameManager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace bullride::render {

namespace {
void addWithChildren(const GameObject* o, std::unordered_set<const GameObject*>& into) {
    if (!o || !into.insert(o).second)
        return;
    for (const GameObject* child : o->children())
        addWithChildren(child, into);
}
} // namespace

namespace {
// How far above the floor a line under a hoof is lifted to show: over the floor's marks
// (shadows, pools of lamp light), which lie 0.012 above it.
constexpr float kAboveFloor = 0.016f;
// How far behind the part its line lies, along the line of sight.
constexpr float kPushedBack = 0.04f;

glm::vec3 placeOf(const BatchVertex& v) {
    return {v.position[0], v.position[1], v.position[2]};
}

// Whether the triangle a, b, c is wound to face the eye.
bool facing(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 eye) {
    return glm::dot(glm::cross(b - a, c - a), eye - a) > 0.0f;
}
} // namespace

float BullOutline::innerPixels(int pictureHeight) {
    return std::max(1.0f, 0.0022f * static_cast<float>(pictureHeight));
}

float BullOutline::outerPixels(int pictureHeight) {
    return std::max(2.0f, 0.0046f * static_cast<float>(pictureHeight));
}

void BullOutline::find(const Engine& engine) {
    parts_.clear();
    floorTop_ = -1e9f;
    // Only a ride has a bull; the menus' frames skip the search for the ring.
    const Bull* bull = engine.findComponent<Bull>();
    if (!bull)
        return;
    if (const GameObject* ring = engine.findByName("Ring"))
        if (const MeshShape* mesh = ring->get<MeshShape>()) {
            const glm::mat4 m = shapeMatrix(*mesh, drawMatrix(*ring));
            floorTop_ =
                m[3][1] + 0.5f * (std::abs(m[0][1]) + std::abs(m[1][1]) + std::abs(m[2][1]));
        }
    addWithChildren(&bull->object(), parts_);
    addWithChildren(bull->childCylinder, parts_);
    if (const GameManager* gm = engine.findComponent<GameManager>())
        if (gm->selectedPlayer >= 0 && gm->selectedPlayer < static_cast<int>(gm->players.size()))
            addWithChildren(gm->players[static_cast<std::size_t>(gm->selectedPlayer)], parts_);
}

const BullOutline::Topology& BullOutline::topology(const MeshData& mesh) {
    auto kept = topologies_.find(&mesh);
    if (kept != topologies_.end() && kept->second.place.size() == mesh.positions.size())
        return kept->second;
    Topology& t = topologies_[&mesh];
    t.place.resize(mesh.positions.size());
    t.edges.clear();
    std::map<std::tuple<float, float, float>, std::uint32_t> first;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3& p = mesh.positions[i];
        // Corners a rounding apart are one place.
        const auto key =
            std::make_tuple(std::round(p.x * 1e4f), std::round(p.y * 1e4f), std::round(p.z * 1e4f));
        t.place[i] = first.emplace(key, static_cast<std::uint32_t>(i)).first->second;
    }
    // Each edge by the places at its ends, with the faces on its two sides.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::size_t> edgeAt;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t a = t.place[mesh.indices[i + k]];
            const std::uint32_t b = t.place[mesh.indices[i + (k + 1) % 3]];
            if (a == b)
                continue;
            const auto key = std::minmax(a, b);
            const auto face = static_cast<std::uint32_t>(i / 3);
            auto [at, added] = edgeAt.emplace(key, t.edges.size());
            if (added)
                t.edges.push_back({a, b, {face, UINT32_MAX}});
            else if (t.edges[at->second].faces[1] == UINT32_MAX)
                t.edges[at->second].faces[1] = face;
        }
    std::erase_if(t.edges, [](const Edge& e) { return e.faces[1] == UINT32_MAX; });
    return t;
}

void BullOutline::placeCorners(const MeshDraw& d, const MeshData& mesh, const Topology& t,
                               glm::vec3 eye) {
    const std::size_t n = mesh.positions.size();
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
    placed_.resize(n);
    out_.assign(n, glm::vec3(0.0f));
    std::vector<glm::vec3>& own = scratchNormals_;
    own.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        placed_[i] = glm::vec3(d.model * glm::vec4(mesh.positions[i], 1.0f));
        const glm::vec3 w = normal * mesh.normals[i];
        own[i] = glm::length(w) > 1e-9f ? glm::normalize(w) : glm::vec3(0.0f);
        out_[t.place[i]] += own[i];
    }
    // A place goes out along the mean of the normals of the faces meeting there, as far as
    // keeps each face a whole width out: a box's line runs round it without gaps.
    for (std::size_t i = 0; i < n; ++i)
        if (t.place[i] == i && glm::length(out_[i]) > 1e-6f) {
            const glm::vec3 mean = glm::normalize(out_[i]);
            out_[i] = mean / std::max(glm::dot(mean, own[i]), 0.4f);
        }
    // Which faces are turned away from the eye.
    const bool mirrored = glm::determinant(glm::mat3(d.model)) < 0.0f;
    away_.resize(mesh.indices.size() / 3);
    for (std::size_t f = 0; f < away_.size(); ++f) {
        const std::uint32_t* c = &mesh.indices[f * 3];
        const glm::vec3 &a = placed_[c[0]], &b = placed_[c[1]], &e = placed_[c[2]];
        const float facing = glm::dot(glm::cross(b - a, e - a), eye - a);
        away_[f] = mirrored ? facing >= 0.0f : facing <= 0.0f;
    }
}

glm::vec3 BullOutline::outward(std::uint32_t corner, float pixels, const View& view) const {
    const glm::vec3& p = placed_[corner];
    const float distance = view.perspective ? glm::length(p - view.eye) : 1.0f;
    glm::vec3 at = p + out_[corner] * (pixels * distance / std::max(view.focalPixels, 1e-3f));
    // Back along the line of sight it shows on the same pixel.
    if (view.perspective && distance > 1e-3f)
        at = view.eye + (at - view.eye) * (1.0f + kPushedBack / distance);
    if (p.y > floorTop_ - 0.1f)
        at.y = std::max(at.y, floorTop_ + kAboveFloor);
    return at;
}

void BullOutline::appendLine(Batch& batch, const MeshDraw& d, const MeshData& mesh,
                             const View& view) {
    const glm::mat3 linear(d.model);
    const float det = glm::determinant(linear);
    if (!std::isfinite(det) || std::abs(det) < 1e-12f || d.colour.a < 0.999f)
        return;
    const Topology& t = topology(mesh);
    placeCorners(d, mesh, t, view.eye);
    const float inner = innerPixels(view.pictureHeight), outer = outerPixels(view.pictureHeight);
    // One strip per edge carries both tones: its corners say how far out they lie, in dark
    // widths, and the lit shader splits the colour where the dark tone ends. Half the
    // triangles of a strip per tone, which a software rasteriser sets up one by one.
    const float reach[2] = {0.0f, outer};
    const float lineAlpha[2] = {lineAlphaAt(0.0f), lineAlphaAt(outer / inner)};
    // Each place on the edge gets its corners once, shared by the strips on either side.
    firstCorner_.assign(mesh.positions.size(), UINT32_MAX);
    auto corners = [&](std::uint32_t place) {
        std::uint32_t& first = firstCorner_[place];
        if (first == UINT32_MAX) {
            first = static_cast<std::uint32_t>(batch.vertices.size());
            for (int k = 0; k < 2; ++k) {
                const glm::vec3 at = outward(place, reach[k], view);
                batch.vertices.push_back(
                    {{at.x, at.y, at.z}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, lineAlpha[k]}});
            }
        }
        return first;
    };
    for (const Edge& e : t.edges) {
        if (away_[e.faces[0]] == away_[e.faces[1]])
            continue;
        const std::uint32_t a = corners(e.a), b = corners(e.b);
        // Wound to face the eye, which is the side the GPU keeps.
        const glm::vec3 a0 = placeOf(batch.vertices[a]), b0 = placeOf(batch.vertices[b]);
        const glm::vec3 b2 = placeOf(batch.vertices[b + 1]);
        const std::uint32_t quad[4] = {a, b, b + 1, a + 1};
        const std::uint32_t order[2][6] = {{0, 1, 2, 0, 2, 3}, {0, 2, 1, 0, 3, 2}};
        for (std::uint32_t k : order[facing(a0, b0, b2, view.eye) ? 0 : 1])
            batch.indices.push_back(quad[k]);
    }
}

} // namespace bullride::render
