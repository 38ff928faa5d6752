/*
 * Turns a fixed table of props into templates on the resource shelf. A template pairs a name with
 * a build function, and filling the shelf only stores these: no scene object exists until a build
 * function is called with an engine. It then makes a root node and hangs one coloured mesh under
 * it.
 */
#include "scenes/ShippedResources.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "scenes/SceneKit.h"

#include <array>
#include <memory>
#include <string>

namespace bullride {

namespace {
// One shape and one colour each: the catalogue's items are counted, and drawn small.
struct Item {
    const char* look;
    Shape shape;
    glm::vec3 size;
    Colour colour;
};
constexpr std::array<Item, 10> kItems{{
    {"Hat", Shape::Cylinder, {0.5f, 0.12f, 0.5f}, {0.45f, 0.30f, 0.16f, 1}},
    {"Saddle", Shape::Box, {0.5f, 0.2f, 0.7f}, {0.38f, 0.20f, 0.09f, 1}},
    {"Lasso", Shape::Cylinder, {0.6f, 0.04f, 0.6f}, {0.80f, 0.68f, 0.42f, 1}},
    {"Boots", Shape::Capsule, {0.2f, 0.45f, 0.3f}, {0.30f, 0.17f, 0.10f, 1}},
    {"Spurs", Shape::Sphere, {0.18f, 0.18f, 0.18f}, {0.78f, 0.78f, 0.82f, 1}},
    {"Bandana", Shape::Cone, {0.4f, 0.3f, 0.05f}, {0.85f, 0.15f, 0.12f, 1}},
    {"Buckle", Shape::Box, {0.3f, 0.2f, 0.05f}, {0.95f, 0.78f, 0.25f, 1}},
    {"Horseshoe", Shape::Cylinder, {0.3f, 0.05f, 0.3f}, {0.55f, 0.55f, 0.58f, 1}},
    {"Bell", Shape::Cone, {0.3f, 0.35f, 0.3f}, {0.90f, 0.72f, 0.20f, 1}},
    {"Trophy", Shape::Cylinder, {0.25f, 0.5f, 0.25f}, {0.98f, 0.84f, 0.30f, 1}},
}};
} // namespace

void shipGameResources(ResourceShelf& shelf) {
    for (std::size_t n = 0; n < kItems.size(); ++n) {
        // The build function outlives this loop pass, so it captures its own copies of the row and
        // the name.
        const Item item = kItems[n];
        // The number is the row's index, so the hat is "Car_0" and the trophy "Car_9"; reordering
        // the table changes which model a name gives.
        const std::string name = "Car_" + std::to_string(n);
        shelf.add(std::make_shared<const ObjectTemplate>(
            ObjectTemplate{name, [name, item](Engine& e) -> GameObject& {
                               GameObject& root = kit::node(e, name);
                               // Lifted by half of size.y: the saddle, 0.2 high, goes to y 0.1
                               // under the root.
                               kit::mesh(e, item.look, &root, item.shape, {0, item.size.y / 2, 0},
                                         item.size, item.colour);
                               return root;
                           }}));
    }
}

} // namespace bullride
