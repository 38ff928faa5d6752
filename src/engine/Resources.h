#pragma once

#include "engine/Picture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace bullride {

class Engine;
class GameObject;

// A template of scene objects shipped with the game: building it makes a new object (with its
// children and components) in the current scene.
struct ObjectTemplate {
    std::string name;
    std::function<GameObject&(Engine&)> build;
};
using ObjectTemplateRef = std::shared_ptr<const ObjectTemplate>;

// The resources shipped with the game, by name: a named resource either exists or does not.
// Names are case-sensitive.
class Resources {
public:
    virtual ~Resources() = default;
    virtual bool exists(std::string_view name) const = 0;
    // Null when nothing of that name ships, or what ships under it is not an object template.
    virtual ObjectTemplateRef loadObjectTemplate(std::string_view name) const = 0;
};

// The headless implementation: a shelf the assembly (or a test) fills with what ships.
class ResourceShelf : public Resources {
public:
    void add(ObjectTemplateRef objectTemplate);
    void add(PictureRef picture);

    bool exists(std::string_view name) const override;
    ObjectTemplateRef loadObjectTemplate(std::string_view name) const override;

private:
    std::map<std::string, std::variant<ObjectTemplateRef, PictureRef>, std::less<>> shelf_;
};

} // namespace bullride
