#pragma once

#include "engine/MeshShape.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace bullride::render {

// A triangle mesh on the CPU: position and normal per vertex, counter-clockwise front faces.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> indices;
};

// Unit shapes centred on the origin, fitting the box -0.5..0.5: the box, the sphere (diameter
// 1), the cylinder and cone (diameter 1, height 1, axis y, the cone's tip up) and the plane
// (1 x 1 in x-z, facing up).
MeshData makeBox();
MeshData makeSphere(int slices = 24, int stacks = 16);
MeshData makeCylinder(int slices = 24);
MeshData makeCone(int slices = 24);
MeshData makePlane();
// A capsule of diameter 1 and total height `height` (at least 1) along y, round caps.
MeshData makeCapsule(float height, int slices = 20, int capStacks = 6);

// A capsule keeps its caps round: drawn from a mesh as tall as `meshHeight` diameters, with
// `scale` making it `size`. Heights come in steps so a few meshes serve every capsule.
struct CapsuleFit {
    float meshHeight = 1.0f;
    glm::vec3 scale{1.0f};
};
CapsuleFit fitCapsule(glm::vec3 size);

} // namespace bullride::render
