#pragma once

#include "engine/Operation.h"

#include <string>

namespace bullride {

class Engine;
class UIManager;

// The base of one subsystem's part of UIManager: its settings and run-time fields, and its
// operations. A group lives in its subsystem's folder and UIManager inherits it, so the game
// reaches every field and operation through UIManager, by that name. A group registers its
// operations in exposeOperations(), which UIManager calls once when it is made.
//
// A pointer to a group's operation has the group's type: `&UIManager::Show_Menu` is a
// `void (UIManagerScreens::*)()`. Keep it that type in tables of operations. Converted to
// `void (UIManager::*)()` it is still sound C++, but the call points into the middle of
// UIManager, and the sanitizer's type check rejects it.
template <class Group> class UIManagerGroup {
protected:
    // The UIManager this group is part of: the other groups, the engine.
    UIManager& ui();
    const UIManager& ui() const;
    Engine& engine() const;
    // Registers one of the group's operations under its name, for scene controls, scripts and
    // delayed calls.
    template <class... A> void expose(std::string name, void (Group::*method)(A...));
    void expose(std::string name, Operation operation);
};

// The groups UIManager is made of. Each one's operations are registered in list order.
template <class... Groups> class UIManagerGroups : public Groups... {
protected:
    void exposeGroupOperations() { (this->Groups::exposeOperations(), ...); }
};

} // namespace bullride
