/*
 * Keeps an object's links, cached visibility and components in step, and tells the engine when an
 * object is shown, destroyed or given a component. Showing or reparenting first refreshes the
 * cached flags of the whole subtree, then wakes what has become active. Destroying only marks the
 * subtree; the engine frees it in a later sweep, so pointers hold until then.
 */
#include "engine/GameObject.h"

#include "engine/Component.h"
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace bullride {

GameObject::GameObject(Engine& engine, std::string name, std::string tag)
    : engine_(engine), name_(std::move(name)), tag_(std::move(tag)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::refreshActiveInHierarchy() {
    // Children read this cached flag, so it must be settled before the walk goes down to them.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (GameObject* child : children_)
        child->refreshActiveInHierarchy();
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_)
        return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    refreshActiveInHierarchy();
    if (!wasActive && activeInHierarchy())
        notifyActivated();
}

void GameObject::notifyActivated() {
    engine_.objectActivated(*this);
    for (GameObject* child : children_)
        if (child->activeSelf_)
            child->notifyActivated();
}

namespace {
// Column lengths give the scale along each axis, without its sign.
glm::vec3 lossyScale(const glm::mat4& m) {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
            glm::length(glm::vec3(m[2]))};
}
} // namespace

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this)
        return;
    for (const GameObject* p = parent; p; p = p->parent_)
        if (p == this)
            return; // would make a cycle
    // Read before relinking: afterwards the world values would come through the new parent.
    const glm::vec3 worldPos = transform_.worldPosition();
    const glm::quat worldRot = transform_.worldRotation();
    const glm::vec3 worldScale = lossyScale(transform_.worldMatrix());
    bool wasActive = activeInHierarchy();
    if (parent_)
        std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    refreshActiveInHierarchy();
    if (keepWorldPose) {
        transform_.setWorldPosition(worldPos);
        transform_.setWorldRotation(worldRot);
        // World scale 3 under a parent scaled 2 becomes local 1.5; a parent axis near zero cannot
        // be divided by, so the world scale is kept.
        glm::vec3 parentScale =
            parent_ ? lossyScale(parent_->transform_.worldMatrix()) : glm::vec3(1.0f);
        for (int i = 0; i < 3; ++i)
            transform_.localScale[i] =
                parentScale[i] > 1e-6f ? worldScale[i] / parentScale[i] : worldScale[i];
    }
    if (!wasActive && activeInHierarchy())
        notifyActivated();
}

GameObject* GameObject::findChild(const std::string& name) const {
    for (GameObject* c : children_)
        if (c->name_ == name)
            return c;
    return nullptr;
}

void GameObject::setSurvivesLoads(bool v) {
    // Only a root object can survive on its own; a child goes with its root.
    GameObject* root = this;
    while (root->parent_)
        root = root->parent_;
    root->survivesLoads_ = v;
}

void GameObject::destroy() {
    if (destroyed_)
        return;
    destroyed_ = true;
    engine_.objectDestroyed();
    for (GameObject* c : children_)
        c->destroy();
}

void GameObject::attach(std::unique_ptr<Component> c, bool takesFrames, bool takesStart) {
    c->object_ = this;
    c->takesFrames_ = takesFrames;
    c->takesStart_ = takesStart;
    // Only the first such component registers the object, so the engine's frame list holds it
    // once. That comes before componentAdded, which may wake the component at once and let it add
    // others.
    const bool firstToTakeFrames = takesFrames && !takesFrames_;
    takesFrames_ = takesFrames_ || takesFrames;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (firstToTakeFrames)
        engine_.objectTakesFrames(*this);
    engine_.componentAdded(ref);
}

} // namespace bullride
