#pragma once

#include "engine/Operation.h"
#include "engine/SingleInstance.h"

#include <string>

namespace bullride {

class Component;
class Engine;

// What every group asks of the UIManager it is part of, which supplies it: the engine, the
// component that owns the group's delayed calls, and the registry of operations.
class UIManagerPart {
protected:
    UIManagerPart() = default;
    ~UIManagerPart() = default;
    UIManagerPart(const UIManagerPart&) = delete;
    UIManagerPart& operator=(const UIManagerPart&) = delete;

    virtual Engine& engine() const = 0;
    virtual Component& owner() = 0;
    virtual void exposeOperation(std::string name, Operation operation) = 0;
};

// The base of one subsystem's part of UIManager: its settings and run-time fields, and its
// operations. A group lives in its subsystem's folder and UIManager, assembled above every
// subsystem, inherits it, so the game reaches every field and operation through UIManager, by
// that name. A group registers its operations in exposeOperations(), which UIManager calls once
// when it is made.
//
// A group knows nothing of UIManager. What it needs of a group in its own or a lower folder it
// asks through an accessor of that group's type (`screens()`), and what it needs of a higher
// folder through a small virtual call it declares itself; UIManager implements both. Components
// outside UIManager reach the current scene's group as `Group::Instance()`, set with
// UIManager::Instance().
//
// A pointer to a group's operation has the group's type: `&UIManager::Show_Menu` is a
// `void (UIManagerScreens::*)()`. Keep it that type in tables of operations. Converted to
// `void (UIManager::*)()` it is still sound C++, but the call points into the middle of
// UIManager, and the sanitizer's type check rejects it.
template <class Group> class UIManagerGroup : public UIManagerPart, public SingleInstance<Group> {
protected:
    // Registers one of the group's operations under its name, for scene controls, scripts and
    // delayed calls.
    template <class... A> void expose(std::string name, void (Group::*method)(A...)) {
        exposeOperation(std::move(name), makeOperation(static_cast<Group*>(this), method));
    }
    void expose(std::string name, Operation operation) {
        exposeOperation(std::move(name), std::move(operation));
    }
};

// The groups UIManager is made of. Each one's operations are registered in list order.
template <class... Groups> class UIManagerGroups : public Groups... {
protected:
    void exposeGroupOperations() { (this->Groups::exposeOperations(), ...); }
    // Each group becomes the one Group::Instance() names, with its UIManager.
    void becomeGroupInstances() { (this->SingleInstance<Groups>::becomeInstance(), ...); }
};

} // namespace bullride
