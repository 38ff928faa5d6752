/*
 * Runs operations by name for callers that hold only text, and tells the engine when a component
 * is switched on. A failed call returns false and writes its reason only if the caller passed a
 * string.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace bullride {

Engine& Component::engine() const {
    return object_->engine();
}

bool Component::callOperation(std::string_view name, const std::vector<std::string>& args,
                              std::string* error) {
    auto it = operations_.find(name);
    if (it == operations_.end()) {
        if (error)
            *error = "no operation " + std::string(className()) + "." + std::string(name);
        return false;
    }
    // An empty string from the operation means success.
    std::string problem = it->second(args);
    if (!problem.empty()) {
        if (error)
            *error = std::string(className()) + "." + std::string(name) + ": " + problem;
        return false;
    }
    return true;
}

void Component::setEnabled(bool e) {
    // Taken before enabled_ is overwritten, so repeating setEnabled(true) does not notify the
    // engine again.
    const bool switchedOn = e && !enabled_;
    enabled_ = e;
    // Switched on before its start: it starts before its next frame.
    if (switchedOn && object_)
        object_->engine().componentEnabled(*this);
}

} // namespace bullride
