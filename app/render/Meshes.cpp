/*
 * Builds the triangle meshes for boxes, spheres, cylinders, cones, planes and capsules, centred on
 * the origin. Makers append to a MeshData through vertex, whose returned index is what triangle
 * takes. Round shapes describe their outline as rings from the bottom up, which lathe sweeps
 * around the y axis, and cap closes flat ends. Triangles run counter-clockwise seen from the side
 * their normals face, which back-face culling relies on.
 */
#include "render/Meshes.h"

#include "engine/Maths.h"

#include <algorithm>
#include <cmath>

namespace bullride::render {

namespace {
// Normals may come in at any length but zero, which would normalise to not-a-number.
std::uint32_t vertex(MeshData& m, glm::vec3 p, glm::vec3 n) {
    m.positions.push_back(p);
    m.normals.push_back(glm::normalize(n));
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

void triangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A flat disc at height y facing up (or down), centre fan.
void cap(MeshData& m, float y, float radius, bool up, int slices) {
    const glm::vec3 n{0.0f, up ? 1.0f : -1.0f, 0.0f};
    const std::uint32_t centre = vertex(m, {0.0f, y, 0.0f}, n);
    const std::uint32_t first = static_cast<std::uint32_t>(m.positions.size());
    // One more rim vertex than slices: the last repeats the first position, so the fan closes
    // without wrapping an index. Eight slices give nine rim vertices and eight triangles.
    for (int i = 0; i <= slices; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
        vertex(m, {radius * std::cos(a), y, -radius * std::sin(a)}, n);
    }
    for (int i = 0; i < slices; ++i) {
        const auto a = first + static_cast<std::uint32_t>(i);
        if (up)
            triangle(m, centre, a, a + 1);
        else
            triangle(m, centre, a + 1, a);
    }
}

// Rings of a surface of revolution: each ring a radius and height with its normal's
// (radial, vertical) direction, joined to the next.
struct Ring {
    // The normal is kept apart from the radius, so a ring shrunk to a point can still have normals
    // that lean outwards, as a cone's tip needs.
    float radius, y, nr, ny;
};
void lathe(MeshData& m, const std::vector<Ring>& rings, int slices) {
    const std::uint32_t first = static_cast<std::uint32_t>(m.positions.size());
    // Vertices per ring, including the repeated one at the seam. With 8 slices it is 9, so in ring
    // 1 at slice 2, a is first + 11 and c, straight above it, is first + 20.
    const auto stride = static_cast<std::uint32_t>(slices + 1);
    for (const Ring& r : rings) {
        for (int i = 0; i <= slices; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
            const float c = std::cos(a), s = -std::sin(a);
            glm::vec3 n{r.nr * c, r.ny, r.nr * s};
            // Gives a ring without a usable normal a vertical one before vertex normalises it.
            if (glm::length(n) < 1e-6f)
                n = {0.0f, r.ny >= 0.0f ? 1.0f : -1.0f, 0.0f};
            vertex(m, {r.radius * c, r.y, r.radius * s}, n);
        }
    }
    // Written as k + 1 < size because size() - 1 would wrap around for an empty list.
    for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
        for (int i = 0; i < slices; ++i) {
            // Rings run from the bottom up; angle grows counter-clockwise seen from above.
            const std::uint32_t a =
                first + static_cast<std::uint32_t>(k) * stride + static_cast<std::uint32_t>(i);
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + stride;
            const std::uint32_t d = c + 1;
            // In a ring of zero radius all vertices share one point, so one triangle of each quad
            // would have no area and is left out. A sphere of 8 slices and 4 stacks thus has 8 +
            // 16 + 16 + 8 = 48 triangles.
            const bool degenerateTop = rings[k + 1].radius < 1e-6f;
            const bool degenerateBottom = rings[k].radius < 1e-6f;
            if (!degenerateBottom)
                triangle(m, a, b, d);
            if (!degenerateTop)
                triangle(m, a, d, c);
        }
    }
}
} // namespace

MeshData makeBox() {
    MeshData m;
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    // Faces share no vertices, since each corner needs a different normal on each of its three
    // faces. That makes 24 vertices and 36 indices.
    for (const glm::vec3& n : normals) {
        // Two axes across the face, so that u x v = n.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) * n.y : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        const glm::vec3 c = n * 0.5f;
        const glm::vec3 corners[4] = {c - 0.5f * u - 0.5f * v, c + 0.5f * u - 0.5f * v,
                                      c + 0.5f * u + 0.5f * v, c - 0.5f * u + 0.5f * v};
        // Order the corners counter-clockwise around n.
        std::uint32_t idx[4];
        for (int i = 0; i < 4; ++i)
            idx[i] = vertex(m, corners[i], n);
        if (glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), n) > 0.0f) {
            triangle(m, idx[0], idx[1], idx[2]);
            triangle(m, idx[0], idx[2], idx[3]);
        } else {
            triangle(m, idx[0], idx[2], idx[1]);
            triangle(m, idx[0], idx[3], idx[2]);
        }
    }
    return m;
}

MeshData makeSphere(int slices, int stacks) {
    MeshData m;
    std::vector<Ring> rings;
    for (int k = 0; k <= stacks; ++k) {
        // Runs from -90 degrees at the bottom pole to +90 at the top, the order lathe needs for
        // outward-facing triangles.
        const float phi = -kPi / 2.0f + kPi * static_cast<float>(k) / static_cast<float>(stacks);
        const float r = std::cos(phi), y = std::sin(phi);
        rings.push_back({0.5f * std::max(r, 0.0f), 0.5f * y, r, y});
    }
    // Rounding can leave the cosine at a pole slightly off zero; setting it exactly closes the
    // sphere to a point.
    rings.front().radius = 0.0f;
    rings.back().radius = 0.0f;
    lathe(m, rings, slices);
    return m;
}

MeshData makeCylinder(int slices) {
    MeshData m;
    // The side's normals are level and the caps add rim vertices of their own, so the edges shade
    // sharp instead of rounded.
    lathe(m, {{0.5f, -0.5f, 1.0f, 0.0f}, {0.5f, 0.5f, 1.0f, 0.0f}}, slices);
    cap(m, 0.5f, 0.5f, true, slices);
    cap(m, -0.5f, 0.5f, false, slices);
    return m;
}

MeshData makeCone(int slices) {
    MeshData m;
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    const float len = std::sqrt(1.0f + 0.25f);
    // The side goes 0.5 inwards while rising 1, so its normal is (1, 0.5) divided by its length of
    // about 1.118: roughly 0.894 outwards and 0.447 up.
    const float nr = 1.0f / len, ny = 0.5f / len;
    lathe(m, {{0.5f, -0.5f, nr, ny}, {0.0f, 0.5f, nr, ny}}, slices);
    cap(m, -0.5f, 0.5f, false, slices);
    return m;
}

MeshData makePlane() {
    MeshData m;
    const glm::vec3 n{0, 1, 0};
    const std::uint32_t a = vertex(m, {-0.5f, 0, 0.5f}, n);
    const std::uint32_t b = vertex(m, {0.5f, 0, 0.5f}, n);
    const std::uint32_t c = vertex(m, {0.5f, 0, -0.5f}, n);
    const std::uint32_t d = vertex(m, {-0.5f, 0, -0.5f}, n);
    triangle(m, a, b, c);
    triangle(m, a, c, d);
    return m;
}

// The radius is fixed at 0.5, so a height below 1 is raised to 1, which gives a sphere.
MeshData makeCapsule(float height, int slices, int capStacks) {
    MeshData m;
    height = std::max(height, 1.0f);
    // For height 3 the cap centres lie at -1 and 1, and the tips at -1.5 and 1.5.
    const float half = height / 2.0f - 0.5f; // centre of each cap
    std::vector<Ring> rings;
    for (int k = 0; k <= capStacks; ++k) {
        const float phi =
            -kPi / 2.0f + kPi / 2.0f * static_cast<float>(k) / static_cast<float>(capStacks);
        rings.push_back(
            {0.5f * std::cos(phi), -half + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    // The two equators meet in a cylinder band, unless there is no straight part at all.
    for (int k = half > 1e-6f ? 0 : 1; k <= capStacks; ++k) {
        // With 4 cap stacks, height 3 gives 5 + 5 rings and height 1 gives 5 + 4, because the
        // equator is then already there.
        const float phi = kPi / 2.0f * static_cast<float>(k) / static_cast<float>(capStacks);
        rings.push_back(
            {0.5f * std::cos(phi), half + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    rings.front().radius = 0.0f;
    rings.back().radius = 0.0f;
    lathe(m, rings, slices);
    return m;
}

// Splits a size into a capsule height for a radius of 0.5 and a scale to stretch that mesh with,
// so that scaling by width does not flatten the round ends much.
CapsuleFit fitCapsule(glm::vec3 size) {
    const float across = std::max(std::abs(size.x), std::abs(size.z));
    // A size with no width gets ratio 1 instead of a division by zero.
    float ratio = across > 1e-6f ? std::abs(size.y) / across : 1.0f;
    // Quarter steps let nearby sizes share one ratio. Size (2, 5.2, 1) has ratio 2.6, which
    // becomes 2.5. Shapes wider than tall stop at 1 and become squashed spheres.
    ratio = std::clamp(std::round(ratio * 4.0f) / 4.0f, 1.0f, 8.0f);
    // Dividing by the rounded ratio keeps the full height exact: 5.2 / 2.5 = 2.08, and 2.5 * 2.08
    // is 5.2 again. The rounding shows only in the caps, scaled 2.08 upwards against 2 across.
    return {ratio, {size.x, size.y / ratio, size.z}};
}

} // namespace bullride::render
