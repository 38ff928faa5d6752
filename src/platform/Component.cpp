/*
 * Gives a component access to its engine through its owning object, and runs its registered
 * operations by name with text arguments. An operation reports a problem as text, and an empty
 * text means success.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"

namespace bullride {

// Needs an owning object; object_ is used without a test.
Engine& Component::engine() const {
    return object_->engine();
}

bool Component::callOperation(std::string_view name, const std::vector<std::string>& args,
                              std::string* error) {
    auto it = operations_.find(name);
    if (it == operations_.end()) {
        // The caller may pass no error target; on success it is left untouched.
        if (error)
            *error = "no operation " + std::string(className()) + "." + std::string(name);
        return false;
    }
    std::string problem = it->second(args);
    if (!problem.empty()) {
        if (error)
            *error = std::string(className()) + "." + std::string(name) + ": " + problem;
        return false;
    }
    return true;
}

} // namespace bullride
