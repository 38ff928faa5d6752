/*
 * Keeps templates and pictures in one map, so adding a name again replaces what it held, even of
 * the other kind. Null additions are ignored.
 */
#include "engine/Resources.h"

namespace bullride {

void ResourceShelf::add(ObjectTemplateRef objectTemplate) {
    if (objectTemplate)
        shelf_[objectTemplate->name] = std::move(objectTemplate);
}

void ResourceShelf::add(PictureRef picture) {
    if (picture)
        shelf_[picture->name] = std::move(picture);
}

bool ResourceShelf::exists(std::string_view name) const {
    return shelf_.find(name) != shelf_.end();
}

ObjectTemplateRef ResourceShelf::loadObjectTemplate(std::string_view name) const {
    auto it = shelf_.find(name);
    if (it == shelf_.end())
        return nullptr;
    // get_if gives null when the name holds a picture.
    const auto* found = std::get_if<ObjectTemplateRef>(&it->second);
    return found ? *found : nullptr;
}

} // namespace bullride
