#pragma once

#include "engine/Colour.h"
#include "engine/MeshShape.h"
#include "engine/Picture.h"

#include <glm/glm.hpp>
#include <initializer_list>
#include <string>
#include <vector>

namespace bullride {

class Engine;
class GameObject;
class UIText;

// Small builders for scene content: 3D meshes and UI elements on the 540 x 960 layout.
namespace kit {

inline constexpr float kLayoutWidth = 540.0f;
inline constexpr float kLayoutHeight = 960.0f;

GameObject& node(Engine& e, const std::string& name, GameObject* parent = nullptr,
                 glm::vec3 pos = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f));
GameObject& mesh(Engine& e, const std::string& name, GameObject* parent, Shape shape, glm::vec3 pos,
                 glm::vec3 size, Colour colour, glm::vec3 euler = glm::vec3(0.0f));

// Only the meshes under `root` whose names start with one of `casters` cast a shadow: a few
// big shapes give a thing its shadow, and every small part's own blob costs a draw's worth.
void castShadowsOnly(GameObject& root, std::initializer_list<const char*> casters);

// The root of the layout.
GameObject& canvas(Engine& e, const std::string& name = "Canvas");
// A full-screen screen panel, shown or hidden at start.
GameObject& screen(Engine& e, GameObject& canvas, const std::string& name, bool shown,
                   Colour tint = {0, 0, 0, 0});
// A scene's screens in allScreens order: `others` in their order, with the two cash offer
// screens (hidden, for the adverts to fill) at the positions the offers are found by.
std::vector<GameObject*> screensWithOffers(Engine& e, GameObject& canvas,
                                           std::vector<GameObject*> others);
GameObject& panel(Engine& e, GameObject& parent, const std::string& name, glm::vec2 anchor,
                  glm::vec2 pos, glm::vec2 size, Colour colour, PictureRef picture = nullptr);
UIText& text(Engine& e, GameObject& parent, const std::string& name, const std::string& value,
             glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, float fontSize,
             Colour colour = {1, 1, 1, 1});
GameObject& button(Engine& e, GameObject& parent, const std::string& name, const std::string& label,
                   glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, Colour colour,
                   float fontSize = 30.0f);

// A drawing of our own ("IconPlay", "IconCoin", ...) tinted by `colour`.
GameObject& icon(Engine& e, GameObject& parent, const std::string& name, const std::string& picture,
                 glm::vec2 anchor, glm::vec2 pos, float side, Colour colour = {1, 1, 1, 1});
// A button with its icon: a tall one carries it over the label, a wide one beside it, a
// square one without a label in its middle.
GameObject& iconButton(Engine& e, GameObject& parent, const std::string& name,
                       const std::string& label, const std::string& picture, glm::vec2 anchor,
                       glm::vec2 pos, glm::vec2 size, Colour colour, float fontSize = 28.0f);

// The bar a ride costs, drawn at the right end of the button that starts it.
void energyCost(Engine& e, GameObject& button);

} // namespace kit
} // namespace bullride
