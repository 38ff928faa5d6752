#pragma once

#include "render/GlResources.h"
#include "render/Meshes.h"
#include "render/SceneDraw.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace bullride {
class Engine;
class GameObject;
} // namespace bullride

namespace bullride::render {

// A line drawn round the bull and its rider so they read at a glance against any arena: the
// same bull stands against a bright floor and dark stands at once, so the line has two tones,
// dark inside and light outside, and one of them always stands out from what lies behind.
// Each part's edges on the screen (between a face turned to the eye and one turned away) are
// drawn out into one thin strip, each corner moved outward by a constant width on the screen,
// in flat colours: only the line itself is drawn, which a software rasteriser pays little for,
// and it pays for each triangle on the game's thread, so both tones share the strip. The
// strips lie a little behind the part along the line of sight, so the parts in front of them
// hide them and they poke through nothing. Their corners carry no normal, which the lit shader
// takes as a flat colour.
class BullOutline {
public:
    // The two tones: dark in, light out.
    static constexpr Colour kInner{0.13f, 0.07f, 0.04f, 1.0f};
    static constexpr Colour kOuter{1.0f, 0.86f, 0.60f, 1.0f};
    // How far out each tone reaches from the edge, in pixels, in a picture this many pixels
    // tall: the dark one from the edge, the light one on from where the dark one ends.
    static float innerPixels(int pictureHeight);
    static float outerPixels(int pictureHeight);
    // A line's corner carries how far out it lies, in widths of the dark tone, as a colour's
    // alpha below zero (a lit colour's lies in 0..1): the lit shader draws it dark while
    // that alpha is above -2, light beyond, in the tones the renderer hands it.
    static constexpr float lineAlphaAt(float darkWidths) { return -1.0f - darkWidths; }

    // Finds the parts outlined this frame (the bull's and its rider's, the seat between) and
    // the floor they stand on.
    void find(const Engine& engine);
    bool outlines(const MeshDraw& d) const { return d.object && parts_.count(d.object) > 0; }

    // How the picture is seen: the eye, pixels a metre spans at a metre's distance (at any
    // distance for a flat projection), and the picture's height in pixels.
    struct View {
        glm::vec3 eye{0.0f};
        float focalPixels = 1000.0f;
        bool perspective = true;
        int pictureHeight = 0;
    };
    // Appends the line round `d`, drawn from `mesh`, to `batch`.
    void appendLine(Batch& batch, const MeshDraw& d, const MeshData& mesh, const View& view);

private:
    // A mesh's corners by place (a box's corner is three), and its edges between two faces.
    struct Edge {
        std::uint32_t a, b;     // corners
        std::uint32_t faces[2]; // the faces on either side
    };
    struct Topology {
        std::vector<std::uint32_t> place; // each corner's first corner at the same place
        std::vector<Edge> edges;
    };
    const Topology& topology(const MeshData& mesh);
    void placeCorners(const MeshDraw& d, const MeshData& mesh, const Topology& t, glm::vec3 eye);
    // The corner moved out `pixels` on the screen and back along the line of sight.
    glm::vec3 outward(std::uint32_t corner, float pixels, const View& view) const;

    std::unordered_set<const GameObject*> parts_;
    // The top of the arena's floor: the line is kept above it, so a hoof standing on it has
    // its line drawn round it on the dirt rather than hidden under it.
    float floorTop_ = -1e9f;
    std::unordered_map<const MeshData*, Topology> topologies_;
    // Scratch: the corners placed, the way each goes out, and which faces are turned away.
    std::vector<glm::vec3> placed_, out_, scratchNormals_;
    std::vector<std::uint8_t> away_;
    // Where each place's two corners begin in the batch: on the edge, and where the light
    // tone ends.
    std::vector<std::uint32_t> firstCorner_;
};

} // namespace bullride::render
