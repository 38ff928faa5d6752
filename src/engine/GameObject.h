#pragma once

#include "engine/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace bullride {

class Component;
class Engine;

// A scene object: a name, a tag, an active flag, a place in a hierarchy, a transform and
// components. The engine owns every object; pointers stay valid until the object's scene ends.
class GameObject {
public:
    GameObject(Engine& engine, std::string name, std::string tag = {});
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date as objects are shown, hidden and moved: every frame asks it of every
    // object.
    bool activeInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
    // Shows or hides the object; components of objects that become active get their
    // wake-up (first time) and shown hooks.
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Attaches under a new parent (or the scene root when null), keeping the world pose.
    void setParent(GameObject* parent, bool keepWorldPose = true);
    GameObject* findChild(const std::string& name) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Engine& engine() const { return engine_; }

    template <class T, class... Args> T* add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        // A component that keeps Component's own (empty) update and late update is data: the
        // frame passes it by.
        using Hook = void (Component::*)(float);
        const bool takesFrames = !std::is_same_v<decltype(&T::update), Hook> ||
                                 !std::is_same_v<decltype(&T::lateUpdate), Hook>;
        const bool takesStart =
            takesFrames || !std::is_same_v<decltype(&T::start), void (Component::*)()>;
        attach(std::move(c), takesFrames, takesStart);
        return raw;
    }

    template <class T> T* get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }

    // The first component of type T on this object or its descendants (active or not).
    template <class T> T* getInChildren() const {
        if (auto* t = get<T>())
            return t;
        for (GameObject* child : children_)
            if (auto* t = child->getInChildren<T>())
                return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool survivesLoads() const { return survivesLoads_; }
    void setSurvivesLoads(bool v);
    bool destroyed() const { return destroyed_; }
    // Marks this object and its children for removal at the end of the frame.
    void destroy();

private:
    void attach(std::unique_ptr<Component> c, bool takesFrames, bool takesStart);
    void notifyActivated();
    // Works out activeInHierarchy again for this object and everything under it.
    void refreshActiveInHierarchy();

    Engine& engine_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    // One of its components takes frames.
    bool takesFrames_ = false;
    bool survivesLoads_ = false;
    bool destroyed_ = false;
    std::uint64_t serial_ = 0; // its place in the order of creation
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;

    friend class Engine;
};

} // namespace bullride
